// SELECT statements, set operations and the query clauses.
#include <algorithm>
#include <memory_resource>
#include <string>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/convert/literals.h"
#include "common/convert/select_options.h"
#include "common/session.h"
#include "common/stack_depth.h"
#include "common/strfmt/strfmt.h"
#include "family/shared/plus_join.h"
#include "family/to_mysql/cte_inline.h"
#include "family/to_mysql/list_field.h"
#include "family/to_mysql/rollup.h"
#include "family/to_mysql/set_operation.h"
#include "family/to_mysql/shared.h"
#include "family/to_mysql/source.h"
#include "mysql_parser/convert2mysql/convert/base.h"
#include "mysql_parser/convert2mysql/convert/pivot.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// The rewrites over the output tree shared with the Oracle to MySQL converter.

namespace {

template <class T>
Result<core::Node*> up(Result<T*> r) {
  if (!r) return std::unexpected(r.error());
  return static_cast<core::Node*>(*r);
}

bool isDualSource(core::Node* n) {
  auto* ts = core::dyn_cast<mysql::TableSource>(n);
  auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  return t != nullptr && t->Name.L == "dual";
}

// A DUAL side of a join: a one-row derived table of the literal 1 as dual,
// named by the side's alias or quo_sub.
mysql::TableSource* dualAsDerivedTable(Arena& a, mysql::TableSource* dual) {
  auto* sel = a.New<mysql::SelectStmt>();
  sel->Kind = mysql::SelectStmtKindSelect;
  sel->SelectStmtOpts = a.New<mysql::SelectStmtOpts>();
  auto* field = a.New<mysql::SelectField>();
  field->Expr = common::convert::NewIntLiteral(a, 1);
  field->SetAsName(a, common::NewCIStrPro(a, "dual", false));
  sel->Fields = a.New<mysql::FieldList>();
  sel->Fields->Fields.push_back(a, field);
  auto* ts = a.New<mysql::TableSource>();
  ts->Source = sel;
  ts->SetAsName(
      a, common::NewCIStrPro(a, dual->AsName().NotBlank() ? dual->AsName().O : "quo_sub", false));
  return ts;
}

void handleDualInJoin(Arena& a, mysql::Join* j) {
  if (j->Left == nullptr || j->Right == nullptr) return;
  if (isDualSource(j->Left)) {
    j->Left = dualAsDerivedTable(a, static_cast<mysql::TableSource*>(j->Left));
  } else if (isDualSource(j->Right)) {
    j->Right = dualAsDerivedTable(a, static_cast<mysql::TableSource*>(j->Right));
  }
}

using DualScope = family::to_mysql::DualScope<FuncConverterVisitor, SelectStmtContext>;

// The table sources of an output FROM clause; table sources are not
// entered.
class MySqlTableSourceVisitor final : public core::Visitor {
 public:
  explicit MySqlTableSourceVisitor(Arena& a) : Tables(a.Resource()) {}
  core::EnterResult Enter(core::Node* n) override {
    if (auto* ts = core::dyn_cast<mysql_out::TableSource>(n)) {
      Tables.push_back(ts);
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::pmr::vector<mysql_out::TableSource*> Tables;
};

const family::to_mysql::CteEntry* cteOf(const family::to_mysql::CteList& ctes,
                                        const mysql_out::TableSource* ts) {
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr || t->Schema().NotBlank()) return nullptr;
  for (std::size_t i = ctes.size(); i-- > 0;) {
    if (t->Name.O == ctes[i].Name.O) return &ctes[i];
  }
  return nullptr;
}

void inlineCtes(FuncConverterVisitor& v, const family::to_mysql::CteList& ctes, core::Node* from) {
  if (from == nullptr || ctes.empty()) return;
  MySqlTableSourceVisitor tv(v.A());
  (void)from->Accept(tv);
  for (mysql_out::TableSource* ts : tv.Tables) {
    const family::to_mysql::CteEntry* e = cteOf(ctes, ts);
    if (e == nullptr) continue;
    if (!ts->AsName().NotBlank())
      ts->SetAsName(v.A(), static_cast<core::TableName*>(ts->Source)->Name);
    ts->Source = e->Query;
  }
}

// ---- ROLLUP with ORDER BY ----

// The ORDER BY of a rolled-up query moves outside it, with its LIMIT.
Result<mysql_out::SelectStmt*> buildMysqlSelectStmtWithSubQuery(FuncConverterVisitor& v,
                                                                mysql_out::SelectStmt* inner) {
  return family::to_mysql::MoveOrderByOutOfRollup(
      v.A(), v.Target().Print, common::constant::MYSQL,
      "不支持ORDER BY 子句中的选项不在 SELECT 字段列表中，建议使用其他语法实现", inner);
}

Result<mysql_out::SelectStmt*> rollupWithOrderBy(FuncConverterVisitor& v,
                                                 mysql_out::SelectStmt* s) {
  if (!family::to_mysql::RollsUpWithOrderBy(s)) return s;
  return buildMysqlSelectStmtWithSubQuery(v, s);
}

// GAUSSDB_MYSQL_B: SELECT DISTINCT with ORDER BY groups by its columns,
// only when every field is a plain column (else DISTINCT stays).
void distinctAsGroupBy(FuncConverterVisitor& v, mysql::SelectStmt* in) {
  if (!v.Target().DistinctOrderByAsGroupBy || !in->Distinct || in->OrderBy == nullptr) return;
  if (in->GroupBy != nullptr) {
    in->Distinct = false;
    return;
  }
  if (in->Fields == nullptr || in->Fields->Fields.empty()) return;
  for (mysql::SelectField* f : in->Fields->Fields) {
    if (f == nullptr || f->WildCard() != nullptr || !core::isa<core::ColumnNameExpr>(f->Expr)) {
      return;
    }
  }
  Arena& a = v.A();
  auto* g = a.New<mysql::GroupByClause>();
  for (mysql::SelectField* f : in->Fields->Fields) {
    auto* item = a.New<mysql::ByItem>();
    item->Expr = f->Expr;
    item->NullOrder = true;
    g->Items.push_back(a, item);
  }
  in->GroupBy = g;
  in->Distinct = false;
  if (in->SelectStmtOpts != nullptr) in->SelectStmtOpts->Distinct = false;
}

// ---- non-grouped columns (GAUSSDB_MYSQL_B) ----

std::string columnKey(const core::ColumnName* c) {
  return std::string(c->Table.O()).append(".").append(c->Name.O());
}

const core::ColumnName* plainColumn(const core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c == nullptr ? nullptr : c->Name;
}

core::ExprNode* anyValue(FuncConverterVisitor& v, core::ExprNode* col) {
  Arena& a = v.A();
  auto* f = a.New<mysql_out::FuncCallExpr>();
  f->Tp = mysql_out::FuncCallExprTypeGeneric;
  f->Schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false);
  f->FnName = common::CIStr{"any_value", "any_value"};
  f->Args.push_back(a, col);
  return f;
}

bool isAggregate(const core::ExprNode* e) {
  return core::isa<mysql::AggregateFuncExpr>(e) || core::isa<mysql_out::AggregateFuncExpr>(e);
}

// A column the GROUP BY does not name is read through any_value, in the
// select list and in the ORDER BY.
void nonGroupedColumns(FuncConverterVisitor& v, mysql::SelectStmt* in, mysql_out::SelectStmt* out) {
  if (!v.Target().DistinctOrderByAsGroupBy || in->GroupBy == nullptr) return;
  std::vector<std::string> grouped;
  for (mysql::ByItem* b : in->GroupBy->Items) {
    if (b == nullptr) continue;
    if (const core::ColumnName* c = plainColumn(b->Expr)) grouped.push_back(columnKey(c));
  }
  auto inGroup = [&](const std::string& key) {
    return std::find(grouped.begin(), grouped.end(), key) != grouped.end();
  };
  bool marked = false;
  if (in->Fields != nullptr) {
    for (mysql::SelectField* f : in->Fields->Fields) {
      const core::ColumnName* c = f == nullptr ? nullptr : plainColumn(f->Expr);
      if (c != nullptr && !inGroup(columnKey(c))) marked = true;
    }
  }
  if (in->OrderBy != nullptr) {
    for (mysql::ByItem* b : in->OrderBy->Items) {
      const core::ColumnName* c = b == nullptr ? nullptr : plainColumn(b->Expr);
      if (c != nullptr && !inGroup(columnKey(c))) marked = true;
    }
  }
  if (!marked || out->Fields == nullptr) return;
  std::vector<std::pair<std::string, core::ExprNode*>> aliases;
  for (mysql_out::SelectField* f : out->Fields->Fields) {
    const core::ColumnName* c = f == nullptr ? nullptr : plainColumn(f->Expr);
    if (c == nullptr) continue;
    if (!f->AsName().NotBlank()) f->SetAsName(v.A(), c->Name.Get());
    aliases.emplace_back(f->AsName().O, f->Expr);
    if (!inGroup(std::string(".").append(f->AsName().O)) && !inGroup(columnKey(c))) {
      f->Expr = anyValue(v, f->Expr);
    }
  }
  if (out->OrderBy == nullptr) return;
  for (mysql_out::ByItem* b : out->OrderBy->Items) {
    const core::ColumnName* c = b == nullptr ? nullptr : plainColumn(b->Expr);
    if (c == nullptr) continue;
    bool aggregateAlias = false;
    if (in->Fields != nullptr) {
      for (mysql::SelectField* f : in->Fields->Fields) {
        if (f != nullptr && isAggregate(f->Expr) && f->AsName().O == c->Name.O() &&
            f->AsName().DoubleQuoted == c->Name.Get().DoubleQuoted) {
          aggregateAlias = true;
        }
      }
    }
    if (aggregateAlias) continue;
    core::ExprNode* col = b->Expr;
    if (c->Table.O().empty()) {
      for (const auto& [alias, field] : aliases) {
        if (alias == c->Name.O()) col = field;
      }
    }
    b->Expr = anyValue(v, col);
  }
}

// ---- optimizer hints (GAUSSDB_MYSQL) ----

common::CIStr recomputed(Arena& a, const common::CIStr& in) {
  return common::CIStr{in.O, common::LowerIn(a, in.O)};
}

mysql_out::TableOptimizerHint* convTableHint(Arena& a, const mysql::TableOptimizerHint& in) {
  auto* out = a.New<mysql_out::TableOptimizerHint>();
  out->HintName = recomputed(a, in.HintName);
  out->QBName = recomputed(a, in.QBName);
  for (const common::CIStr& idx : in.Indexes) out->Indexes.push_back(a, recomputed(a, idx));
  for (const mysql::HintTable& t : in.Tables) {
    mysql_out::HintTable nt;
    nt.DBName = recomputed(a, t.DBName);
    nt.TableName = recomputed(a, t.TableName);
    nt.QBName = recomputed(a, t.QBName);
    for (const common::CIStr& p : t.PartitionList) nt.PartitionList.push_back(a, recomputed(a, p));
    out->Tables.push_back(a, nt);
  }
  const mysql::HintData& d = in.HintData;
  mysql_out::HintData& o = out->HintData;
  o.Tp = static_cast<mysql_out::HintData::Type>(d.Tp);
  o.Int64 = d.Int64;
  o.Uint64 = d.Uint64;
  o.Flag = d.Flag;
  o.Str = d.Str;
  o.Range = mysql_out::HintTimeRange{d.Range.From, d.Range.To};
  o.Var = mysql_out::HintSetVar{d.Var.VarName, d.Var.Value};
  return out;
}

// The block's optimizer hints but those of the driver, then an IndexScan
// hint per FORCE INDEX name of a table of the block's own FROM clause (by
// its alias, else its name).
void convSelectHints(FuncConverterVisitor& v, mysql::SelectStmt* in, mysql_out::SelectStmt* out) {
  Arena& a = v.A();
  auto add = [&](const mysql::TableOptimizerHint* h) {
    if (h == nullptr || h->HintName.L == "noskiptransform" || h->HintName.L == "skiptransform") {
      return;
    }
    out->MutableTableHints(a).push_back(a, convTableHint(a, *h));
  };
  for (const mysql::TableOptimizerHint* h : in->TableHints()) add(h);
  if (in->From == nullptr) return;
  struct Sources final : core::Visitor {
    explicit Sources(Arena& a) : Tables(a.Resource()) {}
    core::EnterResult Enter(core::Node* n) override {
      if (auto* ts = core::dyn_cast<mysql::TableSource>(n)) {
        Tables.push_back(ts);
        return {n, true};
      }
      return {n, false};
    }
    core::VisitResult Leave(core::Node* n) override { return {n, true}; }
    std::pmr::vector<mysql::TableSource*> Tables;
  } sources(a);
  (void)in->From->Accept(sources);
  for (mysql::TableSource* ts : sources.Tables) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr) continue;
    const common::CIStrPro& table = !ts->AsName().O.empty() ? ts->AsName() : t->Name;
    for (const common::CIStrPro& index : ts->ForceIndexNameList()) {
      add(mysql::NewPgIndexHint(a, table, index));
    }
  }
}

