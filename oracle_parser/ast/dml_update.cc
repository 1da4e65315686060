#include "oracle_parser/ast/dml_update.h"

namespace quorin::oracle_parser::ast {

std::pair<Join*, bool> UpdateStmt::TableRefsJoin() const {
  return {TableRefs != nullptr ? TableRefs->TableRefs : nullptr, true};
}

}  // namespace quorin::oracle_parser::ast
