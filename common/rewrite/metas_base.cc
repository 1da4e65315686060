#include "common/rewrite/metas_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/cistr.h"
#include "common/config/config.h"
#include "common/config/global_config.h"
#include "common/config/values.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/errors.h"
#include "common/convert/result.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "common/rewrite/catalogue_row.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/textutil/utf8.h"

namespace quorin::common::rewrite {

namespace errs = common::errors;
namespace log = common::log;
namespace constant = common::constant;
namespace convert = common::convert;

// ---- value texts and debug lines ----------------------------------------------------------

void AppendValueText(std::string& out, bool v) { out.append(v ? "true" : "false"); }
void AppendValueText(std::string& out, int64_t v) { out.append(std::to_string(v)); }
void AppendValueText(std::string& out, const std::string& v) { out.append(v); }
void AppendValueText(std::string& out, const std::vector<std::string>& v) {
  out.push_back('[');
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) out.push_back(' ');
    out.append(v[i]);
  }
  out.push_back(']');
}
void AppendValueText(std::string& out, const UniqueIndexInfo& v) {
  out.push_back('{');
  out.append(v.IndexName).push_back(' ');
  out.append(v.TableName).push_back(' ');
  out.append(v.ColumnName).push_back(' ');
  out.append(std::to_string(v.OrdinalPosition)).push_back(' ');
  out.append(v.IndexType).push_back('}');
}
void AppendValueText(std::string& out, const std::vector<UniqueIndexInfo>& v) {
  out.push_back('[');
  for (size_t i = 0; i < v.size(); ++i) {
    if (i > 0) out.push_back(' ');
    AppendValueText(out, v[i]);
  }
  out.push_back(']');
}

namespace detail {
bool debugEnabled() { return log::IsDebugEnabled(); }
void logMapRead(std::string_view key, const std::string& value) {
  log::Debugf("从缓存中读取数据，键[ %v ] 值[ %v ]", key, value);
}
void logMapPrint(std::string_view message, const std::string& rendering) {
  log::Debugf("%s:%v", message, rendering);
}
}  // namespace detail

// ---- entities -------------------------------------------------------------------------

namespace {

template <class V>
std::shared_ptr<const OrderedMap<std::shared_ptr<const OrderedMap<V>>>> freeze(
    EntityBuilder::Tables<V>&& tables) {
  auto out = std::make_shared<OrderedMap<std::shared_ptr<const OrderedMap<V>>>>();
  out->reserve(tables.size());
  for (auto& [table, inner] : tables) {
    out->insert_or_assign(table, std::make_shared<const OrderedMap<V>>(std::move(inner)));
  }
  return out;
}

// The inner map of outerKey in m, created empty at the back when absent,
// changed by f and installed.
template <class V, class F>
void updateInner(TableMap<V>& m, std::string_view outerKey, F&& f) {
  m.Modify(outerKey, [&](std::optional<std::shared_ptr<const OrderedMap<V>>>& current) {
    auto inner = current && *current ? std::make_shared<OrderedMap<V>>(**current)
                                     : std::make_shared<OrderedMap<V>>();
    f(*inner);
    current.emplace(std::move(inner));
    return true;
  });
}

void appendUnique(std::vector<std::string>& list, std::string_view column) {
  for (const std::string& c : list)
    if (c == column) return;
  list.emplace_back(column);
}

std::optional<std::string> trimmedDefault(const std::optional<std::string>& v) {
  if (!v || v->empty()) return std::nullopt;
  return std::string(common::config::TrimSpace(*v));
}

template <class Inner>
std::pair<typename Inner::mapped_type, bool> lookup(const SafeMap<std::shared_ptr<const Inner>>& m,
                                                    std::string_view outerKey,
                                                    std::string_view innerKey) {
  auto inner = m.Find(outerKey);
  if (!inner || *inner == nullptr) return {{}, false};
  auto c = (*inner)->find(innerKey);
  if (c == (*inner)->end()) return {{}, false};
  return {c->second, true};
}

std::string sessionDefaultSchema(uint64_t sessionId) {
  std::string s = common::ConfigOf(sessionId)->InternelMetadataDefaultSchemaName();
  if (s.empty() && sessionId != 0) s = common::ConfigOf(0)->InternelMetadataDefaultSchemaName();
  return s;
}

}  // namespace

EntityBuilder::EntityBuilder(int64_t code, std::string_view schema)
    : TargetDialectCode(code), Schema(common::ToLower(schema)) {}

