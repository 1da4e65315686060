// SELECT conversion: the Oracle-only rewrites of a query block, its clauses
// and table references, WITH inlining and the GROUP BY ROLLUP wrap.
#include <cstddef>
#include <cstring>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/ast/chain_stack.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/convert/literals.h"
#include "common/convert/select_options.h"
#include "common/dbbase/type.h"
#include "common/format/format.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "family/shared/dual_in_join.h"
#include "family/to_mysql/cte_inline.h"
#include "family/to_mysql/list_field.h"
#include "family/to_mysql/rollup.h"
#include "family/to_mysql/shared.h"
#include "family/to_mysql/source.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

using family::to_mysql::AllOutTableSources;
using family::to_mysql::ConvSelectListField;
using family::to_mysql::CteEntry;
using family::to_mysql::CteList;
using family::to_mysql::InlineWithClause;

namespace {

constexpr std::string_view kDualCte =
    "不支持名为 DUAL 的 WITH 子查询（目标库把 DUAL 读作单行表）,建议：为该子查询换一个名称.";
constexpr std::string_view kAsOf = "不支持 AS OF 闪回查询,建议：在源库中查询表的历史数据.";

// Collects nodes of the Oracle tree without entering nested query blocks
// (their own conversion looks at them).
template <class Pred>
class FindInBlock final : public core::Visitor {
 public:
  explicit FindInBlock(Pred p) : pred_(p) {}
  core::EnterResult Enter(core::Node* n) override {
    if (Found) return {n, true};
    if (core::isa<oracle::SubqueryExpr>(n) || core::isa<oracle::SelectStmt>(n) ||
        core::isa<oracle::SetOprStmt>(n)) {
      return {n, true};
    }
    if (pred_(n)) Found = true;
    return {n, Found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool Found = false;

 private:
  Pred pred_;
};

template <class Pred>
bool foundIn(core::ExprNode* e, Pred p) {
  if (e == nullptr) return false;
  FindInBlock<Pred> f(p);
  (void)e->Accept(f);
  return f.Found;
}

bool isDualSource(core::Node* n) { return family::shared::IsDualTableSource(n); }

// The one-row table that stands for DUAL has Oracle's column ('X' AS dummy).
constexpr family::shared::DualColumn kDualColumn = family::shared::DualColumn::Dummy;

// FROM (SELECT 1) dual, in the Oracle tree; its subquery is the request's one.
oracle::TableRefsClause* derivedDual(FuncConverterVisitor& v) {
  Arena& a = v.A();
  if (v.DualQuery == nullptr) {
    auto* field = a.New<oracle::SelectField>();
    field->Expr = common::convert::NewIntLiteral(a, 1);
    auto* fields = a.New<oracle::FieldList>();
    fields->Fields.push_back(a, field);
    auto* sel = a.New<oracle::SelectStmt>();
    sel->Kind = oracle::SelectStmtKindSelect;
    sel->SelectStmtOpts = a.New<oracle::SelectStmtOpts>();
    sel->Fields = fields;
    v.DualQuery = a.New<oracle::SubqueryExpr>();
    v.DualQuery->Query = sel;
  }
  auto* ts = a.New<oracle::TableSource>();
  ts->Source = v.DualQuery;
  ts->SetAsName(a, common::NewCIStrPro(a, "dual", false));
  auto* join = a.New<oracle::Join>();
  join->Left = ts;
  auto* from = a.New<oracle::TableRefsClause>();
  from->TableRefs = join;
  return from;
}

// Whether two names hold the same views and flags.
bool sameBytes(const common::CIStrPro& x, const common::CIStrPro& y) {
  return x.O.data() == y.O.data() && x.O.size() == y.O.size() && x.L.data() == y.L.data() &&
         x.L.size() == y.L.size() && x.DoubleQuoted == y.DoubleQuoted &&
         x.isKeywordDetermined == y.isKeywordDetermined &&
         x.DoubleConvertSingle == y.DoubleConvertSingle && x.WithWild == y.WithWild;
}

}  // namespace

// FROM (SELECT 1) dual in the Oracle tree and its conversion, made once and
// shared by the query blocks on DUAL for as long as its nodes keep the bytes
// they were made with.
struct SharedDualFrom {
  oracle::TableRefsClause* From = nullptr;
  oracle::Join* Join = nullptr;
  oracle::TableSource* Source = nullptr;
  mysql_out::TableRefsClause* Out = nullptr;
  std::byte FromBytes[sizeof(oracle::TableRefsClause)];
  std::byte JoinBytes[sizeof(oracle::Join)];
  std::byte SourceBytes[sizeof(oracle::TableSource)];
  // The source's alias, expression and FORCE INDEX names live in a record
  // of its own.
  common::CIStrPro AsName;
  core::ExprNode* Expr = nullptr;

