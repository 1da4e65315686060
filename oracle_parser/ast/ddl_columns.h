// Column definitions, their options, table constraints, key parts, foreign
// key references and sequence options of the Oracle tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/model/model.h"
#include "oracle_parser/ast/base.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::oracle_parser::ast {

class ReferenceDef;
class SequenceOption;

// One part of a key, index or reference column list: a column or an expression.
class IndexPartSpecification final : public NodeImpl<IndexPartSpecification> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexPartSpecification);
  ColumnName* Column = nullptr;  // used when Expr is not set
  int Length = 0;                // prefix length, printed when above 0
  bool Desc = false;
  ExprNode* Expr = nullptr;

  // Expr when set, otherwise Column.
  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&IndexPartSpecification::Expr),
                      WalkIf(Opt(&IndexPartSpecification::Column),
                             [](const IndexPartSpecification& o) { return o.Expr == nullptr; }));
  }
  // Neither Column nor Expr set: Absent.
  Status Restore(RestoreCtx& ctx) override;
};

// ON DELETE action of a foreign key; 0 is no clause.
class OnDeleteOpt final : public NodeImpl<OnDeleteOpt> {
 public:
  static constexpr NodeKind kKind = KindOf(kOnDeleteOpt);
  common::model::ReferOptionType ReferOpt = common::model::ReferOptionNoOption;

  static constexpr auto ChildSlots() { return NoChildren(); }
  // "ON DELETE <action>"; an action outside 0-5 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

class OnUpdateOpt final : public NodeImpl<OnUpdateOpt> {
 public:
  static constexpr NodeKind kKind = KindOf(kOnUpdateOpt);
  common::model::ReferOptionType ReferOpt = common::model::ReferOptionNoOption;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...].
class ReferenceDef final : public NodeImpl<ReferenceDef> {
 public:
  static constexpr NodeKind kKind = KindOf(kReferenceDef);
  TableName* Table = nullptr;
  List<IndexPartSpecification*> IndexPartSpecifications;
  // A column list was written (an empty one prints "()").
  bool IndexPartSpecificationsPresent = false;
  OnDeleteOpt* OnDelete = nullptr;  // always set
  OnUpdateOpt* OnUpdate = nullptr;  // always set

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ReferenceDef::Table), Each(&ReferenceDef::IndexPartSpecifications),
                      Opt(&ReferenceDef::OnDelete), Opt(&ReferenceDef::OnUpdate));
  }
  Status Restore(RestoreCtx& ctx) override;
};

enum SequenceOptionType : int64_t {
  SequenceOptionNone = 0,
  SequenceOptionIncrementBy,
  SequenceStartWith,
  SequenceStartWithLimitValue,
  SequenceNoMinValue,
  SequenceMinValue,
  SequenceNoMaxValue,
  SequenceMaxValue,
  SequenceNoCache,
  SequenceCache,
  SequenceNoCycle,
  SequenceCycle,
  SequenceRestart,
  SequenceOrder,
  SequenceNoOrder,
  SequenceKeep,
  SequenceNoKeep,
  SequenceScaleExtend,
  SequenceScaleNoExtend,
  SequenceNoScale,
  SequenceSession,
  SequenceGlobal,
  SequenceDmIdentityStartWith,
  SequenceDmIdentityIncrementBy,
};

// One option of a sequence or an identity column.
class SequenceOption final : public NodeImpl<SequenceOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kSequenceOption);
  SequenceOptionType Tp = SequenceOptionNone;
  int64_t IntValue = 0;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

