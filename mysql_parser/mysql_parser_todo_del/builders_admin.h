// Builders of the EXPLAIN, SHOW, PREPARE and EXECUTE rules, the SET family
// (variables, NAMES, CHARACTER SET, TRANSACTION, ROLE, DEFAULT ROLE,
// PASSWORD) and the user and role names they read. Each takes the result
// cell and the right-side cells it needs; one returning bool has recorded its
// error when it answers false (the action then aborts).
#pragma once

#include <string_view>

#include "common/lexer/account_builders.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

class Parser;
using common::lexer::yySymType;

// ---- numbers ----

// A NUM as a signed 64-bit value; a larger one fails with the out-of-range
// text.
bool Int64NumOf(Parser& p, yySymType& out, const yySymType& num);

// ---- EXPLAIN, PREPARE, EXECUTE ----

// EXPLAIN table [column]: the columns of the table, as SHOW COLUMNS.
void NewExplainTable(Parser& p, yySymType& out, const yySymType& table, const yySymType* col);
void NewExplainStmt(Parser& p, yySymType& out, const yySymType& stmt, std::string_view format,
                    bool analyze);
void NewExplainFor(Parser& p, yySymType& out, std::string_view format, const yySymType& num);
// sql carries the text, or the user variable in its expression.
void NewPrepareStmt(Parser& p, yySymType& out, const yySymType& name, const yySymType& sql);
// vars: the USING list, when written.
void NewExecuteStmt(Parser& p, yySymType& out, const yySymType& name, const yySymType* vars);

// ---- SHOW ----

// A SHOW statement of type tp, carried in the cell.
void NewShow(Parser& p, yySymType& out, ast::ShowStmtType tp);
// The SHOW statement in show with the fields each form sets.
void ShowTable(yySymType& show, const yySymType& table);
void ShowDBName(yySymType& show, const yySymType& db);
void ShowFull(yySymType& show, const yySymType& full);
void ShowGlobal(yySymType& show, const yySymType& global);
void ShowIfNotExists(yySymType& show, const yySymType& ifNotExists);
void ShowCountErrors(yySymType& show);
// The user (a list of one) and the USING roles, when written.
void ShowUser(Parser& p, yySymType& show, const yySymType& user, const yySymType* roles);
// SHOW INDEX FROM name FROM schema.
void ShowIndexOf(Parser& p, yySymType& show, const yySymType& name, const yySymType& schema);
// SHOW TABLE t [PARTITION (...)] [INDEX name] [WHERE e].
void ShowTableStatus(Parser& p, yySymType& out, const yySymType& table, const yySymType& parts,
                     const yySymType* index, const yySymType& where);
// LIKE pattern (like) or WHERE e; neither when both are null.
void ShowFilter(Parser& p, yySymType& out, const yySymType* like, const yySymType* where);
void NewShowStmt(yySymType& out, const yySymType& show, const yySymType& filter);

// ---- SET ----

void NewSetStmt(Parser& p, yySymType& out, const yySymType& list);
// Appends an assignment to list (a new list when list is null).
void NewAssignmentList(Parser& p, yySymType& out, const yySymType* list, const yySymType& a);
// A named system variable (scope: GLOBAL, SESSION or LOCAL; null for none).
void NewSystemAssignment(Parser& p, yySymType& out, bool global, const yySymType& name,
                         const yySymType& value);
void NewAtAtAssignment(Parser& p, yySymType& out, const yySymType& tok, const yySymType& value);
void NewUserAssignment(Parser& p, yySymType& out, const yySymType& tok, const yySymType& value);
void JoinVariableName(Parser& p, yySymType& out, const yySymType& first, const yySymType& second);
// ON or BINARY as a value, typed with the connection's character set.
void NewSetWord(Parser& p, yySymType& out, std::string_view word);
// SET NAMES charset [COLLATE collation] (collation null: none or DEFAULT);
// value null: NAMES DEFAULT.
void NewSetNames(Parser& p, yySymType& out, const yySymType* charset, const yySymType* collation);
void NewSetCharset(Parser& p, yySymType& out, const yySymType& value);
// The untyped value of a character-set name.
void NewCharsetValue(Parser& p, yySymType& out, const yySymType& name);
// SET [GLOBAL | SESSION] TRANSACTION: global marks every item, oneShot
// renames the isolation item.
void NewSetTransaction(Parser& p, yySymType& out, const yySymType& list, bool global, bool oneShot);
// ISOLATION LEVEL level or READ ONLY / WRITE (name "tx_isolation" or
// "tx_read_only"), as a list of one.
void NewTransactionChar(Parser& p, yySymType& out, std::string_view name, std::string_view value);
void AppendTransactionChars(Parser& p, yySymType& out, const yySymType& list,
                            const yySymType& more);
