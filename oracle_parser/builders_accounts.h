// Builders of the account, privilege and object rules: user and role names,
// CREATE / ALTER / DROP USER and ROLE, SET ROLE, GRANT and REVOKE, sequences,
// CALL, table locks, ALTER INDEX, synonyms, dropping stored units and tablespaces.
#pragma once

#include <cstdint>

#include "common/lexer/account_builders.h"
#include "common/lexer/utility_builders.h"
#include "common/model/model.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// ---- the shared account builders ----

struct OracleAccountTree {
  QUORIN_ACCOUNT_TREE_ROW(ast)
  using Records = common::lexer::RecordsByPointer;
  // Oracle accounts have no host: that of a role ("%") is not printed.
  static constexpr bool RoleAccountHidesAnyHost = true;
  static void Hold(ast::RoleOrPriv& rp, ast::PrivElem* e) { rp.Node = e; }
  static void Hold(ast::RoleOrPriv& rp, ast::RoleIdentity* r) { rp.Node = r; }
};

using OracleAccounts = common::lexer::AccountBuilders<OracleAccountTree, Parser>;
inline constexpr auto AppendUsernameList = &OracleAccounts::AppendUsernameList;
inline constexpr auto AppendRolenameList = &OracleAccounts::AppendRolenameList;
inline constexpr auto AppendUserSpecList = &OracleAccounts::AppendUserSpecList;
inline constexpr auto AppendLockOptionList = &OracleAccounts::AppendLockOptionList;
inline constexpr auto NewRoleOpt = &OracleAccounts::NewRoleOpt;
inline constexpr auto NewSetRoleStmt = &OracleAccounts::NewSetRoleStmt;
inline constexpr auto NewSetDefaultRoleStmt = &OracleAccounts::NewSetDefaultRoleStmt;
inline constexpr auto NewCreateUserStmt = &OracleAccounts::NewCreateUserStmt;
inline constexpr auto NewCreateRoleStmt = &OracleAccounts::NewCreateRoleStmt;
inline constexpr auto NewAlterUserStmt = &OracleAccounts::NewAlterUserStmt;
inline constexpr auto NewCommentOption = &OracleAccounts::NewCommentOption;
inline constexpr auto NewDropRoleStmt = &OracleAccounts::NewDropRoleStmt;
inline constexpr auto NewUserSpec = &OracleAccounts::NewUserSpec;
inline constexpr auto NewRoleSpec = &OracleAccounts::NewRoleSpec;
inline constexpr auto NewRoleOrPriv = &OracleAccounts::NewRoleOrPriv;
inline constexpr auto AppendRoleOrPrivList = &OracleAccounts::AppendRoleOrPrivList;
inline constexpr auto NewGrantLevel = &OracleAccounts::NewGrantLevel;
inline constexpr auto NewGrantStmt = &OracleAccounts::NewGrantStmt;
inline constexpr auto NewGrantRoleStmt = &OracleAccounts::NewGrantRoleStmt;
inline constexpr auto NewRevokeStmt = &OracleAccounts::NewRevokeStmt;
inline constexpr auto NewRevokeRoleStmt = &OracleAccounts::NewRevokeRoleStmt;

// ---- user and role names ----

// A name (and each list) is carried as a list of one; the Append builders add
// to the list in place.

// host: a StringName or a singleAtIdentifier (its leading "@" dropped).
void NewUsername(Parser& p, yySymType& out, const yySymType& name, const yySymType* host);
void NewCurrentUser(Parser& p, yySymType& out);
void NewRolename(Parser& p, yySymType& out, const yySymType& name, const yySymType* host);

// ---- SET ROLE, DROP USER and ROLE ----

void NewDropUserStmt(Parser& p, yySymType& out, const yySymType& users, bool ifExists,
                     bool cascade);

// ---- CREATE USER, CREATE ROLE, ALTER USER ----

// A NUM as a signed 64-bit value; a larger one ends the parse.
using common::lexer::Int64NumOf;
// CREATE USER u IDENTIFIED BY pwd [DEFAULT TABLESPACE ts] ...; quoted: pwd is
// an identifier (keeps its double-quote flag), else a number as written.
void NewOracleCreateUser(Parser& p, yySymType& out, const yySymType& user, const yySymType& pwd,
                         bool quoted, const yySymType& tablespace);
