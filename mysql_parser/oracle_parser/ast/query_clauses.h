// Clauses of a query block: row limits, windows and frames, row locks and
// INTO OUTFILE.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/query.h"
#include "common/ast/shapes/records.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_FRAME_RECORDS()

QUORIN_SELECT_LOCK_RECORDS()

// The lock clause; an unknown lock type fails with the not-supported state.
Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info);

QUORIN_SELECT_INTO_RECORDS()

// Limit, PartitionByClause, FrameBound, FrameClause, WindowSpec,
// SelectIntoOption: the shapes of common/ast/shapes/query.h as they are.
QUORIN_QUERY_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlShapeTypes)

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_QUERY_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast, MySqlShapeTypes)
