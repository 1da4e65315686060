// Query blocks, WITH clauses, INTO targets and set operations of the MySQL
// output tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/records.h"
#include "common/dbbase/privilege.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

class WithClause;

// INTO / BULK COLLECT INTO targets after a select list.
class IntoClause final : public NodeImpl<IntoClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kIntoClause);
  // INTO when set, else BULK COLLECT INTO.
  bool IntoClauseTp = false;
  FieldList* IntoClauseFieldList = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&IntoClause::IntoClauseFieldList)); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_SELECT_ENUMS(SetOprMinus)
// Empty for an absent operator.
std::string_view String(const std::optional<SetOprType>& t);

// Options of a query block; neither printed nor walked.
struct SelectStmtOpts {
  bool Distinct = false;
  bool SQLBigResult = false;
  bool SQLBufferResult = false;
  bool SQLCache = false;
  bool SQLSmallResult = false;
  bool CalcFoundRows = false;
  bool StraightJoin = false;
  common::dbbase::PriorityEnum Priority{};
  List<TableOptimizerHint*> TableHints;
  bool ExplicitAll = false;
};

// One query block: SELECT, TABLE or VALUES form. Its field `Kind` hides
// Node::Kind(); reach the kind tag through a Node pointer.
class SelectStmt final : public NodeImpl<SelectStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kSelectStmt);
  ast::SelectStmtOpts* SelectStmtOpts = nullptr;
  bool Distinct = false;
  // The FROM clause; the table of the TABLE form.
  TableRefsClause* From = nullptr;
  ExprNode* Where = nullptr;
  FieldList* Fields = nullptr;
  GroupByClause* GroupBy = nullptr;
  HavingClause* Having = nullptr;
  // The WINDOW clause, printed when it has members or WindowSpecsPresent is
  // set (present but empty fails with the not-supported state).
  List<WindowSpec*> WindowSpecs;
  bool WindowSpecsPresent = false;
  OrderByClause* OrderBy = nullptr;
  ast::Limit* Limit = nullptr;
  SelectLockInfo* LockInfo = nullptr;
  List<TableOptimizerHint*> TableHints;
  bool IsInBraces = false;
  // The WITH clause goes before the opening parenthesis.
  bool WithBeforeBraces = false;
  SelectIntoOption* SelectIntoOpt = nullptr;
  // The operator joining this block to the operand before it.
  std::optional<SetOprType> AfterSetOperator;
  SelectStmtKind Kind{};
  List<RowExpr*> Lists;
  WithClause* With = nullptr;
  bool AsViewSchema = false;
  bool IsDual = false;
  ast::IntoClause* IntoClause = nullptr;

  // TableHints are replaced only after every hint was visited; LockInfo's
  // tables come last (a copy owns a copy of LockInfo); the INTO OUTFILE
  // option and SelectStmtOpts are copied, their nodes not walked.
  static constexpr auto ChildSlots() {
    using Opts = ast::SelectStmtOpts;
    return std::tuple(
        Opt(&SelectStmt::With), Deferred(Each(&SelectStmt::TableHints)), Opt(&SelectStmt::Fields),
        Opt(&SelectStmt::IntoClause), Opt(&SelectStmt::From), Opt(&SelectStmt::Where),
        Opt(&SelectStmt::GroupBy), Opt(&SelectStmt::Having), Each(&SelectStmt::Lists),
        Each(&SelectStmt::WindowSpecs), Opt(&SelectStmt::OrderBy), Opt(&SelectStmt::Limit),
        In(&SelectStmt::LockInfo, Each(&SelectLockInfo::Tables)),
        Unwalked(Opt(&SelectStmt::SelectIntoOpt)),
        In(&SelectStmt::SelectStmtOpts, Unwalked(Each(&Opts::TableHints))));
  }
  Status Restore(RestoreCtx& ctx) override;

 private:
  Status restoreBody(RestoreCtx& ctx);
};

// A named subquery of a WITH clause.
class CommonTableExpression final : public NodeImpl<CommonTableExpression> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommonTableExpression);
  CIStrPro Name;
  SubqueryExpr* Query = nullptr;
  List<CIStrPro> ColNameList;
  // The name is visible inside its own query.
  bool IsRecursive = false;
  int ConsumerCount = 0;

  // Works on this node; Leave receives it.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Self), Opt(&CommonTableExpression::Query),
                      Data(&CommonTableExpression::ColNameList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// WITH [RECURSIVE] cte, ... followed by one blank.
class WithClause final : public NodeImpl<WithClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kWithClause);
  bool IsRecursive = false;
  List<CommonTableExpression*> CTEs;

  // Walks this node's CTEs without storing their answers; Leave receives it.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Self), Unstored(Each(&WithClause::CTEs)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The operands of a set operation.
class SetOprSelectList final : public NodeImpl<SetOprSelectList> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetOprSelectList);
  WithClause* With = nullptr;
  std::optional<SetOprType> AfterSetOperator;
  // SelectStmt or nested SetOprSelectList operands.
  List<Node*> Selects;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&SetOprSelectList::With), Each(&SetOprSelectList::Selects));
  }
  // Operands that are neither selects nor lists are skipped; a later operand
  // without an operator of the enumeration fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

// A query made of set operations.
class SetOprStmt final : public NodeImpl<SetOprStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetOprStmt);
  bool IsInBraces = false;
  SetOprSelectList* SelectList = nullptr;  // always set
  OrderByClause* OrderBy = nullptr;
  ast::Limit* Limit = nullptr;
  WithClause* With = nullptr;

  // Works on this node; Leave receives it.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Self), Opt(&SetOprStmt::With),
                      Opt(&SetOprStmt::SelectList), Opt(&SetOprStmt::OrderBy),
                      Opt(&SetOprStmt::Limit));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
