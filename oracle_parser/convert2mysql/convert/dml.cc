// INSERT, UPDATE, DELETE and CALL, converted field by field, and their
// RETURNING clause.
#include <algorithm>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/dml_fields.h"
#include "common/strfmt/strfmt.h"
#include "family/shared/inline_view.h"
#include "family/to_mysql/builders.h"
#include "family/to_mysql/shared.h"
#include "oracle_parser/convert2mysql/convert/dml.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

// The %s takes v.TargetDialect in ConvReturningClause; the two messages after it are used as they
// stand.
constexpr std::string_view kReturningInto =
    "在目标转换语句[%s]中不支持 RETURNING INTO ！建议：执行后另行查询所需的值.";
constexpr std::string_view kReturningCount =
    "return/returning xxx into yyy 子句中,xxx 与 yyy "
    "数量应保持一致,建议：检查 return/returning "
    "子句中指定的字段数量与 into "
    "子句中变量的数量是否相同，确保每个返回字段都有对应的接收变量，两者数量严格匹配.";
constexpr std::string_view kReturningTarget =
    "return/returning xxx into yyy 子句中,yyy 只能为变量,不能为常量,函数等其他表达式,建议：确保 "
    "into 子句中仅使用变量来接收 return/returning "
    "子句返回的结果，避免使用常量、函数或其他表达式作为接收对象，以符合语法要求.";

// The WHERE of an UPDATE or DELETE; a ROWNUM comparison in it gives the
// returned row limit.
Result<mysql_out::Limit*> dmlWhere(FuncConverterVisitor& v, core::ExprNode* in,
                                   core::ExprNode*& out) {
  RownumScope rownum(v);
  // Conversion must come before RowNumDmlLimit, because it may rewrite the Oracle condition in
  // place: rownumRules turns 5 >= ROWNUM into ROWNUM <= 5, and the limit is then read from that
  // normalised form.
  QUORIN_TRY(out, ConvExprNode(v, in));
  return RowNumDmlLimit(v, in, out);
}

// Puts a ROWNUM row limit on a single-table statement.
Status dmlRownumLimit(mysql_out::Limit* rownum, mysql_out::Limit*& limit, bool multiTable) {
  // No ROWNUM comparison leaves the statement's own limit as it is. The callers convert the
  // explicit LIMIT and copy the multi-table flag first, since both decide here whether the ROWNUM
  // limit can be taken.
  if (rownum == nullptr) return Status();
  if (limit != nullptr) {
    return NotSupport(std::string(kRownumBesideRowLimit));
  }
  if (multiTable) return NotSupport("不支持多表 UPDATE/DELETE 中的 ROWNUM，建议：改为单表语句");
  limit = rownum;
  return Status();
}

// The lower-case names of the columns an expression reads, subqueries
// included.
class ReadColumns final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n); c != nullptr && c->Name != nullptr) {
      // The table qualifier is dropped, so t.a and x.a both count as a read of a. That can only
      // add ordering constraints in AssignmentsReadOldValues, never lose one.
      Names.push_back(c->Name->Name.L());
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::vector<std::string_view> Names;
};

// The lower-case names of the tables a condition's subqueries read.
class ReadTables final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    // Only the bare table name is kept, without its schema, so a table of the same name in another
    // schema counts as the same table.
    if (auto* t = core::dyn_cast<core::TableName>(n)) Names.push_back(t->Name.L);
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::vector<std::string_view> Names;
};

// Whether a subquery of the UPDATE's SET values or WHERE reads the table it
// updates.
bool updateReadsItself(oracle::UpdateStmt* in, std::string_view table) {
  // Walks the Oracle tree, not the converted one. The UPDATE's own target is not visited, since
  // only the SET values and the WHERE are walked, so a match comes from a query nested in them.
  ReadTables rt;
  for (oracle::Assignment* asg : in->List) {
    if (asg != nullptr && asg->Expr != nullptr) (void)asg->Expr->Accept(rt);
  }
  if (in->Where != nullptr) (void)in->Where->Accept(rt);
  for (std::string_view t : rt.Names) {
    if (t == table) return true;
  }
  return false;
}

mysql_out::SelectField* namedField(Arena& a, core::ExprNode* e, std::string_view name) {
  auto* f = a.New<mysql_out::SelectField>();
  f->Expr = e;
  f->SetAsName(a, common::NewCIStrPro(a, name, false));
  return f;
}

