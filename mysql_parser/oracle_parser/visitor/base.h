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

QUORIN_TREE_VISITORS(quorin::mysql_parser::oracle_parser)

namespace quorin::common::convert {
struct TargetRow;
}  // namespace quorin::common::convert

namespace quorin::mysql_parser::oracle_parser::ast {
class AggregateFuncExpr;
}  // namespace quorin::mysql_parser::oracle_parser::ast

namespace quorin::mysql_parser::oracle_parser::visitor {

// Scales the length of t by the factor quorin.typelen.scale gives its type
// name (the session's settings, else the global ones), rounded up; a length
// not given or counted in characters stays, a scale outside (0,10] is
// refused for every target (the refusal logs target's name). Edits t and
// returns it; a failure leaves t as it was.
Result<common::types::FieldType*> TypeLenScaleChange(const common::convert::TargetRow& target,
                                                     uint64_t dbTxHandler,
                                                     common::types::FieldType* t);

// Passes the type of every column definition it meets through
// TypeLenScaleChange. A failing column keeps its type and its children are
// skipped; the walk goes on, so Err holds the last failure.
class DateTypeExtendVisitor final : public common::visitor::DateTypeExtendVisitorOf<VisitorNodes> {
 public:
  DateTypeExtendVisitor(const common::convert::TargetRow& target, uint64_t dbTxHandler)
      : DateTypeExtendVisitorOf(dbTxHandler), target_(&target) {}

 private:
  common::visitor::ScaleRange Range() const override;

  const common::convert::TargetRow* target_;
};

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
