#include "oracle_parser/ast/table_options.h"

namespace quorin::oracle_parser::ast {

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
  auto keyword = [&](std::string_view kw) {
    ctx.WriteKeyWord(kw);
    ctx.WritePlain("= ");
    ctx.WriteKeyWord(StrValue);
  };
  switch (Tp) {
    case TableOptionNone:
      break;
    case TableOptionEngine:
      ctx.WriteKeyWord("ENGINE ");
      ctx.WritePlain("= ");
      ctx.WritePlain(StrValue.empty() ? std::string_view("''") : StrValue);
      break;
    case TableOptionCharset:
      ctx.WriteKeyWord(UintValue == 1 ? "CONVERT TO " : "DEFAULT ");
      ctx.WriteKeyWord("CHARACTER SET ");
      if (UintValue == 0) ctx.WriteKeyWord("= ");
      ctx.WriteKeyWord(Default ? std::string_view("DEFAULT") : StrValue);
      break;
    case TableOptionCollate:
      keyword("DEFAULT COLLATE ");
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
    case TableOptionCheckSum:
      number("CHECKSUM ");
      break;
    case TableOptionCompression:
      string("COMPRESSION ");
      break;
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
      keyword("INSERT_METHOD ");
      break;
    case TableOptionTableCheckSum:
      number("TABLE_CHECKSUM ");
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
    case TableOptionEncryption:
      string("ENCRYPTION ");
      break;
    default:
      return common::errors::Errorf("无效的 TableOption: %d", static_cast<int64_t>(Tp));
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
