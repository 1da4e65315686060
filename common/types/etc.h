// Type names by type code for each target series, the reverse lookup, and the
// error templates of the type package.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/dbbase/errname.h"
#include "common/errors/coded_error.h"
#include "common/terror/terror.h"

namespace quorin::common::format {
struct DialectRow;
}  // namespace quorin::common::format

namespace quorin::common::types {

// Error templates of class "types". Inline so that every file that uses one
// sees it initialised before its own load-time objects.
inline const errors::Error ErrDataOutOfRange = terror::ClassTypes.NewStd(dbbase::ErrDataOutOfRange);
inline const errors::Error ErrTruncatedWrongValue =
    terror::ClassTypes.NewStd(dbbase::ErrTruncatedWrongValue);
inline const errors::Error ErrIllegalValueForType =
    terror::ClassTypes.NewStd(dbbase::ErrIllegalValueForType);

// A code-to-name table: position = type code, empty = no name.
using TypeNameTable = std::array<std::string_view, 256>;

// MySQL-series names and Oracle-series names; both name the same 70 codes.
extern const TypeNameTable type2Str;
extern const TypeNameTable type2OraStr;

// Lower-case type name to code, sorted by name.
struct NameCode {
  std::string_view name;
  uint8_t code;
};
extern const std::array<NameCode, 66> str2Type;

// The name of tp for the source dialect code and the target's row; empty when
// the code has no name there. The charset does not matter; inCast picks "text"
// over "clob" for the GaussDB Oracle targets. Throws std::out_of_range when the
// row's code is not a dialect code.
std::string_view TypeToStr(uint8_t tp, std::string_view charset, bool inCast, int32_t sourceCode,
                           const format::DialectRow& target);

// The MySQL-series name of tp whatever the target, or "unknown data type".
std::string_view GetType2Str(uint8_t tp);

// The code of a character type name (any letter case; CHAR and CHARACTER count
// as VARCHAR, NCHAR as NVARCHAR2), 0 when the name is unknown.
uint8_t StrToCharType(std::string_view name);

}  // namespace quorin::common::types
