// PIVOT becomes a grouped query whose pivot columns are aggregates with a
// FILTER clause; UNPIVOT a LATERAL VALUES list after the table.
//
// Oracle groups a pivoted table by every column that is neither the FOR
// column nor read by an aggregate, whether the select list names it or not;
// so the GROUP BY lists those columns, taken from the metadata registry or
// from the select list of the WITH query the table names.
#include <map>
#include <string>
#include <vector>

#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/rewrite/catalogue_row.h"
#include "common/rewrite/metas_base.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

Error pivotError(std::string detail) {
  return common::constant::NewQuorinError(common::constant::PivotError, std::move(detail));
}

// Calls fn for each table source of a block's own join tree, in FROM order,
// until it answers true.
template <class F>
void eachBlockSource(oracle::TableRefsClause* from, F&& fn) {
  if (from == nullptr || from->TableRefs == nullptr) return;
  // The walk keeps its own stack instead of recursing. Sources are leaves: a derived table is
  // handed to fn as one source, and its inner FROM is not entered.
  core::ChainStack<core::Node*> pending;
  pending.push_back(from->TableRefs);
  while (!pending.empty()) {
    core::Node* n = pending.back();
    pending.pop_back();
    if (auto* ts = core::dyn_cast<oracle::TableSource>(n)) {
      if (fn(ts)) return;
    } else if (auto* j = core::dyn_cast<oracle::Join>(n)) {
      // The right side is pushed first so that the left one is popped first, which gives FROM
      // order. For (a JOIN b) JOIN c the calls come as a, b, c.
      if (j->Right != nullptr) pending.push_back(j->Right);
      pending.push_back(j->Left);
    }
  }
}

// Gives the table name only when it carries a PIVOT clause. Null stands both for a source that is
// not a plain table and for a table without the clause.
core::TableName* pivotTableOf(oracle::TableSource* ts) {
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  return t != nullptr && t->PivotClause() != nullptr ? t : nullptr;
}

// Every column name of a subtree, in walk order.
class FieldsVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) SelectColumnList.push_back(c);
    // False lets the walk go on into the children, so columns nested in arguments are collected
    // too.
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::vector<core::ColumnNameExpr*> SelectColumnList;
};

// The columns of the pivoted table, as their names print.
Result<std::vector<common::CIStrPro>> pivotSourceColumns(FuncConverterVisitor& v,
                                                         oracle::SelectStmt* in,
                                                         core::TableName* t) {
  std::vector<common::CIStrPro> out;
  // Only a name without a schema can mean a WITH query, and only the WITH list of this same block
  // is searched.
  if (t->Schema().O.empty() && in->With() != nullptr) {
    for (oracle::CommonTableExpression* cte : in->With()->CTEs) {
      // Names are matched on their L form, whatever case each was written in.
      if (cte == nullptr || cte->Name.L != t->Name.L || cte->Query == nullptr) continue;
      auto* q = core::dyn_cast<oracle::SelectStmt>(cte->Query->Query);
      // A WITH query that is not a plain select with a field list cannot tell its columns here, so
      // the registry is asked instead.
      if (q == nullptr || q->Fields == nullptr) break;
      // The column list after the query's name, as in s(a, b), renames whatever the select list
      // yields, so it is taken first.
      if (!cte->ColNameList.empty()) {
        for (const common::CIStrPro& c : cte->ColNameList) out.push_back(c);
        return out;
      }
      // Each field must give a name, by its alias or as a bare column. For SELECT a, b + 1 the
      // second field gives none, so the list is dropped whole and the registry is asked: a partial
      // list would leave columns out of the GROUP BY.
      for (oracle::SelectField* f : q->Fields->Fields) {
        if (f != nullptr && !f->AsName().O.empty()) {
          out.push_back(f->AsName());
        } else if (auto* c = f == nullptr ? nullptr : core::dyn_cast<core::ColumnNameExpr>(f->Expr);
                   c != nullptr && c->Name != nullptr) {
          out.push_back(c->Name->Name);
        } else {
          out.clear();
          // This leaves only the field loop; the emptied list then makes the outer loop end as
          // well.
          break;
        }
      }
      if (!out.empty()) return out;
      break;
    }
  }
  QUORIN_TRY(auto registered,
             common::rewrite::PivotTableColumns(v.Target().Code, t->Schema().L, t->Name.O,
                                                t->Name.L, v.DbTxHandler));
  for (const std::string& c : registered) out.push_back(common::NewCIStrPro(v.A(), c, false));
  return out;
}

