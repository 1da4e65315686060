// The entries, and the UPDATE and DELETE images.
#include "mysql_parser/convert2oracle/rewrite/rewrite.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "common/ast/binary_operands.h"
#include "common/ast/column.h"
#include "common/ast/join_sources.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/target_row.h"
#include "common/rewrite/image_nodes.h"
#include "family/to_oracle/images/target_row.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"

namespace quorin::mysql_parser::convert2oracle::rewrite {

namespace constant = common::constant;
using common::CIStrPro;
using common::rewrite::AddOrderItem;
using common::rewrite::ColumnRef;

namespace {

// Returned inside a NotSupported error by the two entries at the end, while the messages below are
// thrown as MessageFailure.
constexpr std::string_view kNotDml = "不支持的dml类型";
constexpr std::string_view kManyTables = "dml转dql不支持多表";
constexpr std::string_view kUpdateTwoTables = "update转dql,update语句最多支持两张表";
constexpr std::string_view kDeleteTwoTables = "delete转dql,delete语句最多支持两张表";
constexpr std::string_view kDeleteThreeTables = "delete转dql,delete语句最多支持三张表";
constexpr std::string_view kLimitWithoutOrder =
    "带 LIMIT 而无 ORDER BY 时改变哪些行不确定，查询无法找出被改变的行，"
    "建议为语句加上按主键的 ORDER BY";
constexpr std::string_view kUpdateLimit =
    "UPDATE 带 LIMIT 时更新后的查询可能取到未被更新的行，无法作为更新后镜像，"
    "建议只使用更新前镜像";
constexpr std::string_view kDeleteLimit =
    "DELETE 带 LIMIT 时删除后的查询会取到未被删除的行，无法作为删除后镜像，"
    "建议只使用删除前镜像";
constexpr std::string_view kReadsDeletedTable =
    "DELETE 的 WHERE 条件中有读取被删除表的子查询，删除后子查询的结果可能改变，"
    "建议将子查询改写为常量条件，或只使用删除前镜像";

// Sets only the table qualifier. A caller that needs a schema in front of it, as
// setUpdatedTableFields does, adds it afterwards.
oracle::SelectField* wildcard(common::Arena& a, const CIStrPro& table) {
  auto* f = a.New<oracle::SelectField>();
  f->SetWildCard(a, a.New<oracle::WildCardField>());
  f->WildCard()->Table = table;
  return f;
}

std::vector<oracle::TableSource*> sourcesOf(oracle::TableRefsClause* refs) {
  return core::TableSourcesOf<oracle::TableSource, oracle::Join>(refs);
}

// With a null right side the join type is left at its default, which makes a one-sided join.
// joinOf uses that form to wrap a single table.
oracle::Join* commaJoin(common::Arena& a, core::Node* l, core::Node* r) {
  auto* j = a.New<oracle::Join>();
  j->Left = l;
  j->Right = r;
  if (r != nullptr) j->Tp = oracle::CommaJoin;
  return j;
}

oracle::TableRefsClause* refsOf(common::Arena& a, oracle::Join* j) {
  auto* refs = a.New<oracle::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

// ---- UPDATE ----

// An updated table of an UPDATE over several tables, and the qualifier of
// its wildcard.
struct UpdatedTable {
  core::TableName* Table = nullptr;
  CIStrPro Alias;
};

// Table is null when the source is not a plain table, for example a subquery.
// setUpdatedTableFields dereferences it, so updateFromClause tests the same cast before each of
// its calls.
UpdatedTable updatedTableOf(oracle::TableSource* ts) {
  return {core::dyn_cast<core::TableName>(ts->Source), ts->AsName()};
}

// One qualified wildcard per updated table, ordered by table name as
// written: the alias, else the table's name after its schema.
void setUpdatedTableFields(common::Arena& a, oracle::SelectStmt* sel,
                           std::vector<UpdatedTable> tables) {
  // The comparison uses the table's name even when the wildcard will show an alias, and it is
  // case-sensitive, so "B" sorts before "a". Being stable, it keeps two entries of the same table
  // in the order they were added.
  std::ranges::stable_sort(tables, [](const UpdatedTable& x, const UpdatedTable& y) {
    return x.Table->Name.O < y.Table->Name.O;
  });
  // The new wildcards replace the select list the query already has. Without the clear they would
  // be appended to it and columns would come back twice.
  sel->Fields->Fields.clear();
  for (const UpdatedTable& t : tables) {
    const bool aliased = !t.Alias.O.empty();
    oracle::SelectField* f = wildcard(a, aliased ? t.Alias : t.Table->Name);
    // An alias stands alone as a qualifier, so the schema is added only when the table's own name
    // is used: s.t gives s.t.*, while s.t aliased x gives x.*.
    if (!aliased) f->WildCard()->Schema = t.Table->Schema();
    sel->Fields->Fields.push_back(a, f);
  }
}

// The lower-case name of the one table a WITH query's UPDATE changes.
std::string cteUpdatedTable(oracle::CommonTableExpression* cte) {
  // Returns an empty string when the WITH query is not an UPDATE, or when its UPDATE names several
  // sources or something other than a plain table. The caller compares the result with a real
  // table name, so empty means no match.
  auto* upd =
      cte->Query == nullptr ? nullptr : core::dyn_cast<oracle::UpdateStmt>(cte->Query->Query);
  if (upd == nullptr || upd->TableRefs == nullptr) return "";
  std::vector<oracle::TableSource*> own = sourcesOf(upd->TableRefs);
  auto* t = own.size() == 1 ? core::dyn_cast<core::TableName>(own[0]->Source) : nullptr;
  return t == nullptr ? "" : common::ToLower(t->Name.O);
}

// UPDATE t SET ... FROM s WHERE ...: the image reads t beside s, with a
// wildcard of t and of s when a WITH query updates s too.
void updateFromClause(const Env& env, oracle::SelectStmt* sel, oracle::UpdateStmt* stmt) {
  common::Arena& a = env.Base.Arena;
  std::vector<oracle::TableSource*> from = sourcesOf(stmt->From);
  // Checked first so that two or more FROM sources get the specific two-table message. The checks
  // after it use the general one, for a target that is not exactly one plain table or for an empty
  // FROM.
  if (from.size() > 1) throw MessageFailure{std::string(kUpdateTwoTables)};
  std::vector<oracle::TableSource*> own = sourcesOf(stmt->TableRefs);
  if (own.size() != 1 || from.empty()) throw MessageFailure{std::string(kManyTables)};
  auto* t = core::dyn_cast<core::TableName>(own[0]->Source);
  if (t == nullptr) throw MessageFailure{std::string(kManyTables)};
  std::vector<UpdatedTable> updated{updatedTableOf(own[0])};
  // A FROM source that is not a plain table, or a statement without WITH, still takes part in the
  // join below but gets no wildcard of its own.
  if (auto* s = core::dyn_cast<core::TableName>(from[0]->Source);
      s != nullptr && stmt->With != nullptr) {
    for (oracle::CommonTableExpression* cte : stmt->With->CTEs) {
      // Compares lower-cased names without the schema. The break keeps s to one wildcard even if
      // several WITH queries update it.
      if (cteUpdatedTable(cte) == common::ToLower(s->Name.O)) {
        updated.push_back(updatedTableOf(from[0]));
        break;
      }
    }
  }
  setUpdatedTableFields(a, sel, std::move(updated));
  // For UPDATE t SET ... FROM s this yields FROM t, s. Both sides are the statement's own nodes
  // and not copies, so a later change to them shows in the query and in the statement alike.
  sel->From = refsOf(a, commaJoin(a, stmt->TableRefs->TableRefs, from[0]));
}

}  // namespace

Result<oracle::SelectStmt*> RewriteUpdateStmt(const Env& env, oracle::UpdateStmt* stmt) {
  if (stmt->From != nullptr && !env.Row.ManyTables) throw MessageFailure{std::string(kManyTables)};
  // Taken before the image is built, because the condition rewrite below needs the table names.
  std::vector<CIStrPro> names = images::ExtractFirstTableName(env.Base, stmt->TableRefs).first;
  if (env.Base.Ctx.IsBefore && stmt->Where != nullptr) {
    // Columns declared irrelevant read as always true; the after image
    // rewrites the same condition again.
    stmt->Where = images::RewriteWhereCondition(env.Base, stmt->Where, names, false);
  }
  // A missing ORDER BY is reported first, for both images. The next check refuses LIMIT for the
  // after image, so past this point a LIMIT implies a before image and a statement with its own
  // ORDER BY.
  if (stmt->Limit != nullptr && stmt->Order == nullptr)
    throw MessageFailure{std::string(kLimitWithoutOrder)};
  if (!env.Base.Ctx.IsBefore && stmt->Limit != nullptr)
    throw MessageFailure{std::string(kUpdateLimit)};
  Result<oracle::SelectStmt*> sel = images::RewriteUpdateStmt(env.Base, stmt);
  if (!sel) return sel;
  if (stmt->From != nullptr) updateFromClause(env, *sel, stmt);
  // The rows of an UPDATE ... ORDER BY ... LIMIT: the statement's order (or
  // its row-identifier subquery's) before the chosen one.
  oracle::OrderByClause* first = stmt->Order;
  // Covers the form WHERE rowid IN (SELECT ... ORDER BY ...): when the statement has no ORDER BY,
  // the subquery's is used. With any other column on the left of IN, first stays null and the
  // query keeps the order it has.
  if (auto* in = core::dyn_cast<oracle::PatternInExpr>(stmt->Where);
      in != nullptr && first == nullptr) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(in->Expr);
    auto* sub = core::dyn_cast<oracle::SubqueryExpr>(in->Sel);
    auto* q = sub == nullptr ? nullptr : core::dyn_cast<oracle::SelectStmt>(sub->Query);
    if (c != nullptr && c->Name != nullptr && c->Name->Name.L() == "rowid" && q != nullptr)
      first = q->OrderBy;
  }
  // The items go into a new clause because first still belongs to the statement or its subquery,
  // and appending there would change that tree. With ORDER BY b on the statement and id as the
  // chosen order, the result is ORDER BY b, id.
  if (first != nullptr && !first->Items.empty()) {
    common::Arena& a = env.Base.Arena;
    auto* order = a.New<oracle::OrderByClause>();
    for (oracle::ByItem* item : first->Items) order->Items.push_back(a, item);
    if ((*sel)->OrderBy != nullptr) {
      for (oracle::ByItem* item : (*sel)->OrderBy->Items) order->Items.push_back(a, item);
    }
    (*sel)->OrderBy = order;
  }
  // The statement's order leads the merged list, so the LIMIT counts rows in the order the UPDATE
  // itself uses. The added items only decide between ties.
  if (stmt->Limit != nullptr) (*sel)->Limit = stmt->Limit;
  return sel;
}

// ---- DELETE ----

namespace {

// Table name (lower case) to alias (lower case), in first-seen order; a
// later entry of the same name replaces the alias.
using TableAliases = std::vector<std::pair<std::string, std::string>>;

// A linear search over a vector, since the first-seen order matters: it sets the order of
// wildcards in setSelectField and of tables in joinOf. Adding t1, t2 and then t1 with alias a
// leaves t1 with alias a, followed by t2.
void addTableAlias(TableAliases& m, std::string name, std::string alias) {
  for (auto& e : m) {
    if (e.first == name) {
      e.second = std::move(alias);
      return;
    }
  }
  m.emplace_back(std::move(name), std::move(alias));
}

// Names are lower-cased before they are added, so T1 and t1 share one entry. A statement without a
// target list adds nothing.
void addTargetList(TableAliases& m, oracle::DeleteStmt* stmt) {
  if (stmt->Tables == nullptr) return;
  for (core::TableName* t : stmt->Tables->Tables)
    addTableAlias(m, common::ToLower(t->Name.O), common::ToLower(stmt->Tables->AsName.O));
}

// The alias qualifies the wildcard when there is one, else the table name, both in lower case as
// the map holds them. The text is copied into the arena because the map's strings die with the
// caller while the query lives on.
void setSelectField(common::Arena& a, oracle::SelectStmt* sel, const TableAliases& m) {
  sel->Fields->Fields.clear();
  for (const auto& [name, alias] : m)
    sel->Fields->Fields.push_back(
        a, wildcard(a, common::NewCIStrPro(a, a.CopyText(alias.empty() ? name : alias), false)));
}

// The map's tables joined by commas, at most three.
oracle::Join* joinOf(common::Arena& a, const TableAliases& m) {
  // Counts distinct names, because addTableAlias has already merged repeats: t1, t2 and t1 again
  // count as two.
  if (m.size() > 3) throw MessageFailure{std::string(kDeleteThreeTables)};
  core::Node* left = nullptr;
  for (const auto& [name, alias] : m) {
    auto* t = a.New<core::TableName>();
    t->Name = common::NewCIStrPro(a, a.CopyText(name), false);
    auto* ts = a.New<oracle::TableSource>();
    ts->Source = t;
    ts->SetAsName(a, common::NewCIStrPro(a, a.CopyText(alias), false));
    // Builds a left-deep tree: t1, t2, t3 becomes ((t1, t2), t3). The first table stands alone
    // until a second one arrives.
    left = left == nullptr ? static_cast<core::Node*>(ts) : commaJoin(a, left, ts);
  }
  // With a single table left is a TableSource and not a Join, so it is wrapped in a join without a
  // right side, which gives the refs clause the Join it holds.
  auto* j = core::dyn_cast<oracle::Join>(left);
  return j != nullptr ? j : commaJoin(a, left, nullptr);
}

// A DELETE that keeps its target list (the WITH and USING forms of several
// tables): one wildcard per deleted table, over all the tables it reads.
void deleteStmtClauseHandler(const Env& env, oracle::SelectStmt* sel, oracle::DeleteStmt* stmt) {
  common::Arena& a = env.Base.Arena;
  if (stmt->With != nullptr && !stmt->With->CTEs.empty()) {
    // Only the first WITH query is examined. If it is a DELETE with tables of its own, the image
    // is built from both statements and the rest of this method is skipped.
    oracle::CommonTableExpression* cte = stmt->With->CTEs[0];
    auto* inner =
        cte->Query == nullptr ? nullptr : core::dyn_cast<oracle::DeleteStmt>(cte->Query->Query);
    if (inner != nullptr && inner->TableRefs != nullptr) {
      if (sourcesOf(inner->TableRefs).size() > 1)
        throw MessageFailure{std::string(kDeleteTwoTables)};
      TableAliases m;
      // The outer targets go in first and so lead the wildcards and the join. A table named in
      // both lists appears once, with the inner statement's alias.
      addTargetList(m, stmt);
      addTargetList(m, inner);
      setSelectField(a, sel, m);
      sel->From = refsOf(a, joinOf(a, m));
      // RewriteDeleteStmt reads stmt->Where only after this method returns, so this assignment
      // makes the image filter by the inner DELETE's condition.
      stmt->Where = inner->Where;
      return;
    }
    // The WITH queries the statement reads go with the image.
    sel->SetWith(a, stmt->With);
  }
  // Without a target list the query keeps what RewriteDeleteStmt gave it: all columns over the
  // statement's own table references.
  if (stmt->TableRefs == nullptr || stmt->Tables == nullptr) return;
  TableAliases m;
  addTargetList(m, stmt);
  // Must run before the USING table joins the map, since only deleted tables are selected. A
  // DELETE of t1 USING t2 gives SELECT t1.* FROM t1, t2.
  setSelectField(a, sel, m);
  std::vector<oracle::TableSource*> using_ = sourcesOf(stmt->TableRefs);
  if (using_.size() == 1) {
    // Going through the map keeps a USING table that is also a target from being joined twice. It
    // also counts toward joinOf's limit of three.
    if (auto* t = core::dyn_cast<core::TableName>(using_[0]->Source))
      addTableAlias(m, common::ToLower(t->Name.O), common::ToLower(using_[0]->AsName().O));
    sel->From = refsOf(a, joinOf(a, m));
  } else {
    // Several USING sources stay in their own join tree, to the right of the targets, so they are
    // neither merged by name nor counted by joinOf.
    sel->From = refsOf(a, commaJoin(a, joinOf(a, m), stmt->TableRefs->TableRefs));
  }
}

// Collects only operands that are themselves columns and passes over constants and other
// expressions. A column used twice is collected twice.
void columnsOfBinary(core::ExprNode* e, std::vector<core::ColumnName*>& out) {
  core::ForEachBinaryOperand<oracle::BinaryOperationExpr>(e, [&out](core::ExprNode* n) {
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n); c != nullptr && c->Name)
      out.push_back(c->Name);
  });
}

