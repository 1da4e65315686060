// The INSERT and MERGE images: the rows that carry the written key values.
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "common/ast/column.h"
#include "common/ast/join_sources.h"
#include "common/constant/db_type.h"
#include "common/rewrite/image_nodes.h"
#include "common/rewrite/metas_base.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/rewrite/rewrite.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::convert2oracle::rewrite {

using common::CIStrPro;
using common::rewrite::ColumnRef;
using common::rewrite::KeyPositions;

namespace {

// Shared refusal text for a query or target node of a kind that the builders below cannot turn
// into an image.
constexpr std::string_view kUnknownQuery = "子查询类型未知";
constexpr std::string_view kReadsAssigned =
    "UPDATE 的 WHERE 条件读取了 SET 赋值的列，更新后的查询无法按原值找出被更新的行，"
    "建议：按未被赋值的列（如主键）写 WHERE 条件，或只使用更新前镜像";

// Looks up by target code and lower-cased schema, so different spellings of a schema reach the
// same entry. The shared pointer keeps the entity alive while a caller reads its maps.
std::shared_ptr<const common::rewrite::Entity> entityOf(const Env& env, const CIStrPro& schema) {
  return common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
      env.Base.TargetCode, common::ToLower(schema.O), env.Base.Ctx.DbTxHandler);
}

// The spelling under which the registry maps store names. Both sides of a comparison with a stored
// name have to be in it.
std::string registryName(const Env& env, const CIStrPro& name) {
  return name.DynamicRealString(env.Base.Target.Print.DynamicNameSpelling);
}

oracle::TableRefsClause* refsOf(common::Arena& a, core::Node* source) {
  auto* j = a.New<oracle::Join>();
  j->Left = source;
  auto* refs = a.New<oracle::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

// An empty alias leaves the source without one, so the table is then read under its own name.
oracle::TableSource* sourceOf(common::Arena& a, core::Node* n, std::string_view alias) {
  auto* ts = a.New<oracle::TableSource>();
  ts->Source = n;
  if (!alias.empty()) ts->SetAsName(a, common::NewCIStrPro(a, alias, false));
  return ts;
}

// SELECT * FROM (q1 UNION q2 ...) quo_sub
oracle::SelectStmt* unionOf(common::Arena& a, const std::vector<oracle::SelectStmt*>& members) {
  auto* set = a.New<oracle::SetOprStmt>();
  set->SelectList = a.New<oracle::SetOprSelectList>();
  for (size_t i = 0; i < members.size(); ++i) {
    // The operator belongs to the member that follows it: of three members the second and third
    // carry UNION and the first has none. UNION drops duplicates, so a stored row that matches two
    // inserted rows appears once in the image.
    if (i > 0) members[i]->AfterSetOperator = oracle::Union;
    set->SelectList->Selects.push_back(a, members[i]);
  }
  oracle::SelectStmt* sel = images::NewSelectAll(a);
  sel->From = refsOf(a, sourceOf(a, set, "quo_sub"));
  return sel;
}

// Every column as one key.
std::vector<KeyPositions> allColumnsKey(size_t n) {
  // For n = 3 the result is {{0, 1, 2}}. It stands in when no key is known, so that a row is
  // identified by the values of all its columns.
  KeyPositions all;
  for (size_t i = 0; i < n; ++i) all.push_back(i);
  return {all};
}

}  // namespace

