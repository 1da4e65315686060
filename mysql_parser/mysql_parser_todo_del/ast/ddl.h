// Views and TRUNCATE of the MySQL output tree.
#pragma once

#include <tuple>

#include "common/auth/auth.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// CREATE [OR REPLACE] [DEFINER = user] SQL SECURITY ... VIEW name [(cols)] AS query
// [WITH LOCAL|CASCADED CHECK OPTION].
class CreateViewStmt final : public NodeImpl<CreateViewStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateViewStmt);
  bool OrReplace = false;
  TableName* ViewName = nullptr;  // always set
  List<CIStrPro> Cols;
  StmtNode* Select = nullptr;  // always set
  List<CIStrPro> SchemaCols;   // not printed
  common::auth::UserIdentity Definer;
  common::model::ViewSecurity Security = common::model::SecurityDefiner;
  common::model::ViewCheckOption CheckOption = common::model::CheckOptionCascaded;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&CreateViewStmt::ViewName), Opt(&CreateViewStmt::Select),
                      Data(&CreateViewStmt::Cols), Data(&CreateViewStmt::SchemaCols));
  }
  // A definer without a user name that is not the current user prints no
  // DEFINER part.
  Status Restore(RestoreCtx& ctx) override;
};

class TruncateTableStmt final : public NodeImpl<TruncateTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kTruncateTableStmt);
  TableName* Table = nullptr;  // always set

  static constexpr auto ChildSlots() { return std::tuple(Opt(&TruncateTableStmt::Table)); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
