// Printing of the account and privilege records and statements both parser
// trees have: REQUIRE items, password and lock options, comments, grant
// levels, CREATE and DROP USER, SET [DEFAULT] ROLE, GRANT and REVOKE.
//
// Records stand in lists by value (MySQL tree) or by pointer (Oracle tree);
// an absent one fails. A tree's PrintTraits say where the trees differ:
//   kAbsentByField       an absent privilege is reported by its field
//                        ("GrantStmt.Privs"), else by its type ("PrivElem")
//   kMultiSqlNeedsSpec   a MultiSql ALTER USER with options but no first
//                        account fails (else the options print in one statement)
// Both trees number the option types alike (PasswordExpire = 1 ...
// PasswordLockTimeUnbounded = 13, UserCommentType = 14, UserAttributeType =
// 15); the enumerations the trees share by name are read through the
// record's own type.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/ast/node.h"
#include "common/dbbase/privilege.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// The text before the first "identified" (any case): what a statement
// carrying a password may show.
inline std::string_view CutBeforeIdentified(std::string_view text) {
  static constexpr std::string_view kWord = "identified";
  for (std::size_t at = 0; at + kWord.size() <= text.size(); at++) {
    std::size_t i = 0;
    while (i < kWord.size()) {
      char c = text[at + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != kWord[i]) break;
      i++;
    }
    if (i == kWord.size()) return text.substr(0, at);
  }
  return text;
}

inline constexpr int64_t kPasswordOrLockFirst = 1;
inline constexpr int64_t kPasswordOrLockLast = 13;
inline constexpr int64_t kUserCommentType = 14;
inline constexpr int64_t kUserAttributeType = 15;

// Whether a tree numbers the option types as above.
constexpr bool SameOptionNumbers(int64_t first, int64_t last, int64_t comment, int64_t attribute) {
  return first == kPasswordOrLockFirst && last == kPasswordOrLockLast &&
         comment == kUserCommentType && attribute == kUserAttributeType;
}

// A record held by value or by pointer; an absent one is Absent(where).
template <class R>
Status RestoreRecord(R& r, RestoreCtx& ctx, std::string_view where) {
  if constexpr (std::is_pointer_v<std::remove_cvref_t<R>>) {
    return r == nullptr ? Absent(where) : r->Restore(ctx);
  } else {
    return r.Restore(ctx);
  }
}

// The record itself, null for an absent one.
template <class R>
const auto* RecordPtr(const R& r) {
  if constexpr (std::is_pointer_v<R>) {
    return r;
  } else {
    return &r;
  }
}

