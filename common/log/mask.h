// Masking of passwords in texts that are logged or echoed.
#pragma once

#include <string>
#include <string_view>

namespace quorin::common::log {

inline constexpr std::string_view kPasswordMask = "******";

// The text with the value of every "password" member (any letter case, at
// any depth) replaced by "******". Works on text that is not valid JSON as
// well: keys in double or single quotes or bare, followed by ":", are found
// by a scan, and an unterminated value is masked to the end of the text.
std::string MaskPasswordJSON(std::string_view text);

// The SQL text with the password of every IDENTIFIED BY clause masked:
// IDENTIFIED [WITH <plugin>] BY [PASSWORD | VALUES] <pw> [REPLACE <old>] and
// IDENTIFIED WITH <plugin> AS <hash>. Quoted passwords keep their quotes.
// Text inside literals and comments is left alone.
std::string MaskSQLPassword(std::string_view sql);

}  // namespace quorin::common::log
