// The target metadata registry: per target dialect and schema, the columns,
// types, defaults, nullability, keys and auto-increment facts of the target's
// tables, and the loader that fills it.
//
// A reader locks nothing: a map finds a key in buckets installed whole (see
// SafeMap), and the container's entity list, the list of loaded schemas and
// the ignore set are immutable snapshots behind one handle (Published). A
// writer changes one key at a time, at a cost that does not grow with the
// keys the map holds, and a DDL statement changes a table's entry privately
// (TableDraft) and installs it once. A load builds its entities privately,
// serialised by a mutex of its own, and never blocks a reader on I/O.
#pragma once

#include <tsl/ordered_map.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// A map from text to V whose readers lock nothing: a hash table of buckets,
// each an immutable list of entries installed whole. A writer (writers are
// serialised by the map's mutex) builds the one bucket it changes, installs
// it and retires the old one, so a change costs the same however many keys
// the map holds; the table doubles its buckets once it holds more keys than
// buckets. A reader finds a key inside a read guard and copies its value out.
// Each entry keeps the place of its insertion: setting an existing key keeps
// it, a new key goes to the back, erasing keeps the order of the others.
template <class V>
class SafeMap {
 public:
  using Map = OrderedMap<V>;

  constexpr SafeMap() = default;
  SafeMap(const SafeMap&) = delete;
  SafeMap& operator=(const SafeMap&) = delete;
  ~SafeMap() { config::RetireObject(table_.load(std::memory_order_acquire)); }

  // The value under key.
  std::optional<V> Find(std::string_view key) const {
    config::ReadGuard guard;
    const Entry* e = findIn(table_.load(std::memory_order_seq_cst), key);
    if (e == nullptr) return std::nullopt;
    return e->Value;
  }

  bool Contains(std::string_view key) const {
    config::ReadGuard guard;
    return findIn(table_.load(std::memory_order_seq_cst), key) != nullptr;
  }

  // Find, logging the pair at debug level.
  std::optional<V> Get(std::string_view key) const {
    std::optional<V> v = Find(key);
    if (v && detail::debugEnabled()) {
      std::string text;
      AppendValueText(text, *v);
      detail::logMapRead(key, text);
    }
    return v;
  }

  // A copy of the whole map in its order, taking time in the number of keys:
  // for printing and tests, not for looking a key up.
  std::shared_ptr<const Map> OrderedCopy() const {
    auto out = std::make_shared<Map>();
    config::ReadGuard guard;
    const Table* t = table_.load(std::memory_order_seq_cst);
    if (t == nullptr) return out;
    std::vector<const Entry*> all;
    for (size_t i = 0; i <= t->Mask; i++) {
      const Bucket* b = t->Slots[i].load(std::memory_order_seq_cst);
      if (b == nullptr) continue;
      for (const Entry& e : b->Entries) all.push_back(&e);
    }
    std::sort(all.begin(), all.end(),
              [](const Entry* a, const Entry* b) { return a->Seq < b->Seq; });
    out->reserve(all.size());
    for (const Entry* e : all) out->insert_or_assign(e->Key, e->Value);
    return out;
  }

  void Set(std::string_view key, V value) {
    std::lock_guard lock(writeMu_);
    setLocked(key, std::move(value));
  }

  void Delete(std::string_view key) {
    std::lock_guard lock(writeMu_);
    eraseLocked(key);
  }

  // Runs f on the value under key (nullopt when absent) under the writer
  // lock; the key then holds what f left there, or is erased when f left
  // nullopt. f returns false to leave the map as it was.
  template <class F>
  void Modify(std::string_view key, F&& f) {
    std::lock_guard lock(writeMu_);
    const Entry* e = findIn(table_.load(std::memory_order_acquire), key);
    std::optional<V> v;
    if (e != nullptr) v = e->Value;
    if (!std::forward<F>(f)(v)) return;
    if (v) {
      setLocked(key, std::move(*v));
    } else {
      eraseLocked(key);
    }
  }