// SET PASSWORD [FOR user] = password; func: written as PASSWORD('...').
void NewSetPasswordStmt(Parser& p, yySymType& out, const yySymType* user, const yySymType& pwd,
                        bool func);

// ---- users and roles ----

struct LegacyAccountTree {
  QUORIN_ACCOUNT_TREE_ROW(ast)
  using Records = common::lexer::RecordsByValue;
  static constexpr bool RoleAccountHidesAnyHost = false;
  static void Hold(ast::RoleOrPriv& rp, ast::PrivElem* e) { rp.PrivNode = e; }
  static void Hold(ast::RoleOrPriv& rp, const ast::RoleIdentity* r) { rp.Role = r; }
};

using LegacyAccounts = common::lexer::AccountBuilders<LegacyAccountTree, Parser>;
inline constexpr auto AppendUsernameList = &LegacyAccounts::AppendUsernameList;
inline constexpr auto AppendRolenameList = &LegacyAccounts::AppendRolenameList;
inline constexpr auto NewRoleOpt = &LegacyAccounts::NewRoleOpt;
inline constexpr auto NewSetRoleStmt = &LegacyAccounts::NewSetRoleStmt;
inline constexpr auto NewSetDefaultRoleStmt = &LegacyAccounts::NewSetDefaultRoleStmt;

// A name (and each list) is carried as a list of one; host: a StringName or
// a singleAtIdentifier, null for none.
void NewUsername(Parser& p, yySymType& out, const yySymType& name, const yySymType* host);
void NewCurrentUser(Parser& p, yySymType& out);
void NewRolename(Parser& p, yySymType& out, const yySymType& name, const yySymType* host);

// ---- CREATE USER, CREATE ROLE, ALTER USER, RENAME USER ----

inline constexpr auto AppendUserSpecList = &LegacyAccounts::AppendUserSpecList;
inline constexpr auto AppendLockOptionList = &LegacyAccounts::AppendLockOptionList;
inline constexpr auto NewCreateUserStmt = &LegacyAccounts::NewCreateUserStmt;
inline constexpr auto NewCreateRoleStmt = &LegacyAccounts::NewCreateRoleStmt;
inline constexpr auto NewAlterUserStmt = &LegacyAccounts::NewAlterUserStmt;
inline constexpr auto NewCommentOption = &LegacyAccounts::NewCommentOption;
inline constexpr auto NewUserSpec = &LegacyAccounts::NewUserSpec;
inline constexpr auto NewRoleSpec = &LegacyAccounts::NewRoleSpec;
// ALTER USER [IF EXISTS] USER() IDENTIFIED BY pwd: the current account's.
void NewAlterCurrentUser(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& pwd);
// IDENTIFIED BY text, or with hash IDENTIFIED BY PASSWORD text.
void NewAuthOption(Parser& p, yySymType& out, const yySymType& text, bool hash);
// A hexadecimal hash: its bytes as the text.
void HexHashString(yySymType& out, const yySymType& lit);
// count: the Int64Num of the forms that have one.
void NewLockOption(Parser& p, yySymType& out, int64_t type, const yySymType* count);
// Appends old TO new to list (a new list when list is null).
void NewUserToUserList(Parser& p, yySymType& out, const yySymType* list, const yySymType& from,
                       const yySymType& to);
void NewRenameUserStmt(Parser& p, yySymType& out, const yySymType& list);

// ---- GRANT and REVOKE ----

inline constexpr auto NewRoleOrPriv = &LegacyAccounts::NewRoleOrPriv;
inline constexpr auto AppendRoleOrPrivList = &LegacyAccounts::AppendRoleOrPrivList;
inline constexpr auto NewGrantStmt = &LegacyAccounts::NewGrantStmt;
inline constexpr auto NewGrantRoleStmt = &LegacyAccounts::NewGrantRoleStmt;
inline constexpr auto NewRevokeStmt = &LegacyAccounts::NewRevokeStmt;
// The statements hold their level by pointer.
void NewGrantLevel(Parser& p, yySymType& out, ast::GrantLevelType level, const yySymType* db,
                   const yySymType* table);
// REVOKE ALL [PRIVILEGES], GRANT OPTION FROM users revokes every privilege
// on every level; any other list is taken as roles.
bool NewRevokeRoleStmt(Parser& p, yySymType& out, const yySymType& items, const yySymType& users);
void NewExtendedPriv(Parser& p, yySymType& out, const yySymType* list, const yySymType& word);
void NewPrivElem(Parser& p, yySymType& out, const yySymType& type, const yySymType* cols);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
