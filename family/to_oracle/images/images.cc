/*
 * Builds the SELECT statements that read the rows an UPDATE, DELETE or MERGE touches, hanging the
 * statement's own table and condition nodes on them instead of copies. A rewrite starts from
 * NewSelectAll, attaches tables and condition, and lets orderByClauseHandler set the row order.
 * The condition of a DELETE, and of an UPDATE's after image, goes through RewriteWhereCondition,
 * which edits the tree in place, so whatever reads the condition depends on whether it runs before
 * or after that step. Statements that cannot be imaged leave as a thrown MessageFailure, while
 * printing errors come back in the Result.
 */
#include "family/to_oracle/images/images.h"

#include <set>
#include <string_view>

#include "common/ast/binary_operands.h"
#include "common/ast/column.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/format/format.h"
#include "common/format/source_row.h"
#include "common/rewrite/image_nodes.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "common/stack_depth.h"
#include "common/valueop/value_expr.h"
#include "family/to_oracle/images/target_row.h"
#include "family/to_oracle/table_sources.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/true_expr.h"

namespace quorin::family::to_oracle::images {

namespace constant = common::constant;
using common::rewrite::AddOrderItem;
using common::rewrite::ColumnRef;

namespace {

constexpr std::string_view kManyTables = "dml转dql不支持多表";
// These reasons apply to the after image of an UPDATE; ChangedReadVisitor picks one and
// RewriteUpdateStmt throws its text.
constexpr std::string_view kReadsAssigned =
    "UPDATE 的 WHERE 条件读取了 SET 赋值的列，更新后的查询无法按原值找出被更新的行，"
    "建议：按未被赋值的列（如主键）写 WHERE 条件，或只使用更新前镜像";
constexpr std::string_view kReadsRownum =
    "UPDATE 的 WHERE 条件读取了 ROWNUM，更新后的查询取到的行可能不是被更新的行，"
    "建议：按主键等能确定行的列写 WHERE 条件，或只使用更新前镜像";
constexpr std::string_view kReadsUpdatedTable =
    "UPDATE 的 WHERE 条件中有读取被更新表的子查询，更新后子查询的结果可能改变，"
    "建议：将子查询改写为常量条件，或只使用更新前镜像";

// SYSDATE and its kin, which the conversion writes as bare names: no column
// can have these names unquoted.
bool datetimeKeyword(const core::ColumnName& c) {
  // A quoted or qualified name is a real column and is turned away before its spelling is looked
  // at: SYSDATE and sysdate match, while "SYSDATE" and t.sysdate do not.
  if (c.Name.Get().DoubleQuoted || !c.Table.Empty()) return false;
  std::string lower = common::ToLower(c.Name.O());
  return lower == "sysdate" || lower == "systimestamp" || lower == "current_date" ||
         lower == "current_timestamp" || lower == "localtimestamp";
}

// A literal NULL, or an empty string where the target reads it as NULL.
bool nullish(const RewriteEnv& env, core::ExprNode* e) {
  // An expression that merely evaluates to NULL is not a literal and gives false. An empty string
  // counts only when the target's EmptyStringIsNull is set.
  auto* v = core::dyn_cast<common::valueop::ValueExpr>(e);
  if (v == nullptr) return false;
  return v->IsNull() || (env.Image.EmptyStringIsNull && v->IsEmpty());
}

core::ExprNode* isNull(common::Arena& arena, core::ExprNode* e) {
  auto* n = arena.New<oracle::IsNullExpr>();
  n->Expr = e;
  return n;
}

bool ignored(const std::vector<common::CIStrPro>& tables, const core::ColumnName& c) {
  // One matching table is enough. The column's own qualifier is not consulted, so with several
  // tables the name alone decides.
  for (const common::CIStrPro& t : tables) {
    if (common::rewrite::IgnoreColumnInWhere(t.O, c.Name.O())) return true;
  }
  return false;
}

// What an UPDATE's condition reads that the statement changes: a column it
// assigns, or (in a subquery) the table it updates.
class ChangedReadVisitor final : public core::Visitor {
 public:
  ChangedReadVisitor(const std::set<std::string, std::less<>>& columns,
                     const std::vector<common::CIStrPro>& tables)
      : columns_(columns), tables_(tables) {}