std::shared_ptr<Entity> EntityBuilder::Build() && {
  auto e = std::make_shared<Entity>();
  e->TargetDialectCode = TargetDialectCode;
  e->Schema = std::move(Schema);
  e->ConstraintTypeMap.Reset(freeze(std::move(ConstraintTypeMap)));
  e->ConstraintColumnMap.Reset(freeze(std::move(ConstraintColumnMap)));
  e->AutoIncrementMap.Reset(
      std::make_shared<const OrderedMap<std::string>>(std::move(AutoIncrementMap)));
  e->OnUpdateCurrentTimestampMap.Reset(freeze(std::move(OnUpdateCurrentTimestampMap)));
  e->AllColumnsMap.Reset(freeze(std::move(AllColumnsMap)));
  e->AllColumnsDefaultMap.Reset(freeze(std::move(AllColumnsDefaultMap)));
  e->UniqueIndexMap.Reset(freeze(std::move(UniqueIndexMap)));
  e->AllColumnsIsNullableMap.Reset(freeze(std::move(AllColumnsIsNullableMap)));
  return e;
}

void applyRow(EntityBuilder& b, const MetaRow& r) {
  const std::string& t = r.TableName;
  const std::string& c = r.ColumnName;
  if (r.ConstraintType && (*r.ConstraintType == "PRIMARY KEY" || *r.ConstraintType == "UNIQUE")) {
    b.ConstraintTypeMap[t].insert_or_assign(c, r.OrdinalPosition);
    appendUnique(b.ConstraintColumnMap[t][r.ConstraintName.value_or("")], c);
  }
  if (r.AutoIncrement == "YES") b.AutoIncrementMap.insert_or_assign(t, c);
  if (r.OnUpdateCurrentTimestamp == "YES")
    b.OnUpdateCurrentTimestampMap[t].insert_or_assign(c, true);
  b.AllColumnsMap[t].insert_or_assign(c, r.DataType);
  if (auto d = trimmedDefault(r.ColumnDefault)) b.AllColumnsDefaultMap[t].insert_or_assign(c, *d);
  b.AllColumnsIsNullableMap[t].insert_or_assign(c, r.IsNullable);
}

EntityContainer& CacheEntitys = *new EntityContainer();

Error PivotColumnsUnknown(std::string_view table, bool metadataWouldTell, PivotOverCte form) {
  std::string detail =
      std::string("不支持 PIVOT：无法得知表 ").append(table).append(" 的列，建议：");
  if (metadataWouldTell) detail.append("加载目标库的元数据，或");
  if (form == PivotOverCte::InSubquery) {
    detail.append(
        "在 WITH 子句中列出该表的列，并在子查询中对其做 PIVOT(WITH s AS (SELECT 列1, 列2, ... FROM "
        "表) SELECT * FROM (SELECT ... FROM s PIVOT (...)))");
  } else {
    detail.append(
        "在 WITH 子句中列出该表的列(WITH s AS (SELECT 列1, 列2, ... FROM 表))，对 s 做 PIVOT");
  }
  return convert::NotSupport(std::move(detail));
}

Result<std::vector<std::string>> PivotTableColumns(int64_t code, std::string_view schema,
                                                   std::string_view table,
                                                   std::string_view tableLower, uint64_t sessionId,
                                                   PivotOverCte form) {
  auto entity = CacheEntitys.GetIfNotExistsThenAdd(code, schema, sessionId);
  std::vector<std::string> out;
  for (std::string_view key : {table, tableLower}) {
    auto columns = entity->AllColumnsMap.Get(key);
    if (!columns || *columns == nullptr) continue;
    for (const auto& kv : **columns) out.push_back(kv.first);
    if (!out.empty()) return out;
  }
  // Only a target that takes metadata can be told to load it.
  return Unexpected(PivotColumnsUnknown(table, CatalogueRowOf(code).LoadsMetadata, form));
}

namespace {

// A relation's name as the source folds it.
std::string_view relationKey(const CIStrPro& n) { return n.DoubleQuoted ? n.O : n.L; }

}  // namespace

void RecordView(int64_t code, std::string_view schema, const CIStrPro& name, bool view,
                uint64_t sessionId) {
  if (!view && !IsRecordedView(code, schema, name, sessionId)) return;
  auto entity = CacheEntitys.GetOrAddForWrite(code, schema, sessionId);
  if (view) {
    entity->ViewMap.Set(relationKey(name), true);
  } else {
    entity->ViewMap.Delete(relationKey(name));
  }
}

bool IsRecordedView(int64_t code, std::string_view schema, const CIStrPro& name,
                    uint64_t sessionId) {
  return CacheEntitys.GetIfNotExistsThenAdd(code, schema, sessionId)
      ->ViewMap.Get(relationKey(name))
      .value_or(false);
}

void RecordPrimaryKey(int64_t code, std::string_view schema, const CIStrPro& table,
                      std::vector<std::string> columns, uint64_t sessionId) {
  if (columns.empty() && RecordedPrimaryKey(code, schema, table, sessionId).empty()) return;
  auto entity = CacheEntitys.GetOrAddForWrite(code, schema, sessionId);
  if (columns.empty()) {
    entity->PrimaryKeyMap.Delete(relationKey(table));
  } else {
    entity->PrimaryKeyMap.Set(relationKey(table), std::move(columns));
  }
}

