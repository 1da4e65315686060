// Oracle dictionary views and their columns that hold names.
#pragma once

#include <span>
#include <string_view>

namespace quorin::common::constant {

// The name columns of an upper-case view name; empty for a view not in the table.
// found is set to whether the view is in the table.
std::span<const std::string_view> enumSysObject(std::string_view view, bool* found = nullptr);

}  // namespace quorin::common::constant
