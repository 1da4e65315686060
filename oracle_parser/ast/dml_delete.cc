#include "oracle_parser/ast/dml_delete.h"

#include "common/ast/dml_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

Status DeleteStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreDeleteStmt<PrintTraits>(*this, ctx);
}

std::pair<Join*, bool> DeleteStmt::TableRefsJoin() const {
  return {TableRefs != nullptr ? TableRefs->TableRefs : nullptr, true};
}

}  // namespace quorin::oracle_parser::ast
