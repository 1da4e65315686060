#include "oracle_parser/ast/dml_merge.h"

#include "common/ast/dml_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {
namespace print = common::ast::print;

Status MergeUpdateClause::Restore(RestoreCtx& ctx) {
  return print::RestoreMergeUpdateClause(*this, ctx);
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
  return print::RestoreMergeClause<PrintTraits>(*this, ctx);
}

Status MergeStmt::Restore(RestoreCtx& ctx) {
  return print::RestoreMergeStmt<PrintTraits>(*this, ctx);
}

}  // namespace quorin::oracle_parser::ast
