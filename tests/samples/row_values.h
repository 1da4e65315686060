// Rows read as text ("a | b", NULL for a null) and their values as the
// end-to-end comparisons read them, whichever database returned them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace samples {

inline std::vector<std::string> fieldsOf(const std::string& row) {
  std::vector<std::string> out;
  for (size_t at = 0;;) {
    size_t end = row.find(" | ", at);
    out.push_back(row.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return out;
    at = end + 3;
  }
}

// A value as the comparisons read it: a number without trailing zeros of
// its fraction (5000.00 is 5000, .5 is 0.5), a date-time without an all-zero
// fraction; anything else as it is.
inline bool isNumber(std::string_view v) {
  if (!v.empty() && v[0] == '-') v.remove_prefix(1);
  size_t dot = v.find('.');
  if (v.empty() || dot == v.size() - 1) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i != dot && !std::isdigit(static_cast<unsigned char>(v[i]))) return false;
  }
  return true;
}

// 'YYYY-MM-DD hh:mm:ss.000...'
inline bool hasZeroFraction(std::string_view v) {
  if (v.size() < 21 || v[4] != '-' || v[10] != ' ' || v[13] != ':' || v[19] != '.') return false;
  return v.find_first_not_of('0', 20) == std::string_view::npos;
}

inline std::string normValue(const std::string& v) {
  if (isNumber(v)) {
    std::string s = v;
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    while (s.size() > 1 && s[0] == '0' && s[1] != '.') s.erase(0, 1);
    if (s.empty() || s[0] == '.') s.insert(0, "0");
    if (s == "0") negative = false;
    return negative ? "-" + s : s;
  }
  if (hasZeroFraction(v)) return v.substr(0, 19);
  return v;
}

inline std::string normRow(const std::string& row) {
  std::string out;
  for (const std::string& f : fieldsOf(row)) {
    if (!out.empty()) out += " | ";
    out += normValue(f);
  }
  return out;
}

}  // namespace samples
