// Reading the answers of the analysis exports (which quorin_loader.h
// resolves); used by the end-to-end tests of the analyses.
#pragma once

#include <string>

#include "text_request.h"

// The SqlType of a text answer (after the before and after images).
inline std::string SqlTypeOf(const std::string& a) {
  size_t at = 2 + std::stoul(a.substr(0, 2));
  for (int i = 0; i < 2; ++i) at += 8 + std::stoul(a.substr(at, 8));
  at += 4;
  for (int i = 0; i < 2; ++i) at += 8 + std::stoul(a.substr(at, 8));
  size_t n = std::stoul(a.substr(at, 2));
  return a.substr(at + 2, n);
}

// The answer of QuorinGetDqlByDml: state, message, counts and both images.
struct Images {
  std::string state, message, before, after;
  int autoIncrementColumnIndex = 0, columnCountSum = 0;
};

// The fields of a text answer up to the two images.
inline Images ParseImages(const std::string& a) {
  Images out;
  TextAnswer t = ParseTextAnswer(a);
  out.state = t.state;
  out.message = t.message;
  out.autoIncrementColumnIndex = t.autoIncrementColumnIndex;
  out.columnCountSum = t.columnCountSum;
  size_t at = 2 + std::stoul(a.substr(0, 2));
  for (int i = 0; i < 2; ++i) at += 8 + std::stoul(a.substr(at, 8));
  at += 4;
  auto field = [&]() {
    size_t n = std::stoul(a.substr(at, 8));
    std::string s = a.substr(at + 8, n);
    at += 8 + n;
    std::string text;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        text.push_back(' ');
      } else if (s[i] == '%' && i + 2 < s.size()) {
        text.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        text.push_back(s[i]);
      }
    }
    return text;
  };
  out.before = field();
  out.after = field();
  return out;
}
