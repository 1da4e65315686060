// CREATE VIEW, the database, user and session statements, and the dispatch
// of the administrative kinds.
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/errors/errors.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "common/utils.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

// A copy of the account; where the row says so it prints as a
// double-quoted name without host.
common::auth::UserIdentity copyUser(const FuncConverterVisitor& v,
                                    const common::auth::UserIdentity& in) {
  common::auth::UserIdentity u;
  u.Username = in.Username;
  u.Hostname = in.Hostname;
  u.CurrentUser = in.CurrentUser;
  u.AuthUsername = in.AuthUsername;
  u.AuthHostname = in.AuthHostname;
  if (v.Target().UserNamesQuotedWithoutHost) {
    u.IsIgnoreHostname = true;
    u.IsRestoreNameDoubleQuotes = true;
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
  for (const mysql::UserSpec& s : in->Specs) out->Specs.push_back(a, convUserSpec(v, s));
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
  out->CurrentAuth = in->CurrentAuth;
  for (const mysql::UserSpec& s : in->Specs) out->Specs.push_back(a, convUserSpec(v, s));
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
  for (const common::auth::UserIdentity& u : in->UserList)
    out->UserList.push_back(a, copyUser(v, u));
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
  if (auto* s = core::dyn_cast<mysql::OptimizeTableStmt>(stmt)) return ConvOptimizeTableStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::UseStmt>(stmt)) return ConvUseStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::SetStmt>(stmt)) return ConvSetStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::ShowStmt>(stmt)) return ConvShowStmt(v, s);
  handled = false;
  return nullptr;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
