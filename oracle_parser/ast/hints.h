// Optimizer hints of the Oracle tree and the hint prefix of statements.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <variant>

#include "common/ast/shapes/records.h"
#include "oracle_parser/ast/base.h"

namespace quorin::oracle_parser::ast {

// The name of the index hint NewPgIndexHint builds, and its lower case.
inline constexpr std::string_view IndexScan = "IndexScan";
inline constexpr std::string_view IndexScanLow = "indexscan";

// One table argument of a hint.
QUORIN_HINT_RECORDS()

// The data of a hint; which alternative a hint holds is fixed by its name.
using HintData =
    std::variant<std::monostate, int64_t, uint64_t, bool, CIStr, HintSetVar, HintTimeRange>;

// One hint: its name and its parenthesised arguments.
class TableOptimizerHint final : public NodeImpl<TableOptimizerHint> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableOptimizerHint);
  CIStr HintName;
  ast::HintData HintData;
  CIStr QBName;
  List<HintTable> Tables;
  List<CIStr> Indexes;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Data(&TableOptimizerHint::Tables),
                              Data(&TableOptimizerHint::Indexes));
  }
  // A hint of the index group without a table, data of another type than
  // its name requires, or text that would end the hint comment ("*/") or
  // open a nested one ("/*") fails with the not-supported state. An
  // IGNORE_ROW_ON_DUPKEY_INDEX without its one table and index prints
  // nothing: the empty form is invalid.
  Status Restore(RestoreCtx& ctx) override;
  // The copy owns its tables' partition lists too.
  Node* ShallowCopy(Arena& arena) const override;

 private:
  Status restoreArgs(RestoreCtx& ctx);
};

// The IndexScan hint of one table and index.
TableOptimizerHint* NewPgIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index);

// The slot of a statement's hint list: the hints are visited in order and
// the list is replaced only after every hint answered.
template <class D>
constexpr auto HintSlot(List<TableOptimizerHint*> D::*m) {
  return Deferred(Each(m));
}

// Prints "/*+ " hint " " hint ... "*/ " when a hint prints; a failing
// hint i is annotated "An error occurred while restore <stmtType>.TableHints[i]".
// An IGNORE_ROW_ON_DUPKEY_INDEX without its index is left out.
Status RestoreTableHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                         std::string_view stmtType);
// The same for a SELECT's hint list.
Status RestoreSelectHintComment(RestoreCtx& ctx, const List<Node*>& hints);

}  // namespace quorin::oracle_parser::ast
