// Function-call nodes of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::mysql_parser::oracle_parser::ast {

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

// A call of a function by name, with the special forms of the date literals,
// MEMBER OF, TRIM, EXTRACT, POSITION, date arithmetic, SETVAL and CONVERT USING.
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
  // CONVERT(expr USING charset): printed with USING for target 23.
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
  // An unknown FunctionType prints nothing.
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
  // Print an empty OVER() after the call.
  bool NoPartitionBy = false;
  bool Overflow = false;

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
class JsonArgs final : public NodeImpl<JsonArgs> {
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

}  // namespace quorin::mysql_parser::oracle_parser::ast
