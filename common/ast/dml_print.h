// Printing of the data-changing statements both parser trees have: INSERT,
// INSERT ALL, UPDATE, DELETE and MERGE with their assignments and rows.
//
// As expr_print.h: each tree's node calls the template here with itself and
// its PrintTraits, which say where the trees print differently:
//   RestoreStmtHints(ctx, hints, stmt, elemFormat)
//                             the /*+ ... */ comment after the statement verb;
//                             stmt names the statement, elemFormat is the
//                             annotation of hint i
//   ResultSetTypeName(n)      the type name a wrong query source is reported with
//   kAbsentByField            an absent column or assignment is reported by its
//                             field ("InsertStmt.Columns"), else by its type
//                             ("ColumnName")
//   kMergeWithoutSource       the failure text of a MERGE with no USING source
//   kMergeNeedsBranch         a MERGE clause with neither branch fails (else
//                             nothing prints)
//   kMergeRowByNode           the row of WHEN NOT MATCHED prints as its own node
//                             (else its values print as the clause's)
//   kColumnOrVarNeedsOne      a column-or-variable holding neither fails (else
//                             nothing prints)
// What a node has decides the rest: a ColumnsPresent member prints the column
// list when set even empty, a Returning member prints after the statement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/node.h"
#include "common/ast/print_guards.h"
#include "common/dbbase/privilege.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// Picks, per tree, the name an absent list element is reported under. The choice is fixed at
// compile time and both arguments are literals at the call sites here, so the returned view stays
// valid. For a missing assignment column, a tree with kAbsentByField reports "Assignment.Columns"
// and the other reports "ColumnName".
template <class Tree>
constexpr std::string_view AbsentName(std::string_view field, std::string_view type) {
  return Tree::kAbsentByField ? field : type;
}

// Whether a node's column list prints.
template <class N>
bool ColumnsShown(const N& n) {
  // The requires test asks whether this node type has a ColumnsPresent member at all. Because N is
  // a template parameter, a missing member selects the else branch instead of failing to compile,
  // so one helper serves both trees' nodes.
  if constexpr (requires { n.ColumnsPresent; }) {
    // Either sign is enough: a filled list prints even with the flag unset, and a set flag with no
    // names prints the empty pair " ()".
    return n.ColumnsPresent || !n.Columns.empty();
  } else {
    return !n.Columns.empty();
  }
}

// The priority keyword followed by " " (nothing for none); a value outside
// the enumeration fails with the stack added.
inline Status RestorePriority(RestoreCtx& ctx, dbbase::PriorityEnum p) {
  if (Status st = dbbase::Restore(&p, ctx); !st.ok()) return AddStack(std::move(st));
  // The separator belongs to the priority. Callers have already written a trailing space after the
  // verb, so adding one for NoPriority would leave two spaces before the next keyword.
  if (p != dbbase::NoPriority) ctx.WritePlain(" ");
  return Status::OK();
}