// The condition's columns sorted by qualifier, then name (as written).
oracle::OrderByClause* getOrderByClauseFromDeleteStmt(const Env& env, oracle::DeleteStmt* stmt) {
  // A condition of another kind, such as a lone IN, offers no columns here, and the caller passes
  // the null on to orderByClauseHandler.
  if (!core::isa<oracle::BinaryOperationExpr>(stmt->Where)) return nullptr;
  std::vector<core::ColumnName*> columns;
  columnsOfBinary(stmt->Where, columns);
  // Pairs compare the qualifier first, so b.x, a.z, a.y become a.y, a.z, b.x. Unqualified columns
  // come first because their qualifier is empty. The fixed order makes the image's ORDER BY
  // independent of how the condition's terms are arranged.
  std::stable_sort(columns.begin(), columns.end(), [](core::ColumnName* x, core::ColumnName* y) {
    return std::pair(x->Table.O(), x->Name.O()) < std::pair(y->Table.O(), y->Name.O());
  });
  // Stays null when the condition holds no plain column, the same result as for a condition that
  // is not a binary operation.
  oracle::OrderByClause* order = nullptr;
  for (core::ColumnName* c : columns)
    AddOrderItem(env.Base.Arena, order, ColumnRef(env.Base.Arena, c->Table, c->Name));
  return order;
}

