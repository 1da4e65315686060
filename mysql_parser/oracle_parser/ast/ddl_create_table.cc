#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status LikeIncludingAll::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreLikeIncludingAll(*this, ctx);
}

Status CreateTableStmt::Restore(RestoreCtx& ctx) {
  if (Status st = common::ast::print::RestoreCreateTable<PrintTraits>(
          *this, ctx,
          [&] {
            return RestoreHints(ctx, TableHints,
                                "An error occurred while restore CreateTableStmt.TableHints[%d]");
          });
      !st.ok()) {
    return st;
  }
  if (LikeIncludingAll != nullptr) {
    if (Status st = LikeIncludingAll->Restore(ctx); !st.ok()) return st;
  }
  if (CreateIdentityColumnCall != nullptr) {
    ctx.WriteKeyWord(";");
    if (Status st = CreateIdentityColumnCall->Restore(ctx); !st.ok()) {
      return Annotate(
          st, "An error occurred while splicing CreateTableStmt with CreateIdentityColumnCall");
    }
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