// Builds SELECT * FROM the table for the stored rows that hold the key values of one inserted row.
// columns and row are paired by position, and keys hold positions into both: with columns (id,
// name), row (7, 'x') and keys {{0}} the condition is id = 7. With several keys a match on any one
// is enough, since each could collide by itself. Without keys the columns and values are compared
// directly.
Result<oracle::SelectStmt*> insertToSelect(const Env& env, oracle::TableRefsClause* from,
                                           const std::vector<core::ColumnName*>& columns,
                                           const std::vector<CIStrPro>& tableNames,
                                           const std::vector<KeyPositions>& keys,
                                           const std::vector<core::ExprNode*>& row) {
  common::Arena& a = env.Base.Arena;
  oracle::SelectStmt* sel = images::NewSelectAll(a);
  sel->From = from;
  const KeyPositions positions = common::rewrite::KeyColumnPositions(keys);
  // Takes back() as the largest position, so one test covers the others: a key column at position
  // 2 needs at least three values and three columns.
  if (!positions.empty() && (positions.back() >= row.size() || positions.back() >= columns.size()))
    return std::unexpected(Unexpected("插入值数量和列数量不一致"));
  core::ExprNode* where =
      keys.empty()
          ? images::ComposeColumnNameAndExpression(a, columns, row)
          : common::rewrite::ComposeKeyEqualities<oracle::BinaryOperationExpr>(
                a, oracle_op::EQ, oracle_op::LogicAnd, oracle_op::LogicOr, keys, columns, row);
  // Without a condition the image would be the whole table, so a null one is an error.
  if (where == nullptr) return std::unexpected(Unexpected("插入值数量和列数量不一致"));
  sel->Where = images::RewriteWhereCondition(env.Base, where, tableNames, true);
  return sel;
}

// Chooses the sort columns. For several rows they are the statement's columns that belong to a
// key, in statement order; for one row they are the table's registered key columns, whether the
// statement names them or not. If that yields nothing the first column serves, and the result is
// null when there are no columns at all.
oracle::OrderByClause* insertToSelectOrder(const Env& env,
                                           const std::vector<core::ColumnName*>& columns,
                                           const CIStrPro& table, bool multipleRows,
                                           const CIStrPro& schema) {
  common::Arena& a = env.Base.Arena;
  auto keys = entityOf(env, schema)->ConstraintTypeMap.Get(registryName(env, table));
  auto* order = a.New<oracle::OrderByClause>();
  auto add = [&](core::ExprNode* e) {
    auto* item = a.New<oracle::ByItem>();
    item->Expr = e;
    order->Items.push_back(a, item);
  };
  if (keys && *keys != nullptr) {
    if (multipleRows) {
      for (core::ColumnName* c : columns) {
        if ((*keys)->contains(registryName(env, c->Name.Get()))) add(ColumnRef(a, c));
      }
    } else {
      // The key as stored, double-quoted.
      for (const auto& kv : **keys) {
        auto* c = a.New<core::ColumnName>();
        c->Name = common::NewCIStrPro(a, kv.first, true);
        add(ColumnRef(a, c));
      }
    }
  }
  // The list can still be empty when the table has no registered key, or when several rows are
  // inserted and none of the named columns is in a key.
  if (!order->Items.empty()) return order;
  if (columns.empty()) return nullptr;
  auto* c = a.New<core::ColumnName>();
  // A new node with just the name, so the sort column carries no table or schema qualifier.
  c->Name = columns.front()->Name;
  add(ColumnRef(a, c));
  return order;
}

// Supplies the column list for a statement that names none, from the first table in refs. Callers
// pair the result with the inserted values by position, so the order of the registry map has to be
// the order of the table's columns. An empty result is an error, since no value could be matched
// to a column.
Result<std::vector<core::ColumnName*>> TryFindColumnNames(const Env& env,
                                                          oracle::TableRefsClause* refs) {
  auto [names, schemas] = images::ExtractFirstTableName(env.Base, refs);
  std::vector<core::ColumnName*> out;
  if (!names.empty()) {
    auto columns =
        entityOf(env, schemas.front())->AllColumnsMap.Get(registryName(env, names.front()));
    if (columns && *columns != nullptr) {
      for (const auto& kv : **columns) {
        auto* c = env.Base.Arena.New<core::ColumnName>();
        // The stored spelling is exact, so the name is marked as double-quoted.
        c->Name = common::NewCIStrPro(env.Base.Arena, kv.first, true);
        out.push_back(c);
      }
    }
  }
  if (out.empty())
    return std::unexpected(Unexpected("未获取到表中列的相关信息。建议：检查元数据功能是否正常"));
  return out;
}

