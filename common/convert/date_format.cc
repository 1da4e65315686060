#include "common/convert/date_format.h"

#include <initializer_list>
#include <utility>

#include "common/convert/errors.h"
#include "common/dbbase/type.h"

namespace quorin::common::convert {

namespace {

using Pair = std::pair<char, std::string_view>;

DateFormatMap makeMap(std::initializer_list<Pair> pairs) {
  DateFormatMap m{};
  for (const Pair& p : pairs) m[static_cast<unsigned char>(p.first)] = p.second;
  return m;
}

Error refusedFormat(std::string_view format) {
  return NotSupport(
      std::string("不支持的日期格式 ").append(format).append("，建议：改用目标库的格式元素"));
}

// The slot of '\0', which names no specifier: non-empty in a table whose
// target reads FM as a switch (Oracle), that stays on until the next FM.
constexpr unsigned char kFmSwitch = 0;

std::string_view elementOf(const DateFormatMap& m, char c) {
  auto u = static_cast<unsigned char>(c);
  return u != kFmSwitch && u < m.size() ? m[u] : std::string_view();
}

// Literal bytes the target reads as themselves outside quotes.
bool bareLiteral(char c) {
  switch (c) {
    case ' ':
    case '-':
    case '/':
    case ',':
    case '.':
    case ';':
    case ':':
      return true;
    default:
      return false;
  }
}

}  // namespace

const DateFormatMap MySQL_DATE_FORMAT_MAP = makeMap({
    {'c', "FMMM"},  {'d', "DD"},   {'e', "FMDD"}, {'f', "US"},     {'H', "HH24"},
    {'h', "HH"},    {'I', "HH"},   {'i', "MI"},   {'k', "FMHH24"}, {'l', "FMHH"},
    {'M', "Month"}, {'m', "MM"},   {'S', "SS"},   {'s', "SS"},     {'T', "HH24:MI:SS"},
    {'W', "Day"},   {'Y', "YYYY"}, {'y', "YY"},   {'p', "AM"},     {'r', "HH:MI:ss AM"},
});
const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_DM = makeMap({
    {'c', "FMMM"},  {'d', "DD"},   {'e', "FMDD"}, {'f', "FF"},     {'H', "HH24"},
    {'h', "HH"},    {'I', "HH"},   {'i', "MI"},   {'k', "FMHH24"}, {'l', "FMHH"},
    {'M', "Month"}, {'m', "MM"},   {'S', "SS"},   {'s', "SS"},     {'T', "HH24:MI:SS"},
    {'W', "Day"},   {'Y', "YYYY"}, {'y', "YY"},   {'p', "AM"},     {'r', "HH:MI:ss AM"},
});
const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_DM8 = makeMap({
    {'c', "FMMM"},  {'d', "DD"},   {'e', "FMDD"}, {'f', "FF6"},    {'H', "HH24"},
    {'h', "HH12"},  {'I', "HH12"}, {'i', "MI"},   {'k', "FMHH24"}, {'l', "FMHH12"},
    {'M', "MONTH"}, {'m', "MM"},   {'S', "SS"},   {'s', "SS"},     {'T', "HH24:MI:SS"},
    {'W', "DAY"},   {'Y', "YYYY"}, {'y', "YY"},   {'p', "AM"},     {'r', "HH12:MI:SS AM"},
});
// FM marks the elements MySQL writes without padding (numbers without a
// leading zero, names without trailing blanks).
const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_ORACLE19C = makeMap({
    {'\0', "FM"},         {'c', "FMMM"},    {'d', "DD"},   {'e', "FMDD"}, {'f', "FF6"},
    {'H', "HH24"},        {'h', "HH"},      {'I', "HH"},   {'i', "MI"},   {'k', "FMHH24"},
    {'l', "FMHH"},        {'M', "FMMonth"}, {'m', "MM"},   {'S', "SS"},   {'s', "SS"},
    {'T', "HH24:MI:SS"},  {'W', "FMDay"},   {'Y', "YYYY"}, {'y', "YY"},   {'p', "AM"},
    {'r', "HH:MI:ss AM"},
});
const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_OBORACLE = makeMap({
    {'c', "MM"},
    {'d', "DD"},
    {'e', "DD"},
    {'f', "FF6"},
    {'H', "HH24"},
    {'h', "HH"},
    {'I', "HH"},
    {'i', "MI"},
    {'k', "HH24"},
    {'l', "HH"},
    {'M', "Month"},
    {'m', "MM"},
    {'S', "SS"},
    {'s', "SS"},
    {'T', "HH24:MI:SS"},
    {'Y', "YYYY"},
    {'y', "YY"},
});
const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_OBORACLE_20 = makeMap({
    {'c', "MM"},    {'d', "DD"},   {'e', "DD"}, {'f', "FF6"},  {'H', "HH24"},
    {'h', "HH"},    {'I', "HH"},   {'i', "MI"}, {'k', "HH24"}, {'l', "HH"},
    {'M', "Month"}, {'m', "MM"},   {'S', "SS"}, {'s', "SS"},   {'T', "HH24:MI:SS"},
    {'W', "Day"},   {'Y', "YYYY"}, {'y', "YY"}, {'p', "AM"},   {'r', "HH:MI:ss AM"},
});

Result<std::string> ConvDateFormatWithMap(std::string_view format, const DateFormatMap& m) {
  std::string out;
  out.reserve(format.size() * 2);
  std::string quoted;  // the literal run waiting for its quotes
  // Where FM switches, it is on before an element marked FM and off before
  // any other.
  const bool fmSwitch = !m[kFmSwitch].empty();
  bool fm = false;
  auto flush = [&] {
    if (quoted.empty()) return;
    out.push_back('"');
    out += quoted;
    out.push_back('"');
    quoted.clear();
  };
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '%' && i + 1 < format.size()) {
      char s = format[++i];
      if (s == '%') {
        quoted.push_back('%');
        continue;
      }
      std::string_view e = elementOf(m, s);
      if (e.empty()) return std::unexpected(refusedFormat(format));
      flush();
      if (fmSwitch) {
        const bool unpadded = e.starts_with("FM");
        if (unpadded) e.remove_prefix(2);
        if (unpadded != fm) out += "FM";
        fm = unpadded;
      }
      out += e;
      continue;
    }
    if (c == '"') return std::unexpected(refusedFormat(format));
    if (bareLiteral(c)) {
      flush();
      out.push_back(c);
    } else {
      quoted.push_back(c);
    }
  }
  flush();
  return out;
}

