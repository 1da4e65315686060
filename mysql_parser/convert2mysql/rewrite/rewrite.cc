// The entries, the printer, the UPDATE and DELETE images, their row order
// and the rewriting of conditions.
#include "mysql_parser/convert2mysql/rewrite/rewrite.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/ast/binary_operands.h"
#include "common/ast/join_sources.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/format/format.h"
#include "common/rewrite/image_nodes.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "common/stack_depth.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2mysql/convert/target_row.h"

namespace quorin::mysql_parser::convert2mysql::rewrite {

namespace constant = common::constant;
using common::CIStrPro;
using common::rewrite::AddOrderItem;
using common::rewrite::ColumnRef;

namespace {

// The refusals travel two ways: this text is returned as a NotSupportError result, while the texts
// after it are thrown inside ImageRefusal, so a caller has to handle both the Result and the
// exception.
constexpr std::string_view kNotDml = "不支持的dml类型，建议使用正确的dml类型";
constexpr std::string_view kReadsAssigned =
    "UPDATE 的 WHERE 条件读取了 SET 赋值的列，更新后的查询无法按原值找出被更新的行，"
    "建议按未被赋值的列（如主键）写 WHERE 条件，或只使用更新前镜像";
constexpr std::string_view kReadsUpdatedTable =
    "UPDATE 的 WHERE 条件中有读取被更新表的子查询，更新后子查询的结果可能改变，"
    "建议将子查询改写为常量条件，或只使用更新前镜像";
// ChangedReadVisitor reports kReadsAssigned for an assigned column wherever it finds it;
// checkAfterImage swaps in this text when the column was found in the ORDER BY.
constexpr std::string_view kOrderReadsAssigned =
    "UPDATE 的 ORDER BY 读取了 SET 赋值的列，更新后的查询取到的行可能不是被更新的行，"
    "建议按未被赋值的列排序，或只使用更新前镜像";
constexpr std::string_view kLimitWithoutOrder =
    "UPDATE 带 LIMIT 而无 ORDER BY 时更新哪些行不确定，更新后的查询无法找出被更新的行，"
    "建议为 UPDATE 加上按主键的 ORDER BY，或只使用更新前镜像";
constexpr std::string_view kDeleteLimit =
    "DELETE 带 LIMIT 时删除后的查询会取到未被删除的行，无法作为删除后镜像，"
    "建议只使用删除前镜像";
constexpr std::string_view kReadsDeletedTable =
    "DELETE 的 WHERE 条件中有读取被删除表的子查询，删除后子查询的结果可能改变，"
    "建议将子查询改写为常量条件，或只使用删除前镜像";

// The options and the field list are allocated up front so that callers can push fields without a
// null test. From, Where, OrderBy and Limit are left for the caller to fill.
mysql_out::SelectStmt* newSelect(common::Arena& a) {
  auto* s = a.New<mysql_out::SelectStmt>();
  s->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  s->Fields = a.New<mysql_out::FieldList>();
  return s;
}

// The names are taken as given: callers pass a source's alias or table name for q.*, and two empty
// names for a bare star.
mysql_out::SelectField* wildcard(common::Arena& a, const CIStrPro& table, const CIStrPro& schema) {
  auto* w = a.New<mysql_out::WildCardField>();
  w->Table = table;
  w->Schema = schema;
  auto* f = a.New<mysql_out::SelectField>();
  f->SetWildCard(a, w);
  return f;
}

// With right null the Join is a mere wrapper around left; otherwise the two become a comma join.
// Callers that nest further take TableRefs out of the result and pass it back in as a side.
mysql_out::TableRefsClause* refsOf(common::Arena& a, core::Node* left, core::Node* right) {
  auto* j = a.New<mysql_out::Join>();
  j->Left = left;
  if (right != nullptr) {
    j->Right = right;
    j->Tp = mysql_out::CommaJoin;
  }
  auto* refs = a.New<mysql_out::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

std::vector<mysql_out::TableSource*> tablesOf(mysql_out::TableRefsClause* refs) {
  return core::TableSourcesOf<mysql_out::TableSource, mysql_out::Join>(refs);
}

// Null stands for a missing source and also for one that is not a plain table name, such as a
// derived table, so callers use this both as the test and as the accessor.
core::TableName* tableOf(mysql_out::TableSource* ts) {
  return ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
}

// The name a source's columns are qualified by: its alias, else its table.
const CIStrPro& qualifierOf(mysql_out::TableSource* ts, core::TableName* t) {
  return ts->AsName().L.empty() ? t->Name : ts->AsName();
}

// Table-name sources by table name as written (a CTE named in ctes sorts
// under the table it updates).
std::vector<mysql_out::TableSource*> sortTables(std::vector<mysql_out::TableSource*> in,
                                                const std::map<std::string, CIStrPro>* ctes) {
  // Sources that are not table names are dropped first, which lets the key function below
  // dereference tableOf without a check.
  std::vector<mysql_out::TableSource*> out;
  for (mysql_out::TableSource* ts : in) {
    if (tableOf(ts) != nullptr) out.push_back(ts);
  }
  // With ctes holding c -> users, a source named c sorts as users. The map is searched by the
  // exact spelling, so C would not find c and would sort under its own name.
  auto key = [&](mysql_out::TableSource* ts) -> std::string {
    std::string name(tableOf(ts)->Name.O);
    if (ctes != nullptr) {
      if (auto it = ctes->find(name); it != ctes->end()) return std::string(it->second.O);
    }
    return name;
  };
  // Stability matters for self-joins: t AS a and t AS b have the same key and stay in the order
  // the FROM lists them.
  std::stable_sort(out.begin(), out.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
  return out;
}

// The schema is lower-cased first, so spellings that differ only in case ask the cache for the
// same entity.
std::shared_ptr<const common::rewrite::Entity> entityOf(const RewriteEnv& env,
                                                        std::string_view schema) {
  return common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
      env.TargetCode, common::ToLower(schema), env.Ctx.DbTxHandler);
}

// The WITH entries of stmt that are UPDATEs.
std::vector<std::pair<mysql_out::CommonTableExpression*, mysql_out::UpdateStmt*>> updateCtes(
    mysql_out::UpdateStmt* stmt) {
  // The pairs point into the statement's own tree and follow the order of the WITH clause. Entries
  // without a query, or whose query is not an UPDATE, are passed over.
  std::vector<std::pair<mysql_out::CommonTableExpression*, mysql_out::UpdateStmt*>> out;
  if (stmt->With == nullptr) return out;
  for (mysql_out::CommonTableExpression* cte : stmt->With->CTEs) {
    auto* u = cte == nullptr || cte->Query == nullptr
                  ? nullptr
                  : core::dyn_cast<mysql_out::UpdateStmt>(cte->Query->Query);
    if (u != nullptr) out.emplace_back(cte, u);
  }
  return out;
}

// The single table an UPDATE's references name, or null.
mysql_out::TableSource* singleTable(mysql_out::UpdateStmt* u) {
  // A join gives null, and so does a lone derived table; callers take null to mean that no single
  // name can qualify the changed rows.
  std::vector<mysql_out::TableSource*> sources = tablesOf(u->TableRefs);
  return sources.size() == 1 && tableOf(sources[0]) != nullptr ? sources[0] : nullptr;
}

// ---- the after image of an UPDATE ----

// What the UPDATE's condition reads that the statement changes: a column it
// assigns, or (in a subquery) a table it updates.
class ChangedReadVisitor final : public core::Visitor {
 public:
  // The sets are held by reference and must outlive the visitor. Their names must be lower case,
  // because Enter lower-cases what it looks up. An empty set switches the matching test off.
  ChangedReadVisitor(const std::set<std::string>& columns, const std::set<std::string>& tables)
      : columns_(columns), tables_(tables) {}
  core::EnterResult Enter(core::Node* n) override {
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n); c != nullptr && c->Name != nullptr) {
      // Columns are matched by name alone, whatever their qualifier: with SET t.a = 1, a condition
      // on o.a counts as a read of the assigned column. This may refuse an image that would have
      // been right, but does not miss a read for want of a qualifier.
      if (columns_.contains(common::ToLower(c->Name->Name.O()))) Why = kReadsAssigned;
    } else if (auto* t = core::dyn_cast<core::TableName>(n)) {
      if (tables_.contains(common::ToLower(t->Name.O))) Why = kReadsUpdatedTable;
    }
    // Once a reason is found, the flag tells the walk to skip what lies below this node.
    return {n, !Why.empty()};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::string_view Why;

 private:
  const std::set<std::string>& columns_;
  const std::set<std::string>& tables_;
};

// Names are added to what out already holds, so the caller can merge the statement's assignments
// with those of its WITH entries.
void assignedColumns(mysql_out::UpdateStmt* stmt, std::set<std::string>& out) {
  for (mysql_out::Assignment* a : stmt->List) {
    if (a != nullptr && a->Column != nullptr) out.insert(common::ToLower(a->Column->Name.O()));
  }
}

// Throws ImageRefusal unless the condition and order read only what the
// UPDATE leaves as it was.
void checkAfterImage(mysql_out::UpdateStmt* stmt) {
  std::set<std::string> assigned;
  assignedColumns(stmt, assigned);
  // Columns assigned by a WITH entry count too: if the entry sets b and the main UPDATE sets a, a
  // main condition that reads b is refused, since b may hold its new value by the time the image
  // is read.
  for (const auto& entry : updateCtes(stmt)) assignedColumns(entry.second, assigned);
  std::set<std::string> tables;
  for (mysql_out::TableSource* ts : tablesOf(stmt->TableRefs)) {
    if (core::TableName* t = tableOf(ts)) tables.insert(common::ToLower(t->Name.O));
  }
  if (stmt->Where != nullptr) {
    // The statement's own tables appear in the condition only inside
    // subqueries: the image's FROM reads them otherwise.
    ChangedReadVisitor reads(assigned, tables);
    (void)stmt->Where->Accept(reads);
    if (!reads.Why.empty()) throw ImageRefusal{std::string(reads.Why)};
  }
  // Order matters here only because of the LIMIT: without one, ORDER BY does not choose which rows
  // change. With SET score = 0 ORDER BY score LIMIT 5, the five rows change their place in the
  // order, so the same query could pick others afterwards.
  if (stmt->Limit != nullptr) {
    if (stmt->Order == nullptr) throw ImageRefusal{std::string(kLimitWithoutOrder)};
    // The empty set turns the table test off, so the order is refused for assigned columns alone.
    const std::set<std::string> none;
    ChangedReadVisitor order(assigned, none);
    (void)stmt->Order->Accept(order);
    if (!order.Why.empty()) throw ImageRefusal{std::string(kOrderReadsAssigned)};
  }
}

// Throws ImageRefusal unless the before text, read after the DELETE, reads
// none of the rows the DELETE left: no LIMIT (the next rows would be read)
// and no subquery over a table it deletes from.
void checkDeleteAfterImage(mysql_out::DeleteStmt* stmt) {
  // This test comes before the return for a missing WHERE, so DELETE FROM t LIMIT 10 is refused as
  // well.
  if (stmt->Limit != nullptr) throw ImageRefusal{std::string(kDeleteLimit)};
  if (stmt->Where == nullptr) return;
  std::set<std::string> tables;
  for (mysql_out::TableSource* ts : tablesOf(stmt->TableRefs)) {
    if (core::TableName* t = tableOf(ts)) tables.insert(common::ToLower(t->Name.O));
  }
  // In the multi-table form the targets stand in a list of their own and need not appear among the
  // references, so both lists feed the set.
  if (stmt->Tables != nullptr) {
    for (mysql_out::TableSource* ts : stmt->Tables->Tables) {
      if (core::TableName* t = tableOf(ts)) tables.insert(common::ToLower(t->Name.O));
    }
  }
  // A DELETE assigns no columns, so only the table test is left on. The visitor then reports the
  // UPDATE's wording, and the throw below puts the DELETE's text in its place.
  const std::set<std::string> none;
  ChangedReadVisitor reads(none, tables);
  (void)stmt->Where->Accept(reads);
  if (!reads.Why.empty()) throw ImageRefusal{std::string(kReadsDeletedTable)};
}

// ---- order ----

// The SET columns of an UPDATE, qualified by the single table when there is
// one, and those of each UPDATE entry of its WITH clause (ctes) that its FROM
// reads, qualified by that source; sorted by qualifier (an entry's under the
// table it updates) and name.
mysql_out::OrderByClause* orderFromUpdate(const RewriteEnv& env, mysql_out::UpdateStmt* stmt,
                                          const std::map<std::string, CIStrPro>& ctes) {
  // The result is only a candidate: orderByClauseHandler uses it when the registry has no key
  // columns for the image's tables. Without assignments there is nothing to offer.
  if (stmt->List.empty()) return nullptr;
  common::Arena& a = env.Arena;
  std::vector<mysql_out::TableSource*> sources = tablesOf(stmt->TableRefs);
  CIStrPro single;
  // A bare SET column can be qualified only when there is one table: UPDATE t AS x SET a = 1 gives
  // x.a. In a join its owner is not known here, so the column keeps an empty qualifier.
  if (sources.size() == 1) {
    if (core::TableName* t = tableOf(sources[0])) single = qualifierOf(sources[0], t);
  }
  std::vector<std::pair<CIStrPro, CIStrPro>> items;
  for (mysql_out::Assignment* s : stmt->List) {
    if (s == nullptr || s->Column == nullptr) continue;
    CIStrPro q = s->Column->Table.O().empty() ? single : s->Column->Table.Get();
    items.emplace_back(q, s->Column->Name.Get());
  }
  // Columns assigned inside a WITH entry are reachable only through a FROM source that names the
  // entry, so they take that source's alias or name, not the name of the table being updated.
  if (!ctes.empty() && stmt->From != nullptr) {
    for (mysql_out::TableSource* ts : tablesOf(stmt->From)) {
      core::TableName* t = tableOf(ts);
      if (t == nullptr || !ctes.contains(std::string(t->Name.O))) continue;
      for (const auto& [cte, u] : updateCtes(stmt)) {
        if (cte->Name.O != t->Name.O) continue;
        for (mysql_out::Assignment* s : u->List) {
          if (s != nullptr && s->Column != nullptr) {
            items.emplace_back(qualifierOf(ts, t), s->Column->Name.Get());
          }
        }
      }
    }
  }
  // The key affects the sorting alone, not the printed qualifier. With ctes holding c -> users,
  // the items c.a and orders.b have the keys users and orders, so the result is orders.b, c.a.
  auto sortKey = [&](const CIStrPro& q) -> std::string_view {
    auto it = ctes.find(std::string(q.O));
    return it == ctes.end() ? q.O : it->second.O;
  };
  std::stable_sort(items.begin(), items.end(), [&](const auto& x, const auto& y) {
    if (sortKey(x.first) != sortKey(y.first)) return sortKey(x.first) < sortKey(y.first);
    return x.second.O < y.second.O;
  });
  // The clause stays null until AddOrderItem is given a first item, so an empty item list returns
  // null and not an empty ORDER BY.
  mysql_out::OrderByClause* order = nullptr;
  for (const auto& [q, n] : items) AddOrderItem(a, order, ColumnRef(a, q, n));
  return order;
}

// The columns below the WHERE's binary operations, by qualifier and name.
mysql_out::OrderByClause* orderFromDelete(const RewriteEnv& env, mysql_out::DeleteStmt* stmt) {
  // A condition that is a single IN or IS NULL test is not a binary operation and gives null here;
  // orderByClauseHandler can still draw on the columns the condition names.
  if (!core::isa<mysql_out::BinaryOperationExpr>(stmt->Where)) return nullptr;
  std::vector<std::pair<CIStrPro, CIStrPro>> items;
  core::ForEachBinaryOperand<mysql_out::BinaryOperationExpr>(stmt->Where, [&](core::ExprNode* n) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
    if (c == nullptr || c->Name == nullptr) return;
    std::pair<CIStrPro, CIStrPro> item(c->Name->Table.Get(), c->Name->Name.Get());
    // Names are compared as spelled, so a > 1 AND a < 5 yields a once, while a and A count as two
    // items.
    auto same = [&](const std::pair<CIStrPro, CIStrPro>& x) {
      return x.first.O == item.first.O && x.second.O == item.second.O;
    };
    if (std::find_if(items.begin(), items.end(), same) == items.end()) items.push_back(item);
  });
  if (items.empty()) return nullptr;
  std::stable_sort(items.begin(), items.end(), [](const auto& x, const auto& y) {
    if (x.first.O != y.first.O) return x.first.O < y.first.O;
    return x.second.O < y.second.O;
  });
  common::Arena& a = env.Arena;
  mysql_out::OrderByClause* order = nullptr;
  // The names keep their quoting: a quoted name may hold any character.
  for (const auto& [q, n] : items) AddOrderItem(a, order, ColumnRef(a, q, n));
  return order;
}

// Appends WITH name AS (query) to the image's WITH clause.
void appendCte(common::Arena& a, mysql_out::SelectStmt* sel, const CIStrPro& name,
               core::Node* query) {
  // The WITH clause is created on the first call. Entries are printed in the order of the calls,
  // so callers append them in the statement's order.
  auto* copy = a.New<mysql_out::CommonTableExpression>();
  copy->Name = name;
  copy->Query = a.New<mysql_out::SubqueryExpr>();
  copy->Query->Query = query;
  if (sel->With() == nullptr) sel->SetWith(a, a.New<mysql_out::WithClause>());
  sel->With()->CTEs.push_back(a, copy);
}

// The statement's own ORDER BY items ahead of the image's: with a LIMIT the
// statement's order decides which rows it changes.
void statementOrderFirst(common::Arena& a, mysql_out::SelectStmt* sel,
                         mysql_out::OrderByClause* own) {
  // A fresh clause is built so that the statement's own ORDER BY is not lengthened. With ORDER BY
  // ts and a key column id the result is ts, id: the key only settles ties. own must not be null,
  // while the image may have no order yet.
  auto* order = a.New<mysql_out::OrderByClause>();
  for (mysql_out::ByItem* b : own->Items) order->Items.push_back(a, b);
  if (sel->OrderBy != nullptr) {
    for (mysql_out::ByItem* b : sel->OrderBy->Items) order->Items.push_back(a, b);
  }
  sel->OrderBy = order;
}

}  // namespace