  // Moves the value under from to the back under to; nothing when from is
  // absent. A reader may find both keys for a moment, never neither.
  void Rename(std::string_view from, std::string_view to) {
    std::lock_guard lock(writeMu_);
    const Entry* e = findIn(table_.load(std::memory_order_acquire), from);
    if (e == nullptr || from == to) return;
    V value = e->Value;
    eraseLocked(to);
    setLocked(to, std::move(value));
    eraseLocked(from);
  }

  // One debug line "message:rendering"; nothing is rendered when debug is off.
  void Print(std::string_view message) const {
    if (!detail::debugEnabled()) return;
    detail::logMapPrint(message, printOrderedMap(*OrderedCopy()));
  }

  std::string KeyToString() const { return printOrderedMapKey(*OrderedCopy()); }

  // Installs m as the whole map (a loader's privately built map).
  void Reset(std::shared_ptr<const Map> m) {
    std::lock_guard lock(writeMu_);
    const size_t n = m ? m->size() : 0;
    auto next = std::make_unique<Table>(bucketsFor(n));
    std::vector<std::vector<Entry>> lists(next->Mask + 1);
    uint64_t seq = 0;
    if (m) {
      for (const auto& [k, v] : *m) lists[hashOf(k) & next->Mask].push_back(Entry{k, v, seq++});
    }
    fill(*next, lists);
    count_ = n;
    nextSeq_ = seq;
    config::RetireObject(table_.exchange(next.release(), std::memory_order_seq_cst));
  }

 private:
  struct Entry {
    std::string Key;
    V Value;
    uint64_t Seq = 0;
  };
  // Never changed once installed.
  struct Bucket {
    std::vector<Entry> Entries;
  };
  // The buckets (a power of two); owns the bucket in each slot.
  struct Table {
    explicit Table(size_t n) : Mask(n - 1), Slots(new std::atomic<const Bucket*>[n]) {
      for (size_t i = 0; i < n; i++) Slots[i].store(nullptr, std::memory_order_relaxed);
    }
    ~Table() {
      for (size_t i = 0; i <= Mask; i++) delete Slots[i].load(std::memory_order_relaxed);
    }
    size_t Mask;
    std::unique_ptr<std::atomic<const Bucket*>[]> Slots;
  };

  static constexpr size_t kFirstBuckets = 8;

  static size_t hashOf(std::string_view key) { return common::TextHash{}(key); }
  static size_t bucketsFor(size_t keys) {
    size_t n = kFirstBuckets;
    while (n < keys) n *= 2;
    return n;
  }

  static const Entry* findIn(const Table* t, std::string_view key) {
    if (t == nullptr) return nullptr;
    const Bucket* b = t->Slots[hashOf(key) & t->Mask].load(std::memory_order_seq_cst);
    if (b == nullptr) return nullptr;
    for (const Entry& e : b->Entries) {
      if (e.Key == key) return &e;
    }
    return nullptr;
  }

  // Fills the slots of a table no reader has seen.
  static void fill(Table& t, std::vector<std::vector<Entry>>& lists) {
    for (size_t i = 0; i < lists.size(); i++) {
      if (lists[i].empty()) continue;
      auto* b = new Bucket{std::move(lists[i])};
      t.Slots[i].store(b, std::memory_order_relaxed);
    }
  }

  // Installs entries as bucket i of t (none when empty) and retires the old one.
  static void install(const Table& t, size_t i, std::vector<Entry> entries) {
    const Bucket* next = entries.empty() ? nullptr : new Bucket{std::move(entries)};
    config::RetireObject(t.Slots[i].exchange(next, std::memory_order_seq_cst));
  }

  void setLocked(std::string_view key, V value) {
    const Table* t = table_.load(std::memory_order_acquire);
    if (t == nullptr) {
      t = new Table(kFirstBuckets);
      table_.store(t, std::memory_order_seq_cst);
    }
    const size_t i = hashOf(key) & t->Mask;
    const Bucket* b = t->Slots[i].load(std::memory_order_acquire);
    std::vector<Entry> entries;
    if (b != nullptr) entries = b->Entries;
    bool added = true;
    for (Entry& e : entries) {
      if (e.Key == key) {
        e.Value = std::move(value);
        added = false;
        break;
      }
    }
    if (added) entries.push_back(Entry{std::string(key), std::move(value), nextSeq_++});
    install(*t, i, std::move(entries));
    if (added && ++count_ > t->Mask + 1) grow(*t);
  }

