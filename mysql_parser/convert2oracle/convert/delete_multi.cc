// DELETE of several tables: the cursor block deleting each cursor row by
// rowid, or DELETE ... USING (over WITH where two tables lose rows) on the
// GaussDB-Oracle targets; DELETE of mysql.user on those targets.
#include <string>
#include <vector>

#include "common/ast/join_sources.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;

namespace {

Error deleteRefused(std::string_view detail) { return NotSupport(std::string(detail)); }

// The table sources of a MySQL-tree join, in walk order.
void mySources(Arena& a, core::Node* n, core::List<mysql::TableSource*>& out) {
  core::ForEachTableSource<mysql::TableSource, mysql::Join>(
      n, [&](mysql::TableSource* ts) { out.push_back(a, ts); });
}

// The table sources and joins of a converted join tree, left to right,
// outside derived tables.
void joinParts(Arena& a, core::Node* n, core::List<oracle::TableSource*>& sources,
               core::List<oracle::Join*>& joins) {
  core::List<core::Node*> todo;
  if (n != nullptr) todo.push_back(a, n);
  while (!todo.empty()) {
    core::Node* x = todo[todo.size() - 1];
    todo.pop_back();
    if (auto* ts = core::dyn_cast<oracle::TableSource>(x)) {
      sources.push_back(a, ts);
    } else if (auto* j = core::dyn_cast<oracle::Join>(x)) {
      joins.push_back(a, j);
      if (j->Right != nullptr) todo.push_back(a, j->Right);
      if (j->Left != nullptr) todo.push_back(a, j->Left);
    }
  }
}

bool isOr(core::ExprNode* e) {
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  return b != nullptr && (b->Op == oracle_op::LogicOr || b->Op == oracle_op::LogicXor);
}

// l AND r, an OR operand in parentheses.
core::ExprNode* conj(Arena& a, core::ExprNode* l, core::ExprNode* r) {
  if (l == nullptr) return r;
  if (r == nullptr) return l;
  return Compare(a, oracle_op::LogicAnd, isOr(l) ? Parens(a, l) : l, isOr(r) ? Parens(a, r) : r);
}

// The conjuncts of a condition.
void conjuncts(Arena& a, core::ExprNode* e, core::List<core::ExprNode*>& out) {
  core::List<core::ExprNode*> todo;
  if (e != nullptr) todo.push_back(a, e);
  while (!todo.empty()) {
    core::ExprNode* x = todo[todo.size() - 1];
    todo.pop_back();
    if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(x)) {
      todo.push_back(a, p->Expr);
      continue;
    }
    auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(x);
    if (b != nullptr && b->Op == oracle_op::LogicAnd) {
      todo.push_back(a, b->R);
      todo.push_back(a, b->L);
      continue;
    }
    out.push_back(a, x);
  }
}

// The qualifiers of the columns an expression reads ("" for an unqualified
// one); subqueries count as reading anything.
class QualifierVisitor final : public core::Visitor {
 public:
  explicit QualifierVisitor(std::vector<std::string>& out) : out_(out) {}
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<oracle::SubqueryExpr>(n)) {
      out_.push_back("");
      return {n, true};
    }
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      out_.push_back(c->Name == nullptr ? "" : std::string(c->Name->Table.Get().L));
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  std::vector<std::string>& out_;
};

bool readsOnly(core::ExprNode* e, std::string_view q) {
  std::vector<std::string> qs;
  QualifierVisitor w(qs);
  (void)e->Accept(w);
  for (const std::string& x : qs) {
    if (x != q) return false;
  }
  return true;
}

core::ColumnNameExpr* columnExpr(core::ExprNode* e) {
  return core::dyn_cast<core::ColumnNameExpr>(e);
}

// The whole condition of the join (WHERE and ON conditions), and its column
// equalities.
struct JoinCondition {
  core::ExprNode* Merged = nullptr;
  core::ExprNode* Equalities = nullptr;
  core::List<core::ExprNode*> Lefts;
  core::List<oracle::BinaryOperationExpr*> Pairs;
};