  bool Intact() const {
    return From->TableRefs == Join && Join->Left == Source &&
           std::memcmp(static_cast<const void*>(From), FromBytes, sizeof FromBytes) == 0 &&
           std::memcmp(static_cast<const void*>(Join), JoinBytes, sizeof JoinBytes) == 0 &&
           std::memcmp(static_cast<const void*>(Source), SourceBytes, sizeof SourceBytes) == 0 &&
           sameBytes(Source->AsName(), AsName) && Source->Expr() == Expr &&
           Source->ForceIndexNameList().empty();
  }
};

namespace {

// The request's FROM (SELECT 1) dual; a new one when a step changed it.
oracle::TableRefsClause* sharedDualFrom(FuncConverterVisitor& v) {
  if (v.DualFrom != nullptr && v.DualFrom->Intact()) return v.DualFrom->From;
  auto* d = v.A().New<SharedDualFrom>();
  d->From = derivedDual(v);
  d->Join = d->From->TableRefs;
  d->Source = static_cast<oracle::TableSource*>(d->Join->Left);
  std::memcpy(d->FromBytes, static_cast<const void*>(d->From), sizeof d->FromBytes);
  std::memcpy(d->JoinBytes, static_cast<const void*>(d->Join), sizeof d->JoinBytes);
  std::memcpy(d->SourceBytes, static_cast<const void*>(d->Source), sizeof d->SourceBytes);
  d->AsName = d->Source->AsName();
  d->Expr = d->Source->Expr();
  v.DualFrom = d;
  return d->From;
}

}  // namespace

// FROM DUAL converted, made once and shared by the query blocks that name
// DUAL alone, in the same spelling and with nothing more, for as long as its
// nodes keep the bytes they were made with.
struct SharedPlainDualFrom {
  mysql_out::TableRefsClause* From = nullptr;
  mysql_out::Join* Join = nullptr;
  mysql_out::TableSource* Source = nullptr;
  core::Node* Table = nullptr;
  std::string_view Spelling;
  std::byte FromBytes[sizeof(mysql_out::TableRefsClause)];
  std::byte JoinBytes[sizeof(mysql_out::Join)];
  std::byte SourceBytes[sizeof(mysql_out::TableSource)];

  // Without an alias or expression the source has no record of them.
  bool Intact() const {
    return From->TableRefs == Join && Join->Left == Source && Join->Right == nullptr &&
           Source->Source == Table && Source->Extras == nullptr &&
           std::memcmp(static_cast<const void*>(From), FromBytes, sizeof FromBytes) == 0 &&
           std::memcmp(static_cast<const void*>(Join), JoinBytes, sizeof JoinBytes) == 0 &&
           std::memcmp(static_cast<const void*>(Source), SourceBytes, sizeof SourceBytes) == 0;
  }
};

namespace {

// FROM DUAL with nothing more: no schema, partition, clause, alias, hint or
// join flag. Answers the table's spelling, empty for any other FROM clause.
std::string_view plainDualSpelling(const oracle::TableRefsClause* from) {
  const oracle::Join* j = from == nullptr ? nullptr : from->TableRefs;
  if (j == nullptr || j->Right != nullptr || j->On() != nullptr || !j->Using().empty() ||
      j->Tp != oracle::JoinType{} || j->NaturalJoin || j->StraightJoin || j->ExplicitParens ||
      j->TableReferencePivot || j->Index != 0) {
    return {};
  }
  auto* ts = core::dyn_cast<oracle::TableSource>(j->Left);
  if (ts == nullptr || ts->TableSourcePivot || ts->IgnoreAs || ts->AsName().NotBlank() ||
      !ts->ForceIndexNameList().empty() || ts->Expr() != nullptr) {
    return {};
  }
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr || t->Extras != nullptr || t->PartitionNameChangeFlag() ||
      t->Schema().NotBlank() || t->Name.DoubleQuoted || t->Name.L != "dual") {
    return {};
  }
  return t->Name.O;
}

// The FROM clause of in converted; the shared FROM (SELECT 1) dual once, and
// FROM DUAL once per spelling outside WITH clauses.
Result<mysql_out::TableRefsClause*> convFrom(FuncConverterVisitor& v, oracle::SelectStmt* in) {
  SharedDualFrom* d = v.DualFrom;
  const bool shared = d != nullptr && in->From == d->From && d->Intact();
  if (shared && d->Out != nullptr) return d->Out;
  const std::string_view spelling = v.WithCtx == nullptr ? plainDualSpelling(in->From) : "";
  SharedPlainDualFrom* p = v.PlainDualFrom;
  if (!spelling.empty() && p != nullptr && p->Spelling == spelling && p->Intact()) return p->From;
  QUORIN_TRY(mysql_out::TableRefsClause * out, ConvTableRefsClause(v, in->From));
  if (shared) d->Out = out;
  mysql_out::Join* j = out == nullptr ? nullptr : out->TableRefs;
  auto* ts = j == nullptr ? nullptr : core::dyn_cast<mysql_out::TableSource>(j->Left);
  if (!spelling.empty() && ts != nullptr && j->Right == nullptr && ts->Extras == nullptr) {
    p = v.A().New<SharedPlainDualFrom>();
    p->From = out;
    p->Join = j;
    p->Source = ts;
    p->Table = ts->Source;
    p->Spelling = spelling;
    std::memcpy(p->FromBytes, static_cast<const void*>(out), sizeof p->FromBytes);
    std::memcpy(p->JoinBytes, static_cast<const void*>(j), sizeof p->JoinBytes);
    std::memcpy(p->SourceBytes, static_cast<const void*>(ts), sizeof p->SourceBytes);
    v.PlainDualFrom = p;
  }
  return out;
}

// The options of a query block written without any: one record per request
// while it keeps its values.
bool plainOpts(const oracle::SelectStmtOpts& o) {
  return common::convert::PlainSelectOptionFlags(o) && o.TableHints.empty();
}
bool plainOpts(const mysql_out::SelectStmtOpts& o) {
  return common::convert::PlainSelectOptionFlags(o) && o.Priority == decltype(o.Priority){} &&
         o.TableHints.empty();
}

// The joins of one FROM level: the join tree and parenthesised joins, not
// derived tables; walked without recursion (a FROM list may be long).
void joinsOf(oracle::Join* top, core::ChainStack<oracle::Join*>& joins) {
  joins.push_back(top);
  for (std::size_t i = 0; i < joins.size(); ++i) {
    for (core::Node* side : {joins[i]->Left, joins[i]->Right}) {
      if (auto* j = core::dyn_cast<oracle::Join>(side)) {
        joins.push_back(j);
      } else if (auto* ts = core::dyn_cast<oracle::TableSource>(side)) {
        if (auto* paren = core::dyn_cast<oracle::Join>(ts->Source)) joins.push_back(paren);
      }
    }
  }
}

// DUAL becomes a one-row table of the target, which has no place for a
// PIVOT or UNPIVOT of DUAL's own.
Status plainDual(const oracle::TableSource* dual) {
  auto* t = core::dyn_cast<core::TableName>(dual->Source);
  if (t != nullptr && (t->PivotClause() != nullptr || t->UnpivotClause() != nullptr)) {
    return NotSupport("不支持对 DUAL 使用 PIVOT 或 UNPIVOT，建议：改为对子查询使用");
  }
  return Status();
}

// DUAL that is not the only table of its FROM clause: a DUAL table reference
// beside others is a syntax error on these targets, so every one becomes the
// one-row derived table, wherever it stands in the join tree. One without an
// alias is named with the derived tables.
Status replaceEveryDual(Arena& a, oracle::Join* top) {
  core::ChainStack<oracle::Join*> joins;
  joinsOf(top, joins);
  for (std::size_t i = 0; i < joins.size(); ++i) {
    oracle::Join* j = joins[i];
    for (core::Node** side : {&j->Left, &j->Right}) {
      if (!family::shared::IsDualTableSource(*side)) continue;
      auto* dual = static_cast<oracle::TableSource*>(*side);
      QUORIN_PASS(plainDual(dual));
      bool named = dual->AsName().NotBlank();
      oracle::TableSource* derived =
          family::shared::BuildTableSourceForDualInJoin(a, dual, kDualColumn);
      if (!named) derived->SetAsName(a, common::CIStrPro{});
      *side = derived;
    }
  }
  return Status();
}

// The table sources of one FROM level, in text order.
void fromLevel(oracle::Join* top, core::ChainStack<oracle::TableSource*>& out) {
  core::ChainStack<core::Node*> todo;
  todo.push_back(top);
  while (!todo.empty()) {
    core::Node* n = todo.back();
    todo.pop_back();
    if (auto* j = core::dyn_cast<oracle::Join>(n)) {
      if (j->Right != nullptr) todo.push_back(j->Right);
      if (j->Left != nullptr) todo.push_back(j->Left);
    } else if (auto* ts = core::dyn_cast<oracle::TableSource>(n)) {
      out.push_back(ts);
      if (core::isa<oracle::Join>(ts->Source)) todo.push_back(ts->Source);
    }
  }
}

bool isDerived(const oracle::TableSource* ts) {
  return core::isa<oracle::SelectStmt>(ts->Source) || core::isa<oracle::SetOprStmt>(ts->Source) ||
         core::isa<oracle::SubqueryExpr>(ts->Source);
}

// Unaliased derived tables of one FROM clause get quo_sub, quo_sub2, ...,
// skipping the names the clause already uses.
void nameDerivedTables(Arena& a, oracle::Join* top) {
  core::ChainStack<oracle::TableSource*> sources;
  fromLevel(top, sources);
  bool unnamed = false;
  for (std::size_t i = 0; i < sources.size() && !unnamed; ++i) {
    unnamed = !sources[i]->AsName().NotBlank() && isDerived(sources[i]);
  }
  if (!unnamed) return;
  std::pmr::unordered_set<std::string_view> used(a.Resource());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    oracle::TableSource* ts = sources[i];
    if (ts->AsName().NotBlank()) {
      used.insert(ts->AsName().L);
    } else if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) {
      used.insert(t->Name.L);
    }
  }
  int next = 1;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    oracle::TableSource* ts = sources[i];
    if (ts->AsName().NotBlank() || !isDerived(ts)) continue;
    std::string name;
    do {
      name =
          next == 1 ? std::string("quo_sub") : std::string("quo_sub").append(std::to_string(next));
      ++next;
    } while (used.contains(name));
    ts->SetAsName(a, common::NewCIStrPro(a, name, false));
    used.insert(ts->AsName().L);
  }
}

