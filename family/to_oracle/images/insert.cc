// Before images of INSERT and INSERT ALL: the rows that carry the inserted
// key values.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/ast/column.h"
#include "common/constant/sql_state.h"
#include "common/rewrite/image_nodes.h"
#include "common/rewrite/metas_base.h"
#include "family/to_oracle/images/images.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::family::to_oracle::images {

namespace constant = common::constant;
using common::rewrite::ColumnRef;
using common::rewrite::KeyPositions;

namespace {

constexpr std::string_view kInsertForm =
    "该插入语句暂不支持转换，建议：拆分语句或改用目标库兼容的 INSERT 写法";

Error notSupported(std::string_view detail) {
  return constant::NewQuorinError(constant::NotSupportError, std::string(detail));
}
Error unexpected(std::string_view detail) {
  return constant::NewQuorinError(constant::UnexpectedError, std::string(detail));
}

// A broken assumption about the statement's shape.
[[noreturn]] void outOfShape(const char* what) { throw std::logic_error(what); }

// Gives the registry's entry for one schema of the target, loaded through the transaction handler
// when the cache lacks it. The schema is lowered to match the cache key used by
// orderByClauseHandler.
std::shared_ptr<const common::rewrite::Entity> entityOf(const RewriteEnv& env,
                                                        const common::CIStrPro& schema) {
  return common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
      env.TargetCode, common::ToLower(schema.O), env.Ctx.DbTxHandler);
}

