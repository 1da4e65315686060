// Views and TRUNCATE of the MySQL output tree.
#pragma once

#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/auth/auth.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// CREATE [OR REPLACE] [DEFINER = user] SQL SECURITY ... VIEW name [(cols)] AS query
// [WITH LOCAL|CASCADED CHECK OPTION].
class CreateViewStmt final
    : public common::ast::CreateViewStmtShape<CreateViewStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateViewStmt);
  List<CIStrPro> SchemaCols;  // not printed
  common::auth::UserIdentity Definer;
  common::model::ViewSecurity Security = common::model::SecurityDefiner;
  common::model::ViewCheckOption CheckOption = common::model::CheckOptionCascaded;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&CreateViewStmt::ViewName), Opt(&CreateViewStmt::Select),
                              Data(&CreateViewStmt::Cols), Data(&CreateViewStmt::SchemaCols));
  }
  // A definer without a user name that is not the current user prints no
  // DEFINER part.
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(TruncateTableStmt, TruncateTableStmt, TableOptimizerHint)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
