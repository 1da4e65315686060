#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "common/cistr.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace model = common::model;

Status DatabaseOption::Restore(RestoreCtx& ctx) const {
  return common::ast::print::RestoreDatabaseOption<PrintTraits>(*this, ctx);
}

namespace {

Status restoreDatabaseOptions(const List<DatabaseOption*>& opts, RestoreCtx& ctx,
                              std::string_view format) {
  for (std::size_t i = 0; i < opts.size(); i++) {
    ctx.WritePlain(" ");
    Status st = opts[i] == nullptr ? Absent("DatabaseOption") : opts[i]->Restore(ctx);
    if (!st.ok()) return Annotatef(st, format, static_cast<int64_t>(i));
  }
  return Status::OK();
}

}  // namespace

Status CreateDatabaseStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE DATABASE ");
  if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  ctx.WriteName(Name.O);
  return restoreDatabaseOptions(
      Options, ctx, "An error occurred while splicing CreateDatabaseStmt DatabaseOption: [%v]");
}

Status AlterDatabaseStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER DATABASE");
  if (!AlterDefaultDatabase) {
    ctx.WritePlain(" ");
    ctx.WriteName(Name.O);
  }
  return restoreDatabaseOptions(
      Options, ctx, "An error occurred while splicing AlterDatabaseStmt DatabaseOption: [%v]");
}

Status DropDatabaseStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP DATABASE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  ctx.WriteName(Name.O);
  return Status::OK();
}

Status LockTablesStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("LOCK TABLES ");
  for (std::size_t i = 0; i < TableLocks.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    const TableLock* l = TableLocks[i];
    Status st = l == nullptr ? Absent("LockTablesStmt.TableLocks")
                             : RestoreChild(l->Table, ctx, "TableLock.Table");
    if (!st.ok()) return Annotate(st, "An error occurred while add index");
    // A code without a word has no lock mode to print.
    std::string_view word = model::String(l->Type);
    if (word.empty()) return NotSupported("不支持的 TableLockType: " + std::to_string(l->Type));
    std::string kw(" ");
    kw.append(word);
    ctx.WriteKeyWord(kw);
  }
  return Status::OK();
}

Status UnlockTablesStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("UNLOCK TABLES");
  return Status::OK();
}

Status ExplainForStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("EXPLAIN ");
  ctx.WriteKeyWord("FORMAT ");
  ctx.WritePlain("= ");
  ctx.WriteString(Format);
  ctx.WritePlain(" ");
  ctx.WriteKeyWord("FOR ");
  ctx.WriteKeyWord("CONNECTION ");
  ctx.WritePlainf("%d", ConnectionID);
  return Status::OK();
}

Status ExplainStmt::Restore(RestoreCtx& ctx) {
  if (auto* show = common::ast::dyn_cast<ShowStmt>(Stmt)) {
    ctx.WriteKeyWord("DESC ");
    if (Status st = RestoreChild(show->Table, ctx, "ShowStmt.Table"); !st.ok()) {
      return Annotate(st, "An error occurred while restore ExplainStmt.ShowStmt.Table");
    }
    if (show->Column != nullptr) {
      ctx.WritePlain(" ");
      return show->Column->Restore(ctx);
    }
    return Status::OK();
  }
  ctx.WriteKeyWord("EXPLAIN ");
  if (Analyze) ctx.WriteKeyWord("ANALYZE ");
  if (!Analyze || common::ToLower(Format) != "row") {
    ctx.WriteKeyWord("FORMAT ");
    ctx.WritePlain("= ");
    ctx.WriteString(Format);
    ctx.WritePlain(" ");
  }
  return Annotate(RestoreChild(Stmt, ctx, "ExplainStmt.Stmt"),
                  "An error occurred while restore ExplainStmt.Stmt");
}

Status PrepareStmt::Restore(RestoreCtx& ctx) {
  if (SQLText.empty() && SQLVar == nullptr) {
    return common::errors::New("An error occurred while restore PrepareStmt");
  }
  ctx.WriteKeyWord("PREPARE ");
  ctx.WriteName(Name);
  ctx.WriteKeyWord(" FROM ");
  if (!SQLText.empty()) {
    ctx.WriteString(SQLText);
    return Status::OK();
  }
  return Annotate(SQLVar->Restore(ctx), "An error occurred while restore PrepareStmt.SQLVar");
}

Status ExecuteStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("EXECUTE ");
  ctx.WriteName(Name);
  if (UsingVars.empty()) return Status::OK();
  ctx.WriteKeyWord(" USING ");
  return RestoreList(UsingVars, ctx, ",", "ExecuteStmt.UsingVars",
                     "An error occurred while restore ExecuteStmt.UsingVars index %d");
}

Status FlushStmt::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case FlushTables:
      ctx.WriteKeyWord("FLUSH ");
      ctx.WriteKeyWord("TABLES");
      for (std::size_t i = 0; i < Tables.size(); i++) {
        ctx.WritePlain(i == 0 ? " " : ", ");
        if (Status st = RestoreChild(Tables[i], ctx, "FlushStmt.Tables"); !st.ok()) {
          return Annotatef(st, "An error occurred while restore FlushStmt.Tables[%d]",
                           static_cast<int64_t>(i));
        }
      }
      if (ReadLock) ctx.WriteKeyWord(" WITH READ LOCK");
      return Status::OK();
    case FlushPrivileges:
    case FlushStatus:
      ctx.WriteKeyWord("FLUSH ");
      ctx.WriteKeyWord(Tp == FlushPrivileges ? "PRIVILEGES" : "STATUS");
      return Status::OK();
    default:
      return common::errors::New("Unsupported type of FlushStmt");
  }
}

namespace {

void writeNames(RestoreCtx& ctx, const List<CIStrPro>& names, std::string_view first,
                std::string_view sep) {
  for (std::size_t i = 0; i < names.size(); i++) {
    ctx.WritePlain(i == 0 ? first : sep);
    ctx.WriteName(names[i].O);
  }
}

}  // namespace

Status AnalyzeTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ANALYZE TABLE ");
  if (Status st = RestoreList(TableNames, ctx, ",", "AnalyzeTableStmt.TableNames",
                              "An error occurred while restore AnalyzeTableStmt.TableNames[%d]");
      !st.ok()) {
    return st;
  }
  if (!PartitionNames.empty()) {
    ctx.WriteKeyWord(" PARTITION ");
    writeNames(ctx, PartitionNames, "", ",");
  }
  if (ColumnChoice == model::AllColumns) {
    ctx.WriteKeyWord(" ALL COLUMNS");
  } else if (ColumnChoice == model::ColumnList) {
    ctx.WriteKeyWord(" COLUMNS ");
    writeNames(ctx, ColumnNames, "", ",");
  }
  if (IndexFlag) ctx.WriteKeyWord(" INDEX");
  writeNames(ctx, IndexNames, " ", ",");
  return Status::OK();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
