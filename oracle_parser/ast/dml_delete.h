// DELETE of the Oracle tree.
#pragma once

#include <tuple>
#include <utility>

#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::oracle_parser::ast {

// DELETE (common/ast/shapes/dml.h).
class DeleteStmt final : public common::ast::DeleteStmtShape<DeleteStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteStmt);

  std::pair<Join*, bool> TableRefsJoin() const;
};

}  // namespace quorin::oracle_parser::ast

QUORIN_EXTERN_SHAPE(DeleteStmt, quorin::oracle_parser::ast, DmlShapeTypes)