mysql_out::SelectIntoOption* convIntoOption(Arena& a, const mysql::SelectIntoOption& in) {
  auto* o = a.New<mysql_out::SelectIntoOption>();
  o->Tp = static_cast<mysql_out::SelectIntoType>(in.Tp);
  o->FileName = in.FileName;
  if (in.FieldsInfo != nullptr) {
    auto* f = a.New<mysql_out::FieldsClause>();
    f->Terminated = in.FieldsInfo->Terminated;
    f->Enclosed = in.FieldsInfo->Enclosed;
    f->Escaped = in.FieldsInfo->Escaped;
    f->OptEnclosed = in.FieldsInfo->OptEnclosed;
    o->FieldsInfo = f;
  }
  if (in.LinesInfo != nullptr) {
    auto* l = a.New<mysql_out::LinesClause>();
    l->Starting = in.LinesInfo->Starting;
    l->Terminated = in.LinesInfo->Terminated;
    o->LinesInfo = l;
  }
  return o;
}

}  // namespace

Result<mysql_out::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, mysql::SelectStmt* in) {
  if (in == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  Arena& a = v.A();
  const ConvHandle& h = *v.InitConvHandle;
  // 1. Row locks: a plain FOR UPDATE only.
  if (in->LockInfo() != nullptr) {
    auto t = static_cast<int64_t>(in->LockInfo()->LockType);
    if (t == 1 && !in->LockInfo()->Tables.empty()) {
      return std::unexpected(
          NotSupport("不支持对于 column1, column2… 的更新，建议使用其他语法实现"));
    }
    if (t >= 0 && t <= 7 && t != 1)
      return std::unexpected(NotSupport(std::string(family::to_mysql::kLockNames[t])));
  }
  // 2. DUAL and table functions; the DUAL flag is this block's own.
  DualScope dual(v);
  if (in->From != nullptr && in->From->TableRefs != nullptr) {
    mysql::Join* j = in->From->TableRefs;
    if (j->Left != nullptr && j->Right == nullptr && isDualSource(j->Left)) {
      dual.Set();
    } else {
      handleDualInJoin(a, j);
    }
    QUORIN_PASS(h.TableFunc(v, in));
  }
  // 3. (+) outer joins.
  if (in->Where != nullptr) {
    QUORIN_TRY(SelectTakeover t, h.PlusOuterJoin(v, in));
    if (t.Done) return t.Stmt;
  }
  // 4. PIVOT.
  if (in->From != nullptr && in->From->TableRefs != nullptr &&
      in->From->TableRefs->TableReferencePivot) {
    QUORIN_TRY(in, ConvTableReferencePivot(v, in));
  }
  // 5. ROWNUM in the select list.
  QUORIN_PASS(h.ModSelectStmtTree(v, in));
  // 6.
  distinctAsGroupBy(v, in);
  // 7.
  auto* out = a.New<mysql_out::SelectStmt>();
  out->Distinct = in->Distinct;
  if (in->SelectStmtOpts == nullptr || in->Kind != mysql::SelectStmtKindSelect) {
    return std::unexpected(NotSupport("不支持table xxx"));
  }
  const mysql::SelectStmtOpts& o = *in->SelectStmtOpts;
  out->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>(
      common::convert::SelectOptionFlags<mysql_out::SelectStmtOpts>(o));
  // The variable SET_VAR sets can change the rows; no target prints it.
  for (const mysql::TableOptimizerHint* h : in->TableHints()) {
    if (h != nullptr && h->HintName.L == "set_var") {
      return std::unexpected(
          NotSupport("不支持优化器提示 SET_VAR，建议：在语句前用 SET 语句设置该变量"));
    }
  }
  if (v.Target().HintsCarried) convSelectHints(v, in, out);
  // A named window would be dropped with its definitions.
  if (!in->WindowSpecs().empty() || in->WindowSpecsPresent()) {
    return std::unexpected(NotSupport("不支持 WINDOW 子句，建议：将窗口定义写入 OVER()"));
  }
  // 9.
  QUORIN_TRY(out->Fields, ConvFieldList(v, in->Fields));
  QUORIN_TRY(out->From, ConvTableRefsClause(v, in->From));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  QUORIN_TRY(out->GroupBy, Clauses::Clause<mysql_out::GroupByClause>(v, in->GroupBy));
  QUORIN_TRY(auto* convertedHaving, Clauses::Clause<mysql_out::HavingClause>(v, in->Having()));
  out->SetHaving(a, convertedHaving);
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  // 11.
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  if (in->LockInfo() != nullptr) {
    auto* lock = a.New<mysql_out::SelectLockInfo>();
    lock->LockType = static_cast<mysql_out::SelectLockType>(in->LockInfo()->LockType);
    lock->WaitSec = in->LockInfo()->WaitSec;
    out->SetLockInfo(a, lock);
  }
  // INTO (variables, OUTFILE) is kept.
  if (in->IntoClause() != nullptr) {
    auto* into = a.New<mysql_out::IntoClause>();
    into->IntoClauseTp = in->IntoClause()->IntoClauseTp;
    QUORIN_TRY(into->IntoClauseFieldList, ConvFieldList(v, in->IntoClause()->IntoClauseFieldList));
    out->SetIntoClause(a, into);
  }
  if (in->SelectIntoOpt() != nullptr)
    out->SetSelectIntoOpt(a, convIntoOption(a, *in->SelectIntoOpt()));
  // 12. MINUS is EXCEPT.
  if (in->AfterSetOperator.has_value()) {
    out->AfterSetOperator = *in->AfterSetOperator == mysql::SetOprMinus
                                ? mysql_out::Except
                                : static_cast<mysql_out::SetOprType>(*in->AfterSetOperator);
  }
  // 13, 14.
  QUORIN_TRY(auto* convertedWith, ConvWithClause(v, in->With()));
  out->SetWith(a, convertedWith);
  QUORIN_TRY(out, h.WithClausePostProcess(v, out));
  out->AsViewSchema = in->AsViewSchema;
  // 15, 16.
  QUORIN_TRY(out, rollupWithOrderBy(v, out));
  nonGroupedColumns(v, in, out);
  return out;
}

Error SetOprOperandRefused(FuncConverterVisitor&) {
  return NotSupport("不支持ConvSetOprSelectList Selects");
}

Status RewriteSetOprSelectList(FuncConverterVisitor&, mysql::SetOprSelectList* in,
                               mysql_out::SetOprSelectList* out) {
  if (in->AfterSetOperator.has_value()) {
    out->AfterSetOperator = *in->AfterSetOperator == mysql::SetOprMinus
                                ? mysql_out::Except
                                : static_cast<mysql_out::SetOprType>(*in->AfterSetOperator);
  }
  return Status();
}

// EXCEPT and INTERSECT (MINUS too) become a filtered query block, as from
// Oracle text.
Result<core::Node*> ConvSetOprStmt(FuncConverterVisitor& v, mysql::SetOprStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<mysql_out::SetOprStmt>();
  out->IsInBraces = in->IsInBraces;
  QUORIN_TRY(out->SelectList, Clauses::SetOprSelectList(v, in->SelectList));
  if (out->SelectList == nullptr) out->SelectList = a.New<mysql_out::SetOprSelectList>();
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  const mysql_out::SetOprSelectList* list = out->SelectList;
  if (!list->Selects.empty() && !family::to_mysql::OnlyUnionIn(list)) {
    return family::to_mysql::FilterSetOperation(a, out);
  }
  return out;
}

namespace {

// A UNION ALL inside a WITH clause is refused.
class WithClauseVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (auto* s = core::dyn_cast<mysql::SelectStmt>(n);
        s != nullptr && s->AfterSetOperator == mysql::UnionAll) {
      unionAllMet = true;
    }
    return {n, unionAllMet};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, !unionAllMet}; }
  bool unionAllMet = false;
};

}  // namespace

