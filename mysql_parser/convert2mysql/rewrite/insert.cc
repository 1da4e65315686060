// The image of an INSERT or REPLACE: the rows of the target table that the
// new rows meet on a key (or, without a known key, equal them).
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/constant/sql_state.h"
#include "common/errors/propagate.h"
#include "common/rewrite/image_nodes.h"
#include "common/rewrite/metas_base.h"
#include "mysql_parser/convert2mysql/rewrite/rewrite.h"

namespace quorin::mysql_parser::convert2mysql::rewrite {

namespace constant = common::constant;
using common::CIStrPro;

namespace {

// Texts shown to the user. kNoSource and kUnknownQuery go out through notSupported, the other five
// through unexpected, so the text chosen also goes with a particular error code.
constexpr std::string_view kNoSource = "该插入语句暂不支持，建议使用其他语法实现";
constexpr std::string_view kUnknownQuery = "子查询类型未知，建议使用其他语法实现";
constexpr std::string_view kWildcard =
    "暂不支持 select * 相关语句，建议明确列名，建议明确select语句的列字段";
constexpr std::string_view kNoKeyTaken = "未获取到主键或唯一键的列，建议确认表是否存在";
constexpr std::string_view kNoColumns = "未获取到表中列的相关信息，建议确认表是否存在";
constexpr std::string_view kShortRow = "插入的值少于主键或唯一键列，建议检查插入的列和值";

Error notSupported(std::string_view d) {
  return constant::NewQuorinError(constant::NotSupportError, std::string(d));
}
Error unexpected(std::string_view d) {
  return constant::NewQuorinError(constant::UnexpectedError, std::string(d));
}

// Looks at the top node only: nullif(x, 1) matches, but nullif(x, 1) + 2 is a binary operation and
// does not.
bool nullif(core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql_out::FuncCallExpr>(e);
  return f != nullptr && f->FnName.L == "nullif";
}

// What is known of the target table, filled once by RewriteInsertStmt and then only read by the
// helpers. The shared pointers keep the registry's maps alive while the image is built; a null one
// means the registry had no entry for the table.
struct InsertFacts {
  CIStrPro table;
  CIStrPro schema;
  std::shared_ptr<const common::rewrite::OrderedMap<int64_t>> keys;  // may be null
  // The table's constraints (name to columns); may be null.
  std::shared_ptr<const common::rewrite::OrderedMap<std::vector<std::string>>> constraints;
  // The keys among the statement's columns, and all their positions.
  std::vector<common::rewrite::KeyPositions> keySets;
  // Derived from keySets. rowImage compares only the last entry with a row's length, so the
  // positions must be in ascending order.
  std::vector<std::size_t> keyPositions;  // in the column list
};

// The table's keys among columns (positions into them).
std::vector<common::rewrite::KeyPositions> keysAmong(
    const InsertFacts& f, const std::vector<core::ColumnName*>& columns) {
  // The callback turns a stored column name into its position, the first match winning, and
  // answers nullopt when the statement does not name the column. With columns (name, id), a key on
  // id becomes position 1. The positions hold only for the list passed in, so another list needs
  // another call.
  return common::rewrite::StatementKeys(
      f.constraints.get(), f.keys.get(),
      [&](const std::string& stored) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < columns.size(); ++i) {
          if (columns[i]->Name.O() == stored) return i;
        }
        return std::nullopt;
      });
}

// The rows that meet the values on a key: AND within a key, OR between keys;
// a key with a nullif value (known only once the row is written) is left out.
core::ExprNode* keyCondition(common::Arena& a,
                             const std::vector<common::rewrite::KeyPositions>& keys,
                             const std::vector<core::ColumnName*>& columns,
                             const std::vector<core::ExprNode*>& values) {
  // A single nullif value drops its whole key, since the rest of a composite key would match too
  // many rows. With keys {0} and {1, 2} and values (nullif(..), 5, 6), only the second key stays
  // and gives c1 = 5 AND c2 = 6. Each position must lie within values; rowImage checks that first.
  std::vector<common::rewrite::KeyPositions> known;
  for (const common::rewrite::KeyPositions& k : keys) {
    if (std::none_of(k.begin(), k.end(), [&](std::size_t p) { return nullif(values[p]); }))
      known.push_back(k);
  }
  return common::rewrite::ComposeKeyEqualities<mysql_out::BinaryOperationExpr>(
      a, mysql_op::EQ, mysql_op::LogicAnd, mysql_op::LogicOr, known, columns, values);
}