core::ColumnNameExpr* qualifiedColumn(Arena& a, const common::CIStrPro& table,
                                      std::string_view name) {
  auto* c = a.New<core::ColumnNameExpr>();
  c->Name = a.New<core::ColumnName>();
  c->Name->Table = table;
  c->Name->Name = common::NewCIStrPro(a, name, false);
  return c;
}

// Wraps one source as a FROM clause whose join has only a left side. A null as leaves the source
// without an alias; updateFromValuesRead passes null for a plain table and quo_upd for its derived
// table.
mysql_out::TableRefsClause* refsOf(Arena& a, core::Node* source, const common::CIStrPro* as) {
  auto* ts = a.New<mysql_out::TableSource>();
  ts->Source = source;
  if (as != nullptr) ts->SetAsName(a, *as);
  auto* join = a.New<mysql_out::Join>();
  join->Left = ts;
  auto* refs = a.New<mysql_out::TableRefsClause>();
  refs->TableRefs = join;
  return refs;
}

constexpr std::string_view kUpdateValues = "quo_upd";
constexpr std::string_view kUpdateRowId = "quo_rid";

// UPDATE t SET c = e WHERE w as UPDATE t SET c = quo_upd.quo_v1 FROM (SELECT
// t.rowid AS quo_rid, e AS quo_v1 FROM t WHERE w) AS quo_upd WHERE t.rowid =
// quo_upd.quo_rid: the values and the rows are read before any row changes.
Status updateFromValuesRead(FuncConverterVisitor& v, mysql_out::UpdateStmt* out) {
  Arena& a = v.A();
  mysql_out::Join* j = out->TableRefs == nullptr ? nullptr : out->TableRefs->TableRefs;
  // A set right side means a join, and the rewrite needs exactly one plain table: its row id is
  // what ties each computed row back to the row to change.
  auto* target = j == nullptr || j->Right != nullptr
                     ? nullptr
                     : core::dyn_cast<mysql_out::TableSource>(j->Left);
  auto* table = target == nullptr ? nullptr : core::dyn_cast<core::TableName>(target->Source);
  // A limit is refused here too, including one that came from ROWNUM, because ConvUpdateStmt
  // stores it in out->Limit before it calls this.
  if (table == nullptr || out->Limit != nullptr || out->From != nullptr) {
    return NotSupport(
        "不支持子查询读取被更新表的该 UPDATE（目标库的子查询会读到本语句已修改的行）,"
        "建议：先把新值存入临时表，再按临时表更新.");
  }
  // Once a table has an alias, SQL knows it by that alias alone. The same qualifier serves inside
  // the derived table and in the outer WHERE, because both read the table under the same name.
  const common::CIStrPro qualifier = target->AsName().NotBlank() ? target->AsName() : table->Name;
  auto* sel = a.New<mysql_out::SelectStmt>();
  sel->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  sel->Fields = a.New<mysql_out::FieldList>();
  sel->Fields->Fields.push_back(
      a, namedField(a, qualifiedColumn(a, qualifier, v.Target().RowIdColumn), kUpdateRowId));
  const common::CIStrPro values = common::NewCIStrPro(a, kUpdateValues, false);
  for (std::size_t i = 0; i < out->List.size(); ++i) {
    mysql_out::Assignment* asg = out->List[i];
    if (asg == nullptr) continue;
    // The joined string is a temporary, so its text is copied into the arena before name views it.
    // Names follow the position in the list: the first assignment gives quo_v1, the second quo_v2.
    std::string_view name = a.CopyText("quo_v" + std::to_string(i + 1));
    // The value expression moves into the select list before the assignment is pointed at the
    // derived column. In the other order the original expression would be lost.
    sel->Fields->Fields.push_back(a, namedField(a, asg->Expr, name));
    asg->Expr = qualifiedColumn(a, values, name);
  }
  const common::CIStrPro* as = target->AsName().NotBlank() ? &target->AsName() : nullptr;
  sel->From = refsOf(a, table, as);
  // The original condition moves inside the derived table, where it picks the rows. The outer
  // WHERE is then replaced by the row id match alone, so the condition is not tested again on
  // changed rows.
  sel->Where = out->Where;
  out->From = refsOf(a, sel, &values);
  out->Where = family::to_mysql::NewMyBinary(a, mysql_op::EQ,
                                             qualifiedColumn(a, qualifier, v.Target().RowIdColumn),
                                             qualifiedColumn(a, values, kUpdateRowId));
  return Status();
}

