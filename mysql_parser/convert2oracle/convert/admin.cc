// CREATE VIEW, the database, user and session statements, and the dispatch
// of the administrative kinds.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/errors/errors.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/utils.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

// A copy of the account in the row's form.
common::auth::UserIdentity copyUser(const FuncConverterVisitor& v,
                                    const common::auth::UserIdentity& in) {
  common::auth::UserIdentity u;
  u.Username = in.Username;
  u.Hostname = in.Hostname;
  u.CurrentUser = in.CurrentUser;
  u.AuthUsername = in.AuthUsername;
  u.AuthHostname = in.AuthHostname;
  switch (v.Target().AccountNames) {
    case AccountNameForm::AsWritten:
      break;
    case AccountNameForm::QuotedWithoutHost:
      u.IsIgnoreHostname = true;
      u.IsRestoreNameDoubleQuotes = true;
      break;
    case AccountNameForm::WithoutHost:
      u.IsIgnoreHostname = true;
      u.IsRestoreNameDoubleQuotes = !family::to_oracle::QuotesRemovable(v.Target(), in.Username);
      break;
  }
  return u;
}

mysql::UserSpec convUserSpec(const FuncConverterVisitor& v, const mysql::UserSpec& in) {
  mysql::UserSpec s;
  s.User = copyUser(v, in.User);
  s.AuthOpt = in.AuthOpt;
  s.IsRole = in.IsRole;
  return s;
}

constexpr std::string_view kGrantLevelRefused =
    "目标库不支持对整个库或全部对象授权（ON db.* 或 ON *.*），建议：按表或视图逐个授权";

// The privileges Oracle grants on one table or view, and those it grants
// on some of its columns.
constexpr uint64_t kObjectPrivileges = common::dbbase::SelectPriv | common::dbbase::InsertPriv |
                                       common::dbbase::UpdatePriv | common::dbbase::DeletePriv |
                                       common::dbbase::AlterPriv | common::dbbase::IndexPriv |
                                       common::dbbase::ReferencesPriv | common::dbbase::AllPriv;
constexpr uint64_t kColumnPrivileges =
    common::dbbase::InsertPriv | common::dbbase::UpdatePriv | common::dbbase::ReferencesPriv;

// An account the target can name: the anonymous account ('') has no form
// once its host is dropped.
Status namedAccount(const FuncConverterVisitor& v, const common::auth::UserIdentity& u) {
  if (v.Target().AccountNames == AccountNameForm::AsWritten || u.CurrentUser ||
      !u.Username.empty()) {
    return Status();
  }
  return NotSupport("目标库没有匿名用户（''@host），建议：改用有名字的用户");
}

// An IDENTIFIED clause the target reads as the same password.
Status accountAuth(const FuncConverterVisitor& v, const mysql::AuthOption* a) {
  const Mysql2OraRow& row = v.Target();
  if (a == nullptr) return Status();
  if (row.AccountPluginsAndHashesRefused && (!a->AuthPlugin.empty() || a->ByHashString)) {
    return NotSupport(
        "目标库的 IDENTIFIED 只接受口令本身，没有认证插件（WITH）和口令散列（AS、BY "
        "PASSWORD），建议：改写为 IDENTIFIED BY '口令'");
  }
  if (!row.PasswordAsQuotedName || !a->ByAuthString) return Status();
  // A quoted name is never empty and holds no quote, line break or NUL.
  static constexpr std::string_view kUnquotable("\"\r\n\0", 4);
  if (a->AuthString.empty() || a->AuthString.find_first_of(kUnquotable) != std::string_view::npos) {
    return NotSupport(
        "目标库的口令写在双引号中，不能为空，也不能含双引号、换行或 NUL "
        "字符，建议：改用不含这些字符的口令");
  }
  if (row.QuotedPasswordMaxBytes != 0 && a->AuthString.size() > row.QuotedPasswordMaxBytes) {
    return NotSupport(common::strfmt::Sprintf("目标库的口令最长 %d 字节，建议：改用更短的口令",
                                              static_cast<int64_t>(row.QuotedPasswordMaxBytes)));
  }
  return Status();
}

// An account of CREATE or ALTER USER: a name the target has and a password
// it reads.
Status userSpec(const FuncConverterVisitor& v, const mysql::UserSpec& s) {
  QUORIN_PASS(namedAccount(v, s.User));
  return accountAuth(v, s.AuthOpt);
}

