// The shells behind the exported functions: each turns C arguments into the
// library's strings and records, calls one service and shapes the result.
// None throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorin::entry {

// The start-up failure text, or empty when the library is up (runs start-up once).
std::string StartupFailure();
// Whether StartupFailure() is not empty, without copying its text.
bool StartupFailed();

void SetParamIntImpl(std::string_view name, int64_t value, uint64_t handle);
void SetParamStrImpl(std::string_view name, std::string_view value, uint64_t handle);
void SetParamBoolImpl(std::string_view name, bool value, uint64_t handle);
void SetGlobalStaticParameterImpl(std::string_view json);

std::string TransformImpl(std::string_view sql, std::string_view source, std::string_view target);
std::string TransformProImpl(std::string_view encoded);
// The encoded binary answer for the request at encoded.
std::vector<uint8_t> TransformInternelImpl(const void* encoded);

// The caller-buffer translation (see QuorinTransformSQL). dontCache, when not
// null, receives whether the answer asked not to be cached.
int TransformSQLImpl(int sourceCode, int targetCode, std::string_view sql, char* target,
                     int targetLen, std::string_view extendParam, bool* dontCache = nullptr);

uint64_t CreateSessionImpl();
void FreeSessionImpl(uint64_t handle);
std::string ParamStrImpl(std::string_view name, uint64_t handle);

// The metadata requests; both answer a ReturnParameter as JSON.
std::string InitTableMetasImpl(std::string_view json);
std::string InitTableColumnMetasImpl(std::string_view json);
// The JSON answer of a failed start-up.
std::string StartupFailureJson(const std::string& failure);

}  // namespace quorin::entry
