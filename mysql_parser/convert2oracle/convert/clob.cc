// CLOB-aware comparisons: the column types of the sources each scope of a
// statement reads (OCEAN_BASE_ORACLE with quorin.transform.clob.expr), and
// CLOB columns compared with bind parameters on DM.
#include <algorithm>
#include <memory>
#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/global_config.h"
#include "common/convert/chain.h"
#include "common/convert/literals.h"
#include "common/log/log.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "common/utils.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace log = common::log;
namespace valueop = common::valueop;
using ColMap = ClobScopes::ColMap;

namespace {

std::string realName(FuncConverterVisitor& v, const common::CIStrPro& s) {
  return s.DynamicRealString(v.Target().Print.DynamicNameSpelling);
}

bool clobText(std::string_view type) { return common::ToLower(type) == "clob"; }

const std::string* typeIn(const ColMap* m, const std::string& col) {
  if (m == nullptr) return nullptr;
  auto it = m->find(col);
  return it == m->end() ? nullptr : &it->second;
}

const ColMap* sourceOf(const ClobScopes::Scope& s, const std::string& name) {
  for (const auto& [n, m] : s.sources) {
    if (n == name) return m.get();
  }
  return nullptr;
}

// dbms_lob.compare(c, to_clob(e)) = 0 (or != 0).
core::ExprNode* dbmsLobCompare(Arena& a, core::ExprNode* c, core::ExprNode* e, bool equal) {
  auto* toClob = a.New<oracle::FuncCallExpr>();
  toClob->FnName = common::CIStr{"to_clob", "to_clob"};
  toClob->Args.push_back(a, e);
  auto* cmp = a.New<oracle::FuncCallExpr>();
  cmp->Schema = common::NewCIStrPro(a, "dbms_lob", false);
  cmp->FnName = common::CIStr{"compare", "compare"};
  cmp->Args.push_back(a, c);
  cmp->Args.push_back(a, toClob);
  auto* b = a.New<oracle::BinaryOperationExpr>();
  b->Op = equal ? oracle_op::EQ : oracle_op::NE;
  b->L = cmp;
  b->R = common::convert::NewIntLiteral(a, 0);
  return b;
}

core::ExprNode* parens(Arena& a, core::ExprNode* e) {
  auto* p = a.New<oracle::ParenthesesExpr>();
  p->Expr = e;
  return p;
}

core::ColumnNameExpr* columnOf(core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c != nullptr && c->Name != nullptr ? c : nullptr;
}

// DM: a column the registry types as CLOB.
bool registryClob(FuncConverterVisitor& v, const core::ColumnName& n) {
  auto [clob, err] =
      common::rewrite::IsClobType(v.Target().Code, v.AsNameToTableName, realName(v, n.Name.Get()),
                                  realName(v, n.Table.Get()), n.Schema.Get().L, v.DbTxHandler);
  (void)err;
  return clob;
}

bool isParam(core::ExprNode* e) { return core::isa<valueop::ParamMarkerExpr>(e); }

}  // namespace

bool ClobMode(const Mysql2OraRow& row) {
  return row.ClobComparedThroughDbmsLob && common::config::GlobalConfig().TransformClobExpr();
}

void OpenClobScope(FuncConverterVisitor& v) {
  if (v.Clob == nullptr) return;
  ClobScopes::Scope& s = v.Clob->all.emplace_back();
  s.parent = v.Clob->current;
  v.Clob->current = &s;
}

void CloseClobScope(FuncConverterVisitor& v, mysql::TableSource* item) {
  if (v.Clob == nullptr || v.Clob->current == nullptr) return;
  ClobScopes::Scope* s = v.Clob->current;
  v.Clob->current = s->parent;
  if (item == nullptr || s->cols == nullptr || s->parent == nullptr) return;
  std::string name;
  if (!item->AsName().O.empty()) {
    name = realName(v, item->AsName());
  } else if (auto* t = core::dyn_cast<core::TableName>(item->Source)) {
    name = realName(v, t->Name);
  }
  // A derived table without a name is no source of the outer query.
  if (!name.empty()) s->parent->sources.emplace_back(std::move(name), s->cols);
}

ClobWithNames::ClobWithNames(FuncConverterVisitor& v) : v_(v) {
  if (v.Clob == nullptr || v.Clob->current == nullptr) return;
  scope_ = v.Clob->current;
  known_ = scope_->ctes.size();
}

