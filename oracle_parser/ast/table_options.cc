#include "oracle_parser/ast/table_options.h"

#include "common/ast/ddl_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

Status TableOption::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case TableOptionCheckSum:
      common::ast::print::WriteNumberOption(ctx, "CHECKSUM ", UintValue);
      break;
    case TableOptionStorageMedia:
      ctx.WriteKeyWord("STORAGE ");
      ctx.WriteKeyWord(StrValue);
      break;
    case TableOptionStatsSamplePages:
      ctx.WriteKeyWord("STATS_SAMPLE_PAGES ");
      ctx.WritePlain("= ");
      if (Default) {
        ctx.WriteKeyWord("DEFAULT");
      } else {
        ctx.WritePlainf("%d", UintValue);
      }
      break;
    case TableOptionInsertMethod:
      ctx.WriteKeyWord("INSERT_METHOD ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord(StrValue);
      break;
    case TableOptionTableCheckSum:
      common::ast::print::WriteNumberOption(ctx, "TABLE_CHECKSUM ", UintValue);
      break;
    case TableOptionUnion:
      ctx.WriteKeyWord("UNION ");
      ctx.WritePlain("= (");
      for (std::size_t i = 0; i < TableNames.size(); i++) {
        if (i > 0) ctx.WritePlain(",");
        if (Status st = RestoreChild(TableNames[i], ctx, "TableOption.TableNames"); !st.ok()) {
          return st;
        }
      }
      ctx.WritePlain(")");
      break;
    default:
      return common::ast::print::RestoreTableOption<PrintTraits>(*this, ctx);
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