// Letters, digits, "_", "$" and "#", not starting with a digit, "$" or "#".
bool plainName(std::string_view s) {
  auto letter = [](unsigned char c) {
    // Bytes from 0x80 up count as letters, so names in multi-byte UTF-8 pass. The test needs
    // unsigned values, as plain char may be signed and such bytes would then be negative.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
  };
  if (s.empty() || !letter(static_cast<unsigned char>(s.front()))) return false;
  return std::all_of(s.begin(), s.end(), [&](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return letter(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
  });
}

// A name as the registry stores it: double-quoted when the keyword list
// holds it or it is not a plain identifier.
common::CIStrPro newName(common::Arena& arena, std::string_view stored) {
  // So a name such as order, 1a or "a b" is quoted, while user_id stays bare. The keyword list is
  // asked in lower case.
  return common::NewCIStrPro(
      arena, stored, !plainName(stored) || common::KeywordListHolds(common::ToLower(stored)));
}

// Chooses the ORDER BY for all forms of INSERT: the registry's key columns if there are some, else
// the statement's first column, else none. Both the lookup and the items use names without the
// schema.
oracle::OrderByClause* insertToSelectOrder(const RewriteEnv& env,
                                           const std::vector<core::ColumnName*>& columns,
                                           const common::CIStrPro& table, bool multipleRows,
                                           const common::CIStrPro& schema) {
  common::Arena& arena = env.Arena;
  auto keys = entityOf(env, schema)->ConstraintTypeMap.Get(table.RealString());
  auto* order = arena.New<oracle::OrderByClause>();
  auto add = [&](core::ExprNode* e) {
    auto* item = arena.New<oracle::ByItem>();
    item->Expr = e;
    order->Items.push_back(arena, item);
  };
  if (keys && *keys != nullptr) {
    // With several rows the items are the statement's own columns that belong to a key, in
    // statement order. Otherwise all key columns of the registry are used, including those the
    // statement does not list.
    if (multipleRows) {
      for (core::ColumnName* c : columns) {
        if ((*keys)->contains(c->Name.Get().RealString())) add(ColumnRef(arena, c));
      }
    } else {
      for (const auto& kv : **keys) {
        auto* c = arena.New<core::ColumnName>();
        c->Name = newName(arena, kv.first);
        add(ColumnRef(arena, c));
      }
    }
  }
  if (!order->Items.empty()) return order;
  // No key and no column list leave nothing to order by, and the caller then gets a query without
  // ORDER BY.
  if (columns.empty()) return nullptr;
  // The first column with its qualifier as written; its name in lower case
  // unless double-quoted, which keeps it as written.
  const core::ColumnName* first = columns.front();
  auto* c = arena.New<core::ColumnName>();
  c->Table = first->Table;
  c->Name = first->Name.Get().DoubleQuoted ? first->Name.Get()
                                           : newName(arena, common::ToLower(first->Name.O()));
  add(ColumnRef(arena, c));
  return order;
}

// One row's query: the rows that meet it on a key, or that equal it in all
// its values without keys.
oracle::SelectStmt* insertToSelect(const RewriteEnv& env, oracle::InsertStmt* stmt,
                                   const std::vector<common::CIStrPro>& tableNames,
                                   const std::vector<KeyPositions>& keys,
                                   const core::List<core::ExprNode*>& row) {
  common::Arena& arena = env.Arena;
  oracle::SelectStmt* sel = NewSelectAll(arena);
  // The table node is shared, not copied: the members built for a multi-row INSERT all point at
  // the same one, so a change made through one shows in the others.
  sel->From = stmt->Table;
  // With columns (id, a, b), keys (id) and (a, b), and the row (1, 2, 3), the condition is id = 1
  // OR a = 2 AND b = 3. Without keys it is id = 1 AND a = 2 AND b = 3.
  std::vector<core::ColumnName*> all(stmt->Columns.begin(), stmt->Columns.end());
  std::vector<core::ExprNode*> values(row.begin(), row.end());
  core::ExprNode* where =
      keys.empty()
          ? ComposeColumnNameAndExpression(arena, all, values)
          : common::rewrite::ComposeKeyEqualities<oracle::BinaryOperationExpr>(
                arena, oracle_op::EQ, oracle_op::LogicAnd, oracle_op::LogicOr, keys, all, values);
  if (where == nullptr) outOfShape("a VALUES row whose value count differs from the column count");
  // The right operands here are values being inserted, so true is passed: a NULL for column a
  // turns a = NULL, which would match nothing, into a IS NULL.
  sel->Where = RewriteWhereCondition(env, where, tableNames, true);
  return sel;
}

// Narrows a select list in place to the fields at the given positions, in the order of the
// positions. For fields (x, y, z) and positions (2, 0) the result is (z, x), which lines up with
// the key columns on the left of the IN.
Status pkColumnNameInSubSelect(common::Arena& arena, const std::vector<int>& positions,
                               oracle::SelectStmt* sel) {
  if (sel->Fields == nullptr) outOfShape("a subquery without a select list");
  const core::List<oracle::SelectField*>& fields = sel->Fields->Fields;
  core::List<oracle::SelectField*> kept;
  for (size_t n = 0; n < fields.size(); ++n) {
    // The loop covers all fields, beyond the number of positions too, so that a wildcard anywhere
    // is refused: it stands for an unknown number of columns, and positions could no longer be
    // trusted.
    if (fields[n]->WildCard() != nullptr)
      return unexpected("暂不支持转换含有 select * 的语句，建议：显式列出所需字段后再尝试");
    if (n >= positions.size() || positions[n] < 0) continue;
    auto p = static_cast<size_t>(positions[n]);
    if (p >= fields.size()) outOfShape("a key position past the subquery's fields");
    kept.push_back(arena, fields[p]);
  }
  if (kept.empty())
    return unexpected("未获取到主键或唯一键列，建议：补充主键/唯一键配置或在配置文件中声明");
  // The list is swapped after the loop, because fields refers to it and each position counts in
  // the full list.
  sel->Fields->Fields = kept;
  // The order of rows does not matter to IN, and an item such as ORDER BY 3 would point past the
  // narrowed list.
  sel->OrderBy = nullptr;
  return Status();
}

// The members of a source query: itself, or the SELECTs of a set
// operation; none for another shape.
std::vector<oracle::SelectStmt*> queryMembers(core::Node* query) {
  std::vector<oracle::SelectStmt*> members;
  if (auto* s = core::dyn_cast<oracle::SelectStmt>(query)) {
    members.push_back(s);
  } else if (auto* set = core::dyn_cast<oracle::SetOprStmt>(query)) {
    for (core::Node* m : set->SelectList->Selects) {
      auto* s = core::dyn_cast<oracle::SelectStmt>(m);
      // A single member that is not a plain SELECT voids the whole result, and the caller reports
      // the query as unsupported instead of narrowing part of it.
      if (s == nullptr) return {};
      members.push_back(s);
    }
  }
  return members;
}

// (key columns) IN (the query narrowed to the key's fields), one per key
// joined by OR; each key after the first reads a copy of the query.
Result<oracle::SelectStmt*> insertQueryToSelect(const RewriteEnv& env, oracle::InsertStmt* stmt,
                                                const std::vector<KeyPositions>& keys) {
  common::Arena& arena = env.Arena;
  if (queryMembers(stmt->Select).empty())
    return std::unexpected(
        notSupported("子查询类型无法识别，建议：检查子查询语法并改写为目标库支持的形式"));
  std::vector<core::Node*> queries{stmt->Select};
  // The copies must be made before the loop below, which narrows each query in place: a copy taken
  // later would already have lost the fields the next key needs. The first key uses the
  // statement's own query, so that query is changed for good.
  for (size_t k = 1; k < keys.size(); ++k) queries.push_back(core::DeepCopy(arena, stmt->Select));
  core::ExprNode* where = nullptr;
  // Running from the last key to the first puts the first key leftmost. With columns (id, a, b),
  // keys (id) and (a, b), and SELECT x, y, z FROM s, the condition is id IN (SELECT x FROM s) OR
  // (a, b) IN (SELECT y, z FROM s). There must be at least one key, or no condition is built.
  for (size_t k = keys.size(); k-- > 0;) {
    std::vector<int> positions(keys[k].begin(), keys[k].end());
    for (oracle::SelectStmt* s : queryMembers(queries[k])) {
      if (Status st = pkColumnNameInSubSelect(arena, positions, s); !st.ok())
        return std::unexpected(st.error());
    }
    std::vector<core::ColumnName*> columns;
    for (size_t p : keys[k]) columns.push_back(stmt->Columns[p]);
    core::ExprNode* in =
        common::rewrite::RowIn<oracle::RowExpr, oracle::SubqueryExpr, oracle::PatternInExpr>(
            arena, columns, queries[k]);
    where =
        common::rewrite::Linked<oracle::BinaryOperationExpr>(arena, oracle_op::LogicOr, in, where);
  }
  oracle::SelectStmt* sel = NewSelectAll(arena);
  sel->From = stmt->Table;
  sel->Where = where;
  return sel;
}

Result<core::List<core::ColumnName*>> TryFindColumnNames(const RewriteEnv& env,
                                                         oracle::TableRefsClause* refs) {
  auto [names, schemas] = ExtractFirstTableName(env, refs);
  if (names.empty()) outOfShape("an empty table list");
  auto columns = entityOf(env, schemas.front())
                     ->AllColumnsMap.Get(
                         names.front().DynamicRealString(env.Target.Print.DynamicNameSpelling));
  core::List<core::ColumnName*> out;
  // A table missing from the registry and one with a null entry end the same way, with no columns
  // and an error. The order of the list counts, since the columns are later paired with a row's
  // values by position.
  if (columns && *columns != nullptr) {
    for (const auto& kv : **columns) {
      auto* c = env.Arena.New<core::ColumnName>();
      c->Name = common::NewCIStrPro(env.Arena, kv.first, true);
      out.push_back(env.Arena, c);
    }
  }
  if (out.empty())
    return std::unexpected(
        unexpected("未获取到表的列信息，建议：确认元数据是否完整或提前同步表结构"));
  return out;
}

// Lets two column lists be compared without regard to case: T.Id and t.ID give the same key. The
// qualifiers are part of it, so id and t.id differ.
std::string dottedLower(const core::ColumnName& c) {
  std::string key;
  if (!c.Schema.Empty()) key.append(c.Schema.L()).push_back('.');
  if (!c.Table.Empty()) key.append(c.Table.L()).push_back('.');
  key.append(c.Name.L());
  return key;
}

// The table name of an INTO clause's single table source.
core::TableName& singleTable(oracle::TableRefsClause* refs) {
  oracle::Join* j = refs == nullptr ? nullptr : refs->TableRefs;
  // A right side means a join of two sources, which counts as a broken shape like a missing clause
  // or a derived table. The reference returned points into the statement's tree.
  auto* ts =
      j == nullptr || j->Right != nullptr ? nullptr : core::dyn_cast<oracle::TableSource>(j->Left);
  auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr) outOfShape("an INSERT ALL clause over no single table");
  return *t;
}

}  // namespace

