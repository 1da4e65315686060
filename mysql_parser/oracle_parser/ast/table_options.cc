#include "mysql_parser/oracle_parser/ast/table_options.h"

#include "common/ast/ddl_print.h"

namespace quorin::mysql_parser::oracle_parser::ast {

using common::errors::Errorf;

Status TableOption::Restore(RestoreCtx& ctx) {
  auto number = [&](std::string_view kw) {
    ctx.WriteKeyWord(kw);
    ctx.WritePlain("= ");
    ctx.WritePlainf("%d", UintValue);
  };
  auto string = [&](std::string_view kw) {
    ctx.WriteKeyWord(kw);
    ctx.WritePlain("= ");
    ctx.WriteString(StrValue);
  };
  switch (Tp) {
    case TableOptionNone:
      break;
    case TableOptionEngine:
      if (Status st = CheckBareWord(StrValue, "TableOption.Engine"); !st.ok()) return st;
      ctx.WriteKeyWord("ENGINE ");
      ctx.WritePlain("= ");
      ctx.WritePlain(StrValue.empty() ? std::string_view("''") : StrValue);
      break;
    case TableOptionCharset:
      if (!Default) {
        if (Status st = CheckBareWord(StrValue, "TableOption.Charset"); !st.ok()) return st;
      }
      ctx.WriteKeyWord(UintValue == TableOptionCharsetWithConvertTo ? "CONVERT TO " : "DEFAULT ");
      ctx.WriteKeyWord("CHARACTER SET ");
      if (UintValue == TableOptionCharsetWithoutConvertTo) ctx.WriteKeyWord("= ");
      ctx.WriteKeyWord(Default ? std::string_view("DEFAULT") : StrValue);
      break;
    case TableOptionCollate:
      if (Status st = CheckBareWord(StrValue, "TableOption.Collate"); !st.ok()) return st;
      ctx.WriteKeyWord("DEFAULT COLLATE ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord(StrValue);
      break;
    case TableOptionAutoIncrement:
      number("AUTO_INCREMENT ");
      break;
    case TableOptionComment:
      string("COMMENT ");
      break;
    case TableOptionAvgRowLength:
      number("AVG_ROW_LENGTH ");
      break;
    case TableOptionCompression:
      string("COMPRESSION ");
      break;
    case TableOptionKeyBlockSize:
      number("KEY_BLOCK_SIZE ");
      break;
    case TableOptionDelayKeyWrite:
      number("DELAY_KEY_WRITE ");
      break;
    case TableOptionRowFormat: {
      ctx.WriteKeyWord("ROW_FORMAT ");
      ctx.WritePlain("= ");
      static constexpr std::string_view kFormats[] = {"DEFAULT",    "DYNAMIC",   "FIXED",
                                                      "COMPRESSED", "REDUNDANT", "COMPACT"};
      if (UintValue < RowFormatDefault || UintValue > RowFormatCompact) {
        return Errorf("无效的 TableOption: TableOptionRowFormat: %d", UintValue);
      }
      ctx.WriteKeyWord(kFormats[UintValue - RowFormatDefault]);
      break;
    }
    case TableOptionTablespace:
      ctx.WriteKeyWord("TABLESPACE ");
      ctx.WritePlain("= ");
      ctx.WriteName(StrValue);
      break;
    case TableOptionDataDirectory:
      string("DATA DIRECTORY ");
      break;
    case TableOptionIndexDirectory:
      string("INDEX DIRECTORY ");
      break;
    case TableOptionEncryption:
      string("ENCRYPTION ");
      break;
    default:
      return Errorf("无效的 TableOption: %d", static_cast<int64_t>(Tp));
  }
  return Status::OK();
}

Status SequenceOption::Restore(RestoreCtx& ctx) const {
  return common::ast::print::RestoreSequenceOption(*this, ctx);
}

Status AttributesSpec::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ATTRIBUTES");
  ctx.WritePlain("=");
  if (Default) {
    ctx.WriteKeyWord("DEFAULT");
  } else {
    ctx.WriteString(Attributes);
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
