// TRUNCATE TABLE, CREATE and DROP SYNONYM, ALTER SEQUENCE, CREATE and DROP
// TABLESPACE, and DROP FUNCTION, PROCEDURE, PACKAGE and TRIGGER.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/table_stmts.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::oracle_parser::ast {

// TRUNCATE TABLE t, or one statement per partition in the table's TableList.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TruncateTableStmt, TruncateTableStmt, TableOptimizerHint)

enum SharingOption : int64_t { SharingEmpty = 0, SharingMetadata, SharingNone };
// " SHARING = METADATA ", "SHARING = NONE ", else empty.
std::string_view String(SharingOption s);

class CreateSynonymStmt final : public NodeImpl<CreateSynonymStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateSynonymStmt);
  bool OrReplace = false;
  EditionOption EditionableOpt = EditionNone;
  bool IsPublic = false;
  ast::ObjectName* SynonymName = nullptr;  // always set
  SharingOption SharingOpt = SharingEmpty;
  ast::ObjectName* ObjectName = nullptr;  // the object it stands for; always set

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&CreateSynonymStmt::SynonymName),
                              Opt(&CreateSynonymStmt::ObjectName));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class DropSynonymStmt final : public NodeImpl<DropSynonymStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropSynonymStmt);
  bool IsPublic = false;
  ObjectName* SynonymName = nullptr;  // always set
  bool IsForce = false;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&DropSynonymStmt::SynonymName));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterSequenceStmt, AlterSequenceStmt, SequenceOption)

// CREATE TABLESPACE; only the name is printed.
class CreateTableSpaceStmt final : public NodeImpl<CreateTableSpaceStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateTableSpaceStmt);
  CIStrPro TableSpaceName;
  CIStrPro DataFile;
  CIStrPro Size;
  int64_t AutoExtend = 0;
  bool Unlimited = false;
  std::string_view NextSize;
  std::string_view MaxSize;
  bool ExtentManagementLocal = false;
  int64_t SegmentSpaceManagement = 0;
  int64_t Logging = 0;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class DropTableSpaceStmt final : public NodeImpl<DropTableSpaceStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTableSpaceStmt);
  CIStrPro TableSpaceName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

class DropFunctionStmt final : public NodeImpl<DropFunctionStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropFunctionStmt);
  CIStrPro Schema;  // may be empty
  CIStrPro FuncName;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&DropFunctionStmt::TableHints));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class DropProcedureStmt final : public NodeImpl<DropProcedureStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropProcedureStmt);
  CIStrPro Schema;
  CIStrPro ProcName;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&DropProcedureStmt::TableHints));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class DropPackageStmt final : public NodeImpl<DropPackageStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropPackageStmt);
  bool Body = false;  // DROP PACKAGE BODY
  CIStrPro Schema;
  CIStrPro PackageName;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&DropPackageStmt::TableHints));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class DropTriggerStmt final : public NodeImpl<DropTriggerStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTriggerStmt);
  CIStrPro Schema;
  CIStrPro TriggerName;
  List<TableOptimizerHint*> TableHints;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&DropTriggerStmt::TableHints));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