// Records joined by sep; an absent one is Absent(where), a failure of record
// i is annotated with elemFormat.
template <class R>
Status RestoreRecords(const List<R>& list, RestoreCtx& ctx, std::string_view sep,
                      std::string_view where, std::string_view elemFormat) {
  for (std::size_t i = 0; i < list.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    if (Status st = RestoreRecord(list[i], ctx, where); !st.ok()) {
      return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// SET ROLE style lists: " " before every record, "," after all but the last;
// a failure is annotated with where.
template <class R>
Status RestoreSpacedRecords(const List<R>& list, RestoreCtx& ctx, std::string_view where) {
  for (std::size_t i = 0; i < list.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = RestoreRecord(list[i], ctx, where); !st.ok()) {
      return AnnotateRestore(std::move(st), where);
    }
    if (i + 1 < list.size()) ctx.WritePlain(",");
  }
  return Status::OK();
}

// The account and, after " ", its IDENTIFIED option.
template <class N>
Status RestoreUserSpec(const N& n, RestoreCtx& ctx) {
  if (Status st = RestoreRecord(n.User, ctx, "UserSpec.User"); !st.ok()) {
    return AnnotateRestore(std::move(st), "UserSpec.User");
  }
  if (n.AuthOpt == nullptr) return Status::OK();
  ctx.WritePlain(" ");
  return AnnotateRestore(n.AuthOpt->Restore(ctx), "UserSpec.AuthOpt");
}

// head and each account's SecurityString after " " (an absent one adds nothing).
template <class R>
std::string SpecsSecureText(std::string_view head, const List<R>& specs) {
  std::string out(head);
  for (const R& s : specs) {
    out.push_back(' ');
    if constexpr (std::is_pointer_v<R>) {
      if (s != nullptr) out.append(s->SecurityString());
    } else {
      out.append(s.SecurityString());
    }
  }
  return out;
}

template <class N>
Status RestoreAuthTokenOrTLSOption(const N& n, RestoreCtx& ctx) {
  using T = decltype(n.Type);
  std::string_view word;
  switch (n.Type) {
    case T::TlsNone:
      ctx.WriteKeyWord("NONE");
      return Status::OK();
    case T::Ssl:
      ctx.WriteKeyWord("SSL");
      return Status::OK();
    case T::Cipher:
      word = "CIPHER ";
      break;
    case T::Issuer:
      word = "ISSUER ";
      break;
    case T::Subject:
      word = "SUBJECT ";
      break;
    case T::SAN:
      word = "SAN ";
      break;
    default:
      return Status(
          errors::Errorf("不支持 AuthTokenOrTLSOption.Type %d", static_cast<int64_t>(n.Type)));
  }
  ctx.WriteKeyWord(word);
  ctx.WriteString(n.Value);
  return Status::OK();
}

// " REQUIRE " and the items joined by " AND ", when there are any; a failure
// of item i is annotated with elemFormat.
template <class R>
Status RestoreRequire(RestoreCtx& ctx, const List<R>& items, std::string_view elemFormat) {
  if (items.empty()) return Status::OK();
  ctx.WriteKeyWord(" REQUIRE ");
  for (std::size_t i = 0; i < items.size(); i++) {
    if (i > 0) ctx.WriteKeyWord(" AND ");
    if (Status st = RestoreRecord(items[i], ctx, "AuthTokenOrTLSOptions"); !st.ok()) {
      return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

template <class N>
Status RestorePasswordOrLockOption(const N& n, RestoreCtx& ctx) {
  struct Form {
    std::string_view word;
    bool count;
    std::string_view tail;
  };
  static constexpr Form kForms[] = {
      {"PASSWORD EXPIRE", false, {}},
      {"PASSWORD EXPIRE DEFAULT", false, {}},
      {"PASSWORD EXPIRE NEVER", false, {}},
      {"PASSWORD EXPIRE INTERVAL", true, " DAY"},
      {"PASSWORD HISTORY", true, {}},
      {"PASSWORD HISTORY DEFAULT", false, {}},
      {"PASSWORD REUSE INTERVAL", true, " DAY"},
      {"PASSWORD REUSE INTERVAL DEFAULT", false, {}},
      {"ACCOUNT LOCK", false, {}},
      {"ACCOUNT UNLOCK", false, {}},
      {"FAILED_LOGIN_ATTEMPTS", true, {}},
      {"PASSWORD_LOCK_TIME", true, {}},
      {"PASSWORD_LOCK_TIME UNBOUNDED", false, {}},
  };
  static_assert(std::size(kForms) == kPasswordOrLockLast - kPasswordOrLockFirst + 1);
  const auto type = static_cast<int64_t>(n.Type);
  if (type < kPasswordOrLockFirst || type > kPasswordOrLockLast) {
    return Status(errors::Errorf("不支持 PasswordOrLockOption.Type %d", type));
  }
  const Form& f = kForms[type - kPasswordOrLockFirst];
  ctx.WriteKeyWord(f.word);
  if (f.count) ctx.WritePlainf(" %d", n.Count);
  if (!f.tail.empty()) ctx.WriteKeyWord(f.tail);
  return Status::OK();
}

// Starts with its own blank; other types print nothing.
template <class N>
Status RestoreCommentOrAttributeOption(const N& n, RestoreCtx& ctx) {
  const auto type = static_cast<int64_t>(n.Type);
  if (type == kUserCommentType) {
    ctx.WriteKeyWord(" COMMENT ");
    ctx.WriteString(n.Value);
  } else if (type == kUserAttributeType) {
    ctx.WriteKeyWord(" ATTRIBUTE ");
    ctx.WriteString(n.Value);
  }
  return Status::OK();
}

// *.*, db.* (* alone without a database), [db.]table; nothing for no level.
template <class N>
Status RestoreGrantLevel(const N& n, RestoreCtx& ctx) {
  using L = decltype(n.Level);
  switch (n.Level) {
    case L::GrantLevelGlobal:
      ctx.WritePlain("*.*");
      break;
    case L::GrantLevelDB:
      if (n.DBName.empty()) {
        ctx.WritePlain("*");
      } else {
        ctx.WriteName(n.DBName);
        ctx.WritePlain(".*");
      }
      break;
    case L::GrantLevelTable:
      if (!n.DBName.empty()) {
        ctx.WriteName(n.DBName);
        ctx.WritePlain(".");
      }
      ctx.WriteName(n.TableName);
      break;
    default:
      break;
  }
  return Status::OK();
}

template <class N>
Status RestoreSetRoleStmt(const N& n, RestoreCtx& ctx) {
  using O = decltype(n.SetRoleOpt);
  ctx.WriteKeyWord("SET ROLE");
  switch (n.SetRoleOpt) {
    case O::SetRoleDefault:
      ctx.WriteKeyWord(" DEFAULT");
      break;
    case O::SetRoleNone:
      ctx.WriteKeyWord(" NONE");
      break;
    case O::SetRoleAll:
      ctx.WriteKeyWord(" ALL");
      break;
    case O::SetRoleAllExcept:
      ctx.WriteKeyWord(" ALL EXCEPT");
      break;
    default:
      break;
  }
  return RestoreSpacedRecords(n.RoleList, ctx, "SetRoleStmt.RoleList");
}

template <class N>
Status RestoreSetDefaultRoleStmt(const N& n, RestoreCtx& ctx) {
  using O = decltype(n.SetRoleOpt);
  ctx.WriteKeyWord("SET DEFAULT ROLE");
  if (n.SetRoleOpt == O::SetRoleNone) {
    ctx.WriteKeyWord(" NONE");
  } else if (n.SetRoleOpt == O::SetRoleAll) {
    ctx.WriteKeyWord(" ALL");
  }
  if (Status st = RestoreSpacedRecords(n.RoleList, ctx, "SetDefaultRoleStmt.RoleList"); !st.ok()) {
    return st;
  }
  ctx.WritePlain(" TO");
  return RestoreSpacedRecords(n.UserList, ctx, "SetDefaultRoleStmt.UserList");
}

// The privilege's keyword (the columns follow); a name printed bare must pass
// the tree's CheckBareWord.
template <class Tree, class N>
Status RestorePrivName(const N& n, RestoreCtx& ctx) {
  if (n.Priv == dbbase::AllPriv) {
    ctx.WriteKeyWord("ALL");
  } else if (n.Priv == dbbase::ExtendedPriv) {
    if (Status st = Tree::CheckBareWord(n.Name, "PrivElem.Name"); !st.ok()) return st;
    ctx.WriteKeyWord(n.Name);
  } else if (const std::string_view* name = dbbase::Priv2Str.find(n.Priv); name != nullptr) {
    ctx.WriteKeyWord(*name);
  } else {
    return Status(errors::New("Undefined privilege type"));
  }
  return Status::OK();
}

// The privileges, object type and level of GRANT and REVOKE, or the
// system-privilege texts that stand in their place.
template <class Tree, class N>
Status RestorePrivileges(const N& n, RestoreCtx& ctx, std::string_view privsWhere,
                         std::string_view privsFormat, std::string_view objectTypeWhere,
                         std::string_view levelWhere) {
  if constexpr (requires { n.PermissionsPresent; }) {
    if (n.PermissionsPresent) {
      for (std::size_t i = 0; i < n.Permissions.size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        ctx.WriteKeyWord(n.Permissions[i]);
      }
      return Status::OK();
    }
  }
  if (Status st = RestoreList(n.Privs, ctx, ", ", Tree::kAbsentByField ? privsWhere : "PrivElem",
                              privsFormat);
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord(" ON ");
  if (n.ObjectType != decltype(n.ObjectType)::ObjectTypeNone) {
    if (Status st = Restore(n.ObjectType, ctx); !st.ok()) {
      return AnnotateRestore(std::move(st), objectTypeWhere);
    }
    ctx.WritePlain(" ");
  }
  return AnnotateRestore(RestoreRecord(n.Level, ctx, levelWhere), levelWhere);
}

template <class Tree, class N>
Status RestoreGrantStmt(const N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("GRANT ");
  if (Status st = RestorePrivileges<Tree>(n, ctx, "GrantStmt.Privs",
                                          "An error occurred while restore GrantStmt.Privs[%d]",
                                          "GrantStmt.ObjectType", "GrantStmt.Level");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord(" TO ");
  if (Status st = RestoreRecords(n.Users, ctx, ", ", "GrantStmt.Users",
                                 "An error occurred while restore GrantStmt.Users[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st =
          RestoreRequire(ctx, n.AuthTokenOrTLSOptions,
                         "An error occurred while restore GrantStmt.AuthTokenOrTLSOptions[%d]");
      !st.ok()) {
    return st;
  }
  if (n.WithGrant) ctx.WriteKeyWord(" WITH GRANT OPTION");
  return Status::OK();
}

template <class Tree, class N>
Status RestoreRevokeStmt(const N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("REVOKE ");
  if (Status st = RestorePrivileges<Tree>(n, ctx, "RevokeStmt.Privs",
                                          "An error occurred while restore RevokeStmt.Privs[%d]",
                                          "RevokeStmt.ObjectType", "RevokeStmt.Level");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord(" FROM ");
  return RestoreRecords(n.Users, ctx, ", ", "RevokeStmt.Users",
                        "An error occurred while restore RevokeStmt.Users[%d]");
}

template <class N>
Status RestoreCreateUserStmt(const N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord(n.IsCreateRole ? "CREATE ROLE " : "CREATE USER ");
  if (n.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (Status st = RestoreRecords(n.Specs, ctx, ", ", "CreateUserStmt.Specs",
                                 "An error occurred while restore CreateUserStmt.Specs[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st = RestoreRequire(
          ctx, n.AuthTokenOrTLSOptions,
          "An error occurred while restore CreateUserStmt.AuthTokenOrTLSOptions[%d]");
      !st.ok()) {
    return st;
  }
  for (std::size_t i = 0; i < n.PasswordOrLockOptions.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st =
            RestoreRecord(n.PasswordOrLockOptions[i], ctx, "CreateUserStmt.PasswordOrLockOptions");
        !st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while restore CreateUserStmt.PasswordOrLockOptions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (n.CommentOrAttributeOption != nullptr) {
    if (Status st = n.CommentOrAttributeOption->Restore(ctx); !st.ok()) {
      return AnnotateRestore(std::move(st), "CreateUserStmt.CommentOrAttributeOption");
    }
  }
  if constexpr (requires { n.DefaultTableSpaceName; }) {
    if (!n.DefaultTableSpaceName.L.empty()) {
      ctx.WriteKeyWord(" DEFAULT TABLESPACE ");
      ctx.WriteCiStr(n.DefaultTableSpaceName);
    }
  }
  return Status::OK();
}

// With MultiSql and the first account IDENTIFIED, each password or lock
// option stands in an ALTER USER of its own for that account.
template <class Tree, class N>
Status RestoreAlterUserStmt(const N& n, RestoreCtx& ctx) {
  static constexpr std::string_view kOption =
      "An error occurred while restore AlterUserStmt.PasswordOrLockOptions[%d]";
  ctx.WriteKeyWord("ALTER USER ");
  if (n.IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (n.CurrentAuth != nullptr) {
    ctx.WriteKeyWord("USER");
    ctx.WritePlain("() ");
    if (Status st = n.CurrentAuth->Restore(ctx); !st.ok()) {
      return AnnotateRestore(std::move(st), "AlterUserStmt.CurrentAuth");
    }
  }
  if (Status st = RestoreRecords(n.Specs, ctx, ", ", "AlterUserStmt.Specs",
                                 "An error occurred while restore AlterUserStmt.Specs[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st =
          RestoreRequire(ctx, n.AuthTokenOrTLSOptions,
                         "An error occurred while restore AlterUserStmt.AuthTokenOrTLSOptions[%d]");
      !st.ok()) {
    return st;
  }
  const auto* first = n.Specs.empty() ? nullptr : RecordPtr(n.Specs[0]);
  if constexpr (Tree::kMultiSqlNeedsSpec) {
    if (n.MultiSql && !n.PasswordOrLockOptions.empty() && first == nullptr) {
      return Annotatef(Absent("AlterUserStmt.Specs"), kOption, 0);
    }
  }
  const bool split = n.MultiSql && first != nullptr && first->AuthOpt != nullptr;
  for (std::size_t i = 0; i < n.PasswordOrLockOptions.size(); i++) {
    if (split) {
      ctx.WritePlain(";");
      ctx.WriteKeyWord("ALTER USER ");
      if (Status st = RestoreRecord(first->User, ctx, "UserSpec.User"); !st.ok()) {
        return AnnotateRestore(std::move(st), "AlterUserStmt.Specs[0]");
      }
    }
    ctx.WritePlain(" ");
    if (Status st =
            RestoreRecord(n.PasswordOrLockOptions[i], ctx, "AlterUserStmt.PasswordOrLockOptions");
        !st.ok()) {
      return Annotatef(std::move(st), kOption, static_cast<int64_t>(i));
    }
  }
  if (n.CommentOrAttributeOption != nullptr) {
    return AnnotateRestore(n.CommentOrAttributeOption->Restore(ctx),
                           "AlterUserStmt.CommentOrAttributeOption");
  }
  return Status::OK();
}

// With OnePerStatement, a DROP of its own for each account, joined by ";".
template <class N>
Status RestoreDropUserStmt(const N& n, RestoreCtx& ctx) {
  static constexpr std::string_view kAccount =
      "An error occurred while restore DropUserStmt.UserList[%d]";
  auto head = [&] {
    ctx.WriteKeyWord(n.IsDropRole ? "DROP ROLE " : "DROP USER ");
    if (n.IfExists) ctx.WriteKeyWord("IF EXISTS ");
  };
  bool split = false;
  if constexpr (requires { n.OnePerStatement; }) split = n.OnePerStatement;
  if (split) {
    for (std::size_t i = 0; i < n.UserList.size(); i++) {
      if (i > 0) ctx.WritePlain(";");
      head();
      if (Status st = RestoreRecord(n.UserList[i], ctx, "DropUserStmt.UserList"); !st.ok()) {
        return Annotatef(std::move(st), kAccount, static_cast<int64_t>(i));
      }
    }
    return Status::OK();
  }
  head();
  if (Status st = RestoreRecords(n.UserList, ctx, ", ", "DropUserStmt.UserList", kAccount);
      !st.ok()) {
    return st;
  }
  if constexpr (requires { n.IsCascade; }) {
    if (n.IsCascade) ctx.WriteKeyWord(" CASCADE ");
  }
  return Status::OK();
}

// head roles middle users, as GRANT r TO u and REVOKE r FROM u.
template <class N>
Status RestoreRolesAndUsers(const N& n, RestoreCtx& ctx, std::string_view head,
                            std::string_view middle, std::string_view rolesFormat,
                            std::string_view usersFormat) {
  ctx.WriteKeyWord(head);
  if (Status st = RestoreRecords(n.Roles, ctx, ", ", "Roles", rolesFormat); !st.ok()) return st;
  ctx.WriteKeyWord(middle);
  return RestoreRecords(n.Users, ctx, ", ", "Users", usersFormat);
}

template <class N>
Status RestoreGrantRoleStmt(const N& n, RestoreCtx& ctx) {
  return RestoreRolesAndUsers(n, ctx, "GRANT ", " TO ",
                              "An error occurred while restore GrantRoleStmt.Roles[%d]",
                              "An error occurred while restore GrantRoleStmt.Users[%d]");
}

template <class N>
Status RestoreRevokeRoleStmt(const N& n, RestoreCtx& ctx) {
  return RestoreRolesAndUsers(n, ctx, "REVOKE ", " FROM ",
                              "An error occurred while restore RevokeRoleStmt.Roles[%d]",
                              "An error occurred while restore RevokeRoleStmt.Users[%d]");
}

template <class N>
Status RestoreUserToUser(const N& n, RestoreCtx& ctx) {
  if (Status st = RestoreRecord(n.OldUser, ctx, "UserToUser.OldUser"); !st.ok()) {
    return AnnotateRestore(std::move(st), "UserToUser.OldUser");
  }
  ctx.WriteKeyWord(" TO ");
  return AnnotateRestore(RestoreRecord(n.NewUser, ctx, "UserToUser.NewUser"), "UserToUser.NewUser");
}

// IDENTIFIED [WITH 'plugin'], the head of an account's IDENTIFIED clause.
template <class A>
void WriteIdentifiedWith(const A& a, RestoreCtx& ctx) {
  ctx.WriteKeyWord("IDENTIFIED");
  if (!a.AuthPlugin.empty()) {
    ctx.WriteKeyWord(" WITH ");
    ctx.WriteString(a.AuthPlugin);
  }
}

// The name of a REQUIRE item kind (NONE, SSL, CIPHER, ISSUER, SUBJECT, SAN)
// for the first named kinds; "UNKNOWN" for the others.
inline std::string_view RequireItemName(int64_t kind, int64_t named) {
  static constexpr std::string_view kNames[] = {"NONE",   "SSL",     "CIPHER",
                                                "ISSUER", "SUBJECT", "SAN"};
  if (kind < 0 || kind >= named || kind >= static_cast<int64_t>(std::size(kNames))) {
    return "UNKNOWN";
  }
  return kNames[kind];
}

}  // namespace quorin::common::ast::print

// The Restore (and secure text) of a tree's account nodes through the
// printers above, in a source file of the tree's namespace after its
// PrintTraits.
// clang-format off
#define QUORIN_USER_PRINTERS() \
  Status UserSpec::Restore(RestoreCtx& ctx) const { \
    return ::quorin::common::ast::print::RestoreUserSpec(*this, ctx); \
  } \
  Status CommentOrAttributeOption::Restore(RestoreCtx& ctx) const { \
    return ::quorin::common::ast::print::RestoreCommentOrAttributeOption(*this, ctx); \
  } \
  Status CreateUserStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreCreateUserStmt(*this, ctx); \
  } \
  Status AlterUserStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreAlterUserStmt<PrintTraits>(*this, ctx); \
  } \
  Status DropUserStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreDropUserStmt(*this, ctx); \
  } \
  Status SetRoleStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreSetRoleStmt(*this, ctx); \
  } \
  Status SetDefaultRoleStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreSetDefaultRoleStmt(*this, ctx); \
  } \
  Status UserToUser::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreUserToUser(*this, ctx); \
  }
#define QUORIN_GRANT_PRINTERS() \
  Status GrantLevel::Restore(RestoreCtx& ctx) const { \
    return ::quorin::common::ast::print::RestoreGrantLevel(*this, ctx); \
  } \
  Status GrantStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreGrantStmt<PrintTraits>(*this, ctx); \
  } \
  Status RevokeStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreRevokeStmt<PrintTraits>(*this, ctx); \
  } \
  Status GrantRoleStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreGrantRoleStmt(*this, ctx); \
  } \
  Status RevokeRoleStmt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreRevokeRoleStmt(*this, ctx); \
  }
// The authentication and password options, and the secure texts that cut
// passwords, of the trees whose parser reads the statements' options.
#define QUORIN_USER_OPTION_PRINTERS() \
  Status AuthTokenOrTLSOption::Restore(RestoreCtx& ctx) const { \
    return ::quorin::common::ast::print::RestoreAuthTokenOrTLSOption(*this, ctx); \
  } \
  Status PasswordOrLockOption::Restore(RestoreCtx& ctx) const { \
    return ::quorin::common::ast::print::RestorePasswordOrLockOption(*this, ctx); \
  } \
  std::string CreateUserStmt::SecureText() const { \
    return ::quorin::common::ast::print::SpecsSecureText("create user", Specs); \
  } \
  std::string AlterUserStmt::SecureText() const { \
    return ::quorin::common::ast::print::SpecsSecureText("alter user", Specs); \
  } \
  std::string_view GrantStmt::SecureText() const { return CutBeforeIdentified(Text()); } \
  std::string_view GrantRoleStmt::SecureText() const { return CutBeforeIdentified(Text()); }
// clang-format on