// Narrows sel in place to the fields at the given positions, in the order of the positions: fields
// (a, b, c) with positions 2 and 0 leave (c, a). The caller builds the left side of its IN from
// the same positions, so both sides stay aligned.
Status pkColumnNameInSubSelect(const Env& env, const std::vector<int>& positions,
                               oracle::SelectStmt* sel) {
  if (sel->Fields == nullptr) return NotSupported(kUnknownQuery);
  const core::List<oracle::SelectField*>& fields = sel->Fields->Fields;
  // A wildcard stands for an unknown number of columns, so a position in the field list would no
  // longer tell which column it is.
  for (oracle::SelectField* f : fields) {
    if (f->WildCard() != nullptr)
      return NotSupported("暂不支持 select * 相关语句。建议：SELECT 指定查询的字段名");
  }
  core::List<oracle::SelectField*> kept;
  for (int p : positions) {
    // A negative position is skipped before the cast to an unsigned type, which would turn it into
    // a huge index.
    if (p < 0) continue;
    if (static_cast<size_t>(p) >= fields.size())
      return Unexpected("子查询字段数量少于主键或唯一键位置");
    kept.push_back(env.Base.Arena, fields[static_cast<size_t>(p)]);
  }
  if (kept.empty()) return Unexpected("未获取到主键或唯一键的列");
  // The fields are replaced after all positions have been checked, so an error above leaves the
  // query unchanged.
  sel->Fields->Fields = kept;
  sel->OrderBy = nullptr;
  return Status();
}

// Translates the table's keys from stored names to positions in the statement's column list. With
// columns (name, id) and a key on id the key becomes {1}. The positions hold for this list alone,
// so the columns must be complete before the call.
std::vector<KeyPositions> keysOf(const Env& env, const std::vector<core::ColumnName*>& columns,
                                 const CIStrPro& table, const CIStrPro& schema) {
  auto entity = entityOf(env, schema);
  const std::string name = registryName(env, table);
  auto constraints = entity->ConstraintColumnMap.Get(name);
  auto keyColumns = entity->ConstraintTypeMap.Get(name);
  // A table without an entry in a map is passed on as a null pointer. The lambda answers with no
  // position for a key column that the statement does not name.
  return common::rewrite::StatementKeys(constraints ? constraints->get() : nullptr,
                                        keyColumns ? keyColumns->get() : nullptr,
                                        [&](const std::string& stored) -> std::optional<size_t> {
                                          for (size_t i = 0; i < columns.size(); ++i) {
                                            if (registryName(env, columns[i]->Name.Get()) == stored)
                                              return i;
                                          }
                                          return std::nullopt;
                                        });
}

