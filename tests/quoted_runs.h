// Reading a printed SQL text as its target reads quotes, for tests that check
// that no name text of a statement's author stands outside its quotes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quoted_runs {

// text with every quoted run ('...', "...", `...`, a quote inside doubled)
// blanked out, or nothing when a quote is left open. escapes: the quote
// characters inside whose runs a backslash escapes the next character.
inline std::optional<std::string> Unquoted(std::string_view text, std::string_view escapes) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); i++) {
    const char q = text[i];
    if (q != '\'' && q != '"' && q != '`') {
      out.push_back(q);
      continue;
    }
    const bool escaping = escapes.find(q) != std::string_view::npos;
    bool closed = false;
    for (i++; i < text.size() && !closed; i++) {
      if (escaping && text[i] == '\\') {
        i++;
      } else if (text[i] == q) {
        if (i + 1 < text.size() && text[i + 1] == q) {
          i++;
        } else {
          closed = true;
        }
      }
    }
    if (!closed) return std::nullopt;
    i--;
    out.push_back(' ');
  }
  return out;
}

// Whether word stands outside every quoted run of text, or a quote is left open.
inline bool StandsBare(std::string_view text, std::string_view escapes, std::string_view word) {
  std::optional<std::string> bare = Unquoted(text, escapes);
  return !bare || bare->find(word) != std::string::npos;
}

}  // namespace quoted_runs
