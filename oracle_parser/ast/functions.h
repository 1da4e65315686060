// Function-call nodes of the Oracle tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/func.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/time_unit.h"

namespace quorin::oracle_parser::ast {

class JsonArgs;

QUORIN_FUNC_ENUMS(FuncCallExprTypeDateOperation)
QUORIN_FUNC_PARSER_ENUMS()

// Internal names of the literal calls that print as the literal: 1.5f, 1.5d
// (the number's text as a string argument) and N'text'.
inline constexpr std::string_view kBinaryFloatLiteral = "'veza`.(binaryfloatliteral";
inline constexpr std::string_view kBinaryDoubleLiteral = "'veza`.(binarydoubleliteral";
inline constexpr std::string_view kNationalLiteral = "'veza`.(nationalliteral";

// FuncCastExpr, TrimDirectionExpr, TimeUnitExpr, WindowFuncExpr,
// IntervalFuncCallExpr: the shapes of common/ast/shapes/func.h as they are;
// DirectFuncCallExpr and TrimFuncCallExpr: its OpTypeCallShape.
QUORIN_FUNC_SHAPES(QUORIN_DECLARE_SHAPE_NODE, OracleShapeTypes)
QUORIN_FUNC_SHARED_SHAPES(QUORIN_DECLARE_SHAPE_NODE_AS, OracleShapeTypes)

// A call of a function by name (common/ast/shapes/func.h); a name-keyed
// form whose argument positions are absent fails with the not-supported state.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(FuncCallExpr, FuncCallExpr, OracleShapeTypes)

// An aggregate call (common/ast/shapes/func.h).
class AggregateFuncExpr final
    : public common::ast::AggregateFuncExprShape<AggregateFuncExpr, OracleShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAggregateFuncExpr);
  bool OverflowTrancateWithoutCount = false;
  bool OverflowTrancateEmptyIndicator = false;
};

// One key/value argument of a JSON function: [KEY] key : value | key VALUE value.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(JsonArgs, JsonArgs, ExprNode)

}  // namespace quorin::oracle_parser::ast

QUORIN_FUNC_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
QUORIN_FUNC_PARTIAL_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
QUORIN_FUNC_SHARED_SHAPES(QUORIN_EXTERN_SHAPE_AS, quorin::oracle_parser::ast, OracleShapeTypes)