std::vector<std::string> RecordedPrimaryKey(int64_t code, std::string_view schema,
                                            const CIStrPro& table, uint64_t sessionId) {
  return CacheEntitys.GetIfNotExistsThenAdd(code, schema, sessionId)
      ->PrimaryKeyMap.Get(relationKey(table))
      .value_or(std::vector<std::string>{});
}

namespace {

// The tables a CREATE TABLE declared without any key, by target, schema and
// name: kept beside the registry, where an entry would make the schema known.
SafeMap<bool>& keylessTables() {
  static SafeMap<bool> tables;
  return tables;
}

std::string keylessKey(int64_t code, std::string_view schema, const CIStrPro& table) {
  return std::to_string(code).append(1, '\0').append(schema).append(1, '\0').append(
      relationKey(table));
}

}  // namespace

void RecordUniqueKeys(int64_t code, std::string_view schema, const CIStrPro& table,
                      std::optional<std::vector<std::vector<std::string>>> keys,
                      uint64_t sessionId) {
  const bool keyless = keys && keys->empty();
  const std::string key = keylessKey(code, schema, table);
  if (keyless) {
    keylessTables().Set(key, true);
  } else {
    keylessTables().Delete(key);
  }
  const bool recorded = CacheEntitys.GetIfNotExistsThenAdd(code, schema, sessionId)
                            ->UniqueKeyMap.Find(relationKey(table))
                            .has_value();
  if ((!keys || keyless) && !recorded) return;
  auto entity = CacheEntitys.GetOrAddForWrite(code, schema, sessionId);
  if (!keys || keyless) {
    entity->UniqueKeyMap.Delete(relationKey(table));
  } else {
    entity->UniqueKeyMap.Set(relationKey(table), std::move(*keys));
  }
}

std::optional<std::vector<std::vector<std::string>>> RecordedUniqueKeys(int64_t code,
                                                                        std::string_view schema,
                                                                        const CIStrPro& table,
                                                                        uint64_t sessionId) {
  auto keys = CacheEntitys.GetIfNotExistsThenAdd(code, schema, sessionId)
                  ->UniqueKeyMap.Find(relationKey(table));
  if (keys) return keys;
  if (keylessTables().Contains(keylessKey(code, schema, table))) {
    return std::vector<std::vector<std::string>>{};
  }
  return std::nullopt;
}

void RenameRecordedView(int64_t code, const CIStrPro& from, const CIStrPro& to,
                        uint64_t sessionId) {
  const bool view = IsRecordedView(code, "", from, sessionId);
  RecordView(code, "", from, false, sessionId);
  RecordView(code, "", to, view, sessionId);
}

std::shared_ptr<const EntityContainer::Items> EntityContainer::items() const {
  auto p = config::LoadShared(items_);
  static const auto empty = std::make_shared<const Items>();
  return p ? p : empty;
}

std::shared_ptr<const EntityContainer::Schemas> EntityContainer::orderedInitializedSchemas() const {
  auto p = config::LoadShared(ordered_);
  static const auto empty = std::make_shared<const Schemas>();
  return p ? p : empty;
}

void EntityContainer::setOrderedInitializedSchemas(Schemas list) {
  std::lock_guard lock(mu_);
  config::InstallShared(ordered_, std::make_shared<const Schemas>(std::move(list)));
}

std::shared_ptr<Entity> EntityContainer::find(const Items& items, int64_t code,
                                              std::string_view lower) const {
  for (const auto& e : items)
    if (e->TargetDialectCode == code && e->Schema == lower) return e;
  return nullptr;
}

std::shared_ptr<Entity> EntityContainer::Get(int64_t code, std::string_view schema) const {
  return find(*items(), code, common::ToLower(schema));
}

std::shared_ptr<Entity> EntityContainer::GetOtherSchemaEntity(int64_t code, uint64_t sessionId,
                                                              std::string_view inschema) const {
  auto list = orderedInitializedSchemas();
  auto all = items();
  for (const schemaWithDialect& s : *list) {
    if (s.DialectCode != code) continue;
    if (auto e = find(*all, code, common::ToLower(s.Schema))) {
      if (log::IsDebugEnabled())
        log::Debugf(
            "获取元数据句柄成功[by other] inschema[%s] targetDialectCode[%d] sessionid[%d] "
            "schema[%s]",
            inschema, code, sessionId, s.Schema);
      return e;
    }
  }
  return nullptr;
}

