// Declaring a shape as a tree's node type:
//   QUORIN_DECLARE_SHAPE_NODE(Name, Tree)  in the tree's namespace, where
//       KindOf(k##Name) is the tree's kind of Name: the node type Name,
//       nothing but the shape common::ast::Name##Shape<Name, Tree> and its kind;
//   QUORIN_INSTANTIATE_SHAPE(Name, Ns, Tree)  at global scope in a source
//       file of the tree (namespace Ns), after the shape's printing header:
//       the shape's members for Ns::Name;
//   QUORIN_EXTERN_SHAPE(Name, Ns, Tree)  at global scope in the tree's header
//       that declares Name, after it: the members are instantiated in the
//       instantiating source file only, so that a missing instantiation
//       fails to link in unity builds too;
//   QUORIN_DECLARE_SHAPE_NODE_AS(Name, Of, Tree),
//   QUORIN_INSTANTIATE_SHAPE_AS(Name, Of, Ns, Tree) and
//   QUORIN_EXTERN_SHAPE_AS(Name, Of, Ns, Tree)  the same for a node
//       type Name of the shape common::ast::Of##Shape.
//   QUORIN_DECLARE_PRINTED_SHAPE_NODE(Name, Of, Args...)  a node type Name of
//       the shape common::ast::Of##Shape<Name, Args...> with its kind and a
//       Restore of the tree's own, defined in the tree's source file.
// The shape headers give lists of their shapes, X(Name, ...) each, to
// apply these to.
#pragma once

#include "common/ast/node.h"

namespace quorin::common::ast {

// Base of every shape: NodeImpl with the mark the trees' checks read (a node
// type derives from a shape when FromShape holds).
template <class D, class Base = Node, uint16_t ExtraTraits = 0>
class ShapeImpl : public NodeImpl<D, Base, ExtraTraits> {
 public:
  static constexpr bool kFromShape = true;

 protected:
  ShapeImpl() = default;
  ShapeImpl(const ShapeImpl&) = default;
};

template <class T>
concept FromShape = requires {
  requires T::kFromShape;
};

}  // namespace quorin::common::ast

#define QUORIN_DECLARE_SHAPE_NODE(Name, Tree)                                 \
  class Name final : public ::quorin::common::ast::Name##Shape<Name, Tree> {  \
   public:                                                                    \
    static constexpr ::quorin::common::ast::NodeKind kKind = KindOf(k##Name); \
  };
#define QUORIN_DECLARE_SHAPE_NODE_AS(Name, Of, Tree)                          \
  class Name final : public ::quorin::common::ast::Of##Shape<Name, Tree> {    \
   public:                                                                    \
    static constexpr ::quorin::common::ast::NodeKind kKind = KindOf(k##Name); \
  };

#define QUORIN_DECLARE_PRINTED_SHAPE_NODE(Name, Of, ...)                                        \
  class Name final : public ::quorin::common::ast::Of##Shape<Name __VA_OPT__(, ) __VA_ARGS__> { \
   public:                                                                                      \
    static constexpr ::quorin::common::ast::NodeKind kKind = KindOf(k##Name);                   \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) override;               \
  };

#define QUORIN_INSTANTIATE_SHAPE(Name, Ns, Tree) \
  template class ::quorin::common::ast::Name##Shape<::Ns::Name, ::Ns::Tree>;
#define QUORIN_INSTANTIATE_SHAPE_AS(Name, Of, Ns, Tree) \
  template class ::quorin::common::ast::Of##Shape<::Ns::Name, ::Ns::Tree>;
#define QUORIN_EXTERN_SHAPE(Name, Ns, Tree) \
  extern template class ::quorin::common::ast::Name##Shape<::Ns::Name, ::Ns::Tree>;
#define QUORIN_EXTERN_SHAPE_AS(Name, Of, Ns, Tree) \
  extern template class ::quorin::common::ast::Of##Shape<::Ns::Name, ::Ns::Tree>;
