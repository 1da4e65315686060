// The target metadata registry: per target dialect and schema, the columns,
// types, defaults, nullability, keys and auto-increment facts of the target's
// tables, and the loader that fills it.
//
// Every map is an immutable snapshot behind one handle (Published): a reader
// copies the handle locking nothing and walks the map; a writer copies,
// changes and publishes a new snapshot under the map's writer mutex. The
// container's entity list, the list of loaded schemas and the ignore set are
// published the same way, so a reader waits for no writer's work, and a load
// (which builds its entities privately, serialised by a mutex of its own)
// never blocks a reader on I/O.
#pragma once

#include <tsl/ordered_map.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/cistr.h"
#include "common/config/reclaim.h"
#include "common/derived_maps.h"
#include "common/errors/error.h"

namespace quorin::common::rewrite {

// Insertion-ordered map keyed by case-sensitive text: setting an existing key
// keeps its place, a new key goes to the back, erasing keeps the order.
template <class V>
using OrderedMap = tsl::ordered_map<std::string, V, common::TextHash, std::equal_to<>>;

struct UniqueIndexInfo {
  std::string IndexName;
  std::string TableName;
  std::string ColumnName;
  int64_t OrdinalPosition = 0;
  std::string IndexType;
  bool operator==(const UniqueIndexInfo&) const = default;
};

// Default text forms of map values: "true", "12", the text, "[a b]",
// "{index table column 1 type}", and nested maps as printOrderedMap.
void AppendValueText(std::string& out, bool v);
void AppendValueText(std::string& out, int64_t v);
void AppendValueText(std::string& out, const std::string& v);
void AppendValueText(std::string& out, const std::vector<std::string>& v);
void AppendValueText(std::string& out, const UniqueIndexInfo& v);
void AppendValueText(std::string& out, const std::vector<UniqueIndexInfo>& v);
template <class V>
void AppendValueText(std::string& out, const std::shared_ptr<const OrderedMap<V>>& m);

// "key:[value]," per entry, a nested map as "key:[<its rendering>],".
template <class V>
std::string printOrderedMap(const OrderedMap<V>& m) {
  std::string out;
  for (const auto& [k, v] : m) {
    out.append(k).append(":[");
    AppendValueText(out, v);
    out.append("],");
  }
  return out;
}

// "key:" per entry.
template <class V>
std::string printOrderedMapKey(const OrderedMap<V>& m) {
  std::string out;
  for (const auto& kv : m) out.append(kv.first).push_back(':');
  return out;
}

template <class V>
void AppendValueText(std::string& out, const std::shared_ptr<const OrderedMap<V>>& m) {
  if (m) out.append(printOrderedMap(*m));
}

// The published snapshot of a T: read with config::LoadShared (no lock),
// replaced with config::InstallShared.
template <class T>
using Published = config::Published<std::shared_ptr<const T>>;

namespace detail {
bool debugEnabled();
void logMapRead(std::string_view key, const std::string& value);
void logMapPrint(std::string_view message, const std::string& rendering);
}  // namespace detail

// A map from text to V published as immutable snapshots. Reads lock nothing;
// writes are serialised by a mutex and publish a changed copy.
template <class V>
class SafeMap {
 public:
  using Map = OrderedMap<V>;

  constexpr SafeMap() = default;
  SafeMap(const SafeMap&) = delete;
  SafeMap& operator=(const SafeMap&) = delete;

  // The current snapshot (never null).
  std::shared_ptr<const Map> Snapshot() const {
    std::shared_ptr<const Map> m = config::LoadShared(m_);
    return m ? m : empty();
  }

  // The value under key; logs the pair at debug level.
  std::optional<V> Get(std::string_view key) const {
    std::shared_ptr<const Map> m = Snapshot();
    auto it = m->find(key);
    if (it == m->end()) return std::nullopt;
    if (detail::debugEnabled()) {
      std::string text;
      AppendValueText(text, it->second);
      detail::logMapRead(key, text);
    }
    return it->second;
  }

