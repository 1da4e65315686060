// Statements on tables, sequences, indexes and databases several trees have:
// TRUNCATE, RENAME, LOCK and UNLOCK TABLES (and the WAIT clause of LOCK
// TABLE), CREATE, ALTER and DROP SEQUENCE, DROP and ALTER INDEX, CREATE and
// DROP DATABASE. Each tree derives its own types from
// them (adding its kind and its Restore); Hint is the tree's hint node (Node for a tree without
// hints: the list stays empty). The hints are walked first, their answers stored only after every
// hint answered.
#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/model/model.h"

namespace quorin::common::ast {

// TRUNCATE TABLE t.
template <class Self, class Hint>
class TruncateTableStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = TruncateTableStmtShape;

 public:
  TableName* Table = nullptr;  // always set
  // Each partition of the table's TableList is truncated as a table of its own.
  bool ConcatPartitionName = false;
  List<Hint*> TableHints;

  static constexpr auto ChildSlots() {
    return Tuple(Deferred(Each(&Shape::TableHints)), Opt(&Shape::Table));
  }
  static constexpr auto DataMembers() { return Tuple(&Shape::ConcatPartitionName); }
};

// RENAME TABLE old TO new.
template <class Self, class Hint>
class RenameTableStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = RenameTableStmtShape;

 public:
  CIStrPro OldName;
  CIStrPro NewName;
  List<Hint*> TableHints;

  static constexpr auto ChildSlots() { return Tuple(Deferred(Each(&Shape::TableHints))); }
  static constexpr auto DataMembers() { return Tuple(&Shape::OldName, &Shape::NewName); }
};

// One table of LOCK TABLES with its lock.
struct TableLock {
  TableName* Table = nullptr;  // always set
  model::TableLockType Type = model::TableLockNone;
};

// LOCK TABLES t READ, ...
template <class Self, class Hint>
class LockTablesStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = LockTablesStmtShape;

 public:
  List<TableLock*> TableLocks;
  List<Hint*> TableHints;

  static constexpr auto ChildSlots() {
    return Tuple(Deferred(Each(&Shape::TableHints)),
                 EachIn(&Shape::TableLocks, Opt(&TableLock::Table)));
  }
  static constexpr auto DataMembers() { return Tuple(); }
};

// UNLOCK TABLES.
template <class Self>
class UnlockTablesStmtShape : public ShapeImpl<Self, DdlNode> {
 public:
  // Leave receives the statement itself, whatever Enter answered.
  static constexpr auto ChildSlots() { return Tuple(WalkOn(On::Self, On::Self)); }
  static constexpr auto DataMembers() { return Tuple(); }
};

// WAIT n / NOWAIT of LOCK TABLE.
template <class Self>
class WaitOrNowaitClauseShape : public ShapeImpl<Self> {
  using Shape = WaitOrNowaitClauseShape;

 public:
  model::WaitOrNowaitType WaitOrNotType = model::WaitOrNowaitNone;
  uint64_t WaitSec = 0;

  // Leave receives this node.
  static constexpr auto ChildSlots() { return Tuple(WalkOn(On::Self, On::Self)); }
  static constexpr auto DataMembers() { return Tuple(&Shape::WaitOrNotType, &Shape::WaitSec); }
};

// The slot of a sequence's options: a tree whose options are nodes owns them
// without walking them; one whose options are records copies the list only.
template <class Option, class D>
constexpr auto SequenceOptionsSlot(List<Option*> D::*m) {
  if constexpr (std::is_base_of_v<Node, Option>) {
    return Unwalked(Each(m));
  } else {
    return Data(m);
  }
}

// CREATE SEQUENCE [IF NOT EXISTS] name options; Option is the tree's
// sequence option (a node or a record).
template <class Self, class Option>
class CreateSequenceStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = CreateSequenceStmtShape;

 public:
  bool IfNotExists = false;
  TableName* Name = nullptr;  // always set
  List<Option*> SeqOptions;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::Name), SequenceOptionsSlot(&Shape::SeqOptions));
  }
  static constexpr auto DataMembers() { return Tuple(&Shape::IfNotExists); }
};

