// SQL modes: the bit set, its names and the reading of a mode list.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "common/dbbase/const_map.h"
#include "common/errors/error.h"

namespace quorin::common::dbbase {

// A set of SQL modes, one bit each.
class SQLMode {
 public:
  // Starts as the empty set, equal to ModeNone.
  constexpr SQLMode() = default;
  // Explicit, so that a plain integer does not turn into a mode set unnoticed. The value is taken
  // as it is, including bits that have no name in Str2SQLMode.
  constexpr explicit SQLMode(int64_t v) : v_(v) {}

  constexpr int64_t value() const { return v_; }

  // These tests spell the bits as literals, since the Mode constants are declared only after the
  // class. A bit that changes must change in both places. Some modes, such as ModeOracle, have a
  // constant but no test here.
  constexpr bool HasRealAsFloatMode() const { return has(0x1); }
  constexpr bool HasPipesAsConcatMode() const { return has(0x2); }
  constexpr bool HasANSIQuotesMode() const { return has(0x4); }
  constexpr bool HasIgnoreSpaceMode() const { return has(0x8); }
  constexpr bool HasOnlyFullGroupBy() const { return has(0x20); }
  constexpr bool HasNoUnsignedSubtractionMode() const { return has(0x40); }
  constexpr bool HasNoBackslashEscapesMode() const { return has(0x100000); }
  constexpr bool HasNoZeroInDateMode() const { return has(0x800000); }
  constexpr bool HasNoZeroDateMode() const { return has(0x1000000); }
  constexpr bool HasErrorForDivisionByZeroMode() const { return has(0x4000000); }
  constexpr bool HasNoAutoCreateUserMode() const { return has(0x10000000); }
  constexpr bool HasHighNotPrecedenceMode() const { return has(0x20000000); }
  constexpr bool HasPadCharToFullLengthMode() const { return has(0x80000000); }
  // Bit 32 and the one after it do not fit in 32 bits, so a set must be stored and passed on as
  // int64_t.
  constexpr bool HasAllowInvalidDatesMode() const { return has(0x100000000); }
  constexpr bool HasBackQuotesMode() const { return has(0x200000000); }
  // STRICT_TRANS_TABLES or STRICT_ALL_TABLES.
  constexpr bool HasStrictMode() const { return (v_ & (0x200000 | 0x400000)) != 0; }

  friend constexpr SQLMode operator|(SQLMode a, SQLMode b) { return SQLMode(a.v_ | b.v_); }
  friend constexpr SQLMode operator&(SQLMode a, SQLMode b) { return SQLMode(a.v_ & b.v_); }
  // Flips all 64 bits, including those without a name, so the result serves as a mask rather than
  // as a set of its own. To drop a mode, combine it with &: 0x6 & ~0x4 leaves 0x2.
  friend constexpr SQLMode operator~(SQLMode a) { return SQLMode(~a.v_); }
  constexpr SQLMode& operator|=(SQLMode b) {
    v_ |= b.v_;
    return *this;
  }
  // Keeps only the modes that are in both sets; with a complement on the right, as in m &=
  // ~ModeANSIQuotes, it clears one mode.
  constexpr SQLMode& operator&=(SQLMode b) {
    v_ &= b.v_;
    return *this;
  }
  // Compares the whole stored value, so two sets that differ only in an unnamed bit are unequal.
  friend constexpr bool operator==(SQLMode a, SQLMode b) = default;

