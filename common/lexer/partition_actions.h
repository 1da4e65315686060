// Builders of the PARTITION BY rules that both SQL grammars can share, over a
// tree-traits row T (the tree's partition, row and MAXVALUE node types and
// its time-unit enum) and the grammar's parser object P (GetArena, Lexer,
// Src). Lists travel in bare nodes: partition definitions in the Definitions
// of a PartitionOptions; a value clause or a subpartition list in the one
// definition of such a carrier.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

#include "common/ast/column.h"
#include "common/ast/shapes/partition.h"
#include "common/cistr.h"
#include "common/lexer/cells.h"
#include "common/lexer/sym_type.h"
#include "common/model/model.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::lexer {

template <class T, class P>
struct PartitionActions {
  using Options = typename T::PartitionOptions;
  using Method = typename T::PartitionMethod;
  using Interval = typename T::PartitionInterval;
  using Definition = typename T::PartitionDefinition;
  using Clause = typename T::PartitionDefinitionClause;
  using SubDefinition = typename T::SubPartitionDefinition;
  using Row = typename T::RowExpr;
  using MaxValue = typename T::MaxValueExpr;
  using TableOption = typename T::TableOption;
  using Unit = typename T::TimeUnitType;

  static Options* carrierOf(P& p, Definition* d) {
    auto* c = p.GetArena().template New<Options>();
    c->Definitions.push_back(p.GetArena(), d);
    return c;
  }

  static Definition* definitionIn(const yySymType& v) {
    auto* c = NodeIn<Options>(v);
    return c && !c->Definitions.empty() ? c->Definitions[0] : nullptr;
  }

  static ast::List<ast::ColumnName*> columnsIn(P& p, const yySymType& v) {
    ast::List<ast::ColumnName*> out;
    if (auto* r = NodeIn<Row>(v)) {
      for (ast::ExprNode* e : r->Values) {
        if (auto* c = ast::dyn_cast<ast::ColumnNameExpr>(e)) out.push_back(p.GetArena(), c->Name);
      }
    }
    return out;
  }

  // RANGE or LIST over an expression (e) or over columns (cols).
  static void NewMethod(P& p, yySymType& out, model::PartitionType tp, const yySymType* e,
                        const yySymType* cols, const yySymType* interval) {
    auto* m = p.GetArena().template New<Method>();
    m->Tp = tp;
    if (e != nullptr) m->Expr = e->expr;
    if (cols != nullptr) m->ColumnNames = columnsIn(p, *cols);
    if (interval != nullptr) m->Interval = NodeIn<Interval>(*interval);
    SetNode(out, m);
  }

  static void NewSystemTimeMethod(P& p, yySymType& out, const yySymType* e, const yySymType* unit,
                                  const yySymType* limit) {
    auto* m = p.GetArena().template New<Method>();
    m->Tp = model::PartitionTypeSystemTime;
    if (e != nullptr) m->Expr = e->expr;
    if (unit != nullptr) m->Unit = static_cast<Unit>(UnsignedIn(*unit));
    if (limit != nullptr) m->Limit = UnsignedIn(*limit);
    SetNode(out, m);
  }

  static void NewHashMethod(P& p, yySymType& out, const yySymType& cols) {
    NewMethod(p, out, model::PartitionTypeHash, nullptr, &cols, nullptr);
  }

  // INTERVAL (e [unit]) ...: the node keeps its text up to end (the offset
  // of the token after the clause).
  static void NewInterval(P& p, yySymType& out, const yySymType& e, const yySymType& ends,
                          const yySymType& nullPart, const yySymType& maxPart, int end) {
    auto* i = p.GetArena().template New<Interval>();
    i->IntervalExpr.Expr = e.expr;
    i->IntervalExpr.TimeUnit = static_cast<Unit>(UnsignedIn(e));
    if (auto* r = NodeIn<Interval>(ends)) {
      i->FirstRangeEnd = r->FirstRangeEnd;
      i->LastRangeEnd = r->LastRangeEnd;
    }
    i->NullPart = flagOf(nullPart);
    i->MaxValPart = flagOf(maxPart);
    int from = out.offset;
    std::string_view src = p.Src();
    int to = std::min<int>(std::max(end, from), static_cast<int>(src.size()));
    i->SetText(p.GetArena(), nullptr, src.substr(from, to - from));
    i->SetOriginTextPosition(from);
    SetNode(out, i);
  }

  static void NewRangeEnds(P& p, yySymType& out, const yySymType& first, const yySymType& last) {
    auto* r = p.GetArena().template New<Interval>();
    r->FirstRangeEnd = first.expr;
    r->LastRangeEnd = last.expr;
    SetNode(out, r);
  }

