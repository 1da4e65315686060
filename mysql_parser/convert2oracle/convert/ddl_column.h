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

// The column with its options converted, then its type; the option kinds of
// the input may be edited.
Result<my::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, my::ColumnDef* in);
// Null for an option the target leaves out.
Result<my::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, my::ColumnOption* in);
Result<my::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                               my::IndexPartSpecification* in);
Result<my::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, my::ReferenceDef* in);
my::IndexOption* ConvIndexOption(FuncConverterVisitor& v, my::IndexOption* in);
// The ConvIndexOptionIndexName slot: the converted option unchanged.
core::Node* BvOraConvIndexOptionIndexNameHandler(FuncConverterVisitor& v, core::Node* out,
                                                 core::Node* in);
Result<my::Constraint*> ConvConstraint(FuncConverterVisitor& v, my::Constraint* in);
Result<core::List<my::Constraint*>> ConvNewConstraints(FuncConverterVisitor& v,
                                                       const core::List<my::Constraint*>& in);

Result<my::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, my::PartitionOptions* in);
Status ConvPartitionMethod(FuncConverterVisitor& v, const my::PartitionMethod& in,
                           my::PartitionMethod& out);
Result<my::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                         my::PartitionDefinition* in);

// The NOT NULL and NULL options of the spec's columns that the registry
// already records for the table print nothing; the others update it.
void handleColumnNullOption(FuncConverterVisitor& v, my::AlterTableSpec* spec);

Result<my::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                       my::CreateSequenceStmt* in);
Result<core::List<my::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const core::List<my::SequenceOption*>& in);
Result<my::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v, my::SequenceOption* in);

}  // namespace quorin::mysql_parser::convert2oracle::convert
