#include "oracle_parser/ast/dml_merge.h"

#include "oracle_parser/ast/dml_common.h"

namespace quorin::oracle_parser::ast {

Status MergeUpdateClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" WHEN MATCHED THEN UPDATE SET ");
  if (Status st = RestoreList(SetList, ctx, ",", "MergeUpdateClause.SetList",
                              "An error occurred while restore MergeUpdateClause.SetList[%d]");
      !st.ok()) {
    return st;
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = Where->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore MergeUpdateClause.Where");
    }
  }
  if (DeleteWhere != nullptr) {
    ctx.WriteKeyWord(" DELETE WHERE ");
    if (Status st = DeleteWhere->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore MergeUpdateClause.DeleteWhere");
    }
  }
  return Status::OK();
}

Status MergeInsertClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" WHEN NOT MATCHED THEN INSERT ");
  if (!InsertColumnNames.empty()) {
    ctx.WritePlain("(");
    if (Status st =
            RestoreList(InsertColumnNames, ctx, ",", "MergeInsertClause.InsertColumnNames",
                        "An error occurred while restore MergeInsertClause.InsertColumnNames[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(") ");
  }
  ctx.WriteKeyWord("VALUES ");
  if (Status st = RestoreChild(InsertValues, ctx, "MergeInsertClause.InsertValues"); !st.ok()) {
    return Annotate(st, "An error occurred while restore MergeInsertClause.InsertValues");
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = Where->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore MergeInsertClause.Where");
    }
  }
  return Status::OK();
}

Status MergeClause::Restore(RestoreCtx& ctx) {
  if (Update == nullptr && Insert == nullptr) return Absent("MergeClause.Update");
  if (Update != nullptr) {
    if (Status st = Update->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore MergeClause.Update");
    }
  }
  if (Insert != nullptr) {
    if (Status st = Insert->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore MergeClause.Insert");
    }
  }
  return Status::OK();
}

Status MergeStmt::Restore(RestoreCtx& ctx) {
  if (UsingSource == nullptr && UsingValuesLists.empty()) {
    return NotSupported("MERGE 语句缺少 USING 数据源");
  }
  ctx.WriteKeyWord("MERGE ");
  if (Status st = RestoreTableHints(ctx, TableHints, "MergeStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(InsertTarget, ctx, "MergeStmt.InsertTarget"); !st.ok()) {
    return Annotate(st, "An error occurred while restore MergeStmt.InsertTarget");
  }
  ctx.WriteKeyWord(" USING ");
  if (UsingSource != nullptr) {
    if (Status st = UsingSource->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore MergeStmt.UsingSource");
    }
  } else {
    ctx.WriteKeyWord("( VALUES ");
    if (Status st = RestoreRows(
            ctx, UsingValuesLists, 0, UsingValuesLists.size(), "MergeStmt.UsingValuesLists",
            "An error occurred while restore MergeStmt.UsingValuesLists[%d][%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
    if (!UsingAsName.O.empty()) {
      ctx.WriteKeyWord(" AS ");
      ctx.WriteCiStr(UsingAsName);
    }
  }
  if (!Columns.empty()) {
    if (Status st = RestoreColumnList(ctx, Columns, "MergeStmt.Columns",
                                      "An error occurred while restore MergeStmt.Columns[%d]");
        !st.ok()) {
      return st;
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

}  // namespace quorin::oracle_parser::ast
