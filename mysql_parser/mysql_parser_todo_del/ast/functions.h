// Function-call nodes of the MySQL output tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/func.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"
#include "mysql_parser/mysql_parser_todo_del/ast/time_unit.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_FUNC_ENUMS()

// The function shapes of common/ast/shapes/func.h this tree takes as they are.
// clang-format off
#define QUORIN_MYSQL_OUTPUT_FUNC_SHAPES(X, ...) \
  X(FuncCastExpr, __VA_ARGS__) \
  X(TrimDirectionExpr, __VA_ARGS__) \
  X(TimeUnitExpr, __VA_ARGS__) \
  X(WindowFuncExpr, __VA_ARGS__)
// clang-format on
QUORIN_MYSQL_OUTPUT_FUNC_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlOutputShapeTypes)

// A call of a function by name (common/ast/shapes/func.h).
class FuncCallExpr final
    : public common::ast::FuncCallExprShape<FuncCallExpr, MySqlOutputShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kFuncCallExpr);
  // The bare name, CURRENT_DATE style (typed literals and MEMBER OF ignore it).
  bool RestoreFuncWithoutParentheses = false;

  // A special form short of the arguments it reads fails through Absent.
  Status Restore(RestoreCtx& ctx) override;
};

// An aggregate call; group_concat prints its last argument after SEPARATOR.
// group_concat without arguments fails through Absent.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AggregateFuncExpr, AggregateFuncExpr, MySqlOutputShapeTypes)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_MYSQL_OUTPUT_FUNC_SHAPES(QUORIN_EXTERN_SHAPE,
                                quorin::mysql_parser::mysql_parser_todo_del::ast,
                                MySqlOutputShapeTypes)
QUORIN_FUNC_PARTIAL_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::mysql_parser_todo_del::ast,
                           MySqlOutputShapeTypes)
