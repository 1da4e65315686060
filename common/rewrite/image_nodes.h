// Small nodes the before and after images build alike in every tree; the
// templates take the tree's own node types.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "common/arena.h"
#include "common/ast/table.h"
#include "common/cistr.h"

namespace quorin::common::rewrite {

// The reference table.name.
inline ast::ColumnNameExpr* ColumnRef(Arena& a, const CIStrPro& table, const CIStrPro& name) {
  auto* c = a.New<ast::ColumnName>();
  c->Table = table;
  c->Name = name;
  auto* ref = a.New<ast::ColumnNameExpr>();
  ref->Name = c;
  return ref;
}

// A reference to the column c itself.
inline ast::ColumnNameExpr* ColumnRef(Arena& a, ast::ColumnName* c) {
  auto* ref = a.New<ast::ColumnNameExpr>();
  ref->Name = c;
  return ref;
}

// e as the last item of order, which is made when there is none yet.
template <class OrderBy>
void AddOrderItem(Arena& a, OrderBy*& order, ast::ExprNode* e) {
  using Item = std::remove_pointer_t<typename decltype(OrderBy::Items)::value_type>;
  if (order == nullptr) order = a.New<OrderBy>();
  auto* item = a.New<Item>();
  item->Expr = e;
  order->Items.push_back(a, item);
}

// c1 = v1 link c2 = v2 link ..., nested to the right; none for lists of other
// lengths or empty ones.
template <class Binary, class Op>
ast::ExprNode* ComposeEqualities(Arena& a, Op eq, Op link,
                                 const std::vector<ast::ColumnName*>& columns,
                                 const std::vector<ast::ExprNode*>& values) {
  if (columns.empty() || columns.size() != values.size()) return nullptr;
  ast::ExprNode* out = nullptr;
  for (std::size_t i = columns.size(); i-- > 0;) {
    auto* e = a.New<Binary>();
    e->Op = eq;
    e->L = ColumnRef(a, columns[i]);
    e->R = values[i];
    if (out == nullptr) {
      out = e;
      continue;
    }
    auto* b = a.New<Binary>();
    b->Op = link;
    b->L = e;
    b->R = out;
    out = b;
  }
  return out;
}

}  // namespace quorin::common::rewrite
