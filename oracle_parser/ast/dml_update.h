// UPDATE of the Oracle tree.
#pragma once

#include <tuple>
#include <utility>

#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::oracle_parser::ast {

// UPDATE (common/ast/shapes/dml.h).
class UpdateStmt final : public common::ast::UpdateStmtShape<UpdateStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kUpdateStmt);

  std::pair<Join*, bool> TableRefsJoin() const;
};

}  // namespace quorin::oracle_parser::ast

QUORIN_EXTERN_SHAPE(UpdateStmt, quorin::oracle_parser::ast, DmlShapeTypes)
