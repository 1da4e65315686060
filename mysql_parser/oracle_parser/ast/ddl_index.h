// CREATE INDEX and DROP INDEX of the MySQL tree. CreateIndexStmt is also
// the index statement of the MySQL output tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_USING_MODEL_ALTER_KINDS()

QUORIN_INDEX_ENUMS()

// TABLESPACE name [LOCAL | GLOBAL]; nothing when the name is empty.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TableSpaceOpt, TableSpaceOpt, DdlShapeTypes)

// The Oracle-style words after an index's key list, and its tablespace.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexRelationClause, IndexRelationClause, DdlShapeTypes)

class CreateIndexStmt final
    : public common::ast::CreateIndexStmtShape<CreateIndexStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateIndexStmt);
  bool IfNotExists = false;
  ast::IndexOption* IndexOption = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(
        Unwalked(Opt(&CreateIndexStmt::IndexOption)), Deferred(Each(&CreateIndexStmt::TableHints)),
        Req(&CreateIndexStmt::Table), Each(&CreateIndexStmt::IndexPartSpecifications),
        Unwalked(Opt(&CreateIndexStmt::IndexRelationClause)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// DROP INDEX [IF EXISTS] [schema.]name [ON table]; IF EXISTS only for
// GAUSSDB_ORACLE and GAUSSDB_MYSQL_B.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropIndexStmt, DropIndexStmt, TableOptimizerHint)

// The LOCK and ALGORITHM clauses of an index statement.
// A lock type outside 1-4 (other than DEFAULT, which prints nothing) is not
// supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexLockAndAlgorithm, IndexLockAndAlgorithm)

}  // namespace quorin::mysql_parser::oracle_parser::ast
