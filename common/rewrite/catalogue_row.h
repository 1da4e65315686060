// The metadata loader's row of one target: how the target's catalogue is
// read, one row per dialect code, built once.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorin::common::rewrite {

// Which catalogue query reads a schema's column metadata.
enum class CatalogueQuery : uint8_t {
  None,
  Postgres,
  PostgresWithoutRecycleBin,
  GaussDBMysql,
  Mysql,
  Dm
};

struct CatalogueRow {
  // Table and column metadata can be loaded for the target.
  bool LoadsMetadata = false;
  // Metadata comes from a file (the configured one or a temporary file named
  // after the connection), never from a connection.
  bool MetadataFromFile = false;
  // The client driver that reads the catalogue; empty when none does.
  std::string_view CatalogueDriver;
  // The catalogue connection names no database.
  bool CatalogueWithoutDbname = false;
  CatalogueQuery ColumnQuery = CatalogueQuery::None;
  // How the schema name is bound in the catalogue query.
  enum class SchemaCase : uint8_t { Lower, Upper, AsGiven };
  SchemaCase CatalogueSchemaCase = SchemaCase::Lower;
  // Unique-index metadata is read by a query of its own.
  bool CatalogueIndexQuery = false;
};

// The row of a target code; an unknown code has a row of defaults.
const CatalogueRow& CatalogueRowOf(int64_t code);

}  // namespace quorin::common::rewrite