// Whether the condition reads one of the tables.
class TableReadVisitor final : public core::Visitor {
 public:
  // Keeps a reference to the set and does not copy it, so the set must outlive the visitor.
  explicit TableReadVisitor(const std::set<std::string>& tables) : tables_(tables) {}
  core::EnterResult Enter(core::Node* n) override {
    // Matches on the lower-cased name alone. Tables of the same name in two schemas therefore
    // count as the same table, which leans toward refusing the image.
    if (auto* t = core::dyn_cast<core::TableName>(n))
      Reads = Reads || tables_.contains(common::ToLower(t->Name.O));
    // Once a match is found, returning Reads lets the walk skip the children, as the answer can no
    // longer change.
    return {n, Reads};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool Reads = false;

 private:
  const std::set<std::string>& tables_;
};

}  // namespace

Result<oracle::SelectStmt*> RewriteDeleteStmt(const Env& env, oracle::DeleteStmt* stmt) {
  // Several deleted tables: an image of the USING tables alone would read
  // other rows than the statement deletes.
  if (!env.Row.ManyTables && stmt->Tables != nullptr && !stmt->Tables->Tables.empty())
    throw MessageFailure{std::string(kManyTables)};
  if (stmt->Limit != nullptr && stmt->Order == nullptr)
    throw MessageFailure{std::string(kLimitWithoutOrder)};
  oracle::SelectStmt* sel = images::NewSelectAll(env.Base.Arena);
  // The starting point for a plain DELETE. deleteStmtClauseHandler may replace this FROM, the
  // select list and the statement's condition, so it has to run before the WHERE is copied below.
  sel->From = stmt->TableRefs;
  std::vector<CIStrPro> names = images::ExtractFirstTableName(env.Base, stmt->TableRefs).first;
  if (env.Row.DeleteTargetList) deleteStmtClauseHandler(env, sel, stmt);
  if (stmt->Where != nullptr) {
    // Rewritten for both images, unlike the UPDATE, which does this here for the before image
    // only. The result is stored back in the statement because the ORDER BY step below takes its
    // columns from stmt->Where.
    stmt->Where = images::RewriteWhereCondition(env.Base, stmt->Where, names, false);
    sel->Where = stmt->Where;
  }
  images::orderByClauseHandler(env.Base, sel, getOrderByClauseFromDeleteStmt(env, stmt));
  if (stmt->Limit != nullptr) {
    // The rows a DELETE ... LIMIT removes: its own order first, then its count.
    if (stmt->Order != nullptr) {
      // Merged into a new clause so that the statement's own ORDER BY stays unchanged. The second
      // loop reads the order already on the query, so this block must come after
      // orderByClauseHandler.
      auto* order = env.Base.Arena.New<oracle::OrderByClause>();
      for (oracle::ByItem* item : stmt->Order->Items) order->Items.push_back(env.Base.Arena, item);
      for (oracle::ByItem* item : sel->OrderBy->Items) order->Items.push_back(env.Base.Arena, item);
      sel->OrderBy = order;
    }
    sel->Limit = stmt->Limit;
  }
  return sel;
}