  void eraseLocked(std::string_view key) {
    const Table* t = table_.load(std::memory_order_acquire);
    if (t == nullptr) return;
    const size_t i = hashOf(key) & t->Mask;
    const Bucket* b = t->Slots[i].load(std::memory_order_acquire);
    if (b == nullptr) return;
    std::vector<Entry> entries;
    bool found = false;
    for (const Entry& e : b->Entries) {
      if (e.Key == key) {
        found = true;
      } else {
        entries.push_back(e);
      }
    }
    if (!found) return;
    install(*t, i, std::move(entries));
    count_--;
  }

  // Twice the buckets: a new table of copied entries replaces t whole.
  void grow(const Table& t) {
    auto next = std::make_unique<Table>(2 * (t.Mask + 1));
    std::vector<std::vector<Entry>> lists(next->Mask + 1);
    for (size_t i = 0; i <= t.Mask; i++) {
      const Bucket* b = t.Slots[i].load(std::memory_order_acquire);
      if (b == nullptr) continue;
      for (const Entry& e : b->Entries) lists[hashOf(e.Key) & next->Mask].push_back(e);
    }
    fill(*next, lists);
    config::RetireObject(table_.exchange(next.release(), std::memory_order_seq_cst));
  }

  std::atomic<const Table*> table_{nullptr};
  std::mutex writeMu_;
  size_t count_ = 0;      // under writeMu_
  uint64_t nextSeq_ = 0;  // under writeMu_
};

// A SafeMap from table name to an inner map keyed by a second name.
template <class V>
using TableMap = SafeMap<std::shared_ptr<const OrderedMap<V>>>;

// One statement's changes to one table's entry of a TableMap, made
// privately: the table's map is copied at the first change (or started empty
// by Clear) and changed in place, so that a change costs the same however
// many entries the table has; Publish installs the result in the order of
// insertion (an empty map removes the table's entry).
template <class V>
class TableDraft {
 public:
  TableDraft(TableMap<V>& m, std::string table) : m_(&m), table_(std::move(table)) {}

  // The value under key, or null.
  const V* Find(std::string_view key) {
    load();
    auto it = work_.find(key);
    return it == work_.end() || !it->second.Value ? nullptr : &*it->second.Value;
  }

  // The value under key; a new key gets V{} at the back.
  V& At(std::string_view key) {
    load();
    changed_ = true;
    auto it = work_.find(key);
    if (it == work_.end()) it = work_.try_emplace(std::string(key)).first;
    Slot& s = it->second;
    if (!s.Value) {
      s.Value.emplace();
      s.Seq = nextSeq_++;
      live_++;
    }
    return *s.Value;
  }

  void Set(std::string_view key, V value) { At(key) = std::move(value); }

  void Erase(std::string_view key) {
    load();
    auto it = work_.find(key);
    if (it == work_.end() || !it->second.Value) return;
    it->second.Value.reset();
    live_--;
    changed_ = true;
  }

  // Moves the value under old to the back under now.
  void Rename(std::string_view old, std::string_view now) {
    const V* v = Find(old);
    if (v == nullptr || old == now) return;
    V value = *v;
    Erase(old);
    Set(now, std::move(value));
  }

  // The table's entries the draft holds.
  size_t Size() {
    load();
    return live_;
  }

  // The table's entry starts empty.
  void Clear() {
    work_.clear();
    live_ = 0;
    loaded_ = true;
    changed_ = true;
  }

