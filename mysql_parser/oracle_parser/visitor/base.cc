#include "mysql_parser/oracle_parser/visitor/base.h"

#include <string>

#include "common/ast/trees.h"
#include "common/convert/target_row.h"
#include "common/valueop/value_expr.h"
#include "common/visitor/visitors_impl.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"

namespace quorin::mysql_parser::oracle_parser::visitor {

using common::types::FieldType;

namespace {

// MySQL text: the range is checked for every target; a refusal logs the
// request's dialect names.
common::visitor::ScaleRange scaleRangeOf(const common::convert::TargetRow& target) {
  return {true, "MYSQL", target.Name};
}

}  // namespace

Result<FieldType*> TypeLenScaleChange(const common::convert::TargetRow& target,
                                      uint64_t dbTxHandler, FieldType* t) {
  return common::visitor::ScaleTypeLength(scaleRangeOf(target), dbTxHandler, t);
}

// Names compare in the form RealString gives.
std::string_view VisitorNodes::AutoIncrementName(const common::CIStrPro& id) {
  return id.RealString();
}

std::string VisitorNodes::QualifierName(const common::CIStrPro& id) {
  return std::string(id.RealString());
}

common::visitor::ScaleRange DateTypeExtendVisitor::Range() const { return scaleRangeOf(*target_); }

core::EnterResult ParamMarkerExprSetOrderVisitor::Enter(core::Node* n) {
  auto* p = core::dyn_cast<core::ParamMarkerExpr>(n);
  if (p == nullptr) return {n, false};
  p->SetOrder(++Order);
  SetOrderFlag = true;
  return {n, true};
}

core::EnterResult ParamMarkerExprOrderVisitor::Enter(core::Node* n) {
  if (!core::isa<core::ParamMarkerExpr>(n)) return {n, false};
  if (auto* p = core::dyn_cast<common::valueop::ParamMarkerExpr>(n)) {
    OrderList.push_back(*arena_, p->Order);
  }
  return {n, true};
}

core::EnterResult AggregateFuncVisitor::Enter(core::Node* n) {
  if (core::isa<ast::WindowFuncExpr>(n)) {
    ExistWindowExpr = true;
  } else if (auto* a = core::dyn_cast<ast::AggregateFuncExpr>(n)) {
    if (a->Spec != nullptr && a->Spec->PartitionBy != nullptr) {
      ExistWindowExpr = true;
    } else {
      AggregateFuncs.push_back(*arena_, a);
    }
  }
  return {n, false};
}

}  // namespace quorin::mysql_parser::oracle_parser::visitor

QUORIN_SHARED_VISITORS(, ::quorin::mysql_parser::oracle_parser::visitor::VisitorNodes)
