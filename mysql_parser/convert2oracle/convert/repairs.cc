// DISTINCT, GROUP BY and ORDER BY repairs: MySQL reads columns that are
// neither grouped nor aggregated, and ORDER BY columns a DISTINCT query does
// not select; the Oracle family does not.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/ast/nodes_of.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/session.h"
#include "common/utils.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;

namespace {

// The column of a field or item, also inside parentheses.
core::ColumnNameExpr* columnOf(core::ExprNode* e, bool parens) {
  // One pair of parentheses is looked through and no more: with parens set, (a) gives the column
  // a, while ((a)) still leaves a parenthesised expression and gives null.
  if (parens) {
    if (auto* p = core::dyn_cast<mysql::ParenthesesExpr>(e)) e = p->Expr;
  }
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  // Callers dereference Name without a check of their own, so a column expression that has none
  // counts as no column.
  return c != nullptr && c->Name != nullptr ? c : nullptr;
}

// schema.table.column in lower case, empty parts left out.
std::string dottedKey(const core::ColumnName& n) {
  std::string key;
  // L is the lower-case form, so T.Col gives t.col and a bare Col gives col. The keys are compared
  // as text, which makes a qualified and an unqualified spelling of one column two different keys.
  for (std::string_view part : {n.Schema.Get().L, n.Table.Get().L, n.Name.Get().L}) {
    if (part.empty()) continue;
    if (!key.empty()) key.append(".");
    key.append(part);
  }
  return key;
}

// The effective forms of the qualifier and the name, joined.
std::string groupingKey(const core::ColumnName& n) {
  // Nothing separates the two parts, so t.id gives tid and an unqualified id gives id.
  // RepairGroupByOrderBy relies on the second form when it looks up a bare select alias in the
  // list of grouping keys.
  return std::string(n.Table.Get().RealString()).append(n.Name.Get().RealString());
}

bool contains(const std::vector<std::string>& keys, const std::string& k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

// The aggregate of a column of the input tree appended to the select list.
core::ExprNode* inputAggregate(FuncConverterVisitor& v, core::ColumnNameExpr* c) {
  Arena& a = v.A();
  // The nodes built here are mysql ones because they go into the input tree, ahead of conversion.
  // outputAggregate does the same job on the converted tree with oracle nodes.
  if (v.Target().NonGroupedColumns == NonGroupedColumn::Max) {
    auto* agg = a.New<mysql::AggregateFuncExpr>();
    agg->F = "MAX";
    agg->Args.push_back(a, c);
    return agg;
  }
  auto* f = a.New<mysql::FuncCallExpr>();
  if (v.Target().NonGroupedColumns == NonGroupedColumn::FirstValue) {
    f->FnName = common::CIStr{"first_value", "first_value"};
  } else {
    // Each setting other than Max and FirstValue ends here and takes the session's schema as
    // qualifier, whereas outputAggregate adds the schema for SchemaAnyValue alone.
    f->FnName = common::CIStr{"any_value", "any_value"};
    f->Schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false);
  }
  f->Args.push_back(a, c);
  return f;
}

// The target's aggregate of a converted column.
core::ExprNode* outputAggregate(FuncConverterVisitor& v, core::ExprNode* c) {
  Arena& a = v.A();
  // The column node itself becomes the argument, so it must not be edited afterwards for another
  // purpose. With None the column comes back unwrapped.
  switch (v.Target().NonGroupedColumns) {
    case NonGroupedColumn::Max: {
      auto* agg = a.New<oracle::AggregateFuncExpr>();
      agg->F = "MAX";
      agg->Args.push_back(a, c);
      return agg;
    }
    case NonGroupedColumn::FirstValue:
    case NonGroupedColumn::AnyValue:
    case NonGroupedColumn::SchemaAnyValue: {
      auto* f = a.New<oracle::FuncCallExpr>();
      if (v.Target().NonGroupedColumns == NonGroupedColumn::FirstValue) {
        f->FnName = common::CIStr{"first_value", "first_value"};
      } else {
        f->FnName = common::CIStr{"any_value", "any_value"};
      }
      if (v.Target().NonGroupedColumns == NonGroupedColumn::SchemaAnyValue) {
        f->Schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false);
      }
      f->Args.push_back(a, c);
      return f;
    }
    case NonGroupedColumn::None:
      break;
  }
  return c;
}