bool isKey(const InsertFacts& f, std::string_view name) {
  return f.keys != nullptr && f.keys->find(name) != f.keys->end();
}

// A column of a name given as text (the registry's): bare when MySQL reads
// it so as one name, else quoted.
core::ColumnName* plainColumn(common::Arena& a, std::string_view name) {
  // An empty name is quoted. order_id stays bare, while order-id is quoted because of the hyphen.
  bool bare = !name.empty();
  for (char ch : name) {
    // char may be signed, and then bytes of multi-byte characters would be negative and fail the c
    // >= 0x80 test.
    auto c = static_cast<unsigned char>(ch);
    bare = bare && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '$' || c >= 0x80);
  }
  auto* c = a.New<core::ColumnName>();
  c->Name = common::NewCIStrPro(a, name, !bare);
  return c;
}

// The table clause is linked in, not copied, so the images of several rows and the statement
// itself share one node; a change to it through one shows in all of them.
mysql_out::SelectStmt* selectAllFrom(common::Arena& a, mysql_out::TableRefsClause* table) {
  auto* s = a.New<mysql_out::SelectStmt>();
  s->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  s->Fields = a.New<mysql_out::FieldList>();
  auto* f = a.New<mysql_out::SelectField>();
  f->SetWildCard(a, a.New<mysql_out::WildCardField>());
  s->Fields->Fields.push_back(a, f);
  s->From = table;
  return s;
}

// Gives the image a stable row order: by key columns if there are some, else by the statement's
// first column, and no ORDER BY (null) if it has no columns either.
mysql_out::OrderByClause* insertOrder(const RewriteEnv& env, mysql_out::InsertStmt* stmt,
                                      const InsertFacts& f, bool multipleRows) {
  common::Arena& a = env.Arena;
  auto* order = a.New<mysql_out::OrderByClause>();
  auto add = [&](core::ColumnName* c) {
    auto* e = a.New<core::ColumnNameExpr>();
    e->Name = c;
    auto* item = a.New<mysql_out::ByItem>();
    item->Expr = e;
    order->Items.push_back(a, item);
  };
  // For several rows the keys are taken from the statement's columns, in its order: columns (name,
  // id) with key id give ORDER BY id. Otherwise each key column of the registry is used, even one
  // the statement does not name, as the image selects from the table itself.
  if (multipleRows) {
    for (core::ColumnName* c : stmt->Columns) {
      if (isKey(f, c->Name.O())) add(c);
    }
  } else if (f.keys != nullptr) {
    for (const auto& kv : *f.keys) add(plainColumn(a, kv.first));
  }
  if (!order->Items.empty()) return order;
  if (stmt->Columns.empty()) return nullptr;
  // The statement's own name, with its quoting.
  auto* first = a.New<core::ColumnName>();
  first->Name = stmt->Columns[0]->Name.Get();
  add(first);
  return order;
}

