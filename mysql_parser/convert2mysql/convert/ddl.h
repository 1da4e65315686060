// DDL and administrative statements of the MySQL tree for the MySQL-family
// targets: CREATE TABLE and its parts, ALTER TABLE, indexes, views,
// comments, DROP TABLE, databases, SHOW, LOCK TABLE, ALTER USER and USE.
#pragma once

#include "mysql_parser/convert2mysql/convert/base.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// A key part of an index the target builds on columns only.
inline constexpr std::string_view kNoIndexExpr = "不支持含表达式的索引列，建议使用其他语法实现";

// The statement of a DDL or administrative kind; handled is false for the
// other kinds.
Result<core::Node*> ConvDdlStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled);

// ---- CREATE TABLE and its parts ----

Result<mysql_out::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                        mysql::CreateTableStmt* in);
Result<mysql_out::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, core::TableName* table,
                                            mysql::ColumnDef* in);
Result<mysql_out::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, mysql::ColumnOption* in);
// The same in the MySQL tree, for ALTER TABLE.
Result<mysql::ColumnDef*> ConvColumnDefOra2Ora(FuncConverterVisitor& v, core::TableName* table,
                                               mysql::ColumnDef* in);
Result<mysql_out::Constraint*> ConvConstraint(FuncConverterVisitor& v, mysql::Constraint* in);
Result<mysql_out::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, mysql::ReferenceDef* in);
Result<mysql_out::IndexPartSpecification*> ConvIndexPartSpecification(
    FuncConverterVisitor& v, mysql::IndexPartSpecification* in);
Result<mysql_out::PartitionOptions*> ConvPartition(FuncConverterVisitor& v,
                                                   mysql::PartitionOptions* in);
// The column's replacement type text of quorin.table.column.replace.datatype
// (GAUSSDB_MYSQL_B), empty for none.
std::string_view ReplaceColumnDateType(FuncConverterVisitor& v, core::TableName* table,
                                       core::ColumnName* column);

// ---- strategies ----

void TdMysql57CreateTableConvHandler(FuncConverterVisitor& v, mysql::CreateTableStmt* in,
                                     mysql_out::CreateTableStmt* out);
Status TdMysql57ConstraintTypeCheckHandler(FuncConverterVisitor& v, mysql::AlterTableType t);

// ---- other DDL ----

Result<core::Node*> ConvAlterTableStmt(FuncConverterVisitor& v, mysql::AlterTableStmt* in);
Result<mysql_out::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v,
                                                        mysql::CreateIndexStmt* in);
Result<mysql_out::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v,
                                                    mysql::DropTableStmt* in);
Result<mysql_out::AlterTableStmt*> ConvCommentStmt(FuncConverterVisitor& v, mysql::CommentStmt* in);
Result<mysql_out::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v,
                                                      mysql::CreateViewStmt* in);

// ---- FULLTEXT keys as plain indexes ----

inline constexpr std::string_view kFulltextOverLob =
    "目标库不支持 FULLTEXT 索引，改为普通索引后其中的 TEXT 或 BLOB 列没有前缀长度，"
    "目标库不能为整列建立索引，建议：去掉该 FULLTEXT 键，或改写为带前缀长度的普通索引，"
    "如 INDEX (c(100))";
inline constexpr std::string_view kFulltextColumnUnknown =
    "目标库不支持 FULLTEXT 索引，改为普通索引时无法确认其中的列不是 TEXT 或 BLOB 列，"
    "建议：为各列写明前缀长度，如 ADD INDEX f (c(100))，或去掉该 FULLTEXT 键";
// Whether a key part of c without a prefix length reads a whole TEXT or BLOB
// column of cols, which a plain index cannot hold; with unknownIsLob, also
// one that names no column of cols.
bool WholeLobKeyPart(const core::List<mysql::ColumnDef*>& cols, const mysql::Constraint* c,
                     bool unknownIsLob);

// ---- administration ----

Result<core::Node*> ConvShowStmt(FuncConverterVisitor& v, mysql::ShowStmt* in);
Result<core::Node*> ConvCreateDatabaseStmt(FuncConverterVisitor& v, mysql::CreateDatabaseStmt* in);
Result<core::Node*> ConvDropDatabaseStmt(FuncConverterVisitor& v, mysql::DropDatabaseStmt* in);
Error ConvLockTableStmt(FuncConverterVisitor& v, mysql::LockTableStmt* in);
Result<core::Node*> ConvAlterUserStmt(FuncConverterVisitor& v, mysql::AlterUserStmt* in);
Result<core::Node*> ConvUseStmt(FuncConverterVisitor& v, mysql::UseStmt* in);
// CREATE SEQUENCE as the INSERT of its row into the sequence table of the
// schema quorin.schema names: the name, START WITH minus INCREMENT BY and
// INCREMENT BY (both 1 when not written). The MySQL grammar builds no
// CREATE SEQUENCE, so only a tree built otherwise reaches it.
Result<mysql_out::InsertStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                      mysql::CreateSequenceStmt* in);

}  // namespace quorin::mysql_parser::convert2mysql::convert
