// Visitors over the MySQL tree that the request driver and the MySQL
// converters run on parsed statements, and the column-length scaling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/types/field_type.h"
#include "common/visitor/visitors.h"

namespace quorin::mysql_parser::oracle_parser::ast {
class AggregateFuncExpr;
class Assignment;
class BinaryOperationExpr;
class ColumnDef;
class DefaultExpr;
class FuncCallExpr;
class InsertStmt;
class PatternLikeExpr;
class SelectStmt;
class TableOptimizerHint;
class TableSource;
}  // namespace quorin::mysql_parser::oracle_parser::ast

namespace quorin::mysql_parser::oracle_parser::visitor {

// Scales the length of t by the factor quorin.typelen.scale gives its type
// name (the session's settings, else the global ones), rounded up; a length
// not given or counted in characters stays, a scale outside (0,10] is
// refused. Edits t and returns it; a failure leaves t as it was.
Result<common::types::FieldType*> TypeLenScaleChange(uint64_t dbTxHandler,
                                                     common::types::FieldType* t);

// The MySQL tree's types and name forms of the shared visitors
// (common/visitor/visitors.h): names compare in the form RealString gives.
struct VisitorNodes {
  using InsertStmt = ast::InsertStmt;
  using TableSource = ast::TableSource;
  using DefaultExpr = ast::DefaultExpr;
  using Assignment = ast::Assignment;
  using SelectStmt = ast::SelectStmt;
  using TableOptimizerHint = ast::TableOptimizerHint;
  using ColumnDef = ast::ColumnDef;
  using BinaryOperationExpr = ast::BinaryOperationExpr;
  using PatternLikeExpr = ast::PatternLikeExpr;
  using FuncCallExpr = ast::FuncCallExpr;
  static std::string_view AutoIncrementName(const common::CIStrPro& id);
  static std::string QualifierName(const common::CIStrPro& id);
};

// Passes the type of every column definition it meets through
// TypeLenScaleChange. A failing column keeps its type and its children are
// skipped; the walk goes on, so Err holds the last failure.
class DateTypeExtendVisitor final : public common::visitor::DateTypeExtendVisitorOf<VisitorNodes> {
 public:
  explicit DateTypeExtendVisitor(uint64_t dbTxHandler) : DateTypeExtendVisitorOf(dbTxHandler) {}

 private:
  common::visitor::ScaleRange Range() const override;
};

using FieldsVisitor = common::visitor::FieldsVisitor;
using AssignmentVisitor = common::visitor::AssignmentVisitorOf<VisitorNodes>;
using RemoveLimitVisitor = common::visitor::RemoveLimitVisitorOf<VisitorNodes>;
using RemoveAutoIncrementVisitor = common::visitor::RemoveAutoIncrementVisitorOf<VisitorNodes>;
using TableColumnUpperCaseVisitor = common::visitor::TableColumnUpperCaseVisitorOf<VisitorNodes>;
using SkipTransformVisitor = common::visitor::SkipTransformVisitorOf<VisitorNodes>;

// Numbers the parameter markers it meets 1, 2, 3 ... in walk order, going on
// from Order across walks.
class ParamMarkerExprSetOrderVisitor final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  int Order = 0;
  bool SetOrderFlag = false;
};

// Collects the numbers of the parameter markers it meets, in walk order.
class ParamMarkerExprOrderVisitor final : public common::ast::Visitor {
 public:
  explicit ParamMarkerExprOrderVisitor(common::Arena& arena) : arena_(&arena) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  common::ast::List<int> OrderList;

 private:
  common::Arena* arena_;
};

// Collects the plain aggregate calls; a window function call, or an aggregate
// call whose OVER has a PARTITION BY, sets ExistWindowExpr instead.
class AggregateFuncVisitor final : public common::ast::Visitor {
 public:
  explicit AggregateFuncVisitor(common::Arena& arena) : arena_(&arena) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  common::ast::List<ast::AggregateFuncExpr*> AggregateFuncs;
  bool ExistWindowExpr = false;

 private:
  common::Arena* arena_;
};

}  // namespace quorin::mysql_parser::oracle_parser::visitor

namespace quorin::common::visitor {
extern template class AssignmentVisitorOf<mysql_parser::oracle_parser::visitor::VisitorNodes>;
extern template class RemoveLimitVisitorOf<mysql_parser::oracle_parser::visitor::VisitorNodes>;
extern template class SkipTransformVisitorOf<mysql_parser::oracle_parser::visitor::VisitorNodes>;
extern template class RemoveAutoIncrementVisitorOf<
    mysql_parser::oracle_parser::visitor::VisitorNodes>;
extern template class TableColumnUpperCaseVisitorOf<
    mysql_parser::oracle_parser::visitor::VisitorNodes>;
extern template class DateTypeExtendVisitorOf<mysql_parser::oracle_parser::visitor::VisitorNodes>;
}  // namespace quorin::common::visitor
