// The parts of CREATE TABLE and ALTER TABLE for the Oracle-family targets:
// column definitions and their options, constraints with their key parts,
// references and index options, PARTITION BY clauses, sequences, and the
// nullability check of ALTER TABLE columns against the registry.
//
// These build nodes of the MySQL tree, which prints the DDL of these
// targets; the expressions inside them are converted with ConvExprNode.
// Every statement here is MySQL text (the driver hands the GaussDB targets
// on with the Oracle source code), so the rules of MySQL text always hold.
#pragma once

#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// Whether the statement's column names lose their double quotes (the
// target's setting, where it has one); QuotesRemovable still keeps those of
// a name the target would not read bare.
bool RemovesColumnQuotes(const FuncConverterVisitor& v);

// The column with its options converted, then its type; the option kinds of
// the input may be edited.
Result<mysql::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, mysql::ColumnDef* in);
// Null for an option the target leaves out.
Result<mysql::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, mysql::ColumnOption* in);
Result<mysql::IndexPartSpecification*> ConvIndexPartSpecification(
    FuncConverterVisitor& v, mysql::IndexPartSpecification* in);
Result<mysql::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, mysql::ReferenceDef* in);
mysql::IndexOption* ConvIndexOption(FuncConverterVisitor& v, mysql::IndexOption* in);
// The ConvIndexOptionIndexName slot: the converted option unchanged.
core::Node* BvOraConvIndexOptionIndexNameHandler(FuncConverterVisitor& v, core::Node* out,
                                                 core::Node* in);
Result<mysql::Constraint*> ConvConstraint(FuncConverterVisitor& v, mysql::Constraint* in);
Result<core::List<mysql::Constraint*>> ConvNewConstraints(FuncConverterVisitor& v,
                                                          const core::List<mysql::Constraint*>& in);

Result<mysql::PartitionOptions*> ConvPartition(FuncConverterVisitor& v,
                                               mysql::PartitionOptions* in);
Status ConvPartitionMethod(FuncConverterVisitor& v, const mysql::PartitionMethod& in,
                           mysql::PartitionMethod& out);
Result<mysql::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                            mysql::PartitionDefinition* in);

// The NOT NULL and NULL options of the spec's columns that the registry
// already records for the table print nothing; the others update it.
void handleColumnNullOption(FuncConverterVisitor& v, mysql::AlterTableSpec* spec);

Result<mysql::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                          mysql::CreateSequenceStmt* in);
Result<core::List<mysql::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const core::List<mysql::SequenceOption*>& in);
Result<mysql::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v,
                                                  mysql::SequenceOption* in);

}  // namespace quorin::mysql_parser::convert2oracle::convert