// Builds SELECT * of the table rows that one new row meets. With known keys the condition comes
// from keyCondition; without them, each column must equal its value, provided the row has one
// value per column. If neither gives a condition, the select has no WHERE and reads the whole
// table.
Result<mysql_out::SelectStmt*> rowImage(const RewriteEnv& env, mysql_out::InsertStmt* stmt,
                                        const InsertFacts& f, const std::vector<CIStrPro>& names,
                                        const core::List<core::ExprNode*>& row) {
  common::Arena& a = env.Arena;
  mysql_out::SelectStmt* s = selectAllFrom(a, stmt->Table);
  std::vector<core::ColumnName*> cols;
  std::vector<core::ExprNode*> values;
  core::ExprNode* cond = nullptr;
  if (!f.keyPositions.empty()) {
    // Guards the values[p] lookups in keyCondition. Key positions {0, 3} with a row of three
    // values fail here, as 3 >= 3.
    if (f.keyPositions.back() >= row.size()) return std::unexpected(unexpected(kShortRow));
    cols.assign(stmt->Columns.begin(), stmt->Columns.end());
    values.assign(row.begin(), row.end());
    cond = keyCondition(a, f.keySets, cols, values);
  } else if (!row.empty() && row.size() == stmt->Columns.size()) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The column is skipped along with its value, which keeps cols and values paired by index.
      if (nullif(row[i])) continue;
      cols.push_back(stmt->Columns[i]);
      values.push_back(row[i]);
    }
    cond = ComposeColumnNameAndExpression(a, cols, values);
  }
  if (cond != nullptr) s->Where = RewriteWhereCondition(a, cond, names, true);
  return s;
}

// Cuts a source query down, in place, to the fields that feed one key, in the order of positions:
// SELECT a, b, c with {2, 0} becomes SELECT c, a. A wildcard is refused because its fields cannot
// be counted, so a position would not point at a known column.
Status narrow(common::Arena& a, const std::vector<std::size_t>& positions,
              mysql_out::SelectStmt* s) {
  if (s->Fields == nullptr) return Status(unexpected(kNoKeyTaken));
  for (mysql_out::SelectField* f : s->Fields->Fields) {
    if (f->WildCard() != nullptr) return Status(unexpected(kWildcard));
  }
  core::List<mysql_out::SelectField*> taken;
  for (std::size_t p : positions) {
    // A source short of a key position cannot say which rows it meets.
    if (p >= s->Fields->Fields.size()) return Status(unexpected(kShortRow));
    taken.push_back(a, s->Fields->Fields[p]);
  }
  if (taken.empty()) return Status(unexpected(kNoKeyTaken));
  s->Fields->Fields = taken;
  s->OrderBy = nullptr;
  return Status();
}

// (key columns) IN (query narrowed to the key's fields); a SELECT's WITH
// moves to the image.
Result<core::ExprNode*> keyInQuery(common::Arena& a, mysql_out::InsertStmt* stmt,
                                   mysql_out::SelectStmt* image, core::Node* query,
                                   const std::vector<std::size_t>& key) {
  // Uses the same key order as narrow, so that column i on the left of IN meets field i of the
  // query.
  std::vector<core::ColumnName*> columns;
  for (std::size_t p : key) columns.push_back(stmt->Columns[p]);
  if (auto* src = core::dyn_cast<mysql_out::SelectStmt>(query)) {
    QUORIN_PASS(narrow(a, key, src));
    // The image takes the WITH only if it has none yet, but the source loses its own either way.
    // With several keys, each copy of the source brings the same clause and the image ends up with
    // it once.
    if (image->With() == nullptr) image->SetWith(a, src->With());
    src->SetWith(a, nullptr);
  } else if (auto* set = core::dyn_cast<mysql_out::SetOprStmt>(query);
             set != nullptr && set->SelectList != nullptr && !set->SelectList->Selects.empty()) {
    // Every member is narrowed by the same positions, so they all keep the same number of fields.
    // A member that is not a plain SELECT, such as a nested set operation, is refused.
    for (core::Node* n : set->SelectList->Selects) {
      auto* member = core::dyn_cast<mysql_out::SelectStmt>(n);
      if (member == nullptr) return std::unexpected(notSupported(kUnknownQuery));
      QUORIN_PASS(narrow(a, key, member));
    }
  } else {
    return std::unexpected(notSupported(kUnknownQuery));
  }
  return common::rewrite::RowIn<mysql_out::RowExpr, mysql_out::SubqueryExpr,
                                mysql_out::PatternInExpr>(a, columns, query);
}

}  // namespace