// ---- WITH ----

// An Oracle query block joined by UNION ALL anywhere inside a WITH clause;
// the WITH clauses nested in it were walked before (their CTEs convert
// first), and those found without one are not entered.
class WithClauseVisitor final : public core::Visitor {
 public:
  explicit WithClauseVisitor(const std::pmr::unordered_set<const core::Node*>& clean)
      : clean_(clean) {}
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<oracle::WithClause>(n) && !clean_.empty() && clean_.contains(n)) return {n, true};
    auto* s = core::dyn_cast<oracle::SelectStmt>(n);
    if (s != nullptr && s->AfterSetOperator == oracle::UnionAll) unionAllMet = true;
    return {n, unionAllMet};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, !unionAllMet}; }
  bool unionAllMet = false;
  bool unionAll = false;

 private:
  const std::pmr::unordered_set<const core::Node*>& clean_;
};

}  // namespace

Result<mysql_out::WithClause*> ConvWithClause(FuncConverterVisitor& v, oracle::WithClause* w) {
  if (w == nullptr) return nullptr;
  // FROM dual becomes the one-row table there, also where a CTE is named so.
  if (v.Target().DualAsDerivedTable) {
    for (oracle::CommonTableExpression* c : w->CTEs) {
      if (c != nullptr && c->Name.L == "dual") {
        return std::unexpected(NotSupport(std::string(kDualCte)));
      }
    }
  }
  QUORIN_TRY(mysql_out::WithClause * out, Clauses::Clause<mysql_out::WithClause>(v, w));
  WithClauseVisitor wv(v.WalkedClean);
  if (v.Scan.MayHoldUnionAll()) {
    (void)w->Accept(wv);
    if (wv.unionAllMet) return std::unexpected(NotSupport("don't support with recursive clause"));
    v.WalkedClean.insert(w);
  }
  out->IsRecursive = wv.unionAll;
  return out;
}

