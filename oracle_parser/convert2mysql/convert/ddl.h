// The DDL conversions for the MySQL-family targets: CREATE TABLE with its
// columns, constraints and partitions, ALTER TABLE, the other table
// statements, and CREATE SEQUENCE as a row of the sequence table. Every
// converter follows base.h: an absent input gives an absent result, the
// first failure is returned unchanged.
#pragma once

#include <cstdint>

#include "common/ast/list.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

// ---- table definitions ----

Result<my::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v, ora::CreateTableStmt* in);
Result<my::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, ora::ColumnDef* in);
Result<my::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, ora::ColumnOption* in);
Result<my::Constraint*> ConvConstraint(FuncConverterVisitor& v, ora::Constraint* in);
// Absent for an absent or empty list.
Result<cast::List<my::Constraint*>> ConvNewConstraints(FuncConverterVisitor& v,
                                                       const cast::List<ora::Constraint*>& in);
Result<my::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, ora::ReferenceDef* in);
Result<my::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                               ora::IndexPartSpecification* in);
Result<my::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, ora::PartitionOptions* in);
Status ConvPartitionMethod(FuncConverterVisitor& v, const ora::PartitionMethod& in,
                           my::PartitionMethod& out);
Result<my::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                         ora::PartitionDefinition* in);

// ---- other statements ----

Result<my::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v, ora::AlterTableStmt* in);
Result<my::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v, ora::AlterTableSpec* in);
my::RenameTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v, ora::RenameTableStmt* in);
Result<my::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                     ora::TruncateTableStmt* in);
Result<my::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v, ora::DropTableStmt* in);
Result<my::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v, ora::CreateIndexStmt* in);
Result<my::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v, ora::CreateViewStmt* in);
Result<my::AlterTableStmt*> ConvCommentStmt(FuncConverterVisitor& v, ora::CommentStmt* in);
// Always a refusal naming the lock mode.
Error ConvLockTableStmt(FuncConverterVisitor& v, ora::LockTableStmt* in);
// The INSERT of the sequence's row into the sequence table.
Result<my::InsertStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                               ora::CreateSequenceStmt* in);

// The DDL statement converters by statement kind; handled is false for any
// other statement.
Result<cast::StmtNode*> ConvDdlStmt(FuncConverterVisitor& v, cast::StmtNode* stmt, bool& handled);

// ---- strategies ----

// The DDL strategy slots; every MySQL-family target holds the same functions.
struct DdlConvHandle {
  void (*CreateTableConv)(FuncConverterVisitor&, ora::CreateTableStmt*, my::CreateTableStmt*);
  Status (*ConstraintTypeCheck)(FuncConverterVisitor&, int64_t action);
};
const DdlConvHandle& DdlHandleOf(const FuncConverterVisitor& v);

void TdMysql57CreateTableConvHandler(FuncConverterVisitor& v, ora::CreateTableStmt* in,
                                     my::CreateTableStmt* out);
Status TdMysql57ConstraintTypeCheckHandler(FuncConverterVisitor& v, int64_t action);

}  // namespace quorin::oracle_parser::convert2mysql::convert