  void Set(std::string_view key, V value) {
    Update([&](Map& m) { m.insert_or_assign(std::string(key), std::move(value)); });
  }

  void Delete(std::string_view key) {
    Update([&](Map& m) {
      auto it = m.find(key);
      if (it != m.end()) m.erase(it);
    });
  }

  // One debug line "message:rendering"; nothing is rendered when debug is off.
  void Print(std::string_view message) const {
    if (!detail::debugEnabled()) return;
    detail::logMapPrint(message, printOrderedMap(*Snapshot()));
  }

  std::string KeyToString() const { return printOrderedMapKey(*Snapshot()); }

  // Publishes m as the map (a loader's privately built map).
  void Reset(std::shared_ptr<const Map> m) {
    std::lock_guard lock(writeMu_);
    config::InstallShared(m_, std::move(m));
  }

  // Runs f on a private copy of the map and publishes the copy.
  template <class F>
  void Update(F&& f) {
    std::lock_guard lock(writeMu_);
    auto next = std::make_shared<Map>(*Snapshot());
    std::forward<F>(f)(*next);
    config::InstallShared(m_, std::move(next));
  }

 private:
  static const std::shared_ptr<const Map>& empty() {
    static const std::shared_ptr<const Map> e = std::make_shared<const Map>();
    return e;
  }

  Published<Map> m_;
  std::mutex writeMu_;
};

// A SafeMap from table name to an inner map keyed by a second name.
template <class V>
using TableMap = SafeMap<std::shared_ptr<const OrderedMap<V>>>;

// What the registry knows of one schema of one target.
struct Entity {
  int64_t TargetDialectCode = 0;
  std::string Schema;  // lower case
  TableMap<int64_t> ConstraintTypeMap;
  TableMap<std::vector<std::string>> ConstraintColumnMap;
  SafeMap<std::string> AutoIncrementMap;
  TableMap<bool> OnUpdateCurrentTimestampMap;
  TableMap<std::string> AllColumnsMap;
  TableMap<std::string> AllColumnsDefaultMap;
  TableMap<std::vector<UniqueIndexInfo>> UniqueIndexMap;
  TableMap<std::string> AllColumnsIsNullableMap;
  // The views the process's DDL created, by name as the source folds it
  // (no load fills it).
  SafeMap<bool> ViewMap;
  // The primary-key columns of the tables the process's DDL keyed, as
  // written (no load fills it).
  SafeMap<std::vector<std::string>> PrimaryKeyMap;
};

// An entity being built by a load, privately and without locks; Build
// freezes its maps into a new entity.
struct EntityBuilder {
  template <class V>
  using Tables = OrderedMap<OrderedMap<V>>;

  EntityBuilder(int64_t code, std::string_view schema);

  int64_t TargetDialectCode;
  std::string Schema;  // lower case
  Tables<int64_t> ConstraintTypeMap;
  Tables<std::vector<std::string>> ConstraintColumnMap;
  OrderedMap<std::string> AutoIncrementMap;
  Tables<bool> OnUpdateCurrentTimestampMap;
  Tables<std::string> AllColumnsMap;
  Tables<std::string> AllColumnsDefaultMap;
  Tables<std::vector<UniqueIndexInfo>> UniqueIndexMap;
  Tables<std::string> AllColumnsIsNullableMap;

  std::shared_ptr<Entity> Build() &&;
};

// One metadata row (a cache-file element or a catalogue row).
struct MetaRow {
  std::string TableName;
  std::string ColumnName;
  std::string DataType;
  std::string IsNullable;
  std::optional<std::string> ConstraintType;
  std::optional<std::string> ColumnDefault;
  int64_t OrdinalPosition = 0;
  std::string AutoIncrement;
  std::string OnUpdateCurrentTimestamp;
  std::optional<std::string> ConstraintName;
};

// Records one row: key columns, auto-increment and on-update columns, the
// type, the default and the nullability of the column.
void applyRow(EntityBuilder& b, const MetaRow& row);

// A schema loaded by the most recent load run.
struct schemaWithDialect {
  int64_t DialectCode = 0;
  std::string Schema;  // as the loader received it
  bool operator==(const schemaWithDialect&) const = default;
};

class EntityContainer {
 public:
  using Items = std::vector<std::shared_ptr<Entity>>;
  using Schemas = std::vector<schemaWithDialect>;

