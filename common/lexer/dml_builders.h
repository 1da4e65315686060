// Builders of the row lists, INTO, SET item, DELETE and MERGE rules that
// both SQL grammars share, over a tree-traits row T (the tree's node types) and the
// grammar's parser object P. Each grammar instantiates DmlBuilders once and
// names its members for its actions (builders_dml.h of each parser).
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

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
  using Assignment = ns::Assignment;               \
  using TableRefsClause = ns::TableRefsClause;     \
  using Join = ns::Join;                           \
  using Partition = ns::Partition;                 \
  using Limit = ns::Limit;                         \
  using DeleteStmt = ns::DeleteStmt;               \
  using DeleteTableList = ns::DeleteTableList;     \
  using MergeStmt = ns::MergeStmt;

// The builders under their own names in a grammar's namespace, for its
// actions; D is the grammar's DmlBuilders instance.
#define QUORIN_DML_BUILDER_NAMES(D)                                    \
  inline constexpr auto SetIntoClause = &D::SetIntoClause;             \
  inline constexpr auto NewValuesList = &D::NewValuesList;             \
  inline constexpr auto AppendValuesList = &D::AppendValuesList;       \
  inline constexpr auto NewRowStmtList = &D::NewRowStmtList;           \
  inline constexpr auto AppendRowStmtList = &D::AppendRowStmtList;     \
  inline constexpr auto NewMergeClause = &D::NewMergeClause;           \
  inline constexpr auto NewMergeInsert = &D::NewMergeInsert;           \
  inline constexpr auto NewInsertRows = &D::NewInsertRows;             \
  inline constexpr auto NewInsertQuery = &D::NewInsertQuery;           \
  inline constexpr auto NewInsertSubquery = &D::NewInsertSubquery;     \
  inline constexpr auto NewMergeUpdate = &D::NewMergeUpdate;           \
  inline constexpr auto NewReturning = &D::NewReturning;               \
  inline constexpr auto NewIntoClause = &D::NewIntoClause;             \
  inline constexpr auto NewSetItem = &D::NewSetItem;                   \
  inline constexpr auto NewSetItemOfColumns = &D::NewSetItemOfColumns; \
  inline constexpr auto NewSetItemList = &D::NewSetItemList;           \
  inline constexpr auto AppendSetItemList = &D::AppendSetItemList;     \
  inline constexpr auto NewDeleteStmt = &D::NewDeleteStmt;             \
  inline constexpr auto NewMultiDeleteStmt = &D::NewMultiDeleteStmt;   \
  inline constexpr auto NewMergeStmt = &D::NewMergeStmt;               \
  inline constexpr auto NewMergeValuesStmt = &D::NewMergeValuesStmt;

namespace quorin::common::lexer {

// The facts of a row in which the grammars differ:
//   AssignmentCarrier, kAssignments: the bare node an assignment list
//     travels in, and its member that holds the list;
//   kReturningIntoNames: RETURNING ... INTO takes plain names (an identifier
//     list), not select fields;
//   HintCarrier, kHintsInStatement: the bare node a hint comment's hints
//     travel in, and whether it sits in the statement slot of the cell (else
//     in the item slot);
//   kSetItemNests: a SET item is one level above its value, so a value at
//     the depth limit fails the parse;
//   kEmptyPartitionKept: DELETE ... PARTITION ("") keeps a partition with
//     the empty name (else it counts as no partition).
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
  static void SetIntoClause(P& p, yySymType& out, const yySymType& into) {
    static_cast<typename T::SelectStmt*>(out.statement)
        ->SetIntoClause(p.GetArena(), NodeIn<typename T::IntoClause>(into));
    out.depth = std::max(out.depth, into.depth);
  }

  // Lists travel in a bare node of type C (named, as the member m may belong
  // to one of its bases).
  template <class C, class M, class E>
  static void startList(P& p, yySymType& out, M m, E first, int depth) {
    auto* carrier = p.GetArena().template New<C>();
    (carrier->*m).push_back(p.GetArena(), first);
    reset(out);
    out.item = ItemOf(carrier);
    out.depth = depth;
  }

  template <class C, class M, class E>
  static void appendList(P& p, yySymType& out, const yySymType& list, M m, E next, int depth) {
    (NodeIn<C>(list)->*m).push_back_sole(p.GetArena(), next);
    out.item = list.item;
    out.depth = std::max(list.depth, depth);
  }

  // VALUES rows, carried in a bare INSERT.
  static void NewValuesList(P& p, yySymType& out, const yySymType& row) {
    startList<typename T::InsertStmt>(p, out, &T::InsertStmt::Lists, rowOf(row), row.depth);
  }