constexpr std::string_view kDeleteReadsItself =
    "不支持带别名且子查询读取同一张表的 DELETE（目标库不允许多表 DELETE "
    "的子查询读取被删除的表）,建议：先把子查询的结果存入临时表，再按临时表删除.";

constexpr std::string_view kSetCycle =
    "不支持 SET 子句中互相读取对方旧值的赋值（如 SET a = b, b = "
    "a）,建议：借助临时列或拆分为多条语句改写.";

}  // namespace

// A topological sort over the assignments. For SET b = 1, a = b the second reads b, so the first
// waits for it and the result is a = b, b = 1. With no such dependency the written order stays.
// The list is replaced only on success; a refusal leaves it untouched.
Status AssignmentsReadOldValues(FuncConverterVisitor& v, core::List<mysql_out::Assignment*>& list) {
  if (!v.Target().SetReadsAssignedValues || list.size() < 2) return Status();
  const std::size_t n = list.size();
  std::vector<std::vector<std::string_view>> reads(n);
  for (std::size_t i = 0; i < n; ++i) {
    // One incomplete assignment ends the whole check with the order unchanged, so the loops below
    // can read Column and Expr without testing them.
    if (list[i] == nullptr || list[i]->Column == nullptr || list[i]->Expr == nullptr) {
      return Status();
    }
    ReadColumns rc;
    (void)list[i]->Expr->Accept(rc);
    reads[i] = std::move(rc.Names);
  }
  // i waits for j when j reads the column that i assigns: the lowest ready
  // assignment goes next, each edge counted once.
  std::unordered_map<std::string_view, std::vector<std::size_t>> assigners;
  // A column assigned twice keeps both positions, so a reader of that column goes before both of
  // them.
  for (std::size_t i = 0; i < n; ++i) assigners[list[i]->Column->Name.L()].push_back(i);
  std::vector<std::vector<std::size_t>> after(n);
  std::vector<std::size_t> waiting(n, 0);
  for (std::size_t j = 0; j < n; ++j) {
    // Sorting and removing duplicates leaves each column once: a = b + b adds one entry for b to
    // after[j], not two.
    std::sort(reads[j].begin(), reads[j].end());
    reads[j].erase(std::unique(reads[j].begin(), reads[j].end()), reads[j].end());
    for (std::string_view col : reads[j]) {
      auto at = assigners.find(col);
      if (at == assigners.end()) continue;
      for (std::size_t i : at->second) {
        // An assignment that reads its own column, such as a = a + 1, already sees the old value,
        // so it must not wait for itself.
        if (i == j) continue;
        after[j].push_back(i);
        ++waiting[i];
      }
    }
  }
  // A min-heap of positions: among the assignments free to go, the earliest written is taken
  // first, which makes the result the same on every run.
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
  for (std::size_t i = 0; i < n; ++i) {
    if (waiting[i] == 0) ready.push(i);
  }
  core::List<mysql_out::Assignment*> ordered;
  ordered.reserve(v.A(), static_cast<uint32_t>(n));
  while (!ready.empty()) {
    const std::size_t pick = ready.top();
    ready.pop();
    ordered.push_back(v.A(), list[pick]);
    for (std::size_t i : after[pick]) {
      if (--waiting[i] == 0) ready.push(i);
    }
  }
  // Assignments in a cycle never reach a waiting count of 0. For SET a = b, b = a both start at 1,
  // nothing is ready, and ordered holds 0 of 2 entries.
  if (ordered.size() != n) return NotSupport(std::string(kSetCycle));
  list = ordered;
  return Status();
}

