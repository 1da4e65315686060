// Tables of the MySQL output tree: columns, constraints, keys, table options,
// CREATE TABLE, the index statements, DROP and RENAME.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_DDL_SHAPE_TYPES(struct, int64_t)

// Identity columns are no output form: the record stays empty.
struct AutoRandomOption {};

// One column or expression of a key, index or reference column list; the
// ON DELETE and ON UPDATE actions of a foreign key (0 is no clause, an
// action outside 0-5 is not supported).
QUORIN_DDL_KEY_PART_NODES(DdlShapeTypes)

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...]; an absent
// OnDelete or OnUpdate fails through Absent.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReferenceDef, ReferenceDef, DdlShapeTypes)

QUORIN_INDEX_VISIBILITY_ENUM()

enum ConstraintDisbility : int64_t {
  ConstraintDisbilityDefault = 0,
};

// The options after a key list. RTREE and unknown index types have no word
// and are not supported.
class IndexOption final : public common::ast::IndexOptionShape<IndexOption, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexOption);
  CIStrPro ParserName;  // not printed
  bool ReverseFlag = false;
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_CONSTRAINT_TYPE_ENUM()

// A table constraint or key; a kind outside 0-9 is not supported.
class Constraint final : public common::ast::ConstraintShape<Constraint, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kConstraint);
  bool Enforced = false;  // not printed
  // A CHECK written NOT ENFORCED: the check prints the words after it.
  bool NotEnforced = false;
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_COLUMN_OPTION_TYPE_ENUM(ColumnOptionFulltext, ColumnOptionGenerated, ColumnOptionStorage)

class ColumnOption final : public common::ast::ColumnOptionShape<ColumnOption, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnOption);
  bool Stored = false;  // a generated column is STORED, else VIRTUAL
  // A CHECK written NOT ENFORCED: the check prints the words after it.
  bool NotEnforced = false;

  // Only Expr is walked.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&ColumnOption::Expr), Unwalked(Opt(&ColumnOption::Refer)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class ColumnDef final : public common::ast::ColumnDefShape<ColumnDef, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnDef);
  Status Restore(RestoreCtx& ctx) override;
  // False for a generated column that also has AUTO_INCREMENT, DEFAULT or ON UPDATE.
  bool Validate() const;
};

QUORIN_TABLE_OPTION_TYPE_ENUM()

// The UintValue kinds of the charset option and ROW_FORMAT; 7 to 15 are the TokuDB formats, which
// have no form.
QUORIN_TABLE_OPTION_VALUES(TokuDBRowFormatDefault, TokuDBRowFormatFast, TokuDBRowFormatSmall,
                           TokuDBRowFormatZlib, TokuDBRowFormatQuickLZ, TokuDBRowFormatLzma,
                           TokuDBRowFormatSnappy, TokuDBRowFormatUncompressed, TokuDBRowFormatZstd)

// One table option; kinds 0, 22, 23 and unknown ones fail with
// "无效的 TableOption: <kind>".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TableOption, TableOption, DdlShapeTypes)

QUORIN_TEMPORARY_KEYWORD_ENUM()

using common::model::AlgorithmType;
using common::model::LockType;

// The LOCK and ALGORITHM clauses of an index statement.
// A lock type without a word (other than DEFAULT) is not supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexLockAndAlgorithm, IndexLockAndAlgorithm)

enum IndexKeyType : int64_t {
  IndexKeyTypeNone = 0,
  IndexKeyTypeUnique,
  IndexKeyTypeSpatial,
  IndexKeyTypeFullText,
};

// CREATE [UNIQUE|SPATIAL|FULLTEXT] INDEX [IF NOT EXISTS] name ON table (parts)
// [options] [lock and algorithm].
class CreateIndexStmt final : public NodeImpl<CreateIndexStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateIndexStmt);
  bool IfNotExists = false;
  std::string_view IndexName;
  TableName* Table = nullptr;  // always set
  List<IndexPartSpecification*> IndexPartSpecifications;
  ast::IndexOption* IndexOption = nullptr;
  IndexKeyType KeyType = IndexKeyTypeNone;
  IndexLockAndAlgorithm* LockAlg = nullptr;

  static constexpr auto ChildSlots() {
    using S = CreateIndexStmt;
    return common::ast::Tuple(Opt(&S::Table), Each(&S::IndexPartSpecifications),
                              Opt(&S::IndexOption), Opt(&S::LockAlg));
  }
  // A key type outside 0-3 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

// DROP INDEX [IF EXISTS] name ON table [lock and algorithm].
class DropIndexStmt final : public NodeImpl<DropIndexStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropIndexStmt);
  bool IfExists = false;
  std::string_view IndexName;
  TableName* Table = nullptr;  // always set
  IndexLockAndAlgorithm* LockAlg = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&DropIndexStmt::Table), Opt(&DropIndexStmt::LockAlg));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// DROP [TEMPORARY] TABLE | DROP VIEW [IF EXISTS] t, ...
class DropTableStmt final : public NodeImpl<DropTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTableStmt);
  bool IfExists = false;
  List<TableName*> Tables;
  bool IsView = false;
  ast::TemporaryKeyword TemporaryKeyword = TemporaryNone;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&DropTableStmt::Tables)); }
  // A temporary keyword outside 0-2 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

// old TO new of RENAME TABLE.
class TableToTable final : public NodeImpl<TableToTable> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableToTable);
  TableName* OldTable = nullptr;  // always set
  TableName* NewTable = nullptr;  // always set

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&TableToTable::OldTable), Opt(&TableToTable::NewTable));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class RenameTableStmt final : public NodeImpl<RenameTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRenameTableStmt);
  List<TableToTable*> TableToTables;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&RenameTableStmt::TableToTables));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