std::shared_ptr<Entity> EntityContainer::add(int64_t code, std::string_view schema) {
  std::lock_guard lock(mu_);
  auto cur = items();
  const std::string lower = common::ToLower(schema);
  if (auto e = find(*cur, code, lower)) return e;
  auto next = std::make_shared<Items>(*cur);
  auto e = GetNewEntity(code, schema);
  next->push_back(e);
  config::InstallShared(items_, std::move(next));
  return e;
}

std::shared_ptr<Entity> EntityContainer::AddEmptyEntity(int64_t code, uint64_t sessionId,
                                                        std::string_view schema) {
  if (log::IsDebugEnabled())
    log::Debugf("获取元数据句柄成功[by empty] targetDialectCode[%d] sessionid[%d] schema[%s]", code,
                sessionId, schema);
  return add(code, schema);
}

void EntityContainer::AddOrReplace(int64_t code, std::string_view schema,
                                   std::shared_ptr<Entity> newEntity) {
  newEntity->TargetDialectCode = code;
  newEntity->Schema = common::ToLower(schema);
  std::lock_guard lock(mu_);
  auto next = std::make_shared<Items>(*items());
  bool replaced = false;
  for (auto& e : *next) {
    if (e->TargetDialectCode == code && e->Schema == newEntity->Schema) {
      e = newEntity;
      replaced = true;
      break;
    }
  }
  if (!replaced) next->push_back(std::move(newEntity));
  config::InstallShared(items_, std::move(next));
}

std::shared_ptr<Entity> EntityContainer::GetNewEntity(int64_t code, std::string_view schema) {
  auto e = std::make_shared<Entity>();
  e->TargetDialectCode = code;
  e->Schema = common::ToLower(schema);
  return e;
}

namespace {

// Steps 1 to 3 of the resolution; null when nothing serves the lookup.
std::shared_ptr<Entity> resolve(const EntityContainer& c, int64_t code, std::string_view schema,
                                uint64_t sessionId) {
  if (!schema.empty()) {
    if (auto e = c.Get(code, schema)) {
      if (log::IsDebugEnabled())
        log::Debugf("获取元数据句柄成功[by schema] targetDialectCode[%d] sessionid[%d] schema[%s]",
                    code, sessionId, schema);
      return e;
    }
  } else {
    std::string def = sessionDefaultSchema(sessionId);
    if (!def.empty()) {
      if (auto e = c.Get(code, def)) {
        if (log::IsDebugEnabled())
          log::Debugf(
              "获取元数据句柄成功[no schema] targetDialectCode[%d] sessionid[%d] schema[%s]", code,
              sessionId, def);
        return e;
      }
    }
  }
  if (auto e = c.GetOtherSchemaEntity(code, sessionId, schema)) return e;
  // The entity a DDL recorder registered for a schema never loaded.
  return c.Get(code, schema);
}

void warnNotLoaded(int64_t code, std::string_view schema, uint64_t sessionId) {
  if (log::IsWarnEnabled())
    log::Warnf("查询元数据targetDialectCode[%d] sessionid[%d] schema[%s]的元数据未加载", code,
               sessionId, schema);
}

}  // namespace

std::shared_ptr<const Entity> EntityContainer::GetIfNotExistsThenAdd(int64_t code,
                                                                     std::string_view schema,
                                                                     uint64_t sessionId) const {
  if (auto e = resolve(*this, code, schema, sessionId)) return e;
  warnNotLoaded(code, schema, sessionId);
  static const std::shared_ptr<const Entity> empty = std::make_shared<const Entity>();
  return empty;
}

std::shared_ptr<Entity> EntityContainer::GetOrAddForWrite(int64_t code, std::string_view schema,
                                                          uint64_t sessionId) {
  if (auto e = resolve(*this, code, schema, sessionId)) return e;
  warnNotLoaded(code, schema, sessionId);
  return AddEmptyEntity(code, sessionId, schema);
}

// ---- accessors --------------------------------------------------------------------------

void Set(TableMap<bool>& m, std::string_view o, std::string_view i, bool v) {
  updateInner(m, o, [&](OrderedMap<bool>& in) { in.insert_or_assign(std::string(i), v); });
}

void setint(TableMap<int64_t>& m, std::string_view o, std::string_view i, int64_t v) {
  updateInner(m, o, [&](OrderedMap<int64_t>& in) { in.insert_or_assign(std::string(i), v); });
}

void SetInt(TableMap<int64_t>& m, std::string_view o, std::string_view i, int64_t v) {
  setint(m, o, i, v);
}

void SetWithStrValue(TableMap<std::string>& m, std::string_view o, std::string_view i,
                     std::string v) {
  updateInner(m, o, [&](OrderedMap<std::string>& in) {
    in.insert_or_assign(std::string(i), std::move(v));
  });
}

void SetColumnDefaultValue(TableMap<std::string>& m, std::string_view table,
                           std::string_view column, const std::optional<std::string>& value) {
  if (auto d = trimmedDefault(value)) SetWithStrValue(m, table, column, std::move(*d));
}

