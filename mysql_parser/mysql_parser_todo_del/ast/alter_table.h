// ALTER TABLE of the MySQL output tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_COLUMN_POSITION_TYPE_ENUM()

// Another kind fails with "无效的 ColumnPositionType: <kind>".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnPosition, ColumnPosition, ColumnPositionType)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterOrderItem, AlterOrderItem)

// ATTRIBUTES=DEFAULT or ATTRIBUTES='text'.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AttributesSpec, AttributesSpec)

QUORIN_ALTER_TABLE_TYPE_ENUM()

// One action of ALTER TABLE.
class AlterTableSpec final
    : public common::ast::AlterTableSpecShape<AlterTableSpec, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableSpec);
  bool NoWriteToBinlog = false;  // not printed
  AlterTableType Tp = AlterTableOption;
  ast::LockType LockType = common::model::LockTypeDefault;

  // The options after the partitioning, then each definition's bounds; the
  // new column name, the order items and the attributes are not walked.
  static constexpr auto ChildSlots() {
    using S = AlterTableSpec;
    return common::ast::TupleCat(
        HeadSlots(),
        common::ast::Tuple(Each(&S::Options), DefinitionsWithOptionsSlot(),
                           Unwalked(Each(&S::OrderByList)), Unwalked(Opt(&S::NewColumnName)),
                           Unwalked(Opt(&S::AttributesSpec)), Data(&S::PartitionNames),
                           Unwalked(Each(&S::UniqueColumns)), Unwalked(Opt(&S::TableName))));
  }
  // A kind without a printed form fails with the not-supported state
  // ("AlterTableType(15) is not supported"); a part a kind prints that is
  // missing fails through Absent. An absent Position counts as kind 0.
  Status Restore(RestoreCtx& ctx) override;

 private:
  Status restoreOptions(RestoreCtx& ctx);
  Status restorePosition(RestoreCtx& ctx, bool blank);
};

// ALTER TABLE t action, ...
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterTableStmt, AlterTableStmt, DdlShapeTypes)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
