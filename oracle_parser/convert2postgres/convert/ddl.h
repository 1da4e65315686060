// The DDL and LOCK TABLE conversions: CREATE TABLE with its columns,
// constraints and partitions, ALTER TABLE, and the other DDL statements.
// Every converter follows base.h: an absent input gives an absent result,
// the first failure is returned unchanged.
#pragma once

#include <string_view>

#include "common/ast/list.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

// ---- table definitions ----

Result<pg::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v, ora::CreateTableStmt* in);
Result<pg::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, ora::ColumnDef* in);
Result<pg::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, ora::ColumnOption* in);
Result<pg::Constraint*> ConvConstraint(FuncConverterVisitor& v, ora::Constraint* in);
Result<pg::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                               ora::IndexPartSpecification* in);
Result<pg::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, ora::ReferenceDef* in);
Result<pg::IndexOption*> ConvIndexOption(FuncConverterVisitor& v, ora::IndexOption* in);
Result<pg::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, ora::PartitionOptions* in);
Result<pg::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                         ora::PartitionDefinition* in);
// The options PostgreSQL has, renumbered; the others are dropped. An option
// of no PostgreSQL kind fails with "invalid SequenceOption".
Result<cast::List<pg::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const cast::List<ora::SequenceOption*>& in);
Result<pg::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v, ora::SequenceOption* in);

// The table of partition p of t: t_1_prt_p in t's schema, both as written.
cast::TableName* PartitionTable(FuncConverterVisitor& v, const cast::TableName& t,
                                const common::CIStrPro& partition);

// ---- other statements ----

Result<pg::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v, ora::AlterTableStmt* in);
Result<pg::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v, ora::AlterTableSpec* in);
pg::AlterTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v, ora::RenameTableStmt* in);
Result<pg::DropTableStmt*> ConvAlterTableDropPartitionStmt(FuncConverterVisitor& v,
                                                           ora::AlterTableStmt* in);
Result<pg::TruncateTableStmt*> ConvAlterTableTruncatePartitionStmt(FuncConverterVisitor& v,
                                                                   ora::AlterTableStmt* in);
Result<pg::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                     ora::TruncateTableStmt* in);
Result<pg::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v, ora::CreateIndexStmt* in);
pg::IndexRelationClause* ConvIndexRelationClause(FuncConverterVisitor& v,
                                                 ora::IndexRelationClause* in);
Result<pg::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v, ora::CreateViewStmt* in);
Result<pg::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v, ora::DropTableStmt* in);
pg::DropIndexStmt* ConvDropIndexStmt(FuncConverterVisitor& v, ora::DropIndexStmt* in);
Result<pg::CommentStmt*> ConvCommentStmt(FuncConverterVisitor& v, ora::CommentStmt* in);
Result<pg::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                       ora::CreateSequenceStmt* in);
Result<pg::LockTableStmt*> ConvLockTableStmt(FuncConverterVisitor& v, ora::LockTableStmt* in);
Result<pg::LockTable*> ConvLockTable(FuncConverterVisitor& v, ora::LockTable* in);

// The DDL statement converters by statement kind; handled is false for any
// other statement.
Result<cast::Node*> ConvDdlStmt(FuncConverterVisitor& v, cast::StmtNode* stmt, bool& handled);

// ---- strategies ----

// The DDL strategy slots; both PostgreSQL-family targets hold the same
// functions.
struct DdlConvHandle {
  void (*CreateTableConv)(FuncConverterVisitor&, ora::CreateTableStmt*, pg::CreateTableStmt*);
  Status (*IndexOption)(FuncConverterVisitor&, ora::IndexOption*, pg::IndexOption*);
  Status (*ConstraintTypeCheck)(FuncConverterVisitor&, int64_t action);
  Result<pg::PartitionOptions*> (*AlterStatementConvPartition)(FuncConverterVisitor&,
                                                               ora::AlterTableSpec*);
  void (*LoggingClause)(FuncConverterVisitor&, ora::CreateIndexStmt*, pg::CreateIndexStmt*);
  void (*CreateViewSubQueryRestriction)(FuncConverterVisitor&, ora::CreateViewStmt*,
                                        pg::CreateViewStmt*);
};
const DdlConvHandle& DdlHandleOf(const FuncConverterVisitor& v);

void PgCreateTableConvHandler(FuncConverterVisitor& v, ora::CreateTableStmt* in,
                              pg::CreateTableStmt* out);
Status PgIndexOptionHandler(FuncConverterVisitor& v, ora::IndexOption* in, pg::IndexOption* out);
Status PgConstraintTypeCheckHandler(FuncConverterVisitor& v, int64_t action);
Result<pg::PartitionOptions*> PgAlterStatementConvPartitionHandler(FuncConverterVisitor& v,
                                                                   ora::AlterTableSpec* in);
void PgLoggingClauseHandler(FuncConverterVisitor& v, ora::CreateIndexStmt* in,
                            pg::CreateIndexStmt* out);
void PgCreateViewSubQueryRestrictionHandler(FuncConverterVisitor& v, ora::CreateViewStmt* in,
                                            pg::CreateViewStmt* out);

}  // namespace quorin::oracle_parser::convert2postgres::convert