ClobWithNames::~ClobWithNames() {
  if (scope_ != nullptr && v_.Clob->current == scope_ && scope_->ctes.size() > known_) {
    scope_->ctes.resize(known_);
  }
}

void ForgetClobCtes(FuncConverterVisitor& v, mysql::WithClause* w) {
  if (v.Clob == nullptr || v.Clob->current == nullptr || w == nullptr) return;
  auto& ctes = v.Clob->current->ctes;
  for (auto c = w->CTEs.size(); c > 0 && !ctes.empty(); c--) {
    mysql::CommonTableExpression* cte = w->CTEs[c - 1];
    if (cte == nullptr || ctes.back().first != realName(v, cte->Name)) continue;
    ctes.pop_back();
  }
}

void CloseClobCteScope(FuncConverterVisitor& v, mysql::CommonTableExpression* cte) {
  if (v.Clob == nullptr || v.Clob->current == nullptr) return;
  ClobScopes::Scope* s = v.Clob->current;
  v.Clob->current = s->parent;
  if (s->cols == nullptr || s->parent == nullptr) return;
  std::shared_ptr<const ColMap> cols = s->cols;
  // A column list renames the query's columns in order.
  if (!cte->ColNameList.empty()) {
    if (cte->ColNameList.size() != s->cols->size()) return;
    auto renamed = std::make_shared<ColMap>();
    std::size_t i = 0;
    for (const auto& [k, t] : *s->cols) (*renamed)[realName(v, cte->ColNameList[i++])] = t;
    cols = std::move(renamed);
  }
  s->parent->ctes.emplace_back(realName(v, cte->Name), std::move(cols));
}

void ClobTableColumns(FuncConverterVisitor& v, core::TableName* t) {
  if (v.Clob == nullptr || v.Clob->current == nullptr || t == nullptr) return;
  ClobScopes::Scope& s = *v.Clob->current;
  s.cols = nullptr;
  if (v.Clob->buildError) return;
  const std::string name = realName(v, t->Name);
  if (common::ToUpper(name) == "DUAL") return;
  // The nearest WITH query of the name; a qualified name is a table.
  if (t->Schema().O.empty()) {
    for (const ClobScopes::Scope* c = &s; c != nullptr; c = c->parent) {
      for (auto it = c->ctes.rbegin(); it != c->ctes.rend(); ++it) {
        if (it->first != name) continue;
        s.cols = it->second;
        return;
      }
    }
  }
  auto entity = common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
      v.Target().Code, common::ToLower(t->Schema().O), v.DbTxHandler);
  // The columns the scope keeps stay valid when a reload replaces the map.
  auto cols = entity->AllColumnsMap.Find(name).value_or(nullptr);
  if (cols == nullptr) {
    v.Clob->buildError = true;
    return;
  }
  s.cols = std::move(cols);
}

void ClobSelectColumns(FuncConverterVisitor& v, oracle::SelectStmt* o) {
  if (v.Clob == nullptr || v.Clob->current == nullptr) return;
  ClobScopes::Scope& s = *v.Clob->current;
  s.cols = nullptr;
  if (v.Clob->buildError || o->Fields == nullptr) return;
  auto cols = std::make_shared<ColMap>();
  auto copy = [&](const ColMap& m) {
    for (const auto& [k, t] : m) (*cols)[k] = t;
  };
  for (oracle::SelectField* f : o->Fields->Fields) {
    if (f == nullptr) continue;
    if (f->WildCard() != nullptr) {
      if (f->WildCard()->Table.O.empty()) {
        for (const auto& [n, m] : s.sources) copy(*m);
        continue;
      }
      const ColMap* m = sourceOf(s, realName(v, f->WildCard()->Table));
      if (m == nullptr) {
        v.Clob->buildError = true;
        return;
      }
      copy(*m);
      continue;
    }
    core::ColumnNameExpr* c = columnOf(f->Expr);
    if (c == nullptr) {
      if (!f->AsName().O.empty()) (*cols)[realName(v, f->AsName())] = "";
      continue;
    }
    const std::string col = realName(v, c->Name->Name.Get());
    const std::string q = realName(v, c->Name->Table.Get());
    const std::string* type = nullptr;
    if (!q.empty()) {
      type = typeIn(sourceOf(s, q), col);
    } else {
      for (const auto& [n, m] : s.sources) {
        if ((type = typeIn(m.get(), col)) != nullptr) break;
      }
    }
    if (type == nullptr) {
      v.Clob->buildError = true;
      if (log::IsWarnEnabled()) {
        if (!q.empty()) {
          log::Warnf("字段[%s]在表[%s]中不存在, 建议：检查元数据内容是否正确或字段名是否写错", col,
                     q);
        } else {
          log::Warnf("字段[%s]不存在，建议：检查元数据是否正确或字段名是否写错", col);
        }
      }
      continue;
    }
    (*cols)[f->AsName().O.empty() ? col : realName(v, f->AsName())] = *type;
  }
  s.cols = std::move(cols);
}

