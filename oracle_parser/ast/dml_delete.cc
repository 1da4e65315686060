#include "oracle_parser/ast/dml_delete.h"

#include "oracle_parser/ast/dml_common.h"

namespace quorin::oracle_parser::ast {

Status DeleteStmt::Restore(RestoreCtx& ctx) {
  CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord("DELETE ");
  if (Status st = RestoreTableHints(ctx, TableHints, "DeleteStmt"); !st.ok()) return st;
  if (Status st = RestorePriority(ctx, Priority); !st.ok()) return st;
  if (Quick) ctx.WriteKeyWord("QUICK ");
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  auto tables = [&]() {
    return Annotate(RestoreChild(Tables, ctx, "DeleteStmt.Tables"),
                    "An error occurred while restore DeleteStmt.Tables");
  };
  auto refs = [&]() {
    return Annotate(RestoreChild(TableRefs, ctx, "DeleteStmt.TableRefs"),
                    "An error occurred while restore DeleteStmt.TableRefs");
  };
  if (!IsMultiTable) {
    ctx.WriteKeyWord("FROM ");
    if (Status st = refs(); !st.ok()) return st;
  } else if (BeforeFrom) {
    if (Status st = tables(); !st.ok()) return st;
    ctx.WriteKeyWord(" FROM ");
    if (Status st = refs(); !st.ok()) return st;
  } else {
    ctx.WriteKeyWord("FROM ");
    if (Status st = tables(); !st.ok()) return st;
    ctx.WriteKeyWord(" USING ");
    if (Status st = refs(); !st.ok()) return st;
  }
  if (Partition != nullptr) {
    if (Status st = Partition->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore DeleteStmt.Partition");
    }
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = Where->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore DeleteStmt.Where");
    }
  }
  if (Returning != nullptr) {
    if (Status st = Returning->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore DeleteStmt.Returning");
    }
  }
  if (Order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Order->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore DeleteStmt.Order");
    }
  }
  if (Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore DeleteStmt.Limit");
    }
  }
  return Status::OK();
}

std::pair<Join*, bool> DeleteStmt::TableRefsJoin() const {
  return {TableRefs != nullptr ? TableRefs->TableRefs : nullptr, true};
}

}  // namespace quorin::oracle_parser::ast
