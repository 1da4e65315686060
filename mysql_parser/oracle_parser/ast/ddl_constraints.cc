#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

Status IndexPartSpecification::Restore(RestoreCtx& ctx) {
  return print::RestoreIndexPart(*this, ctx);
}

Status OnDeleteOpt::Restore(RestoreCtx& ctx) {
  return print::RestoreOnDelete<PrintTraits>(*this, ctx);
}

Status OnUpdateOpt::Restore(RestoreCtx& ctx) {
  return print::RestoreOnUpdate<PrintTraits>(*this, ctx);
}

Status ReferenceDef::Restore(RestoreCtx& ctx) {
  return print::RestoreReferenceDef<PrintTraits>(*this, ctx, false);
}

Status IndexOption::Restore(RestoreCtx& ctx) {
  return print::RestoreIndexOption<PrintTraits>(*this, ctx);
}

Status Constraint::Restore(RestoreCtx& ctx) {
  return print::RestoreConstraint<PrintTraits>(*this, ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
