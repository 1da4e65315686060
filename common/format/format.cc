#include "common/format/format.h"

#include <unicode/utf8.h>

#include <array>

#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"

namespace quorin::common::format {
namespace {

int32_t targetCode() { return constant::CurrentDialectState().TargetDialectCode; }

// text with every quote doubled, between quotes.
void appendQuoted(std::string& out, std::string_view text, char quote) {
  out.push_back(quote);
  std::size_t from = 0;
  for (std::size_t at = text.find(quote); at != std::string_view::npos;
       at = text.find(quote, from)) {
    out.append(text, from, at + 1 - from);
    out.push_back(quote);
    from = at + 1;
  }
  out.append(text, from);
  out.push_back(quote);
}

// The escapes of OutputFormat, by byte; empty for a byte copied as it is.
const std::array<std::string_view, 128>& replaceTable() {
  static const std::array<std::string_view, 128> table = [] {
    std::array<std::string_view, 128> t{};
    t[0] = "\\0";
    t['\''] = "''";
    t['\n'] = "\\n";
    t['\r'] = "\\r";
    t['\\'] = "\\\\";
    return t;
  }();
  return table;
}

}  // namespace

void CTENameRestore::operator()() const {
  if (r_->CTENames.size() > n_) r_->CTENames.resize(n_);
}

bool CTERestorer::IsCTETableName(std::string_view lowerName) const {
  for (const std::string& n : CTENames) {
    if (n == lowerName) return true;
  }
  return false;
}

bool TargetEscapesBackslash(int32_t code) {
  return constant::IsValidDbType(code) &&
         constant::IsMysqlSeries(static_cast<constant::DbType>(code));
}

RestoreCtx::RestoreCtx(RestoreFlags flags, std::string* in)
    : Flags(flags), In(in), keywords_(&KeywordDoubleQuotesMap.Get()) {
  for (const std::string& w : *keywords_) {
    bool ascii = !w.empty();
    for (unsigned char c : w) ascii = ascii && c < 0x80;
    if (!ascii) continue;  // an ASCII identifier never lower-cases to it
    kwLengths_ |= uint64_t{1} << (w.size() < 63 ? w.size() : 63);
    unsigned char first = static_cast<unsigned char>(w[0]);
    kwFirst_[first >> 6] |= uint64_t{1} << (first & 63);
  }
}

RestoreCtx NewRestoreCtx(RestoreFlags flags, std::string* in) { return RestoreCtx(flags, in); }

RestoreCtx NewRestoreCtxWithQuote(RestoreFlags flags, std::string* in) {
  RestoreCtx ctx(flags, in);
  ctx.RestoreQuote = true;
  return ctx;
}

RestoreCtx RestoreCtx::NewSubCtx(std::string* in) const {
  RestoreCtx sub = *this;
  sub.In = in;
  sub.scratch_.clear();
  return sub;
}

void RestoreCtx::WriteKeyWord(std::string_view s) {
  if (!s.empty()) separate(s.front());
  if (Flags.HasKeyWordUppercaseFlag()) {
    AppendUpper(*In, s);
  } else if (Flags.HasKeyWordLowercaseFlag()) {
    AppendLower(*In, s);
  } else {
    In->append(s);
  }
}

// The one place where a string literal is quoted and escaped.
void RestoreCtx::writeLiteral(std::string_view s, char quote, bool escapeBackslash) {
  if (quote != 0) {
    separate(quote);
  } else if (!s.empty()) {
    separate(s.front());
  }
  if (escapeBackslash && s.find('\\') != std::string_view::npos) {
    std::string escaped;
    escaped.reserve(s.size() + 8);
    for (char c : s) {
      if (c == '\\') escaped.push_back('\\');
      escaped.push_back(c);
    }
    if (quote == 0) {
      In->append(escaped);
    } else {
      appendQuoted(*In, escaped, quote);
    }
    return;
  }
  if (quote == 0) {
    In->append(s);
  } else {
    appendQuoted(*In, s, quote);
  }
}

void RestoreCtx::WriteString(std::string_view s) {
  char quote = Flags.HasStringSingleQuotesFlag()   ? '\''
               : Flags.HasStringDoubleQuotesFlag() ? '"'
                                                   : 0;
  // A quoted literal for a target that reads backslash escapes is escaped
  // whatever the flags say, so its text cannot end the literal early.
  bool escape =
      Flags.HasStringEscapeBackslashFlag() || (quote != 0 && TargetEscapesBackslash(targetCode()));
  writeLiteral(s, quote, escape);
}

void RestoreCtx::WriteName(std::string_view s) {
  std::string_view text = s;
  if (Flags.HasNameUppercaseFlag() || Flags.HasNameLowercaseFlag()) {
    scratch_.clear();
    if (Flags.HasNameUppercaseFlag()) {
      AppendUpper(scratch_, s);
    } else {
      AppendLower(scratch_, s);
    }
    text = scratch_;
  }
  if (Flags.HasNameDoubleQuotesFlag()) {
    appendQuoted(*In, text, '"');
  } else if (Flags.HasNameBackQuotesFlag()) {
    appendQuoted(*In, text, '`');
  } else {
    if (!text.empty()) separate(text.front());
    In->append(text);
  }
}

void RestoreCtx::WriteQuoted(std::string_view s, char quote) { appendQuoted(*In, s, quote); }

void RestoreCtx::WriteNameWild(std::string_view s, bool withWild) {
  WriteName(s);
  if (withWild) In->append(".*");
}

bool RestoreCtx::CheckIsAddDoubleQuotes(std::string_view text) {
  if (!keywords_ || keywords_->empty()) return false;
  if (!text.empty() && text.size() <= 64) {
    char buf[64];
    bool ascii = true;
    for (std::size_t i = 0; i < text.size(); i++) {
      char c = text[i];
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
        break;
      }
      buf[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    if (ascii) {
      if ((kwLengths_ >> (text.size() < 63 ? text.size() : 63) & 1) == 0) return false;
      auto first = static_cast<unsigned char>(buf[0]);
      if ((kwFirst_[first >> 6] >> (first & 63) & 1) == 0) return false;
      return keywords_->find(std::string_view(buf, text.size())) != keywords_->end();
    }
  }
  scratch_.clear();
  AppendLower(scratch_, text);
  return keywords_->find(std::string_view(scratch_)) != keywords_->end();
}

char RestoreCtx::keywordQuoteChar(const CIStrPro& id) const {
  if (id.DoubleConvertSingle) return '\'';
  using namespace constant;
  // A code outside 1 to 24 throws here, as the series test does.
  auto code = static_cast<DbType>(targetCode());
  if (IsMysqlSeries(code)) {
    switch (code) {
      case BREVANE_MYSQL:
      case GAUSSDB_MYSQL:
      case GAUSSDB_MYSQL_B:
        return '"';
      default:
        return '`';
    }
  }
  return '"';
}

void RestoreCtx::WriteCiStr(const CIStrPro& id) {
  if (!id.DoubleQuoted && !CheckIsAddDoubleQuotes(id.O)) {
    WriteNameWild(id.O, id.WithWild);
    return;
  }
  char quote = keywordQuoteChar(id);
  if (quote == '\'') {
    // A single-quoted name is a string literal to the target.
    writeLiteral(id.O, quote, TargetEscapesBackslash(targetCode()));
  } else {
    appendQuoted(*In, id.O, quote);
  }
  if (id.WithWild) In->append(".*");
}

std::string OutputFormat(std::string_view s) {
  const auto& table = replaceTable();
  std::string out;
  out.reserve(s.size() + 8);
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  int32_t n = static_cast<int32_t>(s.size());
  int32_t i = 0;
  while (i < n) {
    uint8_t b = p[i];
    if (b < 0x80) {
      if (table[b].empty()) {
        out.push_back(static_cast<char>(b));
      } else {
        out.append(table[b]);
      }
      i++;
      continue;
    }
    int32_t start = i;
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (c < 0) {
      out.append("\xEF\xBF\xBD");  // U+FFFD for each byte that starts no character
      i = start + 1;
    } else {
      out.append(s.data() + start, static_cast<std::size_t>(i - start));
    }
  }
  return out;
}

}  // namespace quorin::common::format
