// INSERT, REPLACE and INSERT ALL of the MySQL tree, and the col = expr item
// that INSERT, UPDATE and MERGE share.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class InsertStmt final : public NodeImpl<InsertStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertStmt);
  bool IsReplace = false;
  bool IgnoreErr = false;
  TableRefsClause* Table = nullptr;  // always set
  List<ast::ColumnName*> Columns;
  // The column list was written (printed also when empty).
  bool ColumnsPresent = false;
  List<List<ExprNode*>> Lists;
  List<Assignment*> Setlist;
  PriorityEnum Priority = common::dbbase::NoPriority;
  List<Assignment*> OnDuplicate;
  // A SelectStmt or SetOprStmt.
  Node* Select = nullptr;
  List<TableOptimizerHint*> TableHints;
  ast::Partition* Partition = nullptr;  // not walked
  // One statement per VALUES row, joined by ";".
  bool IsMultiInsert = false;
  // Printed after a blank at the end of each statement.
  std::string_view AdditionalContent;
  SelectStmt* LastInsertIdStmt = nullptr;  // not printed or walked
  // Printed once before the INSERT, followed by "; ".
  DeleteStmt* DeleteStmtBeforeInsert = nullptr;
  // Wrap in begin ... end; (with WithSlash a line holding "/").
  bool Transform2AnonymousBlock = false;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return std::tuple(
        Opt(&InsertStmt::DeleteStmtBeforeInsert), Deferred(Each(&InsertStmt::TableHints)),
        Opt<ResultSetNode>(&InsertStmt::Select), Opt(&InsertStmt::Table),
        Each(&InsertStmt::Columns), common::ast::Rows(&InsertStmt::Lists),
        Each(&InsertStmt::Setlist), Each(&InsertStmt::OnDuplicate),
        Unwalked(Opt(&InsertStmt::Partition)), Unwalked(Opt(&InsertStmt::LastInsertIdStmt)));
  }
  // Printing reads the rows and never changes the node.
  Status Restore(RestoreCtx& ctx) override;

  // The WHERE of a SelectStmt source, else none.
  ExprNode* WhereExpr() const;
  void SetWhereExpr(ExprNode* e);
  // The FROM join of a SelectStmt source.
  std::pair<Join*, bool> TableRefsJoin() const;
};

class InsertIntoClause final : public NodeImpl<InsertIntoClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertIntoClause);
  TableRefsClause* Table = nullptr;  // always set
  List<ast::ColumnName*> Columns;
  List<ExprNode*> Lists;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&InsertIntoClause::Table), Each(&InsertIntoClause::Columns),
                      Each(&InsertIntoClause::Lists));
  }
  Status Restore(RestoreCtx& ctx) override;
};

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

class InsertAllElseClause final : public NodeImpl<InsertAllElseClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertAllElseClause);
  List<InsertIntoClause*> InsertIntoClauseList;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&InsertAllElseClause::InsertIntoClauseList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// INSERT ALL [WHEN c THEN INTO ...] [ELSE INTO ...] [INTO ...] query.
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
        Deferred(Each(&InsertAllStmt::TableHints)), Each(&InsertAllStmt::InsertAllWhenThenList),
        Opt(&InsertAllStmt::InsertAllElse), Each(&InsertAllStmt::InsertIntoClauseList),
        Opt<ResultSetNode>(&InsertAllStmt::Select));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