namespace {

// The converted join inside the MySQL-tree references of a cursor-loop form.
oracle::TableRefsClause* convertedRefs(common::Arena& a, mysql::TableRefsClause* refs) {
  // Accepts just one shape: a MySQL join with no right side whose left side is an Oracle join.
  // Anything else gives null, and imageStatement then returns the statement as it came.
  auto* join = refs == nullptr ? nullptr : core::dyn_cast<mysql::Join>(refs->TableRefs);
  if (join == nullptr || join->Right != nullptr) return nullptr;
  auto* converted = core::dyn_cast<oracle::Join>(join->Left);
  if (converted == nullptr) return nullptr;
  // The Oracle join is shared with the original statement; only the clause around it is new.
  auto* out = a.New<oracle::TableRefsClause>();
  out->TableRefs = converted;
  return out;
}

// The statement the image reads. A DELETE or UPDATE of several tables
// converts to the cursor-loop statement, which holds the converted join and
// condition: its rows are those of a DELETE or UPDATE over that join; the
// UPDATE's image selects each updated table's wildcard (updated).
core::Node* imageStatement(common::Arena& a, core::Node* stmt, std::vector<UpdatedTable>& updated) {
  // All three conditions are needed: an UPDATE without per-table information or without a cursor
  // query goes on to the DELETE test and is returned unchanged.
  if (auto* multi = core::dyn_cast<mysql::UpdateStmt>(stmt); multi != nullptr &&
                                                             !multi->UpdateMultiTableInfo.empty() &&
                                                             multi->CursorSelectStmt != nullptr) {
    oracle::TableRefsClause* refs = convertedRefs(a, multi->TableRefs);
    if (refs == nullptr) return stmt;
    auto* upd = a.New<oracle::UpdateStmt>();
    upd->TableRefs = refs;
    // The condition comes from the cursor's query and not from the UPDATE node, since that query
    // holds the converted form.
    upd->Where = multi->CursorSelectStmt->Where;
    // Flattens the SET lists of all tables into one while noting each table for its wildcard. SET
    // a.x = 1, b.y = 2, b.z = 3 gives two entries in updated and three assignments.
    for (mysql::TableUpdateInfo* info : multi->UpdateMultiTableInfo) {
      updated.push_back({info->Table, info->AsName});
      for (mysql::Assignment* m : info->SetList) {
        auto* item = a.New<oracle::Assignment>();
        item->Column = m->Column;
        item->Expr = m->Expr;
        upd->List.push_back(a, item);
      }
    }
    return upd;
  }
  auto* multi = core::dyn_cast<mysql::DeleteStmt>(stmt);
  if (multi == nullptr || !multi->IsOracleMulti) return stmt;
  oracle::TableRefsClause* refs = convertedRefs(a, multi->TableRefs);
  if (refs == nullptr) return stmt;
  // Its target list is left unset, so RewriteDeleteStmt's refusal of several deleted tables does
  // not stop it. The whole join is read as the statement's tables.
  auto* del = a.New<oracle::DeleteStmt>();
  del->TableRefs = refs;
  del->Where = multi->Where;
  return del;
}

// The image's query with the updated tables' wildcards of imageStatement.
Result<core::Node*> withUpdatedTables(common::Arena& a, Result<core::Node*> sel,
                                      std::vector<UpdatedTable> updated) {
  // An error passes through untouched. An empty list means the statement was not a converted
  // UPDATE of several tables, and its select list is kept.
  if (!sel || updated.empty()) return sel;
  if (auto* s = core::dyn_cast<oracle::SelectStmt>(*sel)) {
    setUpdatedTableFields(a, s, std::move(updated));
  }
  return sel;
}

}  // namespace