JoinCondition joinCondition(Arena& a, oracle::DeleteStmt* o,
                            const core::List<oracle::Join*>& joins) {
  JoinCondition c;
  c.Merged = o->Where;
  for (std::size_t i = joins.size(); i-- > 0;) {
    if (joins[i]->On() != nullptr) c.Merged = conj(a, c.Merged, joins[i]->On()->Expr);
  }
  core::List<core::ExprNode*> parts;
  conjuncts(a, c.Merged, parts);
  for (core::ExprNode* p : parts) {
    auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(p);
    if (b == nullptr || b->Op != oracle_op::EQ || columnExpr(b->L) == nullptr ||
        columnExpr(b->R) == nullptr) {
      continue;
    }
    c.Lefts.push_back(a, b->L);
    c.Pairs.push_back(a, b);
    c.Equalities = conj(a, c.Equalities, b);
  }
  return c;
}

oracle::DeleteTableList* targetOf(Arena& a, oracle::TableSource* ts) {
  auto* l = a.New<oracle::DeleteTableList>();
  l->Tables.push_back(a, core::dyn_cast<core::TableName>(ts->Source));
  l->AsName = ts->AsName();
  l->IgnoreAs = ts->IgnoreAs;
  return l;
}

oracle::TableRefsClause* refsOf(Arena& a, core::Node* source) {
  auto* j = a.New<oracle::Join>();
  j->Left = source;
  auto* c = a.New<oracle::TableRefsClause>();
  c->TableRefs = j;
  return c;
}

oracle::TableSource* namedTable(Arena& a, const CIStrPro& name) {
  auto* t = a.New<core::TableName>();
  t->Name = common::NewCIStrPro(a, a.CopyText(name.O), false);
  return OraTableSource(a, t, {}, false);
}

oracle::DeleteStmt* multiDelete(Arena& a, oracle::TableSource* target, core::Node* refs,
                                core::ExprNode* where) {
  auto* d = a.New<oracle::DeleteStmt>();
  d->IsMultiTable = true;
  d->Tables = targetOf(a, target);
  d->TableRefs = refsOf(a, refs);
  d->Where = where;
  return d;
}

oracle::WithClause* withOf(Arena& a, const CIStrPro& name, core::Node* query) {
  auto* cte = a.New<oracle::CommonTableExpression>();
  cte->Name = common::NewCIStrPro(a, a.CopyText(name.O), false);
  cte->Query = a.New<oracle::SubqueryExpr>();
  cte->Query->Query = query;
  auto* w = a.New<oracle::WithClause>();
  w->CTEs.push_back(a, cte);
  return w;
}

bool sameName(const CIStrPro& x, const CIStrPro& y) {
  return x.O == y.O && x.L == y.L && x.DoubleQuoted == y.DoubleQuoted;
}

bool sameEffectiveName(const CIStrPro& x, const CIStrPro& y) {
  return (x.DoubleQuoted ? x.O : x.L) == (y.DoubleQuoted ? y.O : y.L);
}

// Deletes of mysql.user: the anonymous-user form is answered with the
// replacement text, any other is refused.
class MysqlUserVisitor final : public core::Visitor {
 public:
  bool IsUser = false;
  bool Replace = false;
  core::EnterResult Enter(core::Node* n) override {
    if (auto* t = core::dyn_cast<core::TableName>(n)) {
      if (common::ToLower(t->Schema().O) == "mysql" && common::ToLower(t->Name.O) == "user") {
        IsUser = true;
      }
      return {n, false};
    }
    if (!IsUser) return {n, false};
    if (auto* e = core::dyn_cast<oracle::IsNullExpr>(n)) {
      if (!e->Not && isUserColumn(e->Expr)) {
        Replace = true;
        return {n, true};
      }
    }
    if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n)) {
      auto* lit = core::dyn_cast<common::valueop::ValueExpr>(b->R);
      if (b->Op == oracle_op::EQ && isUserColumn(b->L) && lit != nullptr && blank(*lit)) {
        Replace = true;
        return {n, true};
      }
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  static bool isUserColumn(core::ExprNode* e) {
    auto* c = columnExpr(e);
    return c != nullptr && c->Name != nullptr && c->Name->Name.Get().L == "user";
  }
  static bool blank(const common::valueop::ValueExpr& v) {
    if (v.datum.Kind() != common::valueop::KindString) return true;
    for (char ch : v.datum.GetString()) {
      if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\f' && ch != '\v') {
        return false;
      }
    }
    return true;
  }
};

// The multi-table forms have no place for these clauses.
Status noExtraClauses(mysql::DeleteStmt* in) {
  if (in->With == nullptr && in->Returning == nullptr && in->Order == nullptr &&
      in->Limit == nullptr) {
    return Status();
  }
  return deleteRefused(
      "联表删除不支持 WITH、RETURNING、ORDER BY 或 LIMIT 子句。建议：拆成多条删表语句");
}

}  // namespace

