#include "oracle_parser/ast/hints.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class HintsTest : public testing::AstTest {
 protected:
  HintTable tab(std::string_view name, std::string_view db = {}, std::string_view qb = {}) {
    HintTable t;
    t.TableName = ci(name);
    if (!db.empty()) t.DBName = ci(db);
    if (!qb.empty()) t.QBName = ci(qb);
    return t;
  }
  TableOptimizerHint* hint(std::string_view name, std::initializer_list<HintTable> tables = {},
                           std::initializer_list<std::string_view> indexes = {},
                           std::string_view qb = {}) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    for (const HintTable& t : tables) h->Tables.push_back(arena, t);
    for (std::string_view i : indexes) h->Indexes.push_back(arena, ci(i));
    if (!qb.empty()) h->QBName = ci(qb);
    return h;
  }
  TableOptimizerHint* data(std::string_view name, ast::HintData d) {
    auto* h = hint(name);
    h->HintData = d;
    return h;
  }
};

TEST_F(HintsTest, Printing) {
  HintTable parted = tab("t", "s", "q");
  parted.PartitionList = List<CIStr>(arena, {ci("p1"), ci("p2")});
  auto* storage = data("READ_FROM_STORAGE", ci("S1"));
  storage->Tables = List<HintTable>(arena, {tab("t1"), tab("t2")});
  struct Case {
    TableOptimizerHint* h;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {hint("HASH_JOIN", {tab("t1"), tab("t2")}), 2049, "HASH_JOIN(t1, t2)"},
      {hint("USE_INDEX", {tab("t")}, {"i1", "i2"}), 2049, "USE_INDEX(t i1, i2)"},
      {hint("USE_INDEX", {tab("t")}, {"i1"}, "q1"), 2049, "USE_INDEX(@q1 t i1)"},
      {hint("MERGE", {}, {}, "q1"), 2049, "MERGE(@q1)"},
      {hint("MERGE"), 2049, "MERGE()"},
      // MERGE's tables narrow it to those views.
      {hint("MERGE", {tab("t")}), 2049, "MERGE(t)"},
      {hint("MERGE", {tab("t1"), tab("t2", "s", "qb_b")}, {}, "qb_a"), 2049,
       "MERGE(@qb_a t1, s.t2@qb_b)"},
      {hint("IGNORE_ROW_ON_DUPKEY_INDEX", {tab("t")}, {"i"}), 2049,
       "IGNORE_ROW_ON_DUPKEY_INDEX(t, i)"},
      {hint("QB_NAME", {}, {}, "q1"), 2049, "QB_NAME(q1)"},
      {hint("QB_NAME", {tab("t1"), tab("t2")}, {}, "q1"), 2049, "QB_NAME(q1 , t1. t2)"},
      {hint("SKIPTRANSFORM", {tab("t")}, {"i"}, "q1"), 2049, "SKIPTRANSFORM(@q1 )"},
      {hint("LEADING", {parted}), 2049, "LEADING(s.t@q PARTITION(p1, p2))"},
      {data("MEMORY_QUOTA", int64_t{1073741824}), 2049, "MEMORY_QUOTA(1024 MB)"},
      {data("memory_quota", int64_t{1048575}), 2049, "memory_quota(0 MB)"},
      {data("NTH_PLAN", int64_t{3}), 2049, "NTH_PLAN(3)"},
      {data("MAX_EXECUTION_TIME", uint64_t{1000}), 2049, "MAX_EXECUTION_TIME(1000)"},
      {data("USE_TOJA", true), 2049, "USE_TOJA(TRUE)"},
      {data("USE_CASCADES", false), 2049, "USE_CASCADES(FALSE)"},
      {data("QUERY_TYPE", ci("olap")), 0x8 | 2049, "QUERY_TYPE(OLAP)"},
      {data("SET_VAR", HintSetVar{"sql_mode", "it's"}), 2049, "SET_VAR('sql_mode', 'it''s')"},
      {data("TIME_RANGE", HintTimeRange{"2020-01-01", "2020-01-02"}), 2049,
       "TIME_RANGE('2020-01-01', '2020-01-02')"},
      {storage, 2049, "READ_FROM_STORAGE(S1[t1, t2])"},
      // The name keeps its letters unless a keyword case flag is set; table
      // and index names follow the name flags.
      {hint("use_index", {tab("T")}, {"I"}), 2049 | 0x10 | 0x100, "use_index(`T` `I`)"},
      {NewPgIndexHint(arena, id("T"), id("IDX")), 2049, "IndexScan(T IDX)"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.h, c.flags), c.want);
}