  core::EnterResult Enter(core::Node* n) override {
    // Columns are compared by bare name in lower case, without their qualifier. A same-named
    // column of another table inside a subquery therefore counts too: this may refuse a harmless
    // condition, but it does not miss an assigned column written through an alias.
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      if (rownum(*c->Name)) {
        // Which rows ROWNUM numbers is not fixed: another run may take others.
        Why = kReadsRownum;
      } else if (columns_.contains(common::ToLower(c->Name->Name.O()))) {
        Why = kReadsAssigned;
      }
    } else if (auto* t = core::dyn_cast<core::TableName>(n)) {
      // The walk starts at the WHERE condition, so a table name met here belongs to a subquery and
      // not to the UPDATE's own table list. Schemas are not compared.
      for (const common::CIStrPro& u : tables_) {
        if (common::ToLower(u.O) == common::ToLower(t->Name.O)) Why = kReadsUpdatedTable;
      }
    }
    // The flag skips the node's children once a reason is set. Why views one of the static
    // messages above, so its text outlives the visitor.
    return {n, !Why.empty()};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  std::string_view Why;

 private:
  // The pseudocolumn: a bare, unquoted ROWNUM.
  static bool rownum(const core::ColumnName& c) {
    return !c.Name.Get().DoubleQuoted && c.Table.Empty() && common::ToLower(c.Name.O()) == "rownum";
  }

  // Both containers are held by reference and must outlive the visitor, as the locals of
  // RewriteUpdateStmt do.
  const std::set<std::string, std::less<>>& columns_;
  const std::vector<common::CIStrPro>& tables_;
};

}  // namespace

core::EnterResult ExtractTableNameVisitor::Enter(core::Node* n) {
  if (auto* t = core::dyn_cast<core::TableName>(n)) TableNames.push_back(t);
  return {n, false};
}

oracle::SelectStmt* NewSelectAll(common::Arena& arena) {
  auto* sel = arena.New<oracle::SelectStmt>();
  // The wildcard starts without a table qualifier. RewriteMergeStmt later writes one into the
  // first field, so it relies on this being the single entry of the list.
  auto* field = arena.New<oracle::SelectField>();
  field->SetWildCard(arena, arena.New<oracle::WildCardField>());
  sel->Fields = arena.New<oracle::FieldList>();
  sel->Fields->Fields.push_back(arena, field);
  return sel;
}

Result<std::string> Restore2Sql(const common::convert::TargetRow& target, const RewriteCtx& ctx,
                                core::Node* n) {
  std::string out;
  common::format::RestoreCtx rc(common::format::DefaultRestoreFlags, &out, target.Print,
                                constant::DbTypeCodeOf(ctx.SourceDialect));
  // The context has to be complete before Restore runs, as Restore prints from it. Sources whose
  // names cannot hold any character keep the context's default for NonPlain.
  if (common::format::SourceRowOf(rc.SourceCode).NamesHoldAnyCharacter) {
    rc.NonPlain = target.Print.MysqlSourceNames;
  }
  if (Status st = n->Restore(rc); !st.ok()) return std::unexpected(st.error());
  return out;
}

Result<std::string> FinishBefore(const RewriteEnv& env, core::Node* sel) {
  // The visitor runs for its effect on the tree, and the tables it collects are not used here. It
  // must go before the printing, which takes the tree as it then stands.
  family::to_oracle::TableSourceVisitor marks(env.Arena, env.Target);
  (void)sel->Accept(marks);
  return Restore2Sql(env.Target, env.Ctx, sel);
}

std::pair<std::vector<common::CIStrPro>, std::vector<common::CIStrPro>> ExtractFirstTableName(
    const RewriteEnv& env, core::Node* refs) {
  ExtractTableNameVisitor v;
  if (refs != nullptr) (void)refs->Accept(v);
  // Null refs find no table and fail here too, since zero is not one. When the target takes
  // several tables the test is skipped, and both lists may then be empty. Entry i of the second
  // list is the schema of entry i of the first.
  if (!env.Image.DmlImageManyTables && v.TableNames.size() != 1)
    throw MessageFailure{std::string(kManyTables)};
  std::pair<std::vector<common::CIStrPro>, std::vector<common::CIStrPro>> out;
  for (core::TableName* t : v.TableNames) {
    out.first.push_back(t->Name);
    out.second.push_back(t->Schema());
  }
  return out;
}

// The caller must store the result, because the root itself can be replaced. For an ignored column
// c, the condition c = 1 comes back as TRUE_EXPR, while c = 1 AND id = 2 keeps its AND node and
// gets TRUE_EXPR as left operand. Other kinds of node than binary operations and IS NULL come back
// as they are, with nothing inside them rewritten.
core::ExprNode* RewriteWhereCondition(const RewriteEnv& env, core::ExprNode* cond,
                                      const std::vector<common::CIStrPro>& tableNames,
                                      bool written) {
  // The loop below spares the left spine only. Conditions nested to the right, like the equalities
  // composed for an INSERT row, still recurse once per level.
  common::CheckStackDepth();
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(cond)) {
    auto* col = core::dyn_cast<core::ColumnNameExpr>(b->L);
    if (col == nullptr) {
      // A left-deep chain (a AND b AND ...) walks its left spine in a loop.
      for (oracle::BinaryOperationExpr* cur = b;;) {
        // For (a = 1 AND b = 2) AND c = 3 the first pass rewrites c = 3 and steps down to the
        // inner AND; the second rewrites b = 2, sees that a = 1 has a column on its left, rewrites
        // it by recursion and returns the outermost node.
        cur->R = RewriteWhereCondition(env, cur->R, tableNames, written);
        auto* next = core::dyn_cast<oracle::BinaryOperationExpr>(cur->L);
        if (next == nullptr || core::isa<core::ColumnNameExpr>(next->L)) {
          cur->L = RewriteWhereCondition(env, cur->L, tableNames, written);
          return b;
        }
        cur = next;
      }
    }
    // A NULL the statement writes selects the rows that hold NULL; one
    // written in its own condition matches no row, as the statement changes none.
    if (nullish(env, b->R)) return written ? isNull(env.Arena, b->L) : b;
    // The operator plays no part: c = 1 and c > 1 on an ignored column both read as true.
    if (ignored(tableNames, *col->Name)) return oracle::TRUE_EXPR;
    // Just the direct right operand is a value the statement writes. Inside that operand a NULL
    // keeps its ordinary meaning, hence false.
    b->R = RewriteWhereCondition(env, b->R, tableNames, false);
    return b;
  }
  if (auto* n = core::dyn_cast<oracle::IsNullExpr>(cond)) {
    auto* col = core::dyn_cast<core::ColumnNameExpr>(n->Expr);
    if (col != nullptr && ignored(tableNames, *col->Name)) return oracle::TRUE_EXPR;
    return n;
  }
  return cond;
}

