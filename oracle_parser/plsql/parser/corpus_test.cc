// Every unit of ../testdata parses, and its text printed for targets 9 and 16
// parses again (kept texts carry their blanks, so the second print may differ
// in white space).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::parser {
namespace {

// Pairs the name of each .sql file with its full text. The path is relative to the working
// directory, and a missing directory throws.
std::vector<std::pair<std::string, std::string>> units() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : std::filesystem::directory_iterator("../testdata")) {
    if (entry.path().extension() != ".sql") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    out.emplace_back(entry.path().filename().string(), ss.str());
  }
  return out;
}

// The result owns its text, so it outlives the arena and tree, which end with this call.
Result<std::string> parseAndPrint(std::string_view text, int32_t target) {
  common::Arena arena;
  Parser p(arena);
  auto r = p.Parse(text);
  if (!r) return Unexpected(r.error());
  sql::sem::tree::FmtCtx ctx(common::convert::TargetRowOf(target));
  ctx.FormatNode(*r->AST);
  // The printer records a failure in the context, so it is checked before the buffer is used.
  if (!ctx.Err().ok()) return Unexpected(ctx.Err().error());
  return ctx.Buffer;
}

TEST(PlsqlCorpus, UnitsParseAndPrintBack) {
  auto all = units();
  // Without this, a directory with no units would pass with nothing tested.
  ASSERT_FALSE(all.empty());
  for (const auto& [name, text] : all) {
    for (int32_t target : {common::constant::OCEAN_BASE_ORACLE, common::constant::GAUSSDB_ORACLE}) {
      auto printed = parseAndPrint(text, target);
      ASSERT_TRUE(printed.has_value()) << name << ": " << printed.error().Text();
      // The second round must parse and print under the same target; the two prints are not
      // compared.
      auto again = parseAndPrint(*printed, target);
      ASSERT_TRUE(again.has_value()) << name << " printed for " << target << ":\n"
                                     << *printed << "\n"
                                     << again.error().Text();
    }
  }
}

// Every prefix of every unit gives a tree or one located error.
TEST(PlsqlCorpus, EveryPrefixParsesOrFailsLocated) {
  for (const auto& [name, text] : units()) {
    common::Arena arena;
    // One parser serves every prefix of a unit, so a failed parse must not disturb the next.
    Parser p(arena);
    // Counts bytes and includes both ends: a 3-byte unit is parsed 4 times, from empty to whole. A
    // cut may split a multi-byte character.
    for (size_t n = 0; n <= text.size(); ++n) {
      auto r = p.Parse(std::string_view(text).substr(0, n));
      if (r) {
        ASSERT_NE(r->AST, nullptr) << name << " prefix " << n;
        continue;
      }
      const std::string msg = r.error().Text();
      ASSERT_NE(msg.find("source SQL:\n"), std::string::npos)
          << name << " prefix " << n << ": " << msg;
      // The message cannot be empty here, since the check above would have ended the test.
      ASSERT_EQ(msg.back(), '^') << name << " prefix " << n;
    }
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::parser
