#include "mysql_parser/oracle_parser/ast/table_options.h"

#include "common/ast/alter_print.h"
#include "common/ast/ddl_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

using common::errors::Errorf;

Status TableOption::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case TableOptionKeyBlockSize:
    case TableOptionDelayKeyWrite:
      ctx.WriteKeyWord(Tp == TableOptionKeyBlockSize ? "KEY_BLOCK_SIZE " : "DELAY_KEY_WRITE ");
      ctx.WritePlain("= ");
      ctx.WritePlainf("%d", UintValue);
      return Status::OK();
    case TableOptionRowFormat: {
      ctx.WriteKeyWord("ROW_FORMAT ");
      ctx.WritePlain("= ");
      static constexpr std::string_view kFormats[] = {"DEFAULT",    "DYNAMIC",   "FIXED",
                                                      "COMPRESSED", "REDUNDANT", "COMPACT"};
      if (UintValue < RowFormatDefault || UintValue > RowFormatCompact) {
        return Errorf("无效的 TableOption: TableOptionRowFormat: %d", UintValue);
      }
      ctx.WriteKeyWord(kFormats[UintValue - RowFormatDefault]);
      return Status::OK();
    }
    default:
      return common::ast::print::RestoreTableOption<PrintTraits>(*this, ctx);
  }
}

Status SequenceOption::Restore(RestoreCtx& ctx) const {
  return common::ast::print::RestoreSequenceOption(*this, ctx);
}

Status AttributesSpec::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreAttributesSpec(*this, ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
