// Conversion cases as data: the reader and writer of the *.test format
// described at the top of runner.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace casefile {

// What one target answers for a case.
struct Expect {
  std::string target;  // dialect name, as the library spells it
  std::string state = "00000";
  std::string text;     // the answer's SQL when state is 00000
  std::string message;  // the answer's message for any other state
  int line = 0;
};

struct Case {
  std::string file;  // as given to the reader
  int line = 0;      // of the "==" line
  std::string name;
  std::string source;  // dialect name
  char mode = '0';     // the request's mode character
  // The source text holds an Oracle habit its own database rejects: the
  // rows are Oracle's, and the source text is not run.
  bool oracleHabit = false;
  std::string sql;
  // Settings (key, value) in force while the case runs.
  std::vector<std::pair<std::string, std::string>> settings;
  std::optional<std::string> fixture;  // SQL that sets up the case's tables
  // Column records loaded into the metadata registry while the case runs,
  // for the targets named (none named: every target).
  std::optional<std::string> metadata;
  std::vector<std::string> metadataTargets;
  // A query run after the statement; rows are then its rows.
  std::optional<std::string> after;
  std::optional<std::string> rows;  // the rows the source database returns
  std::vector<Expect> targets;
};

// The cases of a file's text, or the first syntax fault as
// "file:line: reason" in *error (and no cases).
std::vector<Case> ParseCases(std::string_view text, const std::string& file, std::string* error);

// The cases written out; ParseCases gives them back exactly.
std::string WriteCases(const std::vector<Case>& cases);

// One field's text as its body lines (each ending in a newline).
std::string WriteBody(std::string_view text);

// Every case of the *.test files of dir, files in name order; a fault is
// appended to *errors.
std::vector<Case> LoadDir(const std::string& dir, std::vector<std::string>* errors);

// The statements of a fixture: split at a ";" that ends a line.
std::vector<std::string> FixtureStatements(const std::string& text);

// Whether sql has an ORDER BY outside every parenthesis: its rows then come
// in an order.
bool OutermostOrderBy(std::string_view sql);

}  // namespace casefile
