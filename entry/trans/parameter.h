// The request and answer records of every translation and analysis call, and
// their text, binary and JSON forms.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors/error.h"
#include "common/strfmt/strfmt.h"

namespace quorin::entry::trans {

// One request. Formats with its field names for %+v, in field order.
struct VariableParameter final : common::strfmt::Formattable {
  std::string SourceSql;
  std::string SourceDialect;
  std::string TargetDialect;
  int64_t SourceDialectCode = 0;  // 0 = not given
  int64_t TargetDialectCode = 0;
  uint64_t RestoreFmt = 0;  // printing flags; 0 = the pair's default
  bool ReturnSourceSql = false;
  std::string DbName;
  std::string SqlParameters;
  int64_t IsPrecompiled = 0;
  int64_t IsC = 0;  // 1 for the caller-buffer entries
  std::string CurrentTraceId;
  std::string AppName;
  std::string FunctionId;
  int64_t SqlSequence = 0;
  int64_t Mode = 0;
  int64_t TargetDatabaseVersion = 0;
  std::string bizSql;        // the business SQL, used by Mode 2
  uint64_t DbTxHandler = 0;  // session handle; 0 = none
  // Set by a caller that reads only the state of a failure (not encoded or
  // printed): the failure's message is left out.
  bool MessageUnread = false;
  // Set by a caller whose dialect names are the names of its valid codes:
  // the codes are not looked up from the names again.
  bool DialectNamesOfCodes = false;

  // Fills the fields of a text request; a field it cannot read (unknown code,
  // no mode digit, no handle) keeps its value. An error names the structural
  // fault that makes the request malformed (its text is the answer's detail).
  Status Decode(std::string_view text);
  // Fills the fields of a binary request; an error's text is the answer's message.
  Status DecodeFromBytes(std::span<const uint8_t> bytes);

  void FormatValue(std::string& out, const common::strfmt::Spec& spec) const override;
  std::string_view TypeName() const override { return "trans.VariableParameter"; }
  // A formatting argument that refers to this record; valid while it lives.
  common::strfmt::Arg ToFmtArg() const;
};

// One answer. A new answer has empty texts, zero numbers, an empty list and
// DontCache false.
struct ReturnParameter final : common::strfmt::Formattable {
  std::string TargetSql;
  std::string State;
  std::string Message;
  std::string Before;
  std::string After;
  int64_t ColumnCountSum = 0;
  int64_t AutoIncrementColumnIndex = 0;
  std::vector<int64_t> BindVariableOrder;
  std::string SqlType;
  bool DontCache = false;

  // The text answer.
  std::string Encode() const;
  // The binary answer.
  Result<std::vector<uint8_t>> EncodeToBytes() const;
  void AppendBindVariableOrder(std::span<const int64_t> order);

  void FormatValue(std::string& out, const common::strfmt::Spec& spec) const override;
  std::string_view TypeName() const override { return "trans.ReturnParameter"; }
  common::strfmt::Arg ToFmtArg() const;
};

// n in decimal after one blank for each i in 1..width-1 with n < 10^i.
std::string PaddingLeft(int64_t n, int width);

// An answer with state and the message template formatted with input (at its
// "%s", else after a blank in square brackets); every other field empty.
ReturnParameter FormatErrorResult(std::string_view state, std::string_view msgTemplate,
                                  std::string_view input);

// The answer as one JSON object without white space.
std::string returnParameterJson(const ReturnParameter& answer);

// Query-component escaping of the text forms.
std::string QueryEscape(std::string_view s);
// The unescaped text, or the empty text when a "%" is not followed by two
// hexadecimal digits.
std::string QueryUnescape(std::string_view s);

}  // namespace quorin::entry::trans
