// Queries: SELECT, set operations, WITH clauses, table names, FROM items,
// joins and the clause converters they share.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ast/nodes_of.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/convert/list.h"
#include "common/convert/literals.h"
#include "common/rewrite/metas_base.h"
#include "common/session.h"
#include "common/stack_depth.h"
#include "common/textutil/utf8.h"
#include "common/utils.h"
#include "common/valueop/value_expr.h"
#include "common/visitor/upper_case_tables.h"
#include "family/shared/dual_in_join.h"
#include "family/shared/plus_join.h"
#include "family/to_oracle/dictionary_views.h"
#include "family/to_oracle/percentile.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/func_rows.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace valueop = common::valueop;
using common::CIStrPro;
using family::shared::HandleDualInJoin;
using family::to_oracle::AddNullSafeKey;
using family::to_oracle::GroupedQuerySource;
using family::to_oracle::JoinGroupedQuery;
using family::to_oracle::MakeConditionUpper;
using family::to_oracle::PercentileWindowToQuery;

namespace {

template <class T>
Result<core::Node*> up(Result<T*> r) {
  if (!r) return std::unexpected(r.error());
  return static_cast<core::Node*>(*r);
}

// HAVING names a select alias: the aliased expression (a copy of an
// aggregate, other expressions shared). A name that is also a grouped column
// or a column the query reads stays the column, as MySQL reads it; a
// subquery keeps its own names.
class HavingAliasVisitor final : public core::Visitor {
 public:
  HavingAliasVisitor(Arena& a, oracle::SelectStmt* o) : a_(a), o_(o) {}
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<oracle::SubqueryExpr>(n)) return {n, true};
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
    if (c == nullptr || c->Name == nullptr || c->Name->Table.Get().NotBlank()) return {n, false};
    const common::CIStrPro name = c->Name->Name.Get();
    oracle::SelectField* f = aliased(name);
    if (f == nullptr || grouped(name)) return {n, true};
    if (!read_) read_ = ColumnNamesRead(a_, o_);
    if (NamesColumnRead(*read_, name)) return {n, true};
    if (auto* agg = core::dyn_cast<oracle::AggregateFuncExpr>(f->Expr)) {
      auto* copy = a_.New<oracle::AggregateFuncExpr>();
      copy->F = agg->F;
      copy->Args = agg->Args;
      copy->Distinct = agg->Distinct;
      copy->WithinGroup = agg->WithinGroup;
      copy->Order = agg->Order;
      copy->Spec = agg->Spec;
      copy->Overflow = agg->Overflow;
      return {copy, true};
    }
    if (core::isa<core::ColumnNameExpr>(f->Expr) || core::isa<oracle::ParenthesesExpr>(f->Expr) ||
        core::isa<oracle::SubqueryExpr>(f->Expr) || core::isa<oracle::FuncCallExpr>(f->Expr) ||
        core::isa<common::valueop::ValueExpr>(f->Expr)) {
      return {f->Expr, true};
    }
    return {Parens(a_, f->Expr), true};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  static std::string key(const common::CIStrPro& s) {
    return s.DoubleQuoted ? std::string(s.O) : common::ToLower(s.O);
  }
  oracle::SelectField* aliased(const common::CIStrPro& name) const {
    if (o_->Fields == nullptr) return nullptr;
    for (oracle::SelectField* f : o_->Fields->Fields) {
      if (f == nullptr || f->Expr == nullptr || !f->AsName().NotBlank()) continue;
      if (key(f->AsName()) == key(name)) return f;
    }
    return nullptr;
  }
  bool grouped(const common::CIStrPro& name) const {
    if (o_->GroupBy == nullptr) return false;
    for (oracle::ByItem* item : o_->GroupBy->Items) {
      auto* c = item == nullptr ? nullptr : core::dyn_cast<core::ColumnNameExpr>(item->Expr);
      if (c != nullptr && c->Name != nullptr && key(c->Name->Name.Get()) == key(name)) return true;
    }
    return false;
  }
  Arena& a_;
  oracle::SelectStmt* o_;
  std::optional<std::vector<std::string>> read_;  // made on first use
};

// A query whose one field is a COUNT.
bool countOnly(const oracle::SelectStmt* o) {
  if (o->Fields == nullptr || o->Fields->Fields.size() != 1) return false;
  const oracle::SelectField* f = o->Fields->Fields[0];
  auto* agg = f == nullptr ? nullptr : core::dyn_cast<oracle::AggregateFuncExpr>(f->Expr);
  return agg != nullptr && common::ToLower(agg->F) == "count";
}

