#include "oracle_parser/ast/dml_insert.h"

#include "common/ast/dml_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

// ---- small statements ----

Status ColumnNameOrUserVar::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnNameOrUserVar<PrintTraits>(*this, ctx);
}

Status CallStmt::Restore(RestoreCtx& ctx) { return print::RestoreCallStmt(*this, ctx); }

}  // namespace quorin::oracle_parser::ast
