// CREATE TABLE of the MySQL tree, with the statements a conversion attaches
// to run after the table is created.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// A PostgreSQL-style LIKE source: " ( like name including all ) ". It has no
// walk of its own.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(LikeIncludingAll, LikeIncludingAll)

enum TemporaryKeyword : int64_t {
  TemporaryNone = 0,
  TemporaryGlobal,
  TemporaryLocal,
  TemporaryPrivate,  // has no printed form
};

QUORIN_ON_DUPLICATE_KEY_HANDLING_TYPE_ENUM()

class CreateTableStmt final
    : public common::ast::CreateTableStmtShape<CreateTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateTableStmt);
  OnDuplicateKeyHandlingType OnDuplicate = OnDuplicateKeyHandlingError;  // not printed
  // The COMMENT statements printed after the table (they start with ";").
  Node* Comment = nullptr;
  // CREATE INDEX statements printed after the table.
  List<DdlNode*> CreateIndexStmts;
  // Trigger statements carried for the conversions; neither printed nor walked.
  List<DdlNode*> DropTriggerStmts;
  List<DdlNode*> CreateTriggerStmts;
  CallStmt* CreateIdentityColumnCall = nullptr;

  // The hints first, the query and the partitioning before the options; the
  // attached statements are owned but not walked.
  static constexpr auto ChildSlots() {
    using S = CreateTableStmt;
    return common::ast::Tuple(
        Deferred(Each(&S::TableHints)), Opt(&S::Table), Opt(&S::ReferTable), Each(&S::Cols),
        Each(&S::Constraints), Opt<ResultSetNode>(&S::Select), Opt(&S::Partition),
        Each(&S::Options), Unwalked(Opt(&S::LikeIncludingAll)), Unwalked(Opt(&S::Comment)),
        Unwalked(Each(&S::CreateIndexStmts)), Unwalked(Opt(&S::SelectSetValStmt)),
        Unwalked(Each(&S::DropTriggerStmts)), Unwalked(Each(&S::CreateTriggerStmts)),
        Unwalked(Opt(&S::CreateIdentityColumnCall)));
  }
  // TemporaryPrivate is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
