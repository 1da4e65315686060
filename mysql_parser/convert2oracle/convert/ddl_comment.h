// The COMMENT ON statements and ON UPDATE CURRENT_TIMESTAMP triggers that
// DDL statements of the Oracle-family targets leave behind.
#pragma once

#include <cstdint>

#include "mysql_parser/convert2oracle/convert/ddl_column.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// The comments of a converted CREATE TABLE out (whose options it clears)
// and of the constraints of its input in.
Result<mysql::Comment*> ConvertComment(FuncConverterVisitor& v, mysql::CreateTableStmt* out,
                                       mysql::CreateTableStmt* in);
// COMMENT ON COLUMN of the ADD COLUMN actions of the input ALTER TABLE; the
// options are cleared.
Result<core::List<mysql::CommentStmt*>> ConvAlterTableComment(FuncConverterVisitor& v,
                                                              mysql::AlterTableStmt* in);
// A DM ADD COLUMN's COMMENT ON COLUMN and trigger statements, in option
// order; the options are cleared.
Result<core::List<core::StmtNode*>> extractColumnComments(FuncConverterVisitor& v,
                                                          mysql::AlterTableStmt* stmt,
                                                          mysql::ColumnDef* col);
// The DROP TRIGGER and CREATE TRIGGER replacing an ON UPDATE option of col
// of table.
Result<core::List<core::StmtNode*>> convertOptionOnUpdateToTrigger(FuncConverterVisitor& v,
                                                                   core::TableName* table,
                                                                   mysql::ColumnDef* col,
                                                                   mysql::ColumnOption* opt);
// The precision of ON UPDATE CURRENT_TIMESTAMP[(n)]; the value must be a
// call whose first argument, when there is one, is an integer literal.
Result<int64_t> GetPrecision(mysql::ColumnOption* opt);

}  // namespace quorin::mysql_parser::convert2oracle::convert
