// Builders of the call, CASE, aggregate, window and PIVOT rules that both SQL
// grammars share, over a tree-traits row T (the tree's node types, its enum
// values the builders set and its keyword lookup) and the grammar's parser
// object P. Each grammar instantiates CallBuilders once and names its
// members for its actions (builders_calls.h of each parser).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/pivot.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/lexer/cells.h"
#include "common/lexer/sym_type.h"
#include "common/lexer/type_builders.h"
#include "common/valueop/value_expr.h"

// The tree-traits row of a tree whose node types live in namespace ns: the
// body of the row struct (the tree defines LookupKeyword).
#define QUORIN_CALL_TREE_ROW(ns)                                                    \
  using FuncCallExpr = ns::FuncCallExpr;                                            \
  using AggregateFuncExpr = ns::AggregateFuncExpr;                                  \
  using WindowFuncExpr = ns::WindowFuncExpr;                                        \
  using WindowSpec = ns::WindowSpec;                                                \
  using RowExpr = ns::RowExpr;                                                      \
  using OrderByClause = ns::OrderByClause;                                          \
  using PartitionByClause = ns::PartitionByClause;                                  \
  using FrameClause = ns::FrameClause;                                              \
  using FrameBound = ns::FrameBound;                                                \
  using FrameType = ns::FrameType;                                                  \
  using BoundType = ns::BoundType;                                                  \
  using TimeUnitExpr = ns::TimeUnitExpr;                                            \
  using TimeUnitType = ns::TimeUnitType;                                            \
  using TrimDirectionExpr = ns::TrimDirectionExpr;                                  \
  using TrimDirectionType = ns::TrimDirectionType;                                  \
  using JsonArgs = ns::JsonArgs;                                                    \
  using WhenClause = ns::WhenClause;                                                \
  using CaseExpr = ns::CaseExpr;                                                    \
  using SelectStmt = ns::SelectStmt;                                                \
  using TableSource = ns::TableSource;                                              \
  static constexpr ns::BoundType kCurrentRow = ns::CurrentRow;                      \
  static constexpr ns::FuncCallExprType kKeywordCall = ns::FuncCallExprTypeKeyword; \
  static constexpr ns::FuncCallExprType kGenericCall = ns::FuncCallExprTypeGeneric; \
  static constexpr ns::TimeUnitType kDayUnit = ns::TimeUnitDay;                     \
  static int LookupKeyword(std::string_view word);

// The builders under their own names in a grammar's namespace, for its
// actions; Calls is the grammar's CallBuilders instance.
#define QUORIN_CALL_BUILDER_NAMES(Calls)                                 \
  inline constexpr auto NewEmptyExprList = &Calls::NewEmptyExprList;     \
  inline constexpr auto NewKeywordCall = &Calls::NewKeywordCall;         \
  inline constexpr auto NewArgsCall = &Calls::NewArgsCall;               \
  inline constexpr auto NewPrecisionCall = &Calls::NewPrecisionCall;     \
  inline constexpr auto NewCharFunc = &Calls::NewCharFunc;               \
  inline constexpr auto NewTypedLiteral = &Calls::NewTypedLiteral;       \
  inline constexpr auto NewJsonObject = &Calls::NewJsonObject;           \
  inline constexpr auto NewJsonArgs = &Calls::NewJsonArgs;               \
  inline constexpr auto NewJsonArgsList = &Calls::NewJsonArgsList;       \
  inline constexpr auto AppendJsonArgsList = &Calls::AppendJsonArgsList; \
  inline constexpr auto NewUnitCall = &Calls::NewUnitCall;               \
  inline constexpr auto NewTrim = &Calls::NewTrim;                       \
  inline constexpr auto NewGenericCall = &Calls::NewGenericCall;         \
  inline constexpr auto NewWhenClause = &Calls::NewWhenClause;           \
  inline constexpr auto NewWhenList = &Calls::NewWhenList;               \
  inline constexpr auto AppendWhenList = &Calls::AppendWhenList;         \
  inline constexpr auto NewCase = &Calls::NewCase;                       \
  inline constexpr auto NewConvertUsing = &Calls::NewConvertUsing;       \
  inline constexpr auto NewStringCastType = &Calls::NewStringCastType;   \
  inline constexpr auto NewTextLiteral = &Calls::NewTextLiteral;         \
  inline constexpr auto NewAggregate = &Calls::NewAggregate;             \
  inline constexpr auto NewCountStar = &Calls::NewCountStar;             \
  inline constexpr auto NewListAggregate = &Calls::NewListAggregate;     \
  inline constexpr auto NewGroupConcat = &Calls::NewGroupConcat;         \
  inline constexpr auto NewOrderedSet = &Calls::NewOrderedSet;           \
  inline constexpr auto NewListagg = &Calls::NewListagg;                 \
  inline constexpr auto NewNamedWindow = &Calls::NewNamedWindow;         \
  inline constexpr auto NewWindowSpec = &Calls::NewWindowSpec;           \
  inline constexpr auto NewWindowList = &Calls::NewWindowList;           \
  inline constexpr auto NameWindow = &Calls::NameWindow;                 \
  inline constexpr auto SetWindowSpecs = &Calls::SetWindowSpecs;         \
  inline constexpr auto NewPartitionBy = &Calls::NewPartitionBy;         \
  inline constexpr auto NewFrame = &Calls::NewFrame;                     \
  inline constexpr auto NewFrameExtent = &Calls::NewFrameExtent;         \
  inline constexpr auto NewFrameBound = &Calls::NewFrameBound;           \
  inline constexpr auto NewWindowFunc = &Calls::NewWindowFunc;           \
  inline constexpr auto NewNthValue = &Calls::NewNthValue;               \
  inline constexpr auto NewExprAsList = &Calls::NewExprAsList;           \
  inline constexpr auto NewPivot = &Calls::NewPivot;                     \
  inline constexpr auto NewUnpivot = &Calls::NewUnpivot;                 \
  inline constexpr auto SetPivot = &Calls::SetPivot;

