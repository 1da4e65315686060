// The node types the expression flag rules (common/ast/flag_rules.h) look
// for, named alike in both parser trees.
#pragma once

#include "common/ast/node.h"

// Declares FlagNodes, the traits struct of the flag rules, in a tree's
// namespace; Tree is the tree's TreeId member.
// clang-format off
#define QUORIN_FLAG_NODES(Tree) \
  struct FlagNodes { \
    static constexpr ::quorin::common::ast::TreeId kTree = ::quorin::common::ast::TreeId::Tree; \
    using AggregateFuncExpr = ast::AggregateFuncExpr; \
    using BetweenExpr = ast::BetweenExpr; \
    using BinaryOperationExpr = ast::BinaryOperationExpr; \
    using CaseExpr = ast::CaseExpr; \
    using CompareSubqueryExpr = ast::CompareSubqueryExpr; \
    using DefaultExpr = ast::DefaultExpr; \
    using ExistsSubqueryExpr = ast::ExistsSubqueryExpr; \
    using FuncCallExpr = ast::FuncCallExpr; \
    using FuncCastExpr = ast::FuncCastExpr; \
    using IsNullExpr = ast::IsNullExpr; \
    using IsTruthExpr = ast::IsTruthExpr; \
    using ParenthesesExpr = ast::ParenthesesExpr; \
    using PatternInExpr = ast::PatternInExpr; \
    using PatternLikeExpr = ast::PatternLikeExpr; \
    using PatternRegexpExpr = ast::PatternRegexpExpr; \
    using PositionExpr = ast::PositionExpr; \
    using RowExpr = ast::RowExpr; \
    using SubqueryExpr = ast::SubqueryExpr; \
    using UnaryOperationExpr = ast::UnaryOperationExpr; \
    using ValuesExpr = ast::ValuesExpr; \
    using VariableExpr = ast::VariableExpr; \
    using WindowFuncExpr = ast::WindowFuncExpr; \
  };
// The tree's flagSetter::Leave through the flag rules and SetFlag(n), which
// sets the flags of n's expressions (an absent n has none).
#define QUORIN_FLAG_SETTER() \
  VisitResult flagSetter::Leave(Node* n) { \
    return ::quorin::common::ast::flags::Leave<FlagNodes>(n); \
  } \
  void SetFlag(Node* n) { \
    if (n == nullptr) return; \
    flagSetter fs; \
    n->Accept(fs); \
  }
// clang-format on
