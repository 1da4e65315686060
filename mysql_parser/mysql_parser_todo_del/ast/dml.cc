#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"

#include "common/ast/dml_print.h"
#include "common/ast/print_guards.h"
#include "mysql_parser/mysql_parser_todo_del/ast/merge.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

Status RestoreClauses(RestoreCtx& ctx, std::initializer_list<ClausePart> parts) {
  for (const ClausePart& p : parts) {
    if (p.node == nullptr) continue;
    if (p.keyword) {
      ctx.WriteKeyWord(p.lead);
    } else {
      ctx.WritePlain(p.lead);
    }
    if (Status st = p.node->Restore(ctx); !st.ok()) return Annotate(st, p.annotation);
  }
  return Status::OK();
}

std::string_view PrintTraits::ResultSetTypeName(const Node* n) {
  std::string_view name = n != nullptr ? TypeNameOf(n->Kind()) : std::string_view();
  if (!name.empty()) return name;
  if (isa<TableName>(n)) return "TableName";
  return "ResultSetNode";
}

Status PrintTraits::RestoreStmtHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                                     std::string_view, std::string_view elemFormat) {
  return RestoreHints(ctx, hints, elemFormat);
}

Status Assignment::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Column, ctx, "Assignment.Column"); !st.ok()) {
    return Annotate(st, "An error occurred while restore Assignment.Column");
  }
  ctx.WritePlain("=");
  return Annotate(RestoreChild(Expr, ctx, "Assignment.Expr"),
                  "An error occurred while restore Assignment.Expr");
}

Status ReturningClause::Restore(RestoreCtx& ctx) {
  constexpr std::string_view elem = "An error occurred when restore ReturningClause.Fields[%v]";
  ctx.WriteKeyWord(" RETURNING ");
  if (Status st = RestoreList(Fields, ctx, ",", "ReturningClause.Fields", elem); !st.ok()) {
    return st;
  }
  if (DataItemFieldList != nullptr && !DataItemFieldList->Fields.empty()) {
    ctx.WriteKeyWord(" INTO ");
    return RestoreList(DataItemFieldList->Fields, ctx, ",", "ReturningClause.DataItemFieldList",
                       elem);
  }
  return Status::OK();
}