  // The entity that serves reads of this session for the dialect and schema:
  // the schema's own, else (no schema) the session's default schema's, else
  // the first loaded schema of the dialect. When none is found it answers a
  // shared empty entity and registers nothing.
  std::shared_ptr<const Entity> GetIfNotExistsThenAdd(int64_t targetDialectCode,
                                                      std::string_view schema,
                                                      uint64_t sessionId) const;
  // The same resolution for writers (DDL recorders): when none is found, a
  // new empty entity is registered under the requested pair and returned.
  std::shared_ptr<Entity> GetOrAddForWrite(int64_t targetDialectCode, std::string_view schema,
                                           uint64_t sessionId);

  // The pair's entity (schema folded to lower case), or null.
  std::shared_ptr<Entity> Get(int64_t targetDialectCode, std::string_view schema) const;
  // The entity of the first schema of this dialect in load order, or null.
  std::shared_ptr<Entity> GetOtherSchemaEntity(int64_t targetDialectCode, uint64_t sessionId,
                                               std::string_view inschema) const;
  // Registers an empty entity for the pair unless one exists; returns the pair's entity.
  std::shared_ptr<Entity> AddEmptyEntity(int64_t targetDialectCode, uint64_t sessionId,
                                         std::string_view schema);
  // Replaces the pair's entity by newEntity, or appends it.
  void AddOrReplace(int64_t targetDialectCode, std::string_view schema,
                    std::shared_ptr<Entity> newEntity);
  // A new unregistered entity with empty maps.
  static std::shared_ptr<Entity> GetNewEntity(int64_t targetDialectCode, std::string_view schema);

  std::shared_ptr<const Items> items() const;
  std::shared_ptr<const Schemas> orderedInitializedSchemas() const;
  void setOrderedInitializedSchemas(Schemas list);

 private:
  std::shared_ptr<Entity> find(const Items& items, int64_t code, std::string_view lower) const;
  std::shared_ptr<Entity> add(int64_t code, std::string_view schema);

