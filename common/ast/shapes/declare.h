// Declaring a shape as a tree's node type:
//   QUORIN_DECLARE_SHAPE_NODE(Name, Tree)  in the tree's namespace, where
//       KindOf(k##Name) is the tree's kind of Name: the node type Name,
//       nothing but the shape common::ast::Name##Shape<Name, Tree> and its kind;
//   QUORIN_INSTANTIATE_SHAPE(Name, Ns, Tree)  at global scope in a source
//       file of the tree (namespace Ns), after the shape's printing header:
//       the shape's members for Ns::Name.
// The shape headers give lists of their shapes, X(Name, ...) each, to
// apply these to.
#pragma once

#include "common/ast/node.h"

#define QUORIN_DECLARE_SHAPE_NODE(Name, Tree)                                 \
  class Name final : public ::quorin::common::ast::Name##Shape<Name, Tree> {  \
   public:                                                                    \
    static constexpr ::quorin::common::ast::NodeKind kKind = KindOf(k##Name); \
  };

#define QUORIN_INSTANTIATE_SHAPE(Name, Ns, Tree) \
  template class ::quorin::common::ast::Name##Shape<::Ns::Name, ::Ns::Tree>;
