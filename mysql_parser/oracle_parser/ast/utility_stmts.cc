#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

#include <cstdint>
#include <string>

#include "common/ast/shapes/utility_restore.h"
#include "common/config/global_config.h"
#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::ast {
Status ExplainStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreExplainStmt(*this, ctx);
}

Status PrepareStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("PREPARE ");
  ctx.WriteName(Name);
  ctx.WriteKeyWord(" FROM ");
  if (!SQLText.empty()) {
    ctx.WriteString(SQLText);
    return Status::OK();
  }
  if (SQLVar != nullptr) return AnnotateRestore(SQLVar->Restore(ctx), "PrepareStmt.SQLVar");
  return Status(common::errors::New("An error occurred while restore PrepareStmt"));
}

QUORIN_MYSQL_TRANSACTION_PRINTERS()

QUORIN_UTILITY_PRINTERS()

Status RollbackStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ROLLBACK");
  if (!SavepointName.empty()) {
    ctx.WriteKeyWord(" TO ");
    if (HasSavePoint) ctx.WriteKeyWord("SAVEPOINT ");
    ctx.WriteName(SavepointName);
  }
  return Status::OK();
}

Status VariableAssignment::Restore(RestoreCtx& ctx) {
  if (IsGuassDB) {
    ctx.WriteKeyWord("SCHEMA ");
    ctx.WriteQuoted(Name, '\'');
    return Status::OK();
  }
  if (IsSetSchemaForDm) {
    ctx.WriteKeyWord("SCHEMA ");
    ctx.WriteName(Name);
    return Status::OK();
  }
  if (IsSetNames) {
    ctx.WriteKeyWord("NAMES ");
    if (Status st = RestoreChild(Value, ctx, "VariableAssignment.Value"); !st.ok()) {
      return AnnotateRestore(st, "VariableAssignment.Value");
    }
    if (ExtendValue == nullptr) return Status::OK();
    ctx.WriteKeyWord(" COLLATE ");
    return AnnotateRestore(ExtendValue->Restore(ctx), "VariableAssignment.ExtendValue");
  }
  if (IsBindVar) {
    // As a bind variable prints in an expression.
    ctx.WritePlain(common::config::GlobalConfig().BindVariableMode() ? "@" : ":");
    if (Status st = CheckBareWord(Name, "VariableAssignment.Name"); !st.ok()) return st;
    ctx.WritePlain(Name);
    ctx.WritePlain("=");
    if (Status st = RestoreChild(Value, ctx, "VariableAssignment.Value"); !st.ok()) {
      return AnnotateRestore(st, "VariableAssignment.Value");
    }
    return Status::OK();
  }
  if (IsGlobal) {
    // Only system variables have a global scope; a session one needs no word.
    if (ctx.Dialect.RefusesSetGlobal) {
      return Status(common::errors::New("gaussdb_mysql不支持set global语法"));
    }
    ctx.WriteKeyWord("GLOBAL ");
  } else if (!IsSystem) {
    // A user variable keeps its "@" on every target, as the statements that
    // read it write it: without it the name is a system variable's.
    ctx.WriteKeyWord("@");
  }
  if (!Qualifier.empty()) {
    ctx.WriteName(Qualifier);
    ctx.WritePlain(".");
  }
  ctx.WriteName(Name);
  ctx.WritePlain("=");
  if (Status st = RestoreChild(Value, ctx, "VariableAssignment.Value"); !st.ok()) {
    return AnnotateRestore(st, "VariableAssignment.Value");
  }
  if (ExtendValue != nullptr) {
    ctx.WriteKeyWord(" COLLATE ");
    return AnnotateRestore(ExtendValue->Restore(ctx), "VariableAssignment.ExtendValue");
  }
  return Status::OK();
}

Status FlushStmt::Restore(RestoreCtx& ctx) {
  // FLUSH with nothing to flush would be an empty statement.
  if (Tp == FlushNone) return NotSupported("FlushStmt");
  ctx.WriteKeyWord("FLUSH ");
  switch (Tp) {
    case FlushTables:
      ctx.WriteKeyWord("TABLES");
      for (std::size_t i = 0; i < Tables.size(); i++) {
        ctx.WritePlain(i == 0 ? " " : ", ");
        if (Status st = RestoreChild(Tables[i], ctx, "FlushStmt.Tables"); !st.ok()) {
          return AnnotateRestoreAt(st, "FlushStmt.Tables", i);
        }
      }
      if (ReadLock) ctx.WriteKeyWord(" WITH READ LOCK");
      return Status::OK();
    case FlushPrivileges:
      ctx.WriteKeyWord("PRIVILEGES");
      return Status::OK();
    case FlushStatus:
      ctx.WriteKeyWord("STATUS");
      return Status::OK();
    default:
      return Status(common::errors::New("Unsupported type of FlushStmt"));
  }
}

Status ReleaseSavepointStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("RELEASE SAVEPOINT ");
  ctx.WriteName(Name);
  return Status::OK();
}

Status AlterSessionStmt::Restore(RestoreCtx& ctx) {
  ctx.WritePlain("ALTER SESSION SET ");
  ctx.WritePlain("CURRENT_SCHEMA = ");
  ctx.WriteName(Name);
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
