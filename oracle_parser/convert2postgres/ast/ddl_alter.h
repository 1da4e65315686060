// ALTER TABLE of the PostgreSQL tree: the statement, its actions and the
// column position of an added column. A MODIFY of columns prints as ALTER
// COLUMN actions; action kinds without a text here print a comment.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "oracle_parser/convert2postgres/ast/ddl_table.h"

namespace quorin::oracle_parser::convert2postgres::ast {

// The kind of an action; the codes are the Oracle tree's, and codes not
// named here keep their number.
QUORIN_ALTER_TABLE_TYPE_ENUM()

using common::model::LockType;
using common::model::LockTypeDefault;
using common::model::LockTypeExclusive;
using common::model::LockTypeNone;
using common::model::LockTypeShared;

QUORIN_COLUMN_POSITION_TYPE_ENUM()

// FIRST or AFTER column; a kind outside 0-2 fails with the list of the
// valid kinds.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnPosition, ColumnPosition, ColumnPositionType)

// One action of ALTER TABLE; Tp says which fields count.
class AlterTableSpec final
    : public common::ast::AlterTableSpecShape<AlterTableSpec, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAlterTableSpec);
  AlterTableType Tp = AlterTableOption;
  ast::LockType LockType = LockTypeNone;

  // Of each partition definition only the bound is walked; the new column
  // name is owned but not walked.
  static constexpr auto ChildSlots() {
    using S = AlterTableSpec;
    return common::ast::TupleCat(HeadSlots(),
                                 common::ast::Tuple(DefinitionsSlot(), Data(&S::PartitionNames),
                                                    Unwalked(Opt(&S::NewColumnName))));
  }
  // MODIFY (code 8) marks its columns for the ALTER COLUMN form.
  Status Restore(RestoreCtx& ctx) override;
};

// ALTER TABLE t action, ...
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterTableStmt, AlterTableStmt, DdlShapeTypes)

}  // namespace quorin::oracle_parser::convert2postgres::ast
