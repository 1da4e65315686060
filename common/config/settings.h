// The table of configuration settings: one row per key.
//
// Every part of the configuration that works on settings in general (the
// defaults, the file reader, the access by key, session copies) walks this
// table; the typed accessors of Config are generated from it as well.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorin::common::config {

// How a setting's value looks.
enum class Kind : uint8_t {
  Flag,      // 32-bit word, on only when it holds exactly 1
  Number,    // 32-bit word, read and written as a 64-bit integer
  Text,      // byte string
  WordSet,   // distinct words, kept with their text
  WordList,  // ordered words, kept with their text
  ScaleMap,  // type name to scale text, kept with its text
};

// Where a setting's value lives.
enum class Scope : uint8_t {
  Session,  // the global object holds the start value, each session copy its own
  Global,   // one value in the global object; writable at run time
  File,     // one value in the global object; only the configuration file sets it
};

// The value check applied before a value is kept.
enum class Check : uint8_t {
  None,
  LogLevel,   // "debug", "info", "warn" or "error"
  Min1,       // 1 or more
  In012,      // 0, 1 or 2
  In01,       // 0 or 1
  ScaleKeys,  // scale map keys "char", "varchar", "varchar2", "character"
};

inline constexpr std::string_view kDefaultOra2pgIsnullStrfunlist =
    "concat,substr,upper,lower,initcap,replace,trim,ltrim,rtrim,lpad,rpad,regexp_substr,"
    "regexp_replace,to_char,coalesce";