namespace {

// (key columns) IN (query narrowed to the key's fields), a WITH of a single
// query moved to sel.
Result<core::ExprNode*> keyInQuery(const Env& env, oracle::SelectStmt* sel, core::Node* query,
                                   const std::vector<core::ColumnName*>& columns,
                                   const KeyPositions& key) {
  common::Arena& a = env.Base.Arena;
  const std::vector<int> positions(key.begin(), key.end());
  if (auto* s = core::dyn_cast<oracle::SelectStmt>(query)) {
    if (Status st = pkColumnNameInSubSelect(env, positions, s); !st.ok())
      return std::unexpected(st.error());
    // The WITH is moved up because the query becomes a subquery of sel. When sel already has one,
    // as with the second key's copy of the same query, the copy's WITH is just removed: its names
    // are defined on sel already.
    if (s->With() != nullptr) {
      if (sel->With() == nullptr) sel->SetWith(a, s->With());
      s->SetWith(a, nullptr);
    }
  } else if (auto* set = core::dyn_cast<oracle::SetOprStmt>(query);
             set != nullptr && set->SelectList != nullptr && !set->SelectList->Selects.empty()) {
    // The members of a set operation must return the same number of columns, so each one is
    // narrowed by the same positions.
    for (core::Node* m : set->SelectList->Selects) {
      auto* s = core::dyn_cast<oracle::SelectStmt>(m);
      if (s == nullptr) return std::unexpected(NotSupported(kUnknownQuery));
      if (Status st = pkColumnNameInSubSelect(env, positions, s); !st.ok())
        return std::unexpected(st.error());
    }
  } else {
    return std::unexpected(NotSupported(kUnknownQuery));
  }
  std::vector<core::ColumnName*> keyColumns;
  for (size_t p : key) {
    // Guards the index into columns: an INSERT or MERGE query can carry more fields than the
    // column list has names.
    if (p >= columns.size()) return std::unexpected(Unexpected("插入值数量和列数量不一致"));
    keyColumns.push_back(columns[p]);
  }
  // For columns (id, code, name) and key {0, 1} this gives (id, code) IN (query), with the query
  // reduced to its first two fields.
  return common::rewrite::RowIn<oracle::RowExpr, oracle::SubqueryExpr, oracle::PatternInExpr>(
      a, keyColumns, query);
}

}  // namespace

// Gives sel a condition that matches any of the keys, one IN per key joined by OR. The first key
// uses the passed query itself, so the caller's statement is narrowed as well. With no keys the
// condition would be null and select the whole table, which is why callers put allColumnsKey in
// first.
Status keysInQuery(const Env& env, oracle::SelectStmt* sel, core::Node* query,
                   const std::vector<core::ColumnName*>& columns,
                   const std::vector<KeyPositions>& keys) {
  common::Arena& a = env.Base.Arena;
  // Each key after the first reads a copy of the query, made before the
  // first narrows it.
  std::vector<core::Node*> queries{query};
  for (size_t k = 1; k < keys.size(); ++k) queries.push_back(core::DeepCopy(a, query));
  core::ExprNode* where = nullptr;
  // Runs from the last key to the first, so that each new IN goes on the left and the conditions
  // print in key order. With two keys the second, made on the copy, is handled first and supplies
  // the WITH of sel. Testing before the decrement ends the loop without wrapping the unsigned
  // index.
  for (size_t k = keys.size(); k-- > 0;) {
    Result<core::ExprNode*> in = keyInQuery(env, sel, queries[k], columns, keys[k]);
    if (!in) return Status(in.error());
    where = common::rewrite::Linked<oracle::BinaryOperationExpr>(a, oracle_op::LogicOr, *in, where);
  }
  sel->Where = where;
  return Status();
}

// ---- INSERT ----