// As written when double-quoted, else lower case.
std::string quotedOrLower(const CIStrPro& s) {
  // A quoted "Id" keeps its case and an unquoted ID becomes id, so a quoted "id" and an unquoted
  // ID compare equal.
  return s.DoubleQuoted ? std::string(s.O) : common::ToLower(s.O);
}

bool sameColumn(const core::ColumnName& a, const core::ColumnName& b, bool qualified) {
  if (quotedOrLower(a.Name.Get()) != quotedOrLower(b.Name.Get())) return false;
  // An unqualified column matches only another unqualified one: ORDER BY b does not match a field
  // reading t.b here. aliasReading makes up for that by also comparing the alias name.
  if (!qualified) return a.Table.Get().O.empty();
  return quotedOrLower(a.Table.Get()) == quotedOrLower(b.Table.Get());
}

// Whether e is the column, or aggName over only that column.
bool fieldReads(core::ExprNode* e, const core::ColumnName& c, std::string_view aggName,
                bool qualified) {
  // A call of another name, or one with more or fewer than one argument, leaves arg null and so
  // ends as no match. With aggName MAX, both b and max(b) read the column b, but MIN(b) does not.
  core::ExprNode* arg = nullptr;
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    if (common::ToLower(f->FnName.O) == common::ToLower(aggName) && f->Args.size() == 1) {
      arg = f->Args[0];
    }
  } else if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    if (common::ToLower(g->F) == common::ToLower(aggName) && g->Args.size() == 1) arg = g->Args[0];
  } else {
    arg = e;
  }
  auto* col = core::dyn_cast<core::ColumnNameExpr>(arg);
  return col != nullptr && col->Name != nullptr && sameColumn(*col->Name, c, qualified);
}

// The alias of the converted field that reads the ORDER BY column c.
std::optional<CIStrPro> aliasReading(FuncConverterVisitor& v, oracle::FieldList* fields,
                                     const core::ColumnName& c, std::string_view aggName) {
  // Fields are tried in select-list order and the first match wins. Wildcards and fields without
  // an alias are passed over, since there would be no name to order by.
  if (fields == nullptr || c.Name.Get().O.empty()) return std::nullopt;
  const bool qualified = !c.Table.Get().O.empty();
  for (oracle::SelectField* f : fields->Fields) {
    if (f == nullptr || f->WildCard() != nullptr || f->AsName().O.empty()) continue;
    bool match = fieldReads(f->Expr, c, aggName, qualified);
    if (!qualified) {
      // An unqualified name may be the alias itself: for SELECT t.a AS x, ORDER BY x matches here
      // although the field's column is called a.
      match = match || f->AsName().RealString() == c.Name.Get().RealString();
    }
    // The quoting flag travels with the text, so that an alias that needs its quotes is still
    // quoted in ORDER BY.
    if (match) return common::NewCIStrPro(v.A(), f->AsName().O, f->AsName().DoubleQuoted);
  }
  return std::nullopt;
}

