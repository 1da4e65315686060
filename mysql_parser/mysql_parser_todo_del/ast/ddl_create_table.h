// CREATE TABLE of the MySQL output tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_ON_DUPLICATE_KEY_HANDLING_TYPE_ENUM()

// CREATE TABLE; of the table options only ENGINE, COMMENT and ROW_FORMAT
// print, and the character set and collation where the target's row keeps them.
class CreateTableStmt final
    : public common::ast::CreateTableStmtShape<CreateTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateTableStmt);
  OnDuplicateKeyHandlingType OnDuplicate = OnDuplicateKeyHandlingError;  // only with Select
  // Index statements of the MySQL tree, each printed after ";".
  List<oracle_parser::ast::CreateIndexStmt*> CreateIndexStmts;

  // The query before the partitioning and the options; the index statements
  // are not walked.
  static constexpr auto ChildSlots() {
    using S = CreateTableStmt;
    return common::ast::Tuple(Opt(&S::Table), Opt(&S::ReferTable), Each(&S::Cols),
                              Each(&S::Constraints), Opt<ResultSetNode>(&S::Select),
                              Opt(&S::Partition), Each(&S::Options),
                              Unwalked(Each(&S::CreateIndexStmts)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
