// INSERT, UPDATE, DELETE, CALL, INSERT ALL and MERGE conversion.
#pragma once

#include "common/convert/column.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

Result<my::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, ora::InsertStmt* in);
Result<my::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, ora::UpdateStmt* in);
Result<my::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, ora::DeleteStmt* in);
Result<my::CallStmt*> ConvCallStmt(FuncConverterVisitor& v, ora::CallStmt* in);
// Absent for an absent clause.
Result<my::ReturningClause*> ConvReturningClause(FuncConverterVisitor& v, ora::ReturningClause* in);

Result<my::Assignment*> ConvAssignment(FuncConverterVisitor& v, ora::Assignment* in);
Result<my::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v, ora::Assignment* in);
Result<my::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v, ora::DeleteTableList* in);
// Each expression of row through ConvExprNode.
Result<cast::List<cast::ExprNode*>> ConvExprRow(FuncConverterVisitor& v,
                                                const cast::List<cast::ExprNode*>& row);
using common::convert::DropColumnQualifiers;
cast::ColumnName* ConvColumnNameForUpdate(FuncConverterVisitor& v, cast::ColumnName* n);

// ---- strategies ----

Result<cast::Node*> DefaultInsertAllHandler(FuncConverterVisitor& v, ora::InsertAllStmt* in);
Result<cast::Node*> DefaultMergeHandler(FuncConverterVisitor& v, ora::MergeStmt* in);
Status DefaultMergeDeleteHandler(FuncConverterVisitor& v, ora::MergeUpdateClause* in);

}  // namespace quorin::oracle_parser::convert2mysql::convert