namespace {

// A converted table reference names the CTE, as Oracle folds both names.
bool namesCte(const FuncConverterVisitor& v, const core::TableName* t,
              const common::CIStrPro& cte) {
  if (t->Schema().NotBlank()) return false;
  return SameOracleName(t->Name, v.QuotedTablesOut.contains(t), cte, cte.DoubleQuoted);
}

const CteEntry* cteOf(const FuncConverterVisitor& v, const CteList& ctes,
                      const mysql_out::TableSource* ts) {
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr) return nullptr;
  for (std::size_t i = ctes.size(); i-- > 0;) {
    if (namesCte(v, t, ctes[i].Name)) return &ctes[i];
  }
  return nullptr;
}

void inlineCtes(FuncConverterVisitor& v, const CteList& ctes, core::Node* from) {
  if (from == nullptr || ctes.empty()) return;
  AllOutTableSources tv(v.A());
  (void)from->Accept(tv);
  for (mysql_out::TableSource* ts : tv.Tables) {
    const CteEntry* e = cteOf(v, ctes, ts);
    if (e == nullptr) continue;
    if (!ts->AsName().NotBlank())
      ts->SetAsName(v.A(), static_cast<core::TableName*>(ts->Source)->Name);
    ts->Source = e->Query;
    // The query may land in a cleared WHERE and hold ROWNUM comparisons.
    v.RownumCleared.clear();
  }
}

// ---- ROLLUP with ORDER BY ----

Result<mysql_out::SelectStmt*> buildMysqlSelectStmtWithSubQuery(FuncConverterVisitor& v,
                                                                mysql_out::SelectStmt* inner) {
  return MoveOrderByOutOfRollup(
      v.A(), v.Target().Print, common::constant::ORACLE,
      "不支持ORDER BY 子句中的选项不在 SELECT 字段列表中,建议：请确保 ORDER BY 子句中使用的所有"
      "字段都包含在 SELECT 字段列表中，或使用字段索引替代.",
      inner);
}

Result<mysql_out::SelectStmt*> rollupWithOrderBy(FuncConverterVisitor& v,
                                                 mysql_out::SelectStmt* s) {
  if (!family::to_mysql::RollsUpWithOrderBy(s)) return s;
  return buildMysqlSelectStmtWithSubQuery(v, s);
}

using DualScope = family::to_mysql::DualScope<FuncConverterVisitor, SelectStmtContext>;

}  // namespace

namespace {

// The outer text columns a subquery reads other than by their bytes. A
// server that caches a correlated subquery's answer by the outer values
// under their collation would answer two values that differ in trailing
// blanks alike: the block's WHERE also reads each one's bytes column, in a
// condition that always holds, so the cache keeps them apart.
class IndirectScope {
 public:
  explicit IndirectScope(FuncConverterVisitor& v)
      : v_(v), outer_(v.IndirectCtx), reads_(v.A().Resource()) {
    const bool nested = v.TablesCtx != nullptr && v.TablesCtx->Outer != nullptr;
    v.IndirectCtx = nested && v.Target().TextComparesPadded ? &reads_ : nullptr;
  }
  ~IndirectScope() { v_.IndirectCtx = outer_; }
  IndirectScope(const IndirectScope&) = delete;
  IndirectScope& operator=(const IndirectScope&) = delete;

  // (b IS NULL OR b IS NOT NULL) for each column read, ANDed to the WHERE.
  void ReadBytes(mysql_out::SelectStmt* out) {
    Arena& a = v_.A();
    for (const IndirectBytes& r : reads_) {
      if (r.Uses <= 0) continue;
      auto* isNull = a.New<mysql_out::IsNullExpr>();
      isNull->Expr = r.Bytes;
      auto* notNull = a.New<mysql_out::IsNullExpr>();
      notNull->Expr = r.Bytes;
      notNull->Not = true;
      auto* always = a.New<mysql_out::ParenthesesExpr>();
      always->Expr = NewMyBinary(a, mysql_op::LogicOr, isNull, notNull);
      if (out->Where == nullptr) {
        out->Where = always;
        continue;
      }
      core::ExprNode* where = out->Where;
      if (!core::isa<mysql_out::ParenthesesExpr>(where)) {
        auto* p = a.New<mysql_out::ParenthesesExpr>();
        p->Expr = where;
        where = p;
      }
      out->Where = NewMyBinary(a, mysql_op::LogicAnd, where, always);
    }
  }

 private:
  FuncConverterVisitor& v_;
  std::pmr::vector<IndirectBytes>* outer_;
  std::pmr::vector<IndirectBytes> reads_;
};

// Whether a block's select list may read its CHAR columns padded: the
// padded value must not become a field that a GROUP BY expression or a
// DISTINCT block's ORDER BY no longer finds in the list.
bool padsFixedText(FuncConverterVisitor& v, const oracle::SelectStmt* in) {
  if (!v.Target().TextComparesPadded) return false;
  if (in->Distinct && in->OrderBy != nullptr) return false;
  if (in->GroupBy == nullptr) return true;
  for (const auto* item : in->GroupBy->Items) {
    core::ExprNode* e = item->Expr;
    while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
    if (!core::isa<core::ColumnNameExpr>(e)) return false;
  }
  return true;
}

}  // namespace