// The privileges and the object of GRANT or REVOKE: those of one table or
// view keep their form; a database, everything, a routine or a privilege the
// target grants on no table are refused.
template <class S>
Status grantObject(const FuncConverterVisitor& v, const S& in, S& out) {
  if (in.Level.Level != mysql::GrantLevelTable) return NotSupport(std::string(kGrantLevelRefused));
  if (in.ObjectType != mysql::ObjectTypeNone && in.ObjectType != mysql::ObjectTypeTable) {
    return NotSupport(
        "目标库不支持对函数或存储过程按 MySQL 的写法授权，建议：改写为 GRANT EXECUTE ON 过程名");
  }
  for (mysql::PrivElem* p : in.Privs) {
    if (p == nullptr || (p->Priv & ~kObjectPrivileges) != 0 || !p->Name.empty()) {
      return NotSupport(
          "目标库不能在表上授予该权限，建议：改用 SELECT、INSERT、UPDATE、DELETE、ALTER、INDEX、"
          "REFERENCES 或 ALL");
    }
    if (p->ColsPresent && (p->Priv & ~kColumnPrivileges) != 0) {
      return NotSupport(
          "目标库只对 INSERT、UPDATE、REFERENCES "
          "按列授权，建议：对其他权限去掉列清单或改为授权视图");
    }
  }
  out.Privs = in.Privs;
  out.Level = in.Level;
  for (const mysql::UserSpec& s : in.Users) {
    if (s.AuthOpt != nullptr) {
      return NotSupport("目标库的 GRANT 不能设置口令，建议：用 ALTER USER 设置口令后再授权");
    }
    QUORIN_PASS(namedAccount(v, s.User));
    out.Users.push_back(v.A(), convUserSpec(v, s));
  }
  return Status();
}

// The roles and accounts of a role grant or revoke, without their hosts.
template <class S>
Status roleAccounts(const FuncConverterVisitor& v, const S& in, S& out) {
  for (const common::auth::RoleIdentity& r : in.Roles) {
    if (!family::to_oracle::QuotesRemovable(v.Target(), r.Username)) {
      return NotSupport("目标库不能读出该角色名，建议：把角色改为普通标识符的名字");
    }
    common::auth::RoleIdentity role;
    role.Username = r.Username;
    out.Roles.push_back(v.A(), role);
  }
  for (const common::auth::UserIdentity& u : in.Users) {
    QUORIN_PASS(namedAccount(v, u));
    out.Users.push_back(v.A(), copyUser(v, u));
  }
  return Status();
}

}  // namespace

Result<core::Node*> ConvCreateViewStmt(FuncConverterVisitor& v, mysql::CreateViewStmt* in) {
  auto* out = v.A().New<mysql::CreateViewStmt>();
  out->OrReplace = in->OrReplace;
  QUORIN_TRY(out->ViewName, ConvTableName(v, in->ViewName));
  out->Cols = in->Cols;
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(in->Select)) {
    QUORIN_TRY(out->Select, ConvSelectStmt(v, s));
  } else if (auto* s = core::dyn_cast<mysql::SetOprStmt>(in->Select)) {
    QUORIN_TRY(out->Select, ConvSetOprStmt(v, s));
  } else {
    return std::unexpected(NotSupport(
        std::string("CreateViewStmt ")
            .append(in->Select == nullptr ? "nil" : mysql::TypeNameOf(in->Select->Kind()))));
  }
  out->SubQueryRestriction = in->SubQueryRestriction;
  return out;
}

Result<core::Node*> ConvCreateDatabaseStmt(FuncConverterVisitor& v, mysql::CreateDatabaseStmt* in) {
  auto* out = v.A().New<mysql::CreateDatabaseStmt>();
  out->Name = in->Name;
  switch (v.Target().DatabaseStmts) {
    case DatabaseForm::Schema:
      out->IfSchema = true;
      out->IfNewLineBackSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
      return out;
    case DatabaseForm::ReplaceSql:
      out->IfNotExists = in->IfNotExists;
      v.ConvertCtx.UseGlobalReplaceSql = true;
      return out;
    case DatabaseForm::SchemaBySetting:
      out->ChangeDatabaseToSchema = common::ConfigOf(v.DbTxHandler)->ChangeDatabaseToSchema();
      return out;
    case DatabaseForm::Refused:
      break;
  }
  return std::unexpected(NotSupport("don't support convert create database statement."));
}

