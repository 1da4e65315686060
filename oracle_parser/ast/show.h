// The SHOW statement.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/utility.h"
#include "common/auth/auth.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/query_clauses.h"

namespace quorin::oracle_parser::ast {

QUORIN_SHOW_STMT_TYPE_ENUM((ShowEngines), (ShowTableStatus), (ShowWarnings),
                           (ShowCreateUser, ShowCreateSequence), (ShowTriggers), ShowAnalyzeStatus)

// This tree's types in the shared SHOW shape.
QUORIN_SHOW_SHAPE_TYPES(ShowShapeTypes)

class ShowStmt final : public common::ast::ShowStmtShape<ShowStmt, ShowShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kShowStmt);
  // Limit is walked last; the user and roles are records that copies clone.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&ShowStmt::Table), Opt(&ShowStmt::Column),
                              Opt(&ShowStmt::Pattern), Opt(&ShowStmt::Where), Opt(&ShowStmt::Limit),
                              EachIn(&ShowStmt::Roles));
  }
  // A type without a SHOW form fails with "Unknown ShowStmt type"; a form
  // without the table or user it names is not supported.
  Status Restore(RestoreCtx& ctx) override;
  Node* ShallowCopy(Arena& arena) const override;
};

}  // namespace quorin::oracle_parser::ast
