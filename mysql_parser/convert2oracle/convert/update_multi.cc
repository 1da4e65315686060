// UPDATE of several tables and UPDATE IGNORE of a key column: the MERGE over
// numbered source rows, the cursor loop, the WITH ... UPDATE over ctid, and
// the split of UPDATE a, b into UPDATE ... FROM statements.
#include <string>
#include <utility>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/chain.h"
#include "common/convert/literals.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/insert_merge.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using common::CIStrPro;
using common::strfmt::Sprintf;

namespace {

// The NOT EXISTS probe reads the updated table a second time under this alias. ignoreFilter
// qualifies the probed columns with it and notExists declares it, so a filter built by the first
// is valid inside the query built by the second.
constexpr std::string_view kFilterAlias = "filter_table";

Error convertErr(std::string detail) {
  return common::constant::NewQuorinError(common::constant::ConvertError, std::move(detail));
}

// Builds the key for registry lookups, which use two spellings: the table goes through
// RegistryName and the schema is put in lower case. Name keeps the tree node itself.
DmlTable dmlTableOf(FuncConverterVisitor& v, core::TableName* t) {
  DmlTable d;
  d.Name = t;
  d.Table = RegistryName(v, t->Name);
  d.Schema = common::ToLower(t->Schema().O);
  return d;
}

// Guards the conversions that draw on the registry. It matters for IGNORE because ignoreFilter
// takes an absent constraint entry to mean that there is no key to protect, and returns no filter.
Status needColumns(FuncConverterVisitor& v, core::TableName* t) {
  const DmlTable d = dmlTableOf(v, t);
  if (TableEntry(EntityOf(v, d.Schema)->AllColumnsMap, d.Table) != nullptr) return Status();
  return UnexpectedErr(Sprintf("未获取到表[%s]中列的相关信息，请检查元数据功能是否正常", d.Table));
}

// The value of a SET item: a DEFAULT is the registry default of the column.
Result<core::ExprNode*> itemValue(FuncConverterVisitor& v, core::TableName* t,
                                  oracle::Assignment* s) {
  if (!core::isa<oracle::DefaultExpr>(s->Expr)) return s->Expr;
  return InsertDefault(v, dmlTableOf(v, t), RegistryName(v, s->Column->Name.Get()));
}

bool hasDefault(const core::List<oracle::Assignment*>& sets) {
  for (oracle::Assignment* s : sets) {
    if (core::isa<oracle::DefaultExpr>(s->Expr)) return true;
  }
  return false;
}

// Adds one condition to an AND chain. A null l stands for an empty chain, so a caller starts from
// nullptr and the first condition becomes the chain.
core::ExprNode* andOf(Arena& a, core::ExprNode* l, core::ExprNode* r) {
  return l == nullptr ? r : Compare(a, oracle_op::LogicAnd, l, r);
}

// The rows a SET list would collide with: per key constraint it touches,
// a row of the table holding the new key values, other than the updated
// row itself. outer names the updated row.
core::ExprNode* ignoreFilter(FuncConverterVisitor& v, core::TableName* t,
                             const core::List<oracle::Assignment*>& sets, std::string_view outer,
                             std::string_view rowid) {
  Arena& a = v.A();
  const DmlTable d = dmlTableOf(v, t);
  auto cons = TableEntry(EntityOf(v, d.Schema)->ConstraintColumnMap, d.Table);
  // A null result tells the caller to add no NOT EXISTS at all; each caller tests for it.
  if (cons == nullptr) return nullptr;
  core::List<core::ExprNode*> groups;
  // Each touched constraint yields one AND chain, and the chains are joined by OR, since hitting
  // one key is enough to collide. With keys (id) and (a, b) and SET items for id and a, the MERGE
  // form gives (filter_table.id = source_table.v0 OR (filter_table.a = source_table.v1 AND
  // filter_table.b = target_table.b)) AND the rowid test.
  for (const auto& [name, columns] : *cons) {
    bool touched = false;
    for (oracle::Assignment* s : sets) {
      const std::string c = RegistryName(v, s->Column->Name.Get());
      // One assigned column is enough to touch a composite key. Both names are in registry
      // spelling here, so the plain string comparison holds.
      for (const std::string& k : columns) touched = touched || k == c;
    }
    if (!touched) continue;
    core::ExprNode* chain = nullptr;
    for (const std::string& k : columns) {
      const CIStrPro col = RegistryColumn(v, k)->Name.Get();
      core::ExprNode* value = nullptr;
      // The loop goes on after a match, so a column assigned twice takes its last value. A key
      // column without an item keeps the value of the updated row, read through outer.
      for (oracle::Assignment* s : sets) {
        if (RegistryName(v, s->Column->Name.Get()) == k) value = s->Expr;
      }
      if (value == nullptr) value = ColumnRef(a, outer, col);
      chain = andOf(a, chain, Compare(a, oracle_op::EQ, ColumnRef(a, kFilterAlias, col), value));
    }
    groups.push_back(a, chain);
  }
  if (groups.empty()) return nullptr;
  core::ExprNode* filter = groups[0];
  for (std::size_t i = 1; i < groups.size(); i++) {
    filter = Compare(a, oracle_op::LogicOr, filter, Parens(a, groups[i]));
  }
  // AND binds tighter than OR, so without these parentheses the rowid test would apply to the last
  // group alone.
  if (groups.size() > 1) filter = Parens(a, filter);
  // Without the rowid test an update that leaves the key as it is, such as 5 to 5, would find its
  // own row and be skipped.
  return Compare(
      a, oracle_op::LogicAnd, filter,
      Compare(a, oracle_op::NE, ColumnRef(a, kFilterAlias, rowid), ColumnRef(a, outer, rowid)));
}

// NOT EXISTS (SELECT 1 FROM t filter_table WHERE filter)
core::ExprNode* notExists(Arena& a, core::TableName* t, core::ExprNode* filter) {
  // The probe asks whether a row exists, so it selects the constant 1 and needs no column of the
  // table.
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(a, OraField(a, common::convert::NewIntLiteral(a, 1), {}));
  auto* j = a.New<oracle::Join>();
  j->Left = OraTableSource(a, t, kFilterAlias, true);
  auto* from = a.New<oracle::TableRefsClause>();
  from->TableRefs = j;
  oracle::SelectStmt* s = OraSelect(a, fields, from);
  s->Where = filter;
  auto* sub = a.New<oracle::SubqueryExpr>();
  sub->Query = s;
  sub->Exists = true;
  auto* e = a.New<oracle::ExistsSubqueryExpr>();
  e->Sel = sub;
  e->Not = true;
  return e;
}

// Joins a target row to its numbered source rows and keeps the one with rn = 1. If a join yields
// three source rows for one target row they are numbered 1, 2 and 3, and the test leaves one,
// since a MERGE fails when several source rows update the same target row.
core::ExprNode* rowMatch(Arena& a, core::ExprNode* rid, core::ExprNode* target) {
  return Compare(a, oracle_op::LogicAnd, Compare(a, oracle_op::EQ, rid, target),
                 Compare(a, oracle_op::EQ, ColumnRef(a, kSourceAlias, "rn"),
                         common::convert::NewIntLiteral(a, 1)));
}

// SELECT q.rowid AS rid, value i AS vi, ..., row_number() OVER (PARTITION BY
// q.rowid ORDER BY q.rowid) AS rn FROM the statement's tables WHERE its
// condition; the SET items then read source_table.vi into target_table.
Result<oracle::SelectStmt*> numberedSource(FuncConverterVisitor& v, oracle::UpdateStmt* o,
                                           core::TableName* t, const CIStrPro& alias,
                                           std::string_view rowid) {
  Arena& a = v.A();
  // Once a table has an alias its columns are reached through the alias, so the table name
  // qualifies rowid just when there is no alias.
  const std::string q(alias.NotBlank() ? alias.O : t->Name.O);
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(
      a, OraField(a, ColumnRef(a, q, rowid), common::NewCIStrPro(a, "rid", false)));
  // Moves each value into the source query, where the statement's joined tables are in scope, and
  // redirects the item to it. For SET t.a = u.b as the first item the query selects u.b AS v0 and
  // the item becomes target_table.a = source_table.v0. The value has to be read before s->Expr is
  // overwritten. This changes o->List in place, so whatever uses the list afterwards sees
  // source_table columns.
  for (std::size_t i = 0; i < o->List.size(); i++) {
    oracle::Assignment* s = o->List[i];
    const std::string name = Sprintf("v%d", static_cast<int>(i));
    QUORIN_TRY(core::ExprNode * value, itemValue(v, t, s));
    fields->Fields.push_back(a,
                             OraField(a, value, common::NewCIStrPro(a, a.CopyText(name), false)));
    s->Expr = ColumnRef(a, kSourceAlias, a.CopyText(name));
    // The qualifier becomes an alias, and an alias takes no schema in front of it.
    s->Column->Schema = CIStrPro{};
    s->Column->Table = common::NewCIStrPro(a, kTargetAlias, false);
  }
  // Makes a new node at each call, so PARTITION BY and ORDER BY do not share one.
  auto byRowid = [&]() {
    auto* b = a.New<oracle::ByItem>();
    b->Expr = ColumnRef(a, q, rowid);
    return b;
  };
  auto* rn = a.New<oracle::WindowFuncExpr>();
  // The rows of a partition share the rowid they are ordered by, so they tie: which of them gets
  // number 1 is left to the database.
  rn->F = "row_number";
  rn->Spec = a.New<oracle::WindowSpec>();
  rn->Spec->PartitionBy = a.New<oracle::PartitionByClause>();
  rn->Spec->PartitionBy->Items.push_back(a, byRowid());
  rn->Spec->OrderBy = a.New<oracle::OrderByClause>();
  rn->Spec->OrderBy->Items.push_back(a, byRowid());
  fields->Fields.push_back(a, OraField(a, rn, common::NewCIStrPro(a, "rn", false)));
  // The query takes over the table and condition nodes of o without copying them. A caller that
  // goes on using o as a statement must give it a new condition.
  oracle::SelectStmt* s = OraSelect(a, fields, o->TableRefs);
  s->Where = o->Where;
  return s;
}

// One target table with the SET items that assign it. Key is the registry spelling of the alias,
// or of the table name without one, and is matched against the qualifier of each item. The items
// are copies, so cursorLoop can redirect their values without touching the statement's list, but
// they share the Column nodes, by which cursorLoop pairs them with that list.
struct UpdatedTable {
  core::TableName* Table = nullptr;
  CIStrPro AsName;
  std::string Key;
  core::List<oracle::Assignment*> Sets;  // copies of the statement's items
};

// The tables the SET list assigns, in the order of the table sources.
Result<std::vector<UpdatedTable>> updatedTables(FuncConverterVisitor& v, oracle::UpdateStmt* o,
                                                const core::List<oracle::TableSource*>& sources) {
  Arena& a = v.A();
  std::vector<UpdatedTable> tables;
  for (oracle::TableSource* ts : sources) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    // A derived table is no candidate; a SET item that names one ends in the error for an unknown
    // table below.
    if (t == nullptr) continue;
    UpdatedTable u;
    u.Table = t;
    u.AsName = ts->AsName();
    u.Key = RegistryName(v, ts->AsName().NotBlank() ? ts->AsName() : t->Name);
    // A later source with the same key takes the place of the earlier one, so the order of the
    // tables is kept. No items have been assigned yet, so none are lost.
    bool replaced = false;
    for (UpdatedTable& e : tables) {
      if (e.Key == u.Key) {
        e = u;
        replaced = true;
      }
    }
    if (!replaced) tables.push_back(u);
  }
  for (oracle::Assignment* s : o->List) {
    const CIStrPro q = s->Column == nullptr ? CIStrPro{} : s->Column->Table.Get();
    // An item without a column lands here too, as q is then blank. The qualifier is what assigns
    // an item to a table, so an unqualified item is refused.
    if (!q.NotBlank()) {
      return std::unexpected(NotSupport("多表更新时SET字段必须显式指定表名/别名"));
    }
    const std::string key = RegistryName(v, q);
    UpdatedTable* hit = nullptr;
    for (UpdatedTable& e : tables) {
      if (e.Key == key) hit = &e;
    }
    if (hit == nullptr) {
      return std::unexpected(convertErr(Sprintf("set字段对应的表不存在不支持更新：%s", q.O)));
    }
    auto* copy = a.New<oracle::Assignment>();
    copy->Column = s->Column;
    copy->Expr = s->Expr;
    hit->Sets.push_back(a, copy);
  }
  std::vector<UpdatedTable> out;
  for (UpdatedTable& e : tables) {
    // Tables that are merely read drop out. The size of the result therefore counts assigned
    // tables, and ConvMultiTableUpdate picks the form by it.
    if (!e.Sets.empty()) out.push_back(e);
  }
  // Every item has either found its table or returned an error by now, so this is reached when the
  // SET list is empty.
  if (out.empty()) return std::unexpected(convertErr("未找到有效的更新目标表"));
  return out;
}

