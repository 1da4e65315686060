// Function-call nodes both parser trees have (shapes as in expr.h).
//
// Tree gives `FuncCallExprType`, `CastFunctionType`, `TrimDirectionType`,
// `TimeUnitType`, `OrderByClause`, `WindowSpec`, `JsonArgs` and `Print`.
// Definitions of the members they print with: func_restore.h.
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/cistr.h"

namespace quorin::common::types {
class FieldType;
}

// The function shapes a tree takes as they are (see expr.h). FuncCallExpr and
// AggregateFuncExpr are declared by each tree: its Restore and its fields.
// clang-format off
#define QUORIN_FUNC_SHAPES(X, ...) \
  X(FuncCastExpr, __VA_ARGS__) \
  X(TrimDirectionExpr, __VA_ARGS__) \
  X(TimeUnitExpr, __VA_ARGS__) \
  X(WindowFuncExpr, __VA_ARGS__) \
  X(IntervalFuncCallExpr, __VA_ARGS__)
// The types a tree takes as they are from a shape of another name: X is one
// of the _AS macros of declare.h, the arguments after the shape its others.
#define QUORIN_FUNC_SHARED_SHAPES(X, ...) \
  X(DirectFuncCallExpr, OpTypeCall, __VA_ARGS__) \
  X(TrimFuncCallExpr, OpTypeCall, __VA_ARGS__)
// The shapes whose members a tree instantiates but declares on its own.
#define QUORIN_FUNC_PARTIAL_SHAPES(X, ...) \
  X(FuncCallExpr, __VA_ARGS__) \
  X(AggregateFuncExpr, __VA_ARGS__)
// clang-format on

// The call-kind, cast-kind and TRIM-direction enumerations of a tree, in its
// namespace; the arguments are the call kinds after the generic one.
// clang-format off
#define QUORIN_FUNC_ENUMS(...) \
  enum FuncCallExprType : int8_t { \
    FuncCallExprTypeKeyword = 0, \
    FuncCallExprTypeGeneric, \
    __VA_ARGS__ \
  }; \
  enum CastFunctionType : int64_t { \
    CastFunction = 1, \
    CastConvertFunction, \
    CastBinaryOperator, \
  }; \
  enum TrimDirectionType : int64_t { \
    TrimBothDefault = 0, \
    TrimBoth, \
    TrimLeading, \
    TrimTrailing, \
  }; \
  /* "BOTH", "LEADING", "TRAILING"; empty outside the enumeration. */ \
  std::string_view String(TrimDirectionType d);
// The GET_FORMAT selector, the word joining a call's operands and the date
// arithmetic kinds of the parser trees.
#define QUORIN_FUNC_PARSER_ENUMS() \
  enum GetFormatSelectorType : int64_t { \
    GetFormatSelectorDate = 1, \
    GetFormatSelectorTime, \
    GetFormatSelectorDatetime, \
  }; \
  /* "DATE", "TIME", "DATETIME"; empty outside the enumeration. */ \
  std::string_view String(GetFormatSelectorType s); \
  enum DirectFuncCallOpType : int64_t { \
    DirectFuncCallOpTypeIn = 1, \
    DirectFuncCallOpTypeFrom, \
  }; \
  enum DateArithType : uint8_t { \
    DateArithAdd = 1, \
    DateArithSub, \
  };
// clang-format on