namespace quorin::common::lexer {

template <class T, class P>
struct CallBuilders {
  using FuncCallExpr = typename T::FuncCallExpr;
  using AggregateFuncExpr = typename T::AggregateFuncExpr;
  using WindowFuncExpr = typename T::WindowFuncExpr;
  using WindowSpec = typename T::WindowSpec;
  using RowExpr = typename T::RowExpr;
  using OrderByClause = typename T::OrderByClause;
  using PartitionByClause = typename T::PartitionByClause;
  using FrameClause = typename T::FrameClause;
  using FrameBound = typename T::FrameBound;
  using FrameType = typename T::FrameType;
  using BoundType = typename T::BoundType;
  using TimeUnitExpr = typename T::TimeUnitExpr;
  using TimeUnitType = typename T::TimeUnitType;
  using TrimDirectionExpr = typename T::TrimDirectionExpr;
  using TrimDirectionType = typename T::TrimDirectionType;
  using JsonArgs = typename T::JsonArgs;
  using WhenClause = typename T::WhenClause;
  using CaseExpr = typename T::CaseExpr;
  using SelectStmt = typename T::SelectStmt;
  using TableSource = typename T::TableSource;
  using ExprNode = ast::ExprNode;
  using Value = valueop::Value;

  static int64_t intOf(const yySymType& v, int64_t def) { return type_detail::intOf(v, def); }
  static void syntaxError(P& p) { type_detail::syntaxError(p); }
  static RowExpr* listIn(const yySymType& v) { return NodeIn<RowExpr>(v); }
  static WindowSpec* windowIn(const yySymType& v) { return NodeIn<WindowSpec>(v); }

  static ExprNode* literal(P& p, const Value& v) {
    return ast::NewValueExpr(p.GetArena(), v, p.Charset(), p.Collation());
  }

  static ExprNode* bareLiteral(P& p, const Value& v) {
    return ast::NewValueExpr(p.GetArena(), v, "", "");
  }

  static FuncCallExpr* newCall(P& p, std::string_view name) {
    auto* f = p.GetArena().template New<FuncCallExpr>();
    f->FnName = CIStrIn(p.GetArena(), name);
    return f;
  }

  static bool finish(P& p, yySymType& out, ExprNode* e, int depth) {
    reset(out);
    out.expr = e;
    return deeper(p, out, depth);
  }

  static bool callWith(P& p, yySymType& out, std::string_view name,
                       std::initializer_list<const yySymType*> args) {
    FuncCallExpr* f = newCall(p, name);
    int d = 0;
    for (const yySymType* a : args) {
      f->Args.push_back(p.GetArena(), a->expr);
      d = std::max(d, a->depth);
    }
    return finish(p, out, f, d);
  }

