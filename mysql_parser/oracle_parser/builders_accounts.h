// Builders of the SET and account rules: variable assignments, user and role
// names, SET ROLE and SET DEFAULT ROLE, CREATE / ALTER / DROP USER and ROLE,
// GRANT and REVOKE. One returning bool has recorded its error when it
// answers false (the action then aborts).
#pragma once

#include <string_view>

#include "common/lexer/account_builders.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::yySymType;

// ---- SET ----

struct MysqlSetTree {
  QUORIN_SET_TREE_ROW(ast)
};

using MysqlSets = common::lexer::SetBuilders<MysqlSetTree, Parser>;
inline constexpr auto NewSetStmt = &MysqlSets::NewSetStmt;
inline constexpr auto NewVariableAssignmentList = &MysqlSets::NewAssignmentList;
inline constexpr auto NewVariableAssignment = &MysqlSets::NewAssignment;
inline constexpr auto NewGlobalAssignment = &MysqlSets::NewGlobalAssignment;
// :name = value: a bind variable, which prints as one.
void NewBindAssignment(Parser& p, yySymType& out, const yySymType& name, const yySymType& value);
// [GLOBAL] qualifier.name = value: a system variable of two names.
void NewQualifiedAssignment(Parser& p, yySymType& out, bool global, const yySymType& qualifier,
                            const yySymType& name, const yySymType& value);
inline constexpr auto NewSetWord = &MysqlSets::NewSetWord;
// SET NAMES charset [COLLATE collation]: an assignment that prints so.
void NewSetNames(Parser& p, yySymType& out, const yySymType& charset, const yySymType* collation);

// ---- accounts ----

struct MysqlAccountTree {
  QUORIN_ACCOUNT_TREE_ROW(ast)
  using Records = common::lexer::RecordsByValue;
  // An account made of a role keeps its host "%".
  static constexpr bool RoleAccountHidesAnyHost = false;
  static void Hold(ast::RoleOrPriv& rp, ast::PrivElem* e) { rp.PrivNode = e; }
  static void Hold(ast::RoleOrPriv& rp, const ast::RoleIdentity* r) { rp.Role = r; }
};

using MysqlAccounts = common::lexer::AccountBuilders<MysqlAccountTree, Parser>;
inline constexpr auto AppendUsernameList = &MysqlAccounts::AppendUsernameList;
inline constexpr auto AppendRolenameList = &MysqlAccounts::AppendRolenameList;
inline constexpr auto AppendUserSpecList = &MysqlAccounts::AppendUserSpecList;
inline constexpr auto AppendLockOptionList = &MysqlAccounts::AppendLockOptionList;
inline constexpr auto NewRoleOpt = &MysqlAccounts::NewRoleOpt;
inline constexpr auto NewSetRoleStmt = &MysqlAccounts::NewSetRoleStmt;
inline constexpr auto NewSetDefaultRoleStmt = &MysqlAccounts::NewSetDefaultRoleStmt;
inline constexpr auto NewCreateUserStmt = &MysqlAccounts::NewCreateUserStmt;
inline constexpr auto NewCreateRoleStmt = &MysqlAccounts::NewCreateRoleStmt;
inline constexpr auto NewAlterUserStmt = &MysqlAccounts::NewAlterUserStmt;
inline constexpr auto NewCommentOption = &MysqlAccounts::NewCommentOption;
inline constexpr auto NewDropRoleStmt = &MysqlAccounts::NewDropRoleStmt;
inline constexpr auto NewUserSpec = &MysqlAccounts::NewUserSpec;
inline constexpr auto NewRoleSpec = &MysqlAccounts::NewRoleSpec;
inline constexpr auto NewRoleOrPriv = &MysqlAccounts::NewRoleOrPriv;
inline constexpr auto AppendRoleOrPrivList = &MysqlAccounts::AppendRoleOrPrivList;
inline constexpr auto NewGrantLevel = &MysqlAccounts::NewGrantLevel;
inline constexpr auto NewGrantStmt = &MysqlAccounts::NewGrantStmt;
inline constexpr auto NewGrantRoleStmt = &MysqlAccounts::NewGrantRoleStmt;
inline constexpr auto NewRevokeStmt = &MysqlAccounts::NewRevokeStmt;
// REVOKE ALL [PRIVILEGES], GRANT OPTION FROM users becomes a RevokeStmt of
// every privilege; any other list is taken as roles.
inline constexpr auto NewRevokeRoleStmt = &MysqlAccounts::NewRevokeRoleStmt;

// ---- GRANT and REVOKE lists ----

// The list is exactly ALL [PRIVILEGES], GRANT OPTION.
bool isRevokeAllGrant(common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list);
// Every item as a role, in order; the first failure is the result.
Result<common::ast::List<ast::RoleIdentity>> convertToRole(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list);
// Every item as a privilege, in order; the first failure is the result.
Result<common::ast::List<ast::PrivElem*>> convertToPriv(
    common::Arena& arena, const common::ast::List<ast::RoleOrPriv>& list);

// ---- user and role names ----

// A name (and each list) is carried as a list of one; the Append builders add
// to the list in place. host: a StringName or a singleAtIdentifier.
void NewUsername(Parser& p, yySymType& out, const yySymType& name, const yySymType* host);
void NewCurrentUser(Parser& p, yySymType& out);
// A role never carries a host: it is "%".
void NewRolename(Parser& p, yySymType& out, const yySymType& name);

// ---- DROP USER ----

void NewDropUserStmt(Parser& p, yySymType& out, const yySymType& users, bool ifExists);

// ---- CREATE USER, CREATE ROLE, ALTER USER ----

using common::lexer::Int64NumOf;
// ALTER USER [IF EXISTS] USER() IDENTIFIED BY pwd: the current account's.
void NewAlterCurrentUser(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& pwd);
// IDENTIFIED BY text, or with hash IDENTIFIED BY PASSWORD text; the text is
// kept as written, whatever its bytes.
void NewAuthOption(Parser& p, yySymType& out, const yySymType& text, bool hash);
// A hexadecimal hash: its bytes as the text.
void HexHashString(yySymType& out, const yySymType& lit);
// count: the Int64Num of the forms that have one.
void NewLockOption(Parser& p, yySymType& out, int64_t type, const yySymType* count);

// ---- GRANT and REVOKE ----

void NewExtendedPriv(Parser& p, yySymType& out, const yySymType* list, const yySymType& word);
void NewPrivElem(Parser& p, yySymType& out, const yySymType& type, const yySymType* cols);

}  // namespace quorin::mysql_parser::oracle_parser

extern template struct quorin::common::lexer::SetBuilders<
    quorin::mysql_parser::oracle_parser::MysqlSetTree, quorin::mysql_parser::oracle_parser::Parser>;
extern template struct quorin::common::lexer::AccountBuilders<
    quorin::mysql_parser::oracle_parser::MysqlAccountTree,
    quorin::mysql_parser::oracle_parser::Parser>;