// X(Name, key, Kind, Scope, default text, Check). Name is the getter's name.
// Keys that do not begin with "quorin." are internal settings: they behave as
// session settings, but the configuration file cannot set them.
#define QUORIN_CONFIG_SETTINGS(X)                                                                  \
  X(Skip, "quorin.skip", Flag, Session, "0", None)                                                 \
  X(ErrorSkip, "quorin.error.skip", Flag, Session, "0", None)                                      \
  X(SkipTransformExceptionKeywords, "quorin.skipTransform.exception.keywords", WordSet, Session,   \
    "", None)                                                                                      \
  X(LogEnable, "quorin.log.enable", Flag, File, "1", None)                                         \
  X(LogLevel, "quorin.log.level", Text, File, "error", LogLevel)                                   \
  X(LogPath, "quorin.log.path", Text, File, "", None)                                              \
  X(LogMaxSize, "quorin.log.maxSize", Number, File, "300", Min1)                                   \
  X(LogMaxDays, "quorin.log.maxDays", Number, File, "7", Min1)                                     \
  X(LogMaxBackups, "quorin.log.maxBackups", Number, File, "40", Min1)                              \
  X(LogCompress, "quorin.log.compress", Flag, File, "1", None)                                     \
  X(Schema, "quorin.schema", Text, Session, "quorin", None)                                        \
  X(RemoveDoubleQuoted, "quorin.remove.doubleQuoted", Flag, Session, "0", None)                    \
  X(DecodeParametersFuncnames, "quorin.decode.parameters.funcnames", WordList, Session, "", None)  \
  X(ChangeDatabaseToSchema, "quorin.change.database.to.schema", Flag, Session, "0", None)          \
  X(TableColumnNameRandom, "quorin.table.column.name.random", Flag, Session, "0", None)            \
  X(KeywordDoublequotes, "quorin.keyword.doublequotes", WordSet, Global, "", None)                 \
  X(OnUpdateCurrentimestampColumns, "quorin.on.update.currentimestamp.columns", Text, Global, "",  \
    None)                                                                                          \
  X(GlobalReplaceSql, "quorin.global.replace.sql", Text, Session, "select 1", None)                \
  X(PrintSysinfo, "quorin.print.sysinfo", Flag, File, "0", None)                                   \
  X(PrintLogMemMinute, "quorin.print.logMemMinute", Number, File, "10", Min1)                      \
  X(MysqlBackslashEscapes, "quorin.mysql.backslash.escapes", Flag, Session, "1", None)             \
  X(AutoIncrementColumn, "quorin.auto.increment.column", Text, Global, "", None)                   \
  X(TableColumnMetadataSchemas, "quorin.table.column.metadata.schemas", Text, Global, "", None)    \
  X(TableMetadataScheduleSwitch, "quorin.table.metadata.schedule.switch", Flag, File, "0", None)   \
  X(TableMetadataScheduleFrequency, "quorin.table.metadata.schedule.frequency", Number, File,      \
    "1440", Min1)                                                                                  \
  X(TableColumnReplaceDatatype, "quorin.table.column.replace.datatype", Text, Global, "", None)    \
  X(TargetDatabaseVersion, "quorin.target.database.version", Number, Session, "5050200", None)     \
  X(DatatypeDoubleReplaceBinarydouble, "quorin.datatype.double.replace.binarydouble", Flag,        \
    Session, "1", None)                                                                            \
  X(NullTableColumns, "quorin.null.table.columns", Text, Global, "", None)                         \
  X(DatatypeNumberReplaceInteger, "quorin.datatype.number.replace.integer", Flag, Session, "0",    \
    None)                                                                                          \
  X(DropNotnullForDefaultEmpty, "quorin.drop.notnull.for.default.empty", Flag, Session, "0", None) \
  X(TableColumnUpperCase, "quorin.table.column.upper.case", Text, Global, "", None)                \
  X(TableColumnUpperCasePrintSqlSwitch, "quorin.table.column.upper.case.print.sql.switch", Flag,   \
    Session, "0", None)                                                                            \
  X(TransformReplaceInto, "quorin.transform.replace.into", Flag, Session, "0", None)               \
  X(MysqlRestoreNameBackQuotes, "quorin.mysql.restore.name.back.quotes", Flag, Session, "1", None) \
  X(SlowsqlEnable, "quorin.slowsql.enable", Flag, Session, "0", None)                              \
  X(SlowsqlLength, "quorin.slowsql.length", Number, Session, "2000", None)                         \
  X(SlowsqlDuration, "quorin.slowsql.duration", Number, Session, "100", None)                      \
  X(RemoveIgnore, "quorin.remove.ignore", Flag, Session, "1", None)                                \
  X(BindVariableMode, "quorin.bind.variable.mode", Flag, Global, "0", None)                        \
  X(NotnullBehavior, "quorin.notnull.behavior", Number, Session, "0", In012)                       \
  X(SplitsqlTransformMultisql, "quorin.splitsql.transform.multisql", Flag, Session, "0", None)     \
  X(SplitsqlPureslashIgnore, "quorin.splitsql.pureslash.ignore", Flag, Session, "1", None)         \
  X(Ora2pgIsnullStrfunlist, "quorin.ora2pg.isnull.strfunlist", WordList, Session,                  \
    kDefaultOra2pgIsnullStrfunlist, None)                                                          \
  X(GenLastinsertidAfterInsert, "quorin.gen.lastinsertid.after.insert", Flag, Global, "0", None)   \
  X(RemoveTablespace, "quorin.remove.tablespace", Flag, Session, "0", None)                        \
  X(TransformCreatestmtMode, "quorin.transform.createstmt.mode", Number, Session, "0", In012)      \
  X(TypelenScale, "quorin.typelen.scale", ScaleMap, Session, "", ScaleKeys)                        \
  X(TransformInsertDuplicateUpdateUnique, "quorin.transform.insert.duplicate.update.unique", Flag, \
    Session, "1", None)                                                                            \
  X(AnonymousBlockWithSlash, "quorin.anonymous.block.with.slash", Flag, Session, "1", None)        \
  X(ConfigReloadEnable, "quorin.config.reload.enable", Flag, File, "1", None)                      \
  X(TransformClobExpr, "quorin.transform.clob.expr", Flag, Session, "0", None)                     \
  X(InternelMetadataDefaultSchemaName, "internel.metadata.default.schema.name", Text, Session, "", \
    None)                                                                                          \
  X(TransformClobUnion, "quorin.transform.clob.union", Flag, Global, "0", None)                    \
  X(InternalSqlNocacheFlag, "internal.sql.nocache.flag", Flag, Session, "0", None)                 \
  /* Accepted and kept; no component reads them. */                                                \
  X(Cache, "quorin.cache", Flag, Session, "1", None)                                               \
  X(Charset, "quorin.charset", Number, Session, "0", In01)                                         \
  X(SourceDatabaseVersion, "quorin.source.database.version", Number, Session, "12", None)          \
  X(GoGogc, "quorin.go.gogc", Number, File, "1000", None)                                          \
  X(GoGomemlimit, "quorin.go.gomemlimit", Number, File, "256", None)                               \
  X(LibDir, "quorin.lib.dir", Text, File, "", None)                                                \
  X(LibFullPath, "quorin.lib.full-path", Text, File, "", None)                                     \
  X(TargetDialectForceusegaussdb500, "quorin.target.dialect.forceusegaussdb500", Flag, File, "0",  \
    None)