 private:
  // True as soon as one bit is shared, so a mask of several bits would ask for any of them, not
  // for all.
  constexpr bool has(int64_t bit) const { return (v_ & bit) != 0; }
  int64_t v_ = 0;
};

// The empty set. It has no row in Str2SQLMode, so no mode text names it; an empty text yields it.
inline constexpr SQLMode ModeNone{0};
// From here on each constant takes the next free bit, from bit 0 up to bit 33 without a gap. A new
// mode also needs a row in Str2SQLMode, and a larger size there, before GetSQLMode can read it.
inline constexpr SQLMode ModeRealAsFloat{0x1};
inline constexpr SQLMode ModePipesAsConcat{0x2};
inline constexpr SQLMode ModeANSIQuotes{0x4};
inline constexpr SQLMode ModeIgnoreSpace{0x8};
inline constexpr SQLMode ModeNotUsed{0x10};
inline constexpr SQLMode ModeOnlyFullGroupBy{0x20};
inline constexpr SQLMode ModeNoUnsignedSubtraction{0x40};
inline constexpr SQLMode ModeNoDirInCreate{0x80};
inline constexpr SQLMode ModePostgreSQL{0x100};
inline constexpr SQLMode ModeOracle{0x200};
inline constexpr SQLMode ModeMsSQL{0x400};
inline constexpr SQLMode ModeDb2{0x800};
inline constexpr SQLMode ModeMaxdb{0x1000};
inline constexpr SQLMode ModeNoKeyOptions{0x2000};
inline constexpr SQLMode ModeNoTableOptions{0x4000};
inline constexpr SQLMode ModeNoFieldOptions{0x8000};
inline constexpr SQLMode ModeMySQL323{0x10000};
inline constexpr SQLMode ModeMySQL40{0x20000};
// Sets its own bit only: HasANSIQuotesMode and HasPipesAsConcatMode stay false for a set holding
// just this mode.
inline constexpr SQLMode ModeANSI{0x40000};
inline constexpr SQLMode ModeNoAutoValueOnZero{0x80000};
inline constexpr SQLMode ModeNoBackslashEscapes{0x100000};
// Either this bit or the next one is enough for HasStrictMode.
inline constexpr SQLMode ModeStrictTransTables{0x200000};
inline constexpr SQLMode ModeStrictAllTables{0x400000};
inline constexpr SQLMode ModeNoZeroInDate{0x800000};
inline constexpr SQLMode ModeNoZeroDate{0x1000000};
// Not the same mode as ModeAllowInvalidDates, which is bit 32; HasAllowInvalidDatesMode does not
// look at this one.
inline constexpr SQLMode ModeInvalidDates{0x2000000};
inline constexpr SQLMode ModeErrorForDivisionByZero{0x4000000};
// Does not bring the strict modes with it: HasStrictMode is false when only this bit is set.
inline constexpr SQLMode ModeTraditional{0x8000000};
inline constexpr SQLMode ModeNoAutoCreateUser{0x10000000};
inline constexpr SQLMode ModeHighNotPrecedence{0x20000000};
inline constexpr SQLMode ModeNoEngineSubstitution{0x40000000};
inline constexpr SQLMode ModePadCharToFullLength{0x80000000};
inline constexpr SQLMode ModeAllowInvalidDates{0x100000000};
inline constexpr SQLMode ModeBackQuotes{0x200000000};

// Mode name to its bit; ANSI and TRADITIONAL are single bits like the rest.
inline constexpr ConstMap<std::string_view, SQLMode, 34> Str2SQLMode{{{
    {"REAL_AS_FLOAT", ModeRealAsFloat},
    {"PIPES_AS_CONCAT", ModePipesAsConcat},
    {"ANSI_QUOTES", ModeANSIQuotes},
    {"IGNORE_SPACE", ModeIgnoreSpace},
    {"NOT_USED", ModeNotUsed},
    {"ONLY_FULL_GROUP_BY", ModeOnlyFullGroupBy},
    {"NO_UNSIGNED_SUBTRACTION", ModeNoUnsignedSubtraction},
    {"NO_DIR_IN_CREATE", ModeNoDirInCreate},
    {"POSTGRESQL", ModePostgreSQL},
    {"ORACLE", ModeOracle},
    {"MSSQL", ModeMsSQL},
    {"DB2", ModeDb2},
    {"MAXDB", ModeMaxdb},
    {"NO_KEY_OPTIONS", ModeNoKeyOptions},
    {"NO_TABLE_OPTIONS", ModeNoTableOptions},
    {"NO_FIELD_OPTIONS", ModeNoFieldOptions},
    {"MYSQL323", ModeMySQL323},
    {"MYSQL40", ModeMySQL40},
    {"ANSI", ModeANSI},
    {"NO_AUTO_VALUE_ON_ZERO", ModeNoAutoValueOnZero},
    {"NO_BACKSLASH_ESCAPES", ModeNoBackslashEscapes},
    {"STRICT_TRANS_TABLES", ModeStrictTransTables},
    {"STRICT_ALL_TABLES", ModeStrictAllTables},
    {"NO_ZERO_IN_DATE", ModeNoZeroInDate},
    {"NO_ZERO_DATE", ModeNoZeroDate},
    {"INVALID_DATES", ModeInvalidDates},
    {"ERROR_FOR_DIVISION_BY_ZERO", ModeErrorForDivisionByZero},
    {"TRADITIONAL", ModeTraditional},
    {"NO_AUTO_CREATE_USER", ModeNoAutoCreateUser},
    {"HIGH_NOT_PRECEDENCE", ModeHighNotPrecedence},
    {"NO_ENGINE_SUBSTITUTION", ModeNoEngineSubstitution},
    {"PAD_CHAR_TO_FULL_LENGTH", ModePadCharToFullLength},
    {"ALLOW_INVALID_DATES", ModeAllowInvalidDates},
    {"BACK_QUOTES", ModeBackQuotes},
}}};

// Reads a comma-separated list of exact mode names; empty items are skipped.
// On an unknown name: the set read so far and the 1231 error naming it.
std::pair<SQLMode, quorin::Error> GetSQLMode(std::string_view s);

}  // namespace quorin::common::dbbase
