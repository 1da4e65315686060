#include "common/visitor/visitors.h"

#include "common/ast/table.h"

namespace quorin::common::visitor {

ast::EnterResult FieldsVisitor::Enter(ast::Node* n) {
  if (auto* c = ast::dyn_cast<ast::ColumnNameExpr>(n)) SelectColumnList.push_back(*arena_, c);
  return {n, false};
}

}  // namespace quorin::common::visitor
