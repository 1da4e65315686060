// INSERT, INSERT ALL, the SET item and CALL of the Oracle tree.
#pragma once

#include <string_view>
#include <tuple>
#include <utility>

#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::oracle_parser::ast {

// column=value, (c1,c2)=value, or a fixed Action text.
class Assignment final : public NodeImpl<Assignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kAssignment);
  ast::ColumnName* Column = nullptr;
  ExprNode* Expr = nullptr;  // set whenever Action is empty
  // Printed in place of the whole item when not empty ("NOTHING").
  std::string_view Action;
  List<ast::ColumnName*> Columns;

  // Columns before Expr.
  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&Assignment::Column), Each(&Assignment::Columns), Opt(&Assignment::Expr));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// A single-table INSERT or REPLACE.
class InsertStmt final : public NodeImpl<InsertStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertStmt);
  bool IsReplace = false;
  bool IgnoreErr = false;
  TableRefsClause* Table = nullptr;  // always set
  List<ast::ColumnName*> Columns;
  // The column list prints (also when empty).
  bool ColumnsPresent = false;
  // The VALUES rows.
  List<List<ExprNode*>> Lists;
  List<Assignment*> Setlist;
  common::dbbase::PriorityEnum Priority{};
  List<Assignment*> OnDuplicate;
  // A SelectStmt or SetOprStmt.
  Node* Select = nullptr;
  List<TableOptimizerHint*> TableHints;
  ast::Partition* Partition = nullptr;
  // One complete statement per VALUES row, joined by ";".
  bool IsMultiInsert = false;
  // Printed after each statement.
  std::string_view AdditionalContent;
  ReturningClause* Returning = nullptr;

  // Partition and Returning are owned but not walked.
  static constexpr auto ChildSlots() {
    return std::tuple(HintSlot(&InsertStmt::TableHints), Opt<ResultSetNode>(&InsertStmt::Select),
                      Opt(&InsertStmt::Table), Each(&InsertStmt::Columns),
                      common::ast::Rows(&InsertStmt::Lists), Each(&InsertStmt::Setlist),
                      Each(&InsertStmt::OnDuplicate), Unwalked(Opt(&InsertStmt::Partition)),
                      Unwalked(Opt(&InsertStmt::Returning)));
  }
  // Rows are read by position; printing leaves the tree as it is.
  Status Restore(RestoreCtx& ctx) override;

  // The WHERE of a SelectStmt source.
  ExprNode* WhereExpr() const;
  void SetWhereExpr(ExprNode* e);
  // The FROM join of a SelectStmt source.
  std::pair<Join*, bool> TableRefsJoin() const;
};

// One INTO target of INSERT ALL.
class InsertIntoClause final : public NodeImpl<InsertIntoClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertIntoClause);
  TableRefsClause* Table = nullptr;  // always set
  List<ast::ColumnName*> Columns;
  bool ColumnsPresent = false;
  // The one VALUES row.
  List<ExprNode*> Lists;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&InsertIntoClause::Table), Each(&InsertIntoClause::Columns),
                      Each(&InsertIntoClause::Lists));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// WHEN Expr THEN INTO ...
class InsertAllWhenThenClause final : public NodeImpl<InsertAllWhenThenClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertAllWhenThenClause);
  ExprNode* Expr = nullptr;  // always set
  List<InsertIntoClause*> InsertIntoClauseList;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&InsertAllWhenThenClause::Expr),
                      Each(&InsertAllWhenThenClause::InsertIntoClauseList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// ELSE INTO ...
class InsertAllElseClause final : public NodeImpl<InsertAllElseClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertAllElseClause);
  List<InsertIntoClause*> InsertIntoClauseList;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&InsertAllElseClause::InsertIntoClauseList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// INSERT ALL with conditional or unconditional INTO clauses and a query.
class InsertAllStmt final : public NodeImpl<InsertAllStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertAllStmt);
  List<TableOptimizerHint*> TableHints;
  List<InsertAllWhenThenClause*> InsertAllWhenThenList;
  InsertAllElseClause* InsertAllElse = nullptr;
  List<InsertIntoClause*> InsertIntoClauseList;
  // A SelectStmt or SetOprStmt.
  Node* Select = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(
        HintSlot(&InsertAllStmt::TableHints), Each(&InsertAllStmt::InsertAllWhenThenList),
        Opt(&InsertAllStmt::InsertAllElse), Each(&InsertAllStmt::InsertIntoClauseList),
        Opt<ResultSetNode>(&InsertAllStmt::Select));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// A column or a user variable.
class ColumnNameOrUserVar final : public NodeImpl<ColumnNameOrUserVar> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnNameOrUserVar);
  ast::ColumnName* ColumnName = nullptr;
  VariableExpr* UserVar = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ColumnNameOrUserVar::ColumnName), Opt(&ColumnNameOrUserVar::UserVar));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// CALL procedure(args).
class CallStmt final : public NodeImpl<CallStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCallStmt);
  FuncCallExpr* Procedure = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&CallStmt::Procedure)); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
