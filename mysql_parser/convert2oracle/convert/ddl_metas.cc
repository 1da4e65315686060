// The DDL metadata pre-pass. Every write is one registry operation; the
// pass takes no lock of its own.
#include "mysql_parser/convert2oracle/convert/ddl_metas.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/format/format.h"
#include "common/log/log.h"
#include "common/rewrite/metas_base.h"
#include "common/session.h"
#include "common/utils.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace rewrite = common::rewrite;
namespace log = common::log;

// The entity and table key that one statement writes. The table's entries
// of the column maps change in drafts, installed by Publish once the
// statement is recorded (or before the keys are logged, at debug level), so
// that each column costs the same however many the table has.
class MetaWriter {
 public:
  // The entity is found by target code, lowercased schema name and transaction handler, so "Shop"
  // and "shop" reach the same one. The drafts then take that entity's maps and table_, which works
  // because e_ and table_ are declared ahead of them and C++ initializes members in declaration
  // order, whatever the order of this list.
  MetaWriter(FuncConverterVisitor& v, const core::TableName& t)
      : v_(v),
        e_(rewrite::CacheEntitys.GetOrAddForWrite(v.Target().Code, common::ToLower(t.Schema().O),
                                                  v.DbTxHandler)),
        table_(RegistryName(v, t.Name)),
        keys(e_->ConstraintTypeMap, table_),
        keyColumns(e_->ConstraintColumnMap, table_),
        onUpdate(e_->OnUpdateCurrentTimestampMap, table_),
        columns(e_->AllColumnsMap, table_),
        uniqueIndexes(e_->UniqueIndexMap, table_),
        defaults(e_->AllColumnsDefaultMap, table_) {}

  // Column and index names pass through the same RegistryName as the table name, so a name
  // recorded by one statement is found again by a later one.
  std::string Key(const common::CIStrPro& n) const { return RegistryName(v_, n); }
  const std::string& Table() const { return table_; }
  // For maps without a draft, such as AutoIncrementMap. A write through here lands in the entity
  // at once and does not wait for Publish.
  rewrite::Entity& E() { return *e_; }

  // The column as the next key column of the table.
  void KeyColumn(const std::string& col) {
    // The position counts across the table's primary and unique keys together. On an empty table,
    // PRIMARY KEY (a, b) gives a 1 and b 2. The size has to be read before Set adds the column.
    const auto n = static_cast<int64_t>(keys.Size()) + 1;
    keys.Set(col, n);
  }

  // The column in the constraint's column list, once.
  void ConstraintColumn(const std::string& col, const std::string& constraint) {
    // A reference into the draft, so push_back edits the list in place and no Set is needed
    // afterwards.
    std::vector<std::string>& list = keyColumns.At(constraint);
    if (std::find(list.begin(), list.end(), col) == list.end()) list.push_back(col);
  }

  // The column leaves every constraint and unique index listing it; one
  // left without columns is gone, as MySQL drops an index whose columns are
  // all dropped.
  void DropKeyColumn(const std::string& col) {
    // TableEntry reads the entity's maps, not the drafts. Without this Publish, a key added by an
    // earlier clause of the same ALTER TABLE would be overlooked.
    Publish();
    // The loop reads the published entry while the edits go to the draft, so they reach the entity
    // at the next Publish.
    if (auto cons = TableEntry(e_->ConstraintColumnMap, table_)) {
      for (const auto& [name, cols] : *cons) {
        if (std::find(cols.begin(), cols.end(), col) == cols.end()) continue;
        std::vector<std::string> rest;
        for (const std::string& c : cols) {
          if (c != col) rest.push_back(c);
        }
        if (rest.empty()) {
          keyColumns.Erase(name);
        } else {
          keyColumns.Set(name, std::move(rest));
        }
      }
    }
    if (auto indexes = TableEntry(e_->UniqueIndexMap, table_)) {
      for (const auto& [name, parts] : *indexes) {
        std::vector<rewrite::UniqueIndexInfo> rest;
        for (const rewrite::UniqueIndexInfo& p : parts) {
          if (p.ColumnName == col) continue;
          rest.push_back(p);
          // The remaining parts are numbered again from 1 without gaps. With a, b, c at 1, 2, 3,
          // dropping b leaves a at 1 and c at 2. The size is taken after push_back and so equals
          // the position.
          rest.back().OrdinalPosition = static_cast<int64_t>(rest.size());
        }
        // Equal sizes mean the index did not contain the column, so its entry stays untouched.
        if (rest.size() == parts.size()) continue;
        if (rest.empty()) {
          uniqueIndexes.Erase(name);
        } else {
          uniqueIndexes.Set(name, std::move(rest));
        }
      }
    }
  }

