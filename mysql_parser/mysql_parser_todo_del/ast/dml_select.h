// Query blocks, WITH clauses, INTO targets and set operations of the MySQL
// output tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/dml.h"
#include "common/ast/shapes/records.h"
#include "common/ast/shapes/utility.h"
#include "common/dbbase/privilege.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

class CommonTableExpression;
class WithClause;
class SetOprSelectList;
class SelectStmt;
class Assignment;
class ReturningClause;
class DeleteTableList;

// INTO / BULK COLLECT INTO targets after a select list.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IntoClause, IntoClause, Node, FieldList)

QUORIN_SELECT_ENUMS(SetOprMinus)

// The tree's types the query-block, WITH clause, set-operation, UPDATE and
// DELETE shapes name (common/ast/shapes/dml.h).
struct QueryShapeTypes {
  using Print = PrintTraits;
  using TableRefsClause = ast::TableRefsClause;
  using FieldList = ast::FieldList;
  using GroupByClause = ast::GroupByClause;
  using HavingClause = ast::HavingClause;
  using WindowSpec = ast::WindowSpec;
  using OrderByClause = ast::OrderByClause;
  using ByItem = ast::ByItem;
  using Limit = ast::Limit;
  using SelectLockInfo = ast::SelectLockInfo;
  using SelectIntoOption = ast::SelectIntoOption;
  using SetOprType = ast::SetOprType;
  using SelectStmtKind = ast::SelectStmtKind;
  using RowExpr = ast::RowExpr;
  using SelectStmt = ast::SelectStmt;
  using SubqueryExpr = ast::SubqueryExpr;
  using CommonTableExpression = ast::CommonTableExpression;
  using WithClause = ast::WithClause;
  using SetOprSelectList = ast::SetOprSelectList;
  using SelectHint = ast::TableOptimizerHint;
  using SelectInto = ast::IntoClause;
  using TableOptimizerHint = ast::TableOptimizerHint;
  using Assignment = ast::Assignment;
  using ReturningClause = ast::ReturningClause;
  using DeleteTableList = ast::DeleteTableList;
  // This tree has no PARTITION(name) node: the shape's member stays empty.
  using Partition = common::ast::Node;
};

// Options of a query block; neither printed nor walked (common/ast/shapes/dml.h).
using SelectStmtOpts = common::ast::SelectStmtOptsOf<QueryShapeTypes>;

// One query block: SELECT, TABLE or VALUES form. Its field `Kind` hides
// Node::Kind(); reach the kind tag through a Node pointer.
class SelectStmt final : public common::ast::SelectStmtShape<SelectStmt, QueryShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kSelectStmt);
  // The INTO OUTFILE option and SelectStmtOpts are copied, their nodes not
  // walked.
  static constexpr auto ChildSlots() {
    return common::ast::TupleCat(
        HeadSlots(), ClauseSlots(), IntoOptionSlots(),
        common::ast::Tuple(
            In(&SelectStmt::SelectStmtOpts, Unwalked(Each(&ast::SelectStmtOpts::TableHints)))));
  }
};

// A named subquery of a WITH clause, WITH [RECURSIVE] cte, ... followed by
// one blank, and the operands of a set operation (common/ast/shapes/dml.h):
// operands that are neither selects nor lists are skipped; a later operand
// without an operator of the enumeration fails with the not-supported state.
QUORIN_DECLARE_SHAPE_NODE(CommonTableExpression, QueryShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(WithClause, QueryShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SetOprSelectList, QueryShapeTypes)

// A query made of set operations.
QUORIN_DECLARE_SHAPE_NODE(SetOprStmt, QueryShapeTypes)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_EXTERN_SHAPE(SelectStmt, quorin::mysql_parser::mysql_parser_todo_del::ast, QueryShapeTypes)
QUORIN_EXTERN_SHAPE(SetOprStmt, quorin::mysql_parser::mysql_parser_todo_del::ast, QueryShapeTypes)
QUORIN_EXTERN_SHAPE(CommonTableExpression, quorin::mysql_parser::mysql_parser_todo_del::ast,
                    QueryShapeTypes)
QUORIN_EXTERN_SHAPE(WithClause, quorin::mysql_parser::mysql_parser_todo_del::ast, QueryShapeTypes)
QUORIN_EXTERN_SHAPE(SetOprSelectList, quorin::mysql_parser::mysql_parser_todo_del::ast,
                    QueryShapeTypes)
