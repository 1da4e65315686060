// Key parts, foreign-key references, index options and table constraints of
// the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// One column or expression of a key, index or reference column list.
class IndexPartSpecification final : public NodeImpl<IndexPartSpecification> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexPartSpecification);
  ColumnName* Column = nullptr;  // used when Expr is not set
  int64_t Length = 0;            // prefix length, printed when above 0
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
  // The referenced columns; printed in parentheses when not empty.
  List<IndexPartSpecification*> IndexPartSpecifications;
  OnDeleteOpt* OnDelete = nullptr;  // always set
  OnUpdateOpt* OnUpdate = nullptr;  // always set

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ReferenceDef::Table), Each(&ReferenceDef::IndexPartSpecifications),
                      Opt(&ReferenceDef::OnDelete), Opt(&ReferenceDef::OnUpdate));
  }
  // An absent OnDelete or OnUpdate fails through Absent.
  Status Restore(RestoreCtx& ctx) override;
};

enum IndexVisibility : int64_t {
  IndexVisibilityDefault = 0,
  IndexVisibilityVisible,
  IndexVisibilityInvisible,
};

enum ConstraintDisbility : int64_t {
  ConstraintDisbilityDefault = 0,
  ConstraintDisbilityEnable,
  ConstraintDisbilityDisable,
};

// The options after a key or constraint column list.
class IndexOption final : public NodeImpl<IndexOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexOption);
  uint64_t KeyBlockSize = 0;  // not printed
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

// A table constraint or key.
class Constraint final : public NodeImpl<Constraint> {
 public:
  static constexpr NodeKind kKind = KindOf(kConstraint);
  bool IfNotExists = false;
  ConstraintType Tp = ConstraintNoConstraint;
  std::string_view Name;
  List<IndexPartSpecification*> Keys;
  ReferenceDef* Refer = nullptr;
  IndexOption* Option = nullptr;
  ExprNode* Expr = nullptr;       // the check condition; always set for kind 9
  bool InColumn = false;          // not printed
  std::string_view InColumnName;  // not printed
  // An INDEX definition: GAUSSDB_MYSQL prints the name position even when empty.
  bool IsEmptyIndex = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&Constraint::Keys), Opt(&Constraint::Refer), Opt(&Constraint::Option),
                      Opt(&Constraint::Expr));
  }
  // A kind outside 0-9 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