  static void AppendValuesList(P& p, yySymType& out, const yySymType& list, const yySymType& row) {
    appendList<typename T::InsertStmt>(p, out, list, &T::InsertStmt::Lists, rowOf(row), row.depth);
  }

  // ROW(...) rows, carried in a bare query block.
  static void NewRowStmtList(P& p, yySymType& out, const yySymType& row) {
    Arena& a = p.GetArena();
    auto* carrier = a.template New<typename T::SelectStmt>();
    carrier->MutableLists(a).push_back(a, NodeIn<typename T::RowExpr>(row));
    reset(out);
    out.item = ItemOf(carrier);
    out.depth = row.depth;
  }

  static void AppendRowStmtList(P& p, yySymType& out, const yySymType& list, const yySymType& row) {
    Arena& a = p.GetArena();
    NodeIn<typename T::SelectStmt>(list)->MutableLists(a).push_back_sole(
        a, NodeIn<typename T::RowExpr>(row));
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

  // The hints a carrier holds, as a member or through its accessor.
  static const auto& carriedHints(const typename T::HintCarrier& c) {
    if constexpr (requires { c.TableHints(); }) {
      return c.TableHints();
    } else {
      return c.TableHints;
    }
  }
  using Hints =
      std::remove_cvref_t<decltype(carriedHints(std::declval<const typename T::HintCarrier&>()))>;

  // The hints of a hint-comment cell (none for a cell without one).
  static Hints hintsOf(const yySymType& hints) {
    typename T::HintCarrier* c = nullptr;
    if constexpr (T::kHintsInStatement) {
      c = hints.statement ? ast::dyn_cast<typename T::HintCarrier>(hints.statement) : nullptr;
    } else {
      c = NodeIn<typename T::HintCarrier>(hints);
    }
    return c ? carriedHints(*c) : Hints{};
  }

  // The name of an alias cell (empty when none was written).
  static CIStrPro aliasOf(P& p, const yySymType& alias) {
    if (!flagOf(alias)) return {};
    return CIStrProIn(p.GetArena(), alias.ident, alias.doubleQuoted);
  }

  static typename T::TableRefsClause* refsOver(P& p, typename T::Join* j) {
    auto* c = p.GetArena().template New<typename T::TableRefsClause>();
    c->TableRefs = j;
    return c;
  }

  // A table as the references of a statement: a join over its table source,
  // also given in source when asked for.
  static typename T::TableRefsClause* tableRefs(P& p, ast::Node* table,
                                                typename T::TableSource** source = nullptr) {
    Arena& a = p.GetArena();
    auto* ts = a.template New<typename T::TableSource>();
    ts->Source = table;
    auto* j = a.template New<typename T::Join>();
    j->Left = ts;
    if (source != nullptr) *source = ts;
    return refsOver(p, j);
  }

  static void statementResult(yySymType& out, ast::StmtNode* s, int depth) {
    reset(out);
    out.statement = s;
    out.depth = depth;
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
        for (const CIStrPro& n : carrier->ForceIndexNameList()) {
          r->DataItemList.push_back(a, CIStrIn(a, n.O));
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

  // ---- SET items ----

  // column = value; false past the depth limit.
  static bool NewSetItem(P& p, yySymType& out, const yySymType& col, const yySymType& e) {
    auto* a = p.GetArena().template New<typename T::Assignment>();
    a->Column = static_cast<ast::ColumnNameExpr*>(col.expr)->Name;
    a->Expr = e.expr;
    return setItemResult(p, out, a, e.depth);
  }

  // (columns) = subquery.
  static bool NewSetItemOfColumns(P& p, yySymType& out, const yySymType& cols,
                                  const yySymType& sub) {
    auto* a = p.GetArena().template New<typename T::Assignment>();
    a->Columns = columnsOf(p, cols);
    if constexpr (requires { a->ColumnsPresent; }) a->ColumnsPresent = true;
    a->Expr = sub.expr;
    return setItemResult(p, out, a, sub.depth);
  }

  static bool setItemResult(P& p, yySymType& out, typename T::Assignment* a, int depth) {
    reset(out);
    out.item = ItemOf(a);
    if constexpr (T::kSetItemNests) return deeper(p, out, depth);
    out.depth = depth;
    return true;
  }

  // SET items, carried in a bare T::AssignmentCarrier.
  static void NewSetItemList(P& p, yySymType& out, const yySymType& item) {
    startList<typename T::AssignmentCarrier>(p, out, T::kAssignments,
                                             NodeIn<typename T::Assignment>(item), item.depth);
  }

  static void AppendSetItemList(P& p, yySymType& out, const yySymType& list,
                                const yySymType& item) {
    appendList<typename T::AssignmentCarrier>(p, out, list, T::kAssignments,
                                              NodeIn<typename T::Assignment>(item), item.depth);
  }

  // ---- DELETE ----

  // A DELETE with its hints, WHERE and RETURNING (when given).
  static typename T::DeleteStmt* newDelete(P& p, const yySymType& hints, const yySymType& where,
                                           const yySymType* returning) {
    auto* d = p.GetArena().template New<typename T::DeleteStmt>();
    d->TableHints = hintsOf(hints);
    d->Where = where.expr;
    if (returning != nullptr) d->Returning = NodeIn<typename T::ReturningClause>(*returning);
    return d;
  }

  // DELETE of one table: with PARTITION the alias names the partition.
  // limit: the row limit, in the forms that take one here.
  static void NewDeleteStmt(P& p, yySymType& out, const yySymType& hints, const yySymType& table,
                            const yySymType& partition, const yySymType& alias,
                            const yySymType& where, const yySymType& returning,
                            const yySymType* limit) {
    auto* d = newDelete(p, hints, where, &returning);
    typename T::TableSource* ts = nullptr;
    d->TableRefs = tableRefs(p, NodeIn<ast::TableName>(table), &ts);
    if (flagOf(partition) && (T::kEmptyPartitionKept || !partition.ident.empty())) {
      d->Partition = p.GetArena().template New<typename T::Partition>();
      d->Partition->PartitionName = aliasOf(p, partition);
      d->Partition->AsName = aliasOf(p, alias);
    } else {
      ts->SetAsName(p.GetArena(), aliasOf(p, alias));
    }
    if (limit != nullptr) d->Limit = NodeIn<typename T::Limit>(*limit);
    statementResult(out, d, std::max(where.depth, returning.depth));
  }

  // DELETE tables FROM references; returning, where the form has one.
  static void NewMultiDeleteStmt(P& p, yySymType& out, const yySymType& hints,
                                 const yySymType& tables, const yySymType& refs,
                                 const yySymType& where, const yySymType* returning) {
    auto* d = newDelete(p, hints, where, returning);
    d->IsMultiTable = true;
    d->BeforeFrom = true;
    d->Tables = NodeIn<typename T::DeleteTableList>(tables);
    d->TableRefs = refsOver(p, NodeIn<typename T::Join>(refs));
    int rd = returning ? returning->depth : 0;
    statementResult(out, d, std::max({refs.depth, where.depth, rd}));
  }

  // ---- MERGE ----

  static typename T::MergeStmt* newMerge(P& p, const yySymType& hints, const yySymType& table,
                                         const yySymType& alias, const yySymType& on,
                                         const yySymType& clause) {
    Arena& a = p.GetArena();
    auto* m = a.template New<typename T::MergeStmt>();
    m->InsertTarget = a.template New<typename T::TableSource>();
    m->InsertTarget->Source = NodeIn<ast::TableName>(table);
    m->InsertTarget->SetAsName(a, aliasOf(p, alias));
    m->BracketsOn = on.expr;
    m->MergeUpdateInsert = NodeIn<typename T::MergeClause>(clause);
    m->TableHints = hintsOf(hints);
    return m;
  }

  // USING a table factor; false for a join list in parentheses, which is no
  // table source.
  static bool NewMergeStmt(P& p, yySymType& out, const yySymType& hints, const yySymType& table,
                           const yySymType& alias, const yySymType& source, const yySymType& on,
                           const yySymType& clause) {
    auto* src = NodeIn<typename T::TableSource>(source);
    if (src == nullptr) return false;
    auto* m = newMerge(p, hints, table, alias, on, clause);
    m->UsingSource = src;
    statementResult(out, m, std::max({source.depth, on.depth, clause.depth}));
    return true;
  }

  // USING (VALUES rows) alias (columns).
  static void NewMergeValuesStmt(P& p, yySymType& out, const yySymType& hints,
                                 const yySymType& table, const yySymType& alias,
                                 const yySymType& rows, const yySymType& valuesAlias,
                                 const yySymType& cols, const yySymType& on,
                                 const yySymType& clause) {
    auto* m = newMerge(p, hints, table, alias, on, clause);
    auto* carrier = NodeIn<typename T::InsertStmt>(rows);
    if (carrier != nullptr) m->UsingValuesLists = carrier->Lists;
    m->UsingAsName = aliasOf(p, valuesAlias);
    m->Columns = columnsOf(p, cols);
    if constexpr (requires { m->ColumnsPresent; }) m->ColumnsPresent = true;
    statementResult(out, m, std::max({rows.depth, on.depth, clause.depth}));
  }
};

}  // namespace quorin::common::lexer