// ---- shared builders ----

std::pair<std::vector<CIStrPro>, std::vector<CIStrPro>> ExtractFirstTableName(core::Node* n) {
  // The two vectors grow together, so index i in both describes the same table. Repeated names are
  // kept, and a null node gives two empty vectors.
  class Names final : public core::Visitor {
   public:
    core::EnterResult Enter(core::Node* n) override {
      if (auto* t = core::dyn_cast<core::TableName>(n)) {
        tables.push_back(t->Name);
        schemas.push_back(t->Schema());
      }
      return {n, false};
    }
    core::VisitResult Leave(core::Node* n) override { return {n, true}; }
    std::vector<CIStrPro> tables, schemas;
  } v;
  if (n != nullptr) (void)n->Accept(v);
  return {std::move(v.tables), std::move(v.schemas)};
}

core::ExprNode* RewriteWhereCondition(common::Arena& a, core::ExprNode* cond,
                                      const std::vector<CIStrPro>& tableNames, bool written) {
  // The recursion goes as deep as the condition is nested, and a long chain of ANDs is a deep
  // tree, so the stack is checked on each entry.
  common::CheckStackDepth();
  auto ignored = [&](const core::ColumnName* c) {
    // A column counts as ignored as soon as one of the given tables declares it so; the column's
    // own qualifier is not consulted.
    for (const CIStrPro& t : tableNames) {
      if (common::rewrite::IgnoreColumnInWhere(t.O, c->Name.O())) return true;
    }
    return false;
  };
  auto trueExpr = [] { return static_cast<core::ExprNode*>(mysql_out::TRUE_EXPR); };
  if (auto* b = core::dyn_cast<mysql_out::BinaryOperationExpr>(cond)) {
    // A comparison is recognised by a column on its left side. In 5 = c the column stands on the
    // right, so both sides go through the general branch below and c comes back unchanged, even if
    // it is an ignored column.
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(b->L); c != nullptr && c->Name != nullptr) {
      // Putting true in place of the comparison keeps the shape of the tree: a = 1 AND ign = 2
      // becomes a = 1 AND TRUE, and the parent needs no repair.
      if (ignored(c->Name)) return trueExpr();
      // A NULL the statement writes is read where the row holds NULL.
      if (auto* v = core::dyn_cast<common::valueop::ValueExpr>(b->R);
          written && b->Op == mysql_op::EQ && v != nullptr && v->IsNull()) {
        // In SQL c = NULL is not true for any row, so a key written as NULL would find nothing; c
        // IS NULL finds the row. Just plain equality with a literal NULL is turned, not other
        // operators.
        auto* isNull = a.New<mysql_out::IsNullExpr>();
        isNull->Expr = b->L;
        return isNull;
      }
      // Below the right side the operands belong to an expression and are not values being
      // written, so the NULL rule is switched off: in a = (b = NULL) the inner comparison stays as
      // it is.
      b->R = RewriteWhereCondition(a, b->R, tableNames, false);
      return b;
    }
    // AND, OR and the other operators without a column on the left pass written on to both sides.
    // The results are stored back, since a child may have been replaced by another node.
    b->L = RewriteWhereCondition(a, b->L, tableNames, written);
    b->R = RewriteWhereCondition(a, b->R, tableNames, written);
    return b;
  }
  if (auto* n = core::dyn_cast<mysql_out::IsNullExpr>(cond)) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n->Expr);
    if (c != nullptr && c->Name != nullptr && ignored(c->Name)) return trueExpr();
  }
  // Other nodes, such as IN lists, are returned untouched and nothing below them is examined.
  return cond;
}

