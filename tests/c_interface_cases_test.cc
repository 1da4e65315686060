// The conversion cases of every converter of the converter list through the
// C interface: one case-file set per written converter (its package's
// testdata), under the suite name of its row.
#include <gtest/gtest.h>

#include <string>

#include "casefile/runner.h"
#include "common/convert/converter_list.h"
#include "quorin_environment.h"
#include "quorin_loader.h"

namespace {

QuorinApi api;

// The runner reads the library through api once the environment has started it.
const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-cases"));
const bool used = (casefile::UseApi(&api), true);

// A row's entry picks whether it has cases yet.
#define QUORIN_ENTRY(ns, fn) QUORIN_ROW_CASES
#define QUORIN_NO_ENTRY QUORIN_ROW_NO_CASES
#define QUORIN_ROW_CASES(id, package) \
  QUORIN_CASE_FILES(id, QUORIN_SOURCE_DIR "/" package "/testdata");
#define QUORIN_ROW_NO_CASES(id, package)
#define QUORIN_CASE_ROW(id, source, parser, family, entry, package, ...) entry(id, package)
QUORIN_CONVERTERS(QUORIN_CASE_ROW)

}  // namespace