// One enumerator per setting, in table order.
enum class Setting : uint16_t {
#define QUORIN_CONFIG_ENUM(Name, key, kind, scope, def, check) Name,
  QUORIN_CONFIG_SETTINGS(QUORIN_CONFIG_ENUM)
#undef QUORIN_CONFIG_ENUM
};

// Named values of quorin.transform.createstmt.mode and quorin.charset.
inline constexpr int TRANSFORM_CREATESTMT_MODE_KEEPALL = 0;
inline constexpr int TRANSFORM_CREATESTMT_MODE_KEEPPKONLY = 1;
inline constexpr int TRANSFORM_CREATESTMT_MODE_REMOVEALL = 2;
inline constexpr int CHARSET_UTF8 = 0;
inline constexpr int CHARSET_GBK = 1;

// Which storage array of Config holds a setting.
enum class Store : uint8_t {
  Word,         // flags and numbers
  SessionText,  // texts of session settings
  SharedText,   // texts of global and file settings (atomically replaced)
  WordSet,
  WordList,
  ScaleMap,
};
inline constexpr size_t kStoreCount = 6;

struct SettingRow {
  Setting id;
  std::string_view key;
  Kind kind;
  Scope scope;
  std::string_view def;
  Check check;
  bool internal;  // not a "quorin." key: the file cannot set it
  Store store;
  uint16_t slot;  // index in the storage array of `store`
};

namespace detail {

constexpr Store StoreOf(Kind kind, Scope scope) {
  switch (kind) {
    case Kind::Flag:
    case Kind::Number:
      return Store::Word;
    case Kind::Text:
      return scope == Scope::Session ? Store::SessionText : Store::SharedText;
    case Kind::WordSet:
      return Store::WordSet;
    case Kind::WordList:
      return Store::WordList;
    case Kind::ScaleMap:
      return Store::ScaleMap;
  }
  return Store::Word;
}

struct RawRow {
  std::string_view key;
  Kind kind;
  Scope scope;
  std::string_view def;
  Check check;
};

inline constexpr RawRow kRawRows[] = {
#define QUORIN_CONFIG_RAW(Name, key, kind, scope, def, check) \
  {key, Kind::kind, Scope::scope, def, Check::check},
    QUORIN_CONFIG_SETTINGS(QUORIN_CONFIG_RAW)
#undef QUORIN_CONFIG_RAW
};

inline constexpr size_t kRowCount = sizeof(kRawRows) / sizeof(kRawRows[0]);

constexpr std::array<SettingRow, kRowCount> BuildRows() {
  std::array<SettingRow, kRowCount> rows{};
  uint16_t next[kStoreCount] = {};
  for (size_t i = 0; i < kRowCount; ++i) {
    const RawRow& raw = kRawRows[i];
    Store store = StoreOf(raw.kind, raw.scope);
    rows[i] = SettingRow{static_cast<Setting>(i),
                         raw.key,
                         raw.kind,
                         raw.scope,
                         raw.def,
                         raw.check,
                         !raw.key.starts_with("quorin."),
                         store,
                         next[static_cast<size_t>(store)]++};
  }
  return rows;
}

constexpr size_t CountStore(Store store) {
  size_t n = 0;
  for (const RawRow& raw : kRawRows) n += StoreOf(raw.kind, raw.scope) == store ? 1 : 0;
  return n;
}

}  // namespace detail

inline constexpr std::array<SettingRow, detail::kRowCount> kSettings = detail::BuildRows();

// Number of slots of each storage array.
constexpr size_t SlotCount(Store store) { return detail::CountStore(store); }

constexpr const SettingRow& RowOf(Setting s) { return kSettings[static_cast<size_t>(s)]; }

// The row of a key (exact bytes), if any.
const SettingRow* FindSetting(std::string_view key);

}  // namespace quorin::common::config
