// The set-operation rewrites over the MySQL output tree that the converters
// to the MySQL family run: EXCEPT and INTERSECT as a filtered query block on
// targets that keep only UNION.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/errors/error.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "oracle_parser/ast/dml_select.h"

namespace quorin::family::to_mysql {

// UNION or UNION ALL, of either tree.
template <class T>
bool IsUnionOperator(const std::optional<T>& t) {
  return t == T::Union || t == T::UnionAll;
}

// OnlyUnionIn over either tree.
template <class List, class Select>
bool OnlyUnionInList(const List* list) {
  if (list->Selects.empty()) return false;
  for (std::size_t i = 0; i < list->Selects.size(); ++i) {
    core::Node* n = list->Selects[i];
    if (auto* s = core::dyn_cast<Select>(n)) {
      if (i > 0 && !IsUnionOperator(s->AfterSetOperator)) return false;
    } else if (auto* l = core::dyn_cast<List>(n)) {
      if (i > 0 && !IsUnionOperator(l->AfterSetOperator)) return false;
      if (!OnlyUnionInList<List, Select>(l)) return false;
    }
  }
  return true;
}

// BVQ00002 whose detail is one blank followed by text.
Error ConversionFailure(std::string_view text);
// e itself when it is one comparison, else e in parentheses, in the Oracle
// tree or the output tree.
core::ExprNode* ParenthesizedCondition(common::Arena& a, core::ExprNode* e, bool oracleTree);

// Every operator of the list and of the lists nested in it is UNION or
// UNION ALL.
bool OnlyUnionIn(const mysql_out::SetOprSelectList* list);
// An EXCEPT ALL or INTERSECT ALL is in the list.
bool HasAllForm(const mysql_out::SetOprSelectList* list);
// Left to right over the operands: a UNION joins the result so far and the
// operand, an EXCEPT or INTERSECT filters the result so far by one
// [NOT] EXISTS on NULL-safe keys; the operands' refusals as their texts.
// exact, when given, tells whether column c of operand i is text that must
// compare by its bytes (the target's collation pads trailing blanks): its
// keys read one side as BINARY and the DISTINCT over it groups by its bytes.
using ExactColumnFn = std::function<bool(std::size_t operand, std::size_t column)>;
Result<common::ast::Node*> FilterSetOperation(common::Arena& a, mysql_out::SetOprStmt* so,
                                              const ExactColumnFn* exact = nullptr);

}  // namespace quorin::family::to_mysql
