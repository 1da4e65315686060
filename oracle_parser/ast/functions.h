// Function-call nodes of the Oracle tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/time_unit.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::oracle_parser::ast {

class JsonArgs;

enum FuncCallExprType : int8_t {
  FuncCallExprTypeKeyword = 0,
  FuncCallExprTypeGeneric,
  FuncCallExprTypeDateOperation,
};

enum CastFunctionType : int64_t {
  CastFunction = 1,
  CastConvertFunction,
  CastBinaryOperator,
};

enum TrimDirectionType : int64_t {
  TrimBothDefault = 0,
  TrimBoth,
  TrimLeading,
  TrimTrailing,
};
// "BOTH", "LEADING", "TRAILING"; empty outside the enumeration.
std::string_view String(TrimDirectionType d);

enum GetFormatSelectorType : int64_t {
  GetFormatSelectorDate = 1,
  GetFormatSelectorTime,
  GetFormatSelectorDatetime,
};
// "DATE", "TIME", "DATETIME"; empty outside the enumeration.
std::string_view String(GetFormatSelectorType s);

enum DirectFuncCallOpType : int64_t {
  DirectFuncCallOpTypeIn = 1,
  DirectFuncCallOpTypeFrom,
};

enum DateArithType : uint8_t {
  DateArithAdd = 1,
  DateArithSub,
};

// Internal names of the literal calls that print as the literal: 1.5f, 1.5d
// (the number's text as a string argument) and N'text'.
inline constexpr std::string_view kBinaryFloatLiteral = "'veza`.(binaryfloatliteral";
inline constexpr std::string_view kBinaryDoubleLiteral = "'veza`.(binarydoubleliteral";
inline constexpr std::string_view kNationalLiteral = "'veza`.(nationalliteral";

// A call of a function by name, with the special forms of the date literals,
// MEMBER OF, AT TIME ZONE, TRIM, EXTRACT, POSITION and date arithmetic.
class FuncCallExpr final : public NodeImpl<FuncCallExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kFuncCallExpr);
  FuncCallExprType Tp{};
  CIStrPro Schema;
  CIStr FnName;
  List<ExprNode*> Args;
  // Key/value arguments of a JSON function; printed in place of Args when
  // JsonArgsPresent is set (also when empty).
  List<ast::JsonArgs*> JsonArgs;
  bool JsonArgsPresent = false;
  bool Distinct = false;
  // The USING charset form; not printed.
  bool UsingCharSet = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&FuncCallExpr::Args), Each(&FuncCallExpr::JsonArgs));
  }
  // A name-keyed form whose argument positions are absent fails with the
  // not-supported state.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// CAST(Expr AS type), CONVERT(Expr, type) or BINARY Expr.
class FuncCastExpr final : public NodeImpl<FuncCastExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kFuncCastExpr);
  ExprNode* Expr = nullptr;
  common::types::FieldType* Tp = nullptr;
  CastFunctionType FunctionType{};
  bool ExplicitCharSet = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&FuncCastExpr::Expr)); }
  // Sets the context's IsInCast while the CAST type prints and puts the
  // previous value back afterwards.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// BOTH / LEADING / TRAILING argument of TRIM.
class TrimDirectionExpr final : public NodeImpl<TrimDirectionExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kTrimDirectionExpr);
  TrimDirectionType Direction{};

  // Leave receives this node.
  static constexpr auto ChildSlots() { return std::tuple(WalkOn(On::Self, On::Self)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A time-unit keyword used as an argument.
class TimeUnitExpr final : public NodeImpl<TimeUnitExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kTimeUnitExpr);
  TimeUnitType Unit{};

  // Leave receives this node.
  static constexpr auto ChildSlots() { return std::tuple(WalkOn(On::Self, On::Self)); }
  // A unit without a keyword fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// An aggregate call, with ON OVERFLOW, WITHIN GROUP and OVER.
class AggregateFuncExpr final : public NodeImpl<AggregateFuncExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAggregateFuncExpr);
  std::string_view F;
  List<ExprNode*> Args;
  bool Distinct = false;
  bool WithinGroup = false;
  OrderByClause* Order = nullptr;
  // The OVER window; absent or empty (WindowSpec::IsEmpty) without OVER.
  WindowSpec* Spec = nullptr;
  bool Overflow = false;
  bool OverflowTrancateWithoutCount = false;
  bool OverflowTrancateEmptyIndicator = false;

  // Spec is walked only when it is not empty.
  static constexpr auto ChildSlots() {
    return std::tuple(Each(&AggregateFuncExpr::Args), Opt(&AggregateFuncExpr::Order),
                      WalkIf(Opt(&AggregateFuncExpr::Spec), &AggregateFuncExpr::hasWindow));
  }
  Status Restore(RestoreCtx& ctx) override;

 private:
  static bool hasWindow(const AggregateFuncExpr& a);
};

// A window-function call; always printed with OVER.
class WindowFuncExpr final : public NodeImpl<WindowFuncExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kWindowFuncExpr);
  std::string_view F;
  List<ExprNode*> Args;
  bool Distinct = false;
  bool IgnoreNull = false;
  bool FromLast = false;
  // Absent prints as the empty window "()".
  WindowSpec* Spec = nullptr;
  bool Overflow = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&WindowFuncExpr::Args), Opt(&WindowFuncExpr::Spec));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// Name(Args[0] OpType Args[1]), built by converters (EXTRACT).
class DirectFuncCallExpr final : public NodeImpl<DirectFuncCallExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDirectFuncCallExpr);
  FuncCallExprType Tp{};
  CIStrPro Schema;
  CIStr FnName;
  List<ExprNode*> Args;
  std::string_view OpType;

  static constexpr auto ChildSlots() { return std::tuple(Each(&DirectFuncCallExpr::Args)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// A TRIM call in the TRIM form, built by converters.
class TrimFuncCallExpr final : public NodeImpl<TrimFuncCallExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kTrimFuncCallExpr);
  FuncCallExprType Tp{};
  CIStrPro Schema;
  CIStr FnName;
  List<ExprNode*> Args;
  std::string_view OpType;

  static constexpr auto ChildSlots() { return std::tuple(Each(&TrimFuncCallExpr::Args)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// An INTERVAL literal: INTERVAL '1 2:3' DAY(2) TO SECOND(6).
class IntervalFuncCallExpr final : public NodeImpl<IntervalFuncCallExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kIntervalFuncCallExpr);
  FuncCallExprType Tp{};
  CIStrPro Schema;
  CIStr FnName;
  ExprNode* Args = nullptr;  // always set
  TimeUnitType UnitToLeft{};
  List<ExprNode*> ArgsUnitToLeft;
  // TimeUnitInvalid when there is no TO part.
  TimeUnitType UnitToRight{};
  List<ExprNode*> ArgsUnitToRight;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&IntervalFuncCallExpr::Args), Each(&IntervalFuncCallExpr::ArgsUnitToLeft),
                      Each(&IntervalFuncCallExpr::ArgsUnitToRight));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// One key/value argument of a JSON function: [KEY] key : value | key VALUE value.
class JsonArgs final : public NodeImpl<JsonArgs, ExprNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kJsonArgs);
  ExprNode* Key = nullptr;
  ExprNode* Value = nullptr;
  bool IsKeyValueFlag = false;
  bool IsExistKeyFlag = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&JsonArgs::Key), Opt(&JsonArgs::Value));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
