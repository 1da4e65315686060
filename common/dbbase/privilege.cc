/*
 * Maps a statement priority to the keyword to print, which for NoPriority is an empty text.
 */
#include "common/dbbase/privilege.h"

#include "common/errors/errors.h"

namespace quorin::common::dbbase {

Result<std::string_view> PriorityKeyword(PriorityEnum p) {
  switch (p) {
    case NoPriority:
      return std::string_view();
    case LowPriority:
      return std::string_view("LOW_PRIORITY");
    case HighPriority:
      return std::string_view("HIGH_PRIORITY");
    case DelayedPriority:
      return std::string_view("DELAYED");
  }
  // The switch has no default, so a value cast from outside 0 to 3 ends up here.
  return Unexpected(errors::Errorf("未定义的 PriorityEnum 类型[%d]", static_cast<int64_t>(p)));
}

}  // namespace quorin::common::dbbase
