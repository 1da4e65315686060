// Walk and copy checks over every type of a tree's node list.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/node_builder.h"
#include "common/ast/tree_test_util.h"

namespace quorin::common::ast::testing {

// Every node under n that n owns (ChildSet::Owned), n included.
inline std::set<Node*> OwnedNodes(Node* n) {
  std::set<Node*> all{n};
  std::vector<Node*> todo{n};
  while (!todo.empty()) {
    Node* at = todo.back();
    todo.pop_back();
    at->ForEachChild(
        [&](ChildRef ref) {
          if (all.insert(ref.get()).second) todo.push_back(ref.get());
          return true;
        },
        ChildSet::Owned);
  }
  return all;
}

// Printed text and failure text of a node.
struct Printed {
  std::string text;
  std::string error;
  bool operator==(const Printed&) const = default;
};

// Builds nodes of every type of Types, a few shapes each with every child
// slot filled (NodeBuilder), and checks each: a copying walk and a deep copy
// print as the original (text and failure), the deep copy shares no node with
// it, and the original prints the same afterwards. Answers the kinds of every
// node the walks left or the copies reached.
template <class Types>
std::set<NodeKind> WalkEveryListedType(Arena& arena, std::function<ExprNode*()> leaf,
                                       std::function<Printed(Node*)> print) {
  uint32_t state = 12345;
  NodeBuilder<Types> builder(
      arena,
      [&state]() -> uint8_t {
        state = state * 1103515245u + 12345u;
        return static_cast<uint8_t>(state >> 16);
      },
      std::move(leaf));
  std::set<NodeKind> reached;
  for (std::size_t i = 0; i < Types::kSize; i++) {
    for (int shape = 0; shape < 4; shape++) {
      Node* root = builder.Make(i, 1 + shape % 3);
      EXPECT_NE(root, nullptr) << "type " << i;
      if (root == nullptr) continue;
      const Printed before = print(root);
      for (Node* n : OwnedNodes(root)) reached.insert(n->Kind());
      Node* copy = DeepCopy(arena, root);
      EXPECT_EQ(print(copy), before) << "kind " << std::hex << root->Kind();
      if (!root->Immutable()) {
        std::set<Node*> original = OwnedNodes(root);
        for (Node* n : OwnedNodes(copy)) {
          // Immutable nodes are shared by every copy.
          EXPECT_TRUE(n->Immutable() || !original.count(n)) << "kind " << std::hex << n->Kind();
        }
      }
      CopyVisitor v(arena);
      VisitResult r = root->Accept(v);
      reached.insert(v.left.begin(), v.left.end());
      if (!r.ok) continue;
      EXPECT_NE(r.node, nullptr);
      if (r.node != nullptr) {
        EXPECT_EQ(print(r.node), before) << "kind " << std::hex << root->Kind();
      }
      EXPECT_EQ(print(root), before) << "kind " << std::hex << root->Kind();
    }
  }
  return reached;
}

}  // namespace quorin::common::ast::testing