  // Installs the changes, if any; the draft then reads the registry again.
  void Publish() {
    if (changed_) {
      if (live_ == 0) {
        m_->Delete(table_);
      } else {
        std::vector<std::pair<uint64_t, typename Work::iterator>> order;
        order.reserve(live_);
        for (auto it = work_.begin(); it != work_.end(); ++it) {
          if (it->second.Value) order.emplace_back(it->second.Seq, it);
        }
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        auto out = std::make_shared<OrderedMap<V>>();
        out->reserve(order.size());
        for (auto& [seq, it] : order)
          out->insert_or_assign(it->first, std::move(*it->second.Value));
        m_->Set(table_, std::shared_ptr<const OrderedMap<V>>(std::move(out)));
      }
    }
    work_.clear();
    live_ = 0;
    nextSeq_ = 0;
    loaded_ = false;
    changed_ = false;
  }

 private:
  struct Slot {
    std::optional<V> Value;  // none: erased
    uint64_t Seq = 0;
  };
  using Work = std::unordered_map<std::string, Slot, common::TextHash, std::equal_to<>>;

  void load() {
    if (loaded_) return;
    loaded_ = true;
    std::optional<std::shared_ptr<const OrderedMap<V>>> current = m_->Find(table_);
    if (!current || *current == nullptr) return;
    work_.reserve((*current)->size());
    for (const auto& [k, v] : **current) work_.try_emplace(k, Slot{v, nextSeq_++});
    live_ = work_.size();
  }

  TableMap<V>* m_;
  std::string table_;
  Work work_;
  size_t live_ = 0;
  uint64_t nextSeq_ = 0;
  bool loaded_ = false;
  bool changed_ = false;
};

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
  // The primary and unique keys (their columns in lower case) of the tables
  // the process's CREATE TABLE made, until an ALTER, DROP or RENAME of the
  // table (no load fills it).
  SafeMap<std::vector<std::vector<std::string>>> UniqueKeyMap;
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
// Records the primary and unique keys a CREATE TABLE declared for table, or
// forgets them (nullopt: no longer known); a table declared without keys is
// recorded beside the registry, adding no schema to it.
void RecordUniqueKeys(int64_t targetDialectCode, std::string_view schema, const CIStrPro& table,
                      std::optional<std::vector<std::vector<std::string>>> keys,
                      uint64_t sessionId);
// The recorded keys of table; nullopt when none are known.
std::optional<std::vector<std::vector<std::string>>> RecordedUniqueKeys(int64_t targetDialectCode,
                                                                        std::string_view schema,
                                                                        const CIStrPro& table,
                                                                        uint64_t sessionId);
// RENAME from TO to (of the session's schema): to is a view when from was.
void RenameRecordedView(int64_t targetDialectCode, const CIStrPro& from, const CIStrPro& to,
                        uint64_t sessionId);

// Where a converter takes a PIVOT over a CTE that lists a table's columns.
enum class PivotOverCte : uint8_t {
  Direct,      // in the query that holds the WITH
  InSubquery,  // in a derived table of that query only
};
// The not-supported refusal of a PIVOT whose table's columns are not known;
// it advises loading metadata only where that would tell them, and a CTE
// listing the columns in the form the converter takes.
Error PivotColumnsUnknown(std::string_view table, bool metadataWouldTell,
                          PivotOverCte form = PivotOverCte::Direct);
// The columns of a pivoted table in load order, from the entity that serves
// the session (the name as written, then in lower case); the not-supported
// refusal naming the table when the registry knows none.
Result<std::vector<std::string>> PivotTableColumns(int64_t targetDialectCode,
                                                   std::string_view schema, std::string_view table,
                                                   std::string_view tableLower, uint64_t sessionId,
                                                   PivotOverCte form = PivotOverCte::Direct);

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
  m.Modify(outerKey, [&](std::optional<std::shared_ptr<const OrderedMap<V>>>& inner) {
    if (!inner || *inner == nullptr || (*inner)->find(innerKey) == (*inner)->end()) return false;
    if ((*inner)->size() == 1) {
      inner.reset();
      return true;
    }
    auto next = std::make_shared<OrderedMap<V>>(**inner);
    next->erase(next->find(innerKey));
    *inner = std::move(next);
    return true;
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
