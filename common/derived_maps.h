// The lookup maps derived from list-valued settings.
//
// Each map is an immutable snapshot: a rebuild makes a new object and installs
// it whole, so a reader sees either the old or the new map, never a part of
// one. Readers take the installed map with Get and use it without a lock; the
// printing context takes it once per statement.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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
// Readers take the installed map with one atomic load: no lock and no
// reference count on the translation path. An installed map is never changed
// and never freed while the process runs (a replaced one is retired, not
// deleted), so a reader may keep using what Get returned; rebuilds happen only
// at start-up, on reload and when a host writes the setting, so the retired
// maps stay few.
template <class T>
class DerivedMap {
 public:
  constexpr DerivedMap() = default;
  DerivedMap(const DerivedMap&) = delete;
  DerivedMap& operator=(const DerivedMap&) = delete;

  // The installed map; an empty one when nothing was installed.
  const T& Get() const {
    const T* p = current_.load(std::memory_order_acquire);
    return p != nullptr ? *p : Empty();
  }

  // Replaces the map whole; null installs the empty map.
  void Install(std::shared_ptr<const T> next) {
    std::lock_guard<std::mutex> lock(mu_);
    const T* p = next.get();
    if (next) retired_.push_back(std::move(next));
    current_.store(p, std::memory_order_release);
  }
  void Install(T next) { Install(std::make_shared<const T>(std::move(next))); }

 private:
  static const T& Empty() {
    static const T empty;
    return empty;
  }

  std::atomic<const T*> current_{nullptr};
  std::mutex mu_;  // writers only
  std::vector<std::shared_ptr<const T>> retired_;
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
