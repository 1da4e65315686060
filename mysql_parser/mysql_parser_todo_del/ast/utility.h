// SHOW, SET and the transaction, USE and DO statements of the MySQL output
// tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/utility.h"
#include "common/auth/auth.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_SHOW_STMT_TYPE_ENUM((ShowEngines), (), (), (ShowCreateUser, ShowCreateSequence),
                           (ShowTriggers))

// This tree's types in the shared SHOW and SET shapes.
class VariableAssignment;
QUORIN_SHOW_SHAPE_TYPES(UtilityShapeTypes, using VariableAssignment = ast::VariableAssignment;)

// SHOW ...; the LIMIT is walked last and never printed. Kinds 0, 18 and
// values outside the enumeration fail with "Unknown ShowStmt type".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ShowStmt, ShowStmt, UtilityShapeTypes)

// One item of SET: @name=value, @@GLOBAL|SESSION.name=value, NAMES or CHARSET.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(VariableAssignment, VariableAssignment)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SetStmt, SetStmt, UtilityShapeTypes)

// BEGIN mode, START TRANSACTION [READ ONLY]; COMMIT; ROLLBACK.
QUORIN_DECLARE_TRANSACTION_STMTS()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(SavepointStmt, SavepointStmt)

// RELEASE SAVEPOINT name, the name bare (it must stand as one token).
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReleaseSavepointStmt, SavepointStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UseStmt, UseStmt)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DoStmt, DoStmt)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