Result<mysql_out::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, oracle::SelectStmt* in) {
  // An outermost block of the statement's query, or a query read as a value
  // of such a block's select list.
  const bool output = (v.OutputQuery && v.BlockDepth == 0) ||
                      (v.PadFixedIn != nullptr && v.PadFixedIn == v.TablesCtx);
  struct Depth {
    int& d;
    explicit Depth(int& n) : d(++n) {}
    ~Depth() { --d; }
  } depth(v.BlockDepth);
  Arena& a = v.A();
  const ConvHandle& h = *v.InitConvHandle;
  WithScope with(v, in->With());
  TablesScope tables(v, in->From);
  IndirectScope indirect(v);
  // 1. Row locks.
  if (in->LockInfo() != nullptr) {
    auto t = static_cast<int64_t>(in->LockInfo()->LockType);
    if (t == oracle::SelectLockForUpdate && !in->LockInfo()->Tables.empty()) {
      return std::unexpected(NotSupport(
          "不支持对于 column1, column2… 的更新,建议：若需更新多个列，可分多次执行单列更新操作，"
          "或检查是否支持批量更新的语法."));
    }
    if (t >= 0 && t <= 7 && t != oracle::SelectLockForUpdate) {
      return std::unexpected(NotSupport(std::string(family::to_mysql::kLockNames[t])));
    }
  }
  // 2. CONNECT BY.
  if (in->HierarchicalQueryClause() != nullptr) {
    QUORIN_TRY(SelectTakeover t, h.ConnectBy(v, in));
    if (t.Done) return t.Stmt;
  }
  // 3. DUAL and table functions. The DUAL flag is this block's own: a query
  // nested in its select list reads its own tables.
  DualScope dual(v);
  if (in->From != nullptr && in->From->TableRefs != nullptr) {
    oracle::Join* j = in->From->TableRefs;
    if (j->Left != nullptr && j->Right == nullptr && isDualSource(j->Left)) {
      dual.Set();
      auto* ts = static_cast<oracle::TableSource*>(j->Left);
      QUORIN_PASS(plainDual(ts));
      if (ts->AsName().NotBlank()) {
        // DUAL AS d is a syntax error there: the alias names the one-row
        // derived table.
        j->Left = family::shared::BuildTableSourceForDualInJoin(a, ts, kDualColumn);
      } else if (v.Target().DualAsDerivedTable) {
        in->From = sharedDualFrom(v);
      }
    } else {
      family::shared::ReplaceDualInJoin(a, in, kDualColumn);
      QUORIN_PASS(replaceEveryDual(a, j));
    }
    QUORIN_PASS(h.TableFunc(v, in));
  }
  // 4. (+) outer joins.
  if (in->Where != nullptr) {
    QUORIN_TRY(SelectTakeover t, h.PlusOuterJoin(v, in));
    if (t.Done) return t.Stmt;
  }
  // 5. PIVOT.
  if (in->From != nullptr && in->From->TableRefs != nullptr &&
      in->From->TableRefs->TableReferencePivot) {
    QUORIN_TRY(in, ConvTableReferencePivot(v, in));
  }
  // 6. ROWNUM in the select list.
  QUORIN_PASS(h.ModSelectStmtTree(v, in));
  // 7, 8.
  auto* out = a.New<mysql_out::SelectStmt>();
  out->Distinct = in->Distinct;
  if (in->SelectStmtOpts == nullptr) {
    return std::unexpected(NotSupport(
        "不支持table xxx,建议：若需引用表名或使用表相关操作，可直接使用表名本身或通过别名引用."));
  }
  const oracle::SelectStmtOpts& o = *in->SelectStmtOpts;
  if (plainOpts(o) && v.PlainOptsOut != nullptr && plainOpts(*v.PlainOptsOut)) {
    out->SelectStmtOpts = v.PlainOptsOut;
  } else {
    out->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>(
        common::convert::SelectOptionFlags<mysql_out::SelectStmtOpts>(o));
    if (plainOpts(o)) v.PlainOptsOut = out->SelectStmtOpts;
  }
  // The columns the subqueries inside compare by their bytes.
  std::pmr::vector<BytesColumn> bytes(a.Resource());
  if (v.Target().TextComparesPadded) tables.CollectBytes(&bytes);
  // 9. Fields; the statement's own select list reads CHAR columns padded.
  {
    PadScope pad(v, output && padsFixedText(v, in) ? v.TablesCtx : nullptr);
    QUORIN_TRY(out->Fields, ConvFieldList(v, in->Fields));
  }
  // 10. INTO: this converter sees no PL/SQL block, so no variable to assign.
  if (in->IntoClause() != nullptr) {
    return std::unexpected(common::convert::SelectIntoOutsideBlock());
  }
  // 11. FROM.
  QUORIN_TRY(out->From, convFrom(v, in));
  // 12. WHERE, its ROWNUM comparisons counted.
  {
    RownumScope rownum(v);
    QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  }
  std::string_view listWildcards;
  QUORIN_PASS(ExactTextJoins(v, in, out, listWildcards));
  // 13.
  QUORIN_TRY(out->GroupBy, Clauses::Clause<mysql_out::GroupByClause>(v, in->GroupBy));
  QUORIN_PASS(RollupGroupsAlone(v.A(), out->GroupBy));
  QUORIN_PASS(ExactTextGroupBy(v, in->GroupBy, out->GroupBy));
  QUORIN_TRY(auto* convertedHaving, Clauses::Clause<mysql_out::HavingClause>(v, in->Having()));
  out->SetHaving(a, convertedHaving);
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  ExactTextSelectOrder(v, in, out);
  QUORIN_PASS(ExactTextDistinct(v, in, out));
  QUORIN_PASS(ExactTextOuterBytes(v, in, out, bytes, listWildcards));
  // 14, 15.
  QUORIN_PASS(h.RowNumWhere(v, out, in));
  if (in->Limit != nullptr) {
    QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  }
  indirect.ReadBytes(out);
  // 16.
  if (in->LockInfo() != nullptr) {
    auto* lock = a.New<mysql_out::SelectLockInfo>();
    lock->LockType = static_cast<mysql_out::SelectLockType>(in->LockInfo()->LockType);
    lock->WaitSec = in->LockInfo()->WaitSec;
    for (core::TableName* t : in->LockInfo()->Tables)
      lock->Tables.push_back(a, ConvTableName(v, t));
    out->SetLockInfo(a, lock);
  }
  // 17.
  if (in->AfterSetOperator.has_value()) {
    out->AfterSetOperator = ConvSetOprType(*in->AfterSetOperator);
  }
  // 18, 19.
  QUORIN_TRY(auto* convertedWith, ConvWithClause(v, in->With()));
  out->SetWith(a, convertedWith);
  QUORIN_TRY(out, h.WithClausePostProcess(v, out));
  // 20.
  out->AsViewSchema = in->AsViewSchema;
  // 21.
  mysql_out::FieldList* fields = out->Fields;
  QUORIN_TRY(out, rollupWithOrderBy(v, out));
  QUORIN_PASS(OrderNullsAsOracle(v, out->OrderBy, {fields, out->Fields != fields}));
  return out;
}

