// Table definitions of the PostgreSQL tree: CREATE TABLE, column
// definitions and options, table constraints, key parts, foreign-key
// references, index options and the sequence options of identity columns.
// The shapes are those of common/ast/shapes/ddl.h; this tree prints its own
// PostgreSQL forms.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/ast/ddl_partition.h"
#include "oracle_parser/convert2postgres/ast/query.h"
#include "oracle_parser/convert2postgres/types/field_type.h"

namespace quorin::oracle_parser::convert2postgres::ast {

QUORIN_DDL_SHAPE_TYPES(struct, int)

using common::model::PrimaryKeyType;
using common::model::ReferOptionType;

QUORIN_COLUMN_OPTION_TYPE_ENUM(ColumnOptionGeneratedAlways, ColumnOptionGeneratedByDefault,
                               ColumnOptionColumnFormat, ColumnOptionStorage)

QUORIN_CONSTRAINT_TYPE_ENUM()

QUORIN_TEMPORARY_KEYWORD_ENUM()

QUORIN_INDEX_VISIBILITY_ENUM()

QUORIN_CONSTRAINT_DISBILITY_ENUM()

QUORIN_SEQUENCE_OPTION_TYPE_ENUM((), ())

// Nothing of it is printed in this tree.
struct AutoRandomOption {};

// One option of a sequence or an identity column; a record with a printer.
struct SequenceOption {
  SequenceOptionType Tp = SequenceOptionNone;
  int64_t IntValue = 0;

  // A kind outside 1-10 fails with the list of the valid kinds.
  Status Restore(RestoreCtx& ctx) const;
};

// (expr), or column[(length)], then " DESC"; the ON DELETE and ON UPDATE
// actions of a foreign key (0 is no clause).
QUORIN_DDL_KEY_PART_NODES(DdlShapeTypes)

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...]; a column list
// that was written prints its parentheses even when empty.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReferenceDef, ListedReferenceDef, DdlShapeTypes)

// [USING type] [COMMENT 'text'] [VISIBLE|INVISIBLE] [ENABLE|DISABLE].
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexOption, IndexOption, DdlShapeTypes)

// A table constraint; an unnamed one prints without CONSTRAINT.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(Constraint, Constraint, DdlShapeTypes)

// One column option; only Expr is walked, copies own the identity options
// and the reference.
class ColumnOption final : public common::ast::ColumnOptionShape<ColumnOption, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnOption);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&ColumnOption::Expr), EachIn(&ColumnOption::IdentityOptions),
                              Unwalked(Opt(&ColumnOption::Refer)));
  }
  // Comments and kinds outside 0-15 fail with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

// The shapes' types, with this tree's column type.
struct PgColumnShapeTypes : DdlShapeTypes {
  using ColumnType = types::FieldType;
};

// One column definition; with AlterColumn set it prints its ALTER COLUMN
// actions instead.
class ColumnDef final : public common::ast::ColumnDefShape<ColumnDef, PgColumnShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnDef);
  bool AlterColumn = false;

  Status Restore(RestoreCtx& ctx) override;
};

// CREATE [TEMPORARY] TABLE; a partitioned table prints its partitions as
// tables of their own after the parent.
class CreateTableStmt final
    : public common::ast::CreateTableStmtShape<CreateTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateTableStmt);

  static constexpr auto ChildSlots() {
    using S = CreateTableStmt;
    return common::ast::Tuple(Opt(&S::Table), Opt(&S::ReferTable), Each(&S::Cols),
                              Each(&S::Constraints), Opt<ResultSetNode>(&S::Select),
                              Opt(&S::Partition));
  }
  // A partition key that is not a column fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;

  // Set: the table's identity column takes its next value where NULL is
  // written, through a row trigger of the helper function identity_on_null
  // in this schema, created after the table.
  CIStrPro IdentityOnNullSchema;
  bool IdentityOnNull = false;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast
