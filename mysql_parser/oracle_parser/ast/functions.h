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

// A call of a function by name (common/ast/shapes/func.h).
class FuncCallExpr final : public common::ast::FuncCallExprShape<FuncCallExpr, MySqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kFuncCallExpr);

  // A name-keyed form whose argument positions are absent fails with the
  // not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

// An aggregate call (common/ast/shapes/func.h).
class AggregateFuncExpr final
    : public common::ast::AggregateFuncExprShape<AggregateFuncExpr, MySqlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAggregateFuncExpr);
  // Print an empty OVER() after the call.
  bool NoPartitionBy = false;
};

// One key/value argument of a JSON function: [KEY] key : value | key VALUE value.
class JsonArgs final : public NodeImpl<JsonArgs> {
 public:
  static constexpr NodeKind kKind = KindOf(kJsonArgs);
  ExprNode* Key = nullptr;
  ExprNode* Value = nullptr;
  bool IsKeyValueFlag = false;
  bool IsExistKeyFlag = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&JsonArgs::Key), Opt(&JsonArgs::Value));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_FUNC_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast, MySqlShapeTypes)
QUORIN_FUNC_PARTIAL_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::oracle_parser::ast,
                           MySqlShapeTypes)
QUORIN_FUNC_SHARED_SHAPES(QUORIN_EXTERN_SHAPE_AS, quorin::mysql_parser::oracle_parser::ast,
                          MySqlShapeTypes)
