// The parse corpus converted for ORACLE_19C: a second conversion of each
// output gives the same text (a written-out default precision settles on the
// third pass).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/format/format.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/convert2oracle/convert/convert.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

// Refusals: statement kinds whose conversion is not there yet, the TABLE form,
// LOCK TABLE ... WAIT n, SQL*Plus commands and SET (ORACLE_19C converts
// neither), several users in one CREATE USER or ROLE, INTERVAL partitioning
// and ADD COLUMN with constraints.
constexpr std::string_view kRefusals[] = {"语句，建议：拆分为目标库已支持的语句后再转换",
                                          "不支持转换 TABLE xxx 语法",
                                          "不支持 LOCK TABLE ... WAIT n 语法",
                                          "SQLPLUS 命令暂不支持",
                                          "Unsupported set statement",
                                          "当前不支持同时创建多个用户",
                                          "不支持间隔类型（或区间类型）",
                                          "不支持在 ALTER TABLE ADD COLUMN 子句中转换约束子句"};

bool refused(const Error& err) {
  for (std::string_view r : kRefusals) {
    if (err.Text().find(r) != std::string::npos) return true;
  }
  return false;
}

// The statement converted for ORACLE_19C and printed; "" on failure.
std::string Pass(common::Arena& arena, common::ast::StmtNode* s) {
  Ora2OraResult r = StmtNodeOra2Ora(arena, "ORACLE_19C", s, false);
  if (r.Err && refused(r.Err)) return "";
  EXPECT_FALSE(r.Err) << s->OriginalText() << ": " << r.Err.Text();
  if (r.Err || r.Node == nullptr) return "";
  std::string out;
  common::format::RestoreCtx ctx =
      common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &out);
  Status st = r.Node->Restore(ctx);
  EXPECT_TRUE(st.ok()) << s->OriginalText() << ": " << st.Text();
  return out;
}

std::string Again(common::Arena& arena, const std::string& sql) {
  Parser parser(arena, 0);
  ParseResult r = parser.ParseSQL(sql);
  EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
  if (r.err || r.stmts.size() != 1) return "";
  return Pass(arena, r.stmts[0]);
}

TEST(Ora2OraCorpus, SecondPassGivesTheSameText) {
  common::constant::ScopedDialectState dialect("ORACLE", common::constant::ORACLE, "ORACLE_19C",
                                               common::constant::ORACLE_19C);
  int statements = 0;
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator("../../testdata")) {
    if (entry.path().extension() != ".sql") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string script = ss.str();
    common::Arena arena;
    Parser parser(arena, 0);
    ParseResult r = parser.ParseSQL(script);
    ASSERT_FALSE(r.err) << entry.path() << ": " << r.err.Text();
    for (common::ast::StmtNode* s : r.stmts) {
      ++statements;
      std::string first = Pass(arena, s);
      // INSERT ALL, MERGE, views, sequences, synonyms, grants, DROP USER, DROP,
      // COMMENT, CREATE and ALTER INDEX and RENAME convert: none is refused.
      if (common::ast::isa<ast::InsertAllStmt>(s) || common::ast::isa<ast::MergeStmt>(s) ||
          common::ast::isa<ast::CreateViewStmt>(s) ||
          common::ast::isa<ast::CreateSequenceStmt>(s) ||
          common::ast::isa<ast::CreateSynonymStmt>(s) ||
          common::ast::isa<ast::DropSynonymStmt>(s) || common::ast::isa<ast::GrantStmt>(s) ||
          common::ast::isa<ast::RevokeStmt>(s) || common::ast::isa<ast::DropUserStmt>(s) ||
          common::ast::isa<ast::DropTableStmt>(s) || common::ast::isa<ast::DropIndexStmt>(s) ||
          common::ast::isa<ast::CreateIndexStmt>(s) || common::ast::isa<ast::CommentStmt>(s) ||
          common::ast::isa<ast::AlterIndexStmt>(s) || common::ast::isa<ast::RenameTableStmt>(s)) {
        EXPECT_FALSE(first.empty()) << s->OriginalText();
      }
      if (common::ast::isa<ast::CreateTableStmt>(s) && !first.empty()) ++tables;
      if (first.empty()) continue;
      std::string second = Again(arena, first);
      // RENAME prints as ALTER TABLE, a kind that may be refused.
      if (second.empty()) continue;
      if (second != first) {
        // A default precision written out settles on the next pass.
        EXPECT_NE(first.find("(38,"), std::string::npos) << first << " / " << second;
        EXPECT_EQ(Again(arena, second), second) << s->OriginalText();
      }
    }
  }
  EXPECT_GT(statements, 0);
  EXPECT_GT(tables, 0);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