void orderByClauseHandler(const RewriteEnv& env, oracle::SelectStmt* sel,
                          oracle::OrderByClause* fallback) {
  family::to_oracle::TableSourceVisitor tables(env.Arena, env.Target);
  if (sel->From != nullptr) (void)sel->From->Accept(tables);
  oracle::OrderByClause* order = nullptr;
  std::set<std::string, std::less<>> handled;
  for (oracle::TableSource* ts : tables.Tables) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    // A source that is not a plain table, such as a derived table, has no name to look up in the
    // registry and adds no order columns.
    if (t == nullptr) continue;
    std::string lookup = t->Name.DynamicRealString(env.Target.Print.DynamicNameSpelling);
    std::shared_ptr<const common::rewrite::Entity> entity =
        common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
            env.TargetCode, common::ToLower(t->Schema().O), env.Ctx.DbTxHandler);
    auto constraints = entity->ConstraintColumnMap.Get(lookup);
    if (!constraints || *constraints == nullptr) continue;
    common::CIStrPro qualifier = ts->AsName().O.empty() ? t->Name : ts->AsName();
    std::string key = ts->AsName().O.empty() ? lookup : common::ToLower(ts->AsName().O);
    // The alias, or the table name without one, identifies a source. A self join under aliases a
    // and b has two keys and orders by both sides, while the same unaliased table met twice adds
    // its columns once.
    if (!handled.insert(key).second) continue;
    std::vector<std::string> columns;
    bool seen = false;
    // The primary key wins wherever it stands in the map, else the first constraint met is taken.
    // With uk_a (a) followed by t_pkey (id), columns first holds a and is then replaced by id;
    // with uk_a (a) and uk_b (b) it stays at a.
    for (const auto& [name, cols] : **constraints) {
      if (name.ends_with("_pkey") || common::ToUpper(name) == "PRIMARY KEY") {
        columns = cols;
        break;
      }
      if (!seen) columns.insert(columns.end(), cols.begin(), cols.end());
      seen = true;
    }
    for (const std::string& c : columns)
      AddOrderItem(env.Arena, order,
                   ColumnRef(env.Arena, qualifier, NewCIStrPro(env.Arena, c, true)));
  }
  // One table with a registered key is enough to set the fallback aside, even when the other
  // tables have none.
  if (order != nullptr) {
    sel->OrderBy = order;
  } else if (fallback != nullptr) {
    sel->OrderBy = fallback;
  } else {
    // The columns the condition names (no position: the table may have
    // fewer columns), else no order.
    for (core::ColumnName* c : common::rewrite::ConditionColumns(
             sel->Where, [](const core::ColumnName& c) { return datetimeKeyword(c); }))
      AddOrderItem(env.Arena, sel->OrderBy, ColumnRef(env.Arena, c->Table, c->Name));
  }
}