bool IsColClobType(FuncConverterVisitor& v, const core::ColumnName& n) {
  if (v.Clob == nullptr || v.Clob->buildError) return false;
  const std::string col = realName(v, n.Name.Get());
  const std::string q = realName(v, n.Table.Get());
  for (const ClobScopes::Scope* s = v.Clob->current; s != nullptr; s = s->parent) {
    if (!q.empty()) {
      const ColMap* m = sourceOf(*s, q);
      if (m == nullptr) continue;
      const std::string* type = typeIn(m, col);
      return type != nullptr && clobText(*type);
    }
    // Several sources holding the column: the first registered one.
    for (const auto& [name, m] : s->sources) {
      if (const std::string* type = typeIn(m.get(), col)) return clobText(*type);
    }
  }
  return false;
}

core::ExprNode* ClobCompare(FuncConverterVisitor& v, mysql_op::Op op, core::ExprNode* l,
                            core::ExprNode* r) {
  if (op != mysql_op::EQ && op != mysql_op::NE) return nullptr;
  const bool equal = op == mysql_op::EQ;
  Arena& a = v.A();
  if (v.Clob != nullptr) {
    if (core::ColumnNameExpr* c = columnOf(l); c != nullptr && IsColClobType(v, *c->Name)) {
      return dbmsLobCompare(a, l, r, equal);
    }
    if (core::ColumnNameExpr* c = columnOf(r); c != nullptr && IsColClobType(v, *c->Name)) {
      return dbmsLobCompare(a, r, l, equal);
    }
    return nullptr;
  }
  if (!v.Target().ClobParamsThroughDbmsLob) return nullptr;
  core::ColumnNameExpr* c = columnOf(l);
  core::ExprNode* p = r;
  if (c == nullptr || !isParam(p)) {
    c = columnOf(r);
    p = l;
  }
  if (c == nullptr || !isParam(p) || !registryClob(v, *c->Name)) return nullptr;
  return dbmsLobCompare(a, c, p, equal);
}

core::ExprNode* ClobIn(FuncConverterVisitor& v, oracle::PatternInExpr* in) {
  if (in->Sel != nullptr || in->List.empty()) return nullptr;
  core::ColumnNameExpr* c = columnOf(in->Expr);
  if (c == nullptr) return nullptr;
  bool everyValue = false;
  if (v.Clob != nullptr) {
    if (!IsColClobType(v, *c->Name)) return nullptr;
    everyValue = true;
  } else if (v.Target().ClobParamsThroughDbmsLob) {
    bool param = false;
    for (core::ExprNode* x : in->List) param = param || isParam(x);
    if (!param || !registryClob(v, *c->Name)) return nullptr;
  } else {
    return nullptr;
  }
  Arena& a = v.A();
  core::List<core::ExprNode*> each;
  for (core::ExprNode* x : in->List) {
    core::ExprNode* one;
    if (everyValue || isParam(x)) {
      one = dbmsLobCompare(a, c, x, !in->Not);
    } else {
      auto* b = a.New<oracle::BinaryOperationExpr>();
      b->Op = in->Not ? oracle_op::NE : oracle_op::EQ;
      b->L = c;
      b->R = x;
      one = b;
    }
    each.push_back(a, in->Not ? one : parens(a, one));
  }
  return parens(
      a, in->Not
             ? common::convert::CreateOnlyAndConditionTree<oracle::BinaryOperationExpr>(a, each)
             : common::convert::CreateOnlyOrConditionTree<oracle::BinaryOperationExpr>(a, each));
}

}  // namespace quorin::mysql_parser::convert2oracle::convert

// ---- DISTINCT and GROUP BY over CLOB columns ----

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

core::ColumnNameExpr* bareColumn(core::ExprNode* e) {
  if (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(e)) e = p->Expr;
  if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  return columnOf(e);
}