TEST_F(HintsTest, NewPgIndexHint) {
  TableOptimizerHint* h = NewPgIndexHint(arena, id("Emp", true), id("Idx_A"));
  EXPECT_EQ(h->HintName.L, "indexscan");
  ASSERT_EQ(h->Tables.size(), 1u);
  EXPECT_EQ(h->Tables[0].TableName.O(), "Emp");
  EXPECT_EQ(h->Tables[0].TableName.L(), "emp");
  ASSERT_EQ(h->Indexes.size(), 1u);
  EXPECT_EQ(h->Indexes[0].L, "idx_a");
  EXPECT_TRUE(h->QBName.O.empty());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(h->HintData));
}

TEST_F(HintsTest, BadHintsFailWithoutClosingTheComment) {
  struct Case {
    TableOptimizerHint* h;
  } cases[] = {
      // A name that would close the hint comment early, or open a nested one.
      {NewPgIndexHint(arena, id("t*/ DROP TABLE x; /*", true), id("i"))},
      {NewPgIndexHint(arena, id("t"), id("i/*"))},
      {data("SET_VAR", HintSetVar{"a", "*/"})},
      {hint("QB_NAME", {tab("a*/b")}, {}, "q")},
      // The index group without a table; data of the wrong type.
      {hint("USE_INDEX", {}, {"i"})},
      {data("MEMORY_QUOTA", true)},
      {data("SET_VAR", int64_t{1})},
      {hint("READ_FROM_STORAGE", {tab("t")})},
  };
  for (const Case& c : cases) {
    std::string out;
    std::string buf;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &buf);
    Status st = c.h->Restore(ctx);
    EXPECT_TRUE(testing::IsNotSupported(st)) << buf;
    EXPECT_EQ(buf.find("*/"), std::string::npos) << buf;
  }
}

TEST_F(HintsTest, StatementPrefix) {
  List<TableOptimizerHint*> hints(arena,
                                  {hint("HASH_JOIN", {tab("t1"), tab("t2")}), hint("MERGE")});
  std::string out;
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  ASSERT_TRUE(RestoreTableHints(ctx, hints, "CreateTableStmt").ok());
  EXPECT_EQ(out, "/*+ HASH_JOIN(t1, t2) MERGE()*/ ");

  out.clear();
  ASSERT_TRUE(RestoreTableHints(ctx, {}, "CreateTableStmt").ok());
  EXPECT_EQ(out, "");

  // IGNORE_ROW_ON_DUPKEY_INDEX without its index is left out, and with it
  // the whole comment when nothing else is in it.
  List<TableOptimizerHint*> noIndex(arena, {hint("IGNORE_ROW_ON_DUPKEY_INDEX", {tab("t")})});
  ASSERT_TRUE(RestoreTableHints(ctx, noIndex, "InsertStmt").ok());
  EXPECT_EQ(out, "");
  noIndex.push_back(arena, hint("MERGE", {tab("t")}));
  ASSERT_TRUE(RestoreTableHints(ctx, noIndex, "InsertStmt").ok());
  EXPECT_EQ(out, "/*+ MERGE(t)*/ ");

  // A failing hint is named by its place in the list, left-out hints counted.
  hints.push_back(arena, hint("IGNORE_ROW_ON_DUPKEY_INDEX", {tab("t")}));
  hints.push_back(arena, hint("USE_INDEX"));
  Status st = RestoreTableHints(ctx, hints, "CreateIndexStmt");
  EXPECT_TRUE(testing::IsNotSupported(st));
  EXPECT_EQ(
      st.error().Text().rfind("An error occurred while restore CreateIndexStmt.TableHints[3]: ", 0),
      0u)
      << st.error().Text();
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
