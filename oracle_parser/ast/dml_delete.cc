#include "oracle_parser/ast/dml_delete.h"

namespace quorin::oracle_parser::ast {

std::pair<Join*, bool> DeleteStmt::TableRefsJoin() const {
  return {TableRefs != nullptr ? TableRefs->TableRefs : nullptr, true};
}

}  // namespace quorin::oracle_parser::ast