// A field of a select list; a wildcard of a query block on DUAL goes
// through the target's FieldFromDual.
Result<mysql_out::SelectField*> ConvListField(FuncConverterVisitor& v, oracle::SelectField* f,
                                              std::size_t) {
  QUORIN_TRY(mysql_out::SelectField * out, ConvSelectListField(v, f));
  // A padded column keeps its name.
  auto* c = core::dyn_cast<core::ColumnNameExpr>(f->Expr);
  if (c != nullptr && v.PadFixedIn != nullptr && !out->AsName().NotBlank() &&
      !core::isa<core::ColumnNameExpr>(out->Expr) && FixedTextLength(v, c) > 0) {
    out->SetAsName(v.A(), c->Name->Name.Get());
  }
  return out;
}

Result<mysql_out::FieldList*> ConvFieldList(FuncConverterVisitor& v, oracle::FieldList* l) {
  if (l == nullptr) return nullptr;
  NextvalRowScope nextval(v);
  QUORIN_TRY(mysql_out::FieldList * out, Clauses::FieldList(v, l));
  // Names the target compares without case must differ in more than case.
  // A field without an alias is named by its column.
  std::vector<common::CIStrPro> names;
  for (const mysql_out::SelectField* f : out->Fields) {
    if (f->AsName().NotBlank()) {
      names.push_back(f->AsName());
    } else if (auto* c = core::dyn_cast<core::ColumnNameExpr>(f->Expr)) {
      names.push_back(c->Name->Name.Get());
    }
  }
  QUORIN_PASS(RefuseNamesDifferingInCase(names));
  return out;
}

Status RefuseNamesDifferingInCase(const std::vector<common::CIStrPro>& names) {
  // The first name of each lower-case spelling.
  std::unordered_map<std::string_view, std::size_t> first;
  first.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto [at, added] = first.try_emplace(names[i].L, i);
    if (added) continue;
    const common::CIStrPro& seen = names[at->second];
    if (seen.OracleRealString() != names[i].OracleRealString()) {
      return NotSupport(common::strfmt::Sprintf(
          "不支持仅大小写不同的名称 %s 与 %s（目标库的列名不区分大小写）,建议：改用不同的名称.",
          seen.OracleRealString(), names[i].OracleRealString()));
    }
  }
  return Status();
}

Result<mysql_out::Limit*> ConvLimit(FuncConverterVisitor& v, oracle::Limit* l) {
  if (l == nullptr) return nullptr;
  if (l->Count == nullptr) return std::unexpected(NotSupport("没有获取到行"));
  auto* out = v.A().New<mysql_out::Limit>();
  QUORIN_TRY(out->Count, ConvExprNode(v, l->Count));
  QUORIN_TRY(out->Offset, ConvExprNode(v, l->Offset));
  return out;
}

Result<mysql_out::ByItem*> ConvByItem(FuncConverterVisitor& v, oracle::ByItem* b) {
  if (b == nullptr) return std::unexpected(NotSupport("ConvByItem"));
  QUORIN_PASS(RowIdOrderRefusal(v, b->Expr));
  auto* out = v.A().New<mysql_out::ByItem>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, b->Expr));
  out->Desc = b->Desc;
  out->NullOrder = b->NullOrder;
  QUORIN_PASS(v.InitConvHandle->OrderByNullsOption(v, b));
  return out;
}

Result<mysql_out::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v,
                                                    oracle::OrderByClause* o) {
  if (o == nullptr) return nullptr;
  if (Clauses::OrderByNull(o)) return nullptr;
  auto* out = v.A().New<mysql_out::OrderByClause>();
  QUORIN_PASS(common::convert::ConvList(
      v.A(), o->Items, out->Items, [&](oracle::ByItem* b) -> Result<mysql_out::ByItem*> {
        QUORIN_TRY(mysql_out::ByItem * item, ConvByItem(v, b));
        item->NullsOption = static_cast<mysql_out::OrderByNullsOption>(b->NullsOption);
        // Text sorts by its bytes, as in Oracle, whatever the collation of
        // what it is made of: a padded one ties 'a' and 'a ' and sorts
        // 'a' after 'a\t'.
        if (v.Target().TextComparesPadded && !core::isa<common::valueop::ValueExpr>(item->Expr) &&
            KindOf(v, b->Expr) == ValueKind::Text) {
          item->Expr = NewMyCast(v.A(), item->Expr, common::dbbase::TypeString, -1, -1,
                                 mysql_out::CastBinaryOperator);
        }
        return item;
      }));
  return out;
}