// The aggregates of an expression outside nested blocks; whether a window
// (a window function or an aggregate with OVER) is among them.
class AggregatesVisitor final : public core::Visitor {
 public:
  explicit AggregatesVisitor(Arena& a) : a_(a) {}
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<oracle::SubqueryExpr>(n) || core::isa<oracle::SelectStmt>(n)) return {n, true};
    if (core::isa<oracle::WindowFuncExpr>(n)) Window = true;
    if (auto* agg = core::dyn_cast<oracle::AggregateFuncExpr>(n)) {
      if (agg->Spec != nullptr && !agg->Spec->IsEmpty()) {
        Window = true;
      } else {
        Found.push_back(a_, agg);
      }
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  core::List<oracle::AggregateFuncExpr*> Found;
  bool Window = false;

 private:
  Arena& a_;
};

core::ColumnNameExpr* bareRef(Arena& a, const common::CIStrPro& name) {
  auto* n = a.New<core::ColumnName>();
  n->Name = name;
  auto* c = a.New<core::ColumnNameExpr>();
  c->Name = n;
  return c;
}

}  // namespace

bool ClobGroupingRewrite(FuncConverterVisitor& v, mysql::SelectStmt* in) {
  if (v.Clob == nullptr || v.Clob->buildError || in->Fields == nullptr) return false;
  if (in->Distinct == (in->GroupBy != nullptr) || in->Having() != nullptr) return false;
  std::vector<std::string> aliases;
  for (mysql::SelectField* f : in->Fields->Fields) {
    if (f == nullptr || f->WildCard() != nullptr) return false;
    if (!f->AsName().O.empty()) aliases.push_back(realName(v, f->AsName()));
    core::ColumnNameExpr* c = bareColumn(f->Expr);
    if (c != nullptr && IsColClobType(v, *c->Name)) return true;
  }
  if (in->GroupBy == nullptr) return false;
  for (mysql::ByItem* item : in->GroupBy->Items) {
    core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr);
    if (c == nullptr) continue;
    const std::string name = realName(v, c->Name->Name.Get());
    if (std::find(aliases.begin(), aliases.end(), name) == aliases.end() &&
        IsColClobType(v, *c->Name)) {
      return true;
    }
  }
  return false;
}

