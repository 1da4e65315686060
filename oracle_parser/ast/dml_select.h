// Query blocks, WITH clauses and set operations of the Oracle tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/records.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/query_clauses.h"

namespace quorin::oracle_parser::ast {

QUORIN_SELECT_ENUMS(SetOprMinus)

// Options of a query block and the data converters attach to it; neither
// printed nor walked (common/ast/shapes/dml.h).
QUORIN_SELECT_OPTION_RECORDS(DmlShapeTypes)

// One query block (common/ast/shapes/dml.h) with its hierarchical query
// clause. A copy owns copies of LockInfo, SelectStmtOpts and
// PercentileCountOver.
class SelectStmt final : public common::ast::SelectStmtShape<SelectStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kSelectStmt);

  // START WITH and CONNECT BY, in the record of the rare members.
  ast::HierarchicalQueryClause* HierarchicalQueryClause() const {
    return Extras != nullptr ? static_cast<ast::HierarchicalQueryClause*>(Extras->Hierarchy)
                             : nullptr;
  }
  void SetHierarchicalQueryClause(Arena& a, ast::HierarchicalQueryClause* h) {
    if (h != nullptr || Extras != nullptr) MutableExtras(a).Hierarchy = h;
  }

  static constexpr auto ChildSlots() {
    using X = common::ast::SelectStmtExtrasOf<DmlShapeTypes>;
    return common::ast::TupleCat(
        HeadSlots(),
        common::ast::Tuple(
            In(&SelectStmt::Extras, Opt<ast::HierarchicalQueryClause>(&X::Hierarchy))),
        ClauseSlots(), RecordSlots());
  }
};

// CommonTableExpression, WithClause, SetOprSelectList, SetOprStmt: the
// shapes of common/ast/shapes/dml.h as they are.
QUORIN_DECLARE_SHAPE_NODE(CommonTableExpression, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(WithClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SetOprSelectList, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SetOprStmt, DmlShapeTypes)

}  // namespace quorin::oracle_parser::ast

QUORIN_EXTERN_SHAPE(CommonTableExpression, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(WithClause, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(SetOprSelectList, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(SetOprStmt, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(SelectStmt, quorin::oracle_parser::ast, DmlShapeTypes)
