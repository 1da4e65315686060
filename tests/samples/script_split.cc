#include "script_split.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace samples {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

int linesIn(std::string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Up to max leading words, upper-cased, past blanks, comments, punctuation
// and an executable comment's opener ("/*!50503").
std::vector<std::string> leadingWords(std::string_view s, size_t max) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size() && out.size() < max) {
    if (s.compare(i, 3, "/*!") == 0) {
      i += 3;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else if (s.compare(i, 2, "--") == 0) {
      size_t end = s.find('\n', i);
      i = end == std::string_view::npos ? s.size() : end + 1;
    } else if (isWordChar(s[i])) {
      size_t start = i;
      while (i < s.size() && isWordChar(s[i])) ++i;
      out.push_back(upper(s.substr(start, i - start)));
    } else {
      ++i;
    }
  }
  return out;
}

bool oneOf(const std::string& w, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

// ---- SQL*Plus ------------------------------------------------------------------------------

// Past blanks and comments from at.
size_t skipOracleBlanks(std::string_view s, size_t at) {
  while (at < s.size()) {
    if (isBlank(s[at])) {
      ++at;
    } else if (s.compare(at, 2, "--") == 0) {
      size_t end = s.find('\n', at);
      at = end == std::string_view::npos ? s.size() : end + 1;
    } else if (s.compare(at, 2, "/*") == 0) {
      size_t end = s.find("*/", at + 2);
      at = end == std::string_view::npos ? s.size() : end + 2;
    } else {
      break;
    }
  }
  return at;
}

size_t lineEndOf(std::string_view s, size_t at) {
  size_t end = s.find('\n', at);
  return end == std::string_view::npos ? s.size() : end;
}

bool isSlashLine(std::string_view line) { return trimmed(line) == "/"; }

// A line the client reads itself: REM, PROMPT, SET of its own options.
bool isClientLine(std::string_view line) {
  std::vector<std::string> w = leadingWords(line, 2);
  if (w.empty()) return false;
  if (oneOf(w[0], {"REM", "REMARK", "PRO", "PROMPT"})) return true;
  if (w[0] != "SET") return false;
  return w.size() < 2 || !oneOf(w[1], {"TRANSACTION", "ROLE", "CONSTRAINT", "CONSTRAINTS"});
}

bool startsPlsql(std::string_view s) {
  std::vector<std::string> w = leadingWords(s, 6);
  if (w.empty()) return false;
  if (w[0] == "DECLARE" || w[0] == "BEGIN") return true;
  if (w[0] != "CREATE") return false;
  for (size_t i = 1; i < w.size(); ++i) {
    if (oneOf(w[i], {"OR", "REPLACE", "EDITIONABLE", "NONEDITIONABLE"})) continue;
    return oneOf(w[i], {"PROCEDURE", "FUNCTION", "PACKAGE", "TRIGGER", "TYPE"});
  }
  return false;
}

// Where a statement from at ends: at a ";" outside quotes and comments, or
// at the start of a "/" line. *next is where the text after it starts.
size_t oracleStatementEnd(std::string_view s, size_t at, size_t* next) {
  size_t i = at;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      size_t lineStart = i + 1;
      size_t lineEnd = lineEndOf(s, lineStart);
      if (isSlashLine(s.substr(lineStart, lineEnd - lineStart))) {
        *next = lineEnd;
        return lineStart;
      }
      ++i;
    } else if (c == '\'' || c == '"') {
      // A doubled quote reads as two quoted runs, which is the same here.
      size_t end = s.find(c, i + 1);
      i = end == std::string_view::npos ? s.size() : end + 1;
    } else if (s.compare(i, 2, "--") == 0) {
      i = lineEndOf(s, i);
    } else if (s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else if (c == ';') {
      *next = i + 1;
      return i;
    } else {
      ++i;
    }
  }
  *next = s.size();
  return s.size();
}

