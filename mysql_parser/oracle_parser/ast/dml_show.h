// SHOW and CALL statements, the column-or-variable item and the NOWAIT /
// WAIT n tail of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/ast/shapes/utility.h"
#include "common/auth/auth.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"

namespace quorin::mysql_parser::oracle_parser::ast {

using common::auth::RoleIdentity;
using common::auth::UserIdentity;
using common::model::WaitOrNowaitNone;
using common::model::WaitOrNowaitNowait;
using common::model::WaitOrNowaitType;
using common::model::WaitOrNowaitWait;

QUORIN_SHOW_STMT_TYPE_ENUM((), (ShowTableStatus), (ShowWarnings), (), ())

QUORIN_SHOW_SHAPE_TYPES(ShowShapeTypes)

// Types 0, 3 and values outside 1 to 16 fail with "Unknown ShowStmt type".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ShowStmt, ShowStmt, ShowShapeTypes)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CallStmt, CallStmt, FuncCallExpr)

// A column or a user variable; one of the two is set. With neither set it
// fails through Absent.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnNameOrUserVar, ColumnNameOrUserVar, VariableExpr)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(WaitOrNowaitClause, WaitOrNowaitClause)

}  // namespace quorin::mysql_parser::oracle_parser::ast
