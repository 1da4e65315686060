// The table sources of a join tree, for any tree's TableSource and Join.
#pragma once

#include <vector>

#include "common/ast/chain_stack.h"
#include "common/ast/node.h"

namespace quorin::common::ast {

// Calls f on each table source of the join tree n, left to right, not those
// inside derived tables.
template <class TableSource, class Join, class F>
void ForEachTableSource(Node* n, F&& f) {
  ChainStack<Node*> todo;
  if (n != nullptr) todo.push_back(n);
  while (!todo.empty()) {
    Node* x = todo.back();
    todo.pop_back();
    if (auto* ts = dyn_cast<TableSource>(x)) {
      f(ts);
    } else if (auto* j = dyn_cast<Join>(x)) {
      if (j->Right != nullptr) todo.push_back(j->Right);
      if (j->Left != nullptr) todo.push_back(j->Left);
    }
  }
}

// The table sources of a FROM clause (refs may be null), left to right.
template <class TableSource, class Join, class Refs>
std::vector<TableSource*> TableSourcesOf(Refs* refs) {
  std::vector<TableSource*> out;
  if (refs != nullptr) {
    ForEachTableSource<TableSource, Join>(refs->TableRefs,
                                          [&out](TableSource* ts) { out.push_back(ts); });
  }
  return out;
}

}  // namespace quorin::common::ast