namespace quorin::common::ast {

// A call of a function by name, with the special forms of the date literals,
// MEMBER OF, TRIM, EXTRACT, POSITION and date arithmetic; a tree prints it
// with its own Restore.
template <class Self, class Tree>
class FuncCallExprShape : public ShapeImpl<Self, InternalFuncNode> {
 public:
  typename Tree::FuncCallExprType Tp{};
  CIStrPro Schema;
  CIStr FnName;
  // The name was quoted in the source (CIStrPro::DoubleQuoted of the name):
  // it prints quoted as written.
  bool FnNameQuoted = false;
  List<ExprNode*> Args;
  // Key/value arguments of a JSON function; printed in place of Args when
  // JsonArgsPresent is set (also when empty).
  List<typename Tree::JsonArgs*> JsonArgs;
  bool JsonArgsPresent = false;
  bool Distinct = false;
  // The CONVERT(expr USING charset) form (Print::kConvertUsing says whether
  // it prints).
  bool UsingCharSet = false;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&FuncCallExprShape::Args), Each(&FuncCallExprShape::JsonArgs));
  }
  static constexpr auto DataMembers() {
    return Tuple(&FuncCallExprShape::Tp, &FuncCallExprShape::Schema, &FuncCallExprShape::FnName,
                 &FuncCallExprShape::FnNameQuoted, &FuncCallExprShape::JsonArgsPresent,
                 &FuncCallExprShape::Distinct, &FuncCallExprShape::UsingCharSet);
  }
  void Format(std::string& out) const override;
};

// CAST(Expr AS type), CONVERT(Expr, type) or BINARY Expr.
template <class Self, class Tree>
class FuncCastExprShape : public ShapeImpl<Self, InternalFuncNode> {
 public:
  ExprNode* Expr = nullptr;
  types::FieldType* Tp = nullptr;
  typename Tree::CastFunctionType FunctionType{};
  bool ExplicitCharSet = false;

  static constexpr auto ChildSlots() { return Tuple(Opt(&FuncCastExprShape::Expr)); }
  static constexpr auto DataMembers() {
    return Tuple(&FuncCastExprShape::Tp, &FuncCastExprShape::FunctionType,
                 &FuncCastExprShape::ExplicitCharSet);
  }
  // Sets the context's IsInCast while the CAST type prints and puts the
  // previous value back afterwards; an unknown FunctionType fails under
  // Print::kUnknownCastFails, else prints nothing.
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// BOTH / LEADING / TRAILING argument of TRIM.
template <class Self, class Tree>
class TrimDirectionExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  typename Tree::TrimDirectionType Direction{};

  // Leave receives this node.
  static constexpr auto ChildSlots() { return Tuple(WalkOn(On::Self, On::Self)); }
  static constexpr auto DataMembers() { return Tuple(&TrimDirectionExprShape::Direction); }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A time-unit keyword used as an argument.
template <class Self, class Tree>
class TimeUnitExprShape : public ShapeImpl<Self, ExprNode> {
 public:
  typename Tree::TimeUnitType Unit{};

  // Leave receives this node.
  static constexpr auto ChildSlots() { return Tuple(WalkOn(On::Self, On::Self)); }
  static constexpr auto DataMembers() { return Tuple(&TimeUnitExprShape::Unit); }
  // A unit without a keyword fails with the not-supported state.
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// An aggregate call, with ON OVERFLOW, WITHIN GROUP and OVER; a tree adds
// the fields of its own clauses.
template <class Self, class Tree>
class AggregateFuncExprShape : public ShapeImpl<Self, InternalFuncNode> {
 public:
  std::string_view F;
  List<ExprNode*> Args;
  bool Distinct = false;
  bool WithinGroup = false;
  typename Tree::OrderByClause* Order = nullptr;
  // The OVER window; absent or empty (WindowSpec::IsEmpty) without OVER.
  typename Tree::WindowSpec* Spec = nullptr;
  bool Overflow = false;

  // Spec is walked only when it is not empty.
  static constexpr auto ChildSlots() {
    return Tuple(Each(&AggregateFuncExprShape::Args), Opt(&AggregateFuncExprShape::Order),
                 WalkIf(Opt(&AggregateFuncExprShape::Spec), &AggregateFuncExprShape::hasWindow));
  }
  static constexpr auto DataMembers() {
    return Tuple(&AggregateFuncExprShape::F, &AggregateFuncExprShape::Distinct,
                 &AggregateFuncExprShape::WithinGroup, &AggregateFuncExprShape::Overflow);
  }
  Status Restore(format::RestoreCtx& ctx) override;

