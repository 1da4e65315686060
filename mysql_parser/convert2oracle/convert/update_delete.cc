// Single-table UPDATE and DELETE: ORDER BY and LIMIT through a row
// identifier subquery where the target has no row limit on the statement,
// UPDATE IGNORE without IGNORE where no key column is assigned.
#include <string>

#include "common/ast/join_sources.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/derived_maps.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;

namespace {

// The table sources of a statement's joins (not those inside a derived table).
core::List<oracle::TableSource*> sourcesOf(Arena& a, oracle::TableRefsClause* refs) {
  // A null table clause gives an empty list, which the callers handle like a source that is not a
  // plain table: they refuse the statement.
  core::List<oracle::TableSource*> out;
  if (refs != nullptr) {
    core::ForEachTableSource<oracle::TableSource, oracle::Join>(
        refs->TableRefs, [&](oracle::TableSource* ts) { out.push_back(a, ts); });
  }
  return out;
}

Error severalTablesRefused(std::string_view stmt) {
  return NotSupport(
      std::string(stmt).append(" 多表形式暂不支持转换到目标库，建议：拆分为单表语句"));
}

// Whether the SET list assigns a column of a key constraint of the table.
Result<bool> needUpdateUniqueKey(FuncConverterVisitor& v, core::TableName* t,
                                 const core::List<oracle::Assignment*>& sets) {
  const std::string table = RegistryName(v, t->Name);
  auto entity = EntityOf(v, common::ToLower(t->Schema().O));
  if (TableEntry(entity->AllColumnsMap, table) == nullptr) {
    // A table the registry does not know is an error, not a "no": answering false would let the
    // caller drop IGNORE from an UPDATE that may well assign a key.
    return std::unexpected(UnexpectedErr(
        common::strfmt::Sprintf("未获取到表[%s]中列的相关信息，请检查元数据功能是否正常", table)));
  }
  // Here the table is known, so a missing entry means it has no constraint columns that an
  // assignment could touch.
  auto cons = TableEntry(entity->ConstraintColumnMap, table);
  if (cons == nullptr) return false;
  // One column of a composite key is enough: with a key on (a, b), SET b = 1 answers true, since
  // changing b alone can already collide with another row.
  for (const auto& [name, columns] : *cons) {
    for (oracle::Assignment* s : sets) {
      if (s->Column == nullptr) continue;
      const std::string c = RegistryName(v, s->Column->Name.Get());
      for (const std::string& k : columns) {
        if (k == c) return true;
      }
    }
  }
  return false;
}

// WHERE rowid IN (SELECT <qualifier>.rowid AS rid FROM ... WHERE ... ORDER
// BY ... LIMIT ...): the statement's condition, order and limit move into
// the subquery.
template <class Stmt>
void rowidSubquery(Arena& a, Stmt* o, std::string_view rowid, std::string_view qualifier,
                   std::string_view alias) {
  // UPDATE t SET a = 1 WHERE b > 5 ORDER BY c LIMIT 3 gets the condition rowid IN (SELECT t.rowid
  // AS rid FROM t WHERE b > 5 ORDER BY c LIMIT 3). The caller must have converted all three
  // clauses before this runs, because they are moved as they stand.
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(
      a, OraField(a, ColumnRef(a, qualifier, rowid),
                  alias.empty() ? CIStrPro{} : common::NewCIStrPro(a, alias, false)));
  oracle::SelectStmt* s = OraSelect(a, fields, o->TableRefs);
  s->Where = o->Where;
  s->OrderBy = o->Order;
  s->Limit = o->Limit;
  // The subquery now holds the order and the limit; left on the statement too, they would print a
  // second time where the target takes no row limit.
  o->Order = nullptr;
  o->Limit = nullptr;
  auto* sub = a.New<oracle::SubqueryExpr>();
  sub->Query = s;
  sub->MultiRows = true;
  auto* in = a.New<oracle::PatternInExpr>();
  in->Expr = ColumnRef(a, {}, rowid);
  in->Sel = sub;
  // Assigned last, because the subquery took over the old condition above and this overwrites it.
  o->Where = in;
}

// The configured ON UPDATE columns of the table are set when not assigned.
Status onUpdateColumns(FuncConverterVisitor& v, mysql::UpdateStmt* in, oracle::UpdateStmt* o) {
  const Mysql2OraRow& row = v.Target();
  if (row.OnUpdateColumns == OnUpdateColumn::None) return Status();
  Arena& a = v.A();
  core::List<mysql::TableSource*> tables;
  mysql::Join* j = in->TableRefs == nullptr ? nullptr : in->TableRefs->TableRefs;
  if (j == nullptr) return Status();
  if (auto* inner = core::dyn_cast<mysql::Join>(j->Left)) {
    if (auto* ts = core::dyn_cast<mysql::TableSource>(inner->Left)) tables.push_back(a, ts);
    if (auto* ts = core::dyn_cast<mysql::TableSource>(j->Right)) tables.push_back(a, ts);
  } else if (auto* ts = core::dyn_cast<mysql::TableSource>(j->Left)) {
    tables.push_back(a, ts);
  }
  const common::OnUpdateColumns& configured = common::OnUpdateColumnMap.Get();
  for (mysql::TableSource* ts : tables) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    // Derived tables and unnamed sources have no configured columns.
    if (t == nullptr || !t->Name.NotBlank()) continue;
    // The lookup goes by the lower-cased table name alone; the schema takes no part in it.
    auto columns = configured.find(common::ToLower(t->Name.O));
    if (columns == configured.end()) continue;
    for (const auto& [column, precision] : columns->second) {
      // MySQL leaves an ON UPDATE column alone when the statement assigns it, so an explicit value
      // wins. The test reads the source's SET list, so columns appended here do not count as
      // assigned.
      bool assigned = false;
      for (mysql::Assignment* s : in->List) {
        assigned = assigned || (s->Column != nullptr && s->Column->Name.Get().L == column);
      }
      if (assigned) continue;
      auto* set = a.New<oracle::Assignment>();
      set->Column = a.New<core::ColumnName>();
      set->Column->Name = common::NewCIStrPro(a, column, false);
      if (row.OnUpdateColumns == OnUpdateColumn::CurrentTimestamp) {
        auto* f = a.New<oracle::FuncCallExpr>();
        // The configured precision becomes the argument: 3 gives CURRENT_TIMESTAMP(3).
        f->FnName = common::CIStr{"CURRENT_TIMESTAMP", "current_timestamp"};
        f->Args.push_back(a, common::convert::NewIntLiteral(a, precision));
        set->Expr = f;
      } else {
        // The bare keyword: these targets reject SYSDATE().
        auto* d = a.New<core::DummyExprNode>();
        d->ExprPlain = "SYSDATE";
        set->Expr = d;
      }
      o->List.push_back(a, set);
    }
  }
  return Status();
}

}  // namespace

