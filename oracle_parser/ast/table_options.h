// Table options of CREATE TABLE, ALTER TABLE and partition definitions.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/functions.h"

namespace quorin::oracle_parser::ast {

enum TableOptionType : int64_t {
  TableOptionNone = 0,
  TableOptionEngine,
  TableOptionCharset,
  TableOptionCollate,
  TableOptionAutoIncrement,
  TableOptionComment,
  TableOptionAvgRowLength,
  TableOptionCheckSum,
  TableOptionCompression,
  TableOptionConnection,
  TableOptionPassword,
  TableOptionKeyBlockSize,
  TableOptionMaxRows,
  TableOptionMinRows,
  TableOptionDelayKeyWrite,
  TableOptionRowFormat,
  TableOptionStatsPersistent,
  TableOptionTablespace,
  TableOptionNodegroup,
  TableOptionDataDirectory,
  TableOptionIndexDirectory,
  TableOptionStorageMedia,
  TableOptionStatsSamplePages,
  TableOptionInsertMethod,
  TableOptionTableCheckSum,
  TableOptionUnion,
  TableOptionEncryption,
  TableOptionTTL,
  TableOptionTTLEnable,
};

// One table option.
// Kinds without a text fail with "无效的 TableOption: <kind>".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TableOption, TableOption, DdlShapeTypes)

}  // namespace quorin::oracle_parser::ast