  static ExprNode* unitExpr(P& p, int64_t unit) {
    auto* u = p.GetArena().template New<TimeUnitExpr>();
    u->Unit = static_cast<TimeUnitType>(unit);
    return u;
  }

  // Each node owns its window.
  static WindowSpec* copyWindow(P& p, const WindowSpec* w) {
    return static_cast<WindowSpec*>(w->ShallowCopy(p.GetArena()));
  }

  // The window of an aggregate: placed at its text, so that OVER () stays a
  // window (an aggregate prints no OVER for an empty one).
  static WindowSpec* aggregateWindow(P& p, const yySymType& window) {
    WindowSpec* w = copyWindow(p, windowIn(window));
    w->SetOriginTextPosition(window.offset);
    return w;
  }

  // A window call when window is set, else an aggregate.
  static bool aggregateOrWindow(P& p, yySymType& out, std::string_view name,
                                ast::List<ExprNode*> args, bool distinct, bool overflow,
                                const WindowSpec* window, int depth) {
    Arena& a = p.GetArena();
    if (window != nullptr) {
      auto* w = a.New<WindowFuncExpr>();
      w->F = name;
      w->Args = args;
      w->Distinct = distinct;
      w->Overflow = overflow;
      w->Spec = copyWindow(p, window);
      return finish(p, out, w, depth);
    }
    auto* g = a.New<AggregateFuncExpr>();
    g->F = name;
    g->Args = args;
    g->Distinct = distinct;
    g->Overflow = overflow;
    return finish(p, out, g, depth);
  }

  // The names of a list of column references.
  static ast::List<ast::ColumnName*> columnsIn(P& p, const yySymType& list) {
    ast::List<ast::ColumnName*> out;
    for (ExprNode* e : listIn(list)->Values) {
      out.push_back(p.GetArena(), static_cast<ast::ColumnNameExpr*>(e)->Name);
    }
    return out;
  }

  // A CONVERT target as an argument: the literal itself, or a literal holding
  // the field type (and typed with it when typed is set).
  static ExprNode* targetArg(P& p, const yySymType& t, bool typed) {
    if (t.fieldType == nullptr) return bareLiteral(p, Value(static_cast<ast::ValueExpr*>(t.expr)));
    const types::FieldType* ft = t.fieldType;
    ast::ValueExpr* v = ast::NewValueExpr(p.GetArena(), Value(valueop::Interface{ft}), "", "");
    if (typed) v->MutableType(p.GetArena()) = *t.fieldType;
    return v;
  }

  static void NewEmptyExprList(P& p, yySymType& out) {
    out.item = ItemOf(p.GetArena().template New<RowExpr>());
    out.expr = nullptr;
    out.depth = 0;
  }

  // A built-in named by a keyword or a fixed name; list is an expression list
  // cell, or null for a call without arguments.
  static bool NewKeywordCall(P& p, yySymType& out, std::string_view name, const yySymType* list) {
    FuncCallExpr* f = newCall(p, name);
    int d = 0;
    if (list != nullptr) {
      f->Args = listIn(*list)->Values;
      d = list->depth;
    }
    return finish(p, out, f, d);
  }

  // A call named by the first cell's text with the given arguments in order.
  static bool NewArgsCall(P& p, yySymType& out, const yySymType& name,
                          std::initializer_list<const yySymType*> args) {
    return callWith(p, out, name.ident, args);
  }

  // CURRENT_TIMESTAMP [(n)]: the precision literal is the only argument.
  static bool NewPrecisionCall(P& p, yySymType& out, const yySymType& name, const yySymType& prec) {
    FuncCallExpr* f = newCall(p, name.ident);
    if (prec.expr != nullptr) f->Args.push_back(p.GetArena(), prec.expr);
    return finish(p, out, f, 0);
  }

  // CHAR(list [USING charset]): a NULL literal, or the character-set name,
  // ends the arguments.
  static bool NewCharFunc(P& p, yySymType& out, const yySymType& list, const yySymType* charset) {
    FuncCallExpr* f = newCall(p, "char_func");
    f->Args = listIn(list)->Values;
    f->Args.push_back(p.GetArena(),
                      charset ? bareLiteral(p, Value(charset->ident)) : literal(p, Value()));
    return finish(p, out, f, list.depth);
  }

