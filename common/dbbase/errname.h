// The MySQL-style error catalogue: the message format of every error code the
// library builds coded errors from, and the self-contained SQL error record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors/error.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::dbbase {

// Error codes of the catalogue.
inline constexpr uint16_t ErrParse = 1064;
inline constexpr uint16_t ErrInvalidDefault = 1067;
inline constexpr uint16_t ErrWrongFieldTerminators = 1083;
inline constexpr uint16_t ErrUnknownCharacterSet = 1115;
inline constexpr uint16_t ErrSyntax = 1149;
inline constexpr uint16_t ErrWrongArguments = 1210;
inline constexpr uint16_t ErrWrongUsage = 1221;
inline constexpr uint16_t ErrWrongValueForVar = 1231;
inline constexpr uint16_t ErrCollationCharsetMismatch = 1253;
inline constexpr uint16_t ErrUnknownCollation = 1273;
inline constexpr uint16_t ErrWarnDeprecatedSyntax = 1287;
inline constexpr uint16_t ErrTruncatedWrongValue = 1292;
inline constexpr uint16_t ErrInvalidCharacterString = 1300;
inline constexpr uint16_t ErrIllegalValueForType = 1367;
inline constexpr uint16_t ErrTooBigPrecision = 1426;
inline constexpr uint16_t ErrTooBigDisplaywidth = 1439;
inline constexpr uint16_t ErrPartitionRequiresValues = 1479;
inline constexpr uint16_t ErrPartitionWrongValues = 1480;
inline constexpr uint16_t ErrPartitionWrongNoPart = 1484;
inline constexpr uint16_t ErrPartitionWrongNoSubpart = 1485;
inline constexpr uint16_t ErrPartitionsMustBeDefined = 1492;
inline constexpr uint16_t ErrSubpartition = 1500;
inline constexpr uint16_t ErrNoParts = 1504;
inline constexpr uint16_t ErrWrongValue = 1525;
inline constexpr uint16_t ErrPartitionColumnList = 1653;
inline constexpr uint16_t ErrTooManyValues = 1657;
inline constexpr uint16_t ErrRowSinglePartitionField = 1658;
inline constexpr uint16_t ErrWarnDeprecatedSyntaxNoReplacement = 1681;
inline constexpr uint16_t ErrDataOutOfRange = 1690;
inline constexpr uint16_t ErrUnknownAlterAlgorithm = 1800;
inline constexpr uint16_t ErrUnknownAlterLock = 1801;
inline constexpr uint16_t ErrInvalidYearColumnLength = 1818;
inline constexpr uint16_t ErrWrongPartitionTypeExpectedSystemTime = 4113;
inline constexpr uint16_t ErrSystemVersioningWrongPartitions = 4128;
inline constexpr uint16_t ErrWarnOptimizerHintUnsupportedHint = 8061;
inline constexpr uint16_t ErrWarnOptimizerHintInvalidToken = 8062;
inline constexpr uint16_t ErrWarnMemoryQuotaOverflow = 8063;
inline constexpr uint16_t ErrWarnOptimizerHintParseError = 8064;
inline constexpr uint16_t ErrWarnOptimizerHintInvalidInteger = 8065;

// One catalogue entry: the printf-style format and the argument positions
// that log redaction replaces by "?".
struct ErrMessage {
  std::string Raw;
  std::vector<int> RedactArgPos;
};

// A new entry holding format and positions.
ErrMessage Message(std::string format, std::vector<int> redactArgPos = {});

// The catalogue entry of code, or null when the code has no row.
const ErrMessage* MySQLErrName(uint16_t code);

// The SQLSTATE of code ("HY000" when the code has no row).
std::string_view MySQLState(uint16_t code);

// A self-contained SQL error: "ERROR %d (%s): %s".
class SQLError final : public ErrorBase {
 public:
  uint16_t Code = 0;
  std::string Message;
  std::string State;

  std::string Text() const override;
  std::string_view TypeName() const override { return "*dbbase.SQLError"; }
};

// A new SQLError for code formatted from args; never fails.
std::shared_ptr<SQLError> NewErr(uint16_t code, std::vector<strfmt::Arg> args);

// The error of a rejected SQL mode text (code 1231, "sql_mode" and the text).
quorin::Error newInvalidModeErr(std::string_view mode);

}  // namespace quorin::common::dbbase
