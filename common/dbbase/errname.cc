#include <algorithm>
#include <array>

#include "common/dbbase/errname.h"
#include "common/errors/errors.h"

namespace quorin::common::dbbase {

namespace {

struct Row {
  uint16_t code;
  std::string_view raw;
};

// Sorted by code.
constexpr Row kRows[] = {
    {ErrParse, "%s %s"},
    {ErrInvalidDefault, "Invalid default value for '%-.192s'"},
    {ErrWrongFieldTerminators, "Field separator argument is not what is expected; check the manual"},
    {ErrUnknownCharacterSet, "Unknown character set: '%-.64s'"},
    {ErrSyntax, "You have an error in your SQL syntax; check the manual that corresponds to your Oracle server version for the right syntax to use"},
    {ErrWrongArguments, "Incorrect arguments to %s"},
    {ErrWrongUsage, "Incorrect usage of %s and %s"},
    {ErrWrongValueForVar, "Variable '%-.64s' can't be set to the value of '%-.200s'"},
    {ErrCollationCharsetMismatch, "COLLATION '%s' is not valid for CHARACTER SET '%s'"},
    {ErrUnknownCollation, "Unknown collation: '%-.64s'"},
    {ErrWarnDeprecatedSyntax, "'%s' is deprecated and will be removed in a future release. Please use %s instead"},
    {ErrTruncatedWrongValue, "Truncated incorrect %-.64s value: '%-.128s'"},
    {ErrInvalidCharacterString, "Invalid %s character string: '%.64s'"},
    {ErrIllegalValueForType, "Illegal %s '%-.192s' value found during parsing"},
    {ErrTooBigPrecision, "Too big precision %d specified for column '%-.192s'. Maximum is %d."},
    {ErrTooBigDisplaywidth, "Display width out of range for column '%-.192s' (max = %d)"},
    {ErrPartitionRequiresValues, "Syntax : %-.64s PARTITIONING requires definition of VALUES %-.64s for each partition"},
    {ErrPartitionWrongValues, "Only %-.64s PARTITIONING can use VALUES %-.64s in partition definition"},
    {ErrPartitionWrongNoPart, "Wrong number of partitions defined, mismatch with previous setting"},
    {ErrPartitionWrongNoSubpart, "Wrong number of subpartitions defined, mismatch with previous setting"},
    {ErrPartitionsMustBeDefined, "For %-.64s partitions each partition must be defined"},
    {ErrSubpartition, "It is only possible to mix RANGE/LIST partitioning with HASH/KEY partitioning for subpartitioning"},
    {ErrNoParts, "Number of %-.64s = 0 is not an allowed value"},
    {ErrWrongValue, "Incorrect %-.32s value: '%-.128s'"},
    {ErrPartitionColumnList, "Inconsistency in usage of column lists for partitioning"},
    {ErrTooManyValues, "Cannot have more than one value for this type of %-.64s partitioning"},
    {ErrRowSinglePartitionField, "Row expressions in VALUES IN only allowed for multi-field column partitioning"},
    {ErrWarnDeprecatedSyntaxNoReplacement, "'%s' is deprecated and will be removed in a future release."},
    {ErrDataOutOfRange, "%s value is out of range in '%s'"},
    {ErrUnknownAlterAlgorithm, "Unknown ALGORITHM '%s'"},
    {ErrUnknownAlterLock, "Unknown LOCK type '%s'"},
    {ErrInvalidYearColumnLength, "Supports only YEAR or YEAR(4) column"},
    {ErrWrongPartitionTypeExpectedSystemTime, "Wrong partitioning type, expected type: `SYSTEM_TIME`"},
    {ErrSystemVersioningWrongPartitions, "Wrong Partitions: must have at least one HISTORY and exactly one last CURRENT"},
    {ErrWarnOptimizerHintUnsupportedHint, "Optimizer hint %s is not supported by VeZA and is ignored"},
    {ErrWarnOptimizerHintInvalidToken, "Cannot use %s '%s' (tok = %d) in an optimizer hint"},
    {ErrWarnMemoryQuotaOverflow, "Max value of MEMORY_QUOTA is %d bytes, ignore this invalid limit"},
    {ErrWarnOptimizerHintParseError, "Optimizer hint syntax error at %v"},
    {ErrWarnOptimizerHintInvalidInteger, "integer value is out of range in '%s'"},
};

static_assert(std::is_sorted(std::begin(kRows), std::end(kRows),
                             [](const Row& a, const Row& b) { return a.code < b.code; }));

const std::vector<ErrMessage>& Entries() {
  static const std::vector<ErrMessage> entries = [] {
    std::vector<ErrMessage> v;
    for (const auto& r : kRows) v.push_back(ErrMessage{std::string(r.raw), {}});
    return v;
  }();
  return entries;
}

}  // namespace

ErrMessage Message(std::string format, std::vector<int> redactArgPos) {
  return ErrMessage{std::move(format), std::move(redactArgPos)};
}

const ErrMessage* MySQLErrName(uint16_t code) {
  auto it = std::lower_bound(std::begin(kRows), std::end(kRows), code,
                             [](const Row& r, uint16_t c) { return r.code < c; });
  if (it == std::end(kRows) || it->code != code) return nullptr;
  return &Entries()[static_cast<size_t>(it - std::begin(kRows))];
}

std::string_view MySQLState(uint16_t code) {
  if (code == ErrWrongValueForVar) return "42000";
  return "HY000";
}

std::string SQLError::Text() const {
  return strfmt::Sprintf("ERROR %d (%s): %s", Code, State, Message);
}

std::shared_ptr<SQLError> NewErr(uint16_t code, std::vector<strfmt::Arg> args) {
  auto e = std::make_shared<SQLError>();
  e->Code = code;
  e->State = std::string(MySQLState(code));
  if (const ErrMessage* row = MySQLErrName(code)) {
    if (errors::RedactLogEnabled.load(std::memory_order_relaxed)) {
      for (int pos : row->RedactArgPos) {
        if (pos >= 0 && static_cast<size_t>(pos) < args.size()) args[pos] = strfmt::Arg("?");
      }
    }
    e->Message = strfmt::Format(row->Raw, args);
  } else {
    // Arguments one after another; a blank only between two non-texts.
    for (size_t i = 0; i < args.size(); ++i) {
      if (i > 0 && args[i - 1].kind() != strfmt::Arg::Kind::Str &&
          args[i].kind() != strfmt::Arg::Kind::Str) {
        e->Message.push_back(' ');
      }
      strfmt::AppendValue(e->Message, args[i]);
    }
  }
  return e;
}

quorin::Error newInvalidModeErr(std::string_view mode) {
  return quorin::Error(NewErr(ErrWrongValueForVar, {strfmt::Arg("sql_mode"), strfmt::Arg(mode)}));
}

}  // namespace quorin::common::dbbase