// A PERCENTILE_CONT window is computed in a grouped query that the SELECT
// joins back; the field reads the query's column.
Status percentileRewrite(FuncConverterVisitor& v, oracle::SelectField* out, int position) {
  auto* agg = core::dyn_cast<oracle::AggregateFuncExpr>(out->Expr);
  if (agg == nullptr || !common::textutil::EqualFoldASCII(agg->F, "PERCENTILE_CONT") ||
      agg->Spec == nullptr)
    return Status();
  return PercentileWindowToQuery(v, out, agg, v.PercentileCountOver, position);
}

// Joins the grouped query of the PERCENTILE_CONT windows to the FROM
// clause, on keys that also match NULL to NULL.
Status percentileJoin(FuncConverterVisitor& v, oracle::SelectStmt* out,
                      oracle::PercentileCountOver* rec) {
  if (out->From == nullptr || out->From->TableRefs == nullptr) {
    return NotSupport(
        "暂不支持转换没有 FROM 子句的 PERCENTILE_CONT 窗口函数，建议：为查询补充 FROM 子句");
  }
  Arena& a = v.A();
  oracle::TableSource* right = GroupedQuerySource(a, out, rec);
  right->IgnoreAs = v.Target().TableAliasWithoutAs;
  oracle::Join* top = out->From->TableRefs;
  // An unqualified column names the lone table: by its alias, else its name.
  CIStrPro leftName;
  if (auto* ts = core::dyn_cast<oracle::TableSource>(top->Left);
      ts != nullptr && top->Right == nullptr) {
    leftName = ts->AsName();
    if (!leftName.NotBlank()) {
      if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) leftName = t->Name;
    }
  }
  core::ExprNode* on = nullptr;
  for (std::size_t i = 0; i < rec->GroupBy.size() && i < rec->FieldsNameMap.size(); i++) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(rec->GroupBy[i]->Expr);
    if (c == nullptr || c->Name == nullptr) continue;
    CIStrPro table = c->Name->Table;
    if (!table.NotBlank()) table = leftName;
    AddNullSafeKey(a, on, table, c->Name->Name, rec->PercentileCountOverTableName,
                   common::NewCIStrPro(a, rec->FieldsNameMap[i].To, false));
  }
  JoinGroupedQuery(a, out, top, right, on);
  return Status();
}

Result<oracle::SelectField*> convSelectField(FuncConverterVisitor& v, mysql::SelectField* in,
                                             int position) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::SelectField>();
  o->Offset = in->Offset;
  if (in->WildCard() != nullptr) {
    auto* w = v.A().New<oracle::WildCardField>();
    w->Table = in->WildCard()->Table;
    w->Schema = in->WildCard()->Schema;
    o->SetWildCard(v.A(), w);
  }
  o->SetAsName(v.A(), in->AsName());
  v.InitConvHandle->SelectFieldAsName(v, o);
  QUORIN_TRY(o->Expr, ConvValue(v, in->Expr));
  if (v.Target().PercentileOverAsJoin && v.PercentileCountOver != nullptr) {
    QUORIN_PASS(percentileRewrite(v, o, position));
  }
  o->Auxiliary = in->Auxiliary;
  o->AuxiliaryColInAgg = in->AuxiliaryColInAgg;
  o->AuxiliaryColInOrderBy = in->AuxiliaryColInOrderBy;
  return o;
}

Result<oracle::SelectLockInfo*> convSelectLockInfo(FuncConverterVisitor& v,
                                                   mysql::SelectLockInfo* in) {
  if (in == nullptr) return nullptr;
  const bool share = in->LockType == mysql::SelectLockForShare ||
                     in->LockType == mysql::SelectLockForShareNoWait ||
                     in->LockType == mysql::SelectLockForShareSkipLocked;
  if (share && !v.Target().ShareLocks) {
    return std::unexpected(
        NotSupport("目标库不支持 FOR SHARE（LOCK IN SHARE MODE）共享锁，建议：改用 FOR UPDATE "
                   "或去掉锁定子句"));
  }
  auto* o = v.A().New<oracle::SelectLockInfo>();
  o->LockType = static_cast<oracle::SelectLockType>(in->LockType);
  o->WaitSec = in->WaitSec;
  for (core::TableName* t : in->Tables) {
    QUORIN_TRY(auto c, ConvTableName(v, t));
    o->Tables.push_back(v.A(), c);
  }
  return o;
}

