// Normal forms of PL/SQL identifiers and their printing, bare or quoted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorin::oracle_parser::plsql::parser::lexbase {

// Flags of identifier printing; only EncBareIdentifiers changes what
// EncodeRestrictedSQLIdent writes.
using EncodeFlags = int64_t;
inline constexpr EncodeFlags EncNoFlags = 0;
inline constexpr EncodeFlags EncBareStrings = 2;
inline constexpr EncodeFlags EncBareIdentifiers = 4;
inline constexpr EncodeFlags EncBareReservedKeywords = 8;
inline constexpr EncodeFlags EncFirstFreeFlagBit = 16;

// An unquoted identifier: Unicode simple lower-case mapping (U+0130 and
// U+0131 become "i", an invalid byte U+FFFD), then NFC when not ASCII.
std::string NormalizeName(std::string_view s);
// A quoted identifier: NFC when not ASCII; the letter case stays.
std::string NormalizeString(std::string_view s);
// Whether s may print without quotes.
bool IsBareIdentifier(std::string_view s);
// Appends s bare when EncBareIdentifiers is set or s is bare, else quoted.
void EncodeRestrictedSQLIdent(std::string& buf, std::string_view s, EncodeFlags flags);
// Appends s between double quotes, each inner double quote doubled.
void EncodeEscapedSQLIdent(std::string& buf, std::string_view s);

}  // namespace quorin::oracle_parser::plsql::parser::lexbase