// Prints "(" a "," b ")" for rows first..end, rows separated by ","; an
// absent member is Absent(where), a failure of member j of row i is annotated
// with elemFormat (a pattern with two positions: row, member).
inline Status RestoreRows(RestoreCtx& ctx, const List<List<ExprNode*>>& rows, std::size_t first,
                          std::size_t end, std::string_view where, std::string_view elemFormat) {
  // Both bounds are checked, so an end past the list stops at the last row and an empty range
  // writes nothing. The index i counts from the start of the whole list, not from first. When rows
  // 2..3 are printed alone, a failure in the second member is still reported as [2][1].
  for (std::size_t i = first; i < end && i < rows.size(); i++) {
    // The comparison is with first, not 0, so a range starting at row 2 does not begin with a
    // comma.
    if (i > first) ctx.WritePlain(",");
    ctx.WritePlain("(");
    const List<ExprNode*>& row = rows[i];
    // An empty row skips this loop and prints as "()".
    for (std::size_t j = 0; j < row.size(); j++) {
      if (j > 0) ctx.WritePlain(",");
      if (Status st = RestoreChild(row[j], ctx, where); !st.ok()) {
        // The indexes are cast to one fixed integer type for the two positions of the pattern. A
        // failure returns at once, and nothing here takes back the text already written to ctx.
        return Status(errors::Annotatef(st.error(), elemFormat, static_cast<int64_t>(i),
                                        static_cast<int64_t>(j)));
      }
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

// Prints " (" names "," ")"; an absent name is Absent(where), a failure of
// name i is annotated with elemFormat.
template <class C>
Status RestoreColumnList(RestoreCtx& ctx, const List<C*>& cols, std::string_view where,
                         std::string_view elemFormat) {
  // The leading space is written here because callers come straight from a table, partition or
  // source that is not followed by one. The parentheses print whatever the list holds, so callers
  // test ColumnsShown first.
  ctx.WritePlain(" (");
  if (Status st = RestoreList(cols, ctx, ",", where, elemFormat); !st.ok()) return st;
  ctx.WritePlain(")");
  return Status::OK();
}

// " " and the query rows come from: a SelectStmt or SetOprStmt, else the
// typeError pattern with the node's type name.
template <class Tree>
Status RestoreQuerySource(RestoreCtx& ctx, Node* select, std::string_view typeError,
                          std::string_view where) {
  ctx.WritePlain(" ");
  // A null query takes the same error path as a node of the wrong kind. ResultSetTypeName is
  // therefore called with null as well and has to accept it. Callers for which the query is
  // optional test for null before coming here.
  if (select == nullptr ||
      (select->Kind() != Tree::kSelectKind && select->Kind() != Tree::kSetOprKind)) {
    return Status(errors::Errorf(typeError, Tree::ResultSetTypeName(select)));
  }
  // The status goes to AnnotateRestore without an ok() test, here and in several other returns of
  // these templates, so they depend on a successful status coming back as success.
  return AnnotateRestore(select->Restore(ctx), where);
}

// Compiles to a plain OK for node types without a Returning member, so shared statement templates
// can call it unconditionally. It writes no space of its own, unlike the Order and Limit steps, so
// the separator has to come from the Returning node.
template <class N>
Status RestoreReturning(N& n, RestoreCtx& ctx, std::string_view where) {
  if constexpr (requires { n.Returning; }) {
    if (n.Returning != nullptr) {
      if (Status st = n.Returning->Restore(ctx); !st.ok()) return AnnotateRestore(st, where);
    }
  }
  return Status::OK();
}

// Prints one assignment in one of three shapes: the raw Action text, a single column such as a=1,
// or a column list such as (a,b)=expr. Action wins over the rest, and a node with neither Column
// nor Columns prints just "=" and the expression.
template <class Tree, class N>
Status RestoreAssignment(N& n, RestoreCtx& ctx) {
  // Action replaces the whole assignment and is written as it stands, with no quoting or keyword
  // casing applied; Column, Columns and Expr are then not looked at, not even for being absent.
  if (!n.Action.empty()) {
    ctx.WritePlain(n.Action);
    return Status::OK();
  }
  if (n.Column != nullptr) {
    if (Status st = n.Column->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "Assignment.Column");
    }
  }
  // Column and Columns are tested independently, so nothing here makes them exclude each other.
  // RestoreColumnList brings its own leading space, which after " SET " simply adds a second
  // blank.
  if (ColumnsShown(n)) {
    if (Status st =
            RestoreColumnList(ctx, n.Columns, AbsentName<Tree>("Assignment.Columns", "ColumnName"),
                              "An error occurred while restore Assignment.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  ctx.WritePlain("=");
  return AnnotateRestore(RestoreChild(n.Expr, ctx, "Assignment.Expr"), "Assignment.Expr");
}

// ---- INSERT ----

// One INSERT of rows first..end (all rows when it is the only one).
template <class Tree, class N>
Status RestoreInsertOne(N& n, RestoreCtx& ctx, std::size_t first, std::size_t end) {
  // REPLACE shares this node and all the clauses below. Each word up to INTO carries its own
  // trailing space, so optional parts can drop out without leaving gaps or joined words.
  ctx.WriteKeyWord(n.IsReplace ? "REPLACE " : "INSERT ");
  if (Status st =
          Tree::RestoreStmtHints(ctx, n.TableHints, "InsertStmt",
                                 "An error occurred while restore InsertStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st = RestorePriority(ctx, n.Priority); !st.ok()) return st;
  if (n.IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(n.Table, ctx, "InsertStmt.Table"); !st.ok()) {
    return AnnotateRestore(st, "InsertStmt.Table");
  }
  // No space is written before the partition, so its node has to start with one.
  if (n.Partition != nullptr) {
    if (Status st = n.Partition->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "InsertStmt.Partition");
    }
  }
  if (ColumnsShown(n)) {
    if (Status st =
            RestoreColumnList(ctx, n.Columns, AbsentName<Tree>("InsertStmt.Columns", "ColumnName"),
                              "An error occurred while restore InsertStmt.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  // An empty range means the rows come from Select or Setlist, so the VALUES keyword must not
  // appear. The three sources are tested separately: the node, not this code, ensures that only
  // one is filled.
  if (first < end) {
    ctx.WriteKeyWord(" VALUES ");
    if (Status st = RestoreRows(ctx, n.Lists, first, end, "InsertStmt.Lists",
                                "An error occurred while restore InsertStmt.Lists[%d][%d]");
        !st.ok()) {
      return st;
    }
  }
  if (n.Select != nullptr) {
    if (Status st = RestoreQuerySource<Tree>(ctx, n.Select, "InsertStmt.Select 的类型不正确：%s",
                                             "InsertStmt.Select");
        !st.ok()) {
      return st;
    }
  }
  if (!n.Setlist.empty()) {
    ctx.WriteKeyWord(" SET ");
    if (Status st = RestoreList(n.Setlist, ctx, ",", "InsertStmt.Setlist",
                                "An error occurred while restore InsertStmt.Setlist[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (Status st = RestoreReturning(n, ctx, "InsertStmt.Returning"); !st.ok()) return st;
  if (!n.OnDuplicate.empty()) {
    ctx.WriteKeyWord(" ON DUPLICATE KEY UPDATE ");
    if (Status st = RestoreList(n.OnDuplicate, ctx, ",", "InsertStmt.OnDuplicate",
                                "An error occurred while restore InsertStmt.OnDuplicate[%d]");
        !st.ok()) {
      return st;
    }
  }
  // Free text appended after all other clauses, written unchanged apart from the space in front.
  // In a multi-row split it is repeated in each statement.
  if (!n.AdditionalContent.empty()) {
    ctx.WritePlain(" ");
    ctx.WritePlain(n.AdditionalContent);
  }
  return Status::OK();
}

// A multi-row insert that asks for it prints one statement a row, joined by ";".
template <class Tree, class N>
Status RestoreInsertStmt(N& n, RestoreCtx& ctx) {
  const std::size_t rows = n.Lists.size();
  // Fewer than two rows must take the single path: an insert fed by a query or by SET has zero
  // rows, and the loop below would print nothing for it.
  if (!n.IsMultiInsert || rows < 2) return RestoreInsertOne<Tree>(n, ctx, 0, rows);
  // Each pass prints a complete statement with a one-row range, repeating hints, columns and
  // trailing clauses. Three rows give the ranges 0..1, 1..2 and 2..3. With rows (1) and (2) on
  // table t the result has the form INSERT INTO t VALUES (1);INSERT INTO t VALUES (2). No ";"
  // follows the last one.
  for (std::size_t i = 0; i < rows; i++) {
    if (i > 0) ctx.WritePlain(";");
    if (Status st = RestoreInsertOne<Tree>(n, ctx, i, i + 1); !st.ok()) return st;
  }
  return Status::OK();
}

// One INTO target of INSERT ALL. Lists is a single flat row here, not a list of rows as in an
// INSERT statement, so the parentheses are written once around it and a failure carries one index.
// With Lists empty the clause ends after the table or its columns.
template <class Tree, class N>
Status RestoreInsertIntoClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(n.Table, ctx, "InsertIntoClause.Table"); !st.ok()) {
    return AnnotateRestore(st, "InsertIntoClause.Table");
  }
  if (ColumnsShown(n)) {
    if (Status st = RestoreColumnList(
            ctx, n.Columns, AbsentName<Tree>("InsertIntoClause.Columns", "ColumnName"),
            "An error occurred while restore InsertIntoClause.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  if (!n.Lists.empty()) {
    ctx.WriteKeyWord(" VALUES ");
    ctx.WritePlain("(");
    if (Status st = RestoreList(n.Lists, ctx, ",", "InsertIntoClause.Lists",
                                "An error occurred while restore InsertIntoClause.Lists[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

// One condition with the targets it feeds. The targets are joined by a space because
// RestoreInsertIntoClause starts with "INTO " and writes no separator before it.
template <class N>
Status RestoreInsertAllWhenThenClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("WHEN ");
  if (Status st = RestoreChild(n.Expr, ctx, "InsertAllWhenThenClause.Expr"); !st.ok()) {
    return AnnotateRestore(st, "InsertAllWhenThenClause.Expr");
  }
  ctx.WriteKeyWord(" THEN ");
  return RestoreList(
      n.InsertIntoClauseList, ctx, " ", "InsertAllWhenThenClause.InsertIntoClauseList",
      "An error occurred while restore InsertAllWhenThenClause.InsertIntoClauseList[%d]");
}

template <class N>
Status RestoreInsertAllElseClause(N& n, RestoreCtx& ctx) {
  // The leading space is needed because the WHEN branches before it end without one and
  // RestoreInsertAllStmt adds none.
  ctx.WriteKeyWord(" ELSE ");
  return RestoreList(
      n.InsertIntoClauseList, ctx, " ", "InsertAllElseClause.InsertIntoClauseList",
      "An error occurred while restore InsertAllElseClause.InsertIntoClauseList[%d]");
}

// Covers both forms of INSERT ALL: the conditional one, with WHEN branches and an optional ELSE,
// and the plain one, with INTO clauses only. No separator is written between the ELSE part or the
// WHEN list and the plain list, so a node is expected to use one form, leaving the other's members
// empty.
template <class Tree, class N>
Status RestoreInsertAllStmt(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("INSERT ");
  if (Status st =
          Tree::RestoreStmtHints(ctx, n.TableHints, "InsertAllStmt",
                                 "An error occurred while restore InsertAllStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("ALL ");
  if (Status st =
          RestoreList(n.InsertAllWhenThenList, ctx, " ", "InsertAllStmt.InsertAllWhenThenList",
                      "An error occurred while restore InsertAllStmt.InsertAllWhenThenList[%d]");
      !st.ok()) {
    return st;
  }
  if (n.InsertAllElse != nullptr) {
    if (Status st = n.InsertAllElse->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "InsertAllStmt.InsertAllElse");
    }
  }
  if (Status st =
          RestoreList(n.InsertIntoClauseList, ctx, " ", "InsertAllStmt.InsertIntoClauseList",
                      "An error occurred while restore InsertAllStmt.InsertIntoClauseList[%d]");
      !st.ok()) {
    return st;
  }
  // The query is optional here. This test has to come first, because RestoreQuerySource treats a
  // null query as a type error.
  if (n.Select == nullptr) return Status::OK();
  return RestoreQuerySource<Tree>(ctx, n.Select, "InsertAllStmt.Select 的类型不正确：%s",
                                  "InsertAllStmt.Select");
}

// ---- small statements ----

template <class Tree, class N>
Status RestoreColumnNameOrUserVar(N& n, RestoreCtx& ctx) {
  if constexpr (Tree::kColumnOrVarNeedsOne) {
    if (n.ColumnName == nullptr && n.UserVar == nullptr) return Absent("ColumnNameOrUserVar");
  }
  // Where the tree does not insist on one of the two, a node with neither returns OK with no text
  // written. If both are set, both print, with no separator.
  if (n.ColumnName != nullptr) {
    if (Status st = n.ColumnName->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "ColumnNameOrUserVar.ColumnName");
    }
  }
  if (n.UserVar != nullptr) {
    if (Status st = n.UserVar->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "ColumnNameOrUserVar.UserVar");
    }
  }
  return Status::OK();
}

// The procedure is required: when it is null, RestoreChild reports it as absent, and that failure
// is annotated with the same field name.
template <class N>
Status RestoreCallStmt(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("CALL ");
  return AnnotateRestore(RestoreChild(n.Procedure, ctx, "CallStmt.Procedure"),
                         "CallStmt.Procedure");
}

// ---- UPDATE and DELETE ----

// WITH (its names in scope while scope lives), the verb, the hints and the
// priority.
template <class Tree, class N>
Status RestoreDmlHead(N& n, RestoreCtx& ctx, CteScope& scope, std::string_view verb,
                      std::string_view stmt, std::string_view hintsFormat) {
  // The scope object belongs to the caller. The names of WITH have to stay visible while the
  // tables and conditions after the head are printed, and a scope local to this function would end
  // on return. It is opened before the WITH clause itself prints, and stays unopened when there is
  // none.
  if (n.With != nullptr) {
    scope.Open(ctx);
    if (Status st = n.With->Restore(ctx); !st.ok()) return st;
  }
  ctx.WriteKeyWord(verb);
  if (Status st = Tree::RestoreStmtHints(ctx, n.TableHints, stmt, hintsFormat); !st.ok()) {
    return st;
  }
  return RestorePriority(ctx, n.Priority);
}

template <class Tree, class N>
Status RestoreUpdateStmt(N& n, RestoreCtx& ctx) {
  // Declared before the head is printed and kept to the end of the function, so names from WITH
  // remain in scope through the last clause and on every early return.
  CteScope scope;
  if (Status st = RestoreDmlHead<Tree>(n, ctx, scope, "UPDATE ", "UpdateStmt",
                                       "An error occurred while restore UpdateStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (n.IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = RestoreChild(n.TableRefs, ctx, "UpdateStmt.TableRefs"); !st.ok()) {
    return Annotate(st, "An error occur while restore UpdateStmt.TableRefs");
  }
  ctx.WriteKeyWord(" SET ");
  // Assignments are joined by ", " here, while the INSERT and MERGE lists use "," alone. Code that
  // compares printed text depends on this difference.
  if (Status st = RestoreList(n.List, ctx, ", ", AbsentName<Tree>("UpdateStmt.List", "Assignment"),
                              "An error occur while restore UpdateStmt.List[%d].assignment");
      !st.ok()) {
    return st;
  }
  if (n.From != nullptr) {
    ctx.WriteKeyWord(" FROM ");
    if (Status st = n.From->Restore(ctx); !st.ok()) return AnnotateRestore(st, "UpdateStmt.From");
  }
  if (n.Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = n.Where->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Where");
    }
  }
  // Order and Limit get their separating space from this function, while WHERE and FROM carry it
  // inside the keyword text.
  if (n.Order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Order->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Order");
    }
  }
  if (n.Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Limit");
    }
  }
  return RestoreReturning(n, ctx, "UpdateStmt.Returning");
}

// INTO table [PARTITION(p, ...)] of INSERT and REPLACE.
template <class N>
Status RestoreInsertInto(const N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(n.Table, ctx, "InsertStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore InsertStmt.Table");
  }
  // Without names the text ends after the table, which avoids an empty PARTITION() pair.
  if (n.PartitionNames.empty()) return Status::OK();
  ctx.WriteKeyWord(" PARTITION");
  ctx.WritePlain("(");
  // Partitions are read as plain names from the node and not through a partition node of their
  // own. For p0 and p1 the text has the form PARTITION(p0, p1), with any quoting left to
  // WriteName.
  for (std::size_t i = 0; i < n.PartitionNames.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    ctx.WriteName(n.PartitionNames[i].O);
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// The tables of DELETE: FROM refs, or for several tables "tables FROM refs"
// or "FROM tables USING refs".
template <class N>
Status RestoreDeleteTables(N& n, RestoreCtx& ctx) {
  // The two lambdas write only when called, so the branches below decide the order of the text
  // while the error names stay in one place. Both capture n and ctx by reference and must not
  // outlive this call.
  auto tables = [&]() {
    return AnnotateRestore(RestoreChild(n.Tables, ctx, "DeleteStmt.Tables"), "DeleteStmt.Tables");
  };
  auto refs = [&]() {
    return AnnotateRestore(RestoreChild(n.TableRefs, ctx, "DeleteStmt.TableRefs"),
                           "DeleteStmt.TableRefs");
  };
  // The single-table form reads only TableRefs; Tables and BeforeFrom have no effect on it.
  if (!n.IsMultiTable) {
    ctx.WriteKeyWord("FROM ");
    return refs();
  }
  // With target t1 and source refs, BeforeFrom gives "t1 FROM refs", and the other form gives
  // "FROM t1 USING refs". Tables is required in both, and a null one fails as absent.
  if (n.BeforeFrom) {
    if (Status st = tables(); !st.ok()) return st;
    ctx.WriteKeyWord(" FROM ");
    return refs();
  }
  ctx.WriteKeyWord("FROM ");
  if (Status st = tables(); !st.ok()) return st;
  ctx.WriteKeyWord(" USING ");
  return refs();
}

// Uses the same head and WITH scope handling as RestoreUpdateStmt, but Returning comes before
// Order and Limit here and last in UPDATE, so the two tails cannot be merged as they stand.
template <class Tree, class N>
Status RestoreDeleteStmt(N& n, RestoreCtx& ctx) {
  CteScope scope;
  if (Status st = RestoreDmlHead<Tree>(n, ctx, scope, "DELETE ", "DeleteStmt",
                                       "An error occurred while restore DeleteStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (n.Quick) ctx.WriteKeyWord("QUICK ");
  if (n.IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = RestoreDeleteTables(n, ctx); !st.ok()) return st;
  if (n.Partition != nullptr) {
    if (Status st = n.Partition->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "DeleteStmt.Partition");
    }
  }
  if (n.Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = n.Where->Restore(ctx); !st.ok()) return AnnotateRestore(st, "DeleteStmt.Where");
  }
  if (Status st = RestoreReturning(n, ctx, "DeleteStmt.Returning"); !st.ok()) return st;
  if (n.Order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Order->Restore(ctx); !st.ok()) return AnnotateRestore(st, "DeleteStmt.Order");
  }
  if (n.Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Limit->Restore(ctx); !st.ok()) return AnnotateRestore(st, "DeleteStmt.Limit");
  }
  return Status::OK();
}

// ---- MERGE ----

template <class N>
Status RestoreMergeUpdateClause(N& n, RestoreCtx& ctx) {
  // The leading space separates the branch from the closing parenthesis of ON, after which
  // RestoreMergeStmt writes nothing.
  ctx.WriteKeyWord(" WHEN MATCHED THEN UPDATE SET ");
  if (Status st = RestoreList(n.SetList, ctx, ",", "MergeUpdateClause.SetList",
                              "An error occurred while restore MergeUpdateClause.SetList[%d]");
      !st.ok()) {
    return st;
  }
  if (n.Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = n.Where->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "MergeUpdateClause.Where");
    }
  }
  // A second condition, separate from Where: it prints after the update's own WHERE and also when
  // that one is missing.
  if (n.DeleteWhere != nullptr) {
    ctx.WriteKeyWord(" DELETE WHERE ");
    if (Status st = n.DeleteWhere->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "MergeUpdateClause.DeleteWhere");
    }
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreMergeInsertClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord(" WHEN NOT MATCHED THEN INSERT ");
  // The space after the closing parenthesis belongs to the column list, so both shapes stay well
  // spaced: INSERT (a,b) VALUES (1,2) and INSERT VALUES (1,2).
  if (!n.InsertColumnNames.empty()) {
    ctx.WritePlain("(");
    if (Status st =
            RestoreList(n.InsertColumnNames, ctx, ",", "MergeInsertClause.InsertColumnNames",
                        "An error occurred while restore MergeInsertClause.InsertColumnNames[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(") ");
  }
  ctx.WriteKeyWord("VALUES ");
  // Tested before the branch below because both variants dereference InsertValues, one for its
  // Restore and the other for its Values.
  if (n.InsertValues == nullptr) {
    return AnnotateRestore(Absent("MergeInsertClause.InsertValues"),
                           "MergeInsertClause.InsertValues");
  }
  // When the row prints as its own node, no parentheses are written here, so that node has to
  // supply them. In the other variant this function writes them around the bare values, and a
  // failing value is annotated twice: with its index, then with the field.
  if constexpr (Tree::kMergeRowByNode) {
    if (Status st = n.InsertValues->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "MergeInsertClause.InsertValues");
    }
  } else {
    ctx.WritePlain("(");
    if (Status st =
            RestoreList(n.InsertValues->Values, ctx, ",", "MergeInsertClause.InsertValues",
                        "An error occurred while restore MergeInsertClause.InsertValues[%d]");
        !st.ok()) {
      return AnnotateRestore(st, "MergeInsertClause.InsertValues");
    }
    ctx.WritePlain(")");
  }
  if (n.Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = n.Where->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "MergeInsertClause.Where");
    }
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreMergeClause(N& n, RestoreCtx& ctx) {
  if constexpr (Tree::kMergeNeedsBranch) {
    if (n.Update == nullptr && n.Insert == nullptr) return Absent("MergeClause.Update");
  }
  // The two branches are independent and the update branch always prints first, whatever order the
  // source text had. Each starts with its own space, so either may stand alone.
  if (n.Update != nullptr) {
    if (Status st = n.Update->Restore(ctx); !st.ok())
      return AnnotateRestore(st, "MergeClause.Update");
  }
  if (n.Insert != nullptr) {
    if (Status st = n.Insert->Restore(ctx); !st.ok())
      return AnnotateRestore(st, "MergeClause.Insert");
  }
  return Status::OK();
}

template <class Tree, class N>
Status RestoreMergeStmt(N& n, RestoreCtx& ctx) {
  // Checked before the first keyword, so this failure leaves ctx without any text from the
  // statement.
  if (n.UsingSource == nullptr && n.UsingValuesLists.empty()) {
    return NotSupported(std::string(Tree::kMergeWithoutSource));
  }
  ctx.WriteKeyWord("MERGE ");
  if (Status st =
          Tree::RestoreStmtHints(ctx, n.TableHints, "MergeStmt",
                                 "An error occurred while restore MergeStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("INTO ");
  if (Status st = RestoreChild(n.InsertTarget, ctx, "MergeStmt.InsertTarget"); !st.ok()) {
    return AnnotateRestore(st, "MergeStmt.InsertTarget");
  }
  ctx.WriteKeyWord(" USING ");
  // UsingSource takes precedence: if it is set, UsingValuesLists and UsingAsName are ignored.
  if (n.UsingSource != nullptr) {
    if (Status st = n.UsingSource->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "MergeStmt.UsingSource");
    }
  } else {
    ctx.WriteKeyWord("( VALUES ");
    // Prints the whole list as one range. Rows (1,2) and (3,4) with alias v give the form ( VALUES
    // (1,2),(3,4)) AS v, and a column list, if shown, follows as (a,b).
    if (Status st = RestoreRows(
            ctx, n.UsingValuesLists, 0, n.UsingValuesLists.size(), "MergeStmt.UsingValuesLists",
            "An error occurred while restore MergeStmt.UsingValuesLists[%d][%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
    if (!n.UsingAsName.O.empty()) {
      ctx.WriteKeyWord(" AS ");
      ctx.WriteCiStr(n.UsingAsName);
    }
  }
  if (ColumnsShown(n)) {
    if (Status st =
            RestoreColumnList(ctx, n.Columns, AbsentName<Tree>("MergeStmt.Columns", "ColumnName"),
                              "An error occurred while restore MergeStmt.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  ctx.WriteKeyWord(" ON ");
  ctx.WritePlain("(");
  // The parentheses around the condition are written here, so BracketsOn needs to hold only the
  // expression. It is required, and a null one fails as absent after the opening parenthesis has
  // been written.
  if (Status st = RestoreChild(n.BracketsOn, ctx, "MergeStmt.BracketsOn"); !st.ok()) {
    return AnnotateRestore(st, "MergeStmt.BracketsOn");
  }
  ctx.WritePlain(")");
  // The clause node is required even in a tree that accepts one with neither branch. No space is
  // written before it because the WHEN keywords bring their own.
  return AnnotateRestore(RestoreChild(n.MergeUpdateInsert, ctx, "MergeStmt.MergeUpdateInsert"),
                         "MergeStmt.MergeUpdateInsert");
}

}  // namespace quorin::common::ast::print
