#include "casefile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace casefile {
namespace {

constexpr std::string_view kFields[] = {"source",  "set",   "target", "metadata",
                                        "fixture", "after", "rows"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The keyword of a field line ("-- target X" gives "target"), else "".
std::string_view fieldOf(std::string_view line) {
  if (!line.starts_with("-- ")) return "";
  std::string_view rest = line.substr(3);
  for (std::string_view f : kFields) {
    if (rest.starts_with(f) && (rest.size() == f.size() || rest[f.size()] == ' ')) return f;
  }
  return "";
}

bool isCaseLine(std::string_view line) { return line == "==" || line.starts_with("== "); }

// Whether the reader takes line for a header rather than body text.
bool isHeader(std::string_view line) { return isCaseLine(line) || !fieldOf(line).empty(); }

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < s.size()) {
    while (at < s.size() && s[at] == ' ') ++at;
    size_t end = at;
    while (end < s.size() && s[end] != ' ') ++end;
    if (end > at) out.push_back(s.substr(at, end - at));
    at = end;
  }
  return out;
}

// The text of body lines: blank edges dropped, then each line's one trailing
// and one leading backslash.
std::string bodyText(std::vector<std::string_view> lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  std::string out;
  for (size_t i = first; i < lines.size(); ++i) {
    std::string_view l = lines[i];
    if (l.ends_with('\\')) l.remove_suffix(1);
    if (l.starts_with('\\')) l.remove_prefix(1);
    if (i > first) out.push_back('\n');
    out.append(l);
  }
  return out;
}

}  // namespace

std::string WriteBody(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (true) {
    size_t nl = text.find('\n', at);
    lines.push_back(text.substr(at, nl == std::string_view::npos ? nl : nl - at));
    if (nl == std::string_view::npos) break;
    at = nl + 1;
  }
  if (text.empty()) return "";
  // Empty lines at the edges would be dropped as blank edges.
  size_t first = 0, last = lines.size();
  while (first < lines.size() && lines[first].empty()) ++first;
  while (last > 0 && lines[last - 1].empty()) --last;
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view l = lines[i];
    if (isHeader(l) || l.starts_with('\\')) out.push_back('\\');
    out.append(l);
    bool edge = l.empty() && (i < first || i >= last);
    if (edge || (!l.empty() && (isBlank(l.back()) || l.back() == '\\'))) out.push_back('\\');
    out.push_back('\n');
  }
  return out;
}