// Whether the SELECT after a UNION returns a column the metadata types as
// CLOB (a target that compares no CLOBs for UNION's duplicates).
bool selectsClob(FuncConverterVisitor& v, mysql::SelectStmt* s) {
  if (s->From == nullptr || s->From->TableRefs == nullptr || s->Fields == nullptr) return false;
  const common::NameSpelling spelling = v.Target().Print.DynamicNameSpelling;
  std::string schema;
  if (auto* ts = core::dyn_cast<mysql::TableSource>(s->From->TableRefs->Left)) {
    if (auto* t = core::dyn_cast<core::TableName>(ts->Source);
        t != nullptr && t->Schema().NotBlank()) {
      schema = t->Schema().DynamicRealString(spelling);
    }
  }
  core::NodesOf<mysql::TableSource> walk(v.A());
  (void)s->From->Accept(walk);
  struct Item {
    std::string alias, table;
  };
  std::vector<Item> items;
  for (mysql::TableSource* ts : walk.Nodes) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr) return false;
    items.push_back({ts->AsName().NotBlank() ? ts->AsName().DynamicRealString(spelling) : "",
                     t->Name.DynamicRealString(spelling)});
  }
  if (items.empty()) return false;
  auto entity =
      common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(v.Target().Code, schema, v.DbTxHandler);
  // Each table's columns, looked up once.
  std::map<std::string, std::shared_ptr<const common::rewrite::OrderedMap<std::string>>> seen;
  auto columnsOf =
      [&](const std::string& table) -> const common::rewrite::OrderedMap<std::string>* {
    auto [it, added] = seen.try_emplace(table);
    if (added) it->second = entity->AllColumnsMap.Find(table).value_or(nullptr);
    return it->second.get();
  };
  for (mysql::SelectField* f : s->Fields->Fields) {
    auto* c = f == nullptr ? nullptr : core::dyn_cast<core::ColumnNameExpr>(f->Expr);
    if (c == nullptr || c->Name == nullptr) continue;
    const std::string q = c->Name->Table.Get().DynamicRealString(spelling);
    const std::string col = c->Name->Name.Get().DynamicRealString(spelling);
    const std::string* table = nullptr;
    for (const Item& i : items) {
      if ((!i.alias.empty() && i.alias == q) || (i.alias.empty() && i.table == q)) {
        table = &i.table;
        break;
      }
    }
    std::string found;
    if (table == nullptr && q.empty()) {
      table = &items.front().table;
      if (items.size() > 1) {
        for (const Item& i : items) {
          const auto* cols = columnsOf(i.table);
          if (cols != nullptr && cols->contains(col)) {
            table = &i.table;
            break;
          }
        }
      }
    }
    if (table == nullptr) {
      found = q;
      table = &found;
    }
    const auto* cols = columnsOf(*table);
    if (cols == nullptr) continue;
    auto it = cols->find(col);
    if (it != cols->end() && common::ToUpper(it->second) == "CLOB") return true;
  }
  return false;
}

// The operator before s: UNION becomes UNION ALL where s returns a CLOB on
// a target that takes no CLOB in UNION, with quorin.transform.clob.union on.
std::optional<oracle::SetOprType> afterSetOperator(FuncConverterVisitor& v, mysql::SelectStmt* s,
                                                   const std::optional<mysql::SetOprType>& t) {
  if (!t) return std::nullopt;
  if (*t == mysql::Union && v.Target().ClobUnionAsUnionAll &&
      common::config::GlobalConfig().TransformClobUnion() && selectsClob(v, s)) {
    return oracle::UnionAll;
  }
  return static_cast<oracle::SetOprType>(*t);
}

}  // namespace