  // DATE '...', TIME '...', TIMESTAMP '...'.
  static void NewTypedLiteral(P& p, yySymType& out, std::string_view name, const yySymType& str) {
    FuncCallExpr* f = newCall(p, name);
    f->Args.push_back(p.GetArena(), bareLiteral(p, Value(str.ident)));
    reset(out);
    out.expr = f;
    out.depth = 1;
  }

  static bool NewJsonObject(P& p, yySymType& out, const yySymType& args) {
    FuncCallExpr* f = newCall(p, "json_object");
    int d = 0;
    if (auto* holder = NodeIn<FuncCallExpr>(args)) {
      f->JsonArgs = holder->JsonArgs;
      f->JsonArgsPresent = true;
      d = args.depth;
    }
    return finish(p, out, f, d);
  }

  static void NewJsonArgs(P& p, yySymType& out, const yySymType& key, const yySymType* value,
                          bool keyValue, bool existKey) {
    auto* j = p.GetArena().template New<JsonArgs>();
    j->Key = key.expr;
    if (value != nullptr) j->Value = value->expr;
    j->IsKeyValueFlag = keyValue;
    j->IsExistKeyFlag = existKey;
    int d = std::max(key.depth, value ? value->depth : 0);
    reset(out);
    out.item = ItemOf(j);
    out.depth = d;
  }

  static void NewJsonArgsList(P& p, yySymType& out, const yySymType& arg) {
    auto* holder = p.GetArena().template New<FuncCallExpr>();
    holder->JsonArgs.push_back(p.GetArena(), NodeIn<JsonArgs>(arg));
    int d = arg.depth;
    reset(out);
    out.item = ItemOf(holder);
    out.depth = d;
  }

  static void AppendJsonArgsList(P& p, yySymType& out, const yySymType& list,
                                 const yySymType& arg) {
    NodeIn<FuncCallExpr>(list)->JsonArgs.push_back(p.GetArena(), NodeIn<JsonArgs>(arg));
    out.item = list.item;
    out.depth = std::max(list.depth, arg.depth);
  }

  // EXTRACT(unit FROM e) and TIMESTAMPADD / TIMESTAMPDIFF(unit, a, b).
  static bool NewUnitCall(P& p, yySymType& out, const yySymType& name, const yySymType& unit,
                          const yySymType& a, const yySymType* b) {
    FuncCallExpr* f = newCall(p, name.ident);
    f->Args.push_back(p.GetArena(), unitExpr(p, intOf(unit, 0)));
    f->Args.push_back(p.GetArena(), a.expr);
    if (b != nullptr) f->Args.push_back(p.GetArena(), b->expr);
    return finish(p, out, f, std::max(a.depth, b ? b->depth : 0));
  }

  // TRIM with a direction: [text, characters (one blank when none), direction].
  static bool NewTrim(P& p, yySymType& out, const yySymType& name, const yySymType& dir,
                      const yySymType* chars, const yySymType& text) {
    FuncCallExpr* f = newCall(p, name.ident);
    Arena& a = p.GetArena();
    f->Args.push_back(a, text.expr);
    f->Args.push_back(a, chars ? chars->expr : literal(p, Value(std::string_view(" "))));
    auto* d = a.New<TrimDirectionExpr>();
    d->Direction = static_cast<TrimDirectionType>(intOf(dir, 0));
    f->Args.push_back(a, d);
    return finish(p, out, f, std::max(text.depth, chars ? chars->depth : 0));
  }

  // name(list) or schema.name(list); a quoted name stays quoted.
  static bool NewGenericCall(P& p, yySymType& out, const yySymType* schema, const yySymType& name,
                             const yySymType& list) {
    FuncCallExpr* f = newCall(p, name.ident);
    f->FnNameQuoted = name.doubleQuoted;
    f->Args = listIn(list)->Values;
    if (schema != nullptr) {
      f->Schema = CIStrProIn(p.GetArena(), schema->ident, schema->doubleQuoted);
      // The keyword table's keys are upper case: only a name written so matches.
      bool upper = std::none_of(name.ident.begin(), name.ident.end(),
                                [](char c) { return c >= 'a' && c <= 'z'; });
      bool keyword = upper && T::LookupKeyword(name.ident) != 0;
      f->Tp = keyword ? T::kKeywordCall : T::kGenericCall;
    }
    return finish(p, out, f, list.depth);
  }