Result<core::Node*> RewriteInsertStmt(const Env& env, oracle::InsertStmt* stmt) {
  common::Arena& a = env.Base.Arena;
  auto [names, schemas] = images::ExtractFirstTableName(env.Base, stmt->Table);
  if (names.empty()) return std::unexpected(Unexpected("未获取到插入语句的表名"));
  const CIStrPro table = names.front();
  const CIStrPro schema = schemas.front();
  // The found names are also stored in the statement, so it has an explicit column list from here
  // on and a repeated call skips the lookup.
  if (stmt->Columns.empty()) {
    Result<std::vector<core::ColumnName*>> found = TryFindColumnNames(env, stmt->Table);
    if (!found) return std::unexpected(found.error());
    for (core::ColumnName* c : *found) stmt->Columns.push_back(a, c);
  }
  std::vector<core::ColumnName*> columns(stmt->Columns.begin(), stmt->Columns.end());
  // Needs the filled column list, as keys are positions in it.
  std::vector<KeyPositions> keys = keysOf(env, columns, table, schema);
  // VALUES form: each row gets its own SELECT. One row uses that SELECT directly, while two rows
  // give SELECT * FROM (q1 UNION q2) quo_sub, with the ORDER BY on the outer query.
  if (!stmt->Lists.empty()) {
    std::vector<oracle::SelectStmt*> members;
    for (const core::List<core::ExprNode*>& list : stmt->Lists) {
      std::vector<core::ExprNode*> row(list.begin(), list.end());
      Result<oracle::SelectStmt*> m = insertToSelect(env, stmt->Table, columns, names, keys, row);
      if (!m) return std::unexpected(m.error());
      members.push_back(*m);
    }
    const bool multiple = members.size() > 1;
    oracle::SelectStmt* sel = multiple ? unionOf(a, members) : members.front();
    sel->OrderBy = insertToSelectOrder(env, columns, table, multiple, schema);
    return sel;
  }
  if (stmt->Select == nullptr)
    return std::unexpected(NotSupported("该插入语句暂不支持。建议：检查SQL语法"));
  // For INSERT ... SELECT the inserted values are known to the database alone, so the image must
  // embed the query, which is done in the key form.
  if (!env.Row.KeyForm)
    return std::unexpected(
        NotSupported("目标库的多发插入语句不支持。建议：拆分成SELECT和INSERT两条语句。"));
  // keysInQuery has no fallback of its own for a table without keys, unlike insertToSelect, which
  // compares the columns itself.
  if (keys.empty()) keys = allColumnsKey(columns.size());
  oracle::SelectStmt* sel = images::NewSelectAll(a);
  sel->From = stmt->Table;
  if (Status st = keysInQuery(env, sel, stmt->Select, columns, keys); !st.ok())
    return std::unexpected(st.error());
  sel->OrderBy = insertToSelectOrder(env, columns, table, false, schema);
  return sel;
}

// ---- MERGE ----

