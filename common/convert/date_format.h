// MySQL date formats ('%Y-%m-%d') as Oracle format models ('YYYY-MM-DD'):
// the specifier tables, one per target and function family, and the scans.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/convert/result.h"

namespace quorin::common::convert {

// Format elements by the letter after '%'; empty: no such specifier.
using DateFormatMap = std::array<std::string_view, 128>;

extern const DateFormatMap MySQL_DATE_FORMAT_MAP;
extern const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_DM;
extern const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_DM8;
extern const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_ORACLE19C;
extern const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_OBORACLE;
extern const DateFormatMap MySQL_DATE_FORMAT_MAP_TO_OBORACLE_20;

// The whole format as one model meaning what the MySQL format means: '%%' is
// a '%', literal text other than blanks and -/,.;: is double-quoted; a
// specifier the table lacks or a '"' in literal text is refused.
Result<std::string> ConvDateFormatWithMap(std::string_view mysqlFormat, const DateFormatMap& m);
Result<std::string> ConvDateFormat2GaussdbOracle(std::string_view mysqlFormat);
Result<std::string> ConvDateFormat2Oracle19c(std::string_view mysqlFormat);

// One piece of a split format: a model for the format call, or text.
struct DateFormatPiece {
  bool IsText = false;
  std::string Text;
};

// The format split into runs of words holding specifiers (translated) and
// runs of literal words (their text, '%%' one '%').
Result<std::vector<DateFormatPiece>> ConvDateFormatSplit(std::string_view mysqlFormat,
                                                         const DateFormatMap& m);

// TypeDate, TypeDuration or TypeDatetime: what a value of the format holds.
uint8_t getMysqlDateTypeFromFormat(std::string_view format);

}  // namespace quorin::common::convert