Result<oracle::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, mysql::SelectStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  HandleDualInJoin<MysqlClauseRow>(a, v.Target(), in);
  if (v.Target().DualAsSysDummy) {
    if (v.SelectStmtCtx == nullptr) v.SelectStmtCtx = a.New<SelectStmtContext>();
    v.SelectStmtCtx->fromDual = true;
  }
  if (in->SelectStmtOpts == nullptr || in->Kind != mysql::SelectStmtKindSelect) {
    return std::unexpected(NotSupport("不支持table xxx, 建议：使用SELECT替代。"));
  }
  // A named window or an INTO target has no place in the converted query.
  if (!in->WindowSpecs().empty() || in->WindowSpecsPresent()) {
    return std::unexpected(NotSupport("不支持 WINDOW 子句，建议：将窗口定义写入 OVER()"));
  }
  if (in->IntoClause() != nullptr || in->SelectIntoOpt() != nullptr) {
    return std::unexpected(NotSupport("不支持 SELECT ... INTO，建议：去掉 INTO 子句"));
  }
  auto* o = a.New<oracle::SelectStmt>();
  const ClobWithNames withNames(v);
  // This block's PERCENTILE_CONT record; a nested block gives the outer one back.
  struct Restore {
    FuncConverterVisitor& v;
    oracle::PercentileCountOver* saved;
    ~Restore() { v.PercentileCountOver = saved; }
  } restore{v, v.PercentileCountOver};
  v.PercentileCountOver = nullptr;
  if (v.Target().PercentileOverAsJoin) {
    QUORIN_TRY(auto digits, common::RandomUniqueDigitString(10, v.DbTxHandler));
    auto* rec = a.New<oracle::PercentileCountOver>();
    rec->Fields = a.New<oracle::FieldList>();
    rec->PercentileCountOverTableName =
        common::NewCIStrPro(a, std::string("quorin_right_").append(digits.first), false);
    v.PercentileCountOver = rec;
  }
  const mysql::SelectStmtOpts& io = *in->SelectStmtOpts;
  auto* opts = a.New<oracle::SelectStmtOpts>();
  opts->Distinct = io.Distinct;
  opts->SQLBigResult = io.SQLBigResult;
  opts->SQLBufferResult = io.SQLBufferResult;
  opts->SQLCache = io.SQLCache;
  opts->SQLSmallResult = io.SQLSmallResult;
  opts->CalcFoundRows = io.CalcFoundRows;
  opts->StraightJoin = io.StraightJoin;
  opts->ExplicitAll = io.ExplicitAll;
  o->SelectStmtOpts = opts;
  QUORIN_PASS(ConvSelectHints(v, in, o));
  if (in->From == nullptr && v.Target().SelectWithoutFromReadsDual) in->From = MyFromDual(a);
  QUORIN_TRY(auto* convertedWith, ConvWithClause(v, in->With()));
  o->SetWith(a, convertedWith);
  // (+) marks of a comma list become joins before the FROM clause converts.
  if (v.Target().PlusJoinsAsOnJoins) QUORIN_PASS(family::shared::RewritePlusJoins(a, in));
  QUORIN_TRY(o->From, ConvTableRefsClause(v, in->From));
  const bool clobGrouping = ClobGroupingRewrite(v, in);
  if (!clobGrouping) QUORIN_PASS(RepairDistinctOrderBy(v, in));
  opts->Distinct = io.Distinct;
  o->Distinct = in->Distinct;
  QUORIN_TRY(o->Fields, ConvFieldList(v, in->Fields));
  if (in->Where != nullptr) {
    QUORIN_TRY(o->Where, ConvCondition(v, in->Where));
    o->Where = MakeConditionUpper<MysqlClauseRow>(a, v.Target(), in, o->Where, false);
  }
  // The configured columns of the statement's tables compare without
  // letter case.
  if (o->Where != nullptr && v.Target().ConfiguredColumnsUpperCased &&
      common::visitor::ReadsUpperCaseTable<oracle::SelectStmt, oracle::TableSource>(
          o, v.UpperCaseTables)) {
    core::NodesOf<oracle::TableSource> tv(a);
    (void)o->Accept(tv);
    ::quorin::oracle_parser::visitor::TableColumnUpperCaseVisitor upper(a);
    upper.Tables = tv.Nodes;
    (void)o->Accept(upper);
  }
  QUORIN_TRY(o->GroupBy, Clauses::Clause<oracle::GroupByClause>(v, in->GroupBy));
  QUORIN_TRY(auto* convertedHaving, Clauses::Clause<oracle::HavingClause>(v, in->Having()));
  if (convertedHaving != nullptr) {
    QUORIN_TRY(convertedHaving->Expr, AsCondition(v, in->Having()->Expr, convertedHaving->Expr));
  }
  o->SetHaving(a, convertedHaving);
  if (o->Having() != nullptr && o->Having()->Expr != nullptr &&
      v.Target().HavingAliasAsExpression) {
    HavingAliasVisitor aliases(a, o);
    core::VisitResult r = o->Having()->Expr->Accept(aliases);
    if (r.ok) o->Having()->Expr = static_cast<core::ExprNode*>(r.node);
  }
  QUORIN_TRY(o->OrderBy, ConvOrderByClause(v, in->OrderBy));
  QUORIN_TRY(o->Limit, ConvLimit(v, in->Limit));
  QUORIN_TRY(auto* convertedLockInfo, convSelectLockInfo(v, in->LockInfo()));
  // FETCH NEXT takes no FOR UPDATE.
  if (convertedLockInfo != nullptr && convertedLockInfo->LockType != oracle::SelectLockNone &&
      o->Limit != nullptr && !v.Target().LimitPrintedAsLimit) {
    return std::unexpected(NotSupport(
        "目标库不支持 LIMIT 与 FOR UPDATE 同时使用（FETCH NEXT 不能与 FOR UPDATE 一起使用），"
        "建议：先查出要锁定行的主键，再按主键 FOR UPDATE"));
  }
  o->SetLockInfo(a, convertedLockInfo);
  o->AfterSetOperator = afterSetOperator(v, in, in->AfterSetOperator);
  o->AsViewSchema = in->AsViewSchema;
  o->IsInBraces = in->IsInBraces;
  if (v.PercentileCountOver != nullptr && v.PercentileCountOver->PercentileCountOver) {
    o->SetPercentileCountOver(a, v.PercentileCountOver);
    QUORIN_PASS(percentileJoin(v, o, v.PercentileCountOver));
  }
  if (!clobGrouping) QUORIN_PASS(RepairGroupByOrderBy(v, in, o));
  // A single COUNT reads one row: its ORDER BY orders nothing.
  if (v.Target().CountQueryDropsOrderBy && countOnly(o)) o->OrderBy = nullptr;
  ClobSelectColumns(v, o);
  if (clobGrouping) {
    if (oracle::SelectStmt* r = ClobGroupingQuery(v, o)) return r;
  }
  return o;
}

