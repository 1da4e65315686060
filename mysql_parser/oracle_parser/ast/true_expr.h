// The always-true condition " 1=1 ".
#pragma once

#include "common/ast/shapes/expr.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// No producer of this tree builds it; it walks as a leaf.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TrueExpr, TrueExpr)

}  // namespace quorin::mysql_parser::oracle_parser::ast