core::ExprNode* ComposeColumnNameAndExpression(common::Arena& arena,
                                               const std::vector<core::ColumnName*>& columns,
                                               const std::vector<core::ExprNode*>& values) {
  return common::rewrite::ComposeEqualities<oracle::BinaryOperationExpr>(
      arena, oracle_op::EQ, oracle_op::LogicAnd, columns, values);
}

core::ExprNode* ComposeColumnNameOrExpression(common::Arena& arena,
                                              const std::vector<core::ColumnName*>& columns,
                                              const std::vector<core::ExprNode*>& values) {
  return common::rewrite::ComposeEqualities<oracle::BinaryOperationExpr>(
      arena, oracle_op::EQ, oracle_op::LogicOr, columns, values);
}

// Picks one of three shapes: a union of one query per row, a single query for one row, or an IN
// over the source query. VALUES rows are looked at before the source query.
Result<core::Node*> RewriteInsertStmt(const RewriteEnv& env, oracle::InsertStmt* stmt) {
  common::Arena& arena = env.Arena;
  auto [names, schemas] = ExtractFirstTableName(env, stmt->Table);
  if (stmt->Columns.empty()) {
    Result<core::List<core::ColumnName*>> found = TryFindColumnNames(env, stmt->Table);
    if (!found) return std::unexpected(found.error());
    // The columns found are stored in the statement itself, because insertToSelect and
    // insertQueryToSelect read them from there.
    stmt->Columns = *found;
  }
  std::vector<core::ColumnName*> columns(stmt->Columns.begin(), stmt->Columns.end());
  std::vector<KeyPositions> keys;
  if (!columns.empty()) {
    if (names.empty() || schemas.empty()) outOfShape("an empty table list");
    const auto spelling = env.Target.Print.DynamicNameSpelling;
    auto entity = entityOf(env, schemas.front());
    const std::string table = names.front().DynamicRealString(spelling);
    auto constraints = entity->ConstraintColumnMap.Get(table);
    auto keyColumns = entity->ConstraintTypeMap.Get(table);
    // Turns the registry's constraints into positions in the column list. The callback gives the
    // index of a stored column name, or nothing when the statement does not list it. A table
    // unknown to the registry passes null for both maps.
    keys = common::rewrite::StatementKeys(
        constraints ? constraints->get() : nullptr, keyColumns ? keyColumns->get() : nullptr,
        [&](const std::string& stored) -> std::optional<size_t> {
          for (size_t i = 0; i < columns.size(); ++i) {
            // The statement's name is compared in the target's spelling, exactly, since the
            // registry's names are stored that way.
            if (columns[i]->Name.Get().DynamicRealString(spelling) == stored) return i;
          }
          return std::nullopt;
        });
  }
  const KeyPositions positions = common::rewrite::KeyColumnPositions(keys);
  for (const core::List<core::ExprNode*>& row : stmt->Lists) {
    // The last position is taken as the highest, so one comparison per row is enough. A key at
    // position 2 with a row of two values fails here, before a value is read past the end of the
    // row.
    if (!positions.empty() && positions.back() >= row.size())
      outOfShape("a VALUES row short of a key position");
  }
  const common::CIStrPro table = names.empty() ? common::CIStrPro() : names.front();
  const common::CIStrPro schema = schemas.empty() ? common::CIStrPro() : schemas.front();
  if (stmt->Lists.size() > 1) {
    auto* set = arena.New<oracle::SetOprStmt>();
    set->SelectList = arena.New<oracle::SetOprSelectList>();
    for (size_t i = 0; i < stmt->Lists.size(); ++i) {
      oracle::SelectStmt* member = insertToSelect(env, stmt, names, keys, stmt->Lists[i]);
      // UNION removes duplicates, so a table row that meets two of the inserted rows is returned
      // once. The operator sits on each member after the first.
      if (i > 0) member->AfterSetOperator = oracle::Union;
      set->SelectList->Selects.push_back(arena, member);
    }
    // Wrapping the union in a derived table lets the ORDER BY of the outer SELECT sort the
    // combined rows. Two rows with id 1 and 2 give SELECT * FROM (SELECT * FROM t WHERE id = 1
    // UNION SELECT * FROM t WHERE id = 2) quo_sub ORDER BY id, where id is the key.
    auto* derived = arena.New<oracle::TableSource>();
    derived->Source = set;
    derived->SetAsName(arena, common::NewCIStrPro(arena, "quo_sub", false));
    auto* join = arena.New<oracle::Join>();
    join->Left = derived;
    oracle::SelectStmt* sel = NewSelectAll(arena);
    sel->From = arena.New<oracle::TableRefsClause>();
    sel->From->TableRefs = join;
    sel->OrderBy = insertToSelectOrder(env, columns, table, true, schema);
    return sel;
  }
  if (stmt->Lists.size() == 1) {
    oracle::SelectStmt* sel = insertToSelect(env, stmt, names, keys, stmt->Lists[0]);
    sel->OrderBy = insertToSelectOrder(env, columns, table, false, schema);
    return sel;
  }
  if (stmt->Select != nullptr) {
    // Without a key the whole column list serves as one, so the query compares all columns at once
    // and insertQueryToSelect gets the key it requires.
    if (keys.empty()) {
      KeyPositions all;
      for (size_t i = 0; i < columns.size(); ++i) all.push_back(i);
      keys.push_back(std::move(all));
    }
    Result<oracle::SelectStmt*> sel = insertQueryToSelect(env, stmt, keys);
    if (!sel) return std::unexpected(sel.error());
    (*sel)->OrderBy = insertToSelectOrder(env, columns, table, false, schema);
    return *sel;
  }
  return std::unexpected(notSupported(kInsertForm));
}

