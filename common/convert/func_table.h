// Function tables: a row per lower-case function name, with the handler
// that converts a call and the argument-count rule checked before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace quorin::common::convert {

// An argument-count rule: at least Min, at most Max (Max < 0: no limit); a
// call outside it fails with "函数 " + name + Suffix.
struct Arity {
  int Min;
  int Max;
  std::string_view Suffix;
  constexpr bool Holds(std::size_t n) const {
    return n >= static_cast<std::size_t>(Min) && (Max < 0 || n <= static_cast<std::size_t>(Max));
  }
};

inline constexpr Arity kExactly0{0, 0, " 的参数数量应该是 0，建议：移除所有参数以满足目标库要求"};
inline constexpr Arity kExactly1{
    1, 1, " 的参数数量应该是 1，建议：将调用参数调整为 1 个以满足目标库要求"};
inline constexpr Arity kExactly2{2, 2, " 的参数数量应该是 2，建议：调整调用仅保留 2 个参数"};
inline constexpr Arity kAtLeast1{1, -1,
                                 " 的参数数量应该至少是 1，建议：确保函数调用至少提供 1 个参数"};
inline constexpr Arity kAtLeast2{2, -1,
                                 " 的参数数量应该至少是 2，建议：按目标库函数签名补齐缺失的参数"};
inline constexpr Arity kAtLeast3{3, -1,
                                 " 的参数数量应该至少是 3，建议：按目标库函数签名补齐缺失的参数"};

// A package function that a converter's table converts under its bare name
// (both texts in lower case; an empty name: every function of the package).
struct PackageFunc {
  std::string_view Package;
  std::string_view Name;
};

// DBMS_RANDOM.VALUE and DBMS_RANDOM.RANDOM, under the keys value and random.
inline constexpr PackageFunc kDbmsRandomFuncs[] = {{"dbms_random", "value"},
                                                   {"dbms_random", "random"}};
// Oracle's: the same and the built-ins called through SYS (SYS.SUBSTR).
inline constexpr PackageFunc kOracleSystemFuncs[] = {
    {"dbms_random", "value"}, {"dbms_random", "random"}, {"sys", ""}};

// Whether a call written with schema (as written) and the lower-case name
// is a stored function of that schema, printed as written and never given a
// built-in's rewrite: any call with a schema but the functions of packages
// (a schema compared without ASCII letter case).
constexpr bool IsUserFuncCall(std::string_view schema, std::string_view name,
                              std::span<const PackageFunc> packages = {}) {
  if (schema.empty()) return false;
  for (const PackageFunc& p : packages) {
    if ((!p.Name.empty() && p.Name != name) || p.Package.size() != schema.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < schema.size(); i++) {
      char c = schema[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      same = c == p.Package[i];
    }
    if (same) return false;
  }
  return true;
}

// Handler null: the table's default copy, after the rule.
template <class Handler>
struct FuncRow {
  std::string_view Key;
  Handler Fn = nullptr;
  const Arity* Rule = nullptr;
};

// Rows by key in an open-addressing table: a key's hash reads at most its
// first and last eight bytes and its length, so that a look-up takes no
// byte loop and, for a key that is not there, mostly no text compare.
template <class Handler>
class FuncTable {
 public:
  using Row = FuncRow<Handler>;

  FuncTable() = default;
  FuncTable(std::initializer_list<Row> rows) {
    Add(std::span<const Row>(rows.begin(), rows.size()));
  }
  // The slots point at the rows, which a move keeps where they are.
  FuncTable(FuncTable&&) = default;
  FuncTable& operator=(FuncTable&&) = default;
  FuncTable(const FuncTable&) = delete;
  FuncTable& operator=(const FuncTable&) = delete;

  // Adds rows; a key already there keeps its first row.
  void Add(std::span<const Row> rows) {
    for (const Row& r : rows) {
      if (Find(r.Key) != nullptr) continue;
      rows_.push_back(r);
      if (2 * rows_.size() > slots_.size()) {
        rehash(slots_.empty() ? 16 : 2 * slots_.size());
      } else {
        place(rows_.back());
      }
    }
  }
  // The row of a key, or null. Out of line: a caller's test before it stays
  // a light path.
  [[gnu::noinline]] const Row* Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    const uint64_t h = hashOf(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.row == nullptr) return nullptr;
      if (s.hash == h && s.row->Key == key) return s.row;
    }
  }
  std::size_t size() const { return rows_.size(); }

 private:
  // An empty slot has no row.
  struct Slot {
    uint64_t hash = 0;
    const Row* row = nullptr;
  };

  static uint64_t load(const char* p, std::size_t n) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
  }
  static uint64_t hashOf(std::string_view key) {
    const char* p = key.data();
    const std::size_t n = key.size();
    uint64_t a = 0;
    uint64_t b = 0;
    if (n >= 8) {
      a = load(p, 8);
      b = load(p + n - 8, 8);
    } else if (n >= 4) {
      a = load(p, 4);
      b = load(p + n - 4, 4);
    } else if (n > 0) {
      a = static_cast<unsigned char>(p[0]) |
          static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
          static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    uint64_t h = (a ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    h ^= (b + n) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
  }
  void place(const Row& r) {
    const uint64_t h = hashOf(r.Key);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = h & mask;
    while (slots_[i].row != nullptr) i = (i + 1) & mask;
    slots_[i] = Slot{h, &r};
  }
  void rehash(std::size_t n) {
    slots_.assign(n, Slot{});
    for (const Row& r : rows_) place(r);
  }

  // A deque: adding rows moves none of them.
  std::deque<Row> rows_;
  std::vector<Slot> slots_;
};

}  // namespace quorin::common::convert