enum ColumnOptionType : int64_t {
  ColumnOptionNoOption = 0,
  ColumnOptionPrimaryKey,
  ColumnOptionNotNull,
  ColumnOptionAutoIncrement,
  ColumnOptionDefaultValue,
  ColumnOptionUniqKey,
  ColumnOptionNull,
  ColumnOptionOnUpdate,
  ColumnOptionGeneratedAlways,
  ColumnOptionComment,
  ColumnOptionGeneratedByDefault,
  ColumnOptionReference,
  ColumnOptionCollate,
  ColumnOptionCheck,
  ColumnOptionStorage,
  ColumnOptionCharset,
  ColumnOptionGeneratedByDefaultOnNull,
  ColumnOptionDmIdentity,
};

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
class ColumnOption final : public NodeImpl<ColumnOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnOption);
  ColumnOptionType Tp = ColumnOptionNoOption;
  // Default, ON UPDATE value, comment or check condition; always set for
  // kinds 4, 7, 9 and 13.
  ExprNode* Expr = nullptr;
  List<SequenceOption*> IdentityOptions;
  ReferenceDef* Refer = nullptr;
  std::string_view StrValue;  // collation name or storage text
  AutoRandomOption AutoRandOpt;
  bool Enforced = false;
  // Inline constraint name, printed by the column definition.
  std::string_view ConstraintName;
  bool ConstraintNameQuoted = false;
  common::model::PrimaryKeyType PrimaryKeyTp = common::model::PrimaryKeyTypeDefault;
  // The state written after an inline constraint (CHECK (...) DISABLE).
  ConstraintDisbility Disbility = ConstraintDisbilityDefault;

  // Only Expr is walked; copies own the identity options and the reference.
  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ColumnOption::Expr), Unwalked(Each(&ColumnOption::IdentityOptions)),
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

enum IndexVisibility : int64_t {
  IndexVisibilityDefault = 0,
  IndexVisibilityVisible,
  IndexVisibilityInvisible,
};

// The options after a key or constraint column list.
class IndexOption final : public NodeImpl<IndexOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexOption);
  uint64_t KeyBlockSize = 0;
  common::model::IndexType Tp = common::model::IndexTypeInvalid;
  std::string_view Comment;
  IndexVisibility Visibility = IndexVisibilityDefault;
  common::model::PrimaryKeyType PrimaryKeyTp = common::model::PrimaryKeyTypeDefault;
  CIStrPro IndexName;  // USING INDEX name
  ConstraintDisbility Disbility = ConstraintDisbilityDefault;

  static constexpr auto ChildSlots() { return NoChildren(); }
  // An index type other than BTREE or HASH is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

enum ConstraintType : int64_t {
  ConstraintNoConstraint = 0,
  ConstraintPrimaryKey,
  ConstraintKey,
  ConstraintIndex,
  ConstraintUniq,
  ConstraintUniqKey,
  ConstraintUniqIndex,
  ConstraintForeignKey,
  ConstraintFulltext,
  ConstraintCheck,
};

// A table constraint.
class Constraint final : public NodeImpl<Constraint> {
 public:
  static constexpr NodeKind kKind = KindOf(kConstraint);
  bool IfNotExists = false;
  ConstraintType Tp = ConstraintNoConstraint;
  std::string_view Name;
  bool NameQuoted = false;  // written in double quotes
  List<IndexPartSpecification*> Keys;
  ReferenceDef* Refer = nullptr;
  IndexOption* Option = nullptr;
  ExprNode* Expr = nullptr;  // the check condition; always set for kind 9
  bool InColumn = false;
  std::string_view InColumnName;
  bool IsEmptyIndex = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&Constraint::Keys), Opt(&Constraint::Refer), Opt(&Constraint::Option),
                      Opt(&Constraint::Expr));
  }
  // A kind outside 0-9 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

// One column definition.
class ColumnDef final : public NodeImpl<ColumnDef> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnDef);
  ColumnName* Name = nullptr;              // always set
  common::types::FieldType* Tp = nullptr;  // absent when only options change
  List<ColumnOption*> Options;
  // The table of an ALTER TABLE column; printed by RestoreGaussDBOracle only.
  ast::TableName* TableName = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ColumnDef::Name), Each(&ColumnDef::Options),
                      Unwalked(Opt(&ColumnDef::TableName)));
  }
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

enum DatabaseOptionType : int64_t {
  DatabaseOptionNone = 0,
  DatabaseOptionCharset,
  DatabaseOptionCollate,
  DatabaseOptionEncryption,
};

// A database option; a record with a printer only.
struct DatabaseOption {
  DatabaseOptionType Tp = DatabaseOptionNone;
  std::string_view Value;
  uint64_t UintValue = 0;

  Status Restore(RestoreCtx& ctx) const;
};

}  // namespace quorin::oracle_parser::ast
