// The lookup maps derived from list-valued settings.
//
// Each map is an immutable snapshot: a rebuild makes a new object and installs
// it whole, so a reader sees either the old or the new map, never a part of
// one. Readers take the installed map with Get inside a ReadGuard and use it
// without a lock; the printing context takes it once per statement.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/config/generation.h"
#include "common/config/reclaim.h"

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
//
// Readers take the installed map with one atomic load, inside a ReadGuard
// (every request holds one): no lock and no reference count on the
// translation path. An installed map is never changed; a replaced one is
// freed once no reader can hold it. Each map remembers the setting text it
// was built from, so a write that leaves the text as it was rebuilds nothing.
template <class T>
class DerivedMap {
 public:
  DerivedMap() = default;
  DerivedMap(const DerivedMap&) = delete;
  DerivedMap& operator=(const DerivedMap&) = delete;

  // The installed map, an empty one when nothing was installed; valid while
  // the caller's ReadGuard lasts.
  const T& Get() const {
    const Built* b = current_.Get();
    return b != nullptr ? b->map : Empty();
  }

  // Whether the installed map was built from source.
  bool BuiltFrom(std::string_view source) const {
    config::ReadGuard guard;
    const Built* b = current_.Get();
    return b != nullptr && b->source == source;
  }

  // Replaces the map whole with next, built from source; bumps the settings
  // generation around the change.
  void Install(T next, std::string_view source = {}) {
    auto b = std::make_unique<const Built>(Built{std::string(source), std::move(next)});
    config::GenerationBump bump;
    current_.Install(std::move(b));
  }
  // Back to nothing installed: Get answers the empty map, and any text rebuilds.
  void Install(std::nullptr_t) {
    config::GenerationBump bump;
    current_.Install(nullptr);
  }

 private:
  struct Built {
    std::string source;
    T map;
  };
  static const T& Empty() {
    static const T empty;
    return empty;
  }

  config::Published<Built> current_;
};

// The keyword double-quote set with filters over its ASCII words (their
// lengths and first bytes), computed once when the set is installed, so most
// identifiers are answered without a lookup.
class KeywordQuoteSet : public KeywordSet {
 public:
  KeywordQuoteSet() = default;
  KeywordQuoteSet(KeywordSet words);  // NOLINT: installers pass plain sets
  // False when no ASCII word has the length and first byte of lowerAscii
  // (lower-case ASCII text): then the set cannot hold it.
  bool MayHold(std::string_view lowerAscii) const {
    if (lowerAscii.empty()) return false;
    if ((lengths_ >> (lowerAscii.size() < 63 ? lowerAscii.size() : 63) & 1) == 0) return false;
    auto first = static_cast<unsigned char>(lowerAscii[0]);
    return (first_[first >> 6] >> (first & 63) & 1) != 0;
  }

 private:
  uint64_t lengths_ = 0;
  uint64_t first_[2] = {0, 0};
};

extern DerivedMap<KeywordQuoteSet> KeywordDoubleQuotesMap;
extern DerivedMap<OnUpdateColumns> OnUpdateColumnMap;
extern DerivedMap<AutoIncrementColumns> AutoIncrementColumnMap;
extern DerivedMap<ReplaceDatatypeColumns> TableColumnReplaceDatatypeMap;
extern DerivedMap<TableColumnSets> NullTableColumnsMap;
extern DerivedMap<TableColumnSets> TableColumnUpperCaseMap;

}  // namespace quorin::common