  static void NewWhenClause(P& p, yySymType& out, const yySymType& cond, const yySymType& result) {
    auto* w = p.GetArena().template New<WhenClause>();
    w->Expr = cond.expr;
    w->Result = result.expr;
    int d = std::max(cond.depth, result.depth);
    reset(out);
    out.item = ItemOf(w);
    out.depth = d;
  }

  static void NewWhenList(P& p, yySymType& out, const yySymType& when) {
    auto* c = p.GetArena().template New<CaseExpr>();
    c->WhenClauses.push_back(p.GetArena(), NodeIn<WhenClause>(when));
    int d = when.depth;
    reset(out);
    out.item = ItemOf(c);
    out.depth = d;
  }

  static void AppendWhenList(P& p, yySymType& out, const yySymType& list, const yySymType& when) {
    NodeIn<CaseExpr>(list)->WhenClauses.push_back(p.GetArena(), NodeIn<WhenClause>(when));
    out.item = list.item;
    out.depth = std::max(list.depth, when.depth);
  }

  static bool NewCase(P& p, yySymType& out, const yySymType& value, const yySymType& whens,
                      const yySymType& elseExpr) {
    auto* c = NodeIn<CaseExpr>(whens);
    c->Value = value.expr;
    c->ElseClause = elseExpr.expr;
    return finish(p, out, c, std::max({value.depth, whens.depth, elseExpr.depth}));
  }

  static bool NewConvertUsing(P& p, yySymType& out, const yySymType& name, const yySymType& e,
                              const yySymType& charset) {
    FuncCallExpr* f = newCall(p, name.ident);
    f->Args.push_back(p.GetArena(), e.expr);
    f->Args.push_back(p.GetArena(), bareLiteral(p, Value(charset.ident)));
    f->UsingCharSet = true;
    return finish(p, out, f, e.depth);
  }

  static void NewStringCastType(P& p, yySymType& out, const yySymType& str) {
    ExprNode* v = bareLiteral(p, Value(str.ident));
    reset(out);
    out.expr = v;
  }

  static void NewTextLiteral(P& p, yySymType& out, std::string_view text) {
    ExprNode* v = bareLiteral(p, Value(text));
    reset(out);
    out.expr = v;
  }

  static bool NewAggregate(P& p, yySymType& out, std::string_view name, const yySymType& distinct,
                           std::initializer_list<const yySymType*> args, const yySymType& window) {
    ast::List<ExprNode*> list;
    int d = 0;
    for (const yySymType* arg : args) {
      list.push_back(p.GetArena(), arg->expr);
      d = std::max(d, arg->depth);
    }
    return aggregateOrWindow(p, out, name, list, flagOf(distinct), false, windowIn(window), d);
  }

  static bool NewCountStar(P& p, yySymType& out, const yySymType& name, const yySymType& window) {
    ast::List<ExprNode*> list;
    list.push_back(p.GetArena(), literal(p, Value(int64_t{1})));
    return aggregateOrWindow(p, out, name.ident, list, false, false, windowIn(window), 0);
  }

  static bool NewListAggregate(P& p, yySymType& out, const yySymType& name, const yySymType& list) {
    return aggregateOrWindow(p, out, name.ident, listIn(list)->Values, false, false, nullptr,
                             list.depth);
  }

  // GROUP_CONCAT: the separator ends the arguments; ORDER BY with OVER fails.
  static bool NewGroupConcat(P& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                             const yySymType& list, const yySymType& orderBy, const yySymType& sep,
                             const yySymType& window) {
    auto* order = NodeIn<OrderByClause>(orderBy);
    const WindowSpec* w = windowIn(window);
    // The window-function node has no place for the ORDER BY.
    if (w != nullptr && order != nullptr) {
      syntaxError(p);
      return false;
    }
    ast::List<ExprNode*> args = listIn(list)->Values;
    args.push_back(p.GetArena(), sep.expr);
    if (!aggregateOrWindow(p, out, name.ident, args, flagOf(distinct), false, w, list.depth)) {
      return false;
    }
    if (auto* g = ast::dyn_cast<AggregateFuncExpr>(out.expr)) g->Order = order;
    return true;
  }

  static bool NewOrderedSet(P& p, yySymType& out, const yySymType& name, const yySymType& list,
                            const yySymType& within, const yySymType* window) {
    auto* g = p.GetArena().template New<AggregateFuncExpr>();
    g->F = name.ident;
    g->Args = listIn(list)->Values;
    g->WithinGroup = true;
    g->Order = NodeIn<OrderByClause>(within);
    if (window != nullptr) g->Spec = aggregateWindow(p, *window);
    return finish(p, out, g, list.depth);
  }