// The columns of a converted DATE_FORMAT field that the GROUP BY does not
// name (qualifier and name as written) read through the row's call; MAX and
// MIN are aggregates already, and a nested query block groups its own.
class DateFormatColumns final : public core::Visitor {
 public:
  // Both arguments are held by reference, so the grouping keys must outlive the walk.
  DateFormatColumns(FuncConverterVisitor& v, const std::vector<std::string>& grouped)
      : v_(v), grouped_(grouped) {}
  core::EnterResult Enter(core::Node* n) override {
    // The second value of the result tells the walk to skip the node's children. A nested query is
    // left whole because its columns belong to its own grouping.
    if (core::isa<oracle::SubqueryExpr>(n) || core::isa<oracle::SelectStmt>(n) ||
        core::isa<oracle::SetOprStmt>(n)) {
      return {n, true};
    }
    if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(n)) {
      const std::string f = common::ToLower(g->F);
      return {n, f == "max" || f == "min"};
    }
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
    // Other nodes are walked into, so a column deep inside the converted expression is reached as
    // well as one at its top.
    if (c == nullptr || c->Name == nullptr) return {n, false};
    const std::string key = std::string(c->Name->Table.Get().O).append(c->Name->Name.Get().O);
    if (contains(grouped_, key)) return {n, true};
    Arena& a = v_.A();
    auto* f = a.New<oracle::FuncCallExpr>();
    // The caller does not start this walk when the setting is None, so that label is there to
    // complete the switch.
    switch (v_.Target().NonGroupedInDateFormat) {
      case NonGroupedColumn::Max:
        f->FnName = common::CIStr{"MAX", "max"};
        break;
      case NonGroupedColumn::FirstValue:
        f->FnName = common::CIStr{"first_value", "first_value"};
        break;
      case NonGroupedColumn::SchemaAnyValue:
        f->Schema = common::NewCIStrPro(a, common::ConfigOf(v_.DbTxHandler)->Schema(), false);
        f->FnName = common::CIStr{"any_value", "any_value"};
        break;
      case NonGroupedColumn::AnyValue:
      case NonGroupedColumn::None:
        f->FnName = common::CIStr{"any_value", "any_value"};
        break;
    }
    f->Args.push_back(a, c);
    // The children are skipped because the new call's argument is the very column just wrapped,
    // which would match again.
    return {f, true};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  FuncConverterVisitor& v_;
  const std::vector<std::string>& grouped_;
};

// GROUP BY items naming a select alias read the aliased expression; a name
// that is also a column the query reads stays that column, as MySQL reads
// the FROM clause's columns first there.
void groupByAliases(FuncConverterVisitor& v, oracle::SelectStmt* o) {
  // The item and the select field share one expression node after this. A later step may give the
  // field a new expression, as RepairGroupByOrderBy does, but must not edit the shared node in
  // place.
  if (!v.Target().GroupByAliasAsExpression || o->GroupBy == nullptr || o->Fields == nullptr) {
    return;
  }
  // The names are gathered once, before an item changes. For SELECT a + 1 AS x … GROUP BY x the
  // item becomes a + 1, but for SELECT x + 1 AS x … GROUP BY x it stays x, because x is read as a
  // column.
  const std::vector<std::string> read = ColumnNamesRead(v.A(), o);
  for (oracle::ByItem* item : o->GroupBy->Items) {
    core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr, false);
    // A qualified name cannot mean a select alias, so it is left alone.
    if (c == nullptr || !c->Name->Table.Get().O.empty()) continue;
    const CIStrPro name = c->Name->Name.Get();
    if (name.O.empty() || NamesColumnRead(read, name)) continue;
    const std::string want = quotedOrLower(name);
    for (oracle::SelectField* f : o->Fields->Fields) {
      if (f == nullptr || f->WildCard() != nullptr || f->AsName().O.empty()) continue;
      if (quotedOrLower(f->AsName()) != want) continue;
      item->Expr = f->Expr;
      // When two fields carry the same alias, the first in the select list is taken.
      break;
    }
  }
}

}  // namespace

