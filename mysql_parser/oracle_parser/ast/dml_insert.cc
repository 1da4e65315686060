#include "mysql_parser/oracle_parser/ast/dml_insert.h"

#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

using common::ast::dyn_cast;

// The type name a wrong query source is reported with.
std::string_view typeName(const Node* n) {
  if (isa<TableName>(n)) return "*ast.TableName";
  if (isa<Join>(n)) return "*ast.Join";
  if (isa<TableSource>(n)) return "*ast.TableSource";
  if (isa<SubqueryExpr>(n)) return "*ast.SubqueryExpr";
  if (isa<InsertStmt>(n)) return "*ast.InsertStmt";
  if (isa<UpdateStmt>(n)) return "*ast.UpdateStmt";
  if (isa<DeleteStmt>(n)) return "*ast.DeleteStmt";
  return "ast.ResultSetNode";
}

// "(" values joined by "," ")"; value j failing is annotated with row and position.
Status restoreRow(RestoreCtx& ctx, const List<ExprNode*>& row, std::size_t i,
                  std::string_view where) {
  ctx.WritePlain("(");
  for (std::size_t j = 0; j < row.size(); j++) {
    if (j > 0) ctx.WritePlain(",");
    if (Status st = RestoreChild(row[j], ctx, where); !st.ok()) {
      std::string at(where);
      at.append("[").append(std::to_string(i)).append("]");
      return AnnotateRestoreAt(st, at, j);
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status restoreIntoList(RestoreCtx& ctx, const List<InsertIntoClause*>& items,
                       std::string_view where, std::string_view elemFormat) {
  return RestoreList(items, ctx, " ", where, elemFormat);
}

}  // namespace

Status RestoreQuerySource(RestoreCtx& ctx, Node* select, std::string_view owner) {
  if (!isa<SelectStmt>(select) && !isa<SetOprStmt>(select)) {
    std::string format(owner);
    format.append(".Select 的类型不正确：%s");
    return Status(common::errors::Errorf(format, typeName(select)));
  }
  std::string where(owner);
  where.append(".Select");
  return AnnotateRestore(select->Restore(ctx), where);
}

Status InsertStmt::restoreOne(RestoreCtx& ctx, std::size_t first, std::size_t last) {
  ctx.WriteKeyWord(IsReplace ? "REPLACE " : "INSERT ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore InsertStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st = RestorePriority(ctx, Priority); !st.ok()) return st;
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(Table, ctx, "InsertStmt.Table"); !st.ok()) {
    return AnnotateRestore(st, "InsertStmt.Table");
  }
  if (Partition != nullptr) {
    if (Status st = Partition->Restore(ctx); !st.ok())
      return AnnotateRestore(st, "InsertStmt.Partition");
  }
  if (ColumnsPresent || !Columns.empty()) {
    if (Status st = RestoreColumnList(ctx, Columns,
                                      "An error occurred while restore InsertStmt.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (!Lists.empty()) {
    ctx.WriteKeyWord(" VALUES ");
    for (std::size_t i = first; i < last; i++) {
      if (i > first) ctx.WritePlain(",");
      if (Status st = restoreRow(ctx, Lists[i], i, "InsertStmt.Lists"); !st.ok()) return st;
    }
  }
  if (Select != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = RestoreQuerySource(ctx, Select, "InsertStmt"); !st.ok()) return st;
  }
  if (!Setlist.empty()) {
    ctx.WriteKeyWord(" SET ");
    if (Status st = RestoreList(Setlist, ctx, ",", "InsertStmt.Setlist",
                                "An error occurred while restore InsertStmt.Setlist[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (!OnDuplicate.empty()) {
    ctx.WriteKeyWord(" ON DUPLICATE KEY UPDATE ");
    if (Status st = RestoreList(OnDuplicate, ctx, ",", "InsertStmt.OnDuplicate",
                                "An error occurred while restore InsertStmt.OnDuplicate[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (!AdditionalContent.empty()) {
    ctx.WritePlain(" ");
    ctx.WritePlain(AdditionalContent);
  }
  return Status::OK();
}

Status InsertStmt::Restore(RestoreCtx& ctx) {
  if (Transform2AnonymousBlock) ctx.WritePlain("begin\n");
  if (DeleteStmtBeforeInsert != nullptr) {
    if (Status st = DeleteStmtBeforeInsert->Restore(ctx); !st.ok()) return st;
    ctx.WritePlain("; ");
  }
  if (IsMultiInsert && Lists.size() > 1) {
    for (std::size_t i = 0; i < Lists.size(); i++) {
      if (i > 0) ctx.WritePlain(";");
      if (Status st = restoreOne(ctx, i, i + 1); !st.ok()) return st;
    }
  } else if (Status st = restoreOne(ctx, 0, Lists.size()); !st.ok()) {
    return st;
  }
  if (Transform2AnonymousBlock) {
    ctx.WritePlain(";\nend;");
    if (WithSlash) ctx.WritePlain("\n/");
  }
  return Status::OK();
}

ExprNode* InsertStmt::WhereExpr() const {
  const auto* s = dyn_cast<SelectStmt>(Select);
  return s == nullptr ? nullptr : s->Where;
}

void InsertStmt::SetWhereExpr(ExprNode* e) {
  if (auto* s = dyn_cast<SelectStmt>(Select)) s->Where = e;
}

std::pair<Join*, bool> InsertStmt::TableRefsJoin() const {
  const auto* s = dyn_cast<SelectStmt>(Select);
  if (s == nullptr || s->From == nullptr) return {nullptr, false};
  return {s->From->TableRefs, true};
}

Status InsertIntoClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(Table, ctx, "InsertIntoClause.Table"); !st.ok()) {
    return AnnotateRestore(st, "InsertIntoClause.Table");
  }
  if (!Columns.empty()) {
    if (Status st = RestoreColumnList(
            ctx, Columns, "An error occurred while restore InsertIntoClause.Columns[%d]");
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
    return AnnotateRestore(st, "InsertAllWhenThenClause.Expr");
  }
  ctx.WriteKeyWord(" THEN ");
  return restoreIntoList(
      ctx, InsertIntoClauseList, "InsertAllWhenThenClause.InsertIntoClauseList",
      "An error occurred while restore InsertAllWhenThenClause.InsertIntoClauseList[%d]");
}

Status InsertAllElseClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" ELSE ");
  return restoreIntoList(
      ctx, InsertIntoClauseList, "InsertAllElseClause.InsertIntoClauseList",
      "An error occurred while restore InsertAllElseClause.InsertIntoClauseList[%d]");
}

Status InsertAllStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("INSERT ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore InsertAllStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("ALL ");
  if (Status st =
          RestoreList(InsertAllWhenThenList, ctx, " ", "InsertAllStmt.InsertAllWhenThenList",
                      "An error occurred while restore InsertAllStmt.InsertAllWhenThenList[%d]");
      !st.ok()) {
    return st;
  }
  if (InsertAllElse != nullptr) {
    if (Status st = InsertAllElse->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "InsertAllStmt.InsertAllElse");
    }
  }
  if (Status st =
          restoreIntoList(ctx, InsertIntoClauseList, "InsertAllStmt.InsertIntoClauseList",
                          "An error occurred while restore InsertAllStmt.InsertIntoClauseList[%d]");
      !st.ok()) {
    return st;
  }
  if (Select != nullptr) {
    ctx.WritePlain(" ");
    return RestoreQuerySource(ctx, Select, "InsertAllStmt");
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
