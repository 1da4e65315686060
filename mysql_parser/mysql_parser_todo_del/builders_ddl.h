// Builders of the sequence statements and of DROP, RENAME TABLE and
// TRUNCATE. Each takes the result cell and the right-side cells it needs; one
// returning bool has recorded its error when it answers false (the action
// then aborts).
#pragma once

#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Parser;
using common::lexer::yySymType;

// ---- sequences ----

// - NUM: the negated magnitude; one above 2^63 fails with the signed range
// text.
bool NegativeNum(Parser& p, yySymType& out, const yySymType& num);
// An option of type tp; num: the SignedNum of the forms that have one.
void NewSequenceOption(Parser& p, yySymType& out, ast::SequenceOptionType tp, const yySymType* num);
// Appends an option to list (a new list when list is null; an empty list
// when opt is null too).
void NewSequenceOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt);
void NewCreateSequenceStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                           const yySymType& name, const yySymType& options);
void NewAlterSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                          const yySymType& name, const yySymType& options);
void NewDropSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& names);

// ---- DROP, RENAME TABLE, TRUNCATE ----

void NewDropDatabaseStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name);
void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& name,
                      const yySymType& table);
// temp: the OptTemporary cell (null for DROP VIEW).
void NewDropTableStmt(Parser& p, yySymType& out, const yySymType* temp, const yySymType& ifExists,
                      const yySymType& tables, bool view);
void NewDropUserStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& users);
void NewDropRoleStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& roles);
// Appends old TO new to list (a new list when list is null).
void NewTableToTableList(Parser& p, yySymType& out, const yySymType* list, const yySymType& from,
                         const yySymType& to);
void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& list);
void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& table);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