  // PARTITIONS n or SUBPARTITIONS n (what): 0 fails with errNoParts.
  template <class E>
  static bool Count(P& p, yySymType& out, const yySymType& num, std::string_view what,
                    const E& errNoParts) {
    uint64_t n = UnsignedIn(num);
    if (n == 0) {
      p.Lexer().AppendError(errNoParts.GenWithStackByArgs({strfmt::Arg(what)}));
      return false;
    }
    reset(out);
    out.item = valueop::Value(n);
    return true;
  }

  static void SetMethodNum(yySymType& out, const yySymType& method, const yySymType& num) {
    auto* m = NodeIn<Method>(method);
    m->Num = UnsignedIn(num);
    SetNode(out, m);
  }

  static void AppendDefinition(P& p, yySymType& out, const yySymType& list, const yySymType& def) {
    NodeIn<Options>(list)->Definitions.push_back(p.GetArena(), definitionIn(def));
    out.item = list.item;
    out.depth = std::max(list.depth, def.depth);
  }

  static void NewDefinition(P& p, yySymType& out, const yySymType& name, const yySymType& values,
                            const yySymType& subs) {
    Definition* d = definitionIn(values);
    d->Name = NewCIStrPro(p.GetArena(), name.ident, name.doubleQuoted);
    if (Definition* s = definitionIn(subs)) d->Sub = s->Sub;
    out.item = values.item;
    out.depth = values.depth;
    out.ident = {};
    out.doubleQuoted = false;
  }

  // A value clause of kind; list: the MaxValueOrExpressionList cell, when
  // written.
  static void NewValuesClause(P& p, yySymType& out, ast::PartitionDefinitionClauseKind kind,
                              const yySymType* list) {
    auto& a = p.GetArena();
    auto* c = a.template New<Clause>();
    c->Kind = kind;
    auto* row = list ? NodeIn<Row>(*list) : nullptr;
    switch (kind) {
      case ast::PartitionDefinitionClauseLessThan:
        if (row != nullptr) {
          c->Exprs = row->Values;
        } else {
          c->Exprs.push_back(a, a.template New<MaxValue>());
        }
        break;
      case ast::PartitionDefinitionClauseIn:
        // A row expression is one row of values; any other value a row of one.
        if (row != nullptr) {
          for (ast::ExprNode* e : row->Values) {
            ast::List<ast::ExprNode*> values;
            if (auto* r = ast::dyn_cast<Row>(e)) {
              values = r->Values;
            } else {
              values.push_back(a, e);
            }
            c->Values.push_back(a, values);
          }
        }
        break;
      case ast::PartitionDefinitionClauseHistory:
        c->Current = true;
        break;
      default:
        break;
    }
    auto* d = a.template New<Definition>();
    d->Clause = c;
    int depth = list ? list->depth : 0;
    SetNode(out, carrierOf(p, d));
    out.depth = depth;
  }

  static void NewMaxValue(P& p, yySymType& out) {
    reset(out);
    out.expr = p.GetArena().template New<MaxValue>();
  }

  static void AppendSubPartition(P& p, yySymType& out, const yySymType& list,
                                 const yySymType& sub) {
    definitionIn(list)->Sub.push_back(p.GetArena(), definitionIn(sub)->Sub[0]);
    out.item = list.item;
  }

  // An empty subpartition list.
  static void NoSubPartitions(P& p, yySymType& out) {
    SetNode(out, carrierOf(p, p.GetArena().template New<Definition>()));
  }

  static void NewSubPartition(P& p, yySymType& out, const yySymType& name,
                              const ast::List<TableOption*>& options) {
    auto& a = p.GetArena();
    auto* s = a.template New<SubDefinition>();
    s->Name = NewCIStr(a, name.ident);
    s->Options = options;
    auto* d = a.template New<Definition>();
    d->Sub.push_back(a, s);
    SetNode(out, carrierOf(p, d));
  }

  // PARTITION BY: the method with its count, the subpartition method and the
  // definitions, checked; a failed check is recorded and answers false.
  static bool NewOptions(P& p, yySymType& out, const yySymType& method, const yySymType& num,
                         const yySymType& sub, const yySymType& defs) {
    auto* m = NodeIn<Method>(method);
    auto* o = p.GetArena().template New<Options>();
    Method& to = o->Method;
    to.SetText(p.GetArena(), nullptr, m->OriginalText());
    to.SetOriginTextPosition(m->OriginTextPosition());
    to.Tp = m->Tp;
    to.Linear = m->Linear;
    to.Expr = m->Expr;
    to.ColumnNames = m->ColumnNames;
    to.Unit = m->Unit;
    to.Limit = m->Limit;
    to.Num = UnsignedIn(num);
    to.Interval = m->Interval;
    o->Sub = NodeIn<Method>(sub);
    if (auto* d = NodeIn<Options>(defs)) o->Definitions = d->Definitions;
    if (auto st = o->Validate(); !st.ok()) {
      p.Lexer().AppendError(st.error());
      return false;
    }
    int depth = defs.depth;
    SetNode(out, o);
    out.depth = depth;
    return true;
  }
};

}  // namespace quorin::common::lexer
