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

Result<pg::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                 oracle::CreateTableStmt* in);
Result<pg::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, oracle::ColumnDef* in);
Result<pg::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, oracle::ColumnOption* in);
Result<pg::Constraint*> ConvConstraint(FuncConverterVisitor& v, oracle::Constraint* in);
Result<pg::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                               oracle::IndexPartSpecification* in);
Result<pg::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, oracle::ReferenceDef* in);
Result<pg::IndexOption*> ConvIndexOption(FuncConverterVisitor& v, oracle::IndexOption* in);
Result<pg::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, oracle::PartitionOptions* in);
Result<pg::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                         oracle::PartitionDefinition* in);
// The options PostgreSQL has, renumbered; the others are dropped. An option
// of no PostgreSQL kind fails with "invalid SequenceOption".
Result<core::List<pg::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const core::List<oracle::SequenceOption*>& in);
Result<pg::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v, oracle::SequenceOption* in);

// The table of partition p of t: t_1_prt_p in t's schema, both as written.
core::TableName* PartitionTable(FuncConverterVisitor& v, const core::TableName& t,
                                const common::CIStrPro& partition);

// ---- unique indexes a script creates, in the target's registry ----

// A CREATE UNIQUE INDEX over plain columns, recorded.
void RecordUniqueIndex(FuncConverterVisitor& v, const oracle::CreateIndexStmt& in);
// Whether a recorded unique index of t has the primary or unique key's name
// and columns; the key then takes it over (ADD ... USING INDEX), and it is
// forgotten.
bool TakeUniqueIndex(FuncConverterVisitor& v, const core::TableName& t,
                     const oracle::Constraint& c);
// A new or dropped table has none; a dropped index is none.
void ForgetIndexes(FuncConverterVisitor& v, const core::TableName& t);
void ForgetIndex(FuncConverterVisitor& v, const oracle::DropIndexStmt& in);

// ---- other statements ----

Result<pg::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v, oracle::AlterTableStmt* in);
Result<pg::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v, oracle::AlterTableSpec* in);
pg::AlterTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v, oracle::RenameTableStmt* in);
Result<pg::DropTableStmt*> ConvAlterTableDropPartitionStmt(FuncConverterVisitor& v,
                                                           oracle::AlterTableStmt* in);
Result<pg::TruncateTableStmt*> ConvAlterTableTruncatePartitionStmt(FuncConverterVisitor& v,
                                                                   oracle::AlterTableStmt* in);
Result<pg::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                     oracle::TruncateTableStmt* in);
Result<pg::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v,
                                                 oracle::CreateIndexStmt* in);
pg::IndexRelationClause* ConvIndexRelationClause(FuncConverterVisitor& v,
                                                 oracle::IndexRelationClause* in);
Result<pg::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v, oracle::CreateViewStmt* in);
Result<pg::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v, oracle::DropTableStmt* in);
pg::DropIndexStmt* ConvDropIndexStmt(FuncConverterVisitor& v, oracle::DropIndexStmt* in);
Result<pg::CommentStmt*> ConvCommentStmt(FuncConverterVisitor& v, oracle::CommentStmt* in);
Result<pg::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                       oracle::CreateSequenceStmt* in);
Result<pg::LockTableStmt*> ConvLockTableStmt(FuncConverterVisitor& v, oracle::LockTableStmt* in);
Result<pg::LockTable*> ConvLockTable(FuncConverterVisitor& v, oracle::LockTable* in);

// The DDL statement converters by statement kind; handled is false for any
// other statement.
Result<core::Node*> ConvDdlStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled);

// ---- strategies ----

// The DDL strategy slots; both PostgreSQL-family targets hold the same
// functions.
struct DdlConvHandle {
  void (*CreateTableConv)(FuncConverterVisitor&, oracle::CreateTableStmt*, pg::CreateTableStmt*);
  Status (*IndexOption)(FuncConverterVisitor&, oracle::IndexOption*, pg::IndexOption*);
  Status (*ConstraintTypeCheck)(FuncConverterVisitor&, int64_t action);
  Result<pg::PartitionOptions*> (*AlterStatementConvPartition)(FuncConverterVisitor&,
                                                               oracle::AlterTableSpec*);
  void (*LoggingClause)(FuncConverterVisitor&, oracle::CreateIndexStmt*, pg::CreateIndexStmt*);
  void (*CreateViewSubQueryRestriction)(FuncConverterVisitor&, oracle::CreateViewStmt*,
                                        pg::CreateViewStmt*);
};
const DdlConvHandle& DdlHandleOf(const FuncConverterVisitor& v);

void PgCreateTableConvHandler(FuncConverterVisitor& v, oracle::CreateTableStmt* in,
                              pg::CreateTableStmt* out);
Status PgIndexOptionHandler(FuncConverterVisitor& v, oracle::IndexOption* in, pg::IndexOption* out);
Status PgConstraintTypeCheckHandler(FuncConverterVisitor& v, int64_t action);
Result<pg::PartitionOptions*> PgAlterStatementConvPartitionHandler(FuncConverterVisitor& v,
                                                                   oracle::AlterTableSpec* in);
void PgLoggingClauseHandler(FuncConverterVisitor& v, oracle::CreateIndexStmt* in,
                            pg::CreateIndexStmt* out);
void PgCreateViewSubQueryRestrictionHandler(FuncConverterVisitor& v, oracle::CreateViewStmt* in,
                                            pg::CreateViewStmt* out);

}  // namespace quorin::oracle_parser::convert2postgres::convert
