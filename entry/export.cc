// The exported C functions. No exception crosses this boundary: every export
// catches at its edge and answers in its own failure form.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/constant/sql_state.h"
#include "common/log/mask.h"
#include "entry/main.h"
#include "entry/quorin_linux.h"
#include "entry/trans/init.h"
#include "entry/trans/parameter.h"
#include "quorin.h"

namespace {

namespace entry = quorin::entry;
namespace constant = quorin::common::constant;

std::atomic<int64_t> restoreFormat{0};
std::atomic<int64_t> goGcPercent{100};
std::atomic<int64_t> goMemLimit{INT64_MAX};

char* CopyOut(std::string_view s) {
  auto* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p == nullptr) return nullptr;
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = '\0';
  return p;
}

void* CopyOutBytes(const std::vector<uint8_t>& b) {
  void* p = std::malloc(b.empty() ? 1 : b.size());
  if (p != nullptr && !b.empty()) std::memcpy(p, b.data(), b.size());
  return p;
}

std::string_view Text(const char* s) { return s == nullptr ? std::string_view() : s; }

// The text answer of a failed start-up.
std::string InitFailureAnswer(const std::string& failure) {
  quorin::entry::trans::ReturnParameter a;
  a.State = std::string(constant::InitError.State);
  a.Message = failure;
  return a.Encode();
}

void* InitFailureBinary(const std::string& failure) {
  quorin::entry::trans::ReturnParameter a;
  a.State = std::string(constant::InitError.State);
  a.Message = failure;
  auto bytes = a.EncodeToBytes();
  return bytes ? CopyOutBytes(*bytes) : nullptr;
}

// Runs body once the library is up; a failed start-up runs nothing.
template <class F>
void GuardedVoid(F&& body) noexcept {
  try {
    if (entry::StartupFailed()) return;
    body();
  } catch (...) {
  }
}

// A JSON-answer export: the start-up guard, then body.
template <class F>
char* GuardedJson(F&& body) noexcept {
  try {
    if (entry::StartupFailed()) return CopyOut(entry::StartupFailureJson(entry::StartupFailure()));
    return CopyOut(body());
  } catch (...) {
    return CopyOut("");
  }
}

}  // namespace