namespace {

// The SELECT over the one table DUAL (a row of values), if q is one.
oracle::SelectStmt* dualRow(const Env& env, core::Node* q) {
  auto* s = core::dyn_cast<oracle::SelectStmt>(q);
  if (s == nullptr || s->From == nullptr || s->Fields == nullptr) return nullptr;
  // The visitor collects the table names under FROM, so counting them rules out a join that merely
  // includes DUAL.
  images::ExtractTableNameVisitor v;
  (void)s->From->Accept(v);
  if (v.TableNames.size() != 1 || registryName(env, v.TableNames[0]->Name) != "DUAL")
    return nullptr;
  return s;
}

// Takes the field expressions in order, so position i is the value for column i of the insert
// list. Field aliases play no part.
std::vector<core::ExprNode*> valuesOf(oracle::SelectStmt* s) {
  std::vector<core::ExprNode*> out;
  for (oracle::SelectField* f : s->Fields->Fields) out.push_back(f->Expr);
  return out;
}

// The key form: the target's rows whose keys the MERGE inserts.
Result<core::Node*> mergeToSelect(const Env& env, oracle::MergeStmt* stmt) {
  // Sorts the USING source into three cases. A single DUAL row is handled like INSERT VALUES:
  // USING (SELECT 1 AS id, 'x' AS name FROM DUAL) gives the row {1, 'x'}. A set operation that
  // starts with a DUAL row is a list of such rows, and any other query is embedded like INSERT ...
  // SELECT. The caller has already checked that the target and the insert clause exist.
  common::Arena& a = env.Base.Arena;
  auto* t = core::dyn_cast<core::TableName>(stmt->InsertTarget->Source);
  if (t == nullptr) return std::unexpected(NotSupported(kUnknownQuery));
  oracle::TableRefsClause* from = refsOf(a, sourceOf(a, t, ""));
  std::vector<core::ColumnName*> columns(stmt->MergeUpdateInsert->Insert->InsertColumnNames.begin(),
                                         stmt->MergeUpdateInsert->Insert->InsertColumnNames.end());
  // The insert clause may leave out its columns; the target's registered columns then stand in, as
  // for an INSERT.
  if (columns.empty()) {
    Result<std::vector<core::ColumnName*>> found = TryFindColumnNames(env, from);
    if (!found) return std::unexpected(found.error());
    columns = *found;
  }
  std::vector<KeyPositions> keys = keysOf(env, columns, t->Name, t->Schema());
  const std::vector<CIStrPro> names{t->Name};
  core::Node* q = stmt->UsingSource == nullptr ? nullptr : stmt->UsingSource->Source;
  auto* set = core::dyn_cast<oracle::SetOprStmt>(q);
  // A set operation of one member is that member's row.
  core::Node* single =
      set != nullptr && set->SelectList != nullptr && set->SelectList->Selects.size() == 1
          ? set->SelectList->Selects[0]
          : q;
  if (oracle::SelectStmt* one = dualRow(env, single)) {
    std::vector<core::ExprNode*> row = valuesOf(one);
    Result<oracle::SelectStmt*> sel = insertToSelect(env, from, columns, names, keys, row);
    if (!sel) return std::unexpected(sel.error());
    (*sel)->OrderBy = insertToSelectOrder(env, columns, t->Name, false, t->Schema());
    return *sel;
  }
  // The first member decides for the whole set operation. The later ones need a field list, but
  // are not tested for DUAL again.
  if (set != nullptr && set->SelectList != nullptr && !set->SelectList->Selects.empty() &&
      dualRow(env, set->SelectList->Selects[0]) != nullptr) {
    std::vector<oracle::SelectStmt*> members;
    for (core::Node* m : set->SelectList->Selects) {
      auto* s = core::dyn_cast<oracle::SelectStmt>(m);
      if (s == nullptr || s->Fields == nullptr) return std::unexpected(NotSupported(kUnknownQuery));
      std::vector<core::ExprNode*> row = valuesOf(s);
      // Each member gets its own FROM clause over the same table node, so members of the union do
      // not share a join.
      Result<oracle::SelectStmt*> sel =
          insertToSelect(env, refsOf(a, sourceOf(a, t, "")), columns, names, keys, row);
      if (!sel) return std::unexpected(sel.error());
      members.push_back(*sel);
    }
    oracle::SelectStmt* sel = unionOf(a, members);
    sel->OrderBy = insertToSelectOrder(env, columns, t->Name, true, t->Schema());
    return sel;
  }
  // As for an INSERT: an empty key list would leave the image without a condition.
  if (keys.empty()) keys = allColumnsKey(columns.size());
  oracle::SelectStmt* sel = images::NewSelectAll(a);
  sel->From = from;
  if (Status st = keysInQuery(env, sel, q, columns, keys); !st.ok())
    return std::unexpected(st.error());
  sel->OrderBy = insertToSelectOrder(env, columns, t->Name, false, t->Schema());
  return sel;
}

// Both names must be passed in lower case, as they are compared with the L form. A column without
// a table qualifier does not match.
bool columnIs(core::ExprNode* e, std::string_view table, std::string_view name) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c != nullptr && c->Name != nullptr && c->Name->Table.L() == table &&
         c->Name->Name.L() == name;
}

// Compares the printed text, so it does not matter which number type the literal was stored as. A
// NULL, or a value that FormatDatum rejects with a logic_error, counts as no match.
bool literalOne(core::ExprNode* e) {
  auto* v = core::dyn_cast<common::valueop::ValueExpr>(e);
  if (v == nullptr || v->IsNull()) return false;
  std::string text;
  try {
    common::valueop::FormatDatum(v->datum, nullptr, text);
  } catch (const std::logic_error&) {
    return false;
  }
  return text == "1";
}