Result<std::string> ConvDateFormat2GaussdbOracle(std::string_view format) {
  return ConvDateFormatWithMap(format, MySQL_DATE_FORMAT_MAP);
}

Result<std::string> ConvDateFormat2Oracle19c(std::string_view format) {
  return ConvDateFormatWithMap(format, MySQL_DATE_FORMAT_MAP_TO_ORACLE19C);
}

Result<std::vector<DateFormatPiece>> ConvDateFormatSplit(std::string_view format,
                                                         const DateFormatMap& m) {
  std::vector<DateFormatPiece> pieces;
  auto append = [&](bool text, std::string_view s) {
    if (pieces.empty() || pieces.back().IsText != text) pieces.push_back({text, {}});
    pieces.back().Text += s;
  };
  size_t i = 0;
  while (i < format.size()) {
    size_t w = i;
    while (w < format.size() && format[w] == ' ') ++w;
    size_t end = w;
    while (end < format.size() && format[end] != ' ') ++end;
    std::string_view spaces = format.substr(i, w - i);
    std::string_view word = format.substr(w, end - w);
    i = end;
    if (word.empty()) {
      append(!pieces.empty() && pieces.back().IsText, spaces);
      continue;
    }
    bool specifier = false;
    std::string literal;
    for (size_t k = 0; k < word.size(); ++k) {
      if (word[k] == '%' && k + 1 < word.size()) {
        char s = word[++k];
        if (s == '%') {
          literal.push_back('%');
        } else if (elementOf(m, s).empty()) {
          return std::unexpected(refusedFormat(format));
        } else {
          specifier = true;
        }
        continue;
      }
      literal.push_back(word[k]);
    }
    if (!specifier) {
      append(true, spaces);
      append(true, literal);
      continue;
    }
    QUORIN_TRY(std::string model, ConvDateFormatWithMap(word, m));
    append(!pieces.empty() && pieces.back().IsText, spaces);
    append(false, model);
  }
  return pieces;
}

uint8_t getMysqlDateTypeFromFormat(std::string_view format) {
  bool frac = false;
  bool time = false;
  bool date = false;
  constexpr std::string_view kTime = "HISThiklrs";
  constexpr std::string_view kDate = "MVUXYWabcjmvuxyw";
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    char c = format[++i];
    if (c == 'f') {
      frac = true;
      time = true;
    } else if (kTime.find(c) != std::string_view::npos) {
      time = true;
    } else if (kDate.find(c) != std::string_view::npos) {
      date = true;
    }
    if (date && frac) return dbbase::TypeDatetime;
  }
  if (frac) return dbbase::TypeDuration;
  if (time) return date ? dbbase::TypeDatetime : dbbase::TypeDuration;
  if (date) return dbbase::TypeDate;
  return dbbase::TypeDatetime;
}

}  // namespace quorin::common::convert
