// CREATE TABLE for the Oracle-family targets.
#pragma once

#include <string_view>

#include "mysql_parser/convert2oracle/convert/ddl_column.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// The CreateTableStmt slot.
Result<core::Node*> BvOraCreateTableStmtHandler(FuncConverterVisitor& v, core::StmtNode* in);
Result<mysql::CreateTableStmt*> ConvBVCreateTableStmt(FuncConverterVisitor& v,
                                                      mysql::CreateTableStmt* in);
// The CreateTableConv slot: the ON COMMIT clause of a GLOBAL TEMPORARY table.
void BvOraCreateTableConvHandler(FuncConverterVisitor& v, core::Node* in, core::Node* out);
// Where the target runs a table's companion statements in an anonymous
// block, the block; else the statement.
core::Node* convertCreateTableStmt2AnonymousBlock(FuncConverterVisitor& v,
                                                  mysql::CreateTableStmt* s);

// The name of an unnamed key: the table key, then "_" and each key column
// (RealString forms), then suffix ("_pkey" takes no columns); on targets
// with a name limit, cut on a character boundary.
std::string_view GeneratedKeyName(FuncConverterVisitor& v, const core::TableName& table,
                                  const core::List<mysql::IndexPartSpecification*>& keys,
                                  std::string_view suffix);
// A column's options with the constraint options (PRIMARY KEY, NOT NULL,
// UNIQUE, NULL, REFERENCES, CHECK) after the others, each in order.
void ConstraintOptionsLast(Arena& a, mysql::ColumnDef* c);
// A name cut to the target's limit of constraint names, on a character
// boundary.
std::string_view CutConstraintName(FuncConverterVisitor& v, std::string_view name);

}  // namespace quorin::mysql_parser::convert2oracle::convert
