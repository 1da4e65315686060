// Conversion cases as data, run through the C interface.
//
// A *.test file holds cases; before the first one, blank lines and "#"
// comments. A case:
//
//   == name                        unique in its file
//   # comments about the case
//   -- source ORACLE [mode M] [oracle]
//                                  the source SQL follows (M: the request's
//                                  mode character, default 0; oracle: a MySQL
//                                  text with an Oracle habit MariaDB rejects,
//                                  whose rows are Oracle's)
//   -- set KEY VALUE               a setting (QuorinSetParamStr) while the case
//                                  runs, the old value put back after it; no
//                                  body, the value is the rest of the line
//   -- target ORACLE_19C           the answer's full SQL follows (state 00000,
//                                  message SUCCESS)
//   -- target DM state BVQ00002    the answer's full message follows (no SQL)
//   -- metadata [TARGET ...]       a JSON array of column records, as in the
//                                  metadata cache file, of schema quorin_cases:
//                                  loaded (QuorinInitTableColumnMetas) for the
//                                  targets named, default every target of the
//                                  case, before the request and emptied after
//                                  it; one schema for all cases, since the first
//                                  schema loaded stays the default one (an empty
//                                  list loads one table no case reads, as a load
//                                  that finds no table fails)
//   -- fixture                     reserved for db runners: SQL that creates
//                                  and fills the case's tables on the target
//   -- after                       reserved for db runners: a query run after
//                                  the statement; the rows are its rows (one
//                                  that COMMITs runs on a connection of its own)
//   -- rows                        reserved for db runners: the rows the source
//                                  database returns, one a line, values
//                                  separated by " | ", NULL for a null
//
// Dialects are spelled as the library names them. A field's body is the lines
// after its field line up to the next "==" or field line, without the blank
// lines at its edges and without a final newline; every other byte is kept.
// A line ending in "\" loses that "\", and a line starting with "\" loses
// that one too: a line whose text ends in a blank or "\", an empty first or
// last line, and a line that would read as a "==" or field line or starts
// with "\" carry one. No file line may end in a blank.
//
// A test program loads the library, passes it to UseApi and instantiates
// CaseTest over CaseTargets(dir): each (case, target) pair is one test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "casefile.h"
#include "quorin_loader.h"

namespace casefile {

// The library every case is sent to, loaded and initialised by the caller.
void UseApi(const QuorinApi* api);

struct CaseTarget {
  std::shared_ptr<const Case> c;
  size_t target = 0;
  std::string name;   // the test's name
  std::string error;  // a fault reading the files: the test fails with it
};

// One pair per case and target of dir's *.test files (a directory without
// cases gives one failing pair).
std::vector<CaseTarget> CaseTargets(const std::string& dir);

// Names the case's file, line and target in test output.
void PrintTo(const CaseTarget& p, std::ostream* os);

std::string CaseTargetName(const ::testing::TestParamInfo<CaseTarget>& info);

class CaseTest : public ::testing::TestWithParam<CaseTarget> {};

}  // namespace casefile

// Runs the cases of dir under the suite name prefix.
#define QUORIN_CASE_FILES(prefix, dir)                                                          \
  using ::casefile::CaseTest;                                                                   \
  INSTANTIATE_TEST_SUITE_P(prefix, CaseTest, ::testing::ValuesIn(::casefile::CaseTargets(dir)), \
                           ::casefile::CaseTargetName)
