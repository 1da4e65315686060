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
Result<my::Comment*> ConvertComment(FuncConverterVisitor& v, my::CreateTableStmt* out,
                                    my::CreateTableStmt* in);
// COMMENT ON COLUMN of the ADD COLUMN actions of the input ALTER TABLE; the
// options are cleared.
Result<core::List<my::CommentStmt*>> ConvAlterTableComment(FuncConverterVisitor& v,
                                                           my::AlterTableStmt* in);
// A DM ADD COLUMN's COMMENT ON COLUMN and trigger statements, in option
// order; the options are cleared.
Result<core::List<core::StmtNode*>> extractColumnComments(FuncConverterVisitor& v,
                                                          my::AlterTableStmt* stmt,
                                                          my::ColumnDef* col);
// The DROP TRIGGER and CREATE TRIGGER replacing an ON UPDATE option of col
// of table.
Result<core::List<core::StmtNode*>> convertOptionOnUpdateToTrigger(FuncConverterVisitor& v,
                                                                   core::TableName* table,
                                                                   my::ColumnDef* col,
                                                                   my::ColumnOption* opt);
// The precision of ON UPDATE CURRENT_TIMESTAMP[(n)]; the value must be a
// call whose first argument, when there is one, is an integer literal.
Result<int64_t> GetPrecision(my::ColumnOption* opt);

}  // namespace quorin::mysql_parser::convert2oracle::convert
