// INSERT ALL for targets without it: a SELECT whose WITH clause holds the
// source query as tmp and one INSERT ... SELECT ... FROM tmp per INTO
// clause. T names the output tree's types (SelectStmt, SelectStmtOpts,
// FieldList, SelectField, WildCardField, TableSource, Join, TableRefsClause,
// SubqueryExpr, CommonTableExpression, WithClause, SetOprSelectList,
// SetOprStmt, InsertStmt, and the values UnionAll, ExceptAll and
// SelectKind); V is a converter's visitor, whose ConvExprNode,
// ConvColumnName, ConvTableRefsClause and ConvResultSetNode are found beside
// its type.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/result.h"

namespace quorin::common::convert {

struct InsertAllWithOptions {
  // An INTO clause must name a table and give VALUES (else one without
  // VALUES inserts the query's columns).
  bool IntoNeedsTableAndValues = false;
};

// The name of the CTE that inserts into table: the table's name with
// "_tmp_" and suffix, quoted with its letters kept where the table's name is
// quoted or holds a byte outside ASCII, else in lower case and bare.
inline CIStrPro InsertAllCteName(Arena& a, const CIStrPro& table, std::string_view suffix) {
  bool quoted = table.DoubleQuoted;
  for (char c : table.O) quoted = quoted || static_cast<unsigned char>(c) >= 0x80;
  std::string name(quoted ? table.O : table.L);
  name.append("_tmp_").append(suffix);
  return NewCIStrPro(a, name, quoted);
}

namespace insert_all_with {

template <class T>
typename T::TableRefsClause* refsOf(Arena& a, ast::Node* source, std::string_view alias) {
  auto* ts = a.New<typename T::TableSource>();
  ts->Source = source;
  if (!alias.empty()) ts->SetAsName(a, NewCIStrPro(a, alias, false));
  auto* j = a.New<typename T::Join>();
  j->Left = ts;
  auto* refs = a.New<typename T::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

template <class T>
typename T::SelectField* fieldOf(Arena& a, ast::ExprNode* e) {
  auto* f = a.New<typename T::SelectField>();
  if (e == nullptr) {
    f->SetWildCard(a, a.New<typename T::WildCardField>());
  } else {
    f->Expr = e;
  }
  return f;
}

template <class T>
typename T::SelectStmt* newSelect(Arena& a, typename T::FieldList* fields,
                                  typename T::TableRefsClause* from) {
  auto* s = a.New<typename T::SelectStmt>();
  s->Kind = T::SelectKind;
  s->SelectStmtOpts = a.New<typename T::SelectStmtOpts>();
  s->Fields = fields;
  s->From = from;
  return s;
}

// SELECT * FROM tmp.
template <class T>
typename T::SelectStmt* selectTmp(Arena& a) {
  auto* fields = a.New<typename T::FieldList>();
  fields->Fields.push_back(a, fieldOf<T>(a, nullptr));
  auto* tmp = a.New<ast::TableName>();
  tmp->Name = NewCIStrPro(a, "tmp", false);
  return newSelect<T>(a, fields, refsOf<T>(a, tmp, ""));
}

template <class T>
typename T::CommonTableExpression* cteOf(Arena& a, const CIStrPro& name, ast::Node* query) {
  auto* sub = a.New<typename T::SubqueryExpr>();
  sub->Query = query;
  auto* cte = a.New<typename T::CommonTableExpression>();
  cte->Name = name;
  cte->Query = sub;
  return cte;
}

// The rows of tmp for which no WHEN condition holds, duplicates counted,
// aliased tmp_except_<j>.
template <class T, class V>
Result<typename T::TableRefsClause*> exceptSource(V& v, const ast::List<ast::ExprNode*>& elseConds,
                                                  std::size_t j) {
  Arena& a = v.A();
  auto* matched = a.New<typename T::SetOprSelectList>();
  for (std::size_t i = 0; i < elseConds.size(); i++) {
    typename T::SelectStmt* s = selectTmp<T>(a);
    QUORIN_TRY(s->Where, ConvExprNode(v, elseConds[i]));
    if (i > 0) s->AfterSetOperator = T::UnionAll;
    matched->Selects.push_back(a, s);
  }
  matched->AfterSetOperator = T::ExceptAll;
  auto* list = a.New<typename T::SetOprSelectList>();
  list->Selects.push_back(a, selectTmp<T>(a));
  list->Selects.push_back(a, matched);
  auto* all = a.New<typename T::SetOprStmt>();
  all->SelectList = list;
  return refsOf<T>(a, all, std::string("tmp_except_").append(std::to_string(j)));
}

// One CTE per INTO clause, named <table>_tmp_<index>_<j> (or <table>_tmp_<j>).
template <class T, class InSource, class V, class Into>
Status intoClauses(V& v, const ast::List<Into*>& into, ast::ExprNode* when,
                   const ast::List<ast::ExprNode*>* elseConds, typename T::WithClause* with,
                   std::string_view index, const InsertAllWithOptions& opt) {
  Arena& a = v.A();
  for (std::size_t j = 0; j < into.size(); j++) {
    Into* c = into[j];
    // The target table's name as written, in lower case.
    ast::TableName* tn = nullptr;
    if (c->Table != nullptr && c->Table->TableRefs != nullptr) {
      auto* ts = ast::dyn_cast<InSource>(c->Table->TableRefs->Left);
      if (ts != nullptr) tn = ast::dyn_cast<ast::TableName>(ts->Source);
    }
    if (opt.IntoNeedsTableAndValues && (tn == nullptr || c->Lists.empty())) {
      return NotSupport("INSERT ALL 的 INTO 子句只支持具体表和 VALUES");
    }
    std::string suffix(index);
    if (!suffix.empty()) suffix.append("_");
    suffix.append(std::to_string(j));
    auto* ins = a.New<typename T::InsertStmt>();
    QUORIN_TRY(ins->Table, ConvTableRefsClause(v, c->Table));
    for (ast::ColumnName* col : c->Columns) ins->Columns.push_back(a, ConvColumnName(v, col));
    if constexpr (requires { c->ColumnsPresent; }) {
      ins->ColumnsPresent = c->ColumnsPresent;
    } else {
      ins->ColumnsPresent = !c->Columns.empty();
    }
    typename T::SelectStmt* sel = selectTmp<T>(a);
    // Without VALUES the query's columns are inserted: SELECT * stays.
    if (!c->Lists.empty()) {
      auto* fields = a.New<typename T::FieldList>();
      for (ast::ExprNode* e : c->Lists) {
        QUORIN_TRY(ast::ExprNode * ce, ConvExprNode(v, e));
        fields->Fields.push_back(a, fieldOf<T>(a, ce));
      }
      sel->Fields = fields;
    }
    if (elseConds == nullptr) {
      QUORIN_TRY(sel->Where, ConvExprNode(v, when));
    } else {
      QUORIN_TRY(sel->From, (exceptSource<T>(v, *elseConds, j)));
    }
    ins->Select = sel;
    with->CTEs.push_back(
        a, cteOf<T>(a, InsertAllCteName(a, tn == nullptr ? CIStrPro{} : tn->Name, suffix), ins));
  }
  return Status();
}

}  // namespace insert_all_with

// The SELECT standing in for the INSERT ALL in: SELECT one FROM mainFrom
// WITH tmp AS (the source query) and the INTO clauses' CTEs, WHEN clauses
// first, then the ELSE branch, then the unconditional clauses.
template <class T, class InSource, class V, class InAll>
Result<typename T::SelectStmt*> InsertAllAsWith(V& v, InAll* in,
                                                typename T::TableRefsClause* mainFrom,
                                                ast::ExprNode* one,
                                                const InsertAllWithOptions& opt) {
  namespace d = insert_all_with;
  Arena& a = v.A();
  if (in->InsertAllWhenThenList.empty() && in->InsertIntoClauseList.empty()) {
    return std::unexpected(
        NotSupport("InsertAllWhenThen and InsertIntoClause One of them can't be empty."));
  }
  auto* fields = a.New<typename T::FieldList>();
  fields->Fields.push_back(a, d::fieldOf<T>(a, one));
  typename T::SelectStmt* main = d::newSelect<T>(a, fields, mainFrom);
  auto* with = a.New<typename T::WithClause>();
  QUORIN_TRY(ast::Node * src, ConvResultSetNode(v, in->Select));
  with->CTEs.push_back(a, d::cteOf<T>(a, NewCIStrPro(a, "tmp", false), src));
  ast::List<ast::ExprNode*> whens;
  for (std::size_t i = 0; i < in->InsertAllWhenThenList.size(); i++) {
    auto* w = in->InsertAllWhenThenList[i];
    QUORIN_PASS((d::intoClauses<T, InSource>(v, w->InsertIntoClauseList, w->Expr, nullptr, with,
                                             a.CopyText(std::to_string(i)), opt)));
    whens.push_back(a, w->Expr);
  }
  if (in->InsertAllElse != nullptr) {
    QUORIN_PASS(
        (d::intoClauses<T, InSource>(v, in->InsertAllElse->InsertIntoClauseList, nullptr, &whens,
                                     with, a.CopyText(std::to_string(whens.size())), opt)));
  }
  if (!in->InsertIntoClauseList.empty()) {
    QUORIN_PASS((
        d::intoClauses<T, InSource>(v, in->InsertIntoClauseList, nullptr, nullptr, with, "", opt)));
  }
  main->SetWith(a, with);
  return main;
}

}  // namespace quorin::common::convert
