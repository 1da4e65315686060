/*
 * Answers the default length and scale of a type code from two tables, one for columns and one for
 * CAST targets. The rows are written as short lists and spread at compile time into arrays indexed
 * by the code, so a lookup is a single array read.
 */
#include "common/dbbase/type.h"

#include <array>
#include <cstddef>

namespace quorin::common::dbbase {

namespace {

struct lengthRow {
  uint8_t tp;
  lengthAndDecimal v;
};

// Row order does not matter. TypeSet and TypeEnum have no default length but do have scale 0,
// which sets them apart from a code without a row.
constexpr std::array<lengthRow, 25> defaultLengthAndDecimal = {{
    {TypeBit, {1, 0}},
    {TypeTiny, {4, 0}},
    {TypeShort, {6, 0}},
    {TypeInt24, {9, 0}},
    {TypeInt, {11, 0}},
    {TypeLonglong, {20, 0}},
    {TypeDouble, {22, -1}},
    {TypeFloat, {12, -1}},
    {TypeNewDecimal, {10, 0}},
    {TypeDuration, {10, 0}},
    {TypeDate, {10, 0}},
    {TypeTimestamp, {19, 0}},
    {TypeDatetime, {19, 0}},
    {TypeYear, {4, 0}},
    {TypeString, {1, 0}},
    {TypeVarchar, {5, 0}},
    {TypeVarString, {5, 0}},
    {TypeTinyBlob, {255, 0}},
    {TypeBlob, {65535, 0}},
    {TypeMediumBlob, {16777215, 0}},
    {TypeLongBlob, {4294967295, 0}},
    {TypeJSON, {4294967295, 0}},
    {TypeNull, {0, 0}},
    {TypeSet, {-1, 0}},
    {TypeEnum, {-1, 0}},
}};

// Kept apart because some types differ under CAST: TypeLonglong is 22 long here and 20 above.
constexpr std::array<lengthRow, 9> defaultLengthAndDecimalForCast = {{
    {TypeString, {0, -1}},
    {TypeDate, {10, 0}},
    {TypeDatetime, {19, 0}},
    {TypeNewDecimal, {10, 0}},
    {TypeDuration, {10, 0}},
    {TypeLonglong, {22, 0}},
    {TypeDouble, {22, -1}},
    {TypeFloat, {12, -1}},
    {TypeJSON, {4194304, 0}},
}};

// Direct index from code to row, built at compile time.
template <std::size_t N>
constexpr std::array<lengthAndDecimal, 256> indexed(const std::array<lengthRow, N>& rows) {
  // With 256 slots every uint8_t is a valid index, so the lookups need no range check.
  std::array<lengthAndDecimal, 256> out{};
  // Must run before the rows are copied in. Slots left at zero would read as (0, 0), which is the
  // real entry of TypeNull.
  for (auto& v : out) v = {-1, -1};
  for (const auto& r : rows) out[r.tp] = r.v;
  return out;
}

constexpr auto kDefault = indexed(defaultLengthAndDecimal);
constexpr auto kDefaultForCast = indexed(defaultLengthAndDecimalForCast);

}  // namespace

std::pair<int64_t, int64_t> GetDefaultFieldLengthAndDecimal(uint8_t tp) {
  return {kDefault[tp].length, kDefault[tp].decimal};
}

std::pair<int64_t, int64_t> GetDefaultFieldLengthAndDecimalForCast(uint8_t tp) {
  return {kDefaultForCast[tp].length, kDefaultForCast[tp].decimal};
}

}  // namespace quorin::common::dbbase