// mysql::Join over a converted join, for the MySQL-tree nodes of the cursor form.
mysql::TableRefsClause* myRefs(Arena& a, oracle::TableRefsClause* refs) {
  // The whole converted join becomes the left side of a join without a right side, so its own
  // sides and conditions stay as they are.
  auto* j = a.New<mysql::Join>();
  j->Left = refs->TableRefs;
  auto* c = a.New<mysql::TableRefsClause>();
  c->TableRefs = j;
  return c;
}

// DECLARE CURSOR cur_date IS SELECT <rowid and value of each item> ...
// BEGIN FOR rec IN cur_date LOOP UPDATE <each table> ... WHERE rowid =
// rec.<q>_rid; END LOOP; END;
Result<core::Node*> cursorLoop(FuncConverterVisitor& v, oracle::UpdateStmt* o,
                               std::vector<UpdatedTable>& tables) {
  Arena& a = v.A();
  auto* u = a.New<mysql::UpdateStmt>();
  u->TableRefs = myRefs(a, o->TableRefs);
  auto* sel = a.New<mysql::SelectStmt>();
  sel->SelectStmtOpts = a.New<mysql::SelectStmtOpts>();
  sel->SelectStmtOpts->SQLCache = true;
  sel->Kind = mysql::SelectStmtKindSelect;
  sel->Fields = a.New<mysql::FieldList>();
  sel->From = u->TableRefs;
  sel->Where = o->Where;
  auto field = [&](core::ExprNode* e, std::string name) {
    auto* f = a.New<mysql::SelectField>();
    f->Expr = e;
    f->SetAsName(a, common::NewCIStrPro(a, a.CopyText(name), false));
    sel->Fields->Fields.push_back(a, f);
  };
  // Each target gets a rowid field of its own, named after its qualifier. For targets t1 with
  // alias x and t2 the fields are x.rowid AS x_rid and t2.rowid AS t2_rid.
  for (const UpdatedTable& t : tables) {
    const std::string q(t.AsName.NotBlank() ? t.AsName.O : t.Table->Name.O);
    field(ColumnRef(a, q, "rowid"), q + "_rid");
  }
  std::size_t i = 0;
  // The number in a field name is the item's position in the whole SET list, not within its table.
  // SET x.a = 1, t2.b = x.a selects x_v0 and t2_v1, and the loop assigns rec.x_v0 and rec.t2_v1.
  // So t2.b takes the x.a that the cursor fetched.
  for (oracle::Assignment* s : o->List) {
    for (UpdatedTable& t : tables) {
      for (oracle::Assignment* c : t.Sets) {
        // Compares nodes, not names, so columns of the same name in two tables are not mixed up.
        // It depends on updatedTables sharing the Column nodes.
        if (c->Column != s->Column) continue;
        const std::string name =
            std::string(c->Column->Table.Get().O).append(Sprintf("_v%d", static_cast<int>(i)));
        QUORIN_TRY(core::ExprNode * value, itemValue(v, t.Table, c));
        field(value, name);
        // The item reads the fetched record from here on. The IGNORE filter is built after this
        // loop, so its key values come from rec as well.
        c->Expr = ColumnRef(a, "rec", a.CopyText(name));
      }
    }
    i++;
  }
  for (UpdatedTable& t : tables) {
    auto* info = a.New<mysql::TableUpdateInfo>();
    info->Table = t.Table;
    info->AsName = t.AsName;
    for (oracle::Assignment* c : t.Sets) {
      auto* m = a.New<mysql::Assignment>();
      m->Column = c->Column;
      m->Expr = c->Expr;
      info->SetList.push_back(a, m);
    }
    // Each table is checked against its own keys, with its alias or name standing for the updated
    // row. A table whose keys are not assigned gets no NOT EXISTS.
    if (o->IgnoreErr) {
      const std::string q(t.AsName.NotBlank() ? t.AsName.O : t.Table->Name.O);
      core::ExprNode* f = ignoreFilter(v, t.Table, t.Sets, a.CopyText(q), "rowid");
      if (f != nullptr) info->NotExistExpr = notExists(a, t.Table, f);
    }
    u->UpdateMultiTableInfo.push_back(a, info);
  }
  u->CursorSelectStmt = sel;
  u->WithSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
  return u;
}

}  // namespace

