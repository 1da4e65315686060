// The query-block wraps over the MySQL output tree.
#include "family/to_mysql/rollup.h"

#include <string>

#include "common/ast/nodes_of.h"
#include "common/cistr.h"
#include "common/convert/errors.h"

namespace quorin::family::to_mysql {

namespace {

std::string printed(const common::format::DialectRow& print, int32_t sourceCode, core::Node* n) {
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, print, sourceCode);
  if (!n->Restore(ctx).ok()) return std::string("\x01");
  return out;
}

std::string dottedLower(const core::ColumnName* c) {
  std::string s;
  for (std::string_view part : {c->Schema.L(), c->Table.L(), c->Name.L()}) {
    if (part.empty()) continue;
    if (!s.empty()) s.push_back('.');
    s.append(part);
  }
  return s;
}

}  // namespace

mysql_out::SelectStmt* NewSelectStar(common::Arena& a) {
  auto* s = a.New<mysql_out::SelectStmt>();
  s->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  auto* star = a.New<mysql_out::SelectField>();
  star->SetWildCard(a, a.New<mysql_out::WildCardField>());
  s->Fields = a.New<mysql_out::FieldList>();
  s->Fields->Fields.push_back(a, star);
  return s;
}

mysql_out::TableRefsClause* NewDerivedTableFrom(common::Arena& a, mysql_out::SelectStmt* inner) {
  auto* ts = a.New<mysql_out::TableSource>();
  ts->Source = inner;
  ts->SetAsName(a, common::NewCIStrPro(a, "quo_sub", false));
  auto* join = a.New<mysql_out::Join>();
  join->Left = ts;
  auto* from = a.New<mysql_out::TableRefsClause>();
  from->TableRefs = join;
  return from;
}

Result<mysql_out::SelectStmt*> MoveOrderByOutOfRollup(common::Arena& a,
                                                      const common::format::DialectRow& print,
                                                      int32_t sourceCode,
                                                      std::string_view notInList,
                                                      mysql_out::SelectStmt* inner) {
  mysql_out::SelectStmt* outer = NewSelectStar(a);
  outer->OrderBy = inner->OrderBy;
  if (!outer->OrderBy->Items.empty()) {
    bool notFound = true;
    for (mysql_out::ByItem* item : outer->OrderBy->Items) {
      if (item == nullptr || inner->Fields == nullptr) continue;
      for (mysql_out::SelectField* f : inner->Fields->Fields) {
        if (f == nullptr) continue;
        auto* ia = core::dyn_cast<mysql_out::AggregateFuncExpr>(item->Expr);
        auto* fa = core::dyn_cast<mysql_out::AggregateFuncExpr>(f->Expr);
        if (ia != nullptr && fa != nullptr) {
          // Only an aggregate printed alike is the same value.
          if (printed(print, sourceCode, ia) != printed(print, sourceCode, fa)) continue;
          if (!f->AsName().NotBlank()) {
            return std::unexpected(common::convert::NotSupport(
                "在使用 ROLL UP 的 SELECT 语句中，将字段作为聚合函数表达式（AggregateFuncExpr）"
                "使用时，应该为这个表达式提供一个别名（alias）。"));
          }
          auto* col = a.New<core::ColumnNameExpr>();
          col->Name = a.New<core::ColumnName>();
          col->Name->Name = f->AsName();
          item->Expr = col;
          notFound = false;
          continue;
        }
        auto* ic = core::dyn_cast<core::ColumnNameExpr>(item->Expr);
        auto* fc = core::dyn_cast<core::ColumnNameExpr>(f->Expr);
        if (ic == nullptr || fc == nullptr || ic->Name == nullptr || fc->Name == nullptr) continue;
        if (dottedLower(ic->Name) != dottedLower(fc->Name)) continue;
        auto* name = a.New<core::ColumnName>(*ic->Name);
        name->Table = common::CIStrPro{};
        if (f->AsName().NotBlank()) name->Name = f->AsName();
        auto* col = a.New<core::ColumnNameExpr>();
        col->Name = name;
        item->Expr = col;
        notFound = false;
      }
    }
    if (notFound) return std::unexpected(common::convert::NotSupport(std::string(notInList)));
  }
  outer->From = NewDerivedTableFrom(a, inner);
  inner->OrderBy = nullptr;
  // The limit counts the sorted rows, so it goes out with the ORDER BY.
  outer->Limit = inner->Limit;
  inner->Limit = nullptr;
  return outer;
}

Status RollupGroupsAlone(common::Arena& a, mysql_out::GroupByClause* g) {
  if (g == nullptr) return Status();
  common::ast::NodesOf<mysql_out::WithRollupExpr> walk(a);
  for (mysql_out::ByItem* b : g->Items) {
    if (b != nullptr) (void)b->Expr->Accept(walk);
  }
  if (walk.Nodes.empty()) return Status();
  bool alone = g->Items.size() == 1 && walk.Nodes.size() == 1 && g->Items[0]->Expr == walk.Nodes[0];
  if (alone) {
    for (core::ExprNode* x : walk.Nodes[0]->Values) {
      if (core::isa<mysql_out::RowExpr>(x)) alone = false;
    }
  }
  if (alone) return Status();
  return common::convert::NotSupport(
      "不支持 ROLLUP 与其他分组项、组合列或表达式一起使用（目标库的 WITH ROLLUP 汇总整个分组列表）,"
      "建议：只用 GROUP BY ROLLUP(列, ...)，或改写为各分组级别的 UNION ALL.");
}

}  // namespace quorin::family::to_mysql
