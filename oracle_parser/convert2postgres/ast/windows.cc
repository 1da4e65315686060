#include "oracle_parser/convert2postgres/ast/windows.h"

#include "common/ast/shapes/query_restore.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

QUORIN_PG_WINDOW_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                        PgShapeTypes)