Result<mysql_out::WithClause*> ConvWithClause(FuncConverterVisitor& v, mysql::WithClause* w) {
  if (w == nullptr) return nullptr;
  WithClauseVisitor wv;
  (void)w->Accept(wv);
  if (wv.unionAllMet) {
    return std::unexpected(NotSupport("don't support with recursive clause, 建议使用其他语法实现"));
  }
  QUORIN_TRY(mysql_out::WithClause * out, Clauses::Clause<mysql_out::WithClause>(v, w));
  out->IsRecursive = false;
  return out;
}

Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n) {
  if (n == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  if (auto* s = core::dyn_cast<mysql::TableSource>(n)) return up(ConvTableSource(v, s));
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(n)) return ConvQueryBlock(v, s);
  if (auto* s = core::dyn_cast<mysql::SetOprStmt>(n)) return ConvSetOprStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::SubqueryExpr>(n)) return up(ConvSubqueryExpr(v, s));
  if (auto* t = core::dyn_cast<core::TableName>(n)) return ConvTableName(v, t);
  if (auto* j = core::dyn_cast<mysql::Join>(n)) return up(Clauses::Join(v, j));
  return std::unexpected(NotSupport("ConvResultSetNode"));
}

Result<mysql_out::TableSource*> ConvTableSource(FuncConverterVisitor& v, mysql::TableSource* in) {
  QUORIN_PASS(RefuseUnplacedPivot(in));
  return Clauses::TableSource(v, in);
}