core::ExprNode* ComposeColumnNameAndExpression(common::Arena& a,
                                               const std::vector<core::ColumnName*>& columns,
                                               const std::vector<core::ExprNode*>& values) {
  return common::rewrite::ComposeEqualities<mysql_out::BinaryOperationExpr>(
      a, mysql_op::EQ, mysql_op::LogicAnd, columns, values);
}

void orderByClauseHandler(const RewriteEnv& env, mysql_out::SelectStmt* sel,
                          mysql_out::OrderByClause* given,
                          const std::map<std::string, CIStrPro>* ctes) {
  // From must be set on the SELECT before this is called, and Where too, as the last fallback
  // reads the condition's columns.
  common::Arena& a = env.Arena;
  mysql_out::OrderByClause* order = nullptr;
  std::set<std::string> used;
  for (mysql_out::TableSource* ts : sortTables(tablesOf(sel->From), ctes)) {
    core::TableName* t = tableOf(ts);
    std::string lookup = common::ToLower(t->Name.O);
    // The registry knows tables, not the names of WITH entries, so a source that reads an entry is
    // looked up under the table which that entry updates.
    if (ctes != nullptr) {
      if (auto it = ctes->find(std::string(t->Name.O)); it != ctes->end()) {
        lookup = common::ToLower(it->second.O);
      }
    }
    auto constraints = entityOf(env, t->Schema().O)->ConstraintColumnMap.Get(lookup);
    if (!constraints || *constraints == nullptr || (*constraints)->empty()) continue;
    // Sources are told apart by alias, else by the table looked up: t AS a and t AS b both give
    // their keys, while an unaliased entry c that updates t shares the key t with t itself, and
    // only the first of them in sorted order contributes.
    std::string dedup = !ts->AsName().L.empty() ? std::string(ts->AsName().L) : lookup;
    if (!used.insert(dedup).second) continue;
    const CIStrPro& q = qualifierOf(ts, t);
    // Each constraint's columns are added under the source's qualifier: a key of id and tenant on
    // t AS x gives x.id, x.tenant.
    for (const auto& [name, columns] : **constraints) {
      for (const std::string& c : columns) {
        AddOrderItem(a, order, ColumnRef(a, q, common::NewCIStrPro(a, c, true)));
      }
    }
  }
  // One table with registered keys is enough to settle the order. The given clause is then not
  // consulted, nor are the tables without keys.
  if (order != nullptr) {
    sel->OrderBy = order;
    return;
  }
  if (given != nullptr) {
    sel->OrderBy = given;
    return;
  }
  // The columns the condition names (no position: the table may have fewer
  // columns), else no order.
  for (core::ColumnName* c :
       common::rewrite::ConditionColumns(sel->Where, [](const core::ColumnName&) { return false; }))
    AddOrderItem(a, sel->OrderBy, ColumnRef(a, c->Table, c->Name));
}

