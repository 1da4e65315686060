// Table references, joins, select lists and the GROUP BY, HAVING and ORDER
// BY clauses of the MySQL output tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/records.h"
#include "common/ast/shapes/tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_JOIN_ENUMS()

// The shapes of common/ast/shapes/tables.h this tree takes as they are.
// clang-format off
#define QUORIN_MYSQL_OUTPUT_TABLE_SHAPES(X, ...) \
  X(TableRefsClause, __VA_ARGS__) \
  X(OnCondition, __VA_ARGS__) \
  X(WildCardField, __VA_ARGS__) \
  X(SelectField, __VA_ARGS__) \
  X(FieldList, __VA_ARGS__) \
  X(GroupByClause, __VA_ARGS__) \
  X(HavingClause, __VA_ARGS__) \
  X(ByItem, __VA_ARGS__) \
  X(OrderByClause, __VA_ARGS__)
// clang-format on
QUORIN_MYSQL_OUTPUT_TABLE_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlOutputShapeTypes)

// One level of a join tree (common/ast/shapes/tables.h). A full join prints
// as a plain JOIN, a comma join as ", ".
class Join final : public common::ast::JoinShape<Join, MySqlOutputShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kJoin);
  // Join-typed children print in parentheses (subject to RestoreFromKuoHaoOff).
  bool UseParentheses = false;

  Status Restore(RestoreCtx& ctx) override;
};

// One table, derived table or parenthesised join with its alias. A table's
// alias keeps its own quoting where the target's row says so or under
// RestoreQuote; a derived table's only under RestoreQuote.
class TableSource final : public common::ast::TableSourceShape<TableSource, MySqlOutputShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableSource);

  Status Restore(RestoreCtx& ctx) override;
};

// The cross join of left and right. Unless right is a two-sided join written
// without parentheses, a plain CROSS join of the two; otherwise the cross join
// binds to the left-most leaf of right (a parenthesised RIGHT join met on the
// way down becomes a LEFT join with swapped operands) and right is returned.
Join* NewCrossJoin(Arena& arena, Node* left, Node* right);

// The left-most join under j (j itself when its Left is no join).
Join* GetFirstJoinNode(Join* j);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_MYSQL_OUTPUT_TABLE_SHAPES(QUORIN_EXTERN_SHAPE,
                                 quorin::mysql_parser::mysql_parser_todo_del::ast,
                                 MySqlOutputShapeTypes)
QUORIN_EXTERN_SHAPE(Join, quorin::mysql_parser::mysql_parser_todo_del::ast, MySqlOutputShapeTypes)
QUORIN_EXTERN_SHAPE(TableSource, quorin::mysql_parser::mysql_parser_todo_del::ast,
                    MySqlOutputShapeTypes)