 private:
  static bool hasWindow(const AggregateFuncExprShape& a);
};

// A window-function call; always printed with OVER.
template <class Self, class Tree>
class WindowFuncExprShape : public ShapeImpl<Self, InternalFuncNode> {
 public:
  std::string_view F;
  List<ExprNode*> Args;
  bool Distinct = false;
  bool IgnoreNull = false;
  bool FromLast = false;
  // Absent prints as the empty window "()".
  typename Tree::WindowSpec* Spec = nullptr;
  bool Overflow = false;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&WindowFuncExprShape::Args), Opt(&WindowFuncExprShape::Spec));
  }
  static constexpr auto DataMembers() {
    return Tuple(&WindowFuncExprShape::F, &WindowFuncExprShape::Distinct,
                 &WindowFuncExprShape::IgnoreNull, &WindowFuncExprShape::FromLast,
                 &WindowFuncExprShape::Overflow);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// A call built by converters: Name(Args[0] OpType Args[1]) (EXTRACT), or,
// as Tree's TrimFuncCallExpr, a TRIM call in the TRIM form.
template <class Self, class Tree>
class OpTypeCallShape : public ShapeImpl<Self, InternalFuncNode> {
 public:
  typename Tree::FuncCallExprType Tp{};
  CIStrPro Schema;
  CIStr FnName;
  List<ExprNode*> Args;
  std::string_view OpType;

  static constexpr auto ChildSlots() { return Tuple(Each(&OpTypeCallShape::Args)); }
  static constexpr auto DataMembers() {
    return Tuple(&OpTypeCallShape::Tp, &OpTypeCallShape::Schema, &OpTypeCallShape::FnName,
                 &OpTypeCallShape::OpType);
  }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// An INTERVAL literal: INTERVAL '1 2:3' DAY(2) TO SECOND(6).
template <class Self, class Tree>
class IntervalFuncCallExprShape : public ShapeImpl<Self, InternalFuncNode> {
 public:
  typename Tree::FuncCallExprType Tp{};
  CIStrPro Schema;
  CIStr FnName;
  ExprNode* Args = nullptr;  // always set
  typename Tree::TimeUnitType UnitToLeft{};
  List<ExprNode*> ArgsUnitToLeft;
  // TimeUnitInvalid when there is no TO part.
  typename Tree::TimeUnitType UnitToRight{};
  List<ExprNode*> ArgsUnitToRight;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&IntervalFuncCallExprShape::Args),
                 Each(&IntervalFuncCallExprShape::ArgsUnitToLeft),
                 Each(&IntervalFuncCallExprShape::ArgsUnitToRight));
  }
  static constexpr auto DataMembers() {
    return Tuple(&IntervalFuncCallExprShape::Tp, &IntervalFuncCallExprShape::Schema,
                 &IntervalFuncCallExprShape::FnName, &IntervalFuncCallExprShape::UnitToLeft,
                 &IntervalFuncCallExprShape::UnitToRight);
  }
  Status Restore(format::RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// One key/value argument of a JSON function: [KEY] key : value | key VALUE
// value; Base is the tree's base of it (a plain node or an expression).
template <class Self, class Base>
class JsonArgsShape : public ShapeImpl<Self, Base> {
  using Shape = JsonArgsShape;

 public:
  ExprNode* Key = nullptr;
  ExprNode* Value = nullptr;
  bool IsKeyValueFlag = false;
  bool IsExistKeyFlag = false;

  static constexpr auto ChildSlots() { return Tuple(Opt(&Shape::Key), Opt(&Shape::Value)); }
  static constexpr auto DataMembers() {
    return Tuple(&Shape::IsKeyValueFlag, &Shape::IsExistKeyFlag);
  }
};

}  // namespace quorin::common::ast