// Whether a column of the subtree is named like a pivot column.
class PivotNameVisitor final : public core::Visitor {
 public:
  explicit PivotNameVisitor(const PivotContext& ctx) : ctx_(ctx) {}
  core::EnterResult Enter(core::Node* n) override {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
    if (c != nullptr && c->Name != nullptr && ctx_.pgExprMap.contains(c->Name->Name.O())) {
      found = true;
    }
    // Once a name is found the second value becomes true, so the children of further nodes are
    // skipped.
    return {n, found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool found = false;

 private:
  const PivotContext& ctx_;
};

// Installs the pivot map while the select list converts.
class PivotScope {
 public:
  // The map is a local of ConvTableReferencePivot, while v lives on after it. Clearing the pointer
  // in the destructor covers the early error returns too, so v never keeps a pointer to a dead
  // map.
  PivotScope(FuncConverterVisitor& v, PivotContext* ctx) : v_(v) { v.PivotCtx = ctx; }
  ~PivotScope() { v_.PivotCtx = nullptr; }
  PivotScope(const PivotScope&) = delete;
  PivotScope& operator=(const PivotScope&) = delete;

 private:
  FuncConverterVisitor& v_;
};

}  // namespace

// The walk stops at the first pivoted source, so found holds the answer for that source or false
// for the last one tried. ConvTableReferencePivot clears both marks tested here when it succeeds.
bool HasPivotSource(oracle::SelectStmt* in) {
  bool found = false;
  eachBlockSource(in->From, [&](oracle::TableSource* ts) {
    found = ts->TableSourcePivot || pivotTableOf(ts) != nullptr;
    return found;
  });
  return found;
}

// Fills out's GROUP BY and select list from a block whose only source is a pivoted table. For
// s(id, q, amt) with SUM(amt) FOR q IN (1 AS q1, 2 AS q2), q1 becomes SUM(amt) FILTER (WHERE q =
// 1), q2 the same with q = 2, and the grouping is by id. The checks come first, and in's table
// loses its PIVOT clause only at the end, so a failed call leaves that clause in place. in->Fields
// must not be null.
Status ConvTableReferencePivot(FuncConverterVisitor& v, oracle::SelectStmt* in,
                               pg::SelectStmt* out) {
  Arena& a = v.A();
  const auto& fields = in->Fields->Fields;
  if (fields.size() == 1 && fields[0] != nullptr && fields[0]->WildCard() != nullptr) {
    return Status(pivotError("PIVOT 必须指定选择字段，不能使用 *"));
  }
  oracle::TableSource* source = nullptr;
  int sources = 0;
  eachBlockSource(in->From, [&](oracle::TableSource* ts) {
    // Counting stops at two, since one extra source is enough to refuse. With no source at all,
    // source stays null and the count test below fails before source is read.
    if (sources++ == 0) source = ts;
    return sources > 1;
  });
  // The grouping of the whole block would also group the other tables' rows.
  if (sources != 1 || pivotTableOf(source) == nullptr) {
    return Status(NotSupport("不支持 PIVOT 表与其他表源在同一查询块中"));
  }
  core::TableName* t = pivotTableOf(source);
  core::PivotClause* pc = t->PivotClause();
  if (pc->ForColumnList.size() != 1 || pc->ForColumnList[0] == nullptr) {
    return Status(pivotError("进行pivot的列 只能有一个"));
  }
  // Converted once; every filter refers to this one node, and its name also keeps the FOR column
  // out of the grouping.
  core::ColumnName* forColumn = ConvColumnName(v, pc->ForColumnList[0]);
  PivotContext pivots;
  PivotContext* ctx = &pivots;
  FieldsVisitor aggColumns;
  for (core::ExprOptAsName* agg : pc->PivotAggList) {
    if (agg == nullptr || !core::isa<oracle::AggregateFuncExpr>(agg->Expr)) {
      return Status(pivotError("进行pivot的列 只能有一个"));
    }
    // The columns an aggregate reads are collected from the Oracle expression, once per aggregate.
    // They are needed later to keep them out of the GROUP BY.
    agg->Expr->Accept(aggColumns);
    for (core::ExprOptAsName* inEntry : pc->PivotInExprList) {
      if (inEntry == nullptr || inEntry->OptAs.O.empty()) {
        return Status(pivotError("在表达式中的 PIVOT 必须具有别名"));
      }
      // The aggregate is converted anew for each IN entry because each result gets its own FILTER.
      // With one shared node the last entry's filter would apply to all the pivot columns.
      QUORIN_TRY(core::ExprNode * converted, ConvExprNode(v, agg->Expr));
      // FILTER can hang only on an aggregate node, so an aggregate that converts to some other
      // expression is refused.
      auto* aggOut = core::dyn_cast<pg::AggregateFuncExpr>(converted);
      if (aggOut == nullptr) return Status(pivotError("进行pivot的列 只能有一个"));
      QUORIN_TRY(core::ExprNode * value, ConvExprNode(v, inEntry->Expr));
      auto* col = a.New<core::ColumnNameExpr>();
      col->Name = forColumn;
      auto* eq = a.New<pg::BinaryOperationExpr>();
      eq->Op = pgop::EQ;
      eq->L = col;
      eq->R = value;
      aggOut->Filter = eq;
      // The key is the name the pivot column has in Oracle: the IN alias, then an underscore and
      // the aggregate's alias if there is one. 1 AS q1 with SUM(amt) AS total gives q1_total,
      // without the alias just q1.
      std::string key(inEntry->OptAs.O);
      if (!agg->OptAs.O.empty()) key.append("_").append(agg->OptAs.O);
      ctx->pgExprMap.insert_or_assign(std::move(key), aggOut);
    }
  }

  // Clauses Oracle applies to the pivoted rows would read the rows before
  // grouping here.
  PivotNameVisitor whereNames(*ctx);
  if (in->Where != nullptr) in->Where->Accept(whereNames);
  if (whereNames.found || in->GroupBy != nullptr || in->Having() != nullptr) {
    return Status(NotSupport("不支持 PIVOT 查询块中的 GROUP BY、HAVING 或引用 PIVOT 列的 WHERE"));
  }

  QUORIN_TRY(auto columns, pivotSourceColumns(v, in, t));
  // True for the FOR column and for every column an aggregate reads. What remains are the columns
  // Oracle groups by implicitly.
  auto isPivotInput = [&](const common::CIStrPro& c) {
    if (c.L == forColumn->Name.L()) return true;
    for (core::ColumnNameExpr* used : aggColumns.SelectColumnList) {
      if (used->Name != nullptr && used->Name->Name.L() == c.L) return true;
    }
    return false;
  };
  auto* groupBy = a.New<pg::GroupByClause>();
  // All the remaining columns are grouped by, even those not selected. With columns id, region, q
  // and amt, a select list of id and q1 still groups by id and region; leaving region out would
  // merge rows that Oracle keeps apart.
  for (const common::CIStrPro& c : columns) {
    if (isPivotInput(c)) continue;
    auto* name = a.New<core::ColumnName>();
    name->Name = c;
    auto* e = a.New<core::ColumnNameExpr>();
    e->Name = name;
    auto* item = a.New<pg::ByItem>();
    item->Expr = e;
    groupBy->Items.push_back(a, item);
  }
  // Happens when every column is a pivot input.
  if (groupBy->Items.empty()) {
    return Status(pivotError(
        "PIVOT 必须指定选择字段，不能缺少分组字段（这里可能指的是聚合操作中的分组条件）"));
  }
  out->GroupBy = groupBy;

  auto* list = a.New<pg::FieldList>();
  {
    // The scope ends with the select list, so nothing converted afterwards sees the pivot names.
    PivotScope scope(v, ctx);
    for (oracle::SelectField* f : fields) {
      // The check at the top catches only a lone *; this one catches a wildcard standing among
      // other fields.
      if (f == nullptr || f->WildCard() != nullptr) {
        return Status(pivotError("PIVOT 必须指定选择字段，不能使用 *"));
      }
      auto* field = a.New<pg::SelectField>();
      field->Offset = f->Offset;
      field->SetAsName(a, f->AsName());
      auto* c = core::dyn_cast<core::ColumnNameExpr>(f->Expr);
      // end() also stands for a field that is not a named column, so one test below covers both
      // that case and a name missing from the map.
      auto hit = c == nullptr || c->Name == nullptr ? ctx->pgExprMap.end()
                                                    : ctx->pgExprMap.find(c->Name->Name.O());
      if (hit != ctx->pgExprMap.end()) {
        // The mapped node is used as it is, not copied: a pivot column selected twice gives two
        // fields pointing to the same aggregate.
        field->Expr = hit->second;
        // Without an alias PostgreSQL would name the column after the function, such as sum, and
        // outer queries could not find it as q1.
        if (field->AsName().O.empty())
          field->SetAsName(a, common::NewCIStrPro(a, hit->first, false));
      } else if (c != nullptr) {
        QUORIN_TRY(field->Expr, ConvColumnNameExpr(v, c));
      } else {
        // A pivot column inside a larger expression, such as q1 + q2, is not looked up here; the
        // converter has the map through v.PivotCtx.
        QUORIN_TRY(field->Expr, ConvExprNode(v, f->Expr));
      }
      list->Fields.push_back(a, field);
    }
  }
  out->Fields = list;
  // The table itself is read as a plain table.
  t->SetPivotClause(a, nullptr);
  // The flag goes together with the clause, because HasPivotSource answers true for either of
  // them.
  source->TableSourcePivot = false;
  return Status();
}

// Builds a new clause and leaves u unchanged; null gives null, so a table without UNPIVOT needs no
// test by the caller.
Result<core::UnpivotClause*> ConvUnpivotClause(FuncConverterVisitor& v, core::UnpivotClause* u) {
  if (u == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<core::UnpivotClause>();
  auto copy = [&](const core::List<core::ColumnName*>& from, core::List<core::ColumnName*>& to) {
    to.reserve(a, static_cast<uint32_t>(from.size()));
    for (core::ColumnName* c : from) to.push_back(a, ConvColumnName(v, c));
  };
  copy(u->UnpivotColumnList, out->UnpivotColumnList);
  copy(u->ForColumnList, out->ForColumnList);
  copy(u->UnpivotInColumnList, out->UnpivotInColumnList);
  out->UnpivotRestoreChangeFlag = true;
  return out;
}

namespace {

// The name a table source's columns are qualified with: its alias, else its
// table's name (with the schema); false for an unnamed derived table.
bool sourceQualifier(Arena& a, const oracle::TableSource* ts, common::CIStrPro& schema,
                     common::CIStrPro& table) {
  // An alias hides the table's name in SQL, so it is used alone and schema stays as the caller
  // passed it.
  if (!ts->AsName().O.empty()) {
    table = OracleNormalName(a, ts->AsName());
    return true;
  }
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr) return false;
  schema = OracleNormalName(a, t->Schema());
  table = OracleNormalName(a, t->Name);
  return true;
}

pg::SelectField* columnField(Arena& a, const common::CIStrPro& schema,
                             const common::CIStrPro& table, const common::CIStrPro& column) {
  auto* name = a.New<core::ColumnName>();
  name->Schema = schema;
  name->Table = table;
  name->Name = column;
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = name;
  auto* f = a.New<pg::SelectField>();
  f->Expr = e;
  return f;
}

// The columns SELECT * gives for the table sources of in's FROM clause, in
// FROM order: an unpivoted table gives its columns but the unpivoted ones,
// then the FOR column and the value column, as Oracle lists them.
// With only, the columns of the unpivoted table of that name alone.
Status unpivotStarFields(FuncConverterVisitor& v, oracle::SelectStmt* in,
                         std::vector<pg::SelectField*>& out, const pg::WildCardField* only) {
  Arena& a = v.A();
  Status st;
  eachBlockSource(in->From, [&](oracle::TableSource* ts) {
    common::CIStrPro schema, table;
    if (only != nullptr) {
      auto* t = core::dyn_cast<core::TableName>(ts->Source);
      // sourceQualifier runs inside the condition and fills schema and table as well; both are
      // used below when the test passes.
      if (t == nullptr || t->UnpivotClause() == nullptr || !sourceQualifier(a, ts, schema, table) ||
          table.L != only->Table.L) {
        // False only moves on to the next source. If no source matches, out stays empty, which
        // ExpandUnpivotStar reads as a wildcard to keep.
        return false;
      }
    } else if (!sourceQualifier(a, ts, schema, table)) {
      // The callback can only say whether to stop, so the error travels through st and true ends
      // the walk.
      st = Status(
          NotSupport("不支持 UNPIVOT 与未命名的派生表同用 SELECT *，建议：为派生表指定别名"));
      return true;
    }
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    const core::UnpivotClause* u = t == nullptr ? nullptr : t->UnpivotClause();
    if (u == nullptr) {
      // A source that is not unpivoted keeps a wildcard, but one qualified with its name. A bare *
      // would also take in the columns of the LATERAL list and the unpivoted ones.
      auto* f = a.New<pg::SelectField>();
      f->SetWildCard(a, a.New<pg::WildCardField>());
      f->WildCard()->Schema = schema;
      f->WildCard()->Table = table;
      out.push_back(f);
      return false;
    }
    // Other forms are refused where the clause prints.
    if (u->UnpivotColumnList.size() != 1 || u->ForColumnList.size() != 1) return false;
    auto columns = pivotSourceColumns(v, in, t);
    if (!columns) {
      std::string detail = std::string("不支持 UNPIVOT 的 SELECT *：无法得知表 ")
                               .append(t->Name.O)
                               .append(" 的列，建议：列出所需的列，或");
      // Loading metadata is suggested only for a target whose catalogue row says that it loads
      // any.
      if (common::rewrite::CatalogueRowOf(v.Target().Code).LoadsMetadata) {
        detail.append("加载目标库的元数据，或");
      }
      detail.append(
          "在 WITH 子句中列出该表的列(WITH s AS (SELECT 列1, 列2, ... FROM 表))，对 s 做 UNPIVOT");
      st = Status(NotSupport(std::move(detail)));
      return true;
    }
    // For t(id, jan, feb) with UNPIVOT (amt FOR mon IN (jan, feb)), this loop gives t.id, and the
    // one after it un_pivot.mon and un_pivot.amt.
    for (const common::CIStrPro& c : *columns) {
      bool unpivoted = false;
      // This in is a column of the IN list and hides the statement parameter of the same name.
      for (const core::ColumnName* in : u->UnpivotInColumnList) {
        if (in != nullptr && in->Name.L() == c.L) unpivoted = true;
      }
      if (!unpivoted) out.push_back(columnField(a, schema, table, c));
    }
    // The same literal qualifies the value column in AppendUnpivotNotNull; the two must change
    // together.
    const common::CIStrPro lateral = common::NewCIStrPro(a, "un_pivot", false);
    for (core::ColumnName* c : {u->ForColumnList[0], u->UnpivotColumnList[0]}) {
      if (c == nullptr) continue;
      core::ColumnName* name = ConvColumnName(v, c);
      // The column belongs to the LATERAL list and not to the table, so any schema on it is
      // removed.
      name->Schema = common::CIStrPro{};
      name->Table = lateral;
      auto* e = a.New<core::ColumnNameExpr>();
      e->Name = name;
      auto* f = a.New<pg::SelectField>();
      f->Expr = e;
      out.push_back(f);
    }
    return false;
  });
  return st;
}

}  // namespace

// Replaces the wildcards of the converted select list, so out->Fields must be filled before the
// call, and in's tables must still carry their UNPIVOT clauses. A block without an unpivoted
// source is left untouched.
Status ExpandUnpivotStar(FuncConverterVisitor& v, oracle::SelectStmt* in, pg::SelectStmt* out) {
  if (out->Fields == nullptr) return Status();
  bool unpivoted = false;
  eachBlockSource(in->From, [&](oracle::TableSource* ts) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    unpivoted = t != nullptr && t->UnpivotClause() != nullptr;
    return unpivoted;
  });
  if (!unpivoted) return Status();
  core::List<pg::SelectField*> fields;
  std::vector<pg::SelectField*> star;
  for (pg::SelectField* f : out->Fields->Fields) {
    if (f == nullptr || f->WildCard() == nullptr) {
      fields.push_back(v.A(), f);
      continue;
    }
    if (!f->WildCard()->Table.O.empty()) {
      // t.* of the unpivoted table t lists its columns as * does.
      std::vector<pg::SelectField*> own;
      QUORIN_PASS(unpivotStarFields(v, in, own, f->WildCard()));
      // Nothing was listed, so the wildcard names another source or a form of UNPIVOT not expanded
      // here; it stays as written.
      if (own.empty()) fields.push_back(v.A(), f);
      for (pg::SelectField* s : own) fields.push_back(v.A(), s);
      continue;
    }
    // The expansion of * is built at the first one and reused, so a second * in the list adds the
    // same field nodes again.
    if (star.empty()) QUORIN_PASS(unpivotStarFields(v, in, star, nullptr));
    for (pg::SelectField* s : star) fields.push_back(v.A(), s);
  }
  out->Fields->Fields = fields;
  return Status();
}

