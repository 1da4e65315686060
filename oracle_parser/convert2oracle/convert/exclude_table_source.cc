#include "oracle_parser/convert2oracle/convert/exclude_table_source.h"

#include "oracle_parser/ast/dml_select.h"

namespace quorin::oracle_parser::convert2oracle::convert {

common::ast::EnterResult ExcludeTableSourceVisitor::Enter(common::ast::Node* n) {
  if (auto* cte = common::ast::dyn_cast<ast::CommonTableExpression>(n)) {
    Tables.emplace(cte->Name.O);
  }
  return {n, false};
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
