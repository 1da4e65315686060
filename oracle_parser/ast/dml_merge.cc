#include "oracle_parser/ast/dml_merge.h"

#include "common/ast/dml_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {
namespace print = common::ast::print;

Status MergeUpdateClause::Restore(RestoreCtx& ctx) {
  return print::RestoreMergeUpdateClause(*this, ctx);
}

Status MergeInsertClause::Restore(RestoreCtx& ctx) {
  return print::RestoreMergeInsertClause<PrintTraits>(*this, ctx);
}

Status MergeClause::Restore(RestoreCtx& ctx) {
  return print::RestoreMergeClause<PrintTraits>(*this, ctx);
}

Status MergeStmt::Restore(RestoreCtx& ctx) {
  return print::RestoreMergeStmt<PrintTraits>(*this, ctx);
}

}  // namespace quorin::oracle_parser::ast