// ---- UPDATE ----

namespace {

// The sources whose rows the UPDATE changes: with UPDATE entries in its WITH
// clause, its single table and each FROM source naming one of those entries
// or the table one updates.
std::vector<mysql_out::TableSource*> updateTables(mysql_out::UpdateStmt* stmt) {
  // The set holds both the entry's name and the table it updates, as spelled, so a FROM source
  // naming either one is recognised. Entries over a join add nothing.
  std::set<std::string> updatedByCte;
  for (const auto& [cte, u] : updateCtes(stmt)) {
    if (mysql_out::TableSource* ts = singleTable(u)) {
      updatedByCte.emplace(tableOf(ts)->Name.O);
      updatedByCte.emplace(cte->Name.O);
    }
  }
  if (mysql_out::TableSource* own = singleTable(stmt); own != nullptr && !updatedByCte.empty()) {
    std::vector<mysql_out::TableSource*> out{own};
    if (stmt->From != nullptr) {
      for (mysql_out::TableSource* ts : tablesOf(stmt->From)) {
        core::TableName* t = tableOf(ts);
        if (t != nullptr && updatedByCte.contains(std::string(t->Name.O))) out.push_back(ts);
      }
    }
    return out;
  }
  std::vector<mysql_out::TableSource*> all = tablesOf(stmt->TableRefs);
  if (all.size() <= 1) return all;
  std::vector<std::pair<std::string, mysql_out::TableSource*>> byName;
  for (mysql_out::TableSource* ts : all) {
    core::TableName* t = tableOf(ts);
    if (t == nullptr) continue;
    std::string key(ts->AsName().O.empty() ? t->Name.O : ts->AsName().O);
    auto it = std::find_if(byName.begin(), byName.end(), [&](auto& p) { return p.first == key; });
    if (it == byName.end()) {
      byName.emplace_back(key, ts);
    } else {
      it->second = ts;
    }
  }
  // Only tables with an assigned column are kept: UPDATE a, b SET a.x = 1 reads the rows of a
  // alone.
  std::vector<bool> marked(byName.size(), false);
  for (mysql_out::Assignment* s : stmt->List) {
    if (s == nullptr || s->Column == nullptr) continue;
    std::string_view q = s->Column->Table.O();
    auto it = std::find_if(byName.begin(), byName.end(), [&](auto& p) { return p.first == q; });
    // An assignment without a qualifier, or with one that matches no source, may belong to any of
    // the tables, so the narrowing is given up and all sources are returned.
    if (q.empty() || it == byName.end()) return all;
    marked[static_cast<std::size_t>(it - byName.begin())] = true;
  }
  std::vector<mysql_out::TableSource*> out;
  for (std::size_t i = 0; i < byName.size(); ++i) {
    if (marked[i]) out.push_back(byName[i].second);
  }
  return out.empty() ? all : out;
}

}  // namespace

