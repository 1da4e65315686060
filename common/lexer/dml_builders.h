// Builders of the row lists, INTO and MERGE clause rules that both SQL
// grammars share, over a tree-traits row T (the tree's node types) and the
// grammar's parser object P. Each grammar instantiates DmlBuilders once and
// names its members for its actions (builders_dml.h of each parser).
#pragma once

#include <algorithm>

#include "common/cistr.h"

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/lexer/cells.h"
#include "common/lexer/sym_type.h"

// The node types of the tree row of a tree whose nodes live in namespace ns.
#define QUORIN_DML_TREE_ROW(ns)                    \
  using RowExpr = ns::RowExpr;                     \
  using InsertStmt = ns::InsertStmt;               \
  using SelectStmt = ns::SelectStmt;               \
  using IntoClause = ns::IntoClause;               \
  using MergeClause = ns::MergeClause;             \
  using MergeUpdateClause = ns::MergeUpdateClause; \
  using MergeInsertClause = ns::MergeInsertClause; \
  using SubqueryExpr = ns::SubqueryExpr;           \
  using SetOprStmt = ns::SetOprStmt;               \
  using ReturningClause = ns::ReturningClause;     \
  using FieldList = ns::FieldList;                 \
  using TableSource = ns::TableSource;             \
  using Assignment = ns::Assignment;

// The builders under their own names in a grammar's namespace, for its
// actions; D is the grammar's DmlBuilders instance.
#define QUORIN_DML_BUILDER_NAMES(D)                                \
  inline constexpr auto SetIntoClause = &D::SetIntoClause;         \
  inline constexpr auto NewValuesList = &D::NewValuesList;         \
  inline constexpr auto AppendValuesList = &D::AppendValuesList;   \
  inline constexpr auto NewRowStmtList = &D::NewRowStmtList;       \
  inline constexpr auto AppendRowStmtList = &D::AppendRowStmtList; \
  inline constexpr auto NewMergeClause = &D::NewMergeClause;       \
  inline constexpr auto NewMergeInsert = &D::NewMergeInsert;       \
  inline constexpr auto NewInsertRows = &D::NewInsertRows;         \
  inline constexpr auto NewInsertQuery = &D::NewInsertQuery;       \
  inline constexpr auto NewInsertSubquery = &D::NewInsertSubquery; \
  inline constexpr auto NewMergeUpdate = &D::NewMergeUpdate;       \
  inline constexpr auto NewReturning = &D::NewReturning;           \
  inline constexpr auto NewIntoClause = &D::NewIntoClause;

namespace quorin::common::lexer {

// The facts of a row in which the grammars differ:
//   AssignmentCarrier, kAssignments: the bare node an assignment list
//     travels in, and its member that holds the list;
//   kReturningIntoNames: RETURNING ... INTO takes plain names (an identifier
//     list), not select fields.
template <class T, class P>
struct DmlBuilders {
  using ExprNode = ast::ExprNode;

  // The values of a row cell (none when the cell carries no row).
  static ast::List<ExprNode*> rowOf(const yySymType& v) {
    auto* r = NodeIn<typename T::RowExpr>(v);
    return r ? r->Values : ast::List<ExprNode*>{};
  }

  // The column names of a column-list cell.
  static ast::List<ast::ColumnName*> columnsOf(P& p, const yySymType& v) {
    ast::List<ast::ColumnName*> out;
    if (auto* r = NodeIn<typename T::RowExpr>(v)) {
      for (ExprNode* e : r->Values) {
        out.push_back(p.GetArena(), static_cast<ast::ColumnNameExpr*>(e)->Name);
      }
    }
    return out;
  }

  // The query in out takes the INTO clause.
  static void SetIntoClause(yySymType& out, const yySymType& into) {
    static_cast<typename T::SelectStmt*>(out.statement)->IntoClause =
        NodeIn<typename T::IntoClause>(into);
    out.depth = std::max(out.depth, into.depth);
  }

  // VALUES rows, carried in a bare INSERT.
  static void NewValuesList(P& p, yySymType& out, const yySymType& row) {
    auto* carrier = p.GetArena().template New<typename T::InsertStmt>();
    carrier->Lists.push_back(p.GetArena(), rowOf(row));
    int d = row.depth;
    reset(out);
    out.item = ItemOf(carrier);
    out.depth = d;
  }

  static void AppendValuesList(P& p, yySymType& out, const yySymType& list, const yySymType& row) {
    NodeIn<typename T::InsertStmt>(list)->Lists.push_back(p.GetArena(), rowOf(row));
    out.item = list.item;
    out.depth = std::max(list.depth, row.depth);
  }

  // ROW(...) rows, carried in a bare query block.
  static void NewRowStmtList(P& p, yySymType& out, const yySymType& row) {
    auto* carrier = p.GetArena().template New<typename T::SelectStmt>();
    carrier->Lists.push_back(p.GetArena(), NodeIn<typename T::RowExpr>(row));
    int d = row.depth;
    reset(out);
    out.item = ItemOf(carrier);
    out.depth = d;
  }

  static void AppendRowStmtList(P& p, yySymType& out, const yySymType& list, const yySymType& row) {
    NodeIn<typename T::SelectStmt>(list)->Lists.push_back(p.GetArena(),
                                                          NodeIn<typename T::RowExpr>(row));
    out.item = list.item;
    out.depth = std::max(list.depth, row.depth);
  }

