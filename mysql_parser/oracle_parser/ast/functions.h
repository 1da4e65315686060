// Function-call nodes of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/func.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class JsonArgs;

QUORIN_FUNC_ENUMS(FuncCallExprTypeDateOperation)
QUORIN_FUNC_PARSER_ENUMS()

// FuncCastExpr, TrimDirectionExpr, TimeUnitExpr, WindowFuncExpr,
// IntervalFuncCallExpr: the shapes of common/ast/shapes/func.h as they are;
// DirectFuncCallExpr and TrimFuncCallExpr: its OpTypeCallShape.
QUORIN_FUNC_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlShapeTypes)
QUORIN_FUNC_SHARED_SHAPES(QUORIN_DECLARE_SHAPE_NODE_AS, MySqlShapeTypes)

// A call of a function by name (common/ast/shapes/func.h); a name-keyed
// form whose argument positions are absent fails with the not-supported state.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(FuncCallExpr, FuncCallExpr, MySqlShapeTypes)

// An aggregate call (common/ast/shapes/func.h).
class AggregateFuncExpr final
    : public common::ast::AggregateFuncExprShape<AggregateFuncExpr, MySqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAggregateFuncExpr);
  // Print an empty OVER() after the call.
  bool NoPartitionBy = false;
};

// One key/value argument of a JSON function: [KEY] key : value | key VALUE value.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(JsonArgs, JsonArgs, common::ast::Node)

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_FUNC_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast, MySqlShapeTypes)
QUORIN_FUNC_PARTIAL_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast,
                           MySqlShapeTypes)
QUORIN_FUNC_SHARED_SHAPES(QUORIN_EXTERN_SHAPE_AS, quorin::mysql_parser::oracle_parser::ast,
                          MySqlShapeTypes)