// The RETURNING fields, condition, order items and limit are the statement's own nodes, shared
// with the image and not copied, so a change made to them through one is seen in the other.
mysql_out::SelectStmt* RewriteUpdateStmt(const RewriteEnv& env, mysql_out::UpdateStmt* stmt) {
  common::Arena& a = env.Arena;
  mysql_out::SelectStmt* sel = newSelect(a);
  std::map<std::string, CIStrPro> ctes;
  for (const auto& [cte, u] : updateCtes(stmt)) {
    // An entry is registered only if it returns whole rows of its single table, as in WITH c AS
    // (UPDATE t SET ... RETURNING t.*). Then c carries the columns of t, and the keys of t can
    // order a read of c. RETURNING t.id or a bare star does not register.
    if (u->Returning == nullptr || u->Returning->Fields.size() != 1) continue;
    mysql_out::WildCardField* w = u->Returning->Fields[0]->WildCard();
    mysql_out::TableSource* ts = singleTable(u);
    if (w == nullptr || w->Table.O.empty() || ts == nullptr) continue;
    core::TableName* t = tableOf(ts);
    if (common::ToLower(qualifierOf(ts, t).O) != common::ToLower(w->Table.O)) continue;
    ctes.emplace(std::string(cte->Name.O), t->Name);
  }
  // A RETURNING list already says what the statement shows, so it is taken over as it stands;
  // otherwise each changed table gets a wildcard of its own.
  if (stmt->Returning != nullptr && !stmt->Returning->Fields.empty()) {
    for (mysql_out::SelectField* f : stmt->Returning->Fields) sel->Fields->Fields.push_back(a, f);
  } else {
    for (mysql_out::TableSource* ts : sortTables(updateTables(stmt), &ctes)) {
      core::TableName* t = tableOf(ts);
      sel->Fields->Fields.push_back(a, wildcard(a, qualifierOf(ts, t), t->Schema()));
    }
  }
  core::Node* from = stmt->From == nullptr ? nullptr : stmt->From->TableRefs;
  // The updated tables come first and the FROM sources after them, joined by a comma, so the
  // condition can name both as it did in the UPDATE.
  sel->From = refsOf(a, stmt->TableRefs == nullptr ? nullptr : stmt->TableRefs->TableRefs, from);
  for (const auto& [cte, u] : updateCtes(stmt)) {
    // Each entry gets its own image through the same function, with its own after-image check, so
    // a refusal inside an entry stops the whole statement.
    mysql_out::SelectStmt* inner = RewriteUpdateStmt(env, u);
    core::Node* query = inner;
    mysql_out::TableSource* single = singleTable(u);
    // For these targets the entry becomes SELECT * FROM t WHERE t.ctid IN (SELECT DISTINCT q.ctid
    // ...), with the entry's joins and condition inside. The entry then has exactly the columns of
    // t, and a row that matches several joined rows appears once.
    if (convert::Mysql2MysqlRowOf(env.TargetCode).ImageCteByCtid && single != nullptr) {
      core::TableName* t = tableOf(single);
      const CIStrPro& q = qualifierOf(single, t);
      inner->Fields = a.New<mysql_out::FieldList>();
      auto* f = a.New<mysql_out::SelectField>();
      f->Expr = ColumnRef(a, q, common::NewCIStrPro(a, "ctid", false));
      inner->Fields->Fields.push_back(a, f);
      inner->Distinct = true;
      inner->OrderBy = nullptr;
      // The outer table is given without the alias, so t.ctid outside means this table, while the
      // subquery goes on using the alias the UPDATE declared.
      auto* plain = a.New<core::TableName>();
      plain->Name = t->Name;
      mysql_out::SelectStmt* outer = newSelect(a);
      outer->Fields->Fields.push_back(a, wildcard(a, {}, {}));
      auto* ts = a.New<mysql_out::TableSource>();
      ts->Source = plain;
      outer->From = refsOf(a, ts, nullptr);
      auto* sub = a.New<mysql_out::SubqueryExpr>();
      sub->Query = inner;
      sub->MultiRows = true;
      auto* in = a.New<mysql_out::PatternInExpr>();
      in->Expr = ColumnRef(a, t->Name, common::NewCIStrPro(a, "ctid", false));
      in->Sel = sub;
      outer->Where = in;
      query = outer;
    }
    appendCte(a, sel, cte->Name, query);
  }
  // The before image needs no such check, because the old values are still in place when it is
  // read. The after image reads the same condition against changed rows.
  if (!env.Ctx.IsBefore) checkAfterImage(stmt);
  // This has to come before orderByClauseHandler, whose last fallback is the columns of this
  // condition.
  sel->Where = stmt->Where;
  orderByClauseHandler(env, sel, orderFromUpdate(env, stmt, ctes), &ctes);
  // The LIMIT is carried over only with an ORDER BY. Without one it is unknown which rows the
  // UPDATE takes, so the before image reads all rows that match; the after image has been refused
  // by then.
  if (stmt->Order != nullptr && stmt->Limit != nullptr) {
    statementOrderFirst(a, sel, stmt->Order);
    sel->Limit = stmt->Limit;
  }
  return sel;
}