Result<core::Node*> ConvMultiDeleteToBlock(FuncConverterVisitor& v, mysql::DeleteStmt* in) {
  Arena& a = v.A();
  QUORIN_PASS(noExtraClauses(in));
  auto* d = a.New<mysql::DeleteStmt>();
  d->IsOracleMulti = true;
  mySources(a, in->TableRefs == nullptr ? nullptr : in->TableRefs->TableRefs, d->MultiTableRefs);
  QUORIN_TRY(oracle::TableRefsClause * refs, ConvTableRefsClause(v, in->TableRefs));
  auto* j = a.New<mysql::Join>();
  j->Left = refs->TableRefs;
  d->TableRefs = a.New<mysql::TableRefsClause>();
  d->TableRefs->TableRefs = j;
  d->Tables = a.New<mysql::DeleteTableList>();
  d->Tables->Tables = in->Tables->Tables;
  QUORIN_TRY(d->Where, ConvCondition(v, in->Where));
  d->WithSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
  return d;
}

Result<bool> DeleteOfMysqlUser(oracle::DeleteStmt* o) {
  MysqlUserVisitor w;
  (void)o->Accept(w);
  if (w.Replace) return true;
  if (w.IsUser) return std::unexpected(deleteRefused("不支持删除表mysql.user"));
  return false;
}

