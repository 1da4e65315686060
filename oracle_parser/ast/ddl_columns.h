// Column definitions, their options, table constraints, key parts, foreign
// key references and sequence options of the Oracle tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "oracle_parser/ast/base.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::oracle_parser::ast {

QUORIN_DDL_SHAPE_TYPES(class, int)

// One column or expression of a key, index or reference column list; the
// ON DELETE and ON UPDATE actions of a foreign key (0 is no clause, an
// action outside 0-5 is not supported).
QUORIN_DDL_KEY_PART_NODES(DdlShapeTypes)

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...].
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReferenceDef, ListedReferenceDef, DdlShapeTypes)

QUORIN_SEQUENCE_OPTION_TYPE_ENUM((SequenceStartWithLimitValue), (SequenceNoCache),
                                 QUORIN_SEQUENCE_OPTION_ORACLE_KINDS, SequenceDmIdentityStartWith,
                                 SequenceDmIdentityIncrementBy)

// One option of a sequence or an identity column.
class SequenceOption final : public NodeImpl<SequenceOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kSequenceOption);
  SequenceOptionType Tp = SequenceOptionNone;
  int64_t IntValue = 0;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_COLUMN_OPTION_TYPE_ENUM(ColumnOptionGeneratedAlways, ColumnOptionGeneratedByDefault,
                               ColumnOptionStorage, ColumnOptionCharset,
                               ColumnOptionGeneratedByDefaultOnNull, ColumnOptionDmIdentity)

struct AutoRandomOption {
  int ShardBits = 0;
  int RangeBits = 0;
};

enum ConstraintDisbility : int64_t {
  ConstraintDisbilityDefault = 0,
  ConstraintDisbilityEnable,
  ConstraintDisbilityDisable,
  ConstraintDisbilityNovalidate,
  ConstraintDisbilityEnableNovalidate,
  ConstraintDisbilityDisableNovalidate,
};

// One option of a column definition.
class ColumnOption final : public common::ast::ColumnOptionShape<ColumnOption, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnOption);
  bool ConstraintNameQuoted = false;
  // The state written after an inline constraint (CHECK (...) DISABLE).
  ConstraintDisbility Disbility = ConstraintDisbilityDefault;

  // Only Expr is walked; copies own the identity options and the reference.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&ColumnOption::Expr),
                              Unwalked(Each(&ColumnOption::IdentityOptions)),
                              Unwalked(Opt(&ColumnOption::Refer)));
  }
  Status Restore(RestoreCtx& ctx) override;
  // The PostgreSQL ALTER COLUMN forms of NOT NULL, DEFAULT and NULL.
  Status RestorePG(RestoreCtx& ctx);

 private:
  Status restoreOption(RestoreCtx& ctx);
};

// " ENABLE", " DISABLE NOVALIDATE" ...; nothing for the default state.
void WriteConstraintState(ConstraintDisbility d, RestoreCtx& ctx);

QUORIN_INDEX_VISIBILITY_ENUM()

// The options after a key or constraint column list.
// An index type other than BTREE or HASH is not supported.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexOption, IndexOption, DdlShapeTypes)

QUORIN_CONSTRAINT_TYPE_ENUM()

// A table constraint.
class Constraint final : public common::ast::ConstraintShape<Constraint, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kConstraint);
  bool NameQuoted = false;  // written in double quotes

  // A kind outside 0-9 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

// One column definition.
class ColumnDef final : public common::ast::ColumnDefShape<ColumnDef, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnDef);

  // The Oracle column definition.
  Status Restore(RestoreCtx& ctx) override;
  // The PostgreSQL ALTER COLUMN list.
  Status RestorePG(RestoreCtx& ctx);
  // ALTER COLUMN clauses, each further one in an ALTER TABLE statement of its own.
  Status RestoreGaussDBOracle(RestoreCtx& ctx);
};

// The ALTER COLUMN prefix of option i of col under RestoreGaussDBOracle: a new
// ALTER TABLE statement unless it is the column's first clause. The flag is
// true exactly when a failure is returned.
std::pair<Status, bool> alterTableAlterColumn(RestoreCtx& ctx, ColumnDef* col, std::size_t i);

QUORIN_DATABASE_OPTION_RECORD()

}  // namespace quorin::oracle_parser::ast