  // The column keeps its place in every constraint and unique index under
  // its new name.
  void RenameKeyColumn(const std::string& old, const std::string& now) {
    // CHANGE COLUMN often keeps the name and alters just the definition; then there is nothing to
    // move.
    if (old == now) return;
    Publish();
    if (auto cons = TableEntry(e_->ConstraintColumnMap, table_)) {
      for (const auto& [name, cols] : *cons) {
        if (std::find(cols.begin(), cols.end(), old) == cols.end()) continue;
        std::vector<std::string> renamed;
        for (const std::string& c : cols) {
          const std::string& n = c == old ? now : c;
          // The new name enters the list once, at its first place: (a, b, c) with a renamed to x
          // gives (x, b, c), and a list that already holds the new name does not get it twice.
          if (std::find(renamed.begin(), renamed.end(), n) == renamed.end()) renamed.push_back(n);
        }
        keyColumns.Set(name, std::move(renamed));
      }
    }
    if (auto indexes = TableEntry(e_->UniqueIndexMap, table_)) {
      for (const auto& [name, parts] : *indexes) {
        // Works on a copy and stores it only when a part matched, so the ordinal positions carry
        // over unchanged.
        std::vector<rewrite::UniqueIndexInfo> renamed = parts;
        bool changed = false;
        for (rewrite::UniqueIndexInfo& p : renamed) {
          if (p.ColumnName != old) continue;
          p.ColumnName = now;
          changed = true;
        }
        if (changed) uniqueIndexes.Set(name, std::move(renamed));
      }
    }
  }

  // Forgets what is recorded about the table. The auto-increment entry has no draft and goes at
  // once; the rest vanishes from the entity at the next Publish, together with whatever was
  // written to the drafts after this call.
  void Clear() {
    keys.Clear();
    e_->AutoIncrementMap.Delete(table_);
    onUpdate.Clear();
    keyColumns.Clear();
    columns.Clear();
    uniqueIndexes.Clear();
    defaults.Clear();
  }

  // Installs the drafts one map after another. The drafts stay in use afterwards, so one statement
  // may publish several times: before it reads the entity's maps, before debug output and at its
  // end.
  void Publish() {
    keys.Publish();
    keyColumns.Publish();
    onUpdate.Publish();
    columns.Publish();
    uniqueIndexes.Publish();
    defaults.Publish();
  }

  // Puts the table name in place of the first "%s" and prints the key map. The Publish makes the
  // printout show this statement's changes, but it runs at debug level only, so callers must still
  // publish on their own.
  void PrintKeys(std::string_view message) {
    if (!log::IsDebugEnabled()) return;
    Publish();
    std::string text(message);
    if (auto p = text.find("%s"); p != std::string::npos) text.replace(p, 2, table_);
    e_->ConstraintTypeMap.Print(text);
  }

 private:
  // These three must stay ahead of the drafts below, whose initializers use e_ and table_.
  FuncConverterVisitor& v_;
  std::shared_ptr<rewrite::Entity> e_;
  std::string table_;