  static bool NewListagg(P& p, yySymType& out, const yySymType& name, const yySymType& distinct,
                         const yySymType& e, const yySymType& delimiter, const yySymType& overflow,
                         const yySymType& within, const yySymType& window) {
    ast::List<ExprNode*> args;
    args.push_back(p.GetArena(), e.expr);
    if (delimiter.expr != nullptr) args.push_back(p.GetArena(), delimiter.expr);
    int d = std::max(e.depth, delimiter.depth);
    auto* order = NodeIn<OrderByClause>(within);
    const WindowSpec* w = windowIn(window);
    if (order == nullptr) {
      return aggregateOrWindow(p, out, name.ident, args, flagOf(distinct), flagOf(overflow), w, d);
    }
    auto* g = p.GetArena().template New<AggregateFuncExpr>();
    g->F = name.ident;
    g->Args = args;
    g->Distinct = flagOf(distinct);
    g->Overflow = flagOf(overflow);
    g->WithinGroup = true;
    g->Order = order;
    if (w != nullptr) g->Spec = aggregateWindow(p, window);
    return finish(p, out, g, d);
  }

  static void NewNamedWindow(P& p, yySymType& out, const yySymType& name) {
    auto* w = p.GetArena().template New<WindowSpec>();
    w->Name = CIStrIn(p.GetArena(), name.ident);
    w->OnlyAlias = true;
    reset(out);
    out.item = ItemOf(w);
  }

  static void NewWindowSpec(P& p, yySymType& out, const yySymType* ref, const yySymType& partition,
                            const yySymType& orderBy, const yySymType& frame) {
    auto* w = p.GetArena().template New<WindowSpec>();
    if (ref != nullptr) w->Ref = CIStrIn(p.GetArena(), ref->ident);
    w->PartitionBy = NodeIn<PartitionByClause>(partition);
    w->OrderBy = NodeIn<OrderByClause>(orderBy);
    w->Frame = NodeIn<FrameClause>(frame);
    reset(out);
    out.item = ItemOf(w);
  }

  // The WINDOW list rides in a query block's window slot.
  static void NewWindowList(P& p, yySymType& out, const yySymType* list, const yySymType& window) {
    // The list rides in a query block's window slot.
    auto* holder = list ? NodeIn<SelectStmt>(*list) : p.GetArena().template New<SelectStmt>();
    holder->MutableWindowSpecs(p.GetArena()).push_back(p.GetArena(), NodeIn<WindowSpec>(window));
    reset(out);
    out.item = ItemOf(holder);
  }

  static void NameWindow(P& p, yySymType& out, const yySymType& name, const yySymType& spec) {
    auto* w = NodeIn<WindowSpec>(spec);
    w->Name = CIStrIn(p.GetArena(), name.ident);
    reset(out);
    out.item = ItemOf(w);
  }

  static void SetWindowSpecs(P& p, yySymType& out, const yySymType& windows) {
    if (auto* holder = NodeIn<SelectStmt>(windows)) {
      if (auto* s = ast::dyn_cast<SelectStmt>(out.statement))
        s->SetWindowSpecs(p.GetArena(), holder->WindowSpecs());
    }
  }

  static void NewPartitionBy(P& p, yySymType& out, const yySymType& list) {
    auto* c = p.GetArena().template New<PartitionByClause>();
    c->Items = NodeIn<OrderByClause>(list)->Items;
    reset(out);
    out.item = ItemOf(c);
  }

  static void NewFrame(P& p, yySymType& out, const yySymType& units, const yySymType& extent) {
    auto* f = NodeIn<FrameClause>(extent);
    f->Type = static_cast<FrameType>(intOf(units, 0));
    (void)p;
    reset(out);
    out.item = ItemOf(f);
  }

  // A single start bound ends at the current row.
  static void NewFrameExtent(P& p, yySymType& out, const yySymType& start, const yySymType* end) {
    auto* f = p.GetArena().template New<FrameClause>();
    f->Extent.Start = NodeIn<FrameBound>(start);
    if (end != nullptr) {
      f->Extent.End = NodeIn<FrameBound>(*end);
    } else {
      f->Extent.End = p.GetArena().template New<FrameBound>();
      f->Extent.End->Type = T::kCurrentRow;
    }
    reset(out);
    out.item = ItemOf(f);
  }

