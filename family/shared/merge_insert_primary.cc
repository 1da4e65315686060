#include "family/shared/merge_insert_primary.h"

#include "common/ast/column.h"
#include "common/utils.h"
#include "oracle_parser/ast/expressions.h"

namespace quorin::family::shared {

core::EnterResult MergeInsertPrimaryVisitor::Enter(core::Node* n) {
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n);
  if (b == nullptr) return {n, false};
  auto ofTarget = [&](core::ExprNode* e) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
    return c != nullptr && common::ToLower(c->Name->Table.O()) == AsName;
  };
  core::ExprNode* col = ofTarget(b->L) ? b->L : ofTarget(b->R) ? b->R : nullptr;
  if (col == nullptr) return {n, false};
  auto* isNull = arena_->New<oracle::IsNullExpr>();
  isNull->Expr = col;
  return {isNull, true};
}

}  // namespace quorin::family::shared
