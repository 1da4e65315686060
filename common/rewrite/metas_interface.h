// The metadata inputs (table records and the connection record), the
// per-target connections and catalogue queries, and the column questions
// that converters ask of the registry.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/derived_maps.h"
#include "common/errors/error.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/sql_client.h"

namespace quorin::common::rewrite {

// A JSON reader's error as its position and kind, never its excerpt of the
// input (which may hold a password).
std::string JsonErrorText(const std::exception& e);

// ---- inputs --------------------------------------------------------------------------

struct TableColumn {
  std::string ColumnName;
};

struct TableMeta {
  std::string SourceDialect;
  std::string TargetDialect;
  std::string TableName;
  std::vector<TableColumn> TableColumns;
  std::vector<TableColumn> IgnoreColumns;
};

struct ConnectionConfig {
  std::string User;
  std::string Password;
  std::string Host;
  std::string Port;
  std::string Dbname;
  std::string TargetDialect;
  int64_t TargetDialectCode = 0;
  std::string Schemas;
  std::string MetaDataFilePath;
};

// One row of a metadata cache file.
struct ColumnMetadata {
  std::string SchemaName;
  std::string TableName;
  std::string ColumnName;
  std::string DataType;
  std::string IsNullable;
  std::string ConstraintType;
  std::string ColumnDefault;
  int64_t OrdinalPosition = 0;
  std::string NullConstraint;
  std::string AutoIncrement;
  std::string OnUpdateCurrentTimestamp;
  std::string ConstraintName;
  std::string Schema;
};

// Deepest nesting of arrays and objects accepted in any metadata JSON.
inline constexpr int kMaxJsonDepth = 64;

// JSON decoding in the manner of the hosts' records: keys match field names
// in any letter case (an exact match first), other keys are ignored, null and
// absent keys leave the field as it is, and a value of another JSON type than
// the field's is an error (a numeric port included).
Result<std::vector<TableMeta>> ParseTableMetas(std::string_view json);
Result<ConnectionConfig> ParseConnectionConfig(std::string_view json);
// The rows of a metadata cache file's text (a JSON array of objects).
Result<std::vector<ColumnMetadata>> ParseColumnMetadata(std::string_view json);

// The connection input with its password masked: valid JSON through the
// logger's JSON mask; other text from each "password" key (any case) to the
// next "," or "}" outside quotes, or to the end.
std::string MaskConnectionInput(std::string_view input);

// The record in logs: "{User:u Password:****** Host:h ...}".
std::string FormatConnectionRecord(const ConnectionConfig& config);

// ---- connections and catalogue queries per target -----------------------------------------

// The connection parameters of the record's target (BVQ00007 for a target without one).
Result<ConnectParams> getDSN(const ConnectionConfig& config);

// A catalogue query: its text with placeholders and the value bound to them.
struct MetadataQuery {
  std::string Text;
  std::string Param;
  // Bind markers in Text ("?" each takes a value; "$1" is one for all).
  size_t Markers = 1;
  // The values to bind: Param once per marker.
  std::vector<std::string> Params() const { return std::vector<std::string>(Markers, Param); }
};
// The column query of the record's target for schema, bound as a parameter:
// upper-cased for DM, as given for the MySQL-protocol targets (whose
// database names are case-sensitive), else lower-cased. Its rows have
// twelve columns: the eleven the registry's rows are made of, then the
// character length of the column (NULL for other types, and always for DM).
Result<MetadataQuery> getMetadataQuery(std::string_view schema, const ConnectionConfig& config);
// The DM unique-index query for schema.
MetadataQuery getIndexInfoQuery(std::string_view schema);
// Loads the unique indexes of a DM entity's schema (other targets: nothing).
Status getIndexInfoBySQL(EntityBuilder& entity, Connection& db);

// ---- column questions ---------------------------------------------------------------

// The character type names "char", "character", "nchar", "varchar",
// "character varying", "varchar2", "nvarchar2", "text" and "clob".
const std::unordered_set<std::string, common::TextHash, std::equal_to<>>& CharTypeMap();

// Alias (or table name) to table name, as a converter keeps it.
using AliasMap = std::map<std::string, std::string, std::less<>>;

// The character type of a column of a table named in quorin.null.table.columns.
std::pair<std::string, bool> IsCharType(
    int64_t targetDialectCode,
    const std::unordered_set<std::string, common::TextHash, std::equal_to<>>& charTypeMap,
    const AliasMap& aliasMap, std::string_view columnName, std::string_view columnTableName,
    std::string_view schema, uint64_t sessionId);
// Whether the column is a CLOB (any letter case); the error is always none.
std::pair<bool, Error> IsClobType(int64_t targetDialectCode, const AliasMap& aliasMap,
                                  std::string_view columnName, std::string_view columnTableName,
                                  std::string_view schema, uint64_t sessionId);
// Whether the registry knows tableName for the target dialect code.
bool IsMetadataExist(int64_t targetCode, std::string_view tableName, std::string_view schema,
                     uint64_t sessionId);
// Whether "table:column" was given as an ignore column.
bool IgnoreColumnInWhere(std::string_view tableName, std::string_view columnName);
// USE: the session's default metadata schema and its no-cache flag. A handle
// that names no live session is refused and changes nothing (handle 0 is the
// global configuration).
void SetMetasSchema(std::string_view schema, uint64_t sessionId);

}  // namespace quorin::common::rewrite