// An INSERT ALL is first turned into a multi-row INSERT, so key lookup, union and order are those
// of RewriteInsertStmt.
Result<core::Node*> RewriteInsertAllStmt(const RewriteEnv& env, oracle::InsertAllStmt* stmt) {
  Result<oracle::InsertStmt*> ins = ConvertInsertAllStmtToInsertStmt(env, stmt);
  if (!ins) return std::unexpected(ins.error());
  return RewriteInsertStmt(env, *ins);
}

Result<oracle::InsertStmt*> ConvertInsertAllStmtToInsertStmt(const RewriteEnv& env,
                                                             oracle::InsertAllStmt* stmt) {
  common::Arena& arena = env.Arena;
  auto* query = core::dyn_cast<oracle::SelectStmt>(stmt->Select);
  // WHEN and ELSE branches are refused because which of them insert depends on the data, and the
  // converted statement has no place for a condition.
  if (!stmt->InsertAllWhenThenList.empty() || stmt->InsertAllElse != nullptr ||
      stmt->InsertIntoClauseList.empty() || query == nullptr || query->From == nullptr)
    return std::unexpected(notSupported(kInsertForm));
  auto names = ExtractFirstTableName(env, query->From).first;
  // DUAL yields one row, so each INTO clause inserts exactly one and can stand as one VALUES row.
  // The count is tested again because ExtractFirstTableName lets several tables through when the
  // target takes them.
  if (names.size() != 1 ||
      names.front().DynamicRealString(env.Target.Print.DynamicNameSpelling) != "DUAL")
    return std::unexpected(notSupported(kInsertForm));
  oracle::InsertIntoClause* first = stmt->InsertIntoClauseList[0];
  auto* out = arena.New<oracle::InsertStmt>();
  // The result borrows the nodes of the first clause. The later clauses are checked against it and
  // contribute their values alone.
  out->Table = first->Table;
  out->Columns = first->Columns;
  out->ColumnsPresent = first->ColumnsPresent;
  for (size_t i = 0; i < stmt->InsertIntoClauseList.size(); ++i) {
    oracle::InsertIntoClause* into = stmt->InsertIntoClauseList[i];
    if (i > 0) {
      if (common::ToLower(singleTable(into->Table).Name.O) !=
          common::ToLower(singleTable(first->Table).Name.O))
        return std::unexpected(
            notSupported("Insert All 多发仅支持从 DUAL 表向单个表插入数据，建议：拆分为多个 INSERT "
                         "或调整为单表插入场景"));
      // Equal counts are established first, so the loop below can index both lists with one
      // counter. Clauses without column lists pass as well, and the columns are then looked up in
      // the registry.
      if (into->Columns.size() != first->Columns.size())
        return std::unexpected(notSupported(
            "Insert All "
            "多发语句中，字段列的数量和顺序必须保持一致，建议：校验各分支列清单并对齐后再转换"));
      for (size_t c = 0; c < into->Columns.size(); ++c) {
        // Order matters because the values of every clause are paired with the first clause's
        // columns by position: (a, b) against (b, a) would put values under the wrong columns.
        if (dottedLower(*into->Columns[c]) != dottedLower(*first->Columns[c]))
          return std::unexpected(notSupported(
              "Insert All "
              "语句中，字段列的数量和顺序必须保持一致，建议：校验各分支列清单并对齐后再转换"));
      }
    }
    for (core::ExprNode* v : into->Lists) {
      // Each value ends up in a condition on the target table, where a column of the DUAL query
      // would have no meaning. The first clause is held to this as well.
      if (!core::isa<core::ValueExpr>(v))
        return std::unexpected(
            notSupported("Insert All "
                         "语句中插入的数据值不能包含表达式或列引用，建议：将复杂表达式改写为常量或"
                         "先在子查询中计算"));
    }
    // Two clauses with VALUES (1, 'x') and (2, 'y') become two rows here, which sends
    // RewriteInsertStmt down its union branch.
    out->Lists.push_back(arena, into->Lists);
  }
  return out;
}

}  // namespace quorin::family::to_oracle::images
