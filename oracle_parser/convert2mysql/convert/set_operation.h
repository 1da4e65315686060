// The set-operation rewrites over the MySQL output tree that both converters
// to the MySQL family run: EXCEPT and INTERSECT as a filtered query block on
// targets that keep only UNION.
#pragma once

#include <cstddef>
#include <functional>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/errors/error.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::oracle_parser::convert2mysql::convert {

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

}  // namespace quorin::oracle_parser::convert2mysql::convert
