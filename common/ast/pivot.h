// PIVOT and UNPIVOT clauses after a table reference.
//
// Both print the Oracle form; UnpivotClause prints a PostgreSQL form built
// from a lateral VALUES list when UnpivotRestoreChangeFlag is set.
#pragma once

#include <tuple>

#include "common/ast/column.h"
#include "common/ast/node.h"

namespace quorin::common::ast {

// PIVOT(<aggs> FOR <columns> IN (<values>)).
class PivotClause final : public NodeImpl<PivotClause> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kPivotClause);
  // Must not be empty.
  List<ExprOptAsName*> PivotAggList;
  List<ColumnName*> ForColumnList;
  List<ExprOptAsName*> PivotInExprList;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&PivotClause::PivotAggList), Each(&PivotClause::ForColumnList),
                 Each(&PivotClause::PivotInExprList));
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// UNPIVOT(<value column> FOR <name columns> IN (<columns>)).
class UnpivotClause final : public NodeImpl<UnpivotClause> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kUnpivotClause);
  List<ColumnName*> UnpivotColumnList;
  List<ColumnName*> ForColumnList;
  List<ColumnName*> UnpivotInColumnList;
  // Print the PostgreSQL form.
  bool UnpivotRestoreChangeFlag = false;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&UnpivotClause::UnpivotColumnList), Each(&UnpivotClause::ForColumnList),
                 Each(&UnpivotClause::UnpivotInColumnList));
  }
  Status Restore(format::RestoreCtx& ctx) override;

 private:
  Status restoreOracle(format::RestoreCtx& ctx);
  Status restorePostgres(format::RestoreCtx& ctx);
};

}  // namespace quorin::common::ast
