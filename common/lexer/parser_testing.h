// Test helpers both SQL parsers' suites use: threads that must agree, and the
// corpus print fixed point. Header-only; include from tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::common::lexer::testing {

// n printed with flags for target's row; a refusal fails the test.
inline std::string PrintFor(ast::Node* n, int32_t target, format::RestoreFlags flags) {
  std::string out;
  format::RestoreCtx ctx(flags, &out, format::DialectRowOf(target));
  Status st = n->Restore(ctx);
  EXPECT_TRUE(st.ok()) << st.Text();
  return out;
}

// The original text of each statement of a parse result.
template <class R>
std::vector<std::string> Texts(const R& r) {
  std::vector<std::string> out;
  for (auto* s : r.stmts) out.emplace_back(s->OriginalText());
  return out;
}

inline std::vector<std::string> ErrorTexts(std::span<const quorin::Error> errs) {
  std::vector<std::string> out;
  for (const quorin::Error& e : errs) out.push_back(e.Text());
  return out;
}

// A fixture owning an arena and a parser of type P made on it with a session
// handle of 0 and the constructor's arguments.
template <class P>
class ParserFixture : public ::testing::Test {
 protected:
  template <class... Args>
  explicit ParserFixture(const Args&... args) : parser(arena, 0, args...) {}

  // The one statement of sql, as a T.
  template <class T>
  T* One(std::string_view sql) {
    auto r = parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    EXPECT_EQ(r.stmts.size(), 1u) << sql;
    if (r.stmts.size() != 1) return nullptr;
    auto* n = ast::dyn_cast<T>(r.stmts[0]);
    EXPECT_NE(n, nullptr) << sql;
    return n;
  }
  // The error of a text that must fail.
  std::string ErrorOf(std::string_view sql) {
    auto r = parser.ParseSQL(sql);
    EXPECT_TRUE(r.stmts.empty()) << sql;
    return r.err ? r.err.Text() : std::string("<no error>");
  }
  // The text fails with the engine's positional syntax error.
  bool IsPositionalError(std::string_view sql) {
    return ErrorOf(sql).find("在第 1 行") != std::string::npos;
  }

  Arena arena;
  P parser;
};

// Fifty parses of sql on one reused parser of type P, made with a session
// handle of 0 and args; the answer of the last one: the error text, then each
// statement's text and print.
template <class P, class Print, class... Args>
std::vector<std::string> RepeatedParse(std::string_view sql, Print print, const Args&... args) {
  Arena arena;
  P p(arena, 0, args...);
  std::vector<std::string> out;
  for (int round = 0; round < 50; round++) {
    auto r = p.ParseSQL(sql);
    out.clear();
    if (r.err) out.push_back(r.err.Text());
    for (auto* s : r.stmts) out.push_back(std::string(s->OriginalText()) + " => " + print(s));
  }
  return out;
}

// parseAll over every text on eight threads at once gives what it gives on
// this thread.
inline void ExpectThreadsAgree(
    std::span<const std::string_view> texts,
    const std::function<std::vector<std::string>(std::string_view)>& parseAll) {
  std::vector<std::vector<std::string>> want;
  for (std::string_view t : texts) want.push_back(parseAll(t));
  constexpr int kThreads = 8;
  std::vector<std::vector<std::vector<std::string>>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; i++) {
    threads.emplace_back([&, i] {
      for (std::string_view t : texts) got[i].push_back(parseAll(t));
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; i++) EXPECT_EQ(got[i], want) << "thread " << i;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The statement printed, parsed again by a fresh P (made with a session
// handle of 0 and args) and printed again gives the same text.
template <class P, class Print, class... Args>
void ExpectPrintFixedPoint(ast::StmtNode* s, Arena& arena, Print print, const Args&... args) {
  std::string printed = print(s);
  P again(arena, 0, args...);
  auto r = again.ParseSQL(printed);
  ASSERT_FALSE(r.err) << printed << ": " << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 1u) << printed;
  EXPECT_EQ(print(r.stmts[0]), printed) << s->OriginalText();
}

// Every .sql script in dir parses with parser, and each statement printed,
// parsed again by a fresh P (made as ExpectPrintFixedPoint says) and printed
// again gives the same text.
template <class P, class Print, class... Args>
void ExpectCorpusFixedPoint(const std::filesystem::path& dir, P& parser, Arena& arena, Print print,
                            const Args&... args) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".sql") continue;
    files++;
    std::string script = ReadFile(entry.path());
    auto r = parser.ParseSQL(script);
    ASSERT_FALSE(r.err) << entry.path() << ": " << r.err.Text();
    ASSERT_FALSE(r.stmts.empty()) << entry.path();
    for (ast::StmtNode* s : r.stmts) ExpectPrintFixedPoint<P>(s, arena, print, args...);
  }
  EXPECT_GT(files, 0);
}

}  // namespace quorin::common::lexer::testing