// First brings the statement into a common shape (column list filled in, constant sources turned
// into rows), then reads the table's keys, and last builds the image for one of four sources:
// several rows, one row, SET assignments or a query. It edits stmt and links parts of it into the
// result, so a caller that still needs the statement as written must pass a copy.
Result<core::Node*> RewriteInsertStmt(const RewriteEnv& env, mysql_out::InsertStmt* stmt) {
  common::Arena& a = env.Arena;
  auto [tables, schemas] = ExtractFirstTableName(stmt->Table);
  InsertFacts f;
  if (!tables.empty()) {
    f.table = tables[0];
    f.schema = schemas[0];
  }
  auto entity = common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(
      env.TargetCode, common::ToLower(f.schema.O), env.Ctx.DbTxHandler);
  // Without a column list, values are matched to the registry's columns by position, so the map's
  // order must be that of the table. This has to come before the keys are looked up, because key
  // positions are indexes into this list.
  if (stmt->Columns.empty()) {
    auto all = entity->AllColumnsMap.Get(f.table.O);
    if (!all || *all == nullptr || (*all)->empty()) {
      return std::unexpected(unexpected(kNoColumns));
    }
    for (const auto& kv : **all) stmt->Columns.push_back(a, plainColumn(a, kv.first));
    stmt->ColumnsPresent = true;
  }
  if (stmt->Lists.empty()) {
    // A source that is really a list of value rows is moved to Lists, and Select is cleared, so
    // that the row branches below handle it.
    auto* s = core::dyn_cast<mysql_out::SelectStmt>(stmt->Select);
    if (s != nullptr && s->Fields != nullptr && s->Fields->Fields.size() == 1 &&
        !s->Lists().empty()) {
      for (mysql_out::RowExpr* r : s->Lists()) stmt->Lists.push_back(a, r->Values);
      stmt->Select = nullptr;
    }
  }
  // With IGNORE or ON DUPLICATE KEY UPDATE, a set operation of selects without FROM is read as
  // rows: SELECT 1, 'a' UNION ALL SELECT 2, 'b' gives (1, 'a') and (2, 'b'). One member with a
  // FROM keeps the whole source a query. Select stays set here, but there are at least two rows by
  // then, so the branch for several rows returns before it is looked at.
  if (stmt->Select != nullptr && (stmt->IgnoreErr || !stmt->OnDuplicate.empty())) {
    auto* set = core::dyn_cast<mysql_out::SetOprStmt>(stmt->Select);
    if (set != nullptr && set->SelectList != nullptr && set->SelectList->Selects.size() > 1) {
      bool constants = true;
      for (core::Node* n : set->SelectList->Selects) {
        auto* s = core::dyn_cast<mysql_out::SelectStmt>(n);
        constants = constants && s != nullptr && s->From == nullptr && s->Fields != nullptr;
      }
      if (constants) {
        for (core::Node* n : set->SelectList->Selects) {
          core::List<core::ExprNode*> row;
          for (mysql_out::SelectField* fl :
               static_cast<mysql_out::SelectStmt*>(n)->Fields->Fields) {
            row.push_back(a, fl->Expr);
          }
          stmt->Lists.push_back(a, row);
        }
      }
    }
  }
  auto keys = entity->ConstraintTypeMap.Get(f.table.O);
  if (keys && *keys != nullptr) f.keys = *keys;
  auto constraints = entity->ConstraintColumnMap.Get(f.table.O);
  if (constraints && *constraints != nullptr) f.constraints = *constraints;
  // Needs both the completed column list and the constraint maps set just above.
  f.keySets =
      keysAmong(f, std::vector<core::ColumnName*>(stmt->Columns.begin(), stmt->Columns.end()));
  f.keyPositions = common::rewrite::KeyColumnPositions(f.keySets);
  std::vector<CIStrPro> names = tables;
  // One select per new row, joined by UNION, so a table row met by two new rows appears once: two
  // new rows with id 1 both find the same stored row.
  if (stmt->Lists.size() > 1) {
    auto* list = a.New<mysql_out::SetOprSelectList>();
    for (std::size_t r = 0; r < stmt->Lists.size(); ++r) {
      QUORIN_TRY(mysql_out::SelectStmt * s, rowImage(env, stmt, f, names, stmt->Lists[r]));
      // The operator belongs to the select on its right, so the first one has none.
      if (r > 0) s->AfterSetOperator = mysql_out::Union;
      list->Selects.push_back(a, s);
    }
    auto* set = a.New<mysql_out::SetOprStmt>();
    set->SelectList = list;
    auto* ts = a.New<mysql_out::TableSource>();
    ts->Source = set;
    // MySQL requires an alias for a derived table. The outer select is there so that ORDER BY
    // applies to the whole union.
    ts->SetAsName(a, common::NewCIStrPro(a, "quo_sub", false));
    auto* refs = a.New<mysql_out::TableRefsClause>();
    refs->TableRefs = a.New<mysql_out::Join>();
    refs->TableRefs->Left = ts;
    mysql_out::SelectStmt* outer = selectAllFrom(a, refs);
    outer->OrderBy = insertOrder(env, stmt, f, true);
    return outer;
  }
  if (stmt->Lists.size() == 1) {
    QUORIN_TRY(mysql_out::SelectStmt * s, rowImage(env, stmt, f, names, stmt->Lists[0]));
    s->OrderBy = insertOrder(env, stmt, f, false);
    return s;
  }
  if (stmt->Select == nullptr) {
    // No rows, no query and no assignments leave nothing to compare the table with.
    if (stmt->Setlist.empty()) return std::unexpected(notSupported(kNoSource));
    mysql_out::SelectStmt* s = selectAllFrom(a, stmt->Table);
    std::vector<core::ColumnName*> cols;
    std::vector<core::ExprNode*> values;
    for (mysql_out::Assignment* set : stmt->Setlist) {
      cols.push_back(set->Column);
      values.push_back(set->Expr);
    }
    // f.keySets holds positions in stmt->Columns, but here the values follow the order of the
    // assignments, so the keys are looked up again. SET name = 'x', id = 7 puts id at position 1
    // and gives id = 7. If no key is fully assigned, all assigned columns are compared.
    std::vector<common::rewrite::KeyPositions> setKeys = keysAmong(f, cols);
    core::ExprNode* cond =
        !setKeys.empty()
            ? common::rewrite::ComposeKeyEqualities<mysql_out::BinaryOperationExpr>(
                  a, mysql_op::EQ, mysql_op::LogicAnd, mysql_op::LogicOr, setKeys, cols, values)
            : ComposeColumnNameAndExpression(a, cols, values);
    if (cond != nullptr) s->Where = RewriteWhereCondition(a, cond, names, true);
    s->OrderBy = insertOrder(env, stmt, f, false);
    return s;
  }
  std::vector<common::rewrite::KeyPositions> queryKeys = f.keySets;
  // Without a known key, all columns together act as one, giving (a, b) IN (SELECT a, b ...),
  // which finds rows equal to the new ones.
  if (queryKeys.empty()) {
    common::rewrite::KeyPositions all;
    for (std::size_t i = 0; i < stmt->Columns.size(); ++i) all.push_back(i);
    queryKeys.push_back(std::move(all));
  }
  mysql_out::SelectStmt* s = selectAllFrom(a, stmt->Table);
  // Each key after the first reads a copy of the source, made before the
  // first narrows it.
  std::vector<core::Node*> queries{stmt->Select};
  for (std::size_t k = 1; k < queryKeys.size(); ++k)
    queries.push_back(core::DeepCopy(a, stmt->Select));
  core::ExprNode* where = nullptr;
  // Counts down to 0 with an unsigned index: two keys give k = 1, then 0. Each new condition is
  // put in front of the earlier ones, so the OR reads in key order. The original source, at index
  // 0, is narrowed last.
  for (std::size_t k = queryKeys.size(); k-- > 0;) {
    QUORIN_TRY(core::ExprNode * in, keyInQuery(a, stmt, s, queries[k], queryKeys[k]));
    where =
        common::rewrite::Linked<mysql_out::BinaryOperationExpr>(a, mysql_op::LogicOr, in, where);
  }
  s->Where = where;
  s->OrderBy = insertOrder(env, stmt, f, false);
  return s;
}

}  // namespace quorin::mysql_parser::convert2mysql::rewrite
