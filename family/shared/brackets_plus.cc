#include "family/shared/brackets_plus.h"

namespace quorin::family::shared {

oracle::Join* NewJoinWithOn(common::Arena& a, core::Node* l, core::Node* r, oracle::JoinType tp,
                            core::ExprNode* on) {
  auto* j = a.New<oracle::Join>();
  j->Left = l;
  j->Right = r;
  j->Tp = tp;
  if (on != nullptr) {
    j->SetOn(a, a.New<oracle::OnCondition>());
    j->On()->Expr = on;
  }
  return j;
}

core::EnterResult BracketsPlusVisitor::Enter(core::Node* n) {
  if (auto* c = core::dyn_cast<core::ColumnName>(n)) {
    HasBracketsPlus = c->BracketsPlus;
    Table = c->Table.Get();
    MetColumn = true;
    if (ClearBracketsPlus) c->BracketsPlus = false;
  }
  return {n, false};
}

core::VisitResult BracketsPlusVisitor::Leave(core::Node* n) { return {n, true}; }

}  // namespace quorin::family::shared