  static void NewFrameBound(P& p, yySymType& out, BoundType tp, bool unbounded, const yySymType* e,
                            const yySymType* unit) {
    auto* b = p.GetArena().template New<FrameBound>();
    b->Type = tp;
    b->UnBounded = unbounded;
    if (e != nullptr) b->Expr = e->expr;
    if (unit != nullptr) b->Unit = static_cast<TimeUnitType>(intOf(*unit, 0));
    reset(out);
    out.item = ItemOf(b);
  }

  // A window-function call with its own copy of the window.
  static bool NewWindowFunc(P& p, yySymType& out, const yySymType& name, const yySymType* arg,
                            const yySymType* leadLag, bool ignoreNull, bool fromLast,
                            const yySymType& window) {
    Arena& a = p.GetArena();
    auto* w = a.New<WindowFuncExpr>();
    w->F = name.ident;
    int d = 0;
    if (arg != nullptr) {
      w->Args.push_back(a, arg->expr);
      d = arg->depth;
    }
    if (leadLag != nullptr) {
      if (auto* row = listIn(*leadLag)) {
        for (ExprNode* e : row->Values) w->Args.push_back(a, e);
        d = std::max(d, leadLag->depth);
      }
    }
    w->IgnoreNull = ignoreNull;
    w->FromLast = fromLast;
    w->Spec = copyWindow(p, windowIn(window));
    return finish(p, out, w, d);
  }

  static bool NewNthValue(P& p, yySymType& out, const yySymType& name, const yySymType& e,
                          const yySymType& n, bool fromLast, bool ignoreNull,
                          const yySymType& window) {
    if (!NewWindowFunc(p, out, name, &e, nullptr, ignoreNull, fromLast, window)) return false;
    static_cast<WindowFuncExpr*>(out.expr)->Args.push_back(p.GetArena(), n.expr);
    out.depth = std::max(out.depth, n.depth + 1);
    return true;
  }

  // An expression with its alias appended to a list carried in a pivot
  // clause's aggregate slot.
  static void NewExprAsList(P& p, yySymType& out, const yySymType* list, const yySymType& e,
                            const yySymType& alias) {
    Arena& a = p.GetArena();
    auto* n = a.New<ast::ExprOptAsName>();
    n->Expr = e.expr;
    if (flagOf(alias)) n->OptAs = CIStrProIn(a, alias.ident, alias.doubleQuoted);
    // The list rides in a pivot clause's aggregate slot.
    auto* holder = list ? NodeIn<ast::PivotClause>(*list) : a.New<ast::PivotClause>();
    holder->PivotAggList.push_back(a, n);
    reset(out);
    out.item = ItemOf(holder);
  }

  static void NewPivot(P& p, yySymType& out, const yySymType& aggs, const yySymType& forList,
                       const yySymType& in) {
    auto* c = p.GetArena().template New<ast::PivotClause>();
    c->PivotAggList = NodeIn<ast::PivotClause>(aggs)->PivotAggList;
    c->ForColumnList = columnsIn(p, forList);
    c->PivotInExprList = NodeIn<ast::PivotClause>(in)->PivotAggList;
    reset(out);
    out.item = ItemOf(c);
  }

  static void NewUnpivot(P& p, yySymType& out, const yySymType& column, const yySymType& forList,
                         const yySymType& in) {
    auto* c = p.GetArena().template New<ast::UnpivotClause>();
    c->UnpivotColumnList.push_back(p.GetArena(),
                                   static_cast<ast::ColumnNameExpr*>(column.expr)->Name);
    c->ForColumnList = columnsIn(p, forList);
    c->UnpivotInColumnList = columnsIn(p, in);
    reset(out);
    out.item = ItemOf(c);
  }

  // Stores the clause on the table source's table name.
  static void SetPivot(P& p, yySymType& out, const yySymType& clause) {
    auto* ts = NodeIn<TableSource>(out);
    auto* t = ast::dyn_cast<ast::TableName>(ts->Source);
    if (auto* pc = NodeIn<ast::PivotClause>(clause)) {
      t->SetPivotClause(p.GetArena(), pc);
      ts->TableSourcePivot = true;
    } else {
      t->SetUnpivotClause(p.GetArena(), NodeIn<ast::UnpivotClause>(clause));
    }
  }
};

}  // namespace quorin::common::lexer