 public:
  // From a column to its position among the table's key columns.
  rewrite::TableDraft<int64_t> keys;
  // From a constraint or unique index name to its columns, in key order.
  rewrite::TableDraft<std::vector<std::string>> keyColumns;
  rewrite::TableDraft<bool> onUpdate;
  // From a column to its type text in the target, as typeText writes it.
  rewrite::TableDraft<std::string> columns;
  rewrite::TableDraft<std::vector<rewrite::UniqueIndexInfo>> uniqueIndexes;
  // Column defaults as target text; an empty text is a default the
  // conversions cannot write (see InsertDefault).
  rewrite::TableDraft<std::string> defaults;
};

// The default a column definition gives, as the target prints it: a
// literal (a negated number too); empty for any other expression; none
// when the column has no DEFAULT.
std::optional<std::string> defaultText(FuncConverterVisitor& v, const mysql::ColumnDef& c) {
  std::optional<std::string> out;
  bool notNull = false;
  // NOT NULL may be written after DEFAULT, so it is looked for in a pass of its own before any
  // default is judged.
  for (const mysql::ColumnOption* o : c.Options) {
    if (o != nullptr && o->Tp == mysql::ColumnOptionNotNull) notNull = true;
  }
  for (const mysql::ColumnOption* o : c.Options) {
    if (o == nullptr || o->Tp != mysql::ColumnOptionDefaultValue || o->Expr == nullptr) continue;
    core::ExprNode* e = o->Expr;
    // Looks through one minus sign to the operand. For DEFAULT -5 the literal test sees 5, while
    // the text below is restored from the whole expression and keeps the sign.
    if (auto* u = core::dyn_cast<mysql::UnaryOperationExpr>(e);
        u != nullptr && u->Op == mysql_op::Minus) {
      e = u->V;
    }
    auto* lit = core::dyn_cast<common::valueop::ValueExpr>(e);
    // A parameter marker has no value yet, so it is treated like an expression even where the cast
    // to ValueExpr succeeds.
    if (lit == nullptr || core::isa<common::valueop::ParamMarkerExpr>(e)) {
      out = std::string();
      continue;
    }
    // The empty text beside NOT NULL becomes a blank where the setting asks.
    if (v.Target().EmptyDefaultNotNullSettings && notNull &&
        lit->datum.Kind() == common::valueop::KindString && lit->datum.GetString().empty() &&
        common::ConfigOf(v.DbTxHandler)->NotnullBehavior() == 2) {
      out = std::string("' '");
      continue;
    }
    std::string text;
    common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &text, v.Target().Print,
                                   v.SourceCode());
    // A literal that cannot be printed gets the same empty text as an expression, so the caller
    // still learns that a DEFAULT exists.
    out = o->Expr->Restore(ctx).ok() ? text : std::string();
  }
  return out;
}

// Records the options that make a column a key, auto-incremented or updated on change. DEFAULT is
// left to defaultText, which has to see the options together.
void columnOption(MetaWriter& w, const std::string& col, const mysql::ColumnOption& o) {
  switch (o.Tp) {
    case mysql::ColumnOptionPrimaryKey:
      w.KeyColumn(col);
      // Under the name the table's conversion gives the key.
      w.ConstraintColumn(col, w.Table() + "_pkey");
      break;
    case mysql::ColumnOptionUniqKey:
      w.KeyColumn(col);
      // For table t and column c the name is "t_c_key", so two UNIQUE columns of one table stay
      // two separate constraints.
      w.ConstraintColumn(col, w.Table() + "_" + col + "_key");
      break;
    case mysql::ColumnOptionAutoIncrement:
      // Holds one column name per table, which suits MySQL's limit of one AUTO_INCREMENT column.
      w.E().AutoIncrementMap.Set(w.Table(), col);
      break;
    case mysql::ColumnOptionOnUpdate:
      w.onUpdate.Set(col, true);
      break;
    default:
      break;
  }
}

