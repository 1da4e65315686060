/*
 * Oracle text is parsed, converted by StmtNodeOra2Pg and printed by one helper, and the tests
 * compare the printed string or the error text it gives back. A few tests look for exact rewrites,
 * while others feed very deep or very long input on a small stack, so that recursion that grows
 * with the input shows up. The tests that need a table's columns register them first in the
 * process-wide CacheEntitys, each under a schema name of its own, because the entries stay there
 * for later tests. The log test in the same way swaps the process-wide logger before it converts
 * anything.
 */
#include "oracle_parser/convert2postgres/convert/convert.h"
#include "common/convert/small_stack_test_util.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/arena.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "common/log/log.h"
#include "common/rewrite/metas_base.h"
#include "oracle_parser/convert2postgres/convert/base.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/scanner.h"

namespace quorin::oracle_parser::convert2postgres::convert {
namespace {

using common::errors::QuorinError;

// The printed tree, or "ERR <code>: <detail>".
std::string Convert(std::string_view target, std::string_view sql) {
  // The arena is declared before the parser and the results, so it is destroyed after them. The
  // helper returns an owning string, and nothing a test holds points into the arena afterwards.
  common::Arena arena;
  Parser parser(arena, 0);
  ParseResult parsed = parser.ParseSQL(sql);
  // The prefix tells the stages apart: PARSE for the parser, ERR for the conversion, PRINT for
  // Restore. A test that expects "ERR ..." therefore fails if the parser already rejects its SQL.
  // Of several parsed statements the first alone is converted.
  if (parsed.err || parsed.stmts.empty()) return std::string("PARSE ").append(parsed.err.Text());
  // An unknown name still yields a row here, since the look-up returns a reference. The refusal
  // comes later, from StmtNodeOra2Pg, and reaches the caller as r.Err.
  const common::convert::TargetRow& row = common::convert::TargetRowOf(target);
  common::convert::ConvertOutput r =
      StmtNodeOra2Pg(arena, {.Target = &row, .TargetDialect = target}, parsed.stmts[0]);
  if (r.Err) {
    const auto* q = As<QuorinError>(r.Err);
    if (q == nullptr) return std::string("ERR ?: ").append(r.Err.Text());
    return std::string("ERR ").append(q->Code).append(": ").append(q->Err.Text());
  }
  // A conversion may succeed without a node, so this is tested before Restore is called on it.
  if (r.Node == nullptr) return "NONE";
  std::string out;
  // The context writes into out through the pointer, so out must outlive ctx. If Restore fails,
  // the text written so far is dropped and the status text alone is returned.
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out, row.Print, 11);
  Status st = r.Node->Restore(ctx);
  if (!st.ok()) return std::string("PRINT ").append(st.Text());
  return out;
}

TEST(Ora2Pg, OnlyThePostgresFamilyTargetsAreRegistered) {
  EXPECT_EQ(Convert("POSTGRESQL", "SELECT * FROM dual"), "SELECT 'X' AS DUMMY");
  EXPECT_EQ(Convert("TDSQL_PG", "SELECT * FROM dual"), "SELECT 'X' AS DUMMY");
  // The name is matched with its case: "postgresql" is refused although "POSTGRESQL" is accepted.
  // The detail quotes the name just as the request gave it.
  for (std::string_view name : {"BREVANE_POSTGRESQL", "OPENGAUSS", "postgresql"}) {
    EXPECT_EQ(Convert(name, "SELECT * FROM dual"),
              std::string("ERR BVQ00005: 输入参数错误 [").append(name).append("]"));
  }
}

TEST(Ora2Pg, AlterTableWithoutActionsIsRefusedLikeAnUnknownKind) {
  common::Arena arena;
  // The statement is built by hand, not parsed, which gives an ALTER TABLE with no actions at all.
  // The result must carry an error and a null node together.
  auto* stmt = arena.New<oracle::AlterTableStmt>();
  common::convert::ConvertOutput r =
      StmtNodeOra2Pg(arena, common::convert::ConvertRequestFor("POSTGRESQL"), stmt);
  ASSERT_TRUE(r.Err);
  EXPECT_EQ(r.Node, nullptr);
  const auto* q = As<QuorinError>(r.Err);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Code, "BVQ00004");
  EXPECT_EQ(q->Err.Text(), "当前sql语句");
}