// The statements of a block of plain DML, each without its ";", or none
// when the block holds anything else. line is the block's first line.
std::optional<std::vector<Unit>> plainDml(std::string_view block, int line) {
  std::vector<std::string> first = leadingWords(block, 1);
  if (first.empty() || first[0] != "BEGIN") return std::nullopt;
  size_t at = skipOracleBlanks(block, 0) + 5;  // past BEGIN
  std::vector<Unit> out;
  bool ended = false;
  size_t counted = 0;  // line is that of block[counted]
  while (true) {
    size_t start = skipOracleBlanks(block, at);
    if (start >= block.size()) break;
    if (ended) return std::nullopt;  // text after the block's END
    size_t next = 0;
    size_t end = oracleStatementEnd(block, start, &next);
    std::string_view text = trimmed(block.substr(start, end - start));
    std::vector<std::string> w = leadingWords(text, 1);
    if (!w.empty() && w[0] == "END") {
      ended = true;
    } else if (w.empty() || !oneOf(w[0], {"INSERT", "UPDATE", "DELETE", "MERGE"})) {
      return std::nullopt;
    } else {
      line += linesIn(block.substr(counted, start - counted));
      counted = start;
      out.push_back({std::string(text), line, KindOf(text)});
    }
    at = next;
  }
  if (!ended || out.empty()) return std::nullopt;
  return out;
}

// ---- mysql ---------------------------------------------------------------------------------

// A comment the client leaves out starts at i: its end, else npos.
size_t mysqlCommentEnd(std::string_view s, size_t i) {
  if (s[i] == '#' || (s.compare(i, 2, "--") == 0 && (i + 2 == s.size() || isBlank(s[i + 2])))) {
    return lineEndOf(s, i);
  }
  if (s.compare(i, 2, "/*") == 0 && i + 2 < s.size() && s[i + 2] != '!' && s[i + 2] != '+') {
    size_t end = s.find("*/", i + 2);
    return end == std::string_view::npos ? s.size() : end + 2;
  }
  return std::string_view::npos;
}

// Past a quoted run opened at i: MySQL's backslash escapes and doubled quotes.
size_t mysqlQuotedEnd(std::string_view s, size_t i) {
  char q = s[i];
  for (size_t j = i + 1; j < s.size(); ++j) {
    if (s[j] == '\\' && q != '`') {
      ++j;
    } else if (s[j] == q) {
      if (j + 1 < s.size() && s[j + 1] == q) {
        ++j;
      } else {
        return j + 1;
      }
    }
  }
  return s.size();
}

}  // namespace

std::string KindOf(std::string_view statement) {
  std::vector<std::string> w = leadingWords(statement, 12);
  if (w.empty()) return "";
  if (w[0] == "BEGIN" || w[0] == "DECLARE") return "BLOCK";
  if (oneOf(w[0], {"CREATE", "ALTER", "DROP"})) {
    for (size_t i = 1; i < w.size(); ++i) {
      if (!oneOf(w[i], {"TABLE", "INDEX", "VIEW", "SEQUENCE", "TRIGGER", "PROCEDURE", "FUNCTION",
                        "PACKAGE", "TYPE", "SCHEMA", "DATABASE", "USER", "SESSION", "SYSTEM",
                        "EVENT", "SYNONYM", "MATERIALIZED"})) {
        continue;
      }
      std::string kind = w[0] + " " + w[i];
      if (i + 1 < w.size() &&
          (w[i + 1] == "BODY" || (w[i] == "MATERIALIZED" && w[i + 1] == "VIEW")))
        kind += " " + w[i + 1];
      return kind;
    }
    return w[0];
  }
  if (w[0] == "COMMENT" && w.size() > 2 && w[1] == "ON") return "COMMENT ON " + w[2];
  if ((w[0] == "LOCK" || w[0] == "UNLOCK") && w.size() > 1) return w[0] + " " + w[1];
  return w[0];
}

