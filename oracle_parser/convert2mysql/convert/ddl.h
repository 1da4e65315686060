// The DDL conversions for the MySQL-family targets: CREATE TABLE with its
// columns, constraints and partitions, ALTER TABLE, the other table
// statements, and CREATE SEQUENCE as a row of the sequence table. Every
// converter follows base.h: an absent input gives an absent result, the
// first failure is returned unchanged.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ast/list.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

// An identity column on a target without AUTO_INCREMENT.
inline constexpr std::string_view kMyNoIdentity =
    "目标库没有与标识列含义相同的自增列定义,建议：插入时显式给出该列的值.";

// ---- table definitions ----

Result<mysql_out::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                        oracle::CreateTableStmt* in);
Result<mysql_out::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, oracle::ColumnDef* in);
Result<mysql_out::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v,
                                                  oracle::ColumnOption* in);
Result<mysql_out::Constraint*> ConvConstraint(FuncConverterVisitor& v, oracle::Constraint* in);
// Records the primary key among cs (with the columns' PRIMARY KEY options of
// cols) as table t's, for a later REFERENCES t without columns; with replace,
// a table declaring none forgets its recorded key.
// Records the primary and unique keys a CREATE TABLE declares, which tell
// whether an upsert's ON columns are a key; a later ALTER TABLE, CREATE
// INDEX, DROP or RENAME of the table forgets them.
void RecordDeclaredUniqueKeys(FuncConverterVisitor& v, const core::TableName& t,
                              const core::List<oracle::Constraint*>& cs,
                              const core::List<oracle::ColumnDef*>& cols);
void ForgetUniqueKeys(FuncConverterVisitor& v, const core::TableName& t);
void RecordDeclaredKey(FuncConverterVisitor& v, const core::TableName& t,
                       const core::List<oracle::Constraint*>& cs,
                       const core::List<oracle::ColumnDef*>& cols, bool replace);
// Absent for an absent or empty list.
Result<core::List<mysql_out::Constraint*>> ConvNewConstraints(
    FuncConverterVisitor& v, const core::List<oracle::Constraint*>& in);
Result<mysql_out::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v,
                                                  oracle::ReferenceDef* in);
Result<mysql_out::IndexPartSpecification*> ConvIndexPartSpecification(
    FuncConverterVisitor& v, oracle::IndexPartSpecification* in);
Result<mysql_out::PartitionOptions*> ConvPartition(FuncConverterVisitor& v,
                                                   oracle::PartitionOptions* in);
Status ConvPartitionMethod(FuncConverterVisitor& v, const oracle::PartitionMethod& in,
                           mysql_out::PartitionMethod& out);
Result<mysql_out::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                                oracle::PartitionDefinition* in);

// ---- other statements ----

Result<mysql_out::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v,
                                                      oracle::AlterTableStmt* in);
Result<mysql_out::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v,
                                                      oracle::AlterTableSpec* in);
mysql_out::RenameTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v,
                                                   oracle::RenameTableStmt* in);
Result<mysql_out::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                            oracle::TruncateTableStmt* in);
Result<mysql_out::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v,
                                                    oracle::DropTableStmt* in);
Result<mysql_out::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v,
                                                        oracle::CreateIndexStmt* in);
Result<mysql_out::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v,
                                                      oracle::CreateViewStmt* in);
Result<mysql_out::AlterTableStmt*> ConvCommentStmt(FuncConverterVisitor& v,
                                                   oracle::CommentStmt* in);
// Always a refusal naming the lock mode.
Error ConvLockTableStmt(FuncConverterVisitor& v, oracle::LockTableStmt* in);
// The INSERT of the sequence's row into the sequence table.
Result<mysql_out::InsertStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                      oracle::CreateSequenceStmt* in);

// The DDL statement converters by statement kind; handled is false for any
// other statement.
Result<core::StmtNode*> ConvDdlStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled);

// ---- strategies ----

// The DDL strategy slots; every MySQL-family target holds the same functions.
struct DdlConvHandle {
  void (*CreateTableConv)(FuncConverterVisitor&, oracle::CreateTableStmt*,
                          mysql_out::CreateTableStmt*);
  Status (*ConstraintTypeCheck)(FuncConverterVisitor&, int64_t action);
};
const DdlConvHandle& DdlHandleOf(const FuncConverterVisitor& v);

void TdMysql57CreateTableConvHandler(FuncConverterVisitor& v, oracle::CreateTableStmt* in,
                                     mysql_out::CreateTableStmt* out);
Status TdMysql57ConstraintTypeCheckHandler(FuncConverterVisitor& v, int64_t action);

}  // namespace quorin::oracle_parser::convert2mysql::convert