namespace {

constexpr std::string_view kNullOrderPosition =
    "不支持按位置排序时保持空值的排列顺序,建议：改用列名、别名或表达式排序.";

// The select field an ORDER BY position names, or null.
const mysql_out::SelectField* fieldAt(const mysql_out::FieldList* fields, int64_t n) {
  if (fields == nullptr || n < 1 || static_cast<std::size_t>(n) > fields->Fields.size()) {
    return nullptr;
  }
  for (int64_t i = 0; i < n; ++i) {
    const mysql_out::SelectField* f = fields->Fields[static_cast<std::size_t>(i)];
    if (f == nullptr || f->WildCard() != nullptr) return nullptr;
  }
  return fields->Fields[static_cast<std::size_t>(n - 1)];
}

// What decides whether item's value is NULL: the item's expression, the
// field its position names, or null for a constant.
Result<core::ExprNode*> nullKeyOf(FuncConverterVisitor& v, const mysql_out::ByItem* item,
                                  const OrderFields& fields) {
  if (core::isa<common::valueop::ValueExpr>(item->Expr) ||
      core::isa<common::valueop::ParamMarkerExpr>(item->Expr)) {
    return nullptr;
  }
  auto* pos = core::dyn_cast<mysql_out::PositionExpr>(item->Expr);
  if (pos == nullptr) return item->Expr;
  const mysql_out::SelectField* f = fieldAt(fields.Fields, pos->N);
  if (f == nullptr) return std::unexpected(NotSupport(std::string(kNullOrderPosition)));
  if (f->AsName().NotBlank() || fields.NamesOnly) {
    auto* col = core::dyn_cast<core::ColumnNameExpr>(f->Expr);
    if (!f->AsName().NotBlank() && (col == nullptr || col->Name == nullptr)) {
      return std::unexpected(NotSupport(std::string(kNullOrderPosition)));
    }
    auto* out = v.A().New<core::ColumnNameExpr>();
    out->Name = v.A().New<core::ColumnName>();
    if (f->AsName().NotBlank()) {
      out->Name->Name = f->AsName();
    } else {
      out->Name->Name = col->Name->Name;
    }
    return out;
  }
  return f->Expr;
}

}  // namespace

Status OrderNullsAsOracle(FuncConverterVisitor& v, mysql_out::OrderByClause* o,
                          const OrderFields& fields) {
  if (o == nullptr) return Status();
  Arena& a = v.A();
  common::ast::List<mysql_out::ByItem*> items;
  items.reserve(a, static_cast<uint32_t>(o->Items.size() * 2));
  for (mysql_out::ByItem* item : o->Items) {
    // Oracle sorts NULLs as the largest values unless NULLS FIRST/LAST says.
    bool nullsFirst = item->Desc;
    if (item->NullsOption == mysql_out::OrderByNullOptionFirst) nullsFirst = true;
    if (item->NullsOption == mysql_out::OrderByNullOptionLast) nullsFirst = false;
    item->NullsOption = {};
    if (v.Target().NullsOrderWritten) {
      item->NullsOption =
          nullsFirst ? mysql_out::OrderByNullOptionFirst : mysql_out::OrderByNullOptionLast;
      items.push_back(a, item);
      continue;
    }
    QUORIN_TRY(core::ExprNode * key, nullKeyOf(v, item, fields));
    if (key != nullptr) {
      auto* isNull = a.New<mysql_out::IsNullExpr>();
      isNull->Expr = key;
      isNull->Not = nullsFirst;
      auto* first = a.New<mysql_out::ByItem>();
      first->Expr = isNull;
      items.push_back(a, first);
    }
    items.push_back(a, item);
  }
  o->Items = items;
  return Status();
}

Result<mysql_out::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                            oracle::PartitionByClause* p) {
  QUORIN_TRY(mysql_out::PartitionByClause * out,
             Clauses::Clause<mysql_out::PartitionByClause>(v, p));
  if (out == nullptr || !v.Target().TextComparesPadded || out->Items.size() != p->Items.size()) {
    return out;
  }
  // Text partitions by its bytes, so 'a' and 'a ' stay apart.
  for (std::size_t i = 0; i < out->Items.size(); ++i) {
    mysql_out::ByItem* item = out->Items[i];
    if (!core::isa<common::valueop::ValueExpr>(item->Expr) &&
        KindOf(v, p->Items[i]->Expr) == ValueKind::Text) {
      item->Expr = NewMyCast(v.A(), item->Expr, common::dbbase::TypeString, -1, -1,
                             mysql_out::CastBinaryOperator);
    }
  }
  return out;
}