// ---- DELETE ----

mysql_out::SelectStmt* RewriteDeleteStmt(const RewriteEnv& env, mysql_out::DeleteStmt* stmt) {
  common::Arena& a = env.Arena;
  mysql_out::SelectStmt* sel = newSelect(a);
  if (stmt->Returning != nullptr && !stmt->Returning->Fields.empty()) {
    for (mysql_out::SelectField* f : stmt->Returning->Fields) sel->Fields->Fields.push_back(a, f);
  } else {
    sel->Fields->Fields.push_back(a, wildcard(a, {}, {}));
  }
  core::Node* refs = stmt->TableRefs == nullptr ? nullptr : stmt->TableRefs->TableRefs;
  // For example, DELETE FROM a USING b reads FROM a, b, while DELETE FROM a USING a JOIN b keeps a
  // JOIN b, as a is already named. Targets and references are compared by alias or table name,
  // ignoring case.
  if (stmt->IsMultiTable && !stmt->BeforeFrom && stmt->Tables != nullptr) {
    // DELETE FROM targets USING references: a target the references name
    // already is not listed again.
    std::vector<mysql_out::TableSource*> listed = tablesOf(stmt->TableRefs);
    auto named = [&](mysql_out::TableSource* target) {
      core::TableName* t = tableOf(target);
      if (t == nullptr) return false;
      std::string want = common::ToLower(qualifierOf(target, t).O);
      return std::any_of(listed.begin(), listed.end(), [&](mysql_out::TableSource* r) {
        core::TableName* rt = tableOf(r);
        return rt != nullptr && common::ToLower(qualifierOf(r, rt).O) == want;
      });
    };
    core::Node* chain = nullptr;
    for (mysql_out::TableSource* target : stmt->Tables->Tables) {
      if (named(target)) continue;
      // The unlisted targets are nested to the left, and the references close the chain: targets a
      // and b with references r give (a, b), r.
      chain =
          chain == nullptr ? static_cast<core::Node*>(target) : refsOf(a, chain, target)->TableRefs;
    }
    if (chain != nullptr) {
      refs = refs == nullptr ? chain : static_cast<core::Node*>(refsOf(a, chain, refs)->TableRefs);
    }
  }
  sel->From = refsOf(a, refs, nullptr);
  std::vector<CIStrPro> names = ExtractFirstTableName(stmt->TableRefs).first;
  // The condition is edited in place, so the DELETE's own tree changes with it. NULL comparisons
  // stay as written: c = NULL matched no row in the DELETE and must match none in the image.
  if (stmt->Where != nullptr) sel->Where = RewriteWhereCondition(a, stmt->Where, names, false);
  if (stmt->With != nullptr) {
    // A DELETE CTE is carried when the image reads it by name.
    std::vector<CIStrPro> read = ExtractFirstTableName(sel->From).first;
    // The names are collected from the rewritten condition, so a table read only inside a
    // comparison that was replaced by true does not count as read.
    if (sel->Where != nullptr) {
      std::vector<CIStrPro> inWhere = ExtractFirstTableName(sel->Where).first;
      read.insert(read.end(), inWhere.begin(), inWhere.end());
    }
    for (mysql_out::CommonTableExpression* cte : stmt->With->CTEs) {
      auto* d = cte == nullptr || cte->Query == nullptr
                    ? nullptr
                    : core::dyn_cast<mysql_out::DeleteStmt>(cte->Query->Query);
      if (d == nullptr) continue;
      bool isRead = std::any_of(read.begin(), read.end(), [&](const CIStrPro& n) {
        return common::ToLower(n.O) == common::ToLower(cte->Name.O);
      });
      if (!isRead) continue;
      auto* innerSub = a.New<mysql_out::SubqueryExpr>();
      innerSub->Query = RewriteDeleteStmt(env, d);
      appendCte(a, sel, cte->Name, innerSub);
    }
  }
  // This runs after the condition was rewritten in place, so comparisons replaced below its top
  // operation no longer offer their columns for the order.
  orderByClauseHandler(env, sel, orderFromDelete(env, stmt), nullptr);
  // The statement's order matters only where a LIMIT cuts the rows. Unlike for an UPDATE, the
  // LIMIT itself is copied even when there is no ORDER BY.
  if (stmt->Limit != nullptr && stmt->Order != nullptr) statementOrderFirst(a, sel, stmt->Order);
  sel->Limit = stmt->Limit;
  return sel;
}