// Collects the log in memory for a test to search. mu_ guards text_, so a record may be written on
// one thread while another reads.
class MemorySink : public common::log::WriteSyncer {
 public:
  Status Write(std::string_view bytes) override {
    std::lock_guard<std::mutex> l(mu_);
    text_.append(bytes);
    return {};
  }
  Status Sync() override { return {}; }
  // Returns a copy made under the lock; a reference would let later writes change the text while
  // the caller searches it.
  std::string text() {
    std::lock_guard<std::mutex> l(mu_);
    return text_;
  }

 private:
  std::mutex mu_;
  std::string text_;
};

TEST(Ora2Pg, FailureLogsQuoteTheMaskedText) {
  auto sink = std::make_shared<MemorySink>();
  common::log::Config cfg;
  // The lowest threshold the test needs is set, so that a failure record at debug level or above
  // is kept.
  cfg.Level = common::log::Level::Debug;
  auto logger = common::log::InitLoggerWithWriteSyncer(cfg, sink);
  ASSERT_TRUE(logger.has_value());
  common::log::ReplaceGlobals(logger->logger, logger->props);
  // Logging is on just for the one conversion and is switched off before the text is read, so
  // later tests do not go on logging through this switch.
  common::log::SetEnabled(true);
  EXPECT_EQ(Convert("POSTGRESQL", "CREATE USER scott IDENTIFIED BY tiger42"),
            "ERR BVQ00004: 当前sql语句");
  common::log::SetEnabled(false);
  std::string logged = sink->text();
  // These two checks prove that the failure was logged and that the statement was quoted. Without
  // them the password check below would also pass on an empty log.
  EXPECT_NE(logged.find("StmtNodeOra2Pg"), std::string::npos) << logged;
  EXPECT_NE(logged.find("CREATE USER"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("tiger42"), std::string::npos) << logged;
}

TEST(Ora2Pg, DeepestNestingConvertsOnASmallStack) {
  // One level below the limit. With a depth of 3 the texts would be "SELECT (((a || b))) FROM t"
  // and three nested blocks: the second loop starts at 1 because the outermost SELECT is itself a
  // block.
  const int depth = kMaxParenDepth - 1;
  std::string parens = "SELECT ";
  for (int i = 0; i < depth; ++i) parens.append("(");
  parens.append("a || b");
  for (int i = 0; i < depth; ++i) parens.append(")");
  parens.append(" FROM t");
  std::string blocks = "SELECT a FROM ";
  for (int i = 1; i < depth; ++i) blocks.append("(SELECT a FROM ");
  blocks.append("t");
  for (int i = 1; i < depth; ++i) blocks.append(")");
  std::string outParens, outBlocks;
  // The inputs are built beforehand and the results checked afterwards, so the small stack carries
  // just the helper's work: parsing, converting, printing and freeing. Running out of stack there
  // would crash the test program, not fail an expectation.
  quorin::common::convert::testing::RunOnSmallStack([&] {
    outParens = Convert("POSTGRESQL", parens);
    outBlocks = Convert("POSTGRESQL", blocks);
  });
  // rfind with position 0 can match at the start only, which makes it a prefix test that does not
  // scan the long text. The failure messages are cut short for the same reason.
  EXPECT_EQ(outParens.rfind("SELECT ((((", 0), 0u) << outParens.substr(0, 60);
  EXPECT_NE(outParens.find("concat(quorin.to_char(a), quorin.to_char(b))"), std::string::npos)
      << outParens.substr(0, 60);
  EXPECT_EQ(outBlocks.rfind("SELECT a FROM (SELECT a FROM (", 0), 0u) << outBlocks.substr(0, 60);
}

TEST(Ora2Pg, LongChainsConvertOnASmallStack) {
  std::string ors = "SELECT a FROM t WHERE a = 0";
  std::string pipes = "SELECT a";
  // The OR chain has 20,000 terms, 0 to 19999, and no parentheses. The || chain below stops at
  // kMaxParenDepth operands.
  for (int i = 1; i < 20000; ++i) ors.append(" OR a = ").append(std::to_string(i));
  for (int i = 1; i < kMaxParenDepth; ++i) pipes.append(" || a");
  pipes.append(" FROM t");
  std::string outOrs, outPipes;
  quorin::common::convert::testing::RunOnSmallStack([&] {
    outOrs = Convert("POSTGRESQL", ors);
    outPipes = Convert("POSTGRESQL", pipes);
  });
  EXPECT_EQ(outOrs.rfind("SELECT a FROM t WHERE a=0 OR a=1 OR ", 0), 0u) << outOrs.substr(0, 60);
  // The operands stand side by side in one concat call; a call nested for each || would not print
  // this prefix.
  EXPECT_EQ(outPipes.rfind("SELECT nullif(concat(quorin.to_char(a), quorin.to_char(a), ", 0), 0u)
      << outPipes.substr(0, 60);
}

// A chain of numbers keeps its operators; one of columns, any of which may
// be the date, adds through date_plus calls nested as deep as the log of
// its length, and takes away what it subtracts as one such sum.
TEST(Ora2Pg, LongSumsConvertOnASmallStack) {
  std::string numbers = "SELECT 1", columns = "SELECT a", difference = "SELECT a";
  std::string mixed = "SELECT a";
  // The loop runs 19,999 times. The mixed chain gets 9,999 more a's and then 10,000 b's, so both
  // its added and its subtracted part are long.
  for (int i = 1; i < 20000; ++i) {
    numbers.append(" + 2");
    columns.append(" + a");
    difference.append(" - 1.5");
    mixed.append(i < 10000 ? " + a" : " - b");
  }
  numbers.append(" FROM t");
  columns.append(" + 9 FROM t");
  difference.append(" FROM t");
  mixed.append(" - 1 FROM t");
  std::string outNumbers, outColumns, outDifference, outMixed;
  quorin::common::convert::testing::RunOnSmallStack([&] {
    outNumbers = Convert("POSTGRESQL", numbers);
    outColumns = Convert("POSTGRESQL", columns);
    outDifference = Convert("POSTGRESQL", difference);
    outMixed = Convert("POSTGRESQL", mixed);
  });
  // What is subtracted is first summed: a + a - b - b - 1 becomes date_minus of date_plus(a, a)
  // and date_plus(date_plus(b, b), 1). That is why the text ends with the 1 as the last addend of
  // the second sum.
  EXPECT_EQ(outMixed.rfind("SELECT quorin.date_minus(quorin.date_plus(quorin.date_plus(", 0), 0u)
      << outMixed.substr(0, 60);
  // The position of the innermost pair measures the nesting. Halving 10,000 addends takes 14
  // levels, and at 17 characters for each "quorin.date_plus(" the pair starts near character 260.
  // Nesting one call per addend would push it beyond 160,000.
  EXPECT_LT(outMixed.find("a, a)"), 400u) << outMixed.substr(0, 400);
  EXPECT_NE(outMixed.find("b, b)"), std::string::npos);
  EXPECT_TRUE(outMixed.ends_with("), 1)) FROM t")) << outMixed.substr(outMixed.size() - 60);
  // With numbers alone no operand can be a date, so the sum stays plain arithmetic and calls no
  // quorin function.
  EXPECT_EQ(outNumbers.rfind("SELECT CAST(1+2+2+2", 0), 0u) << outNumbers.substr(0, 60);
  EXPECT_EQ(outNumbers.find("quorin."), std::string::npos) << outNumbers.substr(0, 60);
  EXPECT_EQ(outColumns.rfind("SELECT quorin.date_plus(quorin.date_plus(", 0), 0u)
      << outColumns.substr(0, 60);
  EXPECT_LT(outColumns.find("a, a)"), 400u) << outColumns.substr(0, 400);
  // The subtracted literals are added with plain operators, as in a - 1.5 - 1.5 giving
  // date_minus(a, 1.5+1.5); one date_minus call covers the chain.
  EXPECT_EQ(outDifference.rfind("SELECT quorin.date_minus(a, 1.5+1.5+", 0), 0u)
      << outDifference.substr(0, 60);
}

// The walks over a block's FROM list and over the AND chain of its WHERE
// clause keep a few pending nodes in place and the rest on the heap: what
// sits at the far end of a long list is still found.
TEST(Ora2Pg, WalksReachTheFarEndOfLongFromListsAndAndChains) {
  // Each piece ends with its separator, so a case can put the construct it tests straight after 40
  // tables or 40 conditions.
  std::string tables, conjuncts;
  for (int i = 0; i < 40; ++i) {
    tables.append("t").append(std::to_string(i)).append(", ");
    conjuncts.append("a.c").append(std::to_string(i)).append(" = 0 AND ");
  }
  struct Case {
    std::string sql;
    std::string_view tail;
  };
  // A condition that moves elsewhere, such as ROWNUM <= 5 into LIMIT 5, leaves 1=1 behind, so the
  // AND chain keeps its shape. PIVOT is the one case refused, because it may not share a block
  // with other tables.
  const Case cases[] = {
      {"SELECT a.v FROM a WHERE " + conjuncts + "ROWNUM <= 5", "a.c39=0 AND 1=1 LIMIT 5"},
      {"SELECT a.v FROM a, b WHERE " + conjuncts + "a.id = b.id(+)", "a.c39=0 AND 1=1"},
      {"SELECT * FROM " + tables + "dual", "t39 , (SELECT 'X' AS DUMMY) AS dual"},
      {"SELECT * FROM " + tables + "TABLE(f(1))", "t39 , UNNEST(f(1))"},
      {"SELECT * FROM " + tables + "(SELECT 1 FROM t)", "t39 , (SELECT 1 FROM t) AS quo_sub_1"},
      {"SELECT val FROM " + tables + "emp UNPIVOT (val FOR col IN (sal))",
       "AS un_pivot(val, col) WHERE un_pivot.val IS NOT NULL"},
      {"SELECT job FROM " + tables + "emp PIVOT (SUM(sal) FOR deptno IN (10 AS d10))",
       "ERR BVQ00004: 不支持 PIVOT 表与其他表源在同一查询块中"},
  };
  for (const Case& c : cases) {
    std::string out = Convert("POSTGRESQL", c.sql);
    EXPECT_TRUE(out.ends_with(c.tail)) << c.sql << "\n" << out;
  }
  // The tail of the second case shows just the 1=1 left behind; this checks that the condition
  // really became the join. The index ties it to the order of the cases above.
  std::string outer = Convert("POSTGRESQL", cases[1].sql);
  EXPECT_TRUE(outer.starts_with("SELECT a.v FROM a LEFT JOIN b ON a.id=b.id WHERE a.c0=0"))
      << outer;
}

// A WHERE clause of operators, literals and plain columns holds no (+) mark;
// one anywhere in it still rebuilds the joins or is refused as before.
TEST(Ora2Pg, OuterJoinMarksAreFoundBesideLiteralsAndInParentheses) {
  struct Case {
    std::string_view sql;
    std::string_view want;
  };
  // The marked side becomes the right side of the LEFT JOIN, whichever side of the equals sign it
  // is on. Parentheses around a marked condition stay and hold the 1=1. The last two cases are
  // refused, one for an operator other than =, one for a literal in place of a column.
  const Case cases[] = {
      {"SELECT a.v FROM a, b WHERE a.id = b.id AND a.v > 1",
       "SELECT a.v FROM a , b WHERE a.id=b.id AND a.v>1"},
      {"SELECT a.v FROM a, b WHERE (a.id = :1) AND (b.id(+) = a.id)",
       "SELECT a.v FROM a LEFT JOIN b ON b.id=a.id WHERE (a.id=:1) AND (1=1)"},
      {"SELECT a.v FROM a, b WHERE a.id = 'x' AND ((b.id(+) = a.id))",
       "SELECT a.v FROM a LEFT JOIN b ON b.id=a.id WHERE a.id='x' AND ((1=1))"},
      {"SELECT a.v FROM a, b WHERE a.v = 1 AND b.id(+) > a.id",
       "ERR BVQ00004: Not Support:current (+) only support simple column eq expr"},
      {"SELECT a.v FROM a, b WHERE a.v = 1 AND b.id(+) = 3",
       "ERR BVQ00004: Not Support:current (+) only support simple column expr"},
  };
  for (const Case& c : cases) EXPECT_EQ(Convert("POSTGRESQL", c.sql), c.want) << c.sql;
}

// Each marked predicate is found among the conjuncts, and put back as 1 = 1,
// by a look-up: 200,000 of them convert in about a second, where a scan of
// all the others for each one takes most of a minute.
TEST(Ora2Pg, ManyOuterJoinConditionsConvertInLinearTime) {
  constexpr int kConditions = 200000;
  std::string sql = "SELECT a.v FROM a, b WHERE a.c0 = b.c0(+)";
  std::string on = "a.c0=b.c0";
  std::string where = "1=1";
  // The expected ON and WHERE texts grow along with the input, so the whole output can be
  // compared, with its conditions in their order.
  for (int i = 1; i < kConditions; ++i) {
    std::string n = std::to_string(i);
    sql.append(" AND a.c").append(n).append(" = b.c").append(n).append("(+)");
    on.append(" AND a.c").append(n).append("=b.c").append(n);
    where.append(" AND 1=1");
  }
  // The time covers the whole helper, parsing and printing included, not the join rewrite alone.
  auto start = std::chrono::steady_clock::now();
  std::string out = Convert("POSTGRESQL", sql);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings, each several megabytes
  // long, on a failure.
  EXPECT_TRUE(out == "SELECT a.v FROM a LEFT JOIN b ON " + on + " WHERE " + where)
      << out.substr(0, 200);
  // Sanitizer and unoptimised builds are many times slower.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && defined(__OPTIMIZE__)
  EXPECT_LT(took.count(), 10.0);
#else
  (void)took;
#endif
}

TEST(Ora2Pg, PivotGroupsByTheRegisteredColumnsOfItsTable) {
  auto entity = common::rewrite::CacheEntitys.GetOrAddForWrite(12, "pivotreg", 0);
  for (const char* c : {"job", "deptno", "sal", "comm"}) {
    common::rewrite::SetWithStrValue(entity->AllColumnsMap, "pv", c, "integer");
  }
  // The grouping is what remains of the registered columns: job, deptno, sal and comm, less the
  // FOR column deptno and the aggregated sal. So comm is grouped on although the query never
  // selects it. Each output name joins the IN alias and the aggregate's alias, d10 and s giving
  // d10_s.
  EXPECT_EQ(Convert("POSTGRESQL",
                    "SELECT job, d10_s, d20_s FROM pivotreg.pv PIVOT (SUM(sal) AS s FOR deptno IN "
                    "(10 AS d10, 20 AS d20))"),
            "SELECT job,SUM(sal) FILTER (WHERE deptno=10) AS d10_s,SUM(sal) FILTER (WHERE "
            "deptno=20) AS d20_s FROM pivotreg.pv GROUP BY job,comm");
  // A column read by an aggregate is not grouped on.
  EXPECT_EQ(
      Convert("POSTGRESQL",
              "SELECT job, d10 FROM pivotreg.pv PIVOT (MAX(sal * comm) FOR deptno IN "
              "(10 AS d10))"),
      "SELECT job,MAX(sal*comm) FILTER (WHERE deptno=10) AS d10 FROM pivotreg.pv GROUP BY job");
}

// SELECT * over UNPIVOT lists the table's other registered columns, then
// the FOR column and the value, as Oracle does.
TEST(Ora2Pg, UnpivotStarListsTheRegisteredColumnsOfItsTable) {
  auto entity = common::rewrite::CacheEntitys.GetOrAddForWrite(12, "unpivotreg", 0);
  for (const char* c : {"id", "a", "b", "c"}) {
    common::rewrite::SetWithStrValue(entity->AllColumnsMap, "uv", c, "integer");
  }
  // Of id, a, b and c, the IN list uses up a and b, which leaves id and c. The VALUES rows hold
  // the value first and then the upper-cased column name, while the star lists the name before the
  // value. The IS NOT NULL filter matches Oracle, whose UNPIVOT drops null values by default.
  EXPECT_EQ(
      Convert("POSTGRESQL", "SELECT * FROM unpivotreg.uv UNPIVOT (val FOR col IN (a, b))"),
      "SELECT unpivotreg.uv.id,unpivotreg.uv.c,un_pivot.col,un_pivot.val FROM unpivotreg.uv, "
      "LATERAL(VALUES(a, 'A'), (b, 'B')) AS un_pivot(val, col) WHERE un_pivot.val IS NOT NULL");
}

// FOR UPDATE OF an unqualified column of a join locks the one table whose
// registered columns hold it.
TEST(Ora2Pg, ForUpdateOfAColumnLocksTheTableThatHoldsIt) {
  auto entity = common::rewrite::CacheEntitys.GetOrAddForWrite(12, "lockreg", 0);
  common::rewrite::SetWithStrValue(entity->AllColumnsMap, "t1", "a", "integer");
  common::rewrite::SetWithStrValue(entity->AllColumnsMap, "t2", "b", "integer");
  // With a in both tables the second query has no single owner for it and is refused, while b is
  // in t2 alone and locks just that table.
  common::rewrite::SetWithStrValue(entity->AllColumnsMap, "t2", "a", "integer");
  EXPECT_EQ(Convert("POSTGRESQL",
                    "SELECT x.a FROM lockreg.t1 x, lockreg.t2 WHERE x.a = t2.a FOR UPDATE OF b"),
            "SELECT x.a FROM lockreg.t1 AS x , lockreg.t2 WHERE x.a=t2.a for update OF t2");
  EXPECT_EQ(
      Convert("POSTGRESQL", "SELECT x.a FROM lockreg.t1 x, lockreg.t2 FOR UPDATE OF a"),
      "ERR BVQ00004: 无法确定 FOR UPDATE OF 的列 a 所属的表，建议：用表名或别名限定该列（表.列）");
}

TEST(Ora2Pg, QueryFormsConvertOnASmallStack) {
  const int depth = kMaxParenDepth - 2;
  std::string deep;
  for (int i = 0; i < depth; ++i) deep.append("(");
  deep.append("a.v");
  for (int i = 0; i < depth; ++i) deep.append(")");
  // The deep expression sits beside the condition that the rewrite takes out, so the rewrite has
  // to pass over it and leave it as it was. The tree query below does the same for CONNECT BY,
  // which becomes a recursive WITH.
  std::string outer = std::string("SELECT a.v FROM a, b WHERE a.id = b.id(+) AND ").append(deep);
  outer.append(" > 0");
  std::string tree = std::string("SELECT empno FROM emp WHERE ").append(deep);
  tree.append(" > 0 START WITH empno = 1 CONNECT BY PRIOR empno = mgr");
  // Here the neighbour of the marked condition is long instead of deep: one parenthesised conjunct
  // of 20,000 OR terms.
  std::string ors = "SELECT a.v FROM a, b WHERE a.id = b.id(+) AND (a.v = 0";
  for (int i = 1; i < 20000; ++i) ors.append(" OR a.v = ").append(std::to_string(i));
  ors.append(")");
  std::string outOuter, outTree, outOrs;
  quorin::common::convert::testing::RunOnSmallStack([&] {
    outOuter = Convert("POSTGRESQL", outer);
    outTree = Convert("POSTGRESQL", tree);
    outOrs = Convert("POSTGRESQL", ors);
  });
  EXPECT_EQ(outOuter.rfind("SELECT a.v FROM a LEFT JOIN b ON a.id=b.id WHERE 1=1 AND ((", 0), 0u)
      << outOuter.substr(0, 80);
  EXPECT_EQ(outTree.rfind("WITH RECURSIVE tmp AS (", 0), 0u) << outTree.substr(0, 80);
  EXPECT_EQ(outOrs.rfind("SELECT a.v FROM a LEFT JOIN b ON a.id=b.id WHERE 1=1 AND (a.v=0 OR ", 0),
            0u)
      << outOrs.substr(0, 80);
}

// The empty-string form of NVL, DECODE and LENGTH names its operand once, so
// the text grows with the nesting, not twice per level; a DECODE of several
// search values compares its operand with each, and many levels of it are
// refused before the text is built.
TEST(Ora2Pg, NestedEmptyStringFormsGrowLinearly) {
  // Wraps the column c in depth calls: "NVL(" and ", 'a')" at depth 2 give SELECT NVL(NVL(c, 'a'),
  // 'a') FROM t.
  auto nested = [](std::string_view open, std::string_view close, int depth) {
    std::string sql = "SELECT ";
    for (int i = 0; i < depth; ++i) sql.append(open);
    sql.append("c");
    for (int i = 0; i < depth; ++i) sql.append(close);
    return sql.append(" FROM t");
  };
  auto count = [](const std::string& s, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
  };
  struct Nesting {
    std::string_view open, close;
  };
  for (Nesting n :
       {Nesting{"NVL(", ", 'a')"}, Nesting{"DECODE(", ", 1, 2)"}, Nesting{"LENGTH(", ")"}}) {
    std::string few, many;
    quorin::common::convert::testing::RunOnSmallStack([&] {
      few = Convert("POSTGRESQL", nested(n.open, n.close, 8));
      many = Convert("POSTGRESQL", nested(n.open, n.close, 64));
    });
    // Every level wraps what it holds once.
    EXPECT_EQ(count(few, "emptystr2null("), 8u) << n.open << few.substr(0, 80);
    EXPECT_EQ(count(many, "emptystr2null("), 64u) << n.open << many.substr(0, 80);
    // Eight times the levels should give at most about eight times the text, and nine leaves some
    // room. An operand written twice per level would multiply it by 2 to the power 56.
    EXPECT_LT(many.size(), 9 * few.size()) << n.open;
  }
  // The search values 1 and 3 make each level repeat its operand twice, so 64 levels would need 2
  // to the power 64 copies of c. The ERR prefix shows that the conversion refuses it before
  // Restore runs.
  std::string decode;
  quorin::common::convert::testing::RunOnSmallStack(
      [&] { decode = Convert("POSTGRESQL", nested("DECODE(", ", 1, 2, 3, 4)", 64)); });
  EXPECT_EQ(
      decode,
      "ERR BVQ00004: 语句转换后过大，无法打印：嵌套的 NVL、DECODE、LENGTH 等函数每层重复其参数，"
      "建议：减少这些函数的嵌套层数");
}

TEST(Ora2Pg, DeepestMergeAndInsertAllSourcesConvertOnASmallStack) {
  std::string nested = "SELECT a FROM ";
  // Starting at 2 and ending early leaves kMaxParenDepth - 3 inner blocks; the parentheses of
  // USING add one more level around them.
  for (int i = 2; i < kMaxParenDepth - 1; ++i) nested.append("(SELECT a FROM ");
  nested.append("t");
  for (int i = 2; i < kMaxParenDepth - 1; ++i) nested.append(")");
  std::string merge = std::string("MERGE INTO tgt USING (")
                          .append(nested)
                          .append(") q ON (tgt.id = q.a) WHEN MATCHED THEN UPDATE SET sal = q.a");
  std::string insertAll = std::string("INSERT ALL INTO rich (id) VALUES (a) ").append(nested);
  std::string outMerge, outInsertAll;
  quorin::common::convert::testing::RunOnSmallStack([&] {
    outMerge = Convert("POSTGRESQL", merge);
    outInsertAll = Convert("POSTGRESQL", insertAll);
  });
  // Both statements lift their source into a WITH: MERGE names it by its alias q, INSERT ALL by
  // tmp. The nested source must come through whole.
  EXPECT_EQ(outMerge.rfind("WITH q AS (SELECT a FROM (SELECT a FROM (", 0), 0u)
      << outMerge.substr(0, 80);
  EXPECT_EQ(outInsertAll.rfind("WITH tmp AS (SELECT a FROM (SELECT a FROM (", 0), 0u)
      << outInsertAll.substr(0, 80);
}

TEST(Ora2Pg, DeepestDdlConvertsOnASmallStack) {
  const int depth = kMaxParenDepth - 1;
  std::string check = "CREATE TABLE t (a NUMBER CHECK (";
  // CHECK's own parenthesis counts as the first level, so one fewer is added here. The final "))"
  // closes CHECK and then the column list.
  for (int i = 0; i < depth - 1; ++i) check.append("(");
  check.append("a > 0");
  for (int i = 0; i < depth - 1; ++i) check.append(")");
  check.append("))");
  std::string view = "CREATE VIEW v AS SELECT a FROM ";
  for (int i = 1; i < depth; ++i) view.append("(SELECT a FROM ");
  view.append("t");
  for (int i = 1; i < depth; ++i) view.append(")");
  std::string outCheck, outView;
  quorin::common::convert::testing::RunOnSmallStack([&] {
    outCheck = Convert("POSTGRESQL", check);
    outView = Convert("POSTGRESQL", view);
  });
  EXPECT_EQ(outCheck.rfind("CREATE TABLE t (a decimal CHECK(((", 0), 0u) << outCheck.substr(0, 60);
  EXPECT_EQ(outView.rfind("CREATE VIEW v AS SELECT a FROM (SELECT a FROM (", 0), 0u)
      << outView.substr(0, 60);
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::convert
