// The other DDL and locking statements of the PostgreSQL tree: CREATE INDEX,
// CREATE SEQUENCE, CREATE VIEW, DROP TABLE / VIEW, DROP INDEX, TRUNCATE,
// COMMENT ON and LOCK TABLE.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/model/model.h"
#include "oracle_parser/convert2postgres/ast/ddl_table.h"
#include "oracle_parser/convert2postgres/ast/functions.h"

namespace quorin::oracle_parser::convert2postgres::ast {

QUORIN_INDEX_ENUMS()

enum SubQueryRestriction : int64_t { WithNone = 0, WithReadOnly, WithCheckOption };

// TABLESPACE name [LOCAL|GLOBAL]; nothing when the name is empty.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TableSpaceOpt, TableSpaceOpt, DdlShapeTypes)

// The attributes after an index's key list, and its tablespace; nothing of
// it is walked.
class IndexRelationClause final
    : public common::ast::IndexRelationClauseShape<IndexRelationClause, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexRelationClause);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Data(&IndexRelationClause::IndexRelationClauseKeyOpt),
                              Unwalked(Opt(&IndexRelationClause::TableSpace)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// CREATE [UNIQUE] INDEX name ON table (parts) attributes.
class CreateIndexStmt final
    : public common::ast::CreateIndexStmtShape<CreateIndexStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateIndexStmt);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&CreateIndexStmt::Table),
                              Each(&CreateIndexStmt::IndexPartSpecifications),
                              Unwalked(Opt(&CreateIndexStmt::IndexRelationClause)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class CreateSequenceStmt final
    : public common::ast::CreateSequenceStmtShape<CreateSequenceStmt, SequenceOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateSequenceStmt);

  // Copies clone the option records.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&CreateSequenceStmt::Name),
                              EachIn(&CreateSequenceStmt::SeqOptions));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// CREATE [OR REPLACE] VIEW v [(columns)] AS query [WITH READ ONLY | WITH
// CHECK OPTION].
QUORIN_DECLARE_PRINTED_SHAPE_NODE(CreateViewStmt, CreateViewStmt, DdlShapeTypes)

// DROP TABLE or DROP VIEW.
class DropTableStmt final : public NodeImpl<DropTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTableStmt);
  bool IfExists = false;
  TableName* Table = nullptr;  // always set
  bool IsView = false;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Opt(&DropTableStmt::Table)); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropIndexStmt, DropIndexStmt, Node)

// TRUNCATE TABLE t; with entries in the table's TableList, one TRUNCATE
// TABLE per entry, joined by ";".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TruncateTableStmt, TruncateTableStmt, Node)

// COMMENT ON kind object IS 'text'.
class CommentStmt final : public common::ast::CommentStmtShape<CommentStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommentStmt);
  ObjectTypeType ObjectType = ObjectTypeNone;
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_USING_MODEL_LOCK_TABLE_MODES()

struct LockTable {
  ast::TableName* Table = nullptr;  // always set
};

// LOCK TABLE t, ... IN mode MODE [NOWAIT].
class LockTableStmt final : public common::ast::LockTableStmtShape<LockTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kLockTableStmt);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(EachIn(&LockTableStmt::LockTables, Opt(&LockTable::Table)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast
