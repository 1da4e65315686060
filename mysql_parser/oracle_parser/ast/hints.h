// Optimizer hints of the MySQL tree and the one printer of a hint comment.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/records.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_HINT_RECORDS()

// The scalar argument of a hint; which member holds it is told by Tp, and
// the hint's name fixes which Tp it must be.
struct HintData {
  enum Type : uint8_t { None, Int, Uint, Bool, Text, TimeRange, SetVar };
  Type Tp = None;
  int64_t Int64 = 0;
  uint64_t Uint64 = 0;
  bool Flag = false;
  CIStr Str{};
  HintTimeRange Range{};
  HintSetVar Var{};
};

// One hint of a statement's hint comment.
class TableOptimizerHint final : public NodeImpl<TableOptimizerHint> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableOptimizerHint);
  CIStr HintName;
  ast::HintData HintData;
  CIStr QBName;
  List<HintTable> Tables;
  List<CIStr> Indexes;

  // No child nodes; the tables and index names are copied with the hint.
  static constexpr auto ChildSlots() {
    return std::tuple(Data(&TableOptimizerHint::Tables), Data(&TableOptimizerHint::Indexes));
  }
  // An index-list hint without a table, or data of another type than the
  // name requires, fails through Absent.
  Status Restore(RestoreCtx& ctx) override;
};

// IndexScan(table index), for PostgreSQL-family targets.
TableOptimizerHint* NewPgIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index);
// index(table index), for Oracle-family targets.
TableOptimizerHint* NewOracleIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index);

// The hint comment of a statement: "/*+ ", the hints separated by one blank,
// "*/ "; nothing for an empty list. A hint whose text would hold "*/" fails
// with the not-supported state; a failure of hint i is annotated with
// elemFormat (a printf pattern with one position).
Status RestoreHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                    std::string_view elemFormat);

}  // namespace quorin::mysql_parser::oracle_parser::ast