// Collects names without their qualifiers from the select expressions and the WHERE clause.
// Aliases are not collected, as only each field's expression is visited; that is what lets
// groupByAliases tell an alias from a column.
std::vector<std::string> ColumnNamesRead(Arena& a, oracle::SelectStmt* o) {
  core::NodesOf<core::ColumnNameExpr> cols(a);
  if (o->Fields != nullptr) {
    for (oracle::SelectField* f : o->Fields->Fields) {
      if (f != nullptr && f->Expr != nullptr) (void)f->Expr->Accept(cols);
    }
  }
  if (o->Where != nullptr) (void)o->Where->Accept(cols);
  std::vector<std::string> names;
  for (core::ColumnNameExpr* c : cols.Nodes) {
    if (c->Name == nullptr) continue;
    std::string n = quotedOrLower(c->Name->Name.Get());
    if (!contains(names, n)) names.push_back(std::move(n));
  }
  // NamesColumnRead does a binary search, so the list has to leave here sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// The list must come from ColumnNamesRead: it has to be sorted and hold names in the same
// quoted-or-lower form, or the search misses.
bool NamesColumnRead(const std::vector<std::string>& read, const CIStrPro& name) {
  return std::binary_search(read.begin(), read.end(), quotedOrLower(name));
}

// Works on the input tree in one of two ways. With a GROUP BY it adds missing columns to the
// select list; without one it turns DISTINCT into GROUP BY, so SELECT DISTINCT a, UPPER(b) … ORDER
// BY c gets GROUP BY a, UPPER(b). A query that fits neither way passes on unchanged with an OK
// status.
Status RepairDistinctOrderBy(FuncConverterVisitor& v, mysql::SelectStmt* in) {
  const Mysql2OraRow& row = v.Target();
  // The tree is a MySQL source's (the driver may name it ORACLE for the
  // GaussDB-Oracle targets).
  if (!row.DistinctAsGroupBy) return Status();
  if (!in->Distinct || in->OrderBy == nullptr || in->Fields == nullptr) return Status();
  // Only plain columns count as selected, with or without one pair of parentheses. A column inside
  // an expression does not, so for SELECT DISTINCT a + 1 … ORDER BY a the column a is unselected.
  std::vector<std::string> selected;
  for (mysql::SelectField* f : in->Fields->Fields) {
    core::ColumnNameExpr* c = f == nullptr ? nullptr : columnOf(f->Expr, true);
    if (c != nullptr) selected.push_back(dottedKey(*c->Name));
  }
  std::vector<core::ColumnNameExpr*> ordered;
  for (mysql::ByItem* item : in->OrderBy->Items) {
    if (core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr, false)) {
      ordered.push_back(c);
    }
  }
  // Some targets need the repair only when ORDER BY names a column that is not selected: ORDER BY
  // b after SELECT DISTINCT a goes on, ORDER BY a returns here.
  if (row.DistinctRepairOnlyForUnselectedOrder) {
    bool unselected = false;
    for (core::ColumnNameExpr* c : ordered) {
      unselected = unselected || !contains(selected, dottedKey(*c->Name));
    }
    if (!unselected) return Status();
  }
  Arena& a = v.A();
  // DISTINCT and the GROUP BY both stay in this branch. Only the select list grows, so the query
  // returns more columns than were written.
  if (in->GroupBy != nullptr) {
    // The missing columns join the select list, in order of first appearance.
    auto append = [&](const std::vector<core::ColumnNameExpr*>& cols) {
      std::vector<std::string> added;
      for (core::ColumnNameExpr* c : cols) {
        std::string key = dottedKey(*c->Name);
        if (contains(selected, key) || contains(added, key)) continue;
        added.push_back(key);
        auto* f = a.New<mysql::SelectField>();
        f->Expr = inputAggregate(v, c);
        in->Fields->Fields.push_back(a, f);
      }
    };
    std::vector<core::ColumnNameExpr*> grouped;
    for (mysql::ByItem* item : in->GroupBy->Items) {
      if (core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr, false)) {
        grouped.push_back(c);
      }
    }
    append(grouped);
    append(ordered);
    return Status();
  }
  // DISTINCT as GROUP BY over each field's whole expression; a field that
  // cannot be a grouping item keeps DISTINCT.
  core::List<mysql::ByItem*> items;
  // Changes to the fields wait here until each field has been accepted. The loop can return
  // halfway, and the statement must then still be as it was.
  std::vector<std::pair<mysql::SelectField*, core::ExprNode*>> unwrapped;
  for (mysql::SelectField* f : in->Fields->Fields) {
    if (f == nullptr || f->WildCard() != nullptr || f->Expr == nullptr) return Status();
    core::ExprNode* key = nullptr;
    if (core::ColumnNameExpr* c = columnOf(f->Expr, true)) {
      key = c;
      if (c != f->Expr) unwrapped.emplace_back(f, c);
    } else if (auto* call = core::dyn_cast<mysql::FuncCallExpr>(f->Expr);
               call != nullptr && !call->Args.empty() && columnOf(call->Args[0], false)) {
      key = call;
    } else {
      return Status();
    }
    auto* item = a.New<mysql::ByItem>();
    item->Expr = key;
    items.push_back(a, item);
  }
  if (items.empty()) return Status();
  // A field written as (a) becomes a, so that the select list and the GROUP BY item are the same
  // expression.
  for (auto& [f, c] : unwrapped) f->Expr = c;
  in->GroupBy = a.New<mysql::GroupByClause>();
  in->GroupBy->Items = items;
  in->Distinct = false;
  // The flag is held both on the statement and in its options. Both are cleared, or DISTINCT would
  // remain beside the new GROUP BY.
  if (in->SelectStmtOpts != nullptr) in->SelectStmtOpts->Distinct = false;
  return Status();
}