  // WHEN MATCHED / WHEN NOT MATCHED of MERGE; either may be absent.
  static void NewMergeClause(P& p, yySymType& out, const yySymType* update,
                             const yySymType* insert) {
    auto* c = p.GetArena().template New<typename T::MergeClause>();
    if (update != nullptr) c->Update = NodeIn<typename T::MergeUpdateClause>(*update);
    if (insert != nullptr) c->Insert = NodeIn<typename T::MergeInsertClause>(*insert);
    int d = std::max(update ? update->depth : 0, insert ? insert->depth : 0);
    reset(out);
    out.item = ItemOf(c);
    out.depth = d;
  }

  // INSERT [(cols)] VALUES (row) [WHERE e] of MERGE.
  static void NewMergeInsert(P& p, yySymType& out, const yySymType& cols, const yySymType& row,
                             const yySymType& where) {
    Arena& a = p.GetArena();
    auto* c = a.template New<typename T::MergeInsertClause>();
    c->InsertValues = a.template New<typename T::RowExpr>();
    c->InsertValues->Values = rowOf(row);
    c->InsertColumnNames = columnsOf(p, cols);
    c->Where = where.expr;
    int d = std::max(row.depth, where.depth);
    reset(out);
    out.item = ItemOf(c);
    out.depth = d;
  }
  // The assignments of an assignment-list cell.
  static ast::List<typename T::Assignment*> assignmentsOf(const yySymType& list) {
    auto* carrier = NodeIn<typename T::AssignmentCarrier>(list);
    return carrier ? carrier->*T::kAssignments : ast::List<typename T::Assignment*>{};
  }

  // ---- INSERT sources ----

  // A bare INSERT with the column list cols, when written.
  static typename T::InsertStmt* newInsert(P& p, yySymType& out, const yySymType* cols, int depth) {
    auto* ins = p.GetArena().template New<typename T::InsertStmt>();
    if (cols != nullptr) {
      ins->Columns = columnsOf(p, *cols);
      ins->ColumnsPresent = true;
    }
    reset(out);
    out.item = ItemOf(ins);
    out.depth = depth;
    return ins;
  }

  // VALUES rows, after a column list when cols is given.
  static void NewInsertRows(P& p, yySymType& out, const yySymType* cols, const yySymType& rows) {
    auto* carrier = NodeIn<typename T::InsertStmt>(rows);
    ast::List<ast::List<ExprNode*>> lists =
        carrier ? carrier->Lists : ast::List<ast::List<ExprNode*>>{};
    newInsert(p, out, cols, rows.depth)->Lists = lists;
  }

  static void NewInsertQuery(P& p, yySymType& out, const yySymType* cols, const yySymType& query) {
    ast::StmtNode* q = query.statement;
    newInsert(p, out, cols, query.depth)->Select = q;
  }

  // A parenthesised query as the source, marked as written in parentheses;
  // false for one that is no query block or set operation.
  static bool NewInsertSubquery(P& p, yySymType& out, const yySymType* cols, const yySymType& sub) {
    auto* s = ast::dyn_cast<typename T::SubqueryExpr>(sub.expr);
    ast::Node* q = s ? s->Query : nullptr;
    if (auto* sel = ast::dyn_cast<typename T::SelectStmt>(q)) {
      sel->IsInBraces = true;
    } else if (auto* so = ast::dyn_cast<typename T::SetOprStmt>(q)) {
      so->IsInBraces = true;
    } else {
      // A DELETE gives neither rows nor a query to insert.
      return false;
    }
    newInsert(p, out, cols, sub.depth)->Select = q;
    return true;
  }

  // ---- MERGE, RETURNING and INTO ----

  // UPDATE SET list [WHERE e] [DELETE WHERE e] of MERGE.
  static void NewMergeUpdate(P& p, yySymType& out, const yySymType& list, const yySymType& where,
                             const yySymType* deleteWhere) {
    auto* u = p.GetArena().template New<typename T::MergeUpdateClause>();
    u->SetList = assignmentsOf(list);
    if (where.expr) u->Where = where.expr;
    if (deleteWhere) u->DeleteWhere = deleteWhere->expr;
    int d = std::max({list.depth, where.depth, deleteWhere ? deleteWhere->depth : 0});
    reset(out);
    out.item = ItemOf(u);
    out.depth = d;
  }

  // RETURN / RETURNING expressions INTO targets.
  static void NewReturning(P& p, yySymType& out, bool returning, const yySymType& exprs,
                           const yySymType& targets) {
    Arena& a = p.GetArena();
    auto* r = a.template New<typename T::ReturningClause>();
    r->Returning = returning;
    r->ExprList = rowOf(exprs);
    if constexpr (T::kReturningIntoNames) {
      if (auto* carrier = NodeIn<typename T::TableSource>(targets)) {
        for (const CIStrPro& n : carrier->ForceIndexNameList) {
          r->DataItemList.push_back(a, NewCIStr(a, n.O));
        }
      }
    } else {
      r->DataItemFieldList = NodeIn<typename T::FieldList>(targets);
    }
    int d = exprs.depth;
    reset(out);
    out.item = ItemOf(r);
    out.depth = d;
  }

  // INTO targets (into) or BULK COLLECT INTO targets.
  static void NewIntoClause(P& p, yySymType& out, bool into, const yySymType& fields) {
    auto* c = p.GetArena().template New<typename T::IntoClause>();
    c->IntoClauseTp = into;
    c->IntoClauseFieldList = NodeIn<typename T::FieldList>(fields);
    int d = fields.depth;
    reset(out);
    out.item = ItemOf(c);
    out.depth = d;
  }
};

}  // namespace quorin::common::lexer
