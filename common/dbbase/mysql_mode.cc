/*
 * Reads a mode list from left to right, collecting bits until the text ends or an unknown item
 * stops it.
 */
#include "common/dbbase/mysql_mode.h"

#include "common/dbbase/errname.h"

namespace quorin::common::dbbase {

std::pair<SQLMode, quorin::Error> GetSQLMode(std::string_view s) {
  SQLMode mode;
  while (true) {
    size_t comma = s.find(',');
    std::string_view item = s.substr(0, comma);
    if (const SQLMode* bit = Str2SQLMode.find(item)) {
      mode |= *bit;
    } else if (!item.empty()) {
      return {mode, newInvalidModeErr(item)};
    }
    if (comma == std::string_view::npos) break;
    // The break must come first: npos + 1 wraps to 0, and the last item would be read forever.
    s.remove_prefix(comma + 1);
  }
  return {mode, quorin::Error()};
}

}  // namespace quorin::common::dbbase