namespace {

// The conv argument sets how the assigned column is treated: INSERT passes ConvAssignment for its
// SET and ON DUPLICATE lists, UPDATE passes ConvAssignmentForUpdate. The first assignment that
// fails to convert stops the statement.
Status dmlAssignments(FuncConverterVisitor& v, const core::List<oracle::Assignment*>& in,
                      core::List<mysql_out::Assignment*>& out,
                      Result<mysql_out::Assignment*> (*conv)(FuncConverterVisitor&,
                                                             oracle::Assignment*)) {
  return common::convert::ConvList(v.A(), in, out,
                                   [&](oracle::Assignment* a) { return conv(v, a); });
}

// The SET (a, b) = (subquery) form has no MySQL counterpart.
Status dmlSingleColumn(const oracle::Assignment* in) {
  // Both assignment converters call this first, so they can read in->Column without a null test of
  // their own.
  if (in == nullptr || in->Column == nullptr || !in->Columns.empty() || !in->Action.empty()) {
    return NotSupport(
        "不支持 SET (列1, 列2) = (子查询) 的赋值形式,建议：改写为逐列赋值 SET 列1 = (子查询), 列2 "
        "= "
        "(子查询).");
  }
  return Status();
}

// The alias a RETURNING value takes from its INTO target.
Result<std::string> dmlReturningName(core::ExprNode* e) {
  // A variable gives its name as written. A column name, which is how a record field can parse,
  // gives its lower-case parts joined by dots, so INTO Rec.Id yields rec.id. Anything else, such
  // as a literal or a call, is refused.
  if (auto* var = core::dyn_cast<oracle::VariableExpr>(e)) return std::string(var->Name);
  auto* col = core::dyn_cast<core::ColumnNameExpr>(e);
  if (col == nullptr || col->Name == nullptr) {
    return std::unexpected(ConversionFailure(kReturningTarget));
  }
  std::string name;
  if (!col->Name->Schema.L().empty()) name.append(col->Name->Schema.L()).append(".");
  if (!col->Name->Table.L().empty()) name.append(col->Name->Table.L()).append(".");
  return name.append(col->Name->Name.L());
}

}  // namespace

Result<core::List<core::ExprNode*>> ConvExprRow(FuncConverterVisitor& v,
                                                const core::List<core::ExprNode*>& row) {
  // The scope lasts for one row, as ConvInsertStmt calls this once per VALUES row. In Oracle, all
  // NEXTVAL references to one sequence within a row give the same value, while the next row gets a
  // new one.
  NextvalRowScope nextval(v);
  core::List<core::ExprNode*> out;
  QUORIN_PASS(common::convert::ConvList(v.A(), row, out,
                                        [&](core::ExprNode* e) { return ConvExprNode(v, e); }));
  return out;
}

core::ColumnName* ConvColumnNameForUpdate(FuncConverterVisitor& v, core::ColumnName* n) {
  return common::convert::ColumnNameForUpdate(v, n);
}

Result<mysql_out::Assignment*> ConvAssignment(FuncConverterVisitor& v, oracle::Assignment* in) {
  QUORIN_PASS(dmlSingleColumn(in));
  auto* out = v.A().New<mysql_out::Assignment>();
  out->Column = ConvColumnName(v, in->Column);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<mysql_out::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v,
                                                       oracle::Assignment* in) {
  QUORIN_PASS(dmlSingleColumn(in));
  auto* out = v.A().New<mysql_out::Assignment>();
  out->Column = ConvColumnNameForUpdate(v, in->Column);
  // Runs on the column already converted for the target; ConvAssignment has no such step, so an
  // INSERT's SET columns keep what ConvColumnName gives them.
  if (v.Target().SingleTableUpdateDelete) DropColumnQualifiers(out->Column);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<mysql_out::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v,
                                                        oracle::DeleteTableList* in) {
  if (in == nullptr) return nullptr;
  return family::to_mysql::CopyDeleteTableList(v, in);
}

Result<mysql_out::ReturningClause*> ConvReturningClause(FuncConverterVisitor& v,
                                                        oracle::ReturningClause* in) {
  if (in == nullptr) return nullptr;
  if (!v.Target().ReturningIntoAsAliases) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(kReturningInto, v.TargetDialect)));
  }
  Arena& a = v.A();
  const std::size_t n = in->ExprList.size();
  // An absent INTO list counts as 0 targets, so RETURNING a without INTO fails the count check.
  // After the check, index i is valid in both lists and pairs each value with its target.
  const std::size_t into =
      in->DataItemFieldList == nullptr ? 0 : in->DataItemFieldList->Fields.size();
  if (n != into) return std::unexpected(ConversionFailure(kReturningCount));
  auto* out = a.New<mysql_out::ReturningClause>();
  out->Fields.reserve(a, static_cast<uint32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    oracle::SelectField* target = in->DataItemFieldList->Fields[i];
    QUORIN_TRY(std::string name, dmlReturningName(target == nullptr ? nullptr : target->Expr));
    auto* f = a.New<mysql_out::SelectField>();
    QUORIN_TRY(f->Expr, ConvExprNode(v, in->ExprList[i]));
    f->SetAsName(a, common::NewCIStrPro(a, name, false));
    out->Fields.push_back(a, f);
  }
  return out;
}

