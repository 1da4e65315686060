// Clauses of a query block both parser trees have: row limits, windows and
// frames, INTO OUTFILE (shapes as in expr.h).
//
// Tree gives `ByItem`, `OrderByClause`, `PartitionByClause`, `FrameBound`,
// `FrameClause`, `FrameExtent` (defined before the shapes are declared),
// `BoundType`, `FrameType`, `TimeUnitType`, `SelectIntoType`, `FieldsClause`,
// `LinesClause` and `Print`. Definitions of the members: query_restore.h.
#pragma once

#include <string_view>
#include <tuple>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/cistr.h"

// The query-clause shapes a tree takes as they are (see expr.h).
// clang-format off
#define QUORIN_QUERY_SHAPES(X, ...) \
  X(Limit, __VA_ARGS__) \
  X(PartitionByClause, __VA_ARGS__) \
  X(FrameBound, __VA_ARGS__) \
  X(FrameClause, __VA_ARGS__) \
  X(WindowSpec, __VA_ARGS__) \
  X(SelectIntoOption, __VA_ARGS__)
// clang-format on

namespace quorin::common::ast {

// A row limit: OFFSET n ROWS FETCH NEXT m ROWS ONLY, or LIMIT n,m with
// RestoreLimit or where the tree's print traits set kLimitForm.
template <class Self, class Tree>
class LimitShape : public ShapeImpl<Self> {
 public:
  ExprNode* Count = nullptr;
  ExprNode* Offset = nullptr;
  // Print the LIMIT form (set by converters for GaussDB targets).
  bool RestoreLimit = false;

  // Walks the children of this node and Leave receives Enter's answer, unless
  // the tree gives its own walk (Tree::kLimitWalk).
  static constexpr auto ChildSlots() {
    return Tuple(walk(), Opt(&LimitShape::Count), Opt(&LimitShape::Offset));
  }
  static constexpr auto DataMembers() { return Tuple(&LimitShape::RestoreLimit); }
  Status Restore(format::RestoreCtx& ctx) override;
  // LIMIT [offset,]count; without Count it fails with the not-supported state.
  Status RestoreWithLimit(format::RestoreCtx& ctx);
  Status RestoreWithOffsetFetch(format::RestoreCtx& ctx);

 private:
  static constexpr WalkShape walk() {
    if constexpr (requires { Tree::kLimitWalk; }) {
      return Tree::kLimitWalk;
    } else {
      return WalkOn(On::Self, On::Entered);
    }
  }
};

// PARTITION BY items of a window.
template <class Self, class Tree>
class PartitionByClauseShape : public ShapeImpl<Self> {
 public:
  List<typename Tree::ByItem*> Items;

  static constexpr auto ChildSlots() { return Tuple(Each(&PartitionByClauseShape::Items)); }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// One bound of a window frame.
template <class Self, class Tree>
class FrameBoundShape : public ShapeImpl<Self> {
 public:
  typename Tree::BoundType Type{};
  bool UnBounded = false;
  ExprNode* Expr = nullptr;
  // The unit of an interval offset; TimeUnitInvalid for none.
  typename Tree::TimeUnitType Unit{};

  static constexpr auto ChildSlots() { return Tuple(Opt(&FrameBoundShape::Expr)); }
  static constexpr auto DataMembers() {
    return Tuple(&FrameBoundShape::Type, &FrameBoundShape::UnBounded, &FrameBoundShape::Unit);
  }
  // A type outside the enumeration fails with the not-supported state under
  // Print::kUnknownFrameBoundFails, else prints UNBOUNDED at most.
  Status Restore(format::RestoreCtx& ctx) override;
};

// ROWS|RANGE BETWEEN Start AND End.
template <class Self, class Tree>
class FrameClauseShape : public ShapeImpl<Self> {
 public:
  typename Tree::FrameType Type{};
  typename Tree::FrameExtent Extent;

  // Start, then End of Extent.
  static constexpr auto ChildSlots() {
    using Extent_ = typename Tree::FrameExtent;
    return Tuple(In(&FrameClauseShape::Extent, Opt(&Extent_::Start)),
                 In(&FrameClauseShape::Extent, Opt(&Extent_::End)));
  }
  static constexpr auto DataMembers() { return Tuple(&FrameClauseShape::Type); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// A window: [Name AS] ([Ref] [PARTITION BY] [ORDER BY] [frame]), or only Name.
template <class Self, class Tree>
class WindowSpecShape : public ShapeImpl<Self> {
 public:
  CIStr Name;
  CIStr Ref;
  typename Tree::PartitionByClause* PartitionBy = nullptr;
  typename Tree::OrderByClause* OrderBy = nullptr;
  typename Tree::FrameClause* Frame = nullptr;
  // OVER name: only the name is printed.
  bool OnlyAlias = false;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&WindowSpecShape::PartitionBy), Opt(&WindowSpecShape::OrderBy),
                 Opt(&WindowSpecShape::Frame));
  }
  static constexpr auto DataMembers() {
    return Tuple(&WindowSpecShape::Name, &WindowSpecShape::Ref, &WindowSpecShape::OnlyAlias);
  }
  Status Restore(format::RestoreCtx& ctx) override;
  // Whether every field, those of the node base included, has its default value.
  bool IsEmpty() const;
};

// INTO OUTFILE 'name' [FIELDS ...] [LINES ...].
template <class Self, class Tree>
class SelectIntoOptionShape : public ShapeImpl<Self> {
 public:
  typename Tree::SelectIntoType Tp{};
  std::string_view FileName;
  typename Tree::FieldsClause* FieldsInfo = nullptr;
  typename Tree::LinesClause* LinesInfo = nullptr;

  // Leave receives this node.
  static constexpr auto ChildSlots() { return Tuple(WalkOn(On::Self, On::Self)); }
  static constexpr auto DataMembers() {
    return Tuple(&SelectIntoOptionShape::Tp, &SelectIntoOptionShape::FileName,
                 &SelectIntoOptionShape::FieldsInfo, &SelectIntoOptionShape::LinesInfo);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// START WITH / CONNECT BY [NOCYCLE]; the conditions are copied, not walked.
template <class Self>
class HierarchicalQueryClauseShape : public ShapeImpl<Self> {
  using Shape = HierarchicalQueryClauseShape;

 public:
  ExprNode* ConnectExpr = nullptr;
  bool IsCycle = false;
  ExprNode* StartExpr = nullptr;

  // Leave receives this node.
  static constexpr auto ChildSlots() {
    return Tuple(WalkOn(On::Self, On::Self), Unwalked(Opt(&Shape::ConnectExpr)),
                 Unwalked(Opt(&Shape::StartExpr)));
  }
  static constexpr auto DataMembers() { return Tuple(&Shape::IsCycle); }
};

}  // namespace quorin::common::ast
