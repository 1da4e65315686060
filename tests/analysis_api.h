// Resolves the analysis exports of libquorin.so beside the ones of
// quorin_loader.h; used by the end-to-end tests of the analyses.
#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "quorin.h"
#include "text_request.h"

// clang-format off
#define QUORIN_ANALYSIS_EXPORTS(X) \
  X(QuorinIdentifySQLType) \
  X(QuorinGetTableName) \
  X(GetTableName) \
  X(QuorinCheckCompatibleScanSql) \
  X(CheckCompatibleScanSql) \
  X(QuorinCheckIterationVersion) \
  X(CheckIterationVersion) \
  X(QuorinCreateUserDefinedFunctionNameSetMap) \
  X(CreateUserDefinedFunctionNameSetMap) \
  X(QuorinVeskParse) \
  X(VeskParse) \
  X(QuorinParseSimpleStatement) \
  X(QuorinParseSimpleStatementInfo) \
  X(QuorinGetDqlByDml) \
  X(GetDqlByDml)
// clang-format on

struct AnalysisApi {
#define QUORIN_ANALYSIS_FIELD(name) decltype(&::name) name = nullptr;
  QUORIN_ANALYSIS_EXPORTS(QUORIN_ANALYSIS_FIELD)
#undef QUORIN_ANALYSIS_FIELD
};

// Resolves every analysis export or exits with the missing name.
inline AnalysisApi LoadAnalysis() {
  void* h = dlopen(QUORIN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    std::fprintf(stderr, "dlopen: %s\n", dlerror());
    std::exit(2);
  }
  AnalysisApi api;
  auto need = [h](const char* name) {
    void* p = dlsym(h, name);
    if (p == nullptr) {
      std::fprintf(stderr, "missing export %s\n", name);
      std::exit(2);
    }
    return p;
  };
#define QUORIN_ANALYSIS_RESOLVE(name) api.name = reinterpret_cast<decltype(&::name)>(need(#name));
  QUORIN_ANALYSIS_EXPORTS(QUORIN_ANALYSIS_RESOLVE)
#undef QUORIN_ANALYSIS_RESOLVE
  return api;
}

// The SqlType of a text answer (after the before and after images).
inline std::string SqlTypeOf(const std::string& a) {
  size_t at = 2 + std::stoul(a.substr(0, 2));
  for (int i = 0; i < 2; ++i) at += 8 + std::stoul(a.substr(at, 8));
  at += 4;
  for (int i = 0; i < 2; ++i) at += 8 + std::stoul(a.substr(at, 8));
  size_t n = std::stoul(a.substr(at, 2));
  return a.substr(at + 2, n);
}