// The password as written; doubleQuoted also for a string literal, which is
// printed back as a quoted name (so that no character of it is taken for SQL).
void NewAuthOption(Parser& p, yySymType& out, const yySymType& pwd, bool doubleQuoted);
void NewLockOption(Parser& p, yySymType& out, ast::PasswordOrLockOptionType t,
                   const yySymType* count);

// ---- GRANT and REVOKE ----

bool AddPermission(Parser& p, yySymType& out, const yySymType* list, const yySymType& word);
void NewExtendedPriv(Parser& p, yySymType& out, const yySymType* list, const yySymType& word);
void NewPrivElem(Parser& p, yySymType& out, const yySymType& type, const yySymType* cols);
void NewGrantWords(Parser& p, yySymType& out, const yySymType& words, const yySymType& users);
void NewRevokeWords(Parser& p, yySymType& out, const yySymType& words, const yySymType& users);

// ---- sequences ----

// A NUM or decLit with its sign. A value that fits 64 bits is carried as
// int64; an integer beyond them as its sign (bool: true for negative); a
// number with a fraction as its text.
void SignedNumOf(Parser& p, yySymType& out, const yySymType& num, bool negative);
// num: a SignedNum. MAXVALUE and MINVALUE clamp an integer beyond 64 bits to
// the bound; every other number must fit exactly (else ErrSyntax).
bool NewSeqOption(Parser& p, yySymType& out, ast::SequenceOptionType t, const yySymType* num);
void NewSeqOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType& opt);
void NewCreateSequenceStmt(Parser& p, yySymType& out, const yySymType& name,
                           const yySymType& options);
void NewAlterSequenceStmt(Parser& p, yySymType& out, const yySymType& name,
                          const yySymType& options);
void NewDropSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& names);
// GENERATED ... AS IDENTITY: a column option of the kind given, with the
// sequence options.
void NewIdentityOption(Parser& p, yySymType& out, const yySymType& kind, const yySymType& options);
// ENCRYPTION's value: Y or N in either letter case; Y also warns that it is
// ignored, anything else ends the parse.
bool EncryptionOf(Parser& p, yySymType& out, const yySymType& lit);

// ---- CALL, table locks and ALTER INDEX: the tree's row of the shared builders ----

struct OracleUtilityTree {
  QUORIN_UTILITY_TREE_ROW(ast)
};

using OracleUtility = common::lexer::UtilityBuilders<OracleUtilityTree, Parser>;
QUORIN_UTILITY_BUILDER_NAMES(OracleUtility)

// ---- synonyms and stored units ----

void NewObjectName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name);
void NewCreateSynonymStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                          const yySymType& editionable, const yySymType& isPublic,
                          const yySymType& name, const yySymType& sharing, const yySymType& object);
void NewDropSynonymStmt(Parser& p, yySymType& out, const yySymType& isPublic, const yySymType& name,
                        const yySymType& force);

enum UnitKind { UnitFunction, UnitProcedure, UnitPackage, UnitPackageBody, UnitTrigger };
void NewDropUnit(Parser& p, yySymType& out, UnitKind kind, const yySymType& hints,
                 const yySymType* schema, const yySymType& name);

// ---- tablespaces ----

void NewCreateTableSpaceStmt(Parser& p, yySymType& out, const yySymType& name);
void NewDropTableSpaceStmt(Parser& p, yySymType& out, const yySymType& name);
// A size as a number with an optional unit word: a zero size and a unit other
// than K, M or G are recorded and parsing goes on; a number beyond the signed
// 64-bit range ends the parse.
bool CheckSize(Parser& p, yySymType& out, const yySymType& num, const yySymType* unit);
// A size written as one word; orUnlimited also accepts UNLIMITED.
bool CheckSizeWord(Parser& p, yySymType& out, const yySymType& word, bool orUnlimited);

}  // namespace quorin::oracle_parser
extern template struct quorin::common::lexer::AccountBuilders<
    quorin::oracle_parser::OracleAccountTree, quorin::oracle_parser::Parser>;

extern template struct quorin::common::lexer::UtilityBuilders<
    quorin::oracle_parser::OracleUtilityTree, quorin::oracle_parser::Parser>;
