// Printing pieces the data-changing statements share.
#pragma once

#include <string_view>

#include "common/ast/print_guards.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"

namespace quorin::oracle_parser::ast {

// Closes a CTE name scope when the printer that opened it ends.
using common::ast::print::CteScope;

// The priority keyword followed by " " (nothing for none); a value outside
// the enumeration fails with the stack added.
Status RestorePriority(RestoreCtx& ctx, common::dbbase::PriorityEnum p);

// Prints "(" a "," b ")" for each row, rows separated by ","; an absent
// member is Absent(where), a failure of member j of row i is annotated with
// elemFormat (a pattern with two positions: row, member).
Status RestoreRows(RestoreCtx& ctx, const List<List<ExprNode*>>& rows, std::size_t first,
                   std::size_t end, std::string_view where, std::string_view elemFormat);

// Prints " (" names "," ")"; an absent name is Absent(where), a failure of
// name i is annotated with elemFormat.
Status RestoreColumnList(RestoreCtx& ctx, const List<ColumnName*>& cols, std::string_view where,
                         std::string_view elemFormat);

// The Go-style type name of a node that can stand where rows come from
// ("*ast.DeleteStmt"), for type errors.
std::string_view ResultSetTypeName(const Node* n);

}  // namespace quorin::oracle_parser::ast
