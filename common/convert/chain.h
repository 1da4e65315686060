// Left-deep chains of one binary operator (a OR b OR c ...): the left operand
// of a link converts in a loop from the innermost link out, so a long chain
// takes no stack frame per term.
//
// The state holds two fields: ChainLeftSource, the source left operand of the
// link being converted, and ChainLeft, that operand already converted. The
// link's converter asks ConvChainLeft for its left operand instead of
// converting it.
#pragma once

#include <cstddef>
#include "common/arena.h"
#include "common/ast/chain_stack.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/errors/error.h"

namespace quorin::common::convert {

// The converted left operand of e (Bin: the tree's binary operation, with Op,
// L and R); conv(e) converts one expression as the converter's dispatch does.
template <class Bin, class State, class Conv>
Result<common::ast::ExprNode*> ConvChainLeft(State& v, Bin* e, Conv&& conv) {
  if (v.ChainLeftSource != nullptr && v.ChainLeftSource == e->L) {
    v.ChainLeftSource = nullptr;
    return v.ChainLeft;
  }
  auto sameOpLeft = [](Bin* x) -> Bin* {
    auto* l = common::ast::dyn_cast<Bin>(x->L);
    return l != nullptr && l->Op == x->Op ? l : nullptr;
  };
  if (sameOpLeft(e) == nullptr) return conv(e->L);
  common::ast::ChainStack<Bin*> links;
  for (Bin* l = sameOpLeft(e); l != nullptr; l = sameOpLeft(l)) links.push_back(l);
  common::ast::ExprNode* converted = nullptr;
  for (std::size_t i = links.size(); i-- > 0;) {
    if (i + 1 < links.size()) {
      v.ChainLeftSource = links[i]->L;
      v.ChainLeft = converted;
    }
    auto r = conv(links[i]);
    v.ChainLeftSource = nullptr;
    if (!r) return r;
    converted = *r;
  }
  return converted;
}

// c1 AND c2 AND ... over a non-empty list, leaning left, without
// parentheses: (c1 AND c2) AND c3; one element is returned itself. Bin is
// the tree's binary operation.
template <class Bin>
common::ast::ExprNode* CreateOnlyAndConditionTree(
    Arena& a, const common::ast::List<common::ast::ExprNode*>& list) {
  common::ast::ExprNode* out = list[0];
  for (std::size_t i = 1; i < list.size(); i++) {
    auto* b = a.New<Bin>();
    b->Op = decltype(b->Op)::LogicAnd;
    b->L = out;
    b->R = list[i];
    out = b;
  }
  return out;
}

// The same chain of OR.
template <class Bin>
common::ast::ExprNode* CreateOnlyOrConditionTree(
    Arena& a, const common::ast::List<common::ast::ExprNode*>& list) {
  common::ast::ExprNode* out = list[0];
  for (std::size_t i = 1; i < list.size(); i++) {
    auto* b = a.New<Bin>();
    b->Op = decltype(b->Op)::LogicOr;
    b->L = out;
    b->R = list[i];
    out = b;
  }
  return out;
}

}  // namespace quorin::common::convert