core::TableName* ConvTableName(FuncConverterVisitor& v, core::TableName* t) {
  if (t == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<core::TableName>();
  out->SetSchema(a, common::NewCIStrPro(a, t->Schema().O, false));
  out->Name = common::NewCIStrPro(a, t->Name.O, false);
  if (t->Name.DoubleQuoted) v.QuotedTablesOut.insert(out);
  if (t->PartitionName().NotBlank()) {
    out->MutablePartitionNames(a).push_back(a, common::NewCIStrPro(a, t->PartitionName().O, false));
  }
  return out;
}

Status CheckTableSource(FuncConverterVisitor& v, oracle::TableSource* in) {
  // The rewrites replace the tables they read; one left here was not
  // reached by them.
  if (in->TableSourcePivot) return PivotNotRewritten();
  if (auto* t = core::dyn_cast<core::TableName>(in->Source)) {
    if (t->PivotClause() != nullptr) return PivotNotRewritten();
    if (t->UnpivotClause() != nullptr) return UnpivotNotRewritten();
    // The target keeps no past versions of a table to read.
    if (t->AsOf() != nullptr) return NotSupport(std::string(kAsOf));
    // Without its partition the query would read the whole table.
    if (t->PartitionName().NotBlank() && v.Target().NoPartitions) {
      return NotSupport(common::strfmt::Sprintf(
          "在目标转换语句[%s]中不支持 PARTITION ！建议：去掉 PARTITION 子句.", v.TargetDialect));
    }
  }
  return Status();
}

// The alias as written, unquoted; the expression after a table name and the
// marks are dropped.
Status RewriteTableSource(FuncConverterVisitor& v, oracle::TableSource* in,
                          mysql_out::TableSource* out) {
  out->SetAsName(v.A(), common::NewCIStrPro(v.A(), in->AsName().O, false));
  return Status();
}

Result<mysql_out::TableSource*> ConvTableSource(FuncConverterVisitor& v, oracle::TableSource* in) {
  return Clauses::TableSource(v, in);
}

Result<mysql_out::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                        oracle::TableRefsClause* c) {
  if (c == nullptr) return nullptr;
  if (c->TableRefs != nullptr) nameDerivedTables(v.A(), c->TableRefs);
  return Clauses::Clause<mysql_out::TableRefsClause>(v, c);
}

Status CheckJoin(FuncConverterVisitor&, oracle::Join* j) {
  if (j->Tp == oracle::FullJoin) {
    return NotSupport("不支持 FULL JOIN，建议：改写为 LEFT JOIN 与 RIGHT JOIN 的 UNION");
  }
  if (j->TableReferencePivot) return PivotNotRewritten();
  return Status();
}

Result<mysql_out::Join*> RewriteJoin(FuncConverterVisitor& v, oracle::Join* j,
                                     mysql_out::Join* out) {
  out->Tp = v.InitConvHandle->CrossJoinConv(v, j->Tp);
  return out;
}

// ---- strategies ----

Result<SelectTakeover> DefaultConnectByHandler(FuncConverterVisitor&, oracle::SelectStmt*) {
  return std::unexpected(NotSupport(
      "不支持connect by语句,建议：若需实现层级查询（如树形结构查询），可通过递归 CTE（Common "
      "Table Expressions）替代."));
}

void DefaultUpdateSetColumnHandler(core::ColumnName* out, const core::ColumnName* in) {
  out->Schema = in->Schema;
  out->Table = in->Table;
  out->Name = in->Name;
}

Status tdMysql57TableFuncByHandler(FuncConverterVisitor& v, oracle::SelectStmt* s) {
  if (!v.Scan.MayHoldTableFunc()) return Status();
  if (family::to_mysql::HoldsTableName<oracle::SelectStmt>(s, v.WalkedClean, IsTableFunction)) {
    return NotSupport("不支持ORACLE的表函数,建议：若需实现类似表函数的功能，可通过其他方式替代.");
  }
  return Status();
}

mysql_out::JoinType TdMysql57CrossJoinConvByHandler(FuncConverterVisitor&, oracle::JoinType t) {
  return static_cast<mysql_out::JoinType>(t);
}

Status DefaultSelectFieldHandler(FuncConverterVisitor& v, oracle::SelectField* in,
                                 mysql_out::SelectField* out) {
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return Status();
}

mysql_out::SelectField* TdMysql57FieldFromDualHandler(FuncConverterVisitor& v,
                                                      oracle::SelectField* in) {
  return family::to_mysql::DualDummyField(v.A(), in);
}

// A CTE's column list names its query's fields once it is a derived table;
// a query whose fields cannot take the names is refused.
Status nameCteColumns(Arena& a, mysql_out::CommonTableExpression* c) {
  if (c->ColNameList.empty()) return Status();
  auto* q = core::dyn_cast<mysql_out::SelectStmt>(c->Query->Query);
  bool named =
      q != nullptr && q->Fields != nullptr && q->Fields->Fields.size() == c->ColNameList.size();
  for (std::size_t i = 0; named && i < q->Fields->Fields.size(); ++i) {
    const mysql_out::SelectField* f = q->Fields->Fields[i];
    named = f != nullptr && f->WildCard() == nullptr && f->Expr != nullptr;
  }
  if (!named) {
    return NotSupport("不支持带列名列表的公用表表达式，建议：在其查询中为各列指定别名");
  }
  for (std::size_t i = 0; i < q->Fields->Fields.size(); ++i) {
    q->Fields->Fields[i]->SetAsName(a, c->ColNameList[i]);
  }
  return Status();
}

Result<mysql_out::SelectStmt*> TdMysql57WithClauseHandler(FuncConverterVisitor& v,
                                                          mysql_out::SelectStmt* s) {
  return InlineWithClause(
      v.A(), s, [&](mysql_out::CommonTableExpression* c) { return nameCteColumns(v.A(), c); },
      [&](const CteList& ctes, core::Node* from) { inlineCtes(v, ctes, from); },
      [&](const CteList& ctes, const mysql_out::TableSource* ts) {
        return cteOf(v, ctes, ts) != nullptr;
      });
}

Status TdMysql57ModSelectStmtTreeHandler(FuncConverterVisitor& v, oracle::SelectStmt* s) {
  if (s->From == nullptr || s->From->TableRefs == nullptr || s->Fields == nullptr) return Status();
  for (oracle::SelectField* f : s->Fields->Fields) {
    if (f != nullptr && IsRownumColumn(f->Expr)) return RownumNotSupported(v);
  }
  return Status();
}

// NULLS FIRST and NULLS LAST convert with the NULL order of the clause.
Status TdMysql57OrderByNullsOptionHandler(FuncConverterVisitor&, oracle::ByItem*) {
  return Status();
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