Error SetOprOperandRefused(FuncConverterVisitor&) {
  return NotSupport("ConvSetOprSelectList Selects");
}

Status RewriteSetOprSelectList(FuncConverterVisitor& v, mysql::SetOprSelectList* in,
                               oracle::SetOprSelectList* o) {
  ForgetClobCtes(v, in->With);
  if (in->AfterSetOperator && !in->Selects.empty()) {
    if (auto* first = core::dyn_cast<mysql::SelectStmt>(in->Selects[0])) {
      o->AfterSetOperator = afterSetOperator(v, first, in->AfterSetOperator);
    }
  }
  return Status();
}

Result<oracle::SetOprStmt*> ConvSetOprStmt(FuncConverterVisitor& v, mysql::SetOprStmt* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::SetOprStmt>();
  o->IsInBraces = in->IsInBraces;
  const ClobWithNames withNames(v);
  // The WITH queries first: the operands read them.
  QUORIN_TRY(o->With, ConvWithClause(v, in->With));
  QUORIN_TRY(o->SelectList, Clauses::SetOprSelectList(v, in->SelectList));
  QUORIN_TRY(o->OrderBy, ConvOrderByClause(v, in->OrderBy));
  QUORIN_TRY(o->Limit, ConvLimit(v, in->Limit));
  return o;
}

Result<oracle::WithClause*> ConvWithClause(FuncConverterVisitor& v, mysql::WithClause* in) {
  QUORIN_TRY(oracle::WithClause * o, Clauses::Clause<oracle::WithClause>(v, in));
  // RECURSIVE as written; ORACLE_19C has no WITH RECURSIVE.
  if (o != nullptr) o->IsRecursive = in->IsRecursive && v.Target().WithRecursive;
  return o;
}

