// Views, sequences, DROP, RENAME and LOCK statements, and the small items of
// ALTER TABLE (column position, ORDER BY item, ALGORITHM and LOCK).
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/model/model.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/query_clauses.h"

namespace quorin::oracle_parser::ast {

// DROP TABLE or DROP VIEW.
class DropTableStmt final : public NodeImpl<DropTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTableStmt);
  TableName* Table = nullptr;  // always set
  bool IsView = false;
  bool IsCascadeConstraints = false;
  bool IsPurge = false;
  // With IsCascadeConstraints: CASCADE without CONSTRAINTS.
  bool IgnoreConstraints = false;
  bool IfExists = false;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return std::tuple(HintSlot(&DropTableStmt::TableHints), Opt(&DropTableStmt::Table));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class DropIndexStmt final : public NodeImpl<DropIndexStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropIndexStmt);
  CIStrPro Schema;
  CIStrPro IndexName;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() { return std::tuple(HintSlot(&DropIndexStmt::TableHints)); }
  Status Restore(RestoreCtx& ctx) override;
};

class DropSequenceStmt final : public NodeImpl<DropSequenceStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropSequenceStmt);
  bool IfExists = false;
  List<TableName*> Sequences;

  static constexpr auto ChildSlots() { return std::tuple(Each(&DropSequenceStmt::Sequences)); }
  Status Restore(RestoreCtx& ctx) override;
};

class RenameTableStmt final : public NodeImpl<RenameTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRenameTableStmt);
  CIStrPro OldName;
  CIStrPro NewName;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() { return std::tuple(HintSlot(&RenameTableStmt::TableHints)); }
  Status Restore(RestoreCtx& ctx) override;
};

enum ForceOption : int64_t { ForceNone = 0, YesForce, NoForce };
enum EditionOption : int64_t {
  EditionNone = 0,
  Editioning,
  Editionable,
  EditionableEditioning,
  Noneditionable,
};
enum SubQueryRestriction : int64_t { WithNone = 0, WithReadOnly, WithCheckOption };

class CreateViewStmt final
    : public common::ast::CreateViewStmtShape<CreateViewStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateViewStmt);

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&CreateViewStmt::ViewName), Data(&CreateViewStmt::Cols),
                      Opt(&CreateViewStmt::Select));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class CreateSequenceStmt final : public NodeImpl<CreateSequenceStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateSequenceStmt);
  TableName* Name = nullptr;  // always set
  List<SequenceOption*> SeqOptions;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&CreateSequenceStmt::Name),
                      Unwalked(Each(&CreateSequenceStmt::SeqOptions)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

struct LockTable {
  TableName* Table = nullptr;
};

// Oracle's LOCK TABLE t, ... IN mode MODE [NOWAIT].
class LockTableStmt final : public common::ast::LockTableStmtShape<LockTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kLockTableStmt);
  // The hints first, then each record's table.
  static constexpr auto ChildSlots() {
    return std::tuple(HintSlot(&LockTableStmt::TableHints),
                      EachIn(&LockTableStmt::LockTables, Opt(&LockTable::Table)),
                      Unwalked(Opt(&LockTableStmt::WaitOrNot)));
  }
  // A mode above 5 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

struct TableLock {
  TableName* Table = nullptr;
  common::model::TableLockType Type = common::model::TableLockNone;
};

// LOCK TABLES t READ, ...
class LockTablesStmt final : public NodeImpl<LockTablesStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kLockTablesStmt);
  List<TableLock*> TableLocks;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return std::tuple(HintSlot(&LockTablesStmt::TableHints),
                      EachIn(&LockTablesStmt::TableLocks, Opt(&TableLock::Table)));
  }
  // A lock type above 5 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

class UnlockTablesStmt final : public NodeImpl<UnlockTablesStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kUnlockTablesStmt);

  // Leave receives the statement itself, whatever Enter answered.
  static constexpr auto ChildSlots() { return std::tuple(WalkOn(On::Self, On::Self)); }
  Status Restore(RestoreCtx& ctx) override;
};

enum ColumnPositionType : int64_t {
  ColumnPositionNone = 0,
  ColumnPositionFirst,
  ColumnPositionAfter,
};

class ColumnPosition final : public NodeImpl<ColumnPosition> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnPosition);
  ColumnPositionType Tp = ColumnPositionNone;
  ColumnName* RelativeColumn = nullptr;  // for AFTER

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ColumnPosition::RelativeColumn)); }
  Status Restore(RestoreCtx& ctx) override;
};

// An ORDER BY item of ALTER TABLE. It has no walk of its own.
class AlterOrderItem final : public NodeImpl<AlterOrderItem> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterOrderItem);
  ColumnName* Column = nullptr;
  bool Desc = false;

  static constexpr auto ChildSlots() { return std::tuple(Unwalked(Opt(&AlterOrderItem::Column))); }
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  Status Restore(RestoreCtx& ctx) override;
};

using common::model::AlgorithmType;
using common::model::AlgorithmTypeCopy;
using common::model::AlgorithmTypeDefault;
using common::model::AlgorithmTypeInplace;
using common::model::AlgorithmTypeInstant;
using common::model::LockType;
using common::model::LockTypeDefault;
using common::model::LockTypeExclusive;
using common::model::LockTypeNone;
using common::model::LockTypeShared;
using common::model::UpdateIndexDefault;
using common::model::UpdateIndexNone;
using common::model::UpdateIndexType;

// ALGORITHM = x LOCK = y of ALTER TABLE.
class IndexLockAndAlgorithm final : public NodeImpl<IndexLockAndAlgorithm> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexLockAndAlgorithm);
  LockType LockTp = LockTypeDefault;
  AlgorithmType AlgorithmTp = AlgorithmTypeDefault;

  static constexpr auto ChildSlots() { return NoChildren(); }
  // A lock type outside 1-4 (other than the default) is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