Status RewriteTableSource(FuncConverterVisitor& v, mysql::TableSource* in,
                          mysql_out::TableSource* o) {
  o->SetAsName(v.A(), in->AsName());
  QUORIN_TRY(core::ExprNode * e, ConvExprNode(v, in->Expr()));
  o->SetExpr(v.A(), e);
  return Status();
}

Result<mysql_out::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                        mysql::TableRefsClause* c) {
  if (c == nullptr) return nullptr;
  return Clauses::Clause<mysql_out::TableRefsClause>(v, c);
}

// A derived table without an alias on the left of a join is named quo_sub.
Status CheckJoin(FuncConverterVisitor& v, mysql::Join* in) {
  if (auto* ts = core::dyn_cast<mysql::TableSource>(in->Left)) {
    if ((core::isa<mysql::SelectStmt>(ts->Source) || core::isa<mysql::SetOprStmt>(ts->Source)) &&
        !ts->AsName().NotBlank()) {
      ts->SetAsName(v.A(), common::NewCIStrPro(v.A(), "quo_sub", false));
    }
  }
  return Status();
}

Result<mysql_out::Join*> RewriteJoin(FuncConverterVisitor& v, mysql::Join* j, mysql_out::Join* o) {
  // A FULL JOIN the target lacks converts only as a whole query block.
  if (j->Tp == mysql::FullJoin && !v.Target().FullJoinRuns) {
    return std::unexpected(FullJoinRefused());
  }
  o->Tp = v.InitConvHandle->CrossJoinConv(v, j->Tp);
  // A join on the right of a join keeps its parentheses: t1 LEFT JOIN (t2, t3)
  // ON c without them is another statement, or none.
  if (core::isa<mysql_out::Join>(o->Right)) o->UseParentheses = true;
  return o;
}