SqlPlusScript SplitSqlPlus(std::string_view s) {
  SqlPlusScript out;
  size_t pos = 0;
  int line = 1;
  auto moveTo = [&](size_t to) {
    line += linesIn(s.substr(pos, to - pos));
    pos = to;
  };
  while (true) {
    moveTo(skipOracleBlanks(s, pos));
    if (pos >= s.size()) break;
    size_t lineStart = s.rfind('\n', pos == 0 ? 0 : pos - 1);
    lineStart = lineStart == std::string_view::npos || pos == 0 ? 0 : lineStart + 1;
    size_t lineEnd = lineEndOf(s, pos);
    std::string_view rest = s.substr(pos, lineEnd - pos);
    if (trimmed(s.substr(lineStart, pos - lineStart)).empty() &&
        (isSlashLine(rest) || isClientLine(rest))) {
      moveTo(lineEnd);
      continue;
    }
    if (startsPlsql(s.substr(pos))) {
      // To the "/" line, whole.
      size_t end = s.size(), after = s.size();
      for (size_t at = lineEnd; at < s.size();) {
        size_t next = lineEndOf(s, at + 1);
        if (isSlashLine(s.substr(at + 1, next - at - 1))) {
          end = at + 1;
          after = next;
          break;
        }
        at = next;
      }
      Unit u{std::string(trimmed(s.substr(pos, end - pos))), line, "", true};
      u.kind = KindOf(u.text);
      out.plsqlUnits.push_back(u);
      if (auto dml = plainDml(u.text, line)) {
        out.units.insert(out.units.end(), dml->begin(), dml->end());
      } else {
        out.units.push_back(u);
      }
      moveTo(after);
      continue;
    }
    size_t next = 0;
    size_t end = oracleStatementEnd(s, pos, &next);
    std::string_view text = trimmed(s.substr(pos, end - pos));
    if (!text.empty()) out.units.push_back({std::string(text), line, KindOf(text)});
    moveTo(next);
  }
  return out;
}

std::vector<Unit> SplitMysql(std::string_view s) {
  std::vector<Unit> out;
  std::string delimiter = ";";
  size_t pos = 0;
  int line = 1;
  auto moveTo = [&](size_t to) {
    line += linesIn(s.substr(pos, to - pos));
    pos = to;
  };
  while (pos < s.size()) {
    if (isBlank(s[pos])) {
      moveTo(pos + 1);
      continue;
    }
    if (size_t end = mysqlCommentEnd(s, pos); end != std::string_view::npos) {
      moveTo(end);
      continue;
    }
    size_t lineEnd = lineEndOf(s, pos);
    std::vector<std::string> w = leadingWords(s.substr(pos, lineEnd - pos), 1);
    if (!w.empty() && w[0] == "DELIMITER" && upper(s.substr(pos, 9)) == "DELIMITER" &&
        lineEnd > pos + 9 && isBlank(s[pos + 9])) {
      std::string_view d = trimmed(s.substr(pos + 9, lineEnd - pos - 9));
      size_t blank = std::find_if(d.begin(), d.end(), isBlank) - d.begin();
      if (blank > 0) delimiter = std::string(d.substr(0, blank));
      moveTo(lineEnd);
      continue;
    }
    // The statement, its comments left out, to the delimiter.
    std::string text;
    size_t i = pos;
    size_t after = s.size();
    while (i < s.size()) {
      if (s.compare(i, delimiter.size(), delimiter) == 0) {
        after = i + delimiter.size();
        break;
      }
      char c = s[i];
      if (c == '\'' || c == '"' || c == '`') {
        size_t end = mysqlQuotedEnd(s, i);
        text.append(s.substr(i, end - i));
        i = end;
      } else if (size_t end = mysqlCommentEnd(s, i); end != std::string_view::npos) {
        text.push_back(' ');
        i = end;
      } else if (s.compare(i, 2, "/*") == 0) {
        size_t end = s.find("*/", i + 2);
        end = end == std::string_view::npos ? s.size() : end + 2;
        text.append(s.substr(i, end - i));
        i = end;
      } else {
        text.push_back(c);
        ++i;
      }
    }
    std::string_view t = trimmed(text);
    if (!t.empty()) out.push_back({std::string(t), line, KindOf(t)});
    moveTo(std::min(after, s.size()));
  }
  return out;
}

}  // namespace samples