// Turns the UPDATE into MERGE INTO t target_table USING (numbered rows) source_table with an
// update clause. numberedSource has to run before the update clause is filled, because it rewrites
// o->List to read source_table, and both the clause and the IGNORE filter use the rewritten list.
// The parts of o end up inside the MERGE, so o is not to be used as a statement afterwards.
Result<core::Node*> ConvertUpdate2Merge(FuncConverterVisitor& v, oracle::UpdateStmt* o,
                                        core::TableName* t, const CIStrPro& alias) {
  Arena& a = v.A();
  auto* merge = a.New<oracle::MergeStmt>();
  merge->InsertTarget = OraTableSource(a, t, kTargetAlias, true);
  QUORIN_TRY(oracle::SelectStmt * source, numberedSource(v, o, t, alias, "rowid"));
  merge->UsingSource = OraTableSource(a, source, kSourceAlias, true);
  // fromUpdate in rewrite/images.cc recognises this MERGE by its exact shape: the two aliases, rid
  // on the left of rowid, and rn = 1 as the second condition. A change to the shape has to be made
  // there too.
  merge->BracketsOn =
      rowMatch(a, ColumnRef(a, kSourceAlias, "rid"), ColumnRef(a, kTargetAlias, "rowid"));
  auto* update = a.New<oracle::MergeUpdateClause>();
  update->SetList = o->List;
  // A row whose new key is already held by another row fails this condition and keeps its old
  // values.
  if (o->IgnoreErr) {
    core::ExprNode* f = ignoreFilter(v, t, o->List, kTargetAlias, "rowid");
    if (f != nullptr) update->Where = notExists(a, t, f);
  }
  merge->MergeUpdateInsert = a.New<oracle::MergeClause>();
  merge->MergeUpdateInsert->Update = update;
  return merge;
}