core::TableName* ConvTableName(FuncConverterVisitor& v, core::TableName* t) {
  if (t == nullptr) return nullptr;
  Arena& a = v.A();
  auto* o = a.New<core::TableName>();
  o->SetSchema(a, t->Schema());
  o->Name = t->Name;
  o->Name.WithWild = false;
  // The target's partitions view lives in the configured schema.
  if (v.Target().PartitionsViewInSchema && common::ToLower(t->Schema().O) == "information_schema" &&
      common::ToLower(t->Name.O) == "partitions") {
    o->SetSchema(a, common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false));
    o->Name = common::NewCIStrPro(a, "partitions", false);
  }
  if (t->PartitionName().NotBlank())
    o->MutablePartitionNames(v.A()).push_back(v.A(), t->PartitionName());
  return o;
}

Result<mysql_out::SelectField*> ConvListField(FuncConverterVisitor& v, mysql::SelectField* f,
                                              std::size_t) {
  return family::to_mysql::ConvSelectListField(v, f);
}

Result<mysql_out::FieldList*> ConvFieldList(FuncConverterVisitor& v, mysql::FieldList* l) {
  return Clauses::FieldList(v, l);
}

Result<mysql_out::Limit*> ConvLimit(FuncConverterVisitor& v, mysql::Limit* l) {
  return Clauses::Clause<mysql_out::Limit>(v, l);
}