// The column's type name in the target, without its length.
Result<std::string> typeText(FuncConverterVisitor& v, const FieldType& in) {
  Arena& a = v.A();
  FieldType* t = nullptr;
  if (v.Target().MetaTypeCodeOnly) {
    // Builds a type from the type code alone, with length 1, so the declared length and other
    // attributes have no say in the conversion. The other branch copies the full type; either way
    // the parsed column's own type is not the one converted.
    t = a.New<FieldType>(in.GetType());
    t->SetFlen(1);
  } else {
    t = a.New<FieldType>(in);
  }
  // An array type is recorded as JSON; the flag is cleared first so that the conversion below sees
  // a plain JSON column.
  if (t->Array) {
    t->Array = false;
    t->SetType(common::dbbase::TypeJSON);
  }
  QUORIN_PASS(ConvFieldType(v, t));
  std::string s = t->String(v.Target().Print, v.SourceCode());
  // A decimal with a scale keeps its precision and scale, which its text
  // form shows in MySQL (120.50).
  const std::string lower = common::ToLower(s);
  // The test uses the lowercased text, but the result keeps the target's spelling. "decimal(10,2)"
  // has scale 2 and stays whole; "number(10)" with scale 0 becomes "number".
  const bool scaled = (lower.starts_with("number(") || lower.starts_with("decimal(") ||
                       lower.starts_with("numeric(")) &&
                      t->GetDecimal() > 0;
  // Cuts from the first parenthesis to the end, so "varchar(20)" becomes "varchar" and anything
  // after the closing parenthesis goes too.
  if (auto p = s.find('('); p != std::string::npos && p > 0 && !scaled) s.resize(p);
  return s;
}

// Records one column definition: its key options, its default and, if withType is set, its type.
// MODIFY and CHANGE pass withType as false, which leaves the recorded type alone and failure
// unused.
void columnDef(FuncConverterVisitor& v, MetaWriter& w, const mysql::ColumnDef& c, bool withType,
               std::string_view failure) {
  if (c.Name == nullptr) return;
  const std::string col = w.Key(c.Name->Name);
  for (const mysql::ColumnOption* o : c.Options) {
    if (o != nullptr) columnOption(w, col, *o);
  }
  if (std::optional<std::string> d = defaultText(v, c)) {
    w.defaults.Set(col, std::move(*d));
  } else {
    // A definition without DEFAULT removes an earlier one, because MODIFY and CHANGE state the
    // column anew. No entry means no default, unlike an entry with empty text.
    w.defaults.Erase(col);
  }
  if (!withType || c.Tp == nullptr) return;
  Result<std::string> t = typeText(v, *c.Tp);
  // A type that cannot be converted is logged and skipped. The column's keys and default are
  // already recorded by then, and the pass goes on to the next column.
  if (!t) {
    if (log::IsErrorEnabled()) {
      log::Errorf(failure, c.Tp->String(v.Target().Print, v.SourceCode()), t.error().Text());
    }
    return;
  }
  w.columns.Set(col, std::move(*t));
}

// Records a table-level key. For a key uk on (a, b) of a table without keys, a gets position 1, b
// gets 2, and uk lists a, b.
void constraint(MetaWriter& w, const mysql::Constraint& c) {
  if (c.Tp != mysql::ConstraintPrimaryKey && c.Tp != mysql::ConstraintUniq) return;
  std::string name(c.Name);
  // An unnamed key still needs a name to hold its columns together, so it gets ten random
  // characters, or ten zeros if those cannot be produced.
  if (name.empty()) {
    Result<std::string> r = common::RandomString(10);
    name = r ? *r : std::string("0000000000");
  }
  for (const mysql::IndexPartSpecification* k : c.Keys) {
    // A functional key part names no column.
    if (k == nullptr || k->Column == nullptr) continue;
    const std::string col = w.Key(k->Column->Name);
    w.KeyColumn(col);
    w.ConstraintColumn(col, name);
  }
}

constexpr std::string_view kCreateTypeFailed =
    "创建表增量缓存元数据失败，字段转换失败，原始字段类型:%s, 错误信息:%s";