void SetConstraintColumn(TableMap<std::vector<std::string>>& m, std::string_view table,
                         std::string_view column, std::string_view constraint) {
  updateInner(m, table, [&](OrderedMap<std::vector<std::string>>& in) {
    auto it = in.find(constraint);
    std::vector<std::string> list = it != in.end() ? it->second : std::vector<std::string>{};
    appendUnique(list, column);
    in.insert_or_assign(std::string(constraint), std::move(list));
  });
}

void SetWithStructValue(TableMap<std::vector<UniqueIndexInfo>>& m, std::string_view o,
                        std::string_view i, UniqueIndexInfo v) {
  updateInner(m, o, [&](OrderedMap<std::vector<UniqueIndexInfo>>& in) {
    auto it = in.find(i);
    std::vector<UniqueIndexInfo> list =
        it != in.end() ? it->second : std::vector<UniqueIndexInfo>{};
    list.push_back(std::move(v));
    in.insert_or_assign(std::string(i), std::move(list));
  });
}

std::pair<bool, bool> Get(const TableMap<bool>& m, std::string_view o, std::string_view i) {
  return lookup(m, o, i);
}

std::pair<std::string, bool> GetStrValue(const TableMap<std::string>& m, std::string_view o,
                                         std::string_view i) {
  return lookup(m, o, i);
}

std::pair<int64_t, bool> GetIntValue(const TableMap<int64_t>& m, std::string_view o,
                                     std::string_view i) {
  return lookup(m, o, i);
}

void DeleteStrValue(TableMap<std::string>& m, std::string_view o, std::string_view i) {
  Delete(m, o, i);
}

// ---- the ignore set -------------------------------------------------------------------------

namespace {
std::mutex ignoreMu;
Published<IgnoreSet> ignoreSet;
// Serialises loads; readers never take it.
std::mutex loadMu;
}  // namespace

std::shared_ptr<const IgnoreSet> IgnoreTableColumns() {
  auto p = config::LoadShared(ignoreSet);
  static const auto empty = std::make_shared<const IgnoreSet>();
  return p ? p : empty;
}

Status InitTableMetas(std::string_view jsonStr) {
  QUORIN_TRY(auto metas, ParseTableMetas(jsonStr));
  std::lock_guard lock(ignoreMu);
  auto next = std::make_shared<IgnoreSet>(*IgnoreTableColumns());
  for (const TableMeta& m : metas)
    for (const TableColumn& c : m.IgnoreColumns) next->insert(m.TableName + ":" + c.ColumnName);
  config::InstallShared(ignoreSet, std::move(next));
  return {};
}

// ---- loading ------------------------------------------------------------------------------

namespace {

constexpr std::string_view kMissingSchemas = "初始化元数据失败, 缺少schema信息.";

std::string withoutQuotes(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '\'') out.push_back(c);
  return out;
}

// The schemas of a list, in order, empty pieces kept as empty names.
std::vector<std::string> schemaList(std::string_view list) {
  std::vector<std::string> out;
  for (std::string_view piece : common::config::SplitAll(list, ","))
    out.push_back(SchemaOfListPiece(piece));
  return out;
}

std::string fileNamePart(std::string_view v) {
  std::string out(v);
  for (char& c : out) {
    switch (c) {
      case '\\':
      case '/':
      case '*':
      case '?':
      case ':':
      case '"':
      case '<':
      case '>':
      case '|':
        c = '_';
        break;
      default:
        break;
    }
  }
  return out;
}

// Which step of reading the cache file failed.
enum class FileStep { Open, Stat, Read };
struct FileFailure {
  FileStep step;
  Error err;
};

Error sysError(std::string_view op, const std::string& path, int e) {
  return errs::New(std::string(op) + " " + path + ": " + std::strerror(e));
}

