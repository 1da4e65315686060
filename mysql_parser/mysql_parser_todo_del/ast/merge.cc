#include "mysql_parser/mysql_parser_todo_del/ast/merge.h"

#include "common/ast/dml_print.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

Status MergeUpdateClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" WHEN MATCHED THEN UPDATE SET ");
  if (Status st = RestoreList(SetList, ctx, ",", "MergeUpdateClause.SetList",
                              "An error occurred while restore MergeUpdateClause.SetList[%d]");
      !st.ok()) {
    return st;
  }
  return RestoreClauses(
      ctx, {{Where, " WHERE ", true, "An error occurred while restore MergeUpdateClause.Where"},
            {DeleteWhere, " DELETE WHERE ", true,
             "An error occurred while restore MergeUpdateClause.DeleteWhere"}});
}

Status MergeInsertClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" WHEN NOT MATCHED THEN INSERT ");
  if (!InsertColumnNames.empty()) {
    ctx.WritePlain("(");
    if (Status st =
            RestoreList(InsertColumnNames, ctx, ",", "MergeInsertClause.InsertColumnNames",
                        "An error occurred while restore MergeInsertClause.InsertColumnNames");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(") ");
  }
  ctx.WriteKeyWord("VALUES ");
  if (Status st = RestoreChild(InsertValues, ctx, "MergeInsertClause.InsertValues"); !st.ok()) {
    return Annotate(st, "An error occurred while restore MergeInsertClause.InsertValues");
  }
  return RestoreClauses(
      ctx, {{Where, " WHERE ", true, "An error occurred while restore MergeInsertClause.Where"}});
}

Status MergeClause::Restore(RestoreCtx& ctx) {
  return RestoreClauses(
      ctx, {{Update, "", false, "An error occurred while restore MergeClause.Update"},
            {Insert, "", false, "An error occurred while restore MergeClause.Insert"}});
}

Status MergeStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("MERGE ");
  if (Status st = PrintTraits::RestoreStmtHints(
          ctx, TableHints, "MergeStmt", "An error occurred while restore MergeStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(InsertTarget, ctx, "MergeStmt.InsertTarget"); !st.ok()) {
    return Annotate(st, "An error occurred while restore MergeStmt.InsertTarget");
  }
  ctx.WriteKeyWord(" USING ");
  if (UsingSource != nullptr) {
    if (Status st = UsingSource->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore MergeStmt.UsingSource");
    }
  } else if (!UsingValuesLists.empty()) {
    ctx.WriteKeyWord("( VALUES ");
    if (Status st = print::RestoreRows(
            ctx, UsingValuesLists, 0, UsingValuesLists.size(), "MergeStmt.UsingValuesLists",
            "An error occurred while restore MergeStmt.UsingValuesLists[%d][%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
    if (!UsingAsName.O.empty()) {
      ctx.WriteKeyWord(" AS ");
      ctx.WriteName(UsingAsName.O);
    }
  }
  ctx.WriteKeyWord(" ON ");
  ctx.WritePlain("(");
  if (Status st = RestoreChild(BracketsOn, ctx, "MergeStmt.BracketsOn"); !st.ok()) {
    return Annotate(st, "An error occurred while restore MergeStmt.BracketsOn");
  }
  ctx.WritePlain(")");
  return Annotate(RestoreChild(MergeUpdateInsert, ctx, "MergeStmt.MergeUpdateInsert"),
                  "An error occurred while restore MergeStmt.MergeUpdateInsert");
}

Status OnConflictClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" ON CONFLICT");
  if (print::ColumnsShown(*this)) {
    if (Status st = print::RestoreColumnList(
            ctx, Columns, "OnConflictClause.Columns",
            "An error occurred while restore OnConflictClause.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (Action == OnConflictDoUpdate) {
    ctx.WriteKeyWord(" DO UPDATE SET ");
  } else if (Action == OnConflictDoNothing) {
    ctx.WriteKeyWord(" DO NOTHING ");
  }
  return RestoreList(SetList, ctx, ",", "OnConflictClause.SetList",
                     "还原 OnConflictDoUpdate 中更新列出现异常，具体列SetList[%d]");
}

Status CallStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CALL ");
  return Annotate(RestoreChild(Procedure, ctx, "CallStmt.Procedure"),
                  "An error occurred while restore CallStmt.Procedure");
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