namespace {

// Throws when the condition reads one of the tables the DELETE reads.
void checkConditionReadsNoDeletedTable(core::Node* refs, core::Node* targets,
                                       core::ExprNode* where) {
  // The after image runs the condition again once the rows are gone. For DELETE FROM t WHERE id IN
  // (SELECT MAX(id) FROM t), the second run sees another maximum. Here tables holds t, the visitor
  // finds t in the subquery, and the image is refused.
  if (where == nullptr) return;
  std::set<std::string> tables;
  images::ExtractTableNameVisitor names;
  // Both the table references and the target list feed the set, so a table named in either one
  // counts. Aliases are not added, only table names.
  if (refs != nullptr) (void)refs->Accept(names);
  if (targets != nullptr) (void)targets->Accept(names);
  for (core::TableName* t : names.TableNames) tables.insert(common::ToLower(t->Name.O));
  TableReadVisitor reads(tables);
  (void)where->Accept(reads);
  if (reads.Reads) throw MessageFailure{std::string(kReadsDeletedTable)};
}

}  // namespace

// Takes the statement in either tree and returns normally when it finds no objection. A MySQL-tree
// DELETE is examined only in its multi-table form, and statements other than DELETE pass through.
void CheckDeleteAfterImage(core::Node* stmt) {
  if (auto* multi = core::dyn_cast<mysql::DeleteStmt>(stmt)) {
    if (multi->IsOracleMulti)
      checkConditionReadsNoDeletedTable(multi->TableRefs, multi->Tables, multi->Where);
    return;
  }
  auto* del = core::dyn_cast<oracle::DeleteStmt>(stmt);
  if (del == nullptr) return;
  // Comes before the subquery check, so a DELETE with both problems reports the LIMIT.
  if (del->Limit != nullptr) throw MessageFailure{std::string(kDeleteLimit)};
  checkConditionReadsNoDeletedTable(del->TableRefs, del->Tables, del->Where);
}