Status InsertStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IsReplace ? "REPLACE " : "INSERT ");
  if (Status st = PrintTraits::RestoreStmtHints(
          ctx, TableHints, "InsertStmt",
          "An error occurred while restore InsertStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st = print::RestorePriority(ctx, Priority); !st.ok()) return st;
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = print::RestoreInsertInto(*this, ctx); !st.ok()) return st;
  if (print::ColumnsShown(*this)) {
    if (Status st =
            print::RestoreColumnList(ctx, Columns, "InsertStmt.Columns",
                                     "An error occurred while restore InsertStmt.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (ListsPresent || !Lists.empty()) {
    ctx.WriteKeyWord(" VALUES ");
    if (Status st = print::RestoreRows(ctx, Lists, 0, Lists.size(), "InsertStmt.Lists",
                                       "An error occurred while restore InsertStmt.Lists[%d][%d]");
        !st.ok()) {
      return st;
    }
  }
  if (Select != nullptr) {
    if (Status st = print::RestoreQuerySource<PrintTraits>(
            ctx, Select, "InsertStmt.Select 的类型不正确： *ast.%s", "InsertStmt.Select");
        !st.ok()) {
      return st;
    }
  }
  if (SetlistPresent || !Setlist.empty()) {
    ctx.WriteKeyWord(" SET ");
    if (Status st = RestoreList(Setlist, ctx, ",", "InsertStmt.Setlist",
                                "An error occurred while restore InsertStmt.Setlist[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (Returning != nullptr) {
    if (Status st = Returning->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "InsertStmt.Returning");
    }
  }
  if (OnDuplicatePresent || !OnDuplicate.empty()) {
    ctx.WriteKeyWord(" ON DUPLICATE KEY UPDATE ");
    if (Status st = RestoreList(OnDuplicate, ctx, ",", "InsertStmt.OnDuplicate",
                                "An error occurred while restore InsertStmt.OnDuplicate[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (OnConflictClause != nullptr) {
    if (Status st = OnConflictClause->Restore(ctx); !st.ok()) {
      return Annotate(st, "还原InsertStmt.OnConflictClause出现异常");
    }
  }
  return Status::OK();
}

Status UpdateStmt::Restore(RestoreCtx& ctx) {
  print::CteScope scope;
  if (Status st = print::RestoreDmlHead<PrintTraits>(
          *this, ctx, scope, "UPDATE ", "UpdateStmt",
          "An error occurred while restore UpdateStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = RestoreChild(TableRefs, ctx, "UpdateStmt.TableRefs"); !st.ok()) {
    return Annotate(st, "An error occur while restore UpdateStmt.TableRefs");
  }
  ctx.WriteKeyWord(" SET ");
  for (std::size_t i = 0; i < List.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    Assignment* a = List[i];
    if (a == nullptr) return Absent("UpdateStmt.List");
    if (Status st = RestoreChild(a->Column, ctx, "Assignment.Column"); !st.ok()) {
      return Annotatef(st, "An error occur while restore UpdateStmt.List[%d].Column",
                       static_cast<int64_t>(i));
    }
    ctx.WritePlain("=");
    if (Status st = RestoreChild(a->Expr, ctx, "Assignment.Expr"); !st.ok()) {
      return Annotatef(st, "An error occur while restore UpdateStmt.List[%d].Expr",
                       static_cast<int64_t>(i));
    }
  }
  return RestoreClauses(
      ctx, {{From, " FROM ", true, "An error occurred while restore UpdateStmt.From"},
            {Where, " WHERE ", true, "An error occur while restore UpdateStmt.Where"},
            {Order, " ", false, "An error occur while restore UpdateStmt.Order"},
            {Limit, " ", false, "An error occur while restore UpdateStmt.Limit"},
            {Returning, "", false, "An error occur while restore UpdateStmt.Returning"}});
}

Status DeleteTableList::Restore(RestoreCtx& ctx) {
  return RestoreList(Tables, ctx, ",", "DeleteTableList.Tables",
                     "An error occurred while restore DeleteTableList.Tables[%v]");
}

Status DeleteStmt::Restore(RestoreCtx& ctx) {
  print::CteScope scope;
  if (Status st = print::RestoreDmlHead<PrintTraits>(
          *this, ctx, scope, "DELETE ", "DeleteStmt",
          "An error occurred while restore DeleteStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (Quick) ctx.WriteKeyWord("QUICK ");
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = print::RestoreDeleteTables(*this, ctx); !st.ok()) return st;
  return RestoreClauses(
      ctx, {{Where, " WHERE ", true, "An error occurred while restore DeleteStmt.Where"},
            {Order, " ", false, "An error occurred while restore DeleteStmt.Order"},
            {Limit, " ", false, "An error occurred while restore DeleteStmt.Limit"},
            {Returning, "", false, "An error occurred while restore DeleteStmt.Returning"}});
}

namespace {

// The lower-case [schema.][table.]column of a column name.
std::string assignmentKey(const ColumnName& c) {
  std::string key;
  if (!c.Schema.L().empty()) key.append(c.Schema.L()).push_back('.');
  if (!c.Table.L().empty()) key.append(c.Table.L()).push_back('.');
  key.append(c.Name.L());
  return key;
}

}  // namespace

EnterResult AssignmentVisitor::Enter(Node* n) {
  auto* a = common::ast::dyn_cast<Assignment>(n);
  if (a == nullptr || a->Column == nullptr) return {n, false};
  std::string key = assignmentKey(*a->Column);
  if (auto* ref = common::ast::dyn_cast<ColumnNameExpr>(a->Expr);
      ref != nullptr && ref->Name != nullptr && assignmentKey(*ref->Name) == key) {
    return {n, false};
  }
  AssignmentMap[key] = a->Expr;
  return {n, false};
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
