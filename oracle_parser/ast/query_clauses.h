// Clauses of a query block: row limits, windows and frames, START WITH /
// CONNECT BY, row locks, wait options and INTO OUTFILE.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/query.h"
#include "common/ast/shapes/records.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/model/model.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/time_unit.h"

namespace quorin::oracle_parser::ast {

QUORIN_FRAME_RECORDS()

// START WITH / CONNECT BY [NOCYCLE]; the conditions are not walked.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(HierarchicalQueryClause, HierarchicalQueryClause)

QUORIN_SELECT_LOCK_RECORDS()

// The lock clause; an unknown lock type fails with the not-supported state.
Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info);

// WAIT n / NOWAIT of LOCK TABLE.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(WaitOrNowaitClause, WaitOrNowaitClause)

QUORIN_SELECT_INTO_RECORDS()

// Limit, PartitionByClause, FrameBound, FrameClause, WindowSpec,
// SelectIntoOption: the shapes of common/ast/shapes/query.h as they are.
QUORIN_QUERY_SHAPES(QUORIN_DECLARE_SHAPE_NODE, OracleShapeTypes)

}  // namespace quorin::oracle_parser::ast

QUORIN_QUERY_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