namespace {

// The rows an UPDATE or DELETE of refs writes, while its condition converts.
class WritesScope {
 public:
  // Publishes its own rows_ through v.Writes for as long as the object lives, so code converting
  // the condition can see which table is being written. Keep it in a block around ConvCondition
  // only.
  WritesScope(FuncConverterVisitor& v, std::string_view stmt, mysql::TableRefsClause* refs)
      : v_(v) {
    rows_.Stmt = stmt;
    DmlTable t = DmlTableOf(v, refs);
    // The name is tested first because callers pass null refs when there is no single written
    // table. For a null clause or a join only Stmt is filled in.
    if (t.Name != nullptr && refs->TableRefs->Right == nullptr) {
      // The replacement text of a DELETE of mysql.user reads its condition.
      if (v.Target().MysqlUserDeleteReplaced && t.Schema == "mysql" &&
          common::ToLower(t.Name->Name.O) == "user") {
        // Leaves before v.Writes is set, so this condition converts as if no table were being
        // written.
        return;
      }
      rows_.Schema = t.Schema;
      // Rows are known by the alias where there is one: UPDATE Orders AS O gives the qualifier
      // "o", and without the alias it is "orders".
      rows_.Table = t.Table;
      rows_.Qualifier =
          common::ToLower(t.Source->AsName().NotBlank() ? t.Source->AsName().O : t.Name->Name.O);
    }
    v.Writes = &rows_;
  }
  // Resets to null and not to an earlier value, so two scopes on one visitor must not nest.
  ~WritesScope() { v_.Writes = nullptr; }
  // v.Writes points into this object; a copy's destructor would clear the pointer while the first
  // scope is still in use.
  WritesScope(const WritesScope&) = delete;
  WritesScope& operator=(const WritesScope&) = delete;