constexpr std::string_view kAddTypeFailed =
    "新增表字段增量缓存元数据失败，字段转换失败，原始字段类型:%s, 错误信息:%s";

// Every entry of table from moves to the name to.
void moveTable(rewrite::Entity& e, const std::string& from, const std::string& to) {
  e.ConstraintTypeMap.Rename(from, to);
  e.ConstraintColumnMap.Rename(from, to);
  e.AutoIncrementMap.Rename(from, to);
  e.OnUpdateCurrentTimestampMap.Rename(from, to);
  e.AllColumnsMap.Rename(from, to);
  e.AllColumnsDefaultMap.Rename(from, to);
  e.UniqueIndexMap.Rename(from, to);
  // This map has no draft in MetaWriter, but its entry still has to follow the table.
  e.AllColumnsIsNullableMap.Rename(from, to);
}

void createTable(FuncConverterVisitor& v, const mysql::CreateTableStmt& s) {
  if (s.Table == nullptr) return;
  MetaWriter w(v, *s.Table);
  // Entries left from an earlier table of this name must not mix with the new ones, and key
  // positions start again at 1.
  w.Clear();
  // Columns come before constraints, so inline keys take the first positions: with id INT PRIMARY
  // KEY and UNIQUE (name), id gets 1 and name gets 2.
  for (const mysql::ColumnDef* c : s.Cols) {
    if (c != nullptr) columnDef(v, w, *c, true, kCreateTypeFailed);
  }
  for (const mysql::Constraint* c : s.Constraints) {
    if (c != nullptr) constraint(w, *c);
  }
  w.PrintKeys("Create Table创建表[%s]后主键、唯一键元数据缓存ConstraintTypeMap内容");
  // Needed although PrintKeys publishes, since that happens at debug level only.
  w.Publish();
}