// Does the work of the MERGE for a target that identifies rows by ctid: WITH source_table AS
// (numbered rows) UPDATE t target_table SET ... FROM source_table. It changes o in place and
// returns it.
Result<core::Node*> ConvUpdateIgnore2WithUpdate(FuncConverterVisitor& v, mysql::UpdateStmt* in,
                                                oracle::UpdateStmt* o, core::TableName* t,
                                                const CIStrPro& alias) {
  Arena& a = v.A();
  QUORIN_TRY(oracle::SelectStmt * source, numberedSource(v, o, t, alias, "ctid"));
  // numberedSource put the tables of o into the query, but o still needs them as its own target
  // and gives them the alias target_table below. Converting the MySQL tables again gives the query
  // separate nodes that keep their aliases.
  QUORIN_TRY(source->From, ConvTableRefsClause(v, in->TableRefs));
  auto* cte = a.New<oracle::CommonTableExpression>();
  cte->Name = common::NewCIStrPro(a, kSourceAlias, false);
  cte->Query = a.New<oracle::SubqueryExpr>();
  cte->Query->Query = source;
  o->With = a.New<oracle::WithClause>();
  o->With->CTEs.push_back(a, cte);
  // Each target row takes the values of its own first source row.
  core::ExprNode* where =
      rowMatch(a, ColumnRef(a, kSourceAlias, "rid"), ColumnRef(a, kTargetAlias, "ctid"));
  core::ExprNode* f = ignoreFilter(v, t, o->List, kTargetAlias, "ctid");
  if (f != nullptr) where = Compare(a, oracle_op::LogicAnd, where, notExists(a, t, f));
  // The statement's own condition already sits in the numbered query, so replacing it here loses
  // nothing.
  o->Where = where;
  auto* name = a.New<core::TableName>();
  name->Name = common::NewCIStrPro(a, kSourceAlias, false);
  auto* j = a.New<oracle::Join>();
  j->Left = OraTableSource(a, name, {}, false);
  o->From = a.New<oracle::TableRefsClause>();
  o->From->TableRefs = j;
  // The rewritten SET items and the row match name target_table, so the updated table must carry
  // that alias.
  if (auto* ts = core::dyn_cast<oracle::TableSource>(o->TableRefs->TableRefs->Left)) {
    ts->SetAsName(a, common::NewCIStrPro(a, kTargetAlias, false));
  }
  // IGNORE is now expressed by the NOT EXISTS condition.
  o->IgnoreErr = false;
  o->Order = nullptr;
  o->Limit = nullptr;
  return o;
}