Result<core::Node*> ConvDropDatabaseStmt(FuncConverterVisitor& v, mysql::DropDatabaseStmt* in) {
  auto* out = v.A().New<mysql::DropDatabaseStmt>();
  out->Name = in->Name;
  out->IfExists = in->IfExists;
  switch (v.Target().DatabaseStmts) {
    case DatabaseForm::Schema:
      out->IfSchema = true;
      out->IfCascade = true;
      return out;
    case DatabaseForm::ReplaceSql:
      v.ConvertCtx.UseGlobalReplaceSql = true;
      return out;
    case DatabaseForm::SchemaBySetting:
      out->ChangeDatabaseToSchema = common::ConfigOf(v.DbTxHandler)->ChangeDatabaseToSchema();
      out->IfCascade = out->ChangeDatabaseToSchema;
      return out;
    case DatabaseForm::Refused:
      break;
  }
  return std::unexpected(NotSupport("don't support convert drop database statement."));
}

Result<core::Node*> ConvCreateUserStmt(FuncConverterVisitor& v, mysql::CreateUserStmt* in) {
  if (in->Specs.size() > 1) return std::unexpected(NotSupport("当前不支持同时创建多个用户"));
  Arena& a = v.A();
  auto* out = a.New<mysql::CreateUserStmt>();
  out->IsCreateRole = in->IsCreateRole;
  out->IfNotExists = in->IfNotExists && !v.Target().UserIfClausesDropped;
  for (const mysql::UserSpec& s : in->Specs) {
    QUORIN_PASS(userSpec(v, s));
    out->Specs.push_back(a, convUserSpec(v, s));
  }
  out->AuthTokenOrTLSOptions = in->AuthTokenOrTLSOptions;
  out->PasswordOrLockOptions = in->PasswordOrLockOptions;
  out->CommentOrAttributeOption = in->CommentOrAttributeOption;
  return out;
}

Result<core::Node*> ConvAlterUserStmt(FuncConverterVisitor& v, mysql::AlterUserStmt* in) {
  if (in->Specs.size() > 1) return std::unexpected(NotSupport("当前不支持同时修改多个用户"));
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterUserStmt>();
  out->IfExists = in->IfExists && !v.Target().UserIfClausesDropped;
  out->MultiSql = v.Target().AlterUserOptionsAsStatements;
  // ALTER USER USER(): no target names the session's own account so.
  if (in->CurrentAuth != nullptr) {
    return std::unexpected(
        NotSupport("目标库没有 ALTER USER USER() 的写法，建议：写出要修改的用户名"));
  }
  for (const mysql::UserSpec& s : in->Specs) {
    QUORIN_PASS(userSpec(v, s));
    out->Specs.push_back(a, convUserSpec(v, s));
  }
  out->AuthTokenOrTLSOptions = in->AuthTokenOrTLSOptions;
  out->PasswordOrLockOptions = in->PasswordOrLockOptions;
  out->CommentOrAttributeOption = in->CommentOrAttributeOption;
  return out;
}

Result<core::Node*> ConvDropUserStmt(FuncConverterVisitor& v, mysql::DropUserStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql::DropUserStmt>();
  out->IfExists = in->IfExists && !v.Target().DropUserIfExistsDropped;
  out->IsDropRole = in->IsDropRole;
  out->OnePerStatement = v.Target().DropUserOneNamePerStatement;
  for (const common::auth::UserIdentity& u : in->UserList) {
    if (u.CurrentUser) {
      return std::unexpected(
          NotSupport("目标库不能删除当前用户（CURRENT_USER），建议：写出要删除的用户名"));
    }
    QUORIN_PASS(namedAccount(v, u));
    out->UserList.push_back(a, copyUser(v, u));
  }
  return out;
}

Result<core::Node*> ConvGrantStmt(FuncConverterVisitor& v, mysql::GrantStmt* in) {
  if (!in->AuthTokenOrTLSOptions.empty()) {
    return std::unexpected(NotSupport("目标库的 GRANT 没有 REQUIRE 子句，建议：去掉该子句"));
  }
  auto* out = v.A().New<mysql::GrantStmt>();
  QUORIN_PASS(grantObject(v, *in, *out));
  out->WithGrant = in->WithGrant;
  return out;
}

Result<core::Node*> ConvRevokeStmt(FuncConverterVisitor& v, mysql::RevokeStmt* in) {
  auto* out = v.A().New<mysql::RevokeStmt>();
  QUORIN_PASS(grantObject(v, *in, *out));
  return out;
}

Result<core::Node*> ConvGrantRoleStmt(FuncConverterVisitor& v, mysql::GrantRoleStmt* in) {
  auto* out = v.A().New<mysql::GrantRoleStmt>();
  QUORIN_PASS(roleAccounts(v, *in, *out));
  return out;
}