// Decides from the input statement, which it only reads, and changes the converted one. Field i of
// the one is taken to be field i of the other, so conversion must keep the order of the select
// list.
Status RepairGroupByOrderBy(FuncConverterVisitor& v, mysql::SelectStmt* in, oracle::SelectStmt* o) {
  const Mysql2OraRow& row = v.Target();
  if (row.NonGroupedColumns == NonGroupedColumn::None || in->GroupBy == nullptr) return Status();
  const std::size_t inFields = in->Fields == nullptr ? 0 : in->Fields->Fields.size();
  const std::size_t outFields = o->Fields == nullptr ? 0 : o->Fields->Fields.size();
  // The loop below indexes the converted fields by the input's positions, so a shorter list is an
  // error. A longer one is accepted.
  if (outFields < inFields) {
    return Status(UnexpectedErr("转换后的查询字段数量与原查询不一致"));
  }
  std::vector<std::string> grouped;
  // Only plain columns give a key. A GROUP BY on an expression adds nothing, and the columns
  // inside it still count as not grouped.
  for (mysql::ByItem* item : in->GroupBy->Items) {
    if (core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr, false)) {
      grouped.push_back(groupingKey(*c->Name));
    }
  }
  bool needed = false;
  if (in->Fields != nullptr) {
    for (std::size_t i = 0; i < inFields; i++) {
      mysql::SelectField* f = in->Fields->Fields[i];
      core::ColumnNameExpr* c = f == nullptr ? nullptr : columnOf(f->Expr, false);
      needed = needed || (c != nullptr && !contains(grouped, groupingKey(*c->Name)));
      auto* call = f == nullptr ? nullptr : core::dyn_cast<mysql::FuncCallExpr>(f->Expr);
      // Applies to a DATE_FORMAT field with an alias that GROUP BY does not name. With
      // DATE_FORMAT(d, '%Y') AS y and GROUP BY id, d is wrapped in the converted field; with GROUP
      // BY y the field stays.
      if (call == nullptr || common::ToLower(call->FnName.O) != "date_format" ||
          row.NonGroupedInDateFormat == NonGroupedColumn::None || f->AsName().O.empty() ||
          contains(grouped, std::string(f->AsName().RealString()))) {
        continue;
      }
      oracle::SelectField* out = o->Fields->Fields[i];
      if (out == nullptr || out->Expr == nullptr) continue;
      DateFormatColumns wrap(v, grouped);
      core::VisitResult r = out->Expr->Accept(wrap);
      if (r.ok) out->Expr = static_cast<core::ExprNode*>(r.node);
    }
  }
  if (in->OrderBy != nullptr) {
    for (mysql::ByItem* item : in->OrderBy->Items) {
      core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr, false);
      needed = needed || (c != nullptr && !contains(grouped, groupingKey(*c->Name)));
    }
  }
  // Runs before the early return because aliases in GROUP BY need replacing even when no column
  // has to be aggregated.
  groupByAliases(v, o);
  if (!needed) return Status();
  Arena& a = v.A();

  // Select-list columns: named after themselves, aggregated unless grouped.
  struct Aliased {
    std::string alias;
    // Points at the name of the original column node, which lives on as the aggregate's argument
    // once the field's expression is replaced.
    core::ColumnName* column;
  };
  std::vector<Aliased> aliases;
  if (in->Fields != nullptr && o->Fields != nullptr) {
    for (oracle::SelectField* f : o->Fields->Fields) {
      core::ColumnNameExpr* c = f == nullptr ? nullptr : columnOf(f->Expr, false);
      if (c == nullptr) continue;
      // Without an alias the result column would lose its name when it is wrapped: b becomes
      // MAX(b) AS b. The alias is also what ORDER BY can refer to later.
      if (f->AsName().RealString().empty()) f->SetAsName(a, c->Name->Name.Get());
      const std::string alias(f->AsName().RealString());
      aliases.push_back({alias, c->Name});
      // GROUP BY may name the field by its alias, as in SELECT a AS x … GROUP BY x. Such a field
      // is already grouped.
      if (contains(grouped, alias)) continue;
      // MAX takes no CLOB: such a column stays as written.
      if (row.NonGroupedColumns == NonGroupedColumn::Max && IsColClobType(v, *c->Name)) continue;
      if (!contains(grouped, groupingKey(*c->Name))) f->Expr = outputAggregate(v, c);
    }
  }
  if (in->OrderBy == nullptr || o->OrderBy == nullptr) return Status();
  // ORDER BY columns.
  std::vector<std::string> known;
  for (mysql::SelectField* f :
       in->Fields == nullptr ? core::List<mysql::SelectField*>{} : in->Fields->Fields) {
    if (core::ColumnNameExpr* c = f == nullptr ? nullptr : columnOf(f->Expr, true)) {
      known.push_back(dottedKey(*c->Name));
    }
  }
  for (mysql::ByItem* item : in->GroupBy->Items) {
    if (core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr, true)) {
      known.push_back(dottedKey(*c->Name));
    }
  }
  // FirstValue and Max order by the select alias where there is one. The any_value settings wrap
  // the ORDER BY column directly, grouped or not.
  const bool byAlias = row.NonGroupedColumns == NonGroupedColumn::FirstValue ||
                       row.NonGroupedColumns == NonGroupedColumn::Max;
  // Must be the name outputAggregate gives its call, since fieldReads recognises a wrapped select
  // field by it; letter case does not matter.
  const std::string_view aggName =
      row.NonGroupedColumns == NonGroupedColumn::Max ? "MAX" : "first_value";
  for (oracle::ByItem* item : o->OrderBy->Items) {
    core::ColumnNameExpr* c = item == nullptr ? nullptr : columnOf(item->Expr, false);
    if (c == nullptr) continue;
    // An aggregate of the select list named like the column orders as it is.
    bool aggregateAlias = false;
    if (in->Fields != nullptr) {
      for (mysql::SelectField* f : in->Fields->Fields) {
        aggregateAlias =
            aggregateAlias ||
            (f != nullptr && core::isa<mysql::AggregateFuncExpr>(f->Expr) &&
             f->AsName().O == c->Name->Name.Get().O && f->AsName().L == c->Name->Name.Get().L);
      }
    }
    if (aggregateAlias) continue;
    // Replaces an alias by the column behind it. For SELECT t.b AS x … ORDER BY x under Max, c
    // becomes t.b, which aliasReading finds in MAX(t.b) AS x, and the item ends as x again.
    // FirstValue skips this step because aliasReading matches the alias by name.
    if (row.NonGroupedColumns != NonGroupedColumn::FirstValue &&
        c->Name->Table.Get().RealString().empty()) {
      for (const Aliased& al : aliases) {
        if (al.alias != c->Name->Name.Get().RealString()) continue;
        auto* n = a.New<core::ColumnName>();
        n->Table = al.column->Table;
        n->Name = al.column->Name;
        auto* ref = a.New<core::ColumnNameExpr>();
        ref->Name = n;
        c = ref;
        break;
      }
    }
    if (!byAlias) {
      item->Expr = outputAggregate(v, c);
      continue;
    }
    // Only the local c has changed so far, so a CLOB column leaves the ORDER BY item exactly as it
    // was written.
    if (row.NonGroupedColumns == NonGroupedColumn::Max && IsColClobType(v, *c->Name)) continue;
    std::optional<CIStrPro> alias = aliasReading(v, o->Fields, *c->Name, aggName);
    if (alias) {
      // The reference has no table part, because an alias of the select list belongs to no table.
      auto* n = a.New<core::ColumnName>();
      n->Name = *alias;
      auto* ref = a.New<core::ColumnNameExpr>();
      ref->Name = n;
      item->Expr = ref;
    } else if (!contains(known, dottedKey(*c->Name))) {
      item->Expr = outputAggregate(v, c);
    }
  }
  return Status();
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