Result<mysql_out::ByItem*> ConvByItem(FuncConverterVisitor& v, mysql::ByItem* b) {
  if (b == nullptr) return std::unexpected(NotSupport("ConvByItem"));
  QUORIN_PASS(v.InitConvHandle->OrderByNullsOption(v, b));
  auto* out = v.A().New<mysql_out::ByItem>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, b->Expr));
  out->Desc = b->Desc;
  out->NullOrder = b->NullOrder;
  return out;
}

Result<mysql_out::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v,
                                                    mysql::OrderByClause* o) {
  if (o == nullptr || Clauses::OrderByNull(o)) return nullptr;
  auto* out = v.A().New<mysql_out::OrderByClause>();
  QUORIN_PASS(common::convert::ConvList(v.A(), o->Items, out->Items,
                                        [&](mysql::ByItem* b) { return ConvByItem(v, b); }));
  return out;
}

Result<mysql_out::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                            mysql::PartitionByClause* p) {
  return Clauses::Clause<mysql_out::PartitionByClause>(v, p);
}

// ---- strategies ----

Status tdMysql57TableFuncByHandler(FuncConverterVisitor& v, mysql::SelectStmt* s) {
  if (family::to_mysql::HoldsTableName<mysql::SelectStmt>(
          s, v.NoTableFunction, [](const core::TableName* t) { return t->Name.L == "table"; })) {
    return NotSupport("不支持ORACLE的表函数，建议使用其他语法实现");
  }
  return Status();
}

