#include "oracle_parser/ast/dml_update.h"

#include "oracle_parser/ast/dml_common.h"

namespace quorin::oracle_parser::ast {

Status UpdateStmt::Restore(RestoreCtx& ctx) {
  CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord("UPDATE ");
  if (Status st = RestoreTableHints(ctx, TableHints, "UpdateStmt"); !st.ok()) return st;
  if (Status st = RestorePriority(ctx, Priority); !st.ok()) return st;
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = RestoreChild(TableRefs, ctx, "UpdateStmt.TableRefs"); !st.ok()) {
    return Annotate(st, "An error occur while restore UpdateStmt.TableRefs");
  }
  ctx.WriteKeyWord(" SET ");
  if (Status st = RestoreList(List, ctx, ", ", "UpdateStmt.List",
                              "An error occur while restore UpdateStmt.List[%d].assignment");
      !st.ok()) {
    return st;
  }
  if (From != nullptr) {
    ctx.WriteKeyWord(" FROM ");
    if (Status st = From->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore UpdateStmt.From");
    }
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = Where->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Where");
    }
  }
  if (Order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Order->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Order");
    }
  }
  if (Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Limit");
    }
  }
  if (Returning != nullptr) {
    if (Status st = Returning->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore UpdateStmt.Returning");
    }
  }
  return Status::OK();
}

std::pair<Join*, bool> UpdateStmt::TableRefsJoin() const {
  return {TableRefs != nullptr ? TableRefs->TableRefs : nullptr, true};
}

}  // namespace quorin::oracle_parser::ast
