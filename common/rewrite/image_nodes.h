// Small nodes the before and after images build alike in every tree; the
// templates take the tree's own node types.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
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

// e link rest, or e alone when there is no rest: one step of a chain
// nested to the right.
template <class Binary, class Op>
ast::ExprNode* Linked(Arena& a, Op link, ast::ExprNode* e, ast::ExprNode* rest) {
  if (rest == nullptr) return e;
  auto* b = a.New<Binary>();
  b->Op = link;
  b->L = e;
  b->R = rest;
  return b;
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
    out = Linked<Binary>(a, link, e, out);
  }
  return out;
}

// The columns a condition names outside its subqueries, each once (by
// qualifier and name as written), in order of appearance; those skip(c)
// answers true for are left out.
template <class Skip>
std::vector<ast::ColumnName*> ConditionColumns(ast::ExprNode* cond, Skip skip) {
  class Columns final : public ast::Visitor {
   public:
    explicit Columns(Skip& skip) : skip_(skip) {}
    ast::EnterResult Enter(ast::Node* n) override {
      if ((n->Traits() & ast::kTraitResultSet) != 0) return {n, true};
      auto* c = ast::dyn_cast<ast::ColumnNameExpr>(n);
      if (c == nullptr || c->Name == nullptr) return {n, false};
      const bool seen = std::any_of(Out.begin(), Out.end(), [&](const ast::ColumnName* o) {
        return o->Table.O() == c->Name->Table.O() && o->Name.O() == c->Name->Name.O();
      });
      if (!seen && !skip_(*c->Name)) Out.push_back(c->Name);
      return {n, true};
    }
    ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }
    std::vector<ast::ColumnName*> Out;

   private:
    Skip& skip_;
  } v(skip);
  if (cond != nullptr) (void)cond->Accept(v);
  return v.Out;
}

// (columns) IN (query): the row of the columns among the query's rows.
template <class Row, class Subquery, class In>
ast::ExprNode* RowIn(Arena& a, const std::vector<ast::ColumnName*>& columns, ast::Node* query) {
  auto* row = a.New<Row>();
  for (ast::ColumnName* c : columns) row->Values.push_back(a, ColumnRef(a, c));
  auto* sub = a.New<Subquery>();
  sub->Query = query;
  sub->MultiRows = true;
  auto* in = a.New<In>();
  in->Expr = row;
  in->Sel = sub;
  return in;
}

// A key of a table as positions into a statement's column list.
using KeyPositions = std::vector<std::size_t>;

// The keys of a table among a statement's columns. constraints (constraint
// name to its columns, as the registry stores them; may be null) name the
// keys, a column stored without a constraint name being a key of its own;
// keyColumns (the table's key columns; may be null) bound them: a column
// it does not hold is no key column, and one of its columns that no
// constraint names is a key of its own. position(stored name) is the
// column's position in the statement, if it has one. The keys whose columns
// the statement holds all; failing those, the part of each key that it
// holds; none when it holds no key column.
template <class Constraints, class KeyColumns, class Position>
std::vector<KeyPositions> StatementKeys(const Constraints* constraints,
                                        const KeyColumns* keyColumns, Position position) {
  std::vector<KeyPositions> whole, part;
  std::vector<std::string> named;
  auto add = [](std::vector<KeyPositions>& to, KeyPositions k) {
    if (!k.empty() && std::find(to.begin(), to.end(), k) == to.end()) to.push_back(std::move(k));
  };
  auto key = [&](const std::vector<std::string>& columns) {
    KeyPositions held;
    size_t size = 0;
    for (const std::string& c : columns) {
      if (keyColumns != nullptr && !keyColumns->contains(c)) continue;
      named.push_back(c);
      ++size;
      if (std::optional<std::size_t> p = position(c)) held.push_back(*p);
    }
    add(held.size() == size ? whole : part, std::move(held));
  };
  if (constraints != nullptr) {
    for (const auto& [name, columns] : *constraints) {
      if (!name.empty()) {
        key(columns);
        continue;
      }
      for (const std::string& c : columns) key({c});
    }
  }
  if (keyColumns != nullptr) {
    for (const auto& kv : *keyColumns) {
      if (std::find(named.begin(), named.end(), kv.first) == named.end()) key({kv.first});
    }
  }
  return whole.empty() ? part : whole;
}

// The positions of all keys, in column-list order, each once.
inline KeyPositions KeyColumnPositions(const std::vector<KeyPositions>& keys) {
  KeyPositions out;
  for (const KeyPositions& k : keys) out.insert(out.end(), k.begin(), k.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The rows that meet a row on a key: the equalities of one key joined by
// AND, the keys joined by OR. Every position is below the sizes of columns
// and row; none for no keys.
template <class Binary, class Op>
ast::ExprNode* ComposeKeyEqualities(Arena& a, Op eq, Op land, Op lor,
                                    const std::vector<KeyPositions>& keys,
                                    const std::vector<ast::ColumnName*>& columns,
                                    const std::vector<ast::ExprNode*>& row) {
  ast::ExprNode* out = nullptr;
  for (std::size_t k = keys.size(); k-- > 0;) {
    std::vector<ast::ColumnName*> cs;
    std::vector<ast::ExprNode*> vs;
    for (std::size_t p : keys[k]) {
      cs.push_back(columns[p]);
      vs.push_back(row[p]);
    }
    out = Linked<Binary>(a, lor, ComposeEqualities<Binary>(a, eq, land, cs, vs), out);
  }
  return out;
}

}  // namespace quorin::common::rewrite
