// The converter list (converter_list.h) as constants: the converter and
// parser ids and one row per converter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/constant/db_type.h"
#include "common/convert/converter_list.h"

namespace quorin::common::convert {

// The parsers of source text.
enum class ParserId : uint8_t {
  Oracle,            // Oracle text, Oracle trees
  MySQLUsingOracle,  // MySQL text on the Oracle framework, MySQL trees
  LegacyMySQL,       // MySQL text, MySQL output trees
};
inline constexpr size_t kParserCount = 3;

// One per converter, in list order.
enum class ConverterId : uint8_t {
#define QUORIN_CONVERTER_ID(id, ...) id,
  QUORIN_CONVERTERS(QUORIN_CONVERTER_ID)
#undef QUORIN_CONVERTER_ID
};

struct ConverterRow {
  ConverterId Id;
  std::string_view Name;  // the id's name
  constant::DbType Source;
  ParserId Parser;
  constant::DbType Family;   // the dialect family of its output
  bool HasEntry;             // false while the converter is not written
  std::string_view Package;  // empty while the converter is not written
  std::span<const constant::DbType> Targets;
};

namespace converter_list {
using namespace constant;
#define QUORIN_ENTRY(ns, fn) true
#define QUORIN_NO_ENTRY false
#define QUORIN_CONVERTER_TARGETS(id, source, parser, family, entry, package, ...) \
  inline constexpr DbType id##Targets[] = {__VA_ARGS__};
QUORIN_CONVERTERS(QUORIN_CONVERTER_TARGETS)
#undef QUORIN_CONVERTER_TARGETS
#define QUORIN_CONVERTER_ROW(id, source, parser, family, entry, package, ...) \
  ConverterRow{ConverterId::id, #id, source, ParserId::parser, family, entry, package, id##Targets},
inline constexpr ConverterRow kRows[] = {QUORIN_CONVERTERS(QUORIN_CONVERTER_ROW)};
#undef QUORIN_CONVERTER_ROW
#undef QUORIN_ENTRY
#undef QUORIN_NO_ENTRY
}  // namespace converter_list

// A written converter names its package and a pending one none; no row
// names a target twice.
constexpr bool rowsWellFormed() {
  for (const ConverterRow& r : converter_list::kRows) {
    if (r.HasEntry == r.Package.empty()) return false;
    for (size_t i = 0; i < r.Targets.size(); ++i) {
      for (size_t j = i + 1; j < r.Targets.size(); ++j) {
        if (r.Targets[i] == r.Targets[j]) return false;
      }
    }
  }
  return true;
}
static_assert(rowsWellFormed(), "a converter row with an entry but no package, or a target twice");

// Every converter's row, by ConverterId.
inline constexpr std::span<const ConverterRow> Converters = converter_list::kRows;
inline constexpr size_t kConverterCount = std::size(converter_list::kRows);

constexpr const ConverterRow& ConverterOf(ConverterId id) {
  return Converters[static_cast<size_t>(id)];
}
// The target dialects routed to a converter.
constexpr std::span<const constant::DbType> TargetsOf(ConverterId id) {
  return ConverterOf(id).Targets;
}

}  // namespace quorin::common::convert
