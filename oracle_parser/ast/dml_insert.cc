#include "oracle_parser/ast/dml_insert.h"

#include "common/errors/errors.h"
#include "oracle_parser/ast/dml_common.h"
#include "oracle_parser/ast/dml_select.h"

namespace quorin::oracle_parser::ast {
namespace {

using common::ast::dyn_cast;

// The source query after " ": a SelectStmt or SetOprStmt.
Status restoreSource(RestoreCtx& ctx, Node* select, std::string_view typeError,
                     std::string_view where) {
  ctx.WritePlain(" ");
  if (!isa<SelectStmt>(select) && !isa<SetOprStmt>(select)) {
    return Status(common::errors::Errorf(typeError, ResultSetTypeName(select)));
  }
  return Annotate(select->Restore(ctx), where);
}

Status restoreAssignments(RestoreCtx& ctx, const List<Assignment*>& items, std::string_view where,
                          std::string_view elemFormat) {
  return RestoreList(items, ctx, ",", where, elemFormat);
}

}  // namespace

// ---- Assignment ----

Status Assignment::Restore(RestoreCtx& ctx) {
  if (!Action.empty()) {
    ctx.WritePlain(Action);
    return Status::OK();
  }
  if (Column != nullptr) {
    if (Status st = Column->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Assignment.Column");
    }
  }
  if (!Columns.empty()) {
    if (Status st = RestoreColumnList(ctx, Columns, "Assignment.Columns",
                                      "An error occurred while restore Assignment.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  ctx.WritePlain("=");
  return Annotate(RestoreChild(Expr, ctx, "Assignment.Expr"),
                  "An error occurred while restore Assignment.Expr");
}

// ---- InsertStmt ----

Status InsertStmt::Restore(RestoreCtx& ctx) {
  const std::size_t rows = Lists.size();
  const std::size_t statements = IsMultiInsert && rows > 1 ? rows : 1;
  for (std::size_t i = 0; i < statements; i++) {
    if (i > 0) ctx.WritePlain(";");
    Status st = statements == 1 ? restoreOne(ctx, 0, rows) : restoreOne(ctx, i, i + 1);
    if (!st.ok()) return st;
    if (!AdditionalContent.empty()) {
      ctx.WritePlain(" ");
      ctx.WritePlain(AdditionalContent);
    }
  }
  return Status::OK();
}

Status InsertStmt::restoreOne(RestoreCtx& ctx, std::size_t first, std::size_t end) {
  ctx.WriteKeyWord(IsReplace ? "REPLACE " : "INSERT ");
  if (Status st = RestoreTableHints(ctx, TableHints, "InsertStmt"); !st.ok()) return st;
  if (Status st = RestorePriority(ctx, Priority); !st.ok()) return st;
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(Table, ctx, "InsertStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore InsertStmt.Table");
  }
  if (Partition != nullptr) {
    if (Status st = Partition->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore InsertStmt.Partition");
    }
  }
  if (ColumnsPresent || !Columns.empty()) {
    if (Status st = RestoreColumnList(ctx, Columns, "InsertStmt.Columns",
                                      "An error occurred while restore InsertStmt.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (first < end) {
    ctx.WriteKeyWord(" VALUES ");
    if (Status st = RestoreRows(ctx, Lists, first, end, "InsertStmt.Lists",
                                "An error occurred while restore InsertStmt.Lists[%d][%d]");
        !st.ok()) {
      return st;
    }
  }
  if (Select != nullptr) {
    if (Status st = restoreSource(ctx, Select, "InsertStmt.Select 的类型不正确：%s",
                                  "An error occurred while restore InsertStmt.Select");
        !st.ok()) {
      return st;
    }
  }
  if (!Setlist.empty()) {
    ctx.WriteKeyWord(" SET ");
    if (Status st = restoreAssignments(ctx, Setlist, "InsertStmt.Setlist",
                                       "An error occurred while restore InsertStmt.Setlist[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (Returning != nullptr) {
    if (Status st = Returning->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore InsertStmt.Returning");
    }
  }
  if (!OnDuplicate.empty()) {
    ctx.WriteKeyWord(" ON DUPLICATE KEY UPDATE ");
    return restoreAssignments(ctx, OnDuplicate, "InsertStmt.OnDuplicate",
                              "An error occurred while restore InsertStmt.OnDuplicate[%d]");
  }
  return Status::OK();
}

ExprNode* InsertStmt::WhereExpr() const {
  const auto* s = dyn_cast<SelectStmt>(static_cast<const Node*>(Select));
  return s != nullptr ? s->Where : nullptr;
}

void InsertStmt::SetWhereExpr(ExprNode* e) {
  if (auto* s = dyn_cast<SelectStmt>(Select)) s->Where = e;
}

std::pair<Join*, bool> InsertStmt::TableRefsJoin() const {
  const auto* s = dyn_cast<SelectStmt>(static_cast<const Node*>(Select));
  if (s == nullptr || s->From == nullptr) return {nullptr, false};
  return {s->From->TableRefs, true};
}

// ---- INSERT ALL ----

Status InsertIntoClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(Table, ctx, "InsertIntoClause.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore InsertIntoClause.Table");
  }
  if (ColumnsPresent || !Columns.empty()) {
    if (Status st =
            RestoreColumnList(ctx, Columns, "InsertIntoClause.Columns",
                              "An error occurred while restore InsertIntoClause.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (!Lists.empty()) {
    ctx.WriteKeyWord(" VALUES ");
    ctx.WritePlain("(");
    if (Status st = RestoreList(Lists, ctx, ",", "InsertIntoClause.Lists",
                                "An error occurred while restore InsertIntoClause.Lists[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

Status InsertAllWhenThenClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("WHEN ");
  if (Status st = RestoreChild(Expr, ctx, "InsertAllWhenThenClause.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore InsertAllWhenThenClause.Expr");
  }
  ctx.WriteKeyWord(" THEN ");
  return RestoreList(
      InsertIntoClauseList, ctx, " ", "InsertAllWhenThenClause.InsertIntoClauseList",
      "An error occurred while restore InsertAllWhenThenClause.InsertIntoClauseList[%d]");
}

Status InsertAllElseClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" ELSE ");
  return RestoreList(
      InsertIntoClauseList, ctx, " ", "InsertAllElseClause.InsertIntoClauseList",
      "An error occurred while restore InsertAllElseClause.InsertIntoClauseList[%d]");
}

Status InsertAllStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("INSERT ");
  if (Status st = RestoreTableHints(ctx, TableHints, "InsertAllStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("ALL ");
  if (Status st =
          RestoreList(InsertAllWhenThenList, ctx, " ", "InsertAllStmt.InsertAllWhenThenList",
                      "An error occurred while restore InsertAllStmt.InsertAllWhenThenList[%d]");
      !st.ok()) {
    return st;
  }
  if (InsertAllElse != nullptr) {
    if (Status st = InsertAllElse->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore InsertAllStmt.InsertAllElse");
    }
  }
  if (Status st =
          RestoreList(InsertIntoClauseList, ctx, " ", "InsertAllStmt.InsertIntoClauseList",
                      "An error occurred while restore InsertAllStmt.InsertIntoClauseList[%d]");
      !st.ok()) {
    return st;
  }
  if (Select == nullptr) return Status::OK();
  return restoreSource(ctx, Select, "InsertAllStmt.Select 的类型不正确：%s",
                       "An error occurred while restore InsertAllStmt.Select");
}

// ---- small statements ----

Status ColumnNameOrUserVar::Restore(RestoreCtx& ctx) {
  if (ColumnName != nullptr) {
    if (Status st = ColumnName->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore ColumnNameOrUserVar.ColumnName");
    }
  }
  if (UserVar != nullptr) {
    if (Status st = UserVar->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore ColumnNameOrUserVar.UserVar");
    }
  }
  return Status::OK();
}

Status CallStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CALL ");
  return Annotate(RestoreChild(Procedure, ctx, "CallStmt.Procedure"),
                  "An error occurred while restore CallStmt.Procedure");
}

}  // namespace quorin::oracle_parser::ast
