// Cuts an Oracle script into statement units, comments, quoted texts and
// SQL*Plus command lines, so that each statement can be translated on its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin::oracle_parser {

// Unit types.
inline constexpr int kSplitSql = 0;          // statement or PL/SQL block
inline constexpr int kSplitLineComment = 1;  // "--" to the end of the line
inline constexpr int kSplitBlockComment = 2;
inline constexpr int kSplitQuoted = 3;        // '...'
inline constexpr int kSplitDoubleQuoted = 4;  // "..."
inline constexpr int kSplitPrompt = 5;        // PROMPT or another SQL*Plus command line
inline constexpr int kSplitQQuoted = 6;       // q'[...]'

struct SplitStmtUnit {
  int Type = kSplitSql;
  std::string Stmt;  // the unit's bytes as consumed (invalid UTF-8 kept as it is)

  friend bool operator==(const SplitStmtUnit&, const SplitStmtUnit&) = default;
};

// The units of sql in script order; white space between units belongs to none.
// With pureSlashIgnore, units holding only a lone "/" line are left out.
// Never fails; runs in time linear in the length of sql.
std::vector<SplitStmtUnit> SplitOracleSql(std::string_view sql, bool pureSlashIgnore = false);
// The same units handed to onUnit one by one as views into sql, none kept.
void ForEachOracleSqlUnit(std::string_view sql, bool pureSlashIgnore,
                          const std::function<void(int type, std::string_view stmt)>& onUnit);

}  // namespace quorin::oracle_parser
