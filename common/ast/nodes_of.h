// A walk that collects the nodes of one type.
#pragma once

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"

namespace quorin::common::ast {

// Every node of type T the walk meets, in walk order, nested ones too.
template <class T>
class NodesOf final : public Visitor {
 public:
  explicit NodesOf(Arena& a) : a_(a) {}
  EnterResult Enter(Node* n) override {
    if (auto* t = dyn_cast<T>(n)) Nodes.push_back(a_, t);
    return {n, false};
  }
  VisitResult Leave(Node* n) override { return {n, true}; }
  List<T*> Nodes;

 private:
  Arena& a_;
};

}  // namespace quorin::common::ast
