// The text form of a translation request and of its answer, as a host
// writes and reads them through QuorinTransformPro; used by the end-to-end
// tests.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>

// n right-aligned in width, as the text form writes lengths.
inline std::string Padded(size_t n, int width) {
  std::string s = std::to_string(n);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
}

// The text form's escaping: blanks as "+", other bytes but letters and
// digits as %XX.
inline std::string EscapeText(const std::string& sql) {
  std::string out;
  for (unsigned char c : sql) {
    if (c == ' ') {
      out.push_back('+');
    } else if (std::isalnum(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out.append(hex);
    }
  }
  return out;
}

// A text request for sql from the source to the target dialect code, with
// no parameters.
// mode is the request's one-character mode field.
inline std::string TextRequest(int source, int target, const std::string& sql, char mode = '0') {
  std::string escaped = EscapeText(sql);
  std::string out = Padded(source, 2);
  out.append(Padded(target, 2)).append(1, mode).append(Padded(escaped.size(), 8)).append(escaped);
  out.append(Padded(0, 8));
  return out;
}

struct TextAnswer {
  std::string state, targetSql, message;
  int autoIncrementColumnIndex = 0, columnCountSum = 0;
};

// State, target SQL and message of a text answer, unescaped.
inline TextAnswer ParseTextAnswer(const std::string& a) {
  TextAnswer t;
  size_t at = 0;
  auto field = [&](int width) {
    size_t n = std::stoul(a.substr(at, width));
    at += width;
    std::string s = a.substr(at, n);
    at += n;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        out.push_back(' ');
      } else if (s[i] == '%' && i + 2 < s.size()) {
        out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(s[i]);
      }
    }
    return out;
  };
  t.state = field(2);
  t.targetSql = field(8);
  t.message = field(8);
  // Two 2-digit counts of the auto-increment step follow the message.
  if (a.size() >= at + 4) {
    t.autoIncrementColumnIndex = std::stoi(a.substr(at, 2));
    t.columnCountSum = std::stoi(a.substr(at + 2, 2));
  }
  return t;
}
