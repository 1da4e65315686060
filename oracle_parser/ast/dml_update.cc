#include "oracle_parser/ast/dml_update.h"

#include "common/ast/dml_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

Status UpdateStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreUpdateStmt<PrintTraits>(*this, ctx);
}

std::pair<Join*, bool> UpdateStmt::TableRefsJoin() const {
  return {TableRefs != nullptr ? TableRefs->TableRefs : nullptr, true};
}

}  // namespace quorin::oracle_parser::ast
