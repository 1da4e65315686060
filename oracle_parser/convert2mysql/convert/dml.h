// INSERT, UPDATE, DELETE, CALL, INSERT ALL and MERGE conversion.
#pragma once

#include "common/convert/column.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

Result<mysql_out::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, oracle::InsertStmt* in);
Result<mysql_out::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, oracle::UpdateStmt* in);
Result<mysql_out::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, oracle::DeleteStmt* in);
Result<mysql_out::CallStmt*> ConvCallStmt(FuncConverterVisitor& v, oracle::CallStmt* in);
// Absent for an absent clause.
Result<mysql_out::ReturningClause*> ConvReturningClause(FuncConverterVisitor& v,
                                                        oracle::ReturningClause* in);

Result<mysql_out::Assignment*> ConvAssignment(FuncConverterVisitor& v, oracle::Assignment* in);
Result<mysql_out::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v,
                                                       oracle::Assignment* in);
Result<mysql_out::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v,
                                                        oracle::DeleteTableList* in);
// Each expression of row through ConvExprNode.
Result<core::List<core::ExprNode*>> ConvExprRow(FuncConverterVisitor& v,
                                                const core::List<core::ExprNode*>& row);
using common::convert::DropColumnQualifiers;
core::ColumnName* ConvColumnNameForUpdate(FuncConverterVisitor& v, core::ColumnName* n);

// Orders SET assignments so that each reads the old values of the columns
// the others assign, where the target assigns from left to right reading
// the values already assigned; assignments that read each other's columns
// are refused.
Status AssignmentsReadOldValues(FuncConverterVisitor& v, core::List<mysql_out::Assignment*>& list);

// ---- strategies ----

Result<core::Node*> DefaultInsertAllHandler(FuncConverterVisitor& v, oracle::InsertAllStmt* in);
Result<core::Node*> DefaultMergeHandler(FuncConverterVisitor& v, oracle::MergeStmt* in);
Status DefaultMergeDeleteHandler(FuncConverterVisitor& v, oracle::MergeUpdateClause* in);

}  // namespace quorin::oracle_parser::convert2mysql::convert