  mutable std::mutex mu_;  // serialises writers of both lists
  Published<Items> items_;
  Published<Schemas> ordered_;
};

// The process's registry.
extern EntityContainer& CacheEntitys;

// ---- views a process's DDL created -------------------------------------------------

// Records that the relation name of schema is a view (CREATE VIEW) or no
// longer one (DROP VIEW, CREATE TABLE).
void RecordView(int64_t targetDialectCode, std::string_view schema, const CIStrPro& name, bool view,
                uint64_t sessionId);
bool IsRecordedView(int64_t targetDialectCode, std::string_view schema, const CIStrPro& name,
                    uint64_t sessionId);
// Records the primary-key columns of table (none: the table has no key known).
void RecordPrimaryKey(int64_t targetDialectCode, std::string_view schema, const CIStrPro& table,
                      std::vector<std::string> columns, uint64_t sessionId);
// The recorded primary-key columns of table; empty when none is known.
std::vector<std::string> RecordedPrimaryKey(int64_t targetDialectCode, std::string_view schema,
                                            const CIStrPro& table, uint64_t sessionId);
// RENAME from TO to (of the session's schema): to is a view when from was.
void RenameRecordedView(int64_t targetDialectCode, const CIStrPro& from, const CIStrPro& to,
                        uint64_t sessionId);

// The not-supported refusal of a PIVOT whose table's columns are not known;
// it advises loading metadata only where that would tell them.
Error PivotColumnsUnknown(std::string_view table, bool metadataWouldTell);
// The columns of a pivoted table in load order, from the entity that serves
// the session (the name as written, then in lower case); the not-supported
// refusal naming the table when the registry knows none.
Result<std::vector<std::string>> PivotTableColumns(int64_t targetDialectCode,
                                                   std::string_view schema, std::string_view table,
                                                   std::string_view tableLower, uint64_t sessionId);

// ---- accessors of two-level maps (table, then a second name) ---------------------

void Set(TableMap<bool>& m, std::string_view outerKey, std::string_view innerKey, bool value);
void setint(TableMap<int64_t>& m, std::string_view outerKey, std::string_view innerKey,
            int64_t value);
void SetInt(TableMap<int64_t>& m, std::string_view outerKey, std::string_view innerKey,
            int64_t value);
void SetWithStrValue(TableMap<std::string>& m, std::string_view outerKey, std::string_view innerKey,
                     std::string value);
// Stores the default trimmed of white space when it is present and not empty.
void SetColumnDefaultValue(TableMap<std::string>& m, std::string_view tableName,
                           std::string_view columnName, const std::optional<std::string>& value);
// Appends columnName to the constraint's column list, keeping each name once.
void SetConstraintColumn(TableMap<std::vector<std::string>>& m, std::string_view tableName,
                         std::string_view columnName, std::string_view constraintName);
void SetWithStructValue(TableMap<std::vector<UniqueIndexInfo>>& m, std::string_view outerKey,
                        std::string_view innerKey, UniqueIndexInfo value);

// (value, found); found is false unless both keys exist.
std::pair<bool, bool> Get(const TableMap<bool>& m, std::string_view outerKey,
                          std::string_view innerKey);
std::pair<std::string, bool> GetStrValue(const TableMap<std::string>& m, std::string_view outerKey,
                                         std::string_view innerKey);
std::pair<int64_t, bool> GetIntValue(const TableMap<int64_t>& m, std::string_view outerKey,
                                     std::string_view innerKey);

// Removes the inner key when both keys exist, and the table once its map is empty.
template <class V>
void Delete(TableMap<V>& m, std::string_view outerKey, std::string_view innerKey) {
  m.Update([&](typename TableMap<V>::Map& outer) {
    auto it = outer.find(outerKey);
    if (it == outer.end() || !it->second || it->second->find(innerKey) == it->second->end()) return;
    if (it->second->size() == 1) {
      outer.erase(it);
      return;
    }
    auto inner = std::make_shared<OrderedMap<V>>(*it->second);
    inner->erase(inner->find(innerKey));
    outer.insert_or_assign(std::string(outerKey), std::shared_ptr<const OrderedMap<V>>(inner));
  });
}
void DeleteStrValue(TableMap<std::string>& m, std::string_view outerKey, std::string_view innerKey);

// ---- the set of columns left out of generated WHERE conditions -------------------

// "table:column" texts, exactly as received.
using IgnoreSet = std::unordered_set<std::string, common::TextHash, std::equal_to<>>;
std::shared_ptr<const IgnoreSet> IgnoreTableColumns();

// ---- loading -----------------------------------------------------------------------

struct ConnectionConfig;

// Adds the ignore columns of a JSON array of table records.
Status InitTableMetas(std::string_view jsonStr);

// Loads every schema named by a JSON connection record, from the metadata
// cache file or from the target's catalogue.
Status InitTableColumnMetas(std::string_view jsonStr);

// The checks of InitTableColumnMetas that come before any I/O (parsing, the
// schema list, the target), with their logs; the checked record on success.
Result<ConnectionConfig> CheckTableColumnMetas(std::string_view jsonStr);

// Loads one schema into a new entity and registers it.
Status processInitTableColumnMetas(std::string_view schema, std::string_view jsonStr,
                                   const ConnectionConfig& config);

// Whether s is one single-quoted literal with every inner quote doubled.
bool IsQuotedSchema(std::string_view s);
// The schema a piece of a comma-separated schema list names: trimmed, a whole
// quoted literal read back (inner quotes undoubled), any other quote dropped.
std::string SchemaOfListPiece(std::string_view piece);

// The metadata cache file of a record, or the empty text for a catalogue load.
std::string getMetaDataFilePath(const ConnectionConfig& config);

// Largest metadata cache file read.
inline constexpr int64_t kMaxMetaDataFileBytes = int64_t{64} << 20;

}  // namespace quorin::common::rewrite
