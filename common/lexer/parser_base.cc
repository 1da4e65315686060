#include "common/lexer/parser_base.h"

#include "common/errors/errors.h"

namespace quorin::common::lexer {

Status ParseParam::ApplyOn(ParserBase& p) const {
  switch (kind_) {
    case Kind::CharsetConnection:
      if (name_.empty()) {
        p.SetCharset("utf8mb4");
        p.SetConnection(&charset::EncodingBinImpl);
      } else {
        p.SetCharset(name_);
        p.SetConnection(charset::FindEncoding(name_));
      }
      break;
    case Kind::CollationConnection:
      p.SetCollation(name_.empty() ? std::string_view("utf8mb4_bin") : name_);
      break;
  }
  return Status::OK();
}

void ParserBase::SetParserConfig(const ParserConfig& c) {
  strictDoubleFieldType_ = c.EnableStrictDoubleTypeCheck;
  applyScanConfig(c.EnableWindowFunction, c.SkipPositionRecording);
}

ParseResult ParserBase::ParseSQL(std::string_view sql, std::initializer_list<ParseParam> params) {
  charset_.assign("utf8mb4");
  collation_.assign("utf8mb4_bin");
  resetScanner(sql);
  ParseResult out;
  for (const ParseParam& param : params) {
    if (Status st = param.ApplyOn(*this); !st.ok()) {
      out.err = st.error();
      return out;
    }
  }
  src_ = sql;
  result_.clear();
  flagsErr_ = nullptr;
  runGrammar();
  if (!scannerWarns().empty()) out.warns = scannerWarns();
  if (!scannerErrs().empty()) {
    out.err = errors::AddStack(scannerErrs().front());
    return out;
  }
  if (flagsErr_) {
    out.err = std::move(flagsErr_);
    return out;
  }
  try {
    for (ast::StmtNode* s : result_) setFlags(s);
  } catch (const Error& e) {  // the walk ran short of stack (common::CheckStackDepth)
    out.err = e;
    return out;
  }
  out.stmts = std::move(result_);
  result_.clear();
  return out;
}

void ParserBase::handOver(ast::StmtNode* s) {
  if (flagsErr_ || !scannerErrs().empty()) return;  // the parse answers its error
  try {
    setFlags(s);
  } catch (const Error& e) {  // the walk ran short of stack (common::CheckStackDepth)
    flagsErr_ = e;
    return;
  }
  sink_->Take(s);
  handedOver();
}

ParseResult ParserBase::Parse(std::string_view sql, std::string_view charset,
                              std::string_view collation) {
  return ParseSQL(sql, {CharsetConnection(charset), CollationConnection(collation)});
}

ParseOneResult ParserBase::ParseOneStmt(std::string_view sql, std::string_view charset,
                                        std::string_view collation) {
  ParseResult r = Parse(sql, charset, collation);
  if (r.err) return {nullptr, errors::AddStack(r.err)};
  if (r.stmts.size() != 1) return {nullptr, syntaxError()};
  try {
    setFlags(r.stmts[0]);
  } catch (const Error& e) {  // the walk ran short of stack (common::CheckStackDepth)
    return {nullptr, e};
  }
  return {r.stmts[0], nullptr};
}

}  // namespace quorin::common::lexer
