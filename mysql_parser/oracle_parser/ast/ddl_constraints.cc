#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

QUORIN_KEY_PART_PRINTERS()

Status IndexOption::Restore(RestoreCtx& ctx) {
  return print::RestoreIndexOption<PrintTraits>(*this, ctx);
}

Status Constraint::Restore(RestoreCtx& ctx) {
  return print::RestoreConstraint<PrintTraits>(*this, ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