void alterTable(FuncConverterVisitor& v, const mysql::AlterTableStmt& s) {
  if (s.Table == nullptr) return;
  // No Clear here: the clauses build on what is already recorded. They share one writer and run in
  // written order, so a later clause sees the changes of those before it.
  MetaWriter w(v, *s.Table);
  for (const mysql::AlterTableSpec* spec : s.Specs) {
    if (spec == nullptr) continue;
    switch (spec->Tp) {
      case mysql::AlterTableAddColumns:
        for (const mysql::ColumnDef* c : spec->NewColumns) {
          if (c != nullptr) columnDef(v, w, *c, true, kAddTypeFailed);
        }
        for (const mysql::Constraint* c : spec->NewConstraints) {
          if (c != nullptr) constraint(w, *c);
        }
        w.PrintKeys(
            "Alter Table修改表[%s] Add "
            "Columns增加字段后主键、唯一键元数据缓存ConstraintTypeMap内容");
        break;
      case mysql::AlterTableAddConstraint:
        if (spec->Constraint != nullptr) constraint(w, *spec->Constraint);
        w.PrintKeys(
            "Alter Table修改表[%s] Add "
            "Constraint增加约束后主键、唯一键元数据缓存ConstraintTypeMap内容");
        break;
      case mysql::AlterTableDropColumn:
        if (spec->OldColumnName != nullptr) {
          const std::string col = w.Key(spec->OldColumnName->Name);
          w.keys.Erase(col);
          w.DropKeyColumn(col);
          // Compares before deleting, so that dropping another column leaves the auto-increment
          // entry in place.
          if (w.E().AutoIncrementMap.Get(w.Table()) == col) {
            w.E().AutoIncrementMap.Delete(w.Table());
          }
          w.onUpdate.Erase(col);
          w.columns.Erase(col);
          w.defaults.Erase(col);
        }
        w.PrintKeys(
            "Alter Table修改表[%s] Drop "
            "Column删除字段后主键、唯一键元数据缓存ConstraintTypeMap内容");
        break;
      case mysql::AlterTableModifyColumn:
        for (const mysql::ColumnDef* c : spec->NewColumns) {
          if (c != nullptr) columnDef(v, w, *c, false, {});
        }
        for (const mysql::Constraint* c : spec->NewConstraints) {
          if (c != nullptr) constraint(w, *c);
        }
        w.PrintKeys(
            "Alter Table修改表[%s] Modify "
            "Column修改字段后主键、唯一键元数据缓存ConstraintTypeMap内容");
        break;
      case mysql::AlterTableChangeColumn:
        if (!spec->NewColumns.empty() && spec->NewColumns[0] != nullptr &&
            spec->NewColumns[0]->Name != nullptr && spec->OldColumnName != nullptr) {
          const mysql::ColumnDef& c = *spec->NewColumns[0];
          const std::string old = w.Key(spec->OldColumnName->Name);
          const std::string now = w.Key(c.Name->Name);
          // The old entries move to the new name first, keeping key position and type; columnDef
          // then applies the new definition under that name. For CHANGE a b INT DEFAULT 5, the
          // default of a is erased and b gets the text of 5.
          w.keys.Rename(old, now);
          w.RenameKeyColumn(old, now);
          if (w.E().AutoIncrementMap.Get(w.Table()) == old) {
            w.E().AutoIncrementMap.Set(w.Table(), now);
          }
          w.onUpdate.Rename(old, now);
          w.columns.Rename(old, now);
          w.defaults.Erase(old);
          columnDef(v, w, c, false, {});
        }
        w.PrintKeys(
            "Alter Table修改表[%s] Change Column后主键、唯一键元数据缓存ConstraintTypeMap内容");
        break;
      case mysql::AlterTableAlterColumn:
        // SET DEFAULT or DROP DEFAULT: the default is no longer known.
        for (const mysql::ColumnDef* c : spec->NewColumns) {
          // Sets an empty text and does not erase, because a missing entry would say that the
          // column has no DEFAULT.
          if (c != nullptr && c->Name != nullptr) w.defaults.Set(w.Key(c->Name->Name), {});
        }
        break;
      case mysql::AlterTableRenameTable:
        if (spec->NewTable != nullptr) {
          const std::string now = RegistryName(v, spec->NewTable->Name);
          // moveTable works on the entity, so what earlier clauses left in the drafts has to be
          // there before the entries change names.
          w.Publish();
          moveTable(w.E(), w.Table(), now);
        }
        w.PrintKeys(
            "Alter Table修改表[%s] Rename Table后主键、唯一键元数据缓存ConstraintTypeMap内容");
        break;
      default:
        break;
    }
  }
  w.Publish();
}

void createIndex(FuncConverterVisitor& v, const mysql::CreateIndexStmt& s) {
  // An index that is not unique makes no key, so nothing is recorded for it.
  if (s.Table == nullptr || s.KeyType != mysql::IndexKeyTypeUnique) return;
  MetaWriter w(v, *s.Table);
  // A unique index is a key as a UNIQUE constraint is, when every part is a
  // column.
  bool columnsOnly = !s.IndexPartSpecifications.empty();
  for (const mysql::IndexPartSpecification* k : s.IndexPartSpecifications) {
    if (k != nullptr && k->Column != nullptr) {
      w.KeyColumn(w.Key(k->Column->Name));
    } else {
      // One functional part keeps the index out of the constraint and unique index lists, though
      // its plain columns still count as key columns. For (a, (lower(b))), a gets a position and
      // no list is made.
      columnsOnly = false;
    }
  }
  if (columnsOnly) {
    // Listed under its name with the table's constraints, and among the
    // table's unique indexes, so that DROP INDEX knows it for an index.
    const std::string name = w.Key(s.IndexName);
    std::vector<rewrite::UniqueIndexInfo> parts;
    for (const mysql::IndexPartSpecification* k : s.IndexPartSpecifications) {
      // k and its Column need no null check here, as columnsOnly is true only if the loop above
      // found both in every part.
      const std::string col = w.Key(k->Column->Name);
      w.ConstraintColumn(col, name);
      // The size is read before the part is appended, so positions run 1, 2, 3 in index order.
      parts.push_back({name, w.Table(), col, static_cast<int64_t>(parts.size()) + 1, "UNIQUE"});
    }
    w.uniqueIndexes.Set(name, std::move(parts));
  }
  w.PrintKeys("表[%s]创建索引后主键、唯一键元数据缓存ConstraintTypeMap内容");
  w.Publish();
}

