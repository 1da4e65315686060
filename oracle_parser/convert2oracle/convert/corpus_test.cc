// The parse corpus converted for ORACLE_19C: every statement converts but
// those testdata/corpus_refusals.test lists, and a second conversion of each
// output gives the same text (a written-out default precision settles on the
// third pass).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "casefile.h"
#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/convert2oracle/convert/convert.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

// A path that cannot be opened yields an empty string rather than an error, so a caller that needs
// the content has to check for it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The statement's text as a case's source holds it.
std::string StatementText(common::ast::StmtNode* s) {
  std::string_view t = s->OriginalText();
  // Semicolons and blanks are stripped in any mix, so "SELECT 1 ;\n" becomes "SELECT 1". The cast
  // keeps bytes above 127 from reaching std::isspace as negative values, which would be undefined.
  while (!t.empty() && (t.back() == ';' || std::isspace(static_cast<unsigned char>(t.back())))) {
    t.remove_suffix(1);
  }
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  return std::string(t);
}

struct Converted {
  std::string text;  // "" when refused
  Error err;
};

Converted Pass(common::Arena& arena, common::ast::StmtNode* s) {
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(arena, common::convert::ConvertRequestFor("ORACLE_19C"), s);
  if (r.Err) return {"", r.Err};
  // No node and no error gives empty text as well, so only err tells a refusal from this case.
  if (r.Node == nullptr) return {"", Error()};
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out,
                                 common::format::DialectRowOf(common::constant::ORACLE_19C),
                                 common::constant::ORACLE);
  Status st = r.Node->Restore(ctx);
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a failed
  // restore, the text written so far is still returned.
  EXPECT_TRUE(st.ok()) << s->OriginalText() << ": " << st.Text();
  return {out, Error()};
}

// Parses converted text back and converts it once more in the caller's arena. If it does not
// parse, or holds other than one statement, the result has neither text nor error.
Converted Again(common::Arena& arena, const std::string& sql) {
  Parser parser(arena, 0);
  ParseResult r = parser.ParseSQL(sql);
  EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
  if (r.err || r.stmts.size() != 1) return {};
  return Pass(arena, r.stmts[0]);
}

TEST(Ora2OraCorpus, RefusalsAreExactlyTheListedStatements) {
  std::string error;
  std::vector<casefile::Case> listed = casefile::ParseCases(
      ReadFile("testdata/corpus_refusals.test"), "testdata/corpus_refusals.test", &error);
  ASSERT_EQ(error, "");
  // Listed statement to whether the corpus holds it.
  std::map<std::string, bool> refusals;
  // The flag starts false, turns true when the corpus loop meets the statement and is checked at
  // the end, so a stale entry fails the test. Texts must match exactly after trimming.
  for (const casefile::Case& c : listed) refusals.emplace(c.sql, false);
  int statements = 0;
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator("../../testdata")) {
    if (entry.path().extension() != ".sql") continue;
    std::string script = ReadFile(entry.path());
    // One arena per script holds both the parse tree and the nodes each pass makes, so it has to
    // outlive the loop over r.stmts.
    common::Arena arena;
    Parser parser(arena, 0);
    ParseResult r = parser.ParseSQL(script);
    ASSERT_FALSE(r.err) << entry.path() << ": " << r.err.Text();
    for (common::ast::StmtNode* s : r.stmts) {
      ++statements;
      std::string text = StatementText(s);
      auto refusal = refusals.find(text);
      Converted first = Pass(arena, s);
      if (refusal != refusals.end()) {
        refusal->second = true;
        EXPECT_TRUE(first.err) << "listed as refused, but converts: " << text;
        continue;
      }
      EXPECT_FALSE(first.err) << "refused, but not listed: " << text << "\n" << first.err.Text();
      // Without text there is nothing to parse again; a refusal has been reported just above.
      if (first.text.empty()) continue;
      if (common::ast::isa<ast::CreateTableStmt>(s)) ++tables;
      Converted second = Again(arena, first.text);
      EXPECT_FALSE(second.err) << "the output is refused: " << first.text << "\n"
                               << second.err.Text();
      if (second.err) continue;
      // A differing second output is accepted only if the first contains "(38,", and the third
      // must then equal the second.
      if (second.text != first.text) {
        // A default precision written out settles on the next pass.
        EXPECT_NE(first.text.find("(38,"), std::string::npos) << first.text << " / " << second.text;
        EXPECT_EQ(Again(arena, second.text).text, second.text) << s->OriginalText();
      }
    }
  }
  for (const auto& [text, seen] : refusals) {
    EXPECT_TRUE(seen) << "listed, but not in the corpus: " << text;
  }
  // Without these two checks, a directory with no .sql scripts would skip the loop and pass.
  EXPECT_GT(statements, 0);
  EXPECT_GT(tables, 0);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
