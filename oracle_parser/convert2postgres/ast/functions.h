// Function-call nodes of the PostgreSQL tree: plain calls, casts, aggregates,
// window functions, LISTAGG as STRING_AGG, calls joined by a word, TRIM and
// interval values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/func.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/ast/tables.h"
#include "oracle_parser/convert2postgres/ast/windows.h"
#include "oracle_parser/convert2postgres/types/field_type.h"

namespace quorin::oracle_parser::convert2postgres::ast {

QUORIN_FUNC_ENUMS()

enum ObjectTypeType : int64_t {
  ObjectTypeNone = 1,
  ObjectTypeTable,
  ObjectTypeFunction,
  ObjectTypeProcedure,
  ObjectTypeColumn,
  // Numbered apart from the kinds the Oracle tree shares by number.
  ObjectTypeView = 100,
};
// The object word of COMMENT ON; any other value fails with
// "Unsupported object type".
Status Restore(ObjectTypeType t, RestoreCtx& ctx);

// TrimDirectionExpr, WindowFuncExpr, DirectFuncCallExpr, TrimFuncCallExpr:
// the shapes of common/ast/shapes/func.h as they are (a DirectFuncCallExpr
// with fewer than two arguments fails with the not-supported state).
QUORIN_DECLARE_SHAPE_NODE(TrimDirectionExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(WindowFuncExpr, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE_AS(DirectFuncCallExpr, OpTypeCall, PgShapeTypes)
QUORIN_DECLARE_SHAPE_NODE_AS(TrimFuncCallExpr, OpTypeCall, PgShapeTypes)

// A time-unit word used as an argument; a unit without a word prints nothing.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TimeUnitExpr, TimeUnitExpr, PgShapeTypes)

// An interval value: interval '1' DAY(2) TO SECOND(3).
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IntervalFuncCallExpr, IntervalFuncCallExpr, PgShapeTypes)

// A call by name; localtimestamp and the typed-literal names print their
// own forms.
class FuncCallExpr final : public NodeImpl<FuncCallExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kFuncCallExpr);
  FuncCallExprType Tp = FuncCallExprTypeKeyword;
  CIStrPro Schema;
  CIStr FnName;
  // The name was quoted in the source: it prints quoted as written.
  bool FnNameQuoted = false;
  List<ExprNode*> Args;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&FuncCallExpr::Args)); }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// CAST(Expr AS type), CONVERT(Expr, type) or BINARY Expr; the type is this
// tree's. A cast kind outside 1 to 3 fails with the not-supported state.
class FuncCastExpr final : public NodeImpl<FuncCastExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kFuncCastExpr);
  ExprNode* Expr = nullptr;
  types::FieldType* Tp = nullptr;
  CastFunctionType FunctionType = CastFunction;
  bool ExplicitCharSet = false;

  // The type record is copied with the node, not walked.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&FuncCastExpr::Expr),
                              In(&FuncCastExpr::Tp, Data(&types::FieldType::elems)),
                              In(&FuncCastExpr::Tp, Data(&types::FieldType::elemsIsBinaryLit)));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// An aggregate call with WITHIN GROUP, FILTER and OVER. Filter and Spec are
// printed but not walked.
class AggregateFuncExpr final
    : public common::ast::AggregateFuncExprShape<AggregateFuncExpr, PgShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAggregateFuncExpr);
  ExprNode* Filter = nullptr;

  static constexpr auto ChildSlots() {
    using S = common::ast::AggregateFuncExprShape<AggregateFuncExpr, PgShapeTypes>;
    return common::ast::Tuple(Each(&S::Args), Opt(&S::Order), Unwalked(Opt(&S::Spec)),
                              Unwalked(Opt(&AggregateFuncExpr::Filter)));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

// Oracle's LISTAGG as STRING_AGG(value, separator [ORDER BY ...]). A node
// with one argument gains the separator '' on its first print and keeps it
// (made in ArgsArena; without one the separator is printed, not stored).
// Fails with the not-supported state without arguments, and for WITHIN GROUP
// with a PARTITION BY window (nothing written).
class ListAggFuncExpr final : public NodeImpl<ListAggFuncExpr, InternalFuncNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kListAggFuncExpr);
  std::string_view F;
  List<ExprNode*> Args;
  bool Distinct = false;
  bool WithinGroup = false;
  OrderByClause* Order = nullptr;
  WindowSpec* Spec = nullptr;
  ExprNode* Filter = nullptr;  // not printed
  // The arena the node was built in (the separator is made there).
  Arena* ArgsArena = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&ListAggFuncExpr::Args), Opt(&ListAggFuncExpr::Order),
                              Unwalked(Opt(&ListAggFuncExpr::Spec)),
                              Unwalked(Opt(&ListAggFuncExpr::Filter)));
  }
  Status Restore(RestoreCtx& ctx) override;
  void Format(std::string& out) const override;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast

// The shapes of this header's node types that functions.cc instantiates.
#define QUORIN_PG_FUNC_SHAPES(X, ...)  \
  X(TrimDirectionExpr, __VA_ARGS__)    \
  X(TimeUnitExpr, __VA_ARGS__)         \
  X(WindowFuncExpr, __VA_ARGS__)       \
  X(IntervalFuncCallExpr, __VA_ARGS__) \
  X(AggregateFuncExpr, __VA_ARGS__)

QUORIN_PG_FUNC_SHAPES(QUORIN_EXTERN_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                      PgShapeTypes)
QUORIN_EXTERN_SHAPE_AS(DirectFuncCallExpr, OpTypeCall, quorin::oracle_parser::convert2postgres::ast,
                       PgShapeTypes)
QUORIN_EXTERN_SHAPE_AS(TrimFuncCallExpr, OpTypeCall, quorin::oracle_parser::convert2postgres::ast,
                       PgShapeTypes)
