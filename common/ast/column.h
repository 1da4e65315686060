// Column references and aliased expressions shared by the syntax trees.
#pragma once

#include <string>
#include <tuple>

#include "common/ast/node.h"
#include "common/cistr.h"

namespace quorin::common::ast {

// A possibly qualified column.
class ColumnName final : public NodeImpl<ColumnName> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kColumnName);
  CIStrPro Schema;
  CIStrPro Table;
  CIStrPro Name;
  // The Oracle outer-join mark (+).
  bool BracketsPlus = false;
  // Written with the prefix EXCLUDED.
  bool Excluded = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  // Never fails.
  Status Restore(format::RestoreCtx& ctx) override;
  // The lower-case dotted name.
  std::string String() const;
  // The dotted name as written (the schema only together with the table).
  std::string OrigColName() const;
};

// An expression with an optional alias.
class ExprOptAsName final : public NodeImpl<ExprOptAsName> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kExprOptAsName);
  ExprNode* Expr = nullptr;
  CIStrPro OptAs;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&ExprOptAsName::Expr)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

}  // namespace quorin::common::ast
