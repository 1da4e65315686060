// INSERT, INSERT ALL, the SET item and CALL of the Oracle tree.
#pragma once

#include <string_view>
#include <tuple>
#include <utility>

#include "common/ast/shapes/utility.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::oracle_parser::ast {

// Assignment: the shape of common/ast/shapes/dml.h as it is.
QUORIN_DECLARE_SHAPE_NODE(Assignment, DmlShapeTypes)

// A single-table INSERT or REPLACE (common/ast/shapes/dml.h) with its
// RETURNING clause.
class InsertStmt final : public common::ast::InsertStmtShape<InsertStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertStmt);
  ReturningClause* Returning = nullptr;

  // Partition and Returning are owned but not walked.
  static constexpr auto ChildSlots() {
    return common::ast::TupleCat(BodySlots(),
                                 common::ast::Tuple(Unwalked(Opt(&InsertStmt::Returning))));
  }
};

// One INTO target of INSERT ALL (common/ast/shapes/dml.h).
class InsertIntoClause final
    : public common::ast::InsertIntoClauseShape<InsertIntoClause, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertIntoClause);
  bool ColumnsPresent = false;
};

// InsertAllWhenThenClause, InsertAllElseClause, InsertAllStmt: the shapes of
// common/ast/shapes/dml.h as they are.
QUORIN_DECLARE_SHAPE_NODE(InsertAllWhenThenClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(InsertAllElseClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(InsertAllStmt, DmlShapeTypes)

// A column or a user variable.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnNameOrUserVar, ColumnNameOrUserVar, VariableExpr)

// CALL procedure(args).
QUORIN_DECLARE_PRINTED_SHAPE_NODE(CallStmt, CallStmt, FuncCallExpr)

}  // namespace quorin::oracle_parser::ast

QUORIN_EXTERN_SHAPE(InsertAllWhenThenClause, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertAllElseClause, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertAllStmt, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(Assignment, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertStmt, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertIntoClause, quorin::oracle_parser::ast, DmlShapeTypes)
