// DUAL inside a join: shared by the converters that read the Oracle tree.
#pragma once

#include "common/arena.h"
#include "common/ast/node.h"
#include "oracle_parser/ast/dml_select.h"

namespace quorin::oracle_parser::convert2oracle::convert {

// A table source over a table named dual (any case, any schema).
bool IsDualTableSource(common::ast::Node* n);
// The one-row derived table (SELECT 1 AS dual) with dual's alias, or quo_sub.
oracle_parser::ast::TableSource* BuildTableSourceForDualInJoin(
    common::Arena& a, oracle_parser::ast::TableSource* dual);
// A DUAL operand of the top join of in's FROM clause becomes the one-row
// derived table (SELECT 1 AS dual), keeping its alias or taking quo_sub.
void ReplaceDualInJoin(common::Arena& a, oracle_parser::ast::SelectStmt* in);

}  // namespace quorin::oracle_parser::convert2oracle::convert