// The whole cache file: a regular file owned by this process's user, writable
// by nobody else, not a symlink, at most kMaxMetaDataFileBytes long.
std::expected<std::string, FileFailure> readMetaDataFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::unexpected(FileFailure{FileStep::Open, sysError("open", path, errno)});
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0)
    return std::unexpected(FileFailure{FileStep::Stat, sysError("stat", path, errno)});
  if (!S_ISREG(st.st_mode))
    return std::unexpected(
        FileFailure{FileStep::Open, errs::New("open " + path + ": not a regular file")});
  if (st.st_uid != ::geteuid())
    return std::unexpected(FileFailure{
        FileStep::Open, errs::New("open " + path + ": not owned by this process's user")});
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return std::unexpected(
        FileFailure{FileStep::Open, errs::New("open " + path + ": writable by group or others")});
  if (st.st_size > kMaxMetaDataFileBytes)
    return std::unexpected(FileFailure{
        FileStep::Read,
        errs::Errorf("read %s: file larger than %d bytes", path, kMaxMetaDataFileBytes)});
  std::string data;
  data.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  for (;;) {
    if (done == data.size()) {
      // The file may have grown since fstat: read on up to the cap.
      if (static_cast<int64_t>(data.size()) >= kMaxMetaDataFileBytes) {
        char extra;
        ssize_t n = ::read(fd, &extra, 1);
        if (n > 0)
          return std::unexpected(FileFailure{
              FileStep::Read,
              errs::Errorf("read %s: file larger than %d bytes", path, kMaxMetaDataFileBytes)});
        break;
      }
      data.resize(
          std::min<size_t>(data.size() + 65536, static_cast<size_t>(kMaxMetaDataFileBytes)));
    }
    ssize_t n = ::read(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::unexpected(FileFailure{FileStep::Read, sysError("read", path, errno)});
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  data.resize(done);
  return data;
}

Status loadFromFile(EntityBuilder& b, std::string_view schema, const std::string& desc,
                    const std::string& path) {
  log::Info("函数InitTableColumnMetas 加载元数据临时文件！",
            {log::String("入参", desc), log::String("元数据文件:", path)});
  auto data = readMetaDataFile(path);
  if (!data) {
    std::string_view fmt;
    switch (data.error().step) {
      case FileStep::Open:
        fmt =
            "函数InitTableColumnMetas 加载元数据临时文件失败！入参[%s, FilePath:%s],错误信息:[%s]";
        break;
      case FileStep::Stat:
        fmt =
            "函数InitTableColumnMetas 获取元数据临时文件信息失败！入参[%s, "
            "FilePath:%s],错误信息:[%s]";
        break;
      case FileStep::Read:
        fmt =
            "函数InitTableColumnMetas 读取元数据临时文件失败！入参[%s, FilePath:%s],错误信息:[%s]";
        break;
    }
    if (log::IsErrorEnabled())
      log::Error(strfmt::Sprintf(fmt, desc, path, data.error().err.Text()));
    return data.error().err;
  }
  auto rows = ParseColumnMetadata(*data);
  if (!rows) {
    if (log::IsErrorEnabled())
      log::Errorf(
          "函数InitTableColumnMetas 解析元数据临时文件失败！入参[%s, FilePath:%s],错误信息:[%s]",
          desc, path, rows.error().Text());
    return rows.error();
  }
  const std::string lower = common::ToLower(schema);
  for (ColumnMetadata& m : *rows) {
    if (common::ToLower(m.SchemaName) != lower) continue;
    MetaRow r;
    r.TableName = std::move(m.TableName);
    r.ColumnName = std::move(m.ColumnName);
    r.DataType = std::move(m.DataType);
    r.IsNullable = std::move(m.IsNullable);
    r.ConstraintType = std::move(m.ConstraintType);
    if (!m.ColumnDefault.empty()) r.ColumnDefault = std::move(m.ColumnDefault);
    r.OrdinalPosition = m.OrdinalPosition;
    r.AutoIncrement = std::move(m.AutoIncrement);
    r.OnUpdateCurrentTimestamp = std::move(m.OnUpdateCurrentTimestamp);
    r.ConstraintName = std::move(m.ConstraintName);
    applyRow(b, r);
  }
  return {};
}

// Whether a catalogue type is blank-padded text, whose length says how a
// value reads.
bool blankPaddedType(std::string_view type) {
  for (std::string_view t : {"char", "character", "nchar"})
    if (common::textutil::EqualFoldASCII(type, t)) return true;
  return false;
}

// The twelve columns of a catalogue row; a blank-padded type takes the
// column's character length, "char(5)", as a cache file may give it.
Status scanRow(Rows& rows, MetaRow& r) {
  std::string* texts[] = {&r.TableName, &r.ColumnName, &r.DataType, &r.IsNullable};
  for (int i = 0; i < 4; ++i) {
    QUORIN_TRY(*texts[i], ScanText(rows, i));
  }
  QUORIN_TRY(r.ConstraintType, ScanNullText(rows, 4));
  QUORIN_TRY(r.ColumnDefault, ScanNullText(rows, 5));
  QUORIN_TRY(r.OrdinalPosition, ScanInt64(rows, 6));
  QUORIN_PASS(ScanText(rows, 7));  // the NULL constraint is not kept
  QUORIN_TRY(r.AutoIncrement, ScanText(rows, 8));
  QUORIN_TRY(r.OnUpdateCurrentTimestamp, ScanText(rows, 9));
  QUORIN_TRY(r.ConstraintName, ScanNullText(rows, 10));
  QUORIN_TRY(std::optional<std::string> length, ScanNullText(rows, 11));
  if (length && blankPaddedType(r.DataType)) {
    QUORIN_TRY(int64_t n, ScanInt64(rows, 11));
    if (n > 0) r.DataType.append("(").append(std::to_string(n)).append(")");
  }
  return {};
}

Status loadFromCatalogue(EntityBuilder& b, std::string_view schema, std::string_view jsonStr,
                         const ConnectionConfig& config) {
  auto dsn = getDSN(config);
  if (!dsn) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 获取DSN失败，入参[%+v],错误信息:[%s]",
                  FormatConnectionRecord(config), dsn.error().Text());
    return dsn.error();
  }
  auto db = Open(*dsn);
  if (!db) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 打开数据库失败，入参[%s],错误信息:[%s]",
                  MaskConnectionInput(jsonStr), db.error().Text());
    return db.error();
  }
  if (Status st = (*db)->Ping(); !st.ok()) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 测试数据库连接失败，入参[%s],错误信息:[%s]",
                  MaskConnectionInput(jsonStr), st.error().Text());
    return st;
  }
  log::Debug("函数InitTableColumnMetas 目标数据库连接成功");
  auto query = getMetadataQuery(schema, config);
  if (!query) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 获取查询SQL失败, SQL:[%s],入参[%+v],错误信息:[%s]", "",
                  FormatConnectionRecord(config), query.error().Text());
    return query.error();
  }
  auto rows = (*db)->Query(query->Text, query->Params());
  if (!rows) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 执行查询失败, SQL:[%s],入参[%+v],错误信息:[%s]",
                  query->Text, FormatConnectionRecord(config), rows.error().Text());
    return rows.error();
  }
  while ((*rows)->Next()) {
    MetaRow r;
    if (Status st = scanRow(**rows, r); !st.ok()) {
      if (log::IsErrorEnabled())
        log::Errorf("函数InitTableColumnMetas 扫描结果失败,错误信息:[%s]", st.error().Text());
      return st;
    }
    applyRow(b, r);
  }
  if (Status st = (*rows)->Err(); !st.ok()) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 行迭代失败,入参[%s],错误信息:[%s]",
                  MaskConnectionInput(jsonStr), st.error().Text());
    return st;
  }
  rows->reset();
  return getIndexInfoBySQL(b, **db);
}