// Each WITH query reads its sources in a scope of its own; its columns are
// then known by its name to the queries after it.
Result<oracle::CommonTableExpression*> ConvCommonTableExpression(FuncConverterVisitor& v,
                                                                 mysql::CommonTableExpression* in) {
  OpenClobScope(v);
  Result<oracle::CommonTableExpression*> o = Clauses::Clause<oracle::CommonTableExpression>(v, in);
  CloseClobCteScope(v, in);
  return o;
}

Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n) {
  if (n == nullptr) return nullptr;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  if (auto* s = core::dyn_cast<mysql::TableSource>(n)) return up(ConvTableSource(v, s));
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(n)) return up(ConvSelectStmt(v, s));
  if (auto* s = core::dyn_cast<mysql::SetOprStmt>(n)) return up(ConvSetOprStmt(v, s));
  if (auto* s = core::dyn_cast<mysql::SubqueryExpr>(n)) return up(ConvSubqueryExpr(v, s));
  if (auto* s = core::dyn_cast<core::TableName>(n)) {
    QUORIN_TRY(core::TableName * t, ConvTableName(v, s));
    ClobTableColumns(v, t);
    return t;
  }
  if (auto* s = core::dyn_cast<mysql::Join>(n)) return up(Clauses::Join(v, s));
  return std::unexpected(NotSupport("ConvResultSetNode"));
}

Result<oracle::TableSource*> ConvTableSource(FuncConverterVisitor& v, mysql::TableSource* in) {
  return Clauses::TableSource(v, in);
}

// In CLOB mode each FROM item reads its columns in a scope of its own.
Status CheckTableSource(FuncConverterVisitor& v, mysql::TableSource*) {
  OpenClobScope(v);
  return Status();
}

Status RewriteTableSource(FuncConverterVisitor& v, mysql::TableSource* in, oracle::TableSource* o) {
  CloseClobScope(v, in);
  o->SetAsName(v.A(), in->AsName());
  o->IgnoreAs = v.Target().TableAliasWithoutAs;
  QUORIN_TRY(core::ExprNode * e, ConvExprNode(v, in->Expr()));
  o->SetExpr(v.A(), e);
  return Status();
}

Result<oracle::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                     mysql::TableRefsClause* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::TableRefsClause>();
  QUORIN_TRY(o->TableRefs, Clauses::Join(v, in->TableRefs));
  return o;
}

// A derived table without an alias on the left of a join is named quo_sub.
Status CheckJoin(FuncConverterVisitor& v, mysql::Join* in) {
  if (auto* ts = core::dyn_cast<mysql::TableSource>(in->Left)) {
    if (core::isa<mysql::SelectStmt>(ts->Source) && !ts->AsName().NotBlank()) {
      ts->SetAsName(v.A(), common::NewCIStrPro(v.A(), "quo_sub", false));
    }
  }
  return Status();
}

Result<oracle::Join*> RewriteJoin(FuncConverterVisitor& v, mysql::Join* in, oracle::Join* o) {
  if (o->On() != nullptr && in->On() != nullptr) {
    QUORIN_TRY(o->On()->Expr, AsCondition(v, in->On()->Expr, o->On()->Expr));
  }
  o->Tp = v.InitConvHandle->CrossJoinConv(v, o->Tp);
  // STRAIGHT_JOIN only fixes the join order: an inner join reads the same rows.
  if (o->StraightJoin) {
    o->StraightJoin = false;
    o->Tp = o->On() != nullptr ? oracle::InnerJoin : oracle::CrossJoin;
  }
  o->TableReferencePivot = false;
  o->Index = 0;
  return o;
}

