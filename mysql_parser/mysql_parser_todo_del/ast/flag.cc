#include "mysql_parser/mysql_parser_todo_del/ast/flag.h"

#include "common/ast/flag_rules.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {
namespace {

// The node types the flag rules look for.
struct FlagNodes {
  static constexpr TreeId kTree = TreeId::MySqlOutput;
  using AggregateFuncExpr = ast::AggregateFuncExpr;
  using BetweenExpr = ast::BetweenExpr;
  using BinaryOperationExpr = ast::BinaryOperationExpr;
  using CaseExpr = ast::CaseExpr;
  using CompareSubqueryExpr = ast::CompareSubqueryExpr;
  using DefaultExpr = ast::DefaultExpr;
  using ExistsSubqueryExpr = ast::ExistsSubqueryExpr;
  using FuncCallExpr = ast::FuncCallExpr;
  using FuncCastExpr = ast::FuncCastExpr;
  using IsNullExpr = ast::IsNullExpr;
  using IsTruthExpr = ast::IsTruthExpr;
  using ParenthesesExpr = ast::ParenthesesExpr;
  using PatternInExpr = ast::PatternInExpr;
  using PatternLikeExpr = ast::PatternLikeExpr;
  using PatternRegexpExpr = ast::PatternRegexpExpr;
  using PositionExpr = ast::PositionExpr;
  using RowExpr = ast::RowExpr;
  using SubqueryExpr = ast::SubqueryExpr;
  using UnaryOperationExpr = ast::UnaryOperationExpr;
  using ValuesExpr = ast::ValuesExpr;
  using VariableExpr = ast::VariableExpr;
  using WindowFuncExpr = ast::WindowFuncExpr;
};

}  // namespace

VisitResult flagSetter::Leave(Node* n) { return common::ast::flags::Leave<FlagNodes>(n); }

void SetFlag(Node* n) {
  if (n == nullptr) return;
  flagSetter fs;
  n->Accept(fs);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
