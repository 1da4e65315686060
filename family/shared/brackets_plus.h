// The (+) marks of column names: shared by the converters that rewrite
// Oracle outer joins, of either family.
#pragma once

#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::family::shared {

// Mark and table qualifier of the column name met last; optionally clears
// every mark it meets.
class BracketsPlusVisitor final : public core::Visitor {
 public:
  explicit BracketsPlusVisitor(bool clear) : ClearBracketsPlus(clear) {}
  core::EnterResult Enter(core::Node* n) override;
  core::VisitResult Leave(core::Node* n) override;

  bool HasBracketsPlus = false;
  bool MetColumn = false;
  common::CIStrPro Table;
  bool ClearBracketsPlus = false;
};

// l joined to r by tp, ON on when on is set, in the Oracle tree.
oracle::Join* NewJoinWithOn(common::Arena& a, core::Node* l, core::Node* r, oracle::JoinType tp,
                            core::ExprNode* on);

// Identifiers compare as whole values, both texts and the four flags: the
// order of the maps that index the tables of a block by name.
struct IdLess {
  bool operator()(const common::CIStrPro& a, const common::CIStrPro& b) const {
    return std::tie(a.O, a.L, a.DoubleQuoted, a.isKeywordDetermined, a.DoubleConvertSingle,
                    a.WithWild) < std::tie(b.O, b.L, b.DoubleQuoted, b.isKeywordDetermined,
                                           b.DoubleConvertSingle, b.WithWild);
  }
};
// Pairs of identifiers, first by the first.
struct IdPairLess {
  bool operator()(const std::pair<common::CIStrPro, common::CIStrPro>& x,
                  const std::pair<common::CIStrPro, common::CIStrPro>& y) const {
    IdLess less;
    if (less(x.first, y.first)) return true;
    if (less(y.first, x.first)) return false;
    return less(x.second, y.second);
  }
};

// The slots of the conditions joined by kAnd at the top of e, left to right
// (a loop: a long chain is as deep as the parser allows).
template <class Binary, auto kAnd>
void ConjunctSlots(core::ExprNode*& e, std::vector<core::ExprNode**>& out) {
  std::vector<core::ExprNode**> todo{&e};
  while (!todo.empty()) {
    core::ExprNode** slot = todo.back();
    todo.pop_back();
    auto* b = core::dyn_cast<Binary>(*slot);
    if (b != nullptr && b->Op == kAnd) {
      todo.push_back(&b->R);
      todo.push_back(&b->L);
    } else if (*slot != nullptr) {
      out.push_back(slot);
    }
  }
}

// The table sources of a join tree, left to right (a loop).
template <class Join>
void JoinLeaves(core::Node* n, std::vector<core::Node*>& out) {
  std::vector<core::Node*> todo{n};
  while (!todo.empty()) {
    core::Node* at = todo.back();
    todo.pop_back();
    if (auto* j = core::dyn_cast<Join>(at)) {
      todo.push_back(j->Right);
      todo.push_back(j->Left);
    } else if (at != nullptr) {
      out.push_back(at);
    }
  }
}

// The refusal of a rewrite that would reorder the columns of SELECT *.
inline constexpr std::string_view kPlusRewriteStarOrder =
    "(+) 改写会改变 SELECT * 的列顺序，建议：列出所需的列或改写为 ANSI JOIN 语法";

}  // namespace quorin::family::shared