std::vector<Case> ParseCases(std::string_view text, const std::string& file, std::string* error) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < text.size();) {
    size_t nl = text.find('\n', at);
    if (nl == std::string_view::npos) nl = text.size();
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  std::vector<Case> cases;
  std::set<std::string> names;
  auto fail = [&](size_t i, const std::string& why) {
    *error = file + ":" + std::to_string(i + 1) + ": " + why;
    return std::vector<Case>{};
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && isBlank(lines[i].back())) {
      return fail(i, "a line ends in a blank: write a \\ after it");
    }
  }
  size_t i = 0;
  // File comments and blank lines before the first case.
  for (; i < lines.size() && !isCaseLine(lines[i]); ++i) {
    if (!lines[i].empty() && !lines[i].starts_with('#')) {
      return fail(i, "expected a comment or \"== name\" before the first case");
    }
  }
  while (i < lines.size()) {
    Case c;
    c.file = file;
    c.line = static_cast<int>(i + 1);
    std::vector<std::string_view> name = words(lines[i].substr(2));
    if (name.empty()) return fail(i, "a case needs a name");
    c.name = std::string(lines[i].substr(3));
    while (!c.name.empty() && c.name.back() == ' ') c.name.pop_back();
    if (!names.insert(c.name).second) return fail(i, "case name used twice: " + c.name);
    ++i;
    // The case's comments, then its fields.
    for (; i < lines.size() && !isHeader(lines[i]); ++i) {
      if (!lines[i].empty() && !lines[i].starts_with('#')) {
        return fail(i, "expected a comment or a field line");
      }
    }
    std::set<std::string> targets;
    while (i < lines.size() && !isCaseLine(lines[i])) {
      size_t head = i;
      std::string_view field = fieldOf(lines[i]);
      std::vector<std::string_view> args = words(lines[i].substr(3 + field.size()));
      std::vector<std::string_view> body;
      for (++i; i < lines.size() && !isHeader(lines[i]); ++i) {
        body.push_back(lines[i]);
      }
      std::string value = bodyText(body);
      if (field == "source") {
        if (!c.source.empty()) return fail(head, "a second source");
        if (!c.targets.empty()) return fail(head, "the source comes before the targets");
        std::size_t n = args.size();
        if (n >= 2 && args[n - 1] == "oracle") {
          c.oracleHabit = true;
          --n;
        }
        if (n == 3 && args[1] == "mode" && args[2].size() == 1) {
          c.mode = args[2][0];
        } else if (n != 1) {
          return fail(head, "expected \"-- source DIALECT [mode M] [oracle]\"");
        }
        c.source = std::string(args[0]);
        c.sql = std::move(value);
      } else if (field == "target") {
        if (c.source.empty()) return fail(head, "a target before the source");
        Expect e;
        e.line = static_cast<int>(head + 1);
        if (args.size() == 3 && args[1] == "state" && args[2].size() == 8 && args[2] != "00000") {
          e.state = std::string(args[2]);
          e.message = std::move(value);
        } else if (args.size() == 1) {
          e.text = std::move(value);
        } else {
          return fail(head, "expected \"-- target DIALECT [state CODE]\"");
        }
        e.target = std::string(args[0]);
        if (!targets.insert(e.target).second) return fail(head, "target given twice");
        c.targets.push_back(std::move(e));
      } else if (field == "set") {
        // "-- set KEY VALUE": the value is the rest of the line.
        std::string_view rest = lines[head].size() > 7 ? lines[head].substr(7) : "";
        size_t space = rest.find(' ');
        std::string_view key = rest.substr(0, space);
        if (key.empty()) return fail(head, "expected \"-- set KEY VALUE\"");
        if (!value.empty()) return fail(head, "\"-- set\" takes no body");
        c.settings.emplace_back(key, space == std::string_view::npos ? "" : rest.substr(space + 1));
      } else if (field == "metadata") {
        if (c.metadata) return fail(head, "a second metadata");
        c.metadata = std::move(value);
        for (std::string_view t : args) c.metadataTargets.emplace_back(t);
      } else {
        std::optional<std::string>& slot = field == "fixture" ? c.fixture
                                           : field == "after" ? c.after
                                                              : c.rows;
        if (!args.empty()) return fail(head, "\"-- " + std::string(field) + "\" takes no words");
        if (slot) return fail(head, "a second " + std::string(field));
        slot = std::move(value);
      }
    }
    if (c.source.empty()) return fail(c.line - 1, "a case needs a source");
    if (c.targets.empty()) return fail(c.line - 1, "a case needs a target");
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string WriteCases(const std::vector<Case>& cases) {
  std::string out;
  for (const Case& c : cases) {
    if (!out.empty()) out.push_back('\n');
    out.append("== ").append(c.name).append("\n-- source ").append(c.source);
    if (c.mode != '0') out.append(" mode ").push_back(c.mode);
    if (c.oracleHabit) out.append(" oracle");
    out.append("\n").append(WriteBody(c.sql));
    for (const auto& [key, value] : c.settings) {
      out.append("-- set ").append(key);
      if (!value.empty()) out.append(" ").append(value);
      out.append("\n");
    }
    if (c.metadata) {
      out.append("-- metadata");
      for (const std::string& t : c.metadataTargets) out.append(" ").append(t);
      out.append("\n").append(WriteBody(*c.metadata));
    }
    if (c.fixture) out.append("-- fixture\n").append(WriteBody(*c.fixture));
    if (c.after) out.append("-- after\n").append(WriteBody(*c.after));
    if (c.rows) out.append("-- rows\n").append(WriteBody(*c.rows));
    for (const Expect& e : c.targets) {
      out.append("-- target ").append(e.target);
      if (e.state == "00000") {
        out.append("\n").append(WriteBody(e.text));
      } else {
        out.append(" state ").append(e.state).append("\n").append(WriteBody(e.message));
      }
    }
  }
  return out;
}

std::vector<Case> LoadDir(const std::string& dir, std::vector<std::string>* errors) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".test") files.push_back(entry.path());
  }
  if (ec) errors->push_back(dir + ": " + ec.message());
  std::sort(files.begin(), files.end());
  std::vector<Case> all;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    std::vector<Case> cases = ParseCases(ss.str(), path.string(), &error);
    if (!error.empty()) errors->push_back(error);
    for (Case& c : cases) all.push_back(std::move(c));
  }
  return all;
}

std::vector<std::string> FixtureStatements(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(";\n", at);
    if (end == std::string::npos) end = text.size();
    std::string s = text.substr(at, end - at);
    if (!s.empty() && s.back() == ';') s.pop_back();
    if (s.find_first_not_of(" \n") != std::string::npos) out.push_back(s);
    at = end + 2;
  }
  return out;
}

bool OutermostOrderBy(std::string_view sql) {
  int depth = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '(') ++depth;
    if (sql[i] == ')') --depth;
    if (depth == 0 && sql.compare(i, 8, "ORDER BY") == 0) return true;
  }
  return false;
}

}  // namespace casefile
