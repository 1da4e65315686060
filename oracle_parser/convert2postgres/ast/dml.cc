#include "oracle_parser/convert2postgres/ast/dml.h"

#include <string>
#include <string_view>

#include "common/ast/print_guards.h"
#include "common/ast/select_print.h"
#include "common/ast/shapes/dml_restore.h"
#include "common/errors/errors.h"
#include "common/strfmt/strfmt.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

QUORIN_INSTANTIATE_SHAPE(Assignment, quorin::oracle_parser::convert2postgres::ast, DmlShapeTypes)
QUORIN_INSTANTIATE_SHAPE(DeleteTableList, quorin::oracle_parser::convert2postgres::ast,
                         DmlShapeTypes)

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;

namespace {

// The priority word and its blank; an undefined priority fails.
Status restorePgPriority(PriorityEnum p, RestoreCtx& ctx) {
  if (Status st = common::dbbase::Restore(&p, ctx); !st.ok()) return AddStack(st);
  if (p != common::dbbase::NoPriority) ctx.WritePlain(" ");
  return Status::OK();
}

// The Go-style type name of the node a statement found in place of a query.
std::string pgNodeTypeName(const Node* n) {
  if (n == nullptr) return "<nil>";
  if (isa<TableName>(n)) return "*ast.TableName";
  std::string_view name = TypeNameOf(n->Kind());
  if (name.empty()) return "ast.ResultSetNode";
  std::string out("*ast.");
  out.append(name);
  return out;
}

bool isPgQuery(const Node* n) { return isa<SelectStmt>(n) || isa<SetOprStmt>(n); }

// " (" columns ")" joined by ",", each failure annotated with elemFormat.
Status restorePgColumns(const List<ColumnName*>& cols, RestoreCtx& ctx, std::string_view where,
                        std::string_view elemFormat) {
  if (cols.empty()) return Status::OK();
  ctx.WritePlain(" (");
  if (Status st = RestoreList(cols, ctx, ",", where, elemFormat); !st.ok()) return st;
  ctx.WritePlain(")");
  return Status::OK();
}

// " " and the optional clause, its failure annotated with message.
template <class N>
Status restorePgTail(N* n, RestoreCtx& ctx, std::string_view sep, std::string_view message) {
  if (n == nullptr) return Status::OK();
  ctx.WriteKeyWord(sep);
  return Annotate(n->Restore(ctx), message);
}

}  // namespace

Status Assignment::Restore(RestoreCtx& ctx) {
  // "=expr" alone is no SQL.
  if (Column == nullptr && Columns.empty() && Action.empty()) return Absent("Assignment.Column");
  return print::RestoreAssignment<PrintTraits>(*this, ctx);
}

Status InsertStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IsReplace ? "REPLACE " : "INSERT ");
  if (Status st = restorePgPriority(Priority, ctx); !st.ok()) return st;
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = print::RestoreInsertInto(*this, ctx); !st.ok()) return st;
  if (Status st = restorePgColumns(Columns, ctx, "InsertStmt.Columns",
                                   "An error occurred while restore InsertStmt.Columns[%d]");
      !st.ok()) {
    return st;
  }
  if (!Lists.empty()) {
    ctx.WriteKeyWord(" VALUES ");
    for (std::size_t i = 0; i < Lists.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      ctx.WritePlain("(");
      const List<ExprNode*>& row = Lists[i];
      for (std::size_t j = 0; j < row.size(); j++) {
        if (j > 0) ctx.WritePlain(",");
        if (Status st = RestoreChild(row[j], ctx, "InsertStmt.Lists"); !st.ok()) {
          return Annotate(st, common::strfmt::Sprintf(
                                  "An error occurred while restore InsertStmt.Lists[%d][%d]",
                                  static_cast<int64_t>(i), static_cast<int64_t>(j)));
        }
      }
      ctx.WritePlain(")");
    }
  }
  if (Select != nullptr) {
    ctx.WritePlain(" ");
    if (!isPgQuery(Select)) {
      return Status(common::errors::New(common::strfmt::Sprintf(
          "InsertStmt.Select 类型不合法，实际类型：%s\n建议: 当前支持以下类型：\n  1. SelectStmt "
          "—— 普通查询语句节点（如 SELECT col FROM table）\n  2. SetOprStmt —— "
          "集合操作语句节点（如 SELECT ... UNION SELECT ...）\n",
          pgNodeTypeName(Select))));
    }
    if (Status st = Select->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore InsertStmt.Select");
    }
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
  return Status::OK();
}

Status UpdateStmt::Restore(RestoreCtx& ctx) {
  print::CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord("UPDATE ");
  if (Status st = restorePgPriority(Priority, ctx); !st.ok()) return st;
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = RestoreChild(TableRefs, ctx, "UpdateStmt.TableRefs"); !st.ok()) {
    return Annotate(st, "An error occur while restore UpdateStmt.TableRefs");
  }
  ctx.WriteKeyWord(" SET ");
  if (Status st = RestoreList(List, ctx, ", ", "UpdateStmt.List",
                              "An error occur while restore UpdateStmt.List[%d].Column");
      !st.ok()) {
    return st;
  }
  if (Status st =
          restorePgTail(Where, ctx, " WHERE ", "An error occur while restore UpdateStmt.Where");
      !st.ok()) {
    return st;
  }
  if (Status st = restorePgTail(Order, ctx, " ", "An error occur while restore UpdateStmt.Order");
      !st.ok()) {
    return st;
  }
  return restorePgTail(Limit, ctx, " ", "An error occur while restore UpdateStmt.Limit");
}

