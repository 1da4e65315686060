// The lookup maps derived from list-valued settings.
//
// Each map is an immutable snapshot: a rebuild makes a new object and installs
// it whole, so a reader sees either the old or the new map, never a part of
// one. Readers take a snapshot with Get and use it without a lock for as long
// as they hold it; the printing context takes one per statement.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

namespace quorin::common {

// Hash that lets sets of std::string be searched with a std::string_view.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

// Lower-case words.
using KeywordSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
// Table to (column to precision).
using OnUpdateColumns =
    std::map<std::string, std::map<std::string, int64_t, std::less<>>, std::less<>>;
// Table to column.
using AutoIncrementColumns = std::map<std::string, std::string, std::less<>>;
// Table to (column to type text).
using ReplaceDatatypeColumns =
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;
// Table to set of columns.
using TableColumnSets = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;

// Holder of one derived map.
template <class T>
class DerivedMap {
 public:
  using Snapshot = std::shared_ptr<const T>;

  constexpr DerivedMap() = default;
  DerivedMap(const DerivedMap&) = delete;
  DerivedMap& operator=(const DerivedMap&) = delete;

  // The installed map; an empty one when nothing was installed.
  Snapshot Get() const {
    Snapshot s = current_.load(std::memory_order_acquire);
    return s ? s : Empty();
  }

  // Replaces the map whole. A null snapshot installs the empty map.
  void Install(Snapshot next) { current_.store(std::move(next), std::memory_order_release); }
  void Install(T next) { Install(std::make_shared<const T>(std::move(next))); }

 private:
  static const Snapshot& Empty() {
    static const Snapshot empty = std::make_shared<const T>();
    return empty;
  }

  std::atomic<Snapshot> current_;
};

extern DerivedMap<KeywordSet> KeywordDoubleQuotesMap;
extern DerivedMap<OnUpdateColumns> OnUpdateColumnMap;
extern DerivedMap<AutoIncrementColumns> AutoIncrementColumnMap;
extern DerivedMap<ReplaceDatatypeColumns> TableColumnReplaceDatatypeMap;
extern DerivedMap<TableColumnSets> NullTableColumnsMap;
extern DerivedMap<TableColumnSets> TableColumnUpperCaseMap;

}  // namespace quorin::common