Result<mysql_out::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, oracle::InsertStmt* in) {
  Arena& a = v.A();
  // The hint skips the rows a unique index refuses; the targets' IGNORE also
  // turns bad values and NOT NULL errors into warnings, and without it the
  // statement stops at the first duplicate.
  for (const oracle::TableOptimizerHint* h : in->TableHints) {
    // Checked before anything is built, since the hint changes which rows are inserted and cannot
    // just be dropped.
    if (h != nullptr && h->HintName.L == common::constant::IgnoreRowOnDupkeyIndex) {
      return std::unexpected(NotSupport(
          "不支持 IGNORE_ROW_ON_DUPKEY_INDEX 提示（目标库没有只跳过重复键行的 INSERT，INSERT "
          "IGNORE "
          "还会把错误值和 NOT NULL 错误变成警告）,建议：先用 NOT EXISTS 子查询去掉已存在的键，"
          "再插入其余的行."));
    }
  }
  auto* out = a.New<mysql_out::InsertStmt>();
  out->IsReplace = in->IsReplace;
  out->IgnoreErr = in->IgnoreErr;
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, in->Table));
  out->ColumnsPresent = in->ColumnsPresent;
  out->Columns.reserve(a, static_cast<uint32_t>(in->Columns.size()));
  for (core::ColumnName* c : in->Columns) {
    core::ColumnName* col = ConvColumnName(v, c);
    DropColumnQualifiers(col);
    out->Columns.push_back(a, col);
  }
  // Each VALUES row converts through ConvExprRow. For INSERT ... SELECT the rows come from
  // in->Select below instead, and ConvResultSetNode returns null when there is no query.
  QUORIN_PASS(common::convert::ConvList(
      a, in->Lists, out->Lists,
      [&](const core::List<core::ExprNode*>& row) { return ConvExprRow(v, row); }));
  QUORIN_PASS(dmlAssignments(v, in->Setlist, out->Setlist, ConvAssignment));
  out->Priority = in->Priority;
  QUORIN_PASS(dmlAssignments(v, in->OnDuplicate, out->OnDuplicate, ConvAssignment));
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  // A blank partition name is passed over without an error. A named one is refused where the
  // target has no partitions, because dropping it would lose the check that rows belong there.
  if (in->Partition != nullptr && in->Partition->PartitionName.NotBlank()) {
    if (v.Target().NoPartitions) {
      return std::unexpected(NotSupport(common::strfmt::Sprintf(
          "在目标转换语句[%s]中不支持 INSERT ... PARTITION ！建议：去掉 PARTITION 子句.",
          v.TargetDialect)));
    }
    out->PartitionNames.push_back(a, common::NewCIStrPro(a, in->Partition->PartitionName.O, false));
  }
  QUORIN_TRY(out->Returning, ConvReturningClause(v, in->Returning));
  return out;
}

