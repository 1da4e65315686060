#include "oracle_parser/convert2postgres/ast/windows.h"

#include "common/ast/shapes/query_restore.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

#define QUORIN_PG_WINDOW_SHAPES(X, ...) \
  X(PartitionByClause, __VA_ARGS__)     \
  X(FrameBound, __VA_ARGS__)            \
  X(FrameClause, __VA_ARGS__)           \
  X(WindowSpec, __VA_ARGS__)

QUORIN_PG_WINDOW_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                        PgShapeTypes)
