// Builders the tests of the data-changing statements share.
#pragma once

#include <string_view>

#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast::testing {

class DmlTest : public AstTest {
 protected:
  TableSource* src(Node* source, std::string_view alias = {}) {
    auto* ts = make<TableSource>();
    ts->Source = source;
    if (!alias.empty()) ts->SetAsName(arena, id(alias));
    return ts;
  }
  Join* single(Node* n) {
    auto* j = make<Join>();
    j->Left = n;
    return j;
  }
  TableRefsClause* refs(Join* j) {
    auto* r = make<TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  TableRefsClause* refs(std::string_view tab) { return refs(single(src(table(tab)))); }
  ColumnName* cname(std::string_view n) { return col(n)->Name; }
  List<ColumnName*> cnames(std::initializer_list<std::string_view> names) {
    List<ColumnName*> l;
    for (std::string_view n : names) l.push_back(arena, cname(n));
    return l;
  }
  List<ExprNode*> row(std::initializer_list<std::string_view> values) {
    List<ExprNode*> l;
    for (std::string_view v : values) l.push_back(arena, text(v));
    return l;
  }
  Assignment* assign(std::string_view column, ExprNode* value) {
    auto* a = make<Assignment>();
    a->Column = cname(column);
    a->Expr = value;
    return a;
  }
  // SELECT <field> FROM <tab>.
  SelectStmt* select(std::string_view field, std::string_view tab) {
    auto* s = make<SelectStmt>();
    s->Fields = make<FieldList>();
    auto* f = make<SelectField>();
    f->Expr = text(field);
    s->Fields->Fields = list<SelectField>({f});
    s->From = refs(tab);
    return s;
  }
  TableOptimizerHint* hint(std::string_view name, std::initializer_list<std::string_view> tables) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    for (std::string_view t : tables) {
      HintTable ht;
      ht.TableName = ci(t);
      h->Tables.push_back(arena, ht);
    }
    return h;
  }
  // WITH name AS (SELECT 1 FROM dual); broken: the query is absent.
  WithClause* with(std::string_view name, bool broken = false) {
    auto* cte = make<CommonTableExpression>();
    cte->Name = id(name);
    if (!broken) {
      cte->Query = make<SubqueryExpr>();
      cte->Query->Query = select("1", "dual");
    }
    auto* w = make<WithClause>();
    w->CTEs = list<CommonTableExpression>({cte});
    return w;
  }
  // The error text, checked against want: exact, or its start when want
  // ends in "...".
  static void ExpectError(const std::string& err, std::string_view want) {
    if (want.ends_with("...")) {
      EXPECT_EQ(err.rfind(want.substr(0, want.size() - 3), 0), 0u) << err;
    } else {
      EXPECT_EQ(err, want);
    }
  }
};

}  // namespace quorin::oracle_parser::ast::testing
