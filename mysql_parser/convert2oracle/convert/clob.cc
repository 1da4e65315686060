// CLOB-aware comparisons: the column types of the sources each scope of a
// statement reads (OCEAN_BASE_ORACLE with quorin.transform.clob.expr), and
// CLOB columns compared with bind parameters on DM.
#include <memory>
#include <string>

#include "common/cistr.h"
#include "common/config/global_config.h"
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
  auto* toClob = a.New<ora::FuncCallExpr>();
  toClob->FnName = common::CIStr{"to_clob", "to_clob"};
  toClob->Args.push_back(a, e);
  auto* cmp = a.New<ora::FuncCallExpr>();
  cmp->Schema = common::NewCIStrPro(a, "dbms_lob", false);
  cmp->FnName = common::CIStr{"compare", "compare"};
  cmp->Args.push_back(a, c);
  cmp->Args.push_back(a, toClob);
  auto* b = a.New<ora::BinaryOperationExpr>();
  b->Op = equal ? oraop::EQ : oraop::NE;
  b->L = cmp;
  b->R = common::convert::NewIntLiteral(a, 0);
  return b;
}

core::ExprNode* parens(Arena& a, core::ExprNode* e) {
  auto* p = a.New<ora::ParenthesesExpr>();
  p->Expr = e;
  return p;
}

core::ExprNode* chain(Arena& a, oraop::Op op, core::ExprNode* l, core::ExprNode* r) {
  if (l == nullptr) return r;
  auto* b = a.New<ora::BinaryOperationExpr>();
  b->Op = op;
  b->L = l;
  b->R = r;
  return b;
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

void CloseClobScope(FuncConverterVisitor& v, my::TableSource* item) {
  if (v.Clob == nullptr || v.Clob->current == nullptr) return;
  ClobScopes::Scope* s = v.Clob->current;
  v.Clob->current = s->parent;
  if (item == nullptr || s->cols == nullptr || s->parent == nullptr) return;
  std::string name;
  if (!item->AsName.O.empty()) {
    name = realName(v, item->AsName);
  } else if (auto* t = core::dyn_cast<core::TableName>(item->Source)) {
    name = realName(v, t->Name);
  }
  // A derived table without a name is no source of the outer query.
  if (!name.empty()) s->parent->sources.emplace_back(std::move(name), s->cols);
}

void ClobTableColumns(FuncConverterVisitor& v, core::TableName* t) {
  if (v.Clob == nullptr || v.Clob->current == nullptr || t == nullptr) return;
  ClobScopes::Scope& s = *v.Clob->current;
  s.cols = nullptr;
  if (v.Clob->buildError) return;
  const std::string name = realName(v, t->Name);
  if (common::ToUpper(name) == "DUAL") return;
  auto entity = common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
      v.Target().Code, common::ToLower(t->Schema.O), v.DbTxHandler);
  // The snapshot the scope keeps stays valid when a reload replaces the map.
  auto tables = entity->AllColumnsMap.Snapshot();
  auto it = tables->find(name);
  if (it == tables->end() || it->second == nullptr) {
    v.Clob->buildError = true;
    return;
  }
  s.cols = it->second;
}

void ClobSelectColumns(FuncConverterVisitor& v, ora::SelectStmt* o) {
  if (v.Clob == nullptr || v.Clob->current == nullptr) return;
  ClobScopes::Scope& s = *v.Clob->current;
  s.cols = nullptr;
  if (v.Clob->buildError || o->Fields == nullptr) return;
  auto cols = std::make_shared<ColMap>();
  auto copy = [&](const ColMap& m) {
    for (const auto& [k, t] : m) (*cols)[k] = t;
  };
  for (ora::SelectField* f : o->Fields->Fields) {
    if (f == nullptr) continue;
    if (f->WildCard != nullptr) {
      if (f->WildCard->Table.O.empty()) {
        for (const auto& [n, m] : s.sources) copy(*m);
        continue;
      }
      const ColMap* m = sourceOf(s, realName(v, f->WildCard->Table));
      if (m == nullptr) {
        v.Clob->buildError = true;
        return;
      }
      copy(*m);
      continue;
    }
    core::ColumnNameExpr* c = columnOf(f->Expr);
    if (c == nullptr) {
      if (!f->AsName.O.empty()) (*cols)[realName(v, f->AsName)] = "";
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
    (*cols)[f->AsName.O.empty() ? col : realName(v, f->AsName)] = *type;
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

core::ExprNode* ClobCompare(FuncConverterVisitor& v, myop::Op op, core::ExprNode* l,
                            core::ExprNode* r) {
  if (op != myop::EQ && op != myop::NE) return nullptr;
  const bool equal = op == myop::EQ;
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

core::ExprNode* ClobIn(FuncConverterVisitor& v, ora::PatternInExpr* in) {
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
  core::ExprNode* out = nullptr;
  for (core::ExprNode* x : in->List) {
    core::ExprNode* one;
    if (everyValue || isParam(x)) {
      one = dbmsLobCompare(a, c, x, !in->Not);
    } else {
      auto* b = a.New<ora::BinaryOperationExpr>();
      b->Op = in->Not ? oraop::NE : oraop::EQ;
      b->L = c;
      b->R = x;
      one = b;
    }
    out = in->Not ? chain(a, oraop::LogicAnd, out, one)
                  : chain(a, oraop::LogicOr, out, parens(a, one));
  }
  return parens(a, out);
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
