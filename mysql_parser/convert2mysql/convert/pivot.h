// PIVOT and UNPIVOT of MySQL text, rewritten in the MySQL tree before the
// SELECT and set-operation conversions.
#pragma once

#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// A top-level SELECT with an UNPIVOT: the converted UNION ALL of one query
// block per source column; none when the statement has no UNPIVOT.
Result<core::Node*> ConvUnpivotClauseInSelectStmts(FuncConverterVisitor& v, mysql::SelectStmt* s);
// A SELECT whose FROM clause pivots a table: the query over the grouped
// derived table of conditional aggregates that replaces it.
Result<mysql::SelectStmt*> ConvTableReferencePivot(FuncConverterVisitor& v, mysql::SelectStmt* s);
// A table source whose PIVOT or UNPIVOT no rewrite placed: the refusal.
Status RefuseUnplacedPivot(const mysql::TableSource* ts);

}  // namespace quorin::mysql_parser::convert2mysql::convert