// ALTER SEQUENCE [IF EXISTS] name options.
template <class Self, class Option>
class AlterSequenceStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = AlterSequenceStmtShape;

 public:
  TableName* Name = nullptr;  // always set
  bool IfExists = false;
  List<Option*> SeqOptions;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::Name), SequenceOptionsSlot(&Shape::SeqOptions));
  }
  static constexpr auto DataMembers() { return Tuple(&Shape::IfExists); }
};

// DROP SEQUENCE [IF EXISTS] name, ...
template <class Self>
class DropSequenceStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = DropSequenceStmtShape;

 public:
  bool IfExists = false;
  List<TableName*> Sequences;

  static constexpr auto ChildSlots() { return Tuple(Each(&Shape::Sequences)); }
  static constexpr auto DataMembers() { return Tuple(&Shape::IfExists); }
};

// DROP INDEX [IF EXISTS] [schema.]name [ON table].
template <class Self, class Hint>
class DropIndexStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = DropIndexStmtShape;

 public:
  bool IfExists = false;
  CIStrPro Schema;
  CIStrPro IndexName;
  List<Hint*> TableHints;
  TableName* Table = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Deferred(Each(&Shape::TableHints)), Opt(&Shape::Table));
  }
  static constexpr auto DataMembers() {
    return Tuple(&Shape::IfExists, &Shape::Schema, &Shape::IndexName);
  }
};

// ALTER INDEX [IF EXISTS] [schema.]index [RENAME TO name] [option]; Option is
// the tree's option enumeration.
template <class Self, class Option, class Hint>
class AlterIndexStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = AlterIndexStmtShape;

 public:
  bool IfExists = false;
  CIStrPro Schema;
  CIStrPro OldIndexName;
  CIStrPro NewIndexName;  // RENAME TO; empty when not written
  Option AlterIndexOption{};
  List<Hint*> TableHints;

  static constexpr auto ChildSlots() { return Tuple(Deferred(Each(&Shape::TableHints))); }
  static constexpr auto DataMembers() {
    return Tuple(&Shape::IfExists, &Shape::Schema, &Shape::OldIndexName, &Shape::NewIndexName,
                 &Shape::AlterIndexOption);
  }
};

// CREATE DATABASE | SCHEMA [IF NOT EXISTS] name options; Option is the
// tree's option record.
template <class Self, class Option>
class CreateDatabaseStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = CreateDatabaseStmtShape;

 public:
  bool ChangeDatabaseToSchema = false;
  bool IfNotExists = false;
  CIStr Name;
  List<Option*> Options;
  bool IfSchema = false;
  bool OrReplace = false;  // not printed
  // End with a line holding "/".
  bool IfNewLineBackSlash = false;

  static constexpr auto ChildSlots() { return Tuple(Data(&Shape::Options)); }
  static constexpr auto DataMembers() {
    return Tuple(&Shape::ChangeDatabaseToSchema, &Shape::IfNotExists, &Shape::Name,
                 &Shape::IfSchema, &Shape::OrReplace, &Shape::IfNewLineBackSlash);
  }
};

// DROP DATABASE | SCHEMA [IF EXISTS] name [CASCADE].
template <class Self>
class DropDatabaseStmtShape : public ShapeImpl<Self, DdlNode> {
  using Shape = DropDatabaseStmtShape;

 public:
  bool ChangeDatabaseToSchema = false;
  bool IfExists = false;
  CIStr Name;
  bool IfCascade = false;
  bool IfSchema = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&Shape::ChangeDatabaseToSchema, &Shape::IfExists, &Shape::Name, &Shape::IfCascade,
                 &Shape::IfSchema);
  }
};

}  // namespace quorin::common::ast
