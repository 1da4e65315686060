// Whether a query block reads a table whose columns
// quorin.table.column.upper.case lists: without one the upper-case pass over
// the block changes nothing.
#pragma once

#include <memory_resource>
#include <unordered_map>

#include "common/ast/chain_stack.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/config/reclaim.h"
#include "common/derived_maps.h"

namespace quorin::common::visitor {

// Whether block, or a block nested in it, has a source of a listed table.
// The answers for the blocks walked join known, and a later walk takes a
// known block's answer without entering it.
template <class SelectStmt, class TableSource>
bool ReadsUpperCaseTable(ast::Node* block, std::pmr::unordered_map<const ast::Node*, bool>& known) {
  if (auto it = known.find(block); it != known.end()) return it->second;
  config::ReadGuard guard;
  const TableColumnSets& m = TableColumnUpperCaseMap.Get();
  if (m.empty()) {
    known[block] = false;
    return false;
  }
  struct Frame {
    const ast::Node* Block;
    bool Reads;
  };
  struct Walk final : ast::Visitor {
    Walk(const TableColumnSets& m, std::pmr::unordered_map<const ast::Node*, bool>& k)
        : listed(m), known(k) {}
    ast::EnterResult Enter(ast::Node* n) override {
      if (ast::isa<SelectStmt>(n)) {
        if (auto it = known.find(n); it != known.end()) {
          if (it->second) frames.back().Reads = true;
          return {n, true};
        }
        frames.push_back(Frame{n, false});
      } else if (auto* ts = ast::dyn_cast<TableSource>(n)) {
        auto* t = ast::dyn_cast<ast::TableName>(ts->Source);
        if (t != nullptr && listed.contains(ToLower(t->Name.RealString())))
          frames.back().Reads = true;
      }
      return {n, false};
    }
    ast::VisitResult Leave(ast::Node* n) override {
      if (frames.back().Block == n) {
        const bool reads = frames.back().Reads;
        known[n] = reads;
        frames.pop_back();
        if (reads) frames.back().Reads = true;
      }
      return {n, true};
    }
    const TableColumnSets& listed;
    std::pmr::unordered_map<const ast::Node*, bool>& known;
    // The bottom frame stands for what lies around block.
    ast::ChainStack<Frame, 8> frames;
  } walk(m, known);
  walk.frames.push_back(Frame{nullptr, false});
  (void)block->Accept(walk);
  if (auto it = known.find(block); it != known.end()) return it->second;
  return walk.frames.back().Reads;
}

}  // namespace quorin::common::visitor