// ---- entries ----

Error NotSupported(std::string_view detail) {
  return constant::NewQuorinError(constant::NotSupportError, std::string(detail));
}
Error Unexpected(std::string_view detail) {
  return constant::NewQuorinError(constant::UnexpectedError, std::string(detail));
}

namespace {

// Looks up the target's row by ctx.TargetDialect, then the image row by that row's code, and hands
// both to f in one Env. The Env is local to this call, so f must finish with it and return only
// the resulting text.
template <class F>
Result<std::string> withEnv(common::Arena& arena, RewriteCtx& ctx, F&& f) {
  const common::convert::TargetRow& row = common::convert::TargetRowOf(ctx.TargetDialect);
  const MysqlImageRow& image = MysqlImageRowOf(row.Code);
  Env env{{arena, ctx, row, image.Image, row.Code}, image};
  return f(env);
}

}  // namespace

Result<std::string> StmtNodeOracle2OracleBeforeDml(common::Arena& arena, core::Node* stmt,
                                                   RewriteCtx& ctx) {
  // Has to be set before the query is built, because RewriteUpdateStmt reads it to decide on the
  // condition rewrite and on refusing LIMIT.
  ctx.IsBefore = true;
  std::vector<UpdatedTable> updated;
  // Replaces a cursor-loop statement by a plain one over the converted join and fills updated,
  // which the lambda uses to set the wildcards. For other statements updated stays empty.
  stmt = imageStatement(arena, stmt, updated);
  return withEnv(arena, ctx, [&](const Env& env) -> Result<std::string> {
    Result<core::Node*> sel =
        withUpdatedTables(arena,
                          images::BeforeImageQuery(
                              env, ctx, stmt,
                              // An INSERT ALL is read back only for an Oracle source.
                              [](oracle::InsertAllStmt*) -> Result<core::Node*> {
                                return std::unexpected(NotSupported("该源库暂不支持"));
                              },
                              [] { return NotSupported(kNotDml); }),
                          updated);
    // Building the query can fail, so the error is passed on before the result is dereferenced.
    if (!sel) return std::unexpected(sel.error());
    return images::FinishBefore(env.Base, *sel);
  });
}

Result<std::string> StmtNodeOracle2OracleAfterDml(common::Arena& arena, core::Node* stmt,
                                                  RewriteCtx& ctx) {
  // With the flag off, RewriteUpdateStmt refuses an UPDATE with LIMIT and leaves the condition as
  // it finds it.
  ctx.IsBefore = false;
  std::vector<UpdatedTable> updated;
  stmt = imageStatement(arena, stmt, updated);
  return withEnv(arena, ctx, [&](const Env& env) -> Result<std::string> {
    // Takes the same path as the before image, but with no handler for INSERT ALL, and the
    // finished query goes straight to Restore2Sql instead of FinishBefore.
    Result<core::Node*> sel = withUpdatedTables(
        arena, images::AfterImageQuery(env, stmt, [] { return NotSupported(kNotDml); }), updated);
    if (!sel) return std::unexpected(sel.error());
    return images::Restore2Sql(env.Base.Target, ctx, *sel);
  });
}

}  // namespace quorin::mysql_parser::convert2oracle::rewrite
