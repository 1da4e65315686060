// Oracle datetime format models and Perl-style regular-expression escapes,
// translated for the MySQL family; shared by the converters whose source
// texts carry them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin::family::to_mysql {

// The tokens of a format model: format words in upper case, single
// punctuation characters, and runs of literal characters as written. With
// wordStartCloses, a letter that starts a word ends the literal run before
// it even where no word follows ('HH' gives 'H', 'H').
std::vector<std::string> OracleDateFormatLex(std::string_view fmt, bool wordStartCloses = false);
// The MySQL specifier of a token, or none for a token that is neither a
// translatable word nor punctuation (FF translates only when parsing a
// timestamp, MON only when parsing).
std::optional<std::string_view> TranslateDateToken(std::string_view token, bool timestamp,
                                                   bool parse = false);

// A pattern with the Perl-style class escapes (\d, \w, \s and their
// negations, \A, \Z) as POSIX classes; bracket expressions are copied.
std::string transformOracleRegexToMysqlRegex(std::string_view pat);

}  // namespace quorin::family::to_mysql
