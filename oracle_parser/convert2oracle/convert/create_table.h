// CREATE TABLE conversion and the partition converters it shares with
// ALTER TABLE.
#pragma once

#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/partition.h"
#include "oracle_parser/convert2oracle/convert/column_def.h"

namespace quorin::oracle_parser::convert2oracle::convert {

// The statement of the target's handler set (DM, OceanBase, or the Brevane
// set of the other Oracle-family targets).
Result<core::Node*> ConvCreateTableByTarget(FuncConverterVisitor& v, ast::CreateTableStmt* in);
Result<ast::CreateTableStmt*> ConvBVCreateTableStmt(FuncConverterVisitor& v,
                                                    ast::CreateTableStmt* in);
Result<ast::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                  ast::CreateTableStmt* in);
// Returns in itself: the answer is the source text.
Result<ast::CreateTableStmt*> ObOracleCreateTableStmtHandler(FuncConverterVisitor& v,
                                                             ast::CreateTableStmt* in);

Result<ast::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, ast::PartitionOptions* in);
Status ConvPartitionMethod(FuncConverterVisitor& v, const ast::PartitionMethod& in,
                           ast::PartitionMethod& out);
Result<ast::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                          ast::PartitionDefinition* in);
// A table option with its kind, texts, numbers and column.
ast::TableOption* ConvOption(FuncConverterVisitor& v, ast::TableOption* in);

}  // namespace quorin::oracle_parser::convert2oracle::convert