Result<mysql_out::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, oracle::UpdateStmt* in) {
  // Without it the statement would update other rows.
  if (in->From != nullptr) return std::unexpected(NotConvertedYet("UPDATE ... FROM"));
  if (in->TableRefs != nullptr && family::shared::ChangesInlineView(in->TableRefs->TableRefs)) {
    return std::unexpected(family::shared::InlineViewTarget("UPDATE"));
  }
  auto* out = v.A().New<mysql_out::UpdateStmt>();
  // Opened before the table references convert and kept to the end of the function, so that SET,
  // WHERE, ORDER BY and RETURNING all convert with the updated tables in view.
  TablesScope tables(v, in->TableRefs);
  QUORIN_TRY(out->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  {
    // A CHAR column's value is stored with its padding, as Oracle reads it.
    PadScope pad(v, v.Target().TextComparesPadded ? v.TablesCtx : nullptr);
    // The enclosing block ends the padding before the WHERE converts, because conditions compare
    // CHAR columns unpadded.
    QUORIN_PASS(dmlAssignments(v, in->List, out->List, ConvAssignmentForUpdate));
  }
  // Must follow the conversion, as it reorders the output list, and come before
  // updateFromValuesRead, which replaces the values with quo_upd columns and numbers them in the
  // final order.
  QUORIN_PASS(AssignmentsReadOldValues(v, out->List));
  QUORIN_TRY(mysql_out::Limit * rownum, dmlWhere(v, in->Where, out->Where));
  QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
  QUORIN_PASS(OrderNullsAsOracle(v, out->Order, {}));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  out->IgnoreErr = in->IgnoreErr;
  out->MultipleTable = in->MultipleTable;
  QUORIN_PASS(dmlRownumLimit(rownum, out->Limit, out->MultipleTable));
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  QUORIN_TRY(out->Returning, ConvReturningClause(v, in->Returning));
  // Comes last because the rewrite moves the finished WHERE and SET values into a derived table
  // and must see the final limit. Only the leftmost table is tested for being read again.
  if (v.Target().UpdateReadsChangedRows && in->TableRefs != nullptr &&
      in->TableRefs->TableRefs != nullptr) {
    auto* ts = core::dyn_cast<oracle::TableSource>(in->TableRefs->TableRefs->Left);
    auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
    if (t != nullptr && updateReadsItself(in, t->Name.L)) {
      QUORIN_PASS(updateFromValuesRead(v, out));
    }
  }
  return out;
}

Result<mysql_out::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, oracle::DeleteStmt* in) {
  // Rows of every partition would go.
  if (in->Partition != nullptr) return std::unexpected(NotConvertedYet("DELETE ... PARTITION"));
  Arena& a = v.A();
  auto* out = a.New<mysql_out::DeleteStmt>();
  TablesScope tables(v, in->TableRefs);
  // Fills the output's table references and its list of tables to delete from; the alias step
  // below looks at out->Tables to see whether that list is already set.
  QUORIN_PASS(common::convert::ConvDeleteTables(v, in, out));
  QUORIN_TRY(mysql_out::Limit * rownum, dmlWhere(v, in->Where, out->Where));
  QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
  QUORIN_PASS(OrderNullsAsOracle(v, out->Order, {}));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  out->IgnoreErr = in->IgnoreErr;
  out->Quick = in->Quick;
  out->IsMultiTable = in->IsMultiTable;
  QUORIN_PASS(dmlRownumLimit(rownum, out->Limit, out->IsMultiTable));
  out->BeforeFrom = in->BeforeFrom;
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  oracle::Join* join = in->TableRefs == nullptr ? nullptr : in->TableRefs->TableRefs;
  auto* first = join == nullptr ? nullptr : core::dyn_cast<oracle::TableSource>(join->Left);
  // A single-table DELETE with an alias is turned into the multi-table form, unless the statement
  // already names its tables or the target takes only single-table deletes.
  if (first != nullptr && first->AsName().NotBlank() && out->Tables == nullptr &&
      !v.Target().SingleTableUpdateDelete) {
    // The multi-table form takes neither ORDER BY nor LIMIT.
    if (out->Order != nullptr || out->Limit != nullptr) {
      return std::unexpected(NotConvertedYet("带别名的 DELETE ... ORDER BY/LIMIT"));
    }
    // Nor a subquery reading the table it deletes from (error 1093).
    auto* table = core::dyn_cast<core::TableName>(first->Source);
    if (table != nullptr && in->Where != nullptr) {
      ReadTables rt;
      (void)in->Where->Accept(rt);
      for (std::string_view t : rt.Names) {
        // The real table name is compared, not the alias: DELETE FROM t x WHERE id IN (SELECT id
        // FROM t) is refused because the subquery names t.
        if (t == table->Name.L) return std::unexpected(NotSupport(std::string(kDeleteReadsItself)));
      }
    }
    family::to_mysql::DeleteThroughAlias(a, out, first->AsName().O);
  }
  QUORIN_TRY(out->Returning, ConvReturningClause(v, in->Returning));
  return out;
}

Result<mysql_out::CallStmt*> ConvCallStmt(FuncConverterVisitor& v, oracle::CallStmt* in) {
  if (in->Procedure == nullptr) return std::unexpected(NotConvertedYet("CALL"));
  // Changes the source node before it converts. ConvFuncCallExpr then fails if the name converts
  // to something other than a plain call, so a procedure named like a built-in function is
  // reported instead of being replaced by an expression.
  in->Procedure->Tp = oracle::FuncCallExprTypeKeyword;
  auto* out = v.A().New<mysql_out::CallStmt>();
  QUORIN_TRY(out->Procedure, ConvFuncCallExpr(v, in->Procedure));
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