Result<core::Node*> ConvMultiDeleteUsing(FuncConverterVisitor& v, mysql::DeleteStmt* in,
                                         oracle::DeleteStmt* o) {
  Arena& a = v.A();
  QUORIN_PASS(noExtraClauses(in));
  const core::List<core::TableName*>& targets = in->Tables->Tables;
  const std::size_t nD = targets.size();
  core::List<oracle::TableSource*> sources;
  core::List<oracle::Join*> joins;
  joinParts(a, o->TableRefs == nullptr ? nullptr : o->TableRefs->TableRefs, sources, joins);
  const std::size_t nS = sources.size();
  auto isTable = [](oracle::TableSource* ts) { return core::isa<core::TableName>(ts->Source); };
  auto outer = [](oracle::Join* j) {
    return j->Tp == oracle::LeftJoin || j->Tp == oracle::RightJoin || j->Tp == oracle::FullJoin;
  };
  oracle::Join* top = nullptr;
  for (oracle::Join* j : joins) {
    if (top == nullptr && j->Right != nullptr) top = j;
  }
  bool outerJoin = false;
  for (oracle::Join* j : joins) outerJoin = outerJoin || outer(j);
  if (nS == 1 && nD > 1)
    return std::unexpected(deleteRefused("联表删除，关联表为1张时，不支持删除多张表"));
  // LEFT JOIN of two aliased sources deleting from the first: the rows of
  // the join, found by row identifier.
  if (nD == 1 && nS == 2 && top != nullptr && top->Tp == oracle::LeftJoin &&
      sources[0]->AsName().NotBlank() && sources[1]->AsName().NotBlank()) {
    if (!isTable(sources[0]) || !isTable(sources[1])) {
      return std::unexpected(
          deleteRefused("联表删除，必须是具体表，不能是子查询。建议：使用具体表删除"));
    }
    if (!sameName(targets[0]->Name, sources[0]->AsName())) {
      return std::unexpected(deleteRefused(
          "联表删除，关联表为2张时，删除的表必须是第一张表。建议：通过子查询关联表或调整表顺序"));
    }
    const CIStrPro first = sources[0]->AsName();
    const CIStrPro second = sources[1]->AsName();
    auto* fields = a.New<oracle::FieldList>();
    fields->Fields.push_back(
        a, OraField(a, ColumnRef(a, first.O, "ctid"), common::NewCIStrPro(a, "rid", false)));
    oracle::SelectStmt* rows = OraSelect(a, fields, o->TableRefs);
    rows->Where = o->Where;
    oracle::DeleteStmt* d = multiDelete(
        a, sources[0], namedTable(a, second),
        Compare(a, oracle_op::EQ, ColumnRef(a, first.O, "ctid"), ColumnRef(a, second.O, "rid")));
    d->With = withOf(a, second, rows);
    return d;
  }
  if (nS < 3) {
    for (oracle::TableSource* ts : sources) {
      if (!isTable(ts)) {
        return std::unexpected(
            deleteRefused("联表删除，必须是具体表，不能是子查询。建议：使用具体表删除"));
      }
    }
  }
  if (nS == 2 && nD > 2) {
    return std::unexpected(
        deleteRefused("联表删除，关联表为2张时，不支持删除的表数量大于2。建议：检查SQL"));
  }
  if (nD == 1 && nS == 1) {
    auto* d = a.New<oracle::DeleteStmt>();
    d->TableRefs = refsOf(a, sources[0]);
    d->Where = o->Where;
    return d;
  }
  if (nS > 3) {
    return std::unexpected(
        deleteRefused("联表删除，关联表超过3张时，暂不支持。建议：拆成多条删表语句"));
  }
  // USING reads the other tables as an inner join.
  if (outerJoin) {
    return std::unexpected(deleteRefused(
        "联表删除，外连接需为两张带别名的表且删除第一张表。建议：通过子查询改写删除条件"));
  }
  if (nS == 3) {
    if (nD >= 2) {
      return std::unexpected(deleteRefused(
          "联表删除，关联表为3张时，不支持删除的表数量大于1。建议：拆成多条删表语句"));
    }
    if (!isTable(sources[0])) {
      return std::unexpected(
          deleteRefused("联表删除，关联表为3张时，第一张表应为单表。建议：通过子查询关联表"));
    }
    const CIStrPro l = sources[0]->AsName().NotBlank()
                           ? sources[0]->AsName()
                           : core::dyn_cast<core::TableName>(sources[0]->Source)->Name;
    if (!sameEffectiveName(targets[0]->Name, l)) {
      return std::unexpected(deleteRefused(
          "联表删除，关联表为3张时，删除的表必须是第一张表。建议：通过子查询关联表或调整表顺序"));
    }
    for (oracle::Join* j : joins) {
      if (j->Tp != 0 && j->Tp != oracle::CommaJoin) {
        return std::unexpected(
            deleteRefused("联表删除，关联表为3张时,只支持cross join。建议：修改关联方式为from "
                          "table1，table2 where 这种格式"));
      }
    }
    auto* cross = a.New<oracle::Join>();
    cross->Tp = oracle::CrossJoin;
    cross->Left = sources[1];
    cross->Right = sources[2];
    return multiDelete(a, sources[0], cross, o->Where);
  }
  // Two sources.
  const CIStrPro l = sources[0]->AsName().NotBlank()
                         ? sources[0]->AsName()
                         : core::dyn_cast<core::TableName>(sources[0]->Source)->Name;
  const JoinCondition c = joinCondition(a, o, joins);
  oracle::DeleteStmt* inner = multiDelete(a, sources[0], sources[1], c.Merged);
  if (nD == 1) {
    if (!sameName(targets[0]->Name, l)) {
      return std::unexpected(deleteRefused(
          "联表删除，关联表为2张时，删除的表必须是第一张表。建议：通过子查询关联表或调整表顺序"));
    }
    return inner;
  }
  // Both lose rows: the second's are those equal, column by column, to a
  // deleted row of the first. That holds when every condition but these
  // equalities reads the first table alone.
  const CIStrPro r = sources[1]->AsName().NotBlank()
                         ? sources[1]->AsName()
                         : core::dyn_cast<core::TableName>(sources[1]->Source)->Name;
  core::List<core::ExprNode*> parts;
  conjuncts(a, c.Merged, parts);
  bool sound = !c.Pairs.empty();
  for (core::ExprNode* p : parts) {
    bool pair = false;
    for (oracle::BinaryOperationExpr* b : c.Pairs) pair = pair || b == p;
    if (pair) {
      auto* b = static_cast<oracle::BinaryOperationExpr*>(p);
      sound = sound && readsOnly(b->L, l.L) && readsOnly(b->R, r.L);
    } else {
      sound = sound && readsOnly(p, l.L);
    }
  }
  if (!sound) {
    return std::unexpected(deleteRefused(
        "联表删除，删除两张表时只支持第一张表的条件与两表列相等的关联。建议：拆成多条删表语句"));
  }
  auto* ret = a.New<oracle::ReturningClause>();
  ret->Returning = true;
  ret->ExprList = c.Lefts;
  inner->Returning = ret;
  oracle::DeleteStmt* second = multiDelete(a, sources[1], namedTable(a, l), c.Equalities);
  second->With = withOf(a, l, inner);
  return second;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
