#include "mysql_parser/oracle_parser/ast/dml_show.h"

#include <string>

#include "common/ast/dml_print.h"
#include "common/ast/show_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

Status ShowStmt::Restore(RestoreCtx& ctx) {
  if (Tp < ShowDatabases || Tp > ShowErrors || Tp == ShowTableStatus) {
    return Status(common::errors::New("Unknown ShowStmt type"));
  }
  ctx.WriteKeyWord("SHOW ");
  return print::RestoreShowForm<PrintTraits>(*this, ctx);
}

Status CallStmt::Restore(RestoreCtx& ctx) { return print::RestoreCallStmt(*this, ctx); }

Status ColumnNameOrUserVar::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnNameOrUserVar<PrintTraits>(*this, ctx);
}

Status WaitOrNowaitClause::Restore(RestoreCtx& ctx) {
  switch (WaitOrNotType) {
    case WaitOrNowaitNone:
      return Status::OK();
    case WaitOrNowaitNowait:
      ctx.WriteKeyWord(" NOWAIT");
      return Status::OK();
    case WaitOrNowaitWait:
      ctx.WriteKeyWord(" WAIT");
      ctx.WritePlainf(" %d", WaitSec);
      return Status::OK();
  }
  return Status(common::errors::New("WaitOrNowaitClause has an error while matching"));
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