void dump(const Entity& e, std::string_view targetDialect, std::string_view schema) {
  if (!log::IsDebugEnabled()) return;
  const std::string prefix = strfmt::Sprintf("目标方言：%s, Schema：%s", targetDialect, schema);
  e.ConstraintColumnMap.Print(prefix + " 初始化后主键、唯一键元数据缓存ConstraintColumnMap内容");
  e.ConstraintTypeMap.Print(prefix + " 初始化后主键、唯一键元数据缓存ConstraintTypeMap内容");
  e.AllColumnsMap.Print(prefix + " 初始化数据表字段类型AllColumnsMap内容");
  e.OnUpdateCurrentTimestampMap.Print(prefix + " 初始化自动更新列OnUpdateCurrentTimestampMap内容");
  e.AutoIncrementMap.Print(prefix + " 初始化自增列元数据AutoIncrementMap内容");
  e.AllColumnsDefaultMap.Print(prefix + " 初始化表字段默认值AllColumnsDefaultMap内容");
  e.UniqueIndexMap.Print(prefix + " 初始化唯一索引UniqueIndexMap内容");
  e.AllColumnsIsNullableMap.Print(prefix +
                                  " 初始化数据表字段isNullable AllColumnsIsNullableMap内容");
}

}  // namespace

bool IsQuotedSchema(std::string_view s) {
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
  std::string_view inner = s.substr(1, s.size() - 2);
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\'') continue;
    if (i + 1 == inner.size() || inner[i + 1] != '\'') return false;
    ++i;
  }
  return true;
}

std::string SchemaOfListPiece(std::string_view piece) {
  std::string_view p = common::config::TrimSpace(piece);
  if (!IsQuotedSchema(p)) return withoutQuotes(p);
  std::string out;
  std::string_view inner = p.substr(1, p.size() - 2);
  for (size_t i = 0; i < inner.size(); ++i) {
    out.push_back(inner[i]);
    if (inner[i] == '\'') ++i;
  }
  return std::string(common::config::TrimSpace(out));
}

std::string getMetaDataFilePath(const ConnectionConfig& c) {
  if (!c.MetaDataFilePath.empty()) return c.MetaDataFilePath;
  if (!CatalogueRowOf(c.TargetDialectCode).MetadataFromFile) return "";
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  std::string name = strfmt::Sprintf("quorin_tmp_%s_%s_%s_%s_%s.txt", fileNamePart(c.TargetDialect),
                                     fileNamePart(c.Host), fileNamePart(c.Port),
                                     fileNamePart(c.Dbname), fileNamePart(c.User));
  std::string joined = (std::filesystem::path(dir) / name).lexically_normal().string();
  return joined;
}

