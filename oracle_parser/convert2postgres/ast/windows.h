// Window definitions of the PostgreSQL tree: PARTITION BY, the window and its
// ROWS or RANGE frame.
#pragma once

#include <cstdint>

#include "common/ast/shapes/query.h"
#include "common/ast/shapes/records.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/ast/tables.h"

namespace quorin::oracle_parser::convert2postgres::ast {

QUORIN_FRAME_RECORDS()

// PartitionByClause, FrameBound, FrameClause (a type other than ROWS and
// RANGE fails with "Unsupported window function frame type"), WindowSpec:
// the shapes of common/ast/shapes/query.h as they are.
QUORIN_DECLARE_SHAPE_NODE(PartitionByClause, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(FrameBound, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(FrameClause, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(WindowSpec, PgShapeTypes)

}  // namespace quorin::oracle_parser::convert2postgres::ast

// The shapes of this header's node types that windows.cc instantiates.
#define QUORIN_PG_WINDOW_SHAPES(X, ...) \
  X(PartitionByClause, __VA_ARGS__)     \
  X(FrameBound, __VA_ARGS__)            \
  X(FrameClause, __VA_ARGS__)           \
  X(WindowSpec, __VA_ARGS__)

QUORIN_PG_WINDOW_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                        PgShapeTypes)