oracle::SelectStmt* ClobGroupingQuery(FuncConverterVisitor& v, oracle::SelectStmt* s) {
  Arena& a = v.A();
  const ColMap* own =
      v.Clob == nullptr || v.Clob->current == nullptr ? nullptr : v.Clob->current->cols.get();
  auto* r = a.New<oracle::SelectStmt>();
  r->SelectStmtOpts = a.New<oracle::SelectStmtOpts>();
  r->Fields = a.New<oracle::FieldList>();
  core::List<oracle::AggregateFuncExpr*> aggregates;
  core::List<oracle::SelectField*> extra;
  oracle::OrderByClause* order = nullptr;
  if (s->OrderBy != nullptr) {
    order = a.New<oracle::OrderByClause>();
    for (std::size_t i = 0; i < s->OrderBy->Items.size(); i++) {
      oracle::ByItem* item = s->OrderBy->Items[i];
      auto* out = a.New<oracle::ByItem>();
      out->Desc = item->Desc;
      out->NullOrder = item->NullOrder;
      out->NullsOption = item->NullsOption;
      core::ColumnNameExpr* c = columnOf(item->Expr);
      if (c != nullptr && c->Name->Table.Get().O.empty() &&
          typeIn(own, realName(v, c->Name->Name.Get())) != nullptr) {
        out->Expr = item->Expr;
      } else {
        auto name = common::NewCIStrPro(
            a, std::string("quorin_orderby_col_").append(std::to_string(i)), false);
        out->Expr = bareRef(a, name);
        auto* f = a.New<oracle::SelectField>();
        f->Expr = item->Expr;
        f->SetAsName(a, name);
        extra.push_back(a, f);
        AggregatesVisitor av(a);
        if (item->Expr != nullptr) (void)item->Expr->Accept(av);
        for (oracle::AggregateFuncExpr* g : av.Found) aggregates.push_back(a, g);
      }
      order->Items.push_back(a, out);
    }
  }
  struct Alias {
    std::string name;
    core::ExprNode* expr;
  };
  std::vector<Alias> aliases;
  bool anyAggregate = false;
  for (oracle::SelectField* f : s->Fields->Fields) {
    if (f == nullptr || f->WildCard() != nullptr) return nullptr;
    AggregatesVisitor av(a);
    if (f->Expr != nullptr) (void)f->Expr->Accept(av);
    if (av.Window) return nullptr;
    anyAggregate = anyAggregate || !av.Found.empty();
    for (oracle::AggregateFuncExpr* g : av.Found) aggregates.push_back(a, g);
    if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(f->Expr);
        p != nullptr && columnOf(p->Expr)) {
      f->Expr = p->Expr;
    }
    auto* out = a.New<oracle::SelectField>();
    if (core::ColumnNameExpr* c = columnOf(f->Expr)) {
      out->Expr = bareRef(a, f->AsName().O.empty() ? c->Name->Name.Get() : f->AsName());
      if (!f->AsName().O.empty()) aliases.push_back({realName(v, f->AsName()), f->Expr});
    } else {
      if (f->AsName().O.empty()) return nullptr;
      aliases.push_back({realName(v, f->AsName()), f->Expr});
      out->Expr = bareRef(a, f->AsName());
    }
    r->Fields->Fields.push_back(a, out);
  }
  core::List<oracle::ByItem*> partition;
  auto add = [&](core::ExprNode* e) {
    if (core::ColumnNameExpr* c = columnOf(e); c != nullptr && IsColClobType(v, *c->Name)) {
      auto* f = a.New<oracle::FuncCallExpr>();
      f->FnName = common::CIStr{"to_char", "to_char"};
      f->Args.push_back(a, e);
      e = f;
    }
    auto* item = a.New<oracle::ByItem>();
    item->Expr = e;
    partition.push_back(a, item);
  };
  if (s->GroupBy == nullptr) {
    if (!anyAggregate) {
      for (oracle::SelectField* f : s->Fields->Fields) add(f->Expr);
    }
  } else {
    for (oracle::ByItem* item : s->GroupBy->Items) {
      core::ExprNode* e = item->Expr;
      if (core::ColumnNameExpr* c = columnOf(e); c != nullptr && c->Name->Table.Get().O.empty()) {
        for (const Alias& al : aliases) {
          if (al.name == realName(v, c->Name->Name.Get())) e = al.expr;
        }
      }
      add(e);
    }
  }
  auto partitionBy = [&]() {
    auto* p = a.New<oracle::PartitionByClause>();
    p->Items = partition;
    return p;
  };
  auto* rn = a.New<oracle::WindowFuncExpr>();
  rn->F = "row_number";
  rn->Spec = a.New<oracle::WindowSpec>();
  if (!partition.empty()) rn->Spec->PartitionBy = partitionBy();
  rn->Spec->OrderBy = a.New<oracle::OrderByClause>();
  auto* one = a.New<oracle::ByItem>();
  one->Expr = common::convert::NewIntLiteral(a, 1);
  rn->Spec->OrderBy->Items.push_back(a, one);
  auto* rnField = a.New<oracle::SelectField>();
  rnField->Expr = rn;
  rnField->SetAsName(a, common::NewCIStrPro(a, "quorin_rownum", false));
  s->Fields->Fields.push_back(a, rnField);
  for (oracle::AggregateFuncExpr* g : aggregates) {
    g->Spec = a.New<oracle::WindowSpec>();
    if (s->GroupBy != nullptr && !partition.empty()) {
      g->Spec->PartitionBy = partitionBy();
    } else {
      g->Spec->SetOriginTextPosition(1);  // OVER ()
    }
  }
  s->Distinct = false;
  if (s->SelectStmtOpts != nullptr) s->SelectStmtOpts->Distinct = false;
  s->GroupBy = nullptr;
  if (order != nullptr) {
    for (oracle::SelectField* f : extra) s->Fields->Fields.push_back(a, f);
    r->OrderBy = order;
    s->OrderBy = nullptr;
  }
  r->Limit = s->Limit;
  s->Limit = nullptr;
  auto* ts = a.New<oracle::TableSource>();
  ts->Source = s;
  ts->SetAsName(a, common::NewCIStrPro(a, "quo_sub", false));
  ts->IgnoreAs = true;
  auto* j = a.New<oracle::Join>();
  j->Left = ts;
  r->From = a.New<oracle::TableRefsClause>();
  r->From->TableRefs = j;
  auto* where = a.New<oracle::BinaryOperationExpr>();
  where->Op = oracle_op::EQ;
  where->L = bareRef(a, common::NewCIStrPro(a, "quorin_rownum", false));
  where->R = common::convert::NewIntLiteral(a, 1);
  r->Where = where;
  r->AfterSetOperator = s->AfterSetOperator;
  s->AfterSetOperator = std::nullopt;
  return r;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
