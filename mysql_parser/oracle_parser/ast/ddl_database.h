// CREATE and DROP DATABASE, DROP TABLE / VIEW, RENAME TABLE, VACUUM and
// OPTIMIZE TABLE of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

enum DatabaseOptionType : int64_t {
  DatabaseOptionNone = 0,
  DatabaseOptionCharset,
  DatabaseOptionCollate,
  DatabaseOptionEncryption,
};

struct DatabaseOption {
  DatabaseOptionType Tp = DatabaseOptionNone;
  // A character-set or collation name, or the encryption value.
  std::string_view Value;
  uint64_t UintValue = 0;  // not printed

  Status Restore(RestoreCtx& ctx) const;
};

class CreateDatabaseStmt final : public NodeImpl<CreateDatabaseStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateDatabaseStmt);
  bool ChangeDatabaseToSchema = false;
  bool IfNotExists = false;
  CIStr Name;
  List<const DatabaseOption*> Options;
  bool IfSchema = false;
  bool OrReplace = false;  // not printed
  // For DM, end with a line holding "/".
  bool IfNewLineBackSlash = false;

  static constexpr auto ChildSlots() { return std::tuple(Data(&CreateDatabaseStmt::Options)); }
  Status Restore(RestoreCtx& ctx) override;
};

class DropDatabaseStmt final : public NodeImpl<DropDatabaseStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropDatabaseStmt);
  bool ChangeDatabaseToSchema = false;
  bool IfExists = false;
  CIStr Name;
  bool IfCascade = false;
  bool IfSchema = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// One DROP statement per table, joined by ";".
class DropTableStmt final : public NodeImpl<DropTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTableStmt);
  List<TableName*> Tables;
  bool IsView = false;
  bool IsCascadeConstraints = false;
  bool IsPurge = false;  // not printed
  bool IgnoreConstraints = false;
  bool IfExists = false;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return std::tuple(Deferred(Each(&DropTableStmt::TableHints)), Each(&DropTableStmt::Tables));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class RenameTableStmt final : public NodeImpl<RenameTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kRenameTableStmt);
  CIStrPro OldName;
  CIStrPro NewName;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return std::tuple(Deferred(Each(&RenameTableStmt::TableHints)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class VacuumTableStmt final : public NodeImpl<VacuumTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kVacuumTableStmt);
  List<TableName*> TableNames;

  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Each(&VacuumTableStmt::TableNames)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// SELECT 1 FROM t WHERE 1 != 1 for OCEAN_BASE_ORACLE, VACUUM for the GaussDB
// Oracle modes, not supported elsewhere.
class OptimizeTableStmt final : public NodeImpl<OptimizeTableStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kOptimizeTableStmt);
  List<TableName*> TableNames;

  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Each(&OptimizeTableStmt::TableNames)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