// ---- entries ----

Result<std::string> Restore2Sql(const RewriteCtx& ctx, core::Node* n) {
  const int64_t code = constant::DbTypeCodeOf(ctx.TargetDialect);
  common::format::RestoreFlags flags = common::format::RestoreStringSingleQuotes |
                                       common::format::RestoreStringWithoutCharset |
                                       common::format::RestoreFromKuoHaoOff;
  if (convert::Mysql2MysqlRowOf(code).ImageEscapesBackslash) {
    flags = flags | common::format::RestoreStringEscapeBackslash;
  }
  // The context writes into out through the pointer. Text left behind by a failed Restore is
  // dropped, since the error is returned in its place.
  std::string out;
  common::format::RestoreCtx rc(flags, &out,
                                common::format::DialectRowOf(static_cast<int32_t>(code)),
                                static_cast<int32_t>(constant::DbTypeCodeOf(ctx.SourceDialect)));
  rc.RestoreQuote = true;
  if (Status st = n->Restore(rc); !st.ok()) return std::unexpected(st.error());
  return out;
}

Result<std::string> StmtNodeMysql2MysqlBeforeDml(common::Arena& arena, core::Node* stmt,
                                                 RewriteCtx& ctx) {
  // The flag must be set before the rewrite, because RewriteUpdateStmt reads it to decide whether
  // the after-image check applies.
  ctx.IsBefore = true;
  RewriteEnv env{arena, ctx, constant::DbTypeCodeOf(ctx.TargetDialect)};
  core::Node* sel = nullptr;
  if (auto* upd = core::dyn_cast<mysql_out::UpdateStmt>(stmt)) {
    sel = RewriteUpdateStmt(env, upd);
  } else if (auto* ins = core::dyn_cast<mysql_out::InsertStmt>(stmt)) {
    // The INSERT rewrite reports failure through its Result, which is passed on before
    // InsertOrDelete is set. For an UPDATE that flag is left as the caller had it.
    Result<core::Node*> r = RewriteInsertStmt(env, ins);
    if (!r) return std::unexpected(r.error());
    sel = *r;
    ctx.InsertOrDelete = true;
  } else if (auto* del = core::dyn_cast<mysql_out::DeleteStmt>(stmt)) {
    sel = RewriteDeleteStmt(env, del);
    ctx.InsertOrDelete = true;
  } else {
    return std::unexpected(
        constant::NewQuorinError(constant::NotSupportError, std::string(kNotDml)));
  }
  return Restore2Sql(ctx, sel);
}

void CheckMysql2MysqlDeleteAfterImage(core::Node* stmt) {
  // Other kinds of statement pass through without effect, so a caller need not test the type
  // first.
  if (auto* del = core::dyn_cast<mysql_out::DeleteStmt>(stmt)) checkDeleteAfterImage(del);
}

Result<std::string> StmtNodeMysql2MysqlAfterDml(common::Arena& arena, core::Node* stmt,
                                                RewriteCtx& ctx) {
  ctx.IsBefore = false;
  auto* upd = core::dyn_cast<mysql_out::UpdateStmt>(stmt);
  // INSERT and DELETE are turned away here, as their after image is the text already made for the
  // before image.
  if (upd == nullptr) {
    return std::unexpected(
        constant::NewQuorinError(constant::NotSupportError, std::string(kNotDml)));
  }
  RewriteEnv env{arena, ctx, constant::DbTypeCodeOf(ctx.TargetDialect)};
  // An ImageRefusal thrown by the rewrite leaves this function as an exception; the Result carries
  // only the unsupported statement type and printing errors.
  return Restore2Sql(ctx, RewriteUpdateStmt(env, upd));
}

}  // namespace quorin::mysql_parser::convert2mysql::rewrite