Result<core::TableName*> ConvTableName(FuncConverterVisitor& v, core::TableName* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  auto* o = a.New<core::TableName>();
  CIStrPro schema = in->Schema();
  CIStrPro name = in->Name;
  name.WithWild = false;
  auto configured = [&](bool quoted) {
    return common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), quoted);
  };
  const std::string lschema = common::ToLower(schema.O);
  const std::string lname = common::ToLower(name.O);
  // The views the configured schema stands in for are read there; the
  // rest of MySQL's own schemas the target may lack.
  bool inSchema = false;
  if (lschema == "information_schema") {
    if ((lname == "partitions" && row.PartitionsViewInSchema) ||
        ((lname == "statistics" || lname == "key_column_usage") && row.StatisticsViewsInSchema)) {
      schema = configured(in->Schema().DoubleQuoted);
      inSchema = true;
    }
  }
  if (row.MysqlSchemasRefused && !inSchema &&
      (lschema == "information_schema" || lschema == "mysql" || lschema == "performance_schema")) {
    return std::unexpected(NotSupport(
        std::string("目标库没有 MySQL 的系统库 ")
            .append(lschema)
            .append("，建议：改为查询目标库的数据字典视图（如 USER_TABLES、USER_TAB_COLUMNS）")));
  }
  if (row.DualAsSysDummy && v.SelectStmtCtx != nullptr && v.SelectStmtCtx->fromDual) {
    bool mapName = false;
    if (schema.DoubleQuoted) {
      if (schema.O == "SYS") {
        schema = common::NewCIStrPro(a, "sys", true);
        mapName = true;
      }
    } else if (!schema.NotBlank() || common::ToUpper(schema.O) == "SYS") {
      mapName = true;
    }
    if (mapName && name.OracleRealString() == "DUAL") {
      name = common::NewCIStrPro(a, common::ToLower(name.O) == "dual" ? "sys_dummy" : name.O,
                                 name.DoubleQuoted);
    }
  }
  if (row.DictionaryViewsInSchema && !schema.NotBlank() && !name.DoubleQuoted) {
    const std::string l = common::ToLower(name.O);
    if (l == "tabs" || l == "user_tables" || l == "cols" || l == "user_tab_columns" ||
        l == "user_users") {
      schema = configured(in->Schema().DoubleQuoted);
    }
  }
  if (row.PartitionsViewRenamed && common::ToLower(std::string(schema.O).append(".").append(
                                       name.O)) == "information_schema.partitions") {
    schema = configured(false);
    name = common::NewCIStrPro(a, "information_schema_partitions", false);
  }
  o->SetSchema(a, schema);
  o->Name = name;
  o->SetPartitionName(a, in->PartitionName());
  v.InitConvHandle->PartitionNameRenameHandle(v, *in, *o);
  if (in->PivotClause() != nullptr || in->UnpivotClause() != nullptr) {
    return std::unexpected(
        NotSupport("暂不支持转换 PIVOT/UNPIVOT 子句，建议：改写为 CASE WHEN 聚合或 UNION ALL"));
  }
  return o;
}

Result<oracle::SelectField*> ConvListField(FuncConverterVisitor& v, mysql::SelectField* in,
                                           std::size_t i) {
  return convSelectField(v, in, static_cast<int>(i));
}

Result<oracle::FieldList*> ConvFieldList(FuncConverterVisitor& v, mysql::FieldList* in) {
  return Clauses::FieldList(v, in);
}

Result<oracle::Limit*> ConvLimit(FuncConverterVisitor& v, mysql::Limit* in) {
  QUORIN_TRY(oracle::Limit * o, Clauses::Clause<oracle::Limit>(v, in));
  if (o != nullptr) o->RestoreLimit = v.Target().LimitPrintedAsLimit;
  return o;
}

Result<oracle::ByItem*> ConvByItem(FuncConverterVisitor& v, mysql::ByItem* in) {
  if (in == nullptr) return nullptr;
  auto* o = v.A().New<oracle::ByItem>();
  QUORIN_TRY(o->Expr, ConvValue(v, in->Expr));
  o->Desc = in->Desc;
  o->NullOrder = in->NullOrder;
  o->NullsOption = static_cast<oracle::OrderByNullsOption>(in->NullsOption);
  if (in->Mysql2OraNullProcessFlg) {
    // MySQL puts NULLs first ascending and last descending.
    o->NullOrder = true;
    o->NullsOption = static_cast<oracle::OrderByNullsOption>(in->Desc ? 3 : 2);
  }
  return o;
}

Result<oracle::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v,
                                                 mysql::OrderByClause* in) {
  if (in == nullptr || Clauses::OrderByNull(in)) return nullptr;
  QUORIN_PASS(Clauses::NoAbsentItem(in->Items));
  auto* o = v.A().New<oracle::OrderByClause>();
  // MySQL's NULLs come first ascending and last descending: an item
  // without a written placement gets that one.
  for (mysql::ByItem* item : in->Items) {
    const bool written = item->NullsOption == mysql::OrderByNullOptionFirst ||
                         item->NullsOption == mysql::OrderByNullOptionLast;
    item->Mysql2OraNullProcessFlg = v.Target().NullsPlacedAsMysql && !written;
  }
  QUORIN_PASS(common::convert::ConvList(v.A(), in->Items, o->Items,
                                        [&v](mysql::ByItem* b) { return ConvByItem(v, b); }));
  return o;
}

Result<oracle::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                         mysql::PartitionByClause* in) {
  return Clauses::Clause<oracle::PartitionByClause>(v, in);
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
