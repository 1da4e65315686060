// Clauses of a query block: row limits, windows and frames, START WITH /
// CONNECT BY, row locks, wait options and INTO OUTFILE.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/query.h"
#include "common/ast/shapes/records.h"
#include "common/model/model.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/time_unit.h"

namespace quorin::oracle_parser::ast {

QUORIN_FRAME_RECORDS()

// START WITH / CONNECT BY [NOCYCLE]; the conditions are not walked.
class HierarchicalQueryClause final : public NodeImpl<HierarchicalQueryClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kHierarchicalQueryClause);
  ExprNode* ConnectExpr = nullptr;
  bool IsCycle = false;
  ExprNode* StartExpr = nullptr;

  // Leave receives this node; the conditions are copied, not walked.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Self),
                      Unwalked(Opt(&HierarchicalQueryClause::ConnectExpr)),
                      Unwalked(Opt(&HierarchicalQueryClause::StartExpr)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_SELECT_LOCK_RECORDS()

// The lock clause; an unknown lock type fails with the not-supported state.
Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info);
// The tables joined by ", ".
Status restoreTables(RestoreCtx& ctx, const List<TableName*>& tables);

// WAIT n / NOWAIT of LOCK TABLE.
class WaitOrNowaitClause final : public NodeImpl<WaitOrNowaitClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kWaitOrNowaitClause);
  common::model::WaitOrNowaitType WaitOrNotType{};
  uint64_t WaitSec = 0;

  // Leave receives this node.
  static constexpr auto ChildSlots() { return std::tuple(WalkOn(On::Self, On::Self)); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_SELECT_INTO_RECORDS()

// Limit, PartitionByClause, FrameBound, FrameClause, WindowSpec,
// SelectIntoOption: the shapes of common/ast/shapes/query.h as they are.
QUORIN_QUERY_SHAPES(QUORIN_DECLARE_SHAPE_NODE, OracleShapeTypes)

}  // namespace quorin::oracle_parser::ast
