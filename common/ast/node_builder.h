// Lists of node types, and a builder that makes a node of any listed type
// with every child slot filled by nodes of the list (walk tests, fuzzers).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/pivot.h"
#include "common/ast/table.h"

namespace quorin::common::ast {

template <class... Ts>
struct NodeTypes {
  static constexpr std::size_t kSize = sizeof...(Ts);
};

// The types after the first: a list written as X(Name) -> ", Name" behind a
// leading placeholder.
template <class First, class... Ts>
using NodeTypesAfter = NodeTypes<Ts...>;

template <class A, class B>
struct JoinNodeTypes;
template <class... A, class... B>
struct JoinNodeTypes<NodeTypes<A...>, NodeTypes<B...>> {
  using type = NodeTypes<A..., B...>;
};

// The node types of this package that the parser trees hold.
#define QUORIN_CORE_NODE_TYPE(Name) , Name
using CoreNodeTypes = NodeTypesAfter<void QUORIN_CORE_NODE_TYPES(QUORIN_CORE_NODE_TYPE)>;
#undef QUORIN_CORE_NODE_TYPE

template <class Types>
class NodeBuilder;

// Makes nodes of the types Ts. Each child slot gets a node of a listed type
// that fits it (or a leaf expression where none fits or depth is used up);
// optional slots and list lengths are chosen by the bytes next() answers.
// Fields that are no slots keep their defaults.
template <class... Ts>
class NodeBuilder<NodeTypes<Ts...>> {
 public:
  static constexpr std::size_t kSize = sizeof...(Ts);

  NodeBuilder(Arena& arena, std::function<uint8_t()> next, std::function<ExprNode*()> leaf)
      : arena_(arena), next_(std::move(next)), leaf_(std::move(leaf)) {}

  // A node of the i-th type (i < kSize), its children down to depth levels.
  Node* Make(std::size_t i, int depth) {
    return makeAt(i, depth, std::index_sequence_for<Ts...>{});
  }

 private:
  template <std::size_t... I>
  Node* makeAt(std::size_t i, int depth, std::index_sequence<I...>) {
    Node* out = nullptr;
    (void)((i == I ? (out = build<Ts>(depth), true) : false) || ...);
    return out;
  }

  template <class D>
  Node* build(int depth) {
    D* d = arena_.New<D>();
    ApplySlots([&](const auto&... s) { (fill(*d, s, depth), ...); }, D::ChildSlots());
    return d;
  }

  // Which listed types are a T that fits slot Fit. The builtin checks keep
  // this one instantiation per slot, where a check per type would make
  // hundreds (the builders list every node type of a tree).
  template <class T, class Fit>
  static constexpr std::array<bool, kSize> fitting() {
    if constexpr (std::is_base_of_v<Node, Fit>) {
      return {(__is_base_of(T, Ts) && __is_base_of(Fit, Ts))...};
    } else if constexpr (requires { Fit::kFitKind; }) {
      return {(__is_base_of(T, Ts) && Ts::kKind == Fit::kFitKind)...};
    } else {
      return {(__is_base_of(T, Ts) && (Ts::kTraits & Fit::kTrait) != 0)...};
    }
  }

  template <class T, class Fit>
  T* leaf() {
    if constexpr (std::is_base_of_v<T, ExprNode>) {
      ExprNode* e = leaf_();
      if (e != nullptr && Fit::classof(e)) return static_cast<T*>(static_cast<Node*>(e));
    }
    return nullptr;
  }

  template <class T, class Fit>
  T* child(int depth) {
    static constexpr std::array<bool, kSize> ok = fitting<T, Fit>();
    if (depth > 0) {
      const std::size_t start = next_() % kSize;
      for (std::size_t k = 0; k < kSize; k++) {
        const std::size_t j = (start + k) % kSize;
        if (!ok[j]) continue;
        Node* n = Make(j, depth - 1);
        if (n != nullptr && Fit::classof(n)) return static_cast<T*>(n);
      }
    }
    return leaf<T, Fit>();
  }

  template <class O, class D, class T, class Fit, bool R>
  void fill(O& o, const PtrSlot<D, T, Fit, R>& s, int depth) {
    if (R || next_() % 4 != 0) o.*s.member = child<T, Fit>(depth);
  }
  template <class O, class D, class T, class Fit>
  void fill(O& o, const ListSlot<D, T, Fit>& s, int depth) {
    for (int n = next_() % 3; n > 0; n--) {
      if (T* c = child<T, Fit>(depth)) (o.*s.member).push_back(arena_, c);
    }
  }
  template <class O, class D, class T, class Fit>
  void fill(O& o, const RowsSlot<D, T, Fit>& s, int depth) {
    for (int n = next_() % 3; n > 0; n--) {
      List<T*> row;
      for (int m = 1 + next_() % 2; m > 0; m--) {
        if (T* c = child<T, Fit>(depth)) row.push_back(arena_, c);
      }
      if (!row.empty()) (o.*s.member).push_back(arena_, row);
    }
  }
  template <class O, class D, class M, class Inner>
  void fill(O& o, const NestedSlot<D, M, Inner>& s, int depth) {
    M& m = o.*s.member;
    if constexpr (std::is_pointer_v<M>) {
      // Several slots may reach one record: make it once.
      if (m == nullptr) {
        if (next_() % 4 == 0) return;
        m = arena_.New<std::remove_pointer_t<M>>();
      }
      fill(*m, s.inner, depth);
    } else {
      fill(m, s.inner, depth);
    }
  }
  template <class O, class D, class R, class... Inner>
  void fill(O& o, const RecordsSlot<D, R, Inner...>& s, int depth) {
    for (int n = next_() % 3; n > 0; n--) {
      R* rec = arena_.New<R>();
      ApplySlots([&](const auto&... in) { (fill(*rec, in, depth), ...); }, s.inner);
      (o.*s.member).push_back(arena_, rec);
    }
  }
  template <class O, class D, class E>
  void fill(O&, const DataSlot<D, E>&, int) {}
  template <class O, class D, class R>
  void fill(O&, const RecordSlot<D, R>&, int) {}
  template <class O>
  void fill(O&, const WalkShape&, int) {}

  Arena& arena_;
  std::function<uint8_t()> next_;
  std::function<ExprNode*()> leaf_;
};

}  // namespace quorin::common::ast
