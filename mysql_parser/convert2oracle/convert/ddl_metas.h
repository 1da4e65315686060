// The metadata a DDL statement defines, recorded in the registry before the
// statement converts, so that later DML of the process finds the table's
// keys, auto-increment and ON UPDATE columns and column types.
#pragma once

#include "mysql_parser/convert2oracle/convert/base.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// For CREATE TABLE, ALTER TABLE, CREATE INDEX and DROP TABLE of a MySQL
// request; nothing for other statements. Never fails.
void RecordTableColumnMetas(FuncConverterVisitor& v, core::StmtNode* stmt);

}  // namespace quorin::mysql_parser::convert2oracle::convert