// Oracle's UNPIVOT drops rows with a null value by default, while a VALUES list yields one row per
// listed column whatever it holds. The condition added here removes those rows. It goes into
// out->Where, so a WHERE clause converted later must not overwrite it.
Status AppendUnpivotNotNull(FuncConverterVisitor& v, oracle::SelectStmt* in, pg::SelectStmt* out) {
  Arena& a = v.A();
  eachBlockSource(in->From, [&](oracle::TableSource* ts) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr || t->UnpivotClause() == nullptr) return false;
    const auto& values = t->UnpivotClause()->UnpivotColumnList;
    if (values.size() != 1 || values[0] == nullptr) return false;  // printing refuses it
    auto* name = a.New<core::ColumnName>();
    name->Table = common::NewCIStrPro(a, "un_pivot", false);
    name->Name = values[0]->Name;
    auto* col = a.New<core::ColumnNameExpr>();
    col->Name = name;
    auto* notNull = a.New<pg::IsNullExpr>();
    notNull->Expr = col;
    notNull->Not = true;
    if (out->Where == nullptr) {
      out->Where = notNull;
      return false;
    }
    core::ExprNode* own = out->Where;
    // AND binds tighter than OR. For a = 1 OR b = 2 the result must be (a = 1 OR b = 2) AND
    // un_pivot.amt IS NOT NULL; without the parentheses, rows with a = 1 would keep their nulls.
    if (auto* b = core::dyn_cast<pg::BinaryOperationExpr>(own);
        b != nullptr && (b->Op == pgop::LogicOr || b->Op == pgop::LogicXor)) {
      auto* p = a.New<pg::ParenthesesExpr>();
      p->Expr = own;
      own = p;
    }
    auto* both = a.New<pg::BinaryOperationExpr>();
    both->Op = pgop::LogicAnd;
    both->L = own;
    both->R = notNull;
    out->Where = both;
    // The walk goes on, so each further unpivoted source adds its own condition to the AND chain.
    return false;
  });
  return Status();
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