Status DeleteStmt::Restore(RestoreCtx& ctx) {
  print::CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord("DELETE ");
  if (Status st = restorePgPriority(Priority, ctx); !st.ok()) return st;
  if (Quick) ctx.WriteKeyWord("QUICK ");
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = print::RestoreDeleteTables(*this, ctx); !st.ok()) return st;
  if (Status st =
          restorePgTail(Where, ctx, " WHERE ", "An error occurred while restore DeleteStmt.Where");
      !st.ok()) {
    return st;
  }
  if (Status st =
          restorePgTail(Order, ctx, " ", "An error occurred while restore DeleteStmt.Order");
      !st.ok()) {
    return st;
  }
  return restorePgTail(Limit, ctx, " ", "An error occurred while restore DeleteStmt.Limit");
}

Status PgWithClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("WITH ");
  if (IsRecursive) ctx.WriteKeyWord("RECURSIVE ");
  for (std::size_t i = 0; i < CTEs.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(CTEs[i], ctx, "PgWithClause.CTEs"); !st.ok()) return st;
  }
  ctx.WritePlain(" ");
  return Status::OK();
}

Status PgCommonTableExpression::Restore(RestoreCtx& ctx) {
  if (CrudStmt == nullptr) return Absent("PgCommonTableExpression.CrudStmt");
  ctx.WriteName(Name.O);
  if (IsRecursive) ctx.RecordCTEName(Name.L);
  if (!ColNameList.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < ColNameList.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      ctx.WriteName(ColNameList[i].O);
    }
    ctx.WritePlain(")");
  }
  ctx.WriteKeyWord(" AS ");
  ctx.WritePlain("(");
  if (Status st = CrudStmt->Restore(ctx); !st.ok()) return st;
  ctx.WritePlain(")");
  if (!IsRecursive) ctx.RecordCTEName(Name.L);
  return Status::OK();
}

Status PgUpdateStmt::Restore(RestoreCtx& ctx) {
  print::CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord("UPDATE ");
  if (Only) ctx.WriteKeyWord("ONLY ");
  if (Status st = RestoreChild(TableRefs, ctx, "PgUpdateStmt.TableRefs"); !st.ok()) {
    return Annotate(st, "An error occur while restore PgUpdateStmt.TableRefs");
  }
  ctx.WriteKeyWord(" SET ");
  for (std::size_t i = 0; i < List.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    const Assignment* a = List[i];
    if (Status st = RestoreChild(a == nullptr ? nullptr : a->Column, ctx, "PgUpdateStmt.List");
        !st.ok()) {
      return Annotatef(st, "An error occur while restore PgUpdateStmt.List[%d].Column",
                       static_cast<int64_t>(i));
    }
    ctx.WritePlain("=");
    if (Status st = RestoreChild(a->Expr, ctx, "PgUpdateStmt.List"); !st.ok()) {
      return Annotatef(st, "An error occur while restore PgUpdateStmt.List[%d].Expr",
                       static_cast<int64_t>(i));
    }
  }
  if (Status st =
          restorePgTail(From, ctx, " FROM ", "An error occurred while restore PgUpdateStmt.From");
      !st.ok()) {
    return st;
  }
  if (Status st =
          restorePgTail(Where, ctx, " WHERE ", "An error occur while restore PgUpdateStmt.Where");
      !st.ok()) {
    return st;
  }
  if (Returning != nullptr) {
    ctx.WriteKeyWord(" RETURNING ");
    if (Status st =
            RestoreList(Returning->Fields, ctx, ",", "PgUpdateStmt.Returning.Fields",
                        "An error occurred while restore PgUpdateStmt.Returning.Fields[%d]");
        !st.ok()) {
      return st;
    }
  }
  return Status::OK();
}

Status MergeInsertStmt::Restore(RestoreCtx& ctx) {
  print::CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord("INSERT INTO ");
  if (Status st = RestoreChild(Table, ctx, "MergeInsertStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore MergeInsertStmt.Table");
  }
  if (Status st = restorePgColumns(Columns, ctx, "MergeInsertStmt.Columns",
                                   "An error occurred while restore MergeInsertStmt.Columns[%d]");
      !st.ok()) {
    return st;
  }
  if (Select == nullptr) return Status::OK();
  ctx.WritePlain(" ");
  if (!isPgQuery(Select)) {
    return Status(common::errors::New(common::strfmt::Sprintf(
        "MergeInsertStmt.Select 类型不合法，实际类型：%s\n建议: "
        "支持以下用于提供插入数据的查询类型：\n  1. SelectStmt —— 普通查询语句（如 SELECT 列 FROM "
        "表，提供插入的数据源）\n  2. SetOprStmt —— 集合操作语句（如 SELECT ... UNION SELECT "
        "...，多结果集合并作为数据源）\n",
        pgNodeTypeName(Select))));
  }
  return Annotate(Select->Restore(ctx), "An error occurred while restore MergeInsertStmt.Select");
}

Status CallStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CALL ");
  return Annotate(RestoreChild(Procedure, ctx, "CallStmt.Procedure"),
                  "An error occurred while restore CallStmt.Procedure");
}

Status CommitStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("COMMIT");
  if (HasWork) ctx.WriteKeyWord(" WORK");
  if (HasTransaction) ctx.WriteKeyWord(" TRANSACTION");
  if (Chain) ctx.WriteKeyWord(" AND CHAIN");
  if (NoChain) ctx.WriteKeyWord(" AND NO CHAIN");
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
