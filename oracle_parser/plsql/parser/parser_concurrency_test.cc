// Threads parsing and printing the test units at once agree with one thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::parser {
namespace {

std::vector<std::string> unitTexts() {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator("../testdata")) {
    if (entry.path().extension() != ".sql") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    out.push_back(ss.str());
  }
  out.push_back("BEGIN x := ; END;");
  return out;
}

// Printed form for target 16, or the error text.
std::vector<std::string> runAll(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  common::Arena arena;
  Parser p(arena);
  for (const std::string& t : texts) {
    auto r = p.Parse(t);
    if (!r) {
      out.push_back(r.error().Text());
      continue;
    }
    sql::sem::tree::FmtCtx ctx(common::convert::TargetRowOf(common::constant::GAUSSDB_ORACLE));
    ctx.FormatNode(*r->AST);
    out.push_back(ctx.Buffer);
  }
  return out;
}

TEST(PlsqlParserConcurrency, ThreadsAgree) {
  const std::vector<std::string> texts = unitTexts();
  const std::vector<std::string> want = runAll(texts);
  constexpr int kThreads = 4;
  std::vector<std::vector<std::string>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 5; ++round) got[i] = runAll(texts);
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(got[i], want) << "thread " << i;
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::parser