 private:
  FuncConverterVisitor& v_;
  WrittenRows rows_;
};

Error returningRefused() {
  return NotSupport("UPDATE/DELETE 的 RETURNING 子句暂不支持转换到目标库，建议：改为单独查询");
}

// RETURNING of an UPDATE or DELETE, on a target that prints it.
Result<oracle::ReturningClause*> convReturning(FuncConverterVisitor& v,
                                               mysql::ReturningClause* in) {
  // No clause is no error on any target; the refusal below is only for a RETURNING that was
  // written.
  if (in == nullptr) return nullptr;
  // Either INTO list makes the clause unprintable, even on a target that keeps RETURNING.
  if (!v.Target().DmlReturningKept || !in->DataItemList.empty() ||
      (in->DataItemFieldList != nullptr && !in->DataItemFieldList->Fields.empty())) {
    return std::unexpected(returningRefused());
  }
  Arena& a = v.A();
  auto* out = a.New<oracle::ReturningClause>();
  out->Returning = in->Returning;
  for (core::ExprNode* e : in->ExprList) {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, e));
    out->ExprList.push_back(a, c);
  }
  return out;
}

// The UPDATE with its tables and assignments converted, the ON UPDATE
// columns among them.
Result<oracle::UpdateStmt*> tablesAndAssignments(FuncConverterVisitor& v, mysql::UpdateStmt* in) {
  Arena& a = v.A();
  auto* o = a.New<oracle::UpdateStmt>();
  QUORIN_TRY(o->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  // A date text stored into a date or timestamp column of the updated
  // table is that type's literal.
  std::shared_ptr<const common::rewrite::OrderedMap<std::string>> columns;
  // Only a single table is looked up. For a join, or a table the registry does not list, columns
  // stays null and the assigned values stay as converted.
  if (v.Target().DateTextAsTypedLiteral && in->TableRefs != nullptr &&
      in->TableRefs->TableRefs != nullptr && in->TableRefs->TableRefs->Right == nullptr) {
    const DmlTable t = DmlTableOf(v, in->TableRefs);
    if (t.Name != nullptr) columns = TableEntry(EntityOf(v, t.Schema)->AllColumnsMap, t.Table);
  }
  for (mysql::Assignment* s : in->List) {
    QUORIN_TRY(oracle::Assignment * x, ConvAssignment(v, s));
    if (columns != nullptr && x->Column != nullptr) {
      auto type = columns->find(RegistryName(v, x->Column->Name.Get()));
      if (type != columns->end()) x->Expr = TypedDateLiteral(v, type->second, x->Expr);
    }
    o->List.push_back(a, x);
  }
  // Runs after the written assignments, so the added columns end up last in the SET list and skip
  // the date literal step above.
  QUORIN_PASS(onUpdateColumns(v, in, o));
  return o;
}

// The rowid road: no row limit on the statement, several tables and IGNORE
// of a key as the MERGE, the cursor loop or (over ctid) WITH ... UPDATE.
Result<core::Node*> updateByRowid(FuncConverterVisitor& v, mysql::UpdateStmt* in,
                                  std::string_view rowid) {
  Arena& a = v.A();
  // WITH and RETURNING are refused up front because nothing further down this road copies them to
  // the result.
  if (in->With != nullptr) {
    return std::unexpected(
        NotSupport("UPDATE 前的 WITH 子句暂不支持转换到目标库，建议：改写为子查询"));
  }
  if (in->Returning != nullptr) return std::unexpected(returningRefused());
  QUORIN_TRY(oracle::UpdateStmt * o, tablesAndAssignments(v, in));
  {
    WritesScope writes(v, "UPDATE", in->TableRefs);
    // The scope closes right after the condition, so ORDER BY and LIMIT convert without v.Writes.
    QUORIN_TRY(o->Where, ConvCondition(v, in->Where));
  }
  QUORIN_TRY(o->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(o->Limit, ConvLimit(v, in->Limit));
  o->IgnoreErr = in->IgnoreErr;
  o->MultipleTable = in->MultipleTable;
  const core::List<oracle::TableSource*> sources = sourcesOf(a, o->TableRefs);
  // Several sources leave here with ORDER BY, LIMIT and IGNORE still on the statement; the steps
  // below assume exactly one table.
  if (sources.size() > 1) return ConvMultiTableUpdate(v, o, sources);
  auto* table = sources.empty() ? nullptr : core::dyn_cast<core::TableName>(sources[0]->Source);
  if (table == nullptr) {
    return std::unexpected(NotSupport(std::string("更新的表不是物理表，不支持转换.目标端: ")
                                          .append(v.TargetDialect)
                                          .append("。 建议：改为更新物理表")));
  }
  oracle::TableSource* target = sources[0];
  // A LIMIT moves into the subquery also without ORDER BY: the statement
  // itself has no row limit on these targets.
  if (o->Limit != nullptr) {
    // An alias hides the table name in SQL, so UPDATE t AS x ... LIMIT 2 must select x.rowid, not
    // t.rowid.
    const CIStrPro q = target->AsName().NotBlank() ? target->AsName() : table->Name;
    rowidSubquery(a, o, rowid, q.O, "rid");
  } else {
    // Without a LIMIT the order does not choose which rows change, so it can go.
    o->Order = nullptr;
  }
  if (in->IgnoreErr) {
    // This tests the converted list, which includes the ON UPDATE columns added earlier. It comes
    // after the LIMIT step, so the MERGE or WITH form receives the condition already rewritten to
    // the subquery.
    QUORIN_TRY(bool key, needUpdateUniqueKey(v, table, o->List));
    if (key) {
      if (rowid == "ctid") return ConvUpdateIgnore2WithUpdate(v, in, o, table, target->AsName());
      return ConvertUpdate2Merge(v, o, table, target->AsName());
    }
    // No key column changes, so there is no duplicate key for IGNORE to skip.
    o->IgnoreErr = false;
  }
  return o;
}

// Counts on the source tree, so the refusal of several tables comes before any conversion work.
std::size_t mySourceCount(mysql::TableRefsClause* refs) {
  std::size_t n = 0;
  if (refs != nullptr) {
    core::ForEachTableSource<mysql::TableSource, mysql::Join>(refs->TableRefs,
                                                              [&n](mysql::TableSource*) { n++; });
  }
  return n;
}

}  // namespace

// Chooses between three roads, and the order of the tests matters: UPDATE IGNORE over ctid first,
// then the rowid subquery, and last the statement that keeps its own ORDER BY and LIMIT.
Result<core::Node*> ConvUpdateStmt(FuncConverterVisitor& v, mysql::UpdateStmt* in) {
  Arena& a = v.A();
  QUORIN_PASS(CheckAssignmentOrder(in->List));
  const Mysql2OraRow& row = v.Target();
  const auto cfg = common::ConfigOf(v.DbTxHandler);
  const bool keepIgnore = !cfg->RemoveIgnore();
  // Version 0 in the row means never; without the first test a configured version of 0 would match
  // it.
  const bool byCtid = row.UpdateIgnoreByCtidAtVersion != 0 &&
                      cfg->TargetDatabaseVersion() == row.UpdateIgnoreByCtidAtVersion;
  if (byCtid && keepIgnore && in->IgnoreErr) {
    if (mySourceCount(in->TableRefs) > 1) {
      return std::unexpected(
          NotSupport("GAUSSDB_ORACLE 505.2版本当前不支持update ignore多表更新。建议：改为先查询判断"
                     "是否有冲突再更新"));
    }
    return updateByRowid(v, in, "ctid");
  }
  if (row.UpdateLimit == RowLimitForm::RowidSubquery) return updateByRowid(v, in, "rowid");
  oracle::WithClause* splitWith = nullptr;
  if (row.UpdateTablesSplit && !byCtid) {
    // From here on the statement produced by the split is converted in place of the source, while
    // its WITH waits in splitWith.
    QUORIN_TRY(SplitUpdate split, SplitTwoTableUpdate(v, in));
    in = split.Stmt;
    splitWith = split.With;
  }
  QUORIN_TRY(oracle::UpdateStmt * o, tablesAndAssignments(v, in));
  QUORIN_TRY(o->From, ConvTableRefsClause(v, in->From));
  {
    // With a FROM clause several tables take part, so no single written table is named.
    WritesScope writes(v, "UPDATE", in->From == nullptr ? in->TableRefs : nullptr);
    QUORIN_TRY(o->Where, ConvCondition(v, in->Where));
  }
  QUORIN_TRY(o->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(o->Limit, ConvLimit(v, in->Limit));
  o->IgnoreErr = in->IgnoreErr && keepIgnore;
  o->MultipleTable = in->MultipleTable;
  QUORIN_TRY(o->With, ConvWithClause(v, in->With));
  QUORIN_TRY(o->Returning, convReturning(v, in->Returning));
  // Must follow the conversion of the source's WITH, which assigns o->With in every case and would
  // overwrite this one.
  if (splitWith != nullptr) o->With = splitWith;
  const bool severalKept = row.MultiTableUpdateKeptAtVersion != 0 &&
                           cfg->TargetDatabaseVersion() == row.MultiTableUpdateKeptAtVersion;
  // Only the updated tables count, not those in FROM, so a split UPDATE with one target passes. No
  // source at all is refused as well.
  if (!severalKept && sourcesOf(a, o->TableRefs).size() != 1) {
    return std::unexpected(severalTablesRefused("UPDATE"));
  }
  return o;
}

Result<core::Node*> ConvDeleteStmt(FuncConverterVisitor& v, mysql::DeleteStmt* in) {
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  const auto cfg = common::ConfigOf(v.DbTxHandler);
  // Zero means a plain DELETE FROM t; anything else is the multi-table syntax with a target list,
  // even if it names just one table.
  const std::size_t targets = in->Tables == nullptr ? 0 : in->Tables->Tables.size();
  auto* o = a.New<oracle::DeleteStmt>();
  // Several targets at this version: converted as written.
  if (targets >= 2 && row.MultiDeleteKeptAtVersion != 0 &&
      cfg->TargetDatabaseVersion() == row.MultiDeleteKeptAtVersion) {
    QUORIN_TRY(o->TableRefs, ConvTableRefsClause(v, in->TableRefs));
    o->Tables = a.New<oracle::DeleteTableList>();
    // The target list is taken over from the source tree unconverted; only the clauses around it
    // are converted.
    o->Tables->Tables = in->Tables->Tables;
    o->Tables->AsName = in->Tables->AsName;
    o->Tables->IgnoreAs = in->Tables->IgnoreAs;
    QUORIN_TRY(o->Where, ConvCondition(v, in->Where));
    QUORIN_TRY(o->Order, ConvOrderByClause(v, in->Order));
    QUORIN_TRY(o->Limit, ConvLimit(v, in->Limit));
    o->IgnoreErr = in->IgnoreErr;
    o->Quick = in->Quick;
    o->IsMultiTable = in->IsMultiTable;
    o->BeforeFrom = in->BeforeFrom;
    QUORIN_TRY(o->With, ConvWithClause(v, in->With));
    QUORIN_TRY(o->Returning, convReturning(v, in->Returning));
    return o;
  }
  // This and the next two refusals look at the source statement, so they also cover the
  // multi-table forms handled below.
  if (in->Limit != nullptr && row.DeleteLimit == DeleteLimitForm::Refused) {
    return std::unexpected(
        NotSupport("delete 不支持 limit.(目标端为oracle19c)。建议：通过子查询改写where col in "
                   "(select limit xx)"));
  }
  if (in->Order != nullptr && !row.DeleteOrderBy) {
    return std::unexpected(NotSupport(
        "delete 不支持 order by。建议：若无limit直接去掉order by, 若有通过子查询改写where "
        "col in (select order by xxx limit xx)"));
  }
  // LIMIT 5, 10 carries an offset and is refused here; LIMIT 10 passes.
  if (in->Limit != nullptr && in->Limit->Offset != nullptr && row.DeleteLimitOffsetRefused) {
    return std::unexpected(NotSupport("delete中limit子句不支持指定偏移。建议：检查SQL语法"));
  }
  if (targets > 0 && row.MultiDelete == MultiDeleteForm::CursorBlock) {
    // The block is built from the source statement, so the still empty o is left behind.
    return ConvMultiDeleteToBlock(v, in);
  }
  if (in->With != nullptr && !row.WithBeforeDelete) {
    return std::unexpected(
        NotSupport("DELETE 前的 WITH 子句暂不支持转换到目标库，建议：改写为子查询"));
  }
  QUORIN_TRY(o->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  {
    WritesScope writes(v, "DELETE", targets == 0 ? in->TableRefs : nullptr);
    QUORIN_TRY(o->Where, ConvCondition(v, in->Where));
  }
  QUORIN_TRY(o->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(o->Limit, ConvLimit(v, in->Limit));
  o->IgnoreErr = in->IgnoreErr;
  o->Quick = in->Quick;
  QUORIN_TRY(o->With, ConvWithClause(v, in->With));
  if (targets == 0) {
    QUORIN_TRY(o->Returning, convReturning(v, in->Returning));
  }
  if (row.MysqlUserDeleteReplaced) {
    // Needs the converted tables and condition, so it cannot move up. A refusal comes back as an
    // error and ends the conversion.
    QUORIN_TRY(bool replaced, DeleteOfMysqlUser(o));
    if (replaced) {
      // Tells the caller to answer with the configured replacement text instead of printing the
      // statement returned here.
      v.ConvertCtx.UseGlobalReplaceSql = true;
      return o;
    }
  }
  if (targets > 0) {
    // BeforeFrom separates MySQL's two spellings: DELETE a FROM a JOIN b is converted, DELETE FROM
    // a USING a JOIN b is refused.
    if (!in->BeforeFrom) {
      return std::unexpected(NotSupport("不支持 DELETE … USING 形式的联表删除"));
    }
    return ConvMultiDeleteUsing(v, in, o);
  }
  if (sourcesOf(a, o->TableRefs).size() != 1) {
    return std::unexpected(severalTablesRefused("DELETE"));
  }
  if (in->Limit != nullptr && row.DeleteLimit == DeleteLimitForm::RowidSubquery) {
    // Runs only after the single-table check, so rowid needs no qualifier: DELETE FROM t ORDER BY
    // c LIMIT 2 gets rowid IN (SELECT rowid FROM t ORDER BY c LIMIT 2). An ORDER BY without LIMIT
    // stays on the statement.
    rowidSubquery(a, o, "rowid", {}, {});
  }
  return o;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