// DROP INDEX of a unique index CREATE UNIQUE INDEX made: its columns are no
// key any more unless another key holds them. A constraint's index is left
// to the statement's conversion.
void dropIndex(FuncConverterVisitor& v, const mysql::DropIndexStmt& s) {
  if (s.Table == nullptr) return;
  MetaWriter w(v, *s.Table);
  const std::string name = w.Key(s.IndexName);
  // createIndex fills this map and constraint does not, so finding the name here tells an index
  // from a constraint.
  if (w.uniqueIndexes.Find(name) == nullptr) return;
  w.uniqueIndexes.Erase(name);
  w.keyColumns.Erase(name);
  // The lookups below read the entity, so the dropped index must be gone from it first; otherwise
  // held would still find its columns there.
  w.Publish();
  auto rest = TableEntry(w.E().ConstraintColumnMap, w.Table());
  // Tells whether a remaining constraint or unique index lists the column. No entry for the table
  // means nothing is left to hold it.
  auto held = [&](const std::string& col) {
    if (rest == nullptr) return false;
    for (const auto& [constraint, cols] : *rest) {
      if (std::find(cols.begin(), cols.end(), col) != cols.end()) return true;
    }
    return false;
  };
  auto keys = TableEntry(w.E().ConstraintTypeMap, w.Table());
  if (keys == nullptr) return;
  for (const auto& [col, position] : *keys) {
    // With u1 on (a, b) and u2 on (a), dropping u1 takes b off the key columns and keeps a, which
    // u2 still lists.
    if (!held(col)) w.keys.Erase(col);
  }
  // The first Publish came before these erasures, so they need one of their own.
  w.Publish();
}

}  // namespace

// Chooses the recorder by statement kind. The kind check is what makes each static_cast valid. A
// null statement or another kind changes nothing in the registry.
void RecordTableColumnMetas(FuncConverterVisitor& v, core::StmtNode* stmt) {
  if (stmt == nullptr) return;
  const core::NodeKind k = stmt->Kind();
  if (k == mysql::CreateTableStmt::kKind) {
    createTable(v, *static_cast<mysql::CreateTableStmt*>(stmt));
  } else if (k == mysql::AlterTableStmt::kKind) {
    alterTable(v, *static_cast<mysql::AlterTableStmt*>(stmt));
  } else if (k == mysql::RenameTableStmt::kKind) {
    auto* s = static_cast<mysql::RenameTableStmt*>(stmt);
    // MetaWriter takes a TableName, so the old name is wrapped in one made from the arena.
    auto* from = v.A().New<core::TableName>();
    from->Name = s->OldName;
    MetaWriter w(v, *from);
    // The rename writes to the entity directly and no draft was edited, so no Publish follows.
    moveTable(w.E(), w.Table(), RegistryName(v, s->NewName));
  } else if (k == mysql::CreateIndexStmt::kKind) {
    createIndex(v, *static_cast<mysql::CreateIndexStmt*>(stmt));
  } else if (k == mysql::DropIndexStmt::kKind) {
    dropIndex(v, *static_cast<mysql::DropIndexStmt*>(stmt));
  } else if (k == mysql::DropTableStmt::kKind) {
    for (core::TableName* t : static_cast<mysql::DropTableStmt*>(stmt)->Tables) {
      if (t == nullptr) continue;
      // One writer per table, since its drafts belong to a single table key; DROP TABLE t1, t2
      // clears and publishes t1 before it turns to t2.
      MetaWriter w(v, *t);
      w.Clear();
      w.Publish();
    }
  }
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
