// SHOW and CALL statements, the column-or-variable item and the NOWAIT /
// WAIT n tail of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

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

enum ShowStmtType : int64_t {
  ShowNone = 0,
  ShowDatabases,
  ShowTables,
  ShowTableStatus,
  ShowColumns,
  ShowWarnings,
  ShowCharset,
  ShowVariables,
  ShowStatus,
  ShowCollation,
  ShowCreateTable,
  ShowCreateView,
  ShowGrants,
  ShowIndex,
  ShowCreateDatabase,
  ShowPrivileges,
  ShowErrors,
};

// This tree's types in the shared SHOW shape.
struct ShowShapeTypes {
  using ShowStmtType = ast::ShowStmtType;
  using Limit = ast::Limit;
  using PatternLikeExpr = ast::PatternLikeExpr;
};

class ShowStmt final : public common::ast::ShowStmtShape<ShowStmt, ShowShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kShowStmt);

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ShowStmt::Table), Opt(&ShowStmt::Column), Opt(&ShowStmt::Pattern),
                      Opt(&ShowStmt::Where), Opt(&ShowStmt::Limit));
  }
  // Types 0, 3 and values outside 1 to 16 fail with "Unknown ShowStmt type".
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CallStmt, CallStmt, FuncCallExpr)

// A column or a user variable; one of the two is set. With neither set it
// fails through Absent.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnNameOrUserVar, ColumnNameOrUserVar, VariableExpr)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(WaitOrNowaitClause, WaitOrNowaitClause)

}  // namespace quorin::mysql_parser::oracle_parser::ast