// The MERGE the conversion makes of an UPDATE: ON (source_table.rid =
// target_table.rowid) AND (source_table.rn = 1), an update clause only.
bool fromUpdate(oracle::MergeStmt* stmt) {
  oracle::MergeClause* m = stmt->MergeUpdateInsert;
  if (m == nullptr || m->Update == nullptr || m->Insert != nullptr) return false;
  if (stmt->InsertTarget == nullptr || stmt->UsingSource == nullptr ||
      stmt->InsertTarget->AsName().O != "target_table" ||
      stmt->UsingSource->AsName().O != "source_table")
    return false;
  core::ExprNode* on = stmt->BracketsOn;
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(on)) on = p->Expr;
  auto* both = core::dyn_cast<oracle::BinaryOperationExpr>(on);
  if (both == nullptr || both->Op != oracle_op::LogicAnd) return false;
  // Looks through parentheses around one side of the AND, and gives null when what is inside is
  // not a binary operation.
  auto strip = [](core::ExprNode* e) {
    while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
    return core::dyn_cast<oracle::BinaryOperationExpr>(e);
  };
  oracle::BinaryOperationExpr* rid = strip(both->L);
  oracle::BinaryOperationExpr* rn = strip(both->R);
  // The operands are tested in the order in which the conversion writes them. An ON with its sides
  // swapped is not recognised and takes the general MERGE path.
  return rid != nullptr && rn != nullptr && rid->Op == oracle_op::EQ && rn->Op == oracle_op::EQ &&
         columnIs(rid->L, "source_table", "rid") && columnIs(rid->R, "target_table", "rowid") &&
         columnIs(rn->L, "source_table", "rn") && literalOne(rn->R);
}

// Whether the condition reads a column of the set.
class ColumnReadVisitor final : public core::Visitor {
 public:
  // Keeps a reference to the list, so the vector has to outlive the visitor.
  explicit ColumnReadVisitor(const std::vector<std::string>& columns) : columns_(columns) {}
  core::EnterResult Enter(core::Node* n) override {
    // Compares bare column names and ignores the table. A condition on u.status therefore counts
    // as reading status even if the statement assigns t.status: it may refuse more than needed,
    // but misses no direct column read.
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n); c != nullptr && c->Name != nullptr)
      Reads =
          Reads || std::ranges::find(columns_, std::string(c->Name->Name.L())) != columns_.end();
    return {n, Reads};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool Reads = false;

 private:
  const std::vector<std::string>& columns_;
};

// A double-quoted name as written, another in lower case.
std::string writtenForm(const CIStrPro& n) {
  return n.DoubleQuoted ? std::string(n.O) : common::ToLower(n.O);
}