// ---- UPDATE, DELETE, MERGE -----------------------------------------------------------

Result<oracle::SelectStmt*> RewriteUpdateStmt(const RewriteEnv& env, oracle::UpdateStmt* stmt) {
  common::Arena& arena = env.Arena;
  oracle::SelectStmt* sel = NewSelectAll(arena);
  sel->From = stmt->TableRefs;
  oracle::OrderByClause* fallback = nullptr;
  for (oracle::Assignment* a : stmt->List) {
    // An assignment to a column list, as in SET (a, b) = (SELECT ...), gives no order item. Its
    // columns still count as assigned further down.
    if (a->Column == nullptr || !a->Columns.empty()) continue;
    AddOrderItem(arena, fallback, ColumnRef(arena, a->Column->Table, a->Column->Name));
  }
  // The order reads the condition as the statement has it, for both images.
  sel->Where = stmt->Where;
  orderByClauseHandler(env, sel, fallback);
  // The before image leaves with the condition as written. The checks and the rewrite below
  // concern the after image alone, so a statement that passes here can still be refused when its
  // after image is built.
  if (env.Ctx.IsBefore) return sel;
  // The image runs after the statement, when the rows hold their new values:
  // only a condition that reads none of them finds the same rows.
  std::set<std::string, std::less<>> assigned;
  auto add = [&assigned](const auto& list) {
    for (oracle::Assignment* a : list) {
      if (a->Column != nullptr) assigned.insert(common::ToLower(a->Column->Name.O()));
      for (core::ColumnName* c : a->Columns) assigned.insert(common::ToLower(c->Name.O()));
    }
  };
  // An UPDATE inside a WITH query has also stored its new values by the time the image runs, so
  // its columns join the set.
  if (stmt->With != nullptr) {
    for (oracle::CommonTableExpression* cte : stmt->With->CTEs) {
      auto* upd =
          cte->Query == nullptr ? nullptr : core::dyn_cast<oracle::UpdateStmt>(cte->Query->Query);
      if (upd != nullptr) add(upd->List);
    }
  }
  add(stmt->List);
  std::vector<common::CIStrPro> names = ExtractFirstTableName(env, stmt->TableRefs).first;
  if (stmt->Where != nullptr) {
    // The check has to precede the rewrite, which can replace a comparison by TRUE_EXPR and so
    // hide the columns it reads.
    ChangedReadVisitor reads(assigned, names);
    (void)stmt->Where->Accept(reads);
    if (!reads.Why.empty()) throw MessageFailure{std::string(reads.Why)};
    stmt->Where = RewriteWhereCondition(env, stmt->Where, names, false);
    sel->Where = stmt->Where;
  }
  return sel;
}

namespace {

// Column references below binary operations, grouped by qualifier as written.
void columnsOfBinary(
    core::ExprNode* e,
    std::vector<std::pair<std::string_view, std::vector<core::ColumnName*>>>& groups) {
  core::ForEachBinaryOperand<oracle::BinaryOperationExpr>(e, [&groups](core::ExprNode* n) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
    if (c == nullptr || datetimeKeyword(*c->Name)) return;
    std::string_view q = c->Name->Table.O();
    // Qualifiers are compared as spelled, and groups keep the order in which they first appear.
    // Columns met as a.x, b.y, a.z end up ordered a.x, a.z, b.y.
    auto it =
        std::find_if(groups.begin(), groups.end(), [q](const auto& g) { return g.first == q; });
    if (it == groups.end()) it = groups.insert(groups.end(), {q, {}});
    it->second.push_back(c->Name);
  });
}