mysql_out::JoinType TdMysql57CrossJoinConvByHandler(FuncConverterVisitor&, mysql::JoinType t) {
  return static_cast<mysql_out::JoinType>(t);
}

Status DefaultSelectFieldHandler(FuncConverterVisitor& v, mysql::SelectField* in,
                                 mysql_out::SelectField* out) {
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return Status();
}

mysql_out::SelectField* TdMysql57FieldFromDualHandler(FuncConverterVisitor& v,
                                                      mysql::SelectField* in) {
  return family::to_mysql::DualDummyField(v.A(), in);
}

Result<mysql_out::SelectStmt*> TdMysql57WithClauseHandler(FuncConverterVisitor& v,
                                                          mysql_out::SelectStmt* s) {
  return family::to_mysql::InlineWithClause(
      v.A(), s,
      [](mysql_out::CommonTableExpression* c) -> Status {
        if (c->ColNameList.empty()) return Status();
        return NotSupport("不支持带列名列表的公用表表达式，建议：在其查询中为各列指定别名");
      },
      [&](const family::to_mysql::CteList& ctes, core::Node* from) { inlineCtes(v, ctes, from); },
      [](const family::to_mysql::CteList& ctes, const mysql_out::TableSource* ts) {
        return cteOf(ctes, ts) != nullptr;
      });
}

Status TdMysql57ModSelectStmtTreeHandler(FuncConverterVisitor& v, mysql::SelectStmt* s) {
  if (s->From == nullptr || s->From->TableRefs == nullptr || s->Fields == nullptr) return Status();
  for (mysql::SelectField* f : s->Fields->Fields) {
    if (f != nullptr && IsRownumColumn(f->Expr)) return RownumNotSupported(v);
  }
  return Status();
}

Status TdMysql57OrderByNullsOptionHandler(FuncConverterVisitor&, mysql::ByItem* b) {
  const auto nulls = static_cast<int64_t>(b->NullsOption);
  if (nulls == 2 || nulls == 3) {
    return NotSupport("不支持将空值按子句顺序排列在前进行转换，建议使用其他语法实现");
  }
  return Status();
}

// The (+) marks of the block's comma list become joins (the input is
// rewritten in place); a mark the rewrite leaves is refused where its column
// converts.
Result<SelectTakeover> TdMysql57PlusOuterJoinHandler(FuncConverterVisitor& v,
                                                     mysql::SelectStmt* s) {
  QUORIN_PASS(family::shared::RewritePlusJoins(
      v.A(), s, "仅支持逗号连接（或仅支持JOIN操作），建议使用其他语法实现"));
  return SelectTakeover{};
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
