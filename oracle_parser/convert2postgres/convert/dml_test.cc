// MERGE and INSERT ALL trees the parser does not make.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/arena.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "oracle_parser/convert2postgres/convert/base.h"
#include "oracle_parser/convert2postgres/convert/convert.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser::convert2postgres::convert {
namespace {

using common::errors::QuorinError;

// The statement of sql, changed by edit, converted and printed; or
// "ERR <code>: <detail>" ("ERR ?: <text>" for a failure without code).
std::string convertEdited(std::string_view sql,
                          const std::function<void(Arena&, core::StmtNode*)>& edit) {
  // Both trees live in this arena: the parsed one with any node an edit adds, and the converted
  // one. Only the printed text leaves, as a string of its own.
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  // The PARSE prefix keeps a parser failure from passing as a refused conversion, and the
  // emptiness check guards the stmts[0] reads below.
  if (parsed.err || parsed.stmts.empty()) return std::string("PARSE ").append(parsed.err.Text());
  // The edit works in place on the node that is converted next, so it must change fields; it
  // cannot swap the statement itself.
  edit(arena, parsed.stmts[0]);
  const common::convert::TargetRow& row = common::convert::TargetRowOf("POSTGRESQL");
  // Target and TargetDialect must name the same database: the dialect picks the handler record,
  // while the row supplies the settings, among them the Print value used below.
  common::convert::ConvertOutput r =
      StmtNodeOra2Pg(arena, {.Target = &row, .TargetDialect = "POSTGRESQL"}, parsed.stmts[0]);
  if (r.Err) {
    // A failure that is no QuorinError gives null here and is told apart by "?" in place of the
    // code.
    const auto* q = As<QuorinError>(r.Err);
    if (q == nullptr) return std::string("ERR ?: ").append(r.Err.Text());
    return std::string("ERR ").append(q->Code).append(": ").append(q->Err.Text());
  }
  std::string out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print, 11);
  Status st = r.Node->Restore(ctx);
  if (!st.ok()) return std::string("PRINT ").append(st.Text());
  return out;
}

// Has a source, an ON condition and both branches, so that a case can take away one part and leave
// the others whole.
constexpr std::string_view kMerge =
    "MERGE INTO tgt t USING src s ON (t.id = s.id) WHEN MATCHED THEN UPDATE SET t.sal = s.sal "
    "WHEN NOT MATCHED THEN INSERT (id, sal) VALUES (s.id, s.sal)";

// Null for any other statement kind. The edits dereference the result unchecked, so they fit only
// SQL that parses to a MERGE.
oracle::MergeStmt* asMerge(core::StmtNode* s) { return core::dyn_cast<oracle::MergeStmt>(s); }

TEST(Ora2PgMerge, SourceAndBranchesThatCannotBeReadAreRefused) {
  const std::string noSource = "ERR BVQ00012: 在使用源数据时出现问题";
  struct Case {
    const char* name;
    std::function<void(Arena&, core::StmtNode*)> edit;
    std::string want;
  };
  const Case cases[] = {
      {"no using source", [](Arena&, core::StmtNode* s) { asMerge(s)->UsingSource = nullptr; },
       noSource},
      {"a using source without node",
       [](Arena&, core::StmtNode* s) { asMerge(s)->UsingSource->Source = nullptr; }, noSource},
      {"neither branch",
       [](Arena&, core::StmtNode* s) {
         // MergeUpdateInsert itself stays and only its two branches go. The expected text is the
         // same one a missing source gives.
         asMerge(s)->MergeUpdateInsert->Update = nullptr;
         asMerge(s)->MergeUpdateInsert->Insert = nullptr;
       },
       noSource},
      {"a join as source",
       [](Arena& a, core::StmtNode* s) {
         // The old source becomes the join's left side. The refusal names the kind of node it
         // found, hence "Join" at the end of the expected detail.
         auto* m = asMerge(s);
         auto* join = a.New<oracle::Join>();
         join->Left = m->UsingSource->Source;
         m->UsingSource->Source = join;
       },
       "ERR BVQ00012: ConvMergeStmt usingSource.Source:Join"},
      {"no ON condition", [](Arena&, core::StmtNode* s) { asMerge(s)->BracketsOn = nullptr; },
       "ERR BVQ00004: ConvMergeStmt BracketsOn"},
      {"an insert branch without values",
       [](Arena&, core::StmtNode* s) {
         // The update branch is still complete, so the refusal comes from the insert branch alone.
         asMerge(s)->MergeUpdateInsert->Insert->InsertValues = nullptr;
       },
       "ERR BVQ00004: ConvMergeStmt InsertValues"},
  };
  for (const Case& c : cases) {
    // Each case parses kMerge afresh in its own arena, so an edit cannot leak into the next case.
    EXPECT_EQ(convertEdited(kMerge, c.edit), c.want) << c.name;
  }
}

constexpr std::string_view kInsertAll =
    "INSERT ALL INTO rich (id) VALUES (empno) SELECT empno FROM emp";

oracle::InsertAllStmt* asInsertAll(core::StmtNode* s) {
  return core::dyn_cast<oracle::InsertAllStmt>(s);
}

TEST(Ora2PgInsertAll, HandBuiltClauses) {
  // Without an INTO clause, and with no WHEN list from the parser either, nothing is left to
  // insert into. This failure carries no code, hence "ERR ?".
  EXPECT_EQ(
      convertEdited(kInsertAll,
                    [](Arena&, core::StmtNode* s) { asInsertAll(s)->InsertIntoClauseList = {}; }),
      "ERR ?: InsertAllWhenThen and InsertIntoClause One of them can't be empty.");
  EXPECT_EQ(convertEdited(kInsertAll,
                          [](Arena&, core::StmtNode* s) {
                            // With neither columns nor values the INTO takes the query's rows
                            // whole: the expected insert names no columns and reads SELECT * FROM
                            // tmp.
                            oracle::InsertIntoClause* c = asInsertAll(s)->InsertIntoClauseList[0];
                            c->Lists = {};
                            c->Columns = {};
                          }),
            "WITH tmp AS (SELECT empno FROM emp), rich_tmp_0 AS (INSERT INTO rich SELECT * FROM "
            "tmp) SELECT 1");
  EXPECT_EQ(convertEdited("INSERT ALL WHEN empno > 1 THEN INTO rich (id) VALUES (empno) SELECT "
                          "empno FROM emp",
                          [](Arena&, core::StmtNode* s) {
                            // The WHEN clause keeps its INTO but loses its condition.
                            asInsertAll(s)->InsertAllWhenThenList[0]->Expr = nullptr;
                          }),
            "ERR BVQ00004: InsertAllWhenThenClause");
  // An INTO over a derived table has no table to insert into.
  std::string overQuery = convertEdited(kInsertAll, [](Arena&, core::StmtNode* s) {
    auto* ia = asInsertAll(s);
    auto* ts =
        core::dyn_cast<oracle::TableSource>(ia->InsertIntoClauseList[0]->Table->TableRefs->Left);
    // The query node is shared, not copied: it is now both the statement's source and the table of
    // the INTO.
    ts->Source = ia->Select;
  });
  // rfind from position 0 is a starts-with test, so only the code is fixed and the detail may
  // vary.
  EXPECT_EQ(overQuery.rfind("ERR BVQ00004: ", 0), 0u) << overQuery;
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::convert
