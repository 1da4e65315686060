// Key parts, foreign-key references, index options and table constraints of
// the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/ddl.h"
#include "common/ast/shapes/enums.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_DDL_SHAPE_TYPES(struct, int64_t)

// One column or expression of a key, index or reference column list.
class IndexPartSpecification final
    : public common::ast::IndexPartSpecificationShape<IndexPartSpecification, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexPartSpecification);
  // Neither Column nor Expr set: Absent.
  Status Restore(RestoreCtx& ctx) override;
};

// ON DELETE action of a foreign key; 0 is no clause.
class OnDeleteOpt final : public common::ast::ReferOptShape<OnDeleteOpt> {
 public:
  static constexpr NodeKind kKind = KindOf(kOnDeleteOpt);
  // "ON DELETE <action>"; an action outside 0-5 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

class OnUpdateOpt final : public common::ast::ReferOptShape<OnUpdateOpt> {
 public:
  static constexpr NodeKind kKind = KindOf(kOnUpdateOpt);
  Status Restore(RestoreCtx& ctx) override;
};

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...].
class ReferenceDef final : public common::ast::ReferenceDefShape<ReferenceDef, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kReferenceDef);
  // An absent OnDelete or OnUpdate fails through Absent.
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_INDEX_VISIBILITY_ENUM()

QUORIN_CONSTRAINT_DISBILITY_ENUM()

// The options after a key or constraint column list.
class IndexOption final : public common::ast::IndexOptionShape<IndexOption, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kIndexOption);
  // An index type other than BTREE or HASH is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_CONSTRAINT_TYPE_ENUM()

// A table constraint or key.
class Constraint final : public common::ast::ConstraintShape<Constraint, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kConstraint);
  // A kind outside 0-9 is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
