// The exported analyses: statement type, table names, compatibility scan,
// the iteration check and the function-name sets. Each runs the start-up
// guard and answers in its own failure form; no exception crosses here.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/constant/sql_state.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "entry/main.h"
#include "entry/trans/analysis.h"
#include "entry/trans/dml2dql.h"
#include "entry/trans/parameter.h"
#include "entry/trans/simple.h"
#include "entry/trans/vesk.h"
#include "quorin.h"

namespace {

namespace constant = quorin::common::constant;
namespace trans = quorin::entry::trans;
using quorin::entry::StartupFailure;

char* CopyOut(std::string_view s) {
  auto* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p == nullptr) return nullptr;
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  return p;
}

std::string_view Text(const char* s) { return s == nullptr ? std::string_view() : s; }

// A malformed text request's answer.
std::string MalformedAnswer(const quorin::Error& err) {
  return trans::FormatErrorResult(constant::InvalidParameterError.State,
                                  constant::InvalidParameterError.Message, err.Text())
      .Encode();
}

trans::CompatibleScanResult ScanFailure(const constant::EnumName& state, std::string message) {
  trans::CompatibleScanResult r;
  r.State = std::string(state.State);
  r.Message = std::move(message);
  return r;
}

// A text request answered in the text form by handle; a start-up failure
// and a malformed request are answered in that form too.
template <class Handle>
char* answerText(const char* encodedParam, Handle handle) {
  try {
    if (std::string f = StartupFailure(); !f.empty()) {
      trans::ReturnParameter a;
      a.State = std::string(constant::InitError.State);
      a.Message = f;
      return CopyOut(a.Encode());
    }
    quorin::common::log::CallLogScope logBudget;
    trans::VariableParameter req;
    if (quorin::Status st = req.Decode(Text(encodedParam)); !st.ok())
      return CopyOut(MalformedAnswer(st.error()));
    quorin::common::log::SecretsScope secrets(req.SourceSql);
    trans::ReturnParameter a = handle(req);
    a.Message = quorin::common::log::MaskScopeSecrets(a.Message);
    return CopyOut(a.Encode());
  } catch (...) {
    return CopyOut("");
  }
}

}  // namespace

extern "C" {

QUORIN_API char* QuorinIdentifySQLType(const char* encodedParam) {
  return answerText(encodedParam, trans::IdentifySQLType);
}

QUORIN_API char* QuorinGetTableName(const char* encodedParam) {
  try {
    if (std::string f = StartupFailure(); !f.empty()) return CopyOut(f);
    quorin::common::log::CallLogScope logBudget;
    trans::VariableParameter req;
    if (quorin::Status st = req.Decode(Text(encodedParam)); !st.ok()) return CopyOut("");
    quorin::common::log::SecretsScope secrets(req.SourceSql);
    return CopyOut(quorin::common::log::MaskScopeSecrets(trans::GetTableName(req)));
  } catch (...) {
    return CopyOut("");
  }
}
QUORIN_API char* GetTableName(const char* encodedParam) { return QuorinGetTableName(encodedParam); }

QUORIN_API char* QuorinCheckCompatibleScanSql(const char* encodedParam) {
  try {
    if (std::string f = StartupFailure(); !f.empty())
      return CopyOut(ScanFailure(constant::InitError, f).Json());
    quorin::common::log::CallLogScope logBudget;
    trans::VariableParameter req;
    if (quorin::Status st = req.Decode(Text(encodedParam)); !st.ok()) {
      return CopyOut(ScanFailure(constant::InvalidParameterError,
                                 constant::FormatStateMessage(constant::InvalidParameterError,
                                                              st.error().Text()))
                         .Json());
    }
    quorin::common::log::SecretsScope secrets(req.SourceSql);
    trans::CompatibleScanResult r = trans::CheckCompatibleScanSql(req);
    r.Message = quorin::common::log::MaskScopeSecrets(r.Message);
    return CopyOut(r.Json());
  } catch (...) {
    return CopyOut("");
  }
}
QUORIN_API char* CheckCompatibleScanSql(const char* encodedParam) {
  return QuorinCheckCompatibleScanSql(encodedParam);
}

QUORIN_API char* QuorinGetDqlByDml(const char* encodedParam) {
  return answerText(encodedParam, trans::TransformDqlByDml);
}
QUORIN_API char* GetDqlByDml(const char* encodedParam) { return QuorinGetDqlByDml(encodedParam); }

QUORIN_API char* QuorinCheckIterationVersion(const char* version) {
  try {
    if (std::string f = StartupFailure(); !f.empty()) return CopyOut(f);
    return CopyOut(trans::CheckIterationVersion(Text(version)));
  } catch (...) {
    return CopyOut("");
  }
}
QUORIN_API char* CheckIterationVersion(const char* version) {
  return QuorinCheckIterationVersion(version);
}

QUORIN_API int32_t QuorinCreateUserDefinedFunctionNameSetMap(QuorinStringList c) {
  try {
    if (!StartupFailure().empty()) return 0;
    return trans::CreateUserDefinedFunctionNameSetMapImpl(c.data, c.len);
  } catch (...) {
    return 0;
  }
}
QUORIN_API int32_t CreateUserDefinedFunctionNameSetMap(QuorinStringList c) {
  return QuorinCreateUserDefinedFunctionNameSetMap(c);
}

QUORIN_API char* QuorinVeskParse(const char* sql, const char* uniqueKey) {
  try {
    if (std::string f = StartupFailure(); !f.empty()) {
      trans::VeskParseResponse r;
      r.State = std::string(constant::InitError.State);
      r.Message = f;
      return CopyOut(r.JsonResponse());
    }
    quorin::common::log::CallLogScope logBudget;
    quorin::common::log::SecretsScope secrets(Text(sql));
    return CopyOut(
        quorin::common::log::MaskScopeSecrets(trans::VeskParse(Text(sql), Text(uniqueKey))));
  } catch (...) {
    return CopyOut("");
  }
}
QUORIN_API char* VeskParse(const char* sql, const char* uniqueKey) {
  return QuorinVeskParse(sql, uniqueKey);
}

QUORIN_API char* QuorinParseSimpleStatement(const char* sourceSql) {
  try {
    if (std::string f = StartupFailure(); !f.empty()) return CopyOut(f);
    quorin::common::log::CallLogScope logBudget;
    quorin::common::log::SecretsScope secrets(Text(sourceSql));
    return CopyOut(quorin::common::log::MaskScopeSecrets(
        trans::ParserSimpleStatementImpl(Text(sourceSql), 0)));
  } catch (...) {
    return CopyOut("");
  }
}

QUORIN_API char* QuorinParseSimpleStatementInfo(const char* sourceSql) {
  try {
    if (std::string f = StartupFailure(); !f.empty()) return CopyOut(f);
    quorin::common::log::CallLogScope logBudget;
    quorin::common::log::SecretsScope secrets(Text(sourceSql));
    return CopyOut(quorin::common::log::MaskScopeSecrets(
        trans::ParserSimpleStatementImplInfo(Text(sourceSql), 0)));
  } catch (...) {
    return CopyOut("");
  }
}

}  // extern "C"