// Makes the image from the numbered source query, which holds the tables and condition of the
// original UPDATE. The rid, value and rn fields give way to q.*, with q the updated table, and the
// rows are sorted by the assigned columns. Expects a MERGE that fromUpdate has accepted, as it
// reads the update clause without a check.
Result<core::Node*> rewriteMergeStmtFromUpdate(const Env& env, oracle::MergeStmt* stmt) {
  common::Arena& a = env.Base.Arena;
  auto* source = core::dyn_cast<oracle::SelectStmt>(stmt->UsingSource->Source);
  auto* t = core::dyn_cast<core::TableName>(stmt->InsertTarget->Source);
  if (source == nullptr || t == nullptr) return std::unexpected(NotSupported(kUnknownQuery));
  // The copy gets new fields, condition and order, while the source inside the MERGE keeps its
  // own. The FROM clause is shared by both.
  auto* copy = core::dyn_cast<oracle::SelectStmt>(source->ShallowCopy(a));
  CIStrPro n;
  std::vector<oracle::TableSource*> sources;
  if (copy->From != nullptr) {
    core::ForEachTableSource<oracle::TableSource, oracle::Join>(
        copy->From->TableRefs, [&](oracle::TableSource* ts) { sources.push_back(ts); });
  }
  // Finds the updated table among the joined ones by name and takes the first match. For UPDATE
  // orders o JOIN items i that assigns o, n becomes o and the image selects o.* without the
  // columns of items. With no match n stays blank and the wildcard is unqualified.
  for (oracle::TableSource* ts : sources) {
    auto* st = core::dyn_cast<core::TableName>(ts->Source);
    if (st == nullptr || writtenForm(st->Name) != writtenForm(t->Name)) continue;
    n = ts->AsName().O.empty() ? st->Name : ts->AsName();
    n = common::NewCIStrPro(a, a.CopyText(n.RealString()), false);
    break;
  }
  copy->Fields = a.New<oracle::FieldList>();
  auto* f = a.New<oracle::SelectField>();
  f->SetWildCard(a, a.New<oracle::WildCardField>());
  f->WildCard()->Table = n;
  copy->Fields->Fields.push_back(a, f);
  const std::vector<CIStrPro> names{t->Name};
  std::vector<std::string> assigned;
  for (oracle::Assignment* s : stmt->MergeUpdateInsert->Update->SetList) {
    // Collected in the L form, which is also what ColumnReadVisitor compares with.
    if (s->Column != nullptr) assigned.emplace_back(s->Column->Name.L());
  }
  if (copy->Where != nullptr) {
    // After UPDATE t SET status = 2 WHERE status = 1 the updated rows hold 2, so the same
    // condition would no longer find them. The before image is read while the old values still
    // stand and needs no such test.
    if (!env.Base.Ctx.IsBefore) {
      // Read afterwards, a test of an assigned column finds other rows.
      ColumnReadVisitor reads(assigned);
      (void)copy->Where->Accept(reads);
      // Leaves by an exception, unlike the other errors here, which are returned.
      if (reads.Reads) throw MessageFailure{std::string(kReadsAssigned)};
    }
    copy->Where = images::RewriteWhereCondition(env.Base, copy->Where, names, false);
  }
  // Sorting a copy by name makes the ORDER BY independent of the order of the SET items.
  std::vector<std::string> sorted = assigned;
  std::ranges::stable_sort(sorted);
  oracle::OrderByClause* order = nullptr;
  for (const std::string& c : sorted) {
    auto* col = a.New<core::ColumnName>();
    col->Table = n;
    col->Name = common::NewCIStrPro(a, a.CopyText(c), false);
    common::rewrite::AddOrderItem(a, order, ColumnRef(a, col));
  }
  images::orderByClauseHandler(env.Base, copy, order);
  return copy;
}

// The key-form image of the before call: the after image prints it again,
// as the before call narrowed the statement's query.
struct KeyFormImage {
  // Points into the arena of the before call, so that arena has to live until the after image has
  // been printed.
  core::Node* Sel = nullptr;
};

}  // namespace

// Chooses between three images. A MERGE with an insert clause from a MySQL source takes the key
// form when that is switched on, one made from an UPDATE is traced back to its source query, and
// the rest go to the general rewrite. The first two cannot overlap, since fromUpdate demands that
// there is no insert clause.
Result<core::Node*> RewriteMergeStmt(const Env& env, oracle::MergeStmt* stmt) {
  oracle::MergeClause* m = stmt->MergeUpdateInsert;
  if (env.Row.KeyForm && env.Base.Ctx.SourceDialect == "MYSQL" && m != nullptr &&
      m->Insert != nullptr && stmt->InsertTarget != nullptr) {
    if (!env.Base.Ctx.IsBefore) {
      // The pointer form of any_cast gives null when SqlInfo holds something else, and the image
      // is then built anew.
      if (auto* kept = std::any_cast<KeyFormImage>(&env.Base.Ctx.SqlInfo)) return kept->Sel;
    }
    Result<core::Node*> sel = mergeToSelect(env, stmt);
    // Stored on success alone, so a failed build leaves SqlInfo as it was.
    if (sel) env.Base.Ctx.SqlInfo = KeyFormImage{*sel};
    return sel;
  }
  if (fromUpdate(stmt)) return rewriteMergeStmtFromUpdate(env, stmt);
  Result<oracle::SelectStmt*> sel = images::RewriteMergeStmt(env.Base, stmt);
  if (!sel) return std::unexpected(sel.error());
  return *sel;
}

}  // namespace quorin::mysql_parser::convert2oracle::rewrite