// Picks the form by the number of tables that are assigned, not joined. UPDATE a JOIN b SET a.x =
// b.y assigns one table and becomes a MERGE, or stays as it is when the target keeps such updates
// and there is no IGNORE. Two assigned tables need the cursor loop, as a MERGE writes to one
// table.
Result<core::Node*> ConvMultiTableUpdate(FuncConverterVisitor& v, oracle::UpdateStmt* o,
                                         const core::List<oracle::TableSource*>& sources) {
  QUORIN_TRY(std::vector<UpdatedTable> tables, updatedTables(v, o, sources));
  for (const UpdatedTable& t : tables) {
    // Checks every target before any form rewrites o, so a table without registry data fails with
    // the statement unchanged.
    if (o->IgnoreErr || hasDefault(t.Sets)) QUORIN_PASS(needColumns(v, t.Table));
  }
  if (tables.size() > 1) return cursorLoop(v, o, tables);
  if (!o->IgnoreErr && v.Target().MultiTableUpdateOfOneTableKept) return o;
  return ConvertUpdate2Merge(v, o, tables[0].Table, tables[0].AsName);
}

// Handles a plain UPDATE a, b. Stmt is the UPDATE to convert next, and With holds the converted
// UPDATE of the second table when both are assigned. Any other shape comes back as the untouched
// statement with a null With.
Result<SplitUpdate> SplitTwoTableUpdate(FuncConverterVisitor& v, mysql::UpdateStmt* in) {
  Arena& a = v.A();
  SplitUpdate out{in, nullptr};
  mysql::Join* top = in->TableRefs == nullptr ? nullptr : in->TableRefs->TableRefs;
  if (in->From != nullptr || in->List.empty() || top == nullptr || top->On() != nullptr) return out;
  auto* inner = core::dyn_cast<mysql::Join>(top->Left);
  auto* second = core::dyn_cast<mysql::TableSource>(top->Right);
  // Two tables without ON parse as a join of (first, nothing) and second. With a third table the
  // inner join has a right side of its own, and the statement is returned as it is.
  if (inner == nullptr || inner->Right != nullptr || second == nullptr) return out;
  auto* first = core::dyn_cast<mysql::TableSource>(inner->Left);
  if (first == nullptr) return out;
  auto* firstName = core::dyn_cast<core::TableName>(first->Source);
  auto* secondName = core::dyn_cast<core::TableName>(second->Source);
  if (firstName == nullptr || secondName == nullptr) return out;
  core::List<mysql::Assignment*> firstSets, secondSets;
  for (mysql::Assignment* s : in->List) {
    const std::string_view q = s->Column == nullptr ? "" : s->Column->Table.Get().O;
    if (q.empty()) {
      return std::unexpected(
          NotSupport("When updating multiple tables, the column on the left side of the set "
                     "clause must specify the table or table alias.建议：指定表名"));
    }
    // A qualifier may be the alias or the table name, compared as written, letter case included.
    // The first table is tried first, so a qualifier that fits both goes to it.
    if (q == first->AsName().O || q == firstName->Name.O) {
      firstSets.push_back(a, s);
    } else if (q == second->AsName().O || q == secondName->Name.O) {
      secondSets.push_back(a, s);
    } else {
      return std::unexpected(convertErr(Sprintf("set字段对应的表不存在不支持更新：%s", q)));
    }
  }
  auto refsOf = [&](mysql::TableSource* ts) {
    auto* j = a.New<mysql::Join>();
    j->Left = ts;
    auto* c = a.New<mysql::TableRefsClause>();
    c->TableRefs = j;
    return c;
  };
  mysql::UpdateStmt* other = nullptr;
  // The second table's UPDATE swaps the roles: it updates the second table and reads the first in
  // FROM, under the same condition. It takes in->With here, before that is cleared below.
  if (!secondSets.empty()) {
    other = a.New<mysql::UpdateStmt>();
    other->TableRefs = refsOf(second);
    other->List = secondSets;
    other->From = refsOf(first);
    other->Where = in->Where;
    other->Order = in->Order;
    other->Limit = in->Limit;
    other->IgnoreErr = in->IgnoreErr;
    other->TableHints = in->TableHints;
    other->MultipleTable = in->MultipleTable;
    other->With = in->With;
  }
  // With items for the second table alone there is nothing to pair: UPDATE a, b SET b.x = a.y
  // becomes one UPDATE of b reading a.
  if (firstSets.empty()) {
    out.Stmt = other;
    return out;
  }
  in->TableRefs = refsOf(first);
  in->From = refsOf(second);
  in->List = firstSets;
  if (other == nullptr) return out;
  // The second table's UPDATE runs as a WITH query of the first's.
  in->With = nullptr;
  // The WITH clause holds converted nodes, so this UPDATE is converted now, while the first one is
  // handed back still in its MySQL form.
  QUORIN_TRY(core::Node * n, ConvUpdateStmt(v, other));
  auto* converted = core::dyn_cast<oracle::UpdateStmt>(n);
  if (converted == nullptr || converted->List.empty()) return out;
  // Gives the WITH query an output column. It uses the first assigned column, so the list must not
  // be empty here.
  auto* ret = a.New<oracle::ReturningClause>();
  ret->Returning = true;
  auto* col = a.New<core::ColumnNameExpr>();
  col->Name = converted->List[0]->Column;
  ret->ExprList.push_back(a, col);
  converted->Returning = ret;
  auto* cte = a.New<oracle::CommonTableExpression>();
  // Named after the table, not its alias: Orders gives sub_update_orders.
  cte->Name = common::NewCIStrPro(
      a, a.CopyText(std::string("sub_update_").append(common::ToLower(secondName->Name.O))), false);
  cte->Query = a.New<oracle::SubqueryExpr>();
  cte->Query->Query = converted;
  out.With = a.New<oracle::WithClause>();
  out.With->CTEs.push_back(a, cte);
  return out;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
