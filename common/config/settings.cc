/*
 * Finds a setting's table row by exact key, using a hash index built on the first call whose keys
 * and pointers refer into kSettings.
 */
#include "common/config/settings.h"

#include <unordered_map>

namespace quorin::common::config {

const SettingRow* FindSetting(std::string_view key) {
  static const std::unordered_map<std::string_view, const SettingRow*> byKey = [] {
    std::unordered_map<std::string_view, const SettingRow*> m;
    for (const SettingRow& row : kSettings) m.emplace(row.key, &row);
    return m;
  }();
  auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : it->second;
}

}  // namespace quorin::common::config