// The items name each column with its qualifier and name as written, quoting
// kept (schema dropped), so they print as the condition prints them.
oracle::OrderByClause* getOrderByClauseFromDeleteStmt(const RewriteEnv& env,
                                                      oracle::DeleteStmt* stmt) {
  // For another kind of condition, such as a lone IS NULL, there is no fallback, and
  // orderByClauseHandler collects the condition's columns itself.
  if (!core::isa<oracle::BinaryOperationExpr>(stmt->Where)) return nullptr;
  std::vector<std::pair<std::string_view, std::vector<core::ColumnName*>>> groups;
  columnsOfBinary(stmt->Where, groups);
  oracle::OrderByClause* order = nullptr;
  for (const auto& [q, columns] : groups) {
    for (core::ColumnName* c : columns)
      AddOrderItem(env.Arena, order, ColumnRef(env.Arena, c->Table, c->Name));
  }
  return order;
}

oracle::OrderByClause* getOrderByClauseFromMergeStmt(const RewriteEnv& env,
                                                     oracle::MergeStmt* stmt) {
  oracle::MergeClause* m = stmt->MergeUpdateInsert;
  oracle::OrderByClause* order = nullptr;
  if (m == nullptr) return nullptr;
  // The column list of the INSERT branch takes precedence. The SET columns serve when no such list
  // is written, and with neither the result is null.
  if (m->Insert != nullptr && !m->Insert->InsertColumnNames.empty()) {
    for (core::ColumnName* c : m->Insert->InsertColumnNames)
      AddOrderItem(env.Arena, order, ColumnRef(env.Arena, c->Table, c->Name));
    return order;
  }
  if (m->Update != nullptr) {
    for (oracle::Assignment* a : m->Update->SetList) {
      if (a->Column == nullptr) continue;
      AddOrderItem(env.Arena, order, ColumnRef(env.Arena, a->Column->Table, a->Column->Name));
    }
  }
  return order;
}

}  // namespace

Result<oracle::SelectStmt*> RewriteDeleteStmt(const RewriteEnv& env, oracle::DeleteStmt* stmt) {
  oracle::SelectStmt* sel = NewSelectAll(env.Arena);
  sel->From = stmt->TableRefs;
  std::vector<common::CIStrPro> names = ExtractFirstTableName(env, stmt->TableRefs).first;
  if (stmt->Where != nullptr) {
    // The rewrite works in place, so the fallback order below reads nested operands already
    // rewritten: for an ignored c, c = 1 AND id = 2 is ordered by id alone.
    sel->Where = RewriteWhereCondition(env, stmt->Where, names, false);
  }
  orderByClauseHandler(env, sel, getOrderByClauseFromDeleteStmt(env, stmt));
  return sel;
}

Result<oracle::SelectStmt*> RewriteMergeStmt(const RewriteEnv& env, oracle::MergeStmt* stmt) {
  common::Arena& arena = env.Arena;
  oracle::SelectStmt* sel = NewSelectAll(arena);
  oracle::TableSource* target = stmt->InsertTarget;
  common::CIStrPro name;
  // An alias hides the table name in the query, so the wildcard must use it when there is one.
  if (target != nullptr && !target->AsName().O.empty()) {
    name = target->AsName();
  } else if (auto* t =
                 target == nullptr ? nullptr : core::dyn_cast<core::TableName>(target->Source)) {
    name = t->Name;
  }
  // A double-quoted name stays as written; another one is written in lower case.
  sel->Fields->Fields[0]->WildCard()->Table =
      name.DoubleQuoted ? name : common::NewCIStrPro(arena, common::ToLower(name.O), false);
  // MERGE INTO t a USING s b ON (a.id = b.id) becomes SELECT a.* FROM t a, s b WHERE a.id = b.id.
  // The join finds the target rows, and the qualified wildcard leaves out the columns of s.
  auto* left = arena.New<oracle::TableSource>();
  left->Source = target;
  auto* right = arena.New<oracle::TableSource>();
  right->Source = stmt->UsingSource;
  auto* join = arena.New<oracle::Join>();
  join->Left = left;
  join->Right = right;
  join->Tp = oracle::CommaJoin;
  sel->From = arena.New<oracle::TableRefsClause>();
  sel->From->TableRefs = join;
  if (core::isa<oracle::BinaryOperationExpr>(stmt->BracketsOn)) sel->Where = stmt->BracketsOn;
  orderByClauseHandler(env, sel, getOrderByClauseFromMergeStmt(env, stmt));
  return sel;
}

}  // namespace quorin::family::to_oracle::images