extern "C" {

QUORIN_API char* QuorinVersion(void) { return CopyOut(constant::quorinVersion); }

QUORIN_API char* QuorinInit(const char* options) {
  try {
    return CopyOut(quorin::entry::trans::InitWithNoPanic(Text(options)));
  } catch (const std::exception& e) {
    return CopyOut(e.what());
  } catch (...) {
    return CopyOut(constant::InitError.Message);
  }
}

QUORIN_API void QuorinFree(void* p) { std::free(p); }
QUORIN_API void FreePointer(void* p) { std::free(p); }

QUORIN_API void QuorinSetRestoreFormat(int64_t n) {
  GuardedVoid([&] { restoreFormat.store(n, std::memory_order_relaxed); });
}
QUORIN_API void SetRestoreFormat(int64_t n) { QuorinSetRestoreFormat(n); }

QUORIN_API void QuorinSetGlobalStaticParameter(const char* json) {
  GuardedVoid([&] { entry::SetGlobalStaticParameterImpl(Text(json)); });
}
QUORIN_API void SetGlobalStaticParameter(const char* json) { QuorinSetGlobalStaticParameter(json); }

QUORIN_API char* QuorinTransform(const char* csql, const char* sourceDialect,
                                 const char* targetDialect) {
  try {
    if (entry::StartupFailed()) return CopyOut(entry::StartupFailure());
    return CopyOut(entry::TransformImpl(Text(csql), Text(sourceDialect), Text(targetDialect)));
  } catch (...) {
    return CopyOut("");
  }
}
QUORIN_API char* Transform(const char* csql, const char* sourceDialect, const char* targetDialect) {
  return QuorinTransform(csql, sourceDialect, targetDialect);
}

QUORIN_API void QuorinSetParamInt(const char* paramName, int paramValue) {
  GuardedVoid([&] { entry::SetParamIntImpl(Text(paramName), paramValue, 0); });
}
QUORIN_API void SetParamInt(const char* paramName, int paramValue) {
  QuorinSetParamInt(paramName, paramValue);
}

QUORIN_API void QuorinSetParamStr(const char* paramName, const char* paramValue) {
  GuardedVoid([&] { entry::SetParamStrImpl(Text(paramName), Text(paramValue), 0); });
}
QUORIN_API void SetParamStr(const char* paramName, const char* paramValue) {
  QuorinSetParamStr(paramName, paramValue);
}

QUORIN_API void QuorinSetParamBool(const char* paramName, uint8_t paramValue) {
  GuardedVoid([&] { entry::SetParamBoolImpl(Text(paramName), paramValue != 0, 0); });
}
QUORIN_API void SetParamBool(const char* paramName, uint8_t paramValue) {
  QuorinSetParamBool(paramName, paramValue);
}

QUORIN_API void QuorinSetSessionParamStr(const char* paramName, const char* paramValue,
                                         uint64_t dbTxHandler) {
  GuardedVoid([&] { entry::SetParamStrImpl(Text(paramName), Text(paramValue), dbTxHandler); });
}

QUORIN_API char* QuorinTransformPro(const char* encodedParam) {
  try {
    if (entry::StartupFailed()) return CopyOut(InitFailureAnswer(entry::StartupFailure()));
    return CopyOut(entry::TransformProImpl(Text(encodedParam)));
  } catch (const std::exception& e) {
    return CopyOut(quorin::entry::trans::FormatErrorResult(
                       constant::UnexpectedError.State, constant::UnexpectedError.Message, e.what())
                       .Encode());
  } catch (...) {
    return CopyOut("");
  }
}
QUORIN_API char* TransformPro(const char* encodedParam) { return QuorinTransformPro(encodedParam); }

QUORIN_API void* QuorinTransformInternel(const void* encodedParam) {
  try {
    if (entry::StartupFailed()) return InitFailureBinary(entry::StartupFailure());
    return CopyOutBytes(entry::TransformInternelImpl(encodedParam));
  } catch (...) {
    return nullptr;
  }
}

QUORIN_API int QuorinTransformSQL(int sourceDbTypeCode, int targetDbTypeCode,
                                  const char* sourceSqlStr, char* targetSqlStr,
                                  int targetSqlMemoryLen, const char* extendParam) {
  try {
    if (entry::StartupFailed()) return -1;
    return entry::TransformSQLImpl(sourceDbTypeCode, targetDbTypeCode, Text(sourceSqlStr),
                                   targetSqlStr, targetSqlMemoryLen, Text(extendParam));
  } catch (...) {
    return -1;
  }
}
QUORIN_API int TransformSQL(int sourceDbTypeCode, int targetDbTypeCode, const char* sourceSqlStr,
                            char* targetSqlStr, int targetSqlMemoryLen, const char* extendParam) {
  return QuorinTransformSQL(sourceDbTypeCode, targetDbTypeCode, sourceSqlStr, targetSqlStr,
                            targetSqlMemoryLen, extendParam);
}

QUORIN_API void QuorinSetGoGc(int64_t n) { goGcPercent.store(n, std::memory_order_relaxed); }
QUORIN_API void SetGoGc(int64_t n) { QuorinSetGoGc(n); }
QUORIN_API void QuorinSetGoMemLimit(int64_t n) { goMemLimit.store(n, std::memory_order_relaxed); }
QUORIN_API void SetGoMemLimit(int64_t n) { QuorinSetGoMemLimit(n); }

QUORIN_API uint64_t QuorinCreateSession(void) {
  try {
    if (entry::StartupFailed()) return QUORIN_INVALID_SESSION;
    return entry::CreateSessionImpl();
  } catch (...) {
    return QUORIN_INVALID_SESSION;
  }
}

QUORIN_API void QuorinFreeSession(uint64_t sessionId) {
  GuardedVoid([&] { entry::FreeSessionImpl(sessionId); });
}

QUORIN_API char* QuorinParamStr(const char* name, uint64_t sessionId) {
  try {
    if (entry::StartupFailed()) return CopyOut("");
    return CopyOut(entry::ParamStrImpl(Text(name), sessionId));
  } catch (...) {
    return CopyOut("");
  }
}

QUORIN_API char* QuorinInitTableMetas(const char* jsonParameter) {
  return GuardedJson([&] { return entry::InitTableMetasImpl(Text(jsonParameter)); });
}
QUORIN_API char* InitTableMetas(const char* jsonParameter) {
  return QuorinInitTableMetas(jsonParameter);
}

QUORIN_API char* QuorinInitTableColumnMetas(const char* jsonParameter) {
  return GuardedJson([&] { return entry::InitTableColumnMetasImpl(Text(jsonParameter)); });
}
QUORIN_API char* InitTableColumnMetas(const char* jsonParameter) {
  return QuorinInitTableColumnMetas(jsonParameter);
}

// ---- C-side translation cache and front-end flags ----------------------------

volatile bool front_quorin_guc_quorin_skip = false;
volatile bool front_quorin_guc_quorin_log_enable = true;
volatile QuorinGucQuorinLogLevelType front_quorin_guc_quorin_log_level = QUORIN_LOG_LEVEL_ERROR;

QUORIN_API int TransferSQL(int sourceDbTypeCode, int targetDbTypeCode, const char* sourceSqlStr,
                           char* targetSqlStr, int targetSqlStrLen, const char* jsonParameter) {
  try {
    // The host may write the flag directly; the library reads it as one word.
    const bool skip = __atomic_load_n(&front_quorin_guc_quorin_skip, __ATOMIC_RELAXED);
    quorin::common::log::SecretsScope secrets(Text(sourceSqlStr));
    return entry::ProcessTransformCache().Transfer(sourceDbTypeCode, targetDbTypeCode, sourceSqlStr,
                                                   targetSqlStr, targetSqlStrLen, jsonParameter,
                                                   skip);
  } catch (...) {
    return -1;
  }
}

QUORIN_API void frontQuorinSetConfig(const char* key, const char* value) {
  const std::string_view k = Text(key);
  const std::string_view v = Text(value);
  if (k == "quorin.skip") {
    __atomic_store_n(&front_quorin_guc_quorin_skip, v == "1", __ATOMIC_RELAXED);
  } else if (k == "quorin.log.enable") {
    __atomic_store_n(&front_quorin_guc_quorin_log_enable, v != "0", __ATOMIC_RELAXED);
  } else if (k == "quorin.log.level") {
    int level = -1;
    if (v == "debug")
      level = QUORIN_LOG_LEVEL_DEBUG;
    else if (v == "info")
      level = QUORIN_LOG_LEVEL_INFO;
    else if (v == "warn")
      level = QUORIN_LOG_LEVEL_WARN;
    else if (v == "error")
      level = QUORIN_LOG_LEVEL_ERROR;
    if (level >= 0) {
      __atomic_store_n(reinterpret_cast<volatile int*>(&front_quorin_guc_quorin_log_level), level,
                       __ATOMIC_RELAXED);
    }
  }
}

}  // extern "C"
