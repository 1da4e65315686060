#include "mysql_parser/oracle_parser/ast/ddl_database.h"

#include "common/ast/ddl_print.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {
Status DatabaseOption::Restore(RestoreCtx& ctx) const {
  return common::ast::print::RestoreDatabaseOption<PrintTraits>(*this, ctx);
}

Status CreateDatabaseStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  ctx.WriteKeyWord(ChangeDatabaseToSchema || IfSchema ? "SCHEMA " : "DATABASE ");
  if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  ctx.WriteName(Name.O);
  if (ctx.Dialect.SchemaEndsLine) ctx.WritePlain(IfNewLineBackSlash ? " \n/" : " \n");
  for (std::size_t i = 0; i < Options.size(); i++) {
    ctx.WritePlain(" ");
    Status st =
        Options[i] == nullptr ? Absent("CreateDatabaseStmt.Options") : Options[i]->Restore(ctx);
    if (!st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while splicing CreateDatabaseStmt DatabaseOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status DropDatabaseStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP ");
  ctx.WriteKeyWord(ChangeDatabaseToSchema || IfSchema ? "SCHEMA " : "DATABASE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  ctx.WriteName(Name.O);
  if (IfCascade) ctx.WriteKeyWord(" CASCADE ");
  return Status::OK();
}

Status DropTableStmt::Restore(RestoreCtx& ctx) {
  for (std::size_t i = 0; i < Tables.size(); i++) {
    ctx.WriteKeyWord("DROP ");
    if (Status st = RestoreHints(ctx, TableHints,
                                 "An error occurred while restore DropTableStmt.TableHints[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WriteKeyWord(IsView ? "VIEW " : "TABLE ");
    if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
    if (Status st = RestoreChild(Tables[i], ctx, "DropTableStmt.Table"); !st.ok()) {
      return AnnotateRestore(st, "DropTableStmt.Table");
    }
    if (IsCascadeConstraints) {
      ctx.WriteKeyWord(IgnoreConstraints ? " CASCADE" : " CASCADE CONSTRAINTS");
    }
    if (i + 1 < Tables.size()) ctx.WritePlain(";");
  }
  return Status::OK();
}

Status RenameTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("RENAME ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore RenameTableStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("TABLE ");
  ctx.WriteCiStr(OldName);
  ctx.WriteKeyWord(" TO ");
  ctx.WriteCiStr(NewName);
  return Status::OK();
}

Status VacuumTableStmt::Restore(RestoreCtx& ctx) {
  for (std::size_t i = 0; i < TableNames.size(); i++) {
    if (i > 0) ctx.WritePlain("; ");
    ctx.WriteKeyWord("VACUUM ");
    if (Status st = RestoreChild(TableNames[i], ctx, "VacuumTableStmt.TableNames"); !st.ok()) {
      return AnnotateRestore(st, "VacuumTableStmt.TableNames");
    }
  }
  return Status::OK();
}

Status OptimizeTableStmt::Restore(RestoreCtx& ctx) {
  using Form = common::format::DialectRow::OptimizeForm;
  const Form form = ctx.Dialect.Optimize;
  for (TableName* t : TableNames) {
    if (form == Form::SelectNothing) {
      ctx.WriteKeyWord("SELECT 1 FROM ");
    } else if (form == Form::Vacuum) {
      ctx.WriteKeyWord("VACUUM ");
    } else {
      return NotSupported("OptimizeTableStmt");
    }
    if (Status st = RestoreChild(t, ctx, "OptimizeTableStmt.TableNames"); !st.ok()) {
      return AnnotateRestore(st, "OptimizeTableStmt.TableNames");
    }
    if (form == Form::SelectNothing) ctx.WriteKeyWord(" WHERE 1 != 1");
    ctx.WritePlain("; ");
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
