// CREATE VIEW, the ON UPDATE CURRENT_TIMESTAMP row trigger and its DROP of
// the MySQL tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_VIEW_OPTION_ENUMS()

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CreateViewStmt, CreateViewStmt, DdlShapeTypes)

// An Oracle PL/SQL row trigger setting a column to the current time unless
// the UPDATE sets it.
class CreateTriggerStmt final : public NodeImpl<CreateTriggerStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateTriggerStmt);
  ast::TableName* TriggerName = nullptr;
  ast::TableName* TableName = nullptr;
  ColumnName* FieldName = nullptr;
  int64_t Precision = 0;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&CreateTriggerStmt::TriggerName),
                              Opt(&CreateTriggerStmt::TableName),
                              Opt(&CreateTriggerStmt::FieldName));
  }
  // An absent trigger, table or column fails through Absent.
  Status Restore(RestoreCtx& ctx) override;
};

// DROP TRIGGER IF EXISTS trg; (with its own closing ";").
class DropTriggerStmt final : public NodeImpl<DropTriggerStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDropTriggerStmt);
  ast::TableName* TriggerName = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&DropTriggerStmt::TriggerName));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// CREATE SEQUENCE name [options].
QUORIN_DECLARE_PRINTED_SHAPE_NODE(CreateSequenceStmt, CreateSequenceStmt, SequenceOption)

}  // namespace quorin::mysql_parser::oracle_parser::ast