Result<ConnectionConfig> CheckTableColumnMetas(std::string_view jsonStr) {
  auto config = ParseConnectionConfig(jsonStr);
  if (!config) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 反序列化失败，入参[%s],错误信息:[%s]",
                  MaskConnectionInput(jsonStr), config.error().Text());
    return config;
  }
  if (config->Schemas.empty())
    config->Schemas = common::config::GlobalConfig().TableColumnMetadataSchemas();
  bool any = false;
  for (const std::string& schema : schemaList(config->Schemas))
    if (!schema.empty()) any = true;
  if (!any) {
    log::Error(kMissingSchemas);
    return Unexpected(constant::NewQuorinError(constant::InitError, std::string(kMissingSchemas)));
  }
  config->TargetDialectCode = constant::DbTypeCodeOf(config->TargetDialect);
  if (!CatalogueRowOf(config->TargetDialectCode).LoadsMetadata)
    return Unexpected(constant::NewQuorinError(
        constant::InitError, "当前不支持获取目标库[" + config->TargetDialect + "]的元数据"));
  return config;
}

Status processInitTableColumnMetas(std::string_view schema, std::string_view jsonStr,
                                   const ConnectionConfig& config) {
  EntityBuilder b(config.TargetDialectCode, schema);
  const std::string desc = strfmt::Sprintf(
      "TargetDialect: %s, Host: %s, Port: %s, Dbname: %s, User: %s, Schema: %s",
      config.TargetDialect, config.Host, config.Port, config.Dbname, config.User, schema);
  const std::string path = getMetaDataFilePath(config);
  QUORIN_PASS(path.empty() ? loadFromCatalogue(b, schema, jsonStr, config)
                           : loadFromFile(b, schema, desc, path));
  // A schema without tables is a misspelled or wrongly cased name (or an
  // empty schema): nothing would be known, so the load fails.
  if (b.AllColumnsMap.empty()) {
    if (log::IsErrorEnabled())
      log::Errorf("函数InitTableColumnMetas 未加载到任何表的元数据, 入参[%s]", desc);
    return constant::NewQuorinError(
        constant::InitError,
        strfmt::Sprintf("schema[%s]中未找到任何表(检查schema名称及其大小写)", schema));
  }
  if (log::IsDebugEnabled()) {
    int64_t columns = 0;
    for (const auto& [table, inner] : b.AllColumnsMap)
      columns += static_cast<int64_t>(inner.size());
    log::Debugf("函数InitTableColumnMetas 加载元数据完成, 入参[%s], 表数量[%d], 列数量[%d]", desc,
                static_cast<int64_t>(b.AllColumnsMap.size()), columns);
  }
  std::shared_ptr<Entity> entity = std::move(b).Build();
  CacheEntitys.AddOrReplace(config.TargetDialectCode, schema, entity);
  dump(*entity, config.TargetDialect, schema);
  return {};
}

Status InitTableColumnMetas(std::string_view jsonStr) {
  std::lock_guard lock(loadMu);
  QUORIN_TRY(auto config, CheckTableColumnMetas(jsonStr));
  const int64_t code = config.TargetDialectCode;
  // The list as logged: quotes dropped.
  const std::string list = withoutQuotes(config.Schemas);
  // The run's list replaces the previous run's as soon as a schema is loaded
  // (or when the run ends), so that lookups keep the previous list meanwhile.
  EntityContainer::Schemas loaded;
  int reached = 0;
  for (const std::string& schema : schemaList(config.Schemas)) {
    if (schema.empty()) {
      if (log::IsErrorEnabled()) log::Errorf("初始化元数据, schema输入异常[%s].", list);
      continue;
    }
    if (Status st = processInitTableColumnMetas(schema, jsonStr, config); !st.ok()) {
      CacheEntitys.setOrderedInitializedSchemas(std::move(loaded));
      return st;
    }
    schemaWithDialect item{code, std::string(schema)};
    if (std::find(loaded.begin(), loaded.end(), item) == loaded.end()) loaded.push_back(item);
    CacheEntitys.setOrderedInitializedSchemas(loaded);
    if (reached++ == 0) {
      auto global = common::ConfigOf(0);
      if (global->InternelMetadataDefaultSchemaName().empty())
        (void)global->SetInternelMetadataDefaultSchemaName(schema);
    }
  }
  CacheEntitys.setOrderedInitializedSchemas(std::move(loaded));
  if (CatalogueRowOf(code).MetadataFromFile && reached > 1 && log::IsWarnEnabled())
    log::Warnf(
        "查询元数据targetDialect[%s]为Oracle系, 如果配置多个schema, "
        "可能导致多个schema共用一组元数据场景! ",
        config.TargetDialect);
  return {};
}

}  // namespace quorin::common::rewrite