Result<core::Node*> ConvRevokeRoleStmt(FuncConverterVisitor& v, mysql::RevokeRoleStmt* in) {
  auto* out = v.A().New<mysql::RevokeRoleStmt>();
  QUORIN_PASS(roleAccounts(v, *in, *out));
  return out;
}

Result<core::Node*> ConvOptimizeTableStmt(FuncConverterVisitor& v, mysql::OptimizeTableStmt* in) {
  if (!v.Target().OptimizeTableConverted) {
    return std::unexpected(NotSupport("OptimizeTableStmt。建议：去除"));
  }
  auto* out = v.A().New<mysql::OptimizeTableStmt>();
  out->TableNames = in->TableNames;
  return out;
}

core::Node* ConvUseStmt(FuncConverterVisitor& v, mysql::UseStmt* in) {
  // Later statements of the session read the metadata of this schema.
  common::rewrite::SetMetasSchema(in->DBName, v.DbTxHandler);
  Arena& a = v.A();
  auto schemaSwitch = [&](bool quoted) {
    auto* assign = a.New<mysql::VariableAssignment>();
    assign->Name = in->DBName;
    assign->IsGuassDB = quoted;
    assign->IsSetSchemaForDm = !quoted;
    auto* out = a.New<mysql::SetStmt>();
    out->Variables.push_back(a, assign);
    return out;
  };
  switch (v.Target().Use) {
    case UseForm::SetSchema:
      return schemaSwitch(false);
    case UseForm::SetSchemaText:
      return schemaSwitch(true);
    case UseForm::AlterSession: {
      auto* out = a.New<mysql::AlterSessionStmt>();
      out->Name = in->DBName;
      return out;
    }
    case UseForm::AsWritten:
      break;
  }
  return in;
}

Result<core::Node*> ConvSetStmt(FuncConverterVisitor& v, mysql::SetStmt* in) {
  switch (v.Target().Set) {
    case SetForm::AsWritten:
      return in;
    case SetForm::ForeignKeyChecksReplaced:
      // The answer is the replacement text, which wins over the error; a
      // user variable of that name is no switch of the session.
      if (in->Variables.size() == 1 && in->Variables[0] != nullptr && in->Variables[0]->IsSystem &&
          common::ToUpper(in->Variables[0]->Name) == "FOREIGN_KEY_CHECKS") {
        v.ConvertCtx.UseGlobalReplaceSql = true;
      }
      break;
    case SetForm::Refused:
      break;
  }
  return std::unexpected(common::errors::New("Unsupported set statement"));
}

Result<core::Node*> ConvAdminStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled) {
  handled = true;
  if (auto* s = core::dyn_cast<mysql::CallStmt>(stmt)) return ConvCallStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::TruncateTableStmt>(stmt)) return ConvTruncateTableStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::CreateIndexStmt>(stmt)) return ConvCreateIndexStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::AlterIndexStmt>(stmt)) return ConvAlterIndexStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::DropTableStmt>(stmt)) return ConvDropTableStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::DropIndexStmt>(stmt)) return ConvDropIndexStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::LockTableStmt>(stmt)) return ConvLockTableStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::CommentStmt>(stmt)) return ConvCommentStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::RenameTableStmt>(stmt)) {
    return v.InitConvHandle->ConvAlterTableNameStmt(v, s);
  }
  if (auto* s = core::dyn_cast<mysql::CreateViewStmt>(stmt)) return ConvCreateViewStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::CreateDatabaseStmt>(stmt))
    return ConvCreateDatabaseStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::DropDatabaseStmt>(stmt)) return ConvDropDatabaseStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::CreateUserStmt>(stmt)) return ConvCreateUserStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::AlterUserStmt>(stmt)) return ConvAlterUserStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::DropUserStmt>(stmt)) return ConvDropUserStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::GrantStmt>(stmt)) return ConvGrantStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::RevokeStmt>(stmt)) return ConvRevokeStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::GrantRoleStmt>(stmt)) return ConvGrantRoleStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::RevokeRoleStmt>(stmt)) return ConvRevokeRoleStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::OptimizeTableStmt>(stmt)) return ConvOptimizeTableStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::UseStmt>(stmt)) return ConvUseStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::SetStmt>(stmt)) return ConvSetStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::ShowStmt>(stmt)) return ConvShowStmt(v, s);
  handled = false;
  return nullptr;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
