// Oracle text to the Oracle-family targets through the C interface.
#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-oracle"));

constexpr int kOracle = 11;
constexpr int kBrevane = 2;
constexpr int kDM = 4;
constexpr int kGauss = 16;
constexpr int kOracle19c = 22;
constexpr int kOceanBase = 9;
constexpr int kTdsql = 18;
constexpr int kGauss500 = 19;

TextAnswer Translate(int target, const std::string& sql) {
  std::string req = TextRequest(kOracle, target, sql);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

// One global setting for the scope of a test.
class Setting {
 public:
  Setting(const char* key, const char* value) : key_(key) { set(value); }
  ~Setting() { set(""); }

 private:
  void set(const char* value) {
    api.QuorinSetParamStr(const_cast<char*>(key_), const_cast<char*>(value));
  }
  const char* key_;
};

TEST(OracleFamily, AutoIncrementColumnsLeaveTheInsert) {
  Setting columns("quorin.auto.increment.column", "t1:id");
  struct Row {
    std::string sql, want;
    int index, sum;
  } rows[] = {
      {"INSERT INTO t1 (id, name) VALUES (1, 'a'), (2, 'b')",
       "INSERT INTO t1 (name) VALUES ('a'),('b')", 1, 2},
      {"INSERT INTO t1 (id) VALUES (5)", "INSERT INTO t1 (id) VALUES (DEFAULT)", 1, 1},
      {"INSERT INTO t1 (name, id) VALUES ('a', 1), ('b')",
       "INSERT INTO t1 (name,id) VALUES ('a',1),('b')", 0, 2},
      {"INSERT INTO t2 (id, name) VALUES (1, 'a')", "INSERT INTO t2 (id,name) VALUES (1,'a')", 0,
       0},
  };
  for (const Row& r : rows) {
    TextAnswer a = Translate(kBrevane, r.sql);
    EXPECT_EQ(a.state, "00000") << r.sql << " " << a.message;
    EXPECT_EQ(a.targetSql, r.want) << r.sql;
    EXPECT_EQ(a.autoIncrementColumnIndex, r.index) << r.sql;
    EXPECT_EQ(a.columnCountSum, r.sum) << r.sql;
  }
}

// ---- hostile input ----

constexpr int kAllOracleFamily[] = {kBrevane,   kDM,    kGauss,   kOracle19c,
                                    kOceanBase, kTdsql, kGauss500};

// Passwords of a failing statement reach no answer message, and a password
// that is part of its own mask is masked once.
TEST(OracleFamily, FailureMessagesCarryNoPassword) {
  TextAnswer a = Translate(kGauss, "create user u11 identified by PW11 x(((");
  EXPECT_EQ(a.state, "BVQ00001") << a.message;
  EXPECT_NE(a.message.find("源SQL[create user u11 identified by ****** x(((]"), std::string::npos)
      << a.message;
  EXPECT_EQ(a.message.find("PW11"), std::string::npos) << a.message;

  std::string sql = "create user u";
  std::string masked = sql;
  for (int i = 0; i < 12; ++i) {
    sql += " identified by *";
    masked += " identified by ******";
  }
  a = Translate(kGauss, sql + " x(((");
  EXPECT_EQ(a.state, "BVQ00001") << a.message;
  EXPECT_NE(a.message.find("源SQL[" + masked + " x(((]"), std::string::npos) << a.message;
}

// A literal with more digits than a decimal holds is refused, never printed
// with another value.
TEST(OracleFamily, OverlongDecimalNeverChangesValue) {
  const std::string lit = "0." + std::string(80, '0') + "1";
  for (int target : kAllOracleFamily) {
    TextAnswer a = Translate(target, "delete from accounts where balance < " + lit);
    EXPECT_EQ(a.targetSql.find("999"), std::string::npos) << target << " " << a.targetSql;
    if (a.state == "00000") {
      EXPECT_NE(a.targetSql.find(lit), std::string::npos) << target << " " << a.targetSql;
    }
  }
}

// Invalid UTF-8 in an identifier prints as U+FFFD, never as "?" (a bind
// marker to many drivers); an empty system variable name is answered.
TEST(OracleFamily, InvalidBytesAndOddNamesAreAnswered) {
  const std::string source = "select a\377b from t";
  for (int target : {kGauss, kBrevane, kDM}) {
    TextAnswer a = Translate(target, source);
    EXPECT_EQ(a.state, "00000") << a.message;
    // A printed statement (DM answers an unchanged one as it came).
    if (a.targetSql != source) {
      EXPECT_NE(a.targetSql.find("a\357\277\275b"), std::string::npos) << a.targetSql;
    }
    EXPECT_EQ(a.targetSql.find('?'), std::string::npos) << a.targetSql;
  }
  for (const char* sql : {"select @@'abc' from dual", "select @@'' from dual"}) {
    TextAnswer a = Translate(kGauss, sql);
    EXPECT_FALSE(a.state.empty()) << sql;
  }
}

// ---- deep nesting on host threads with small stacks ----

// One nested form: depth levels of open ... close around a leaf.
struct NestedForm {
  const char* name;
  const char* open;
  const char* close;
  const char* leaf;
  bool where;  // the form stands in a WHERE clause
};

std::string Nested(const NestedForm& f, int depth) {
  std::string e = f.where ? "SELECT a FROM t WHERE " : "SELECT ";
  for (int i = 0; i < depth; ++i) e.append(f.open);
  e.append(f.leaf);
  for (int i = 0; i < depth; ++i) e.append(f.close);
  return e.append(f.where ? "" : " FROM dual");
}

const NestedForm kForms[] = {
    {"subquery", "(SELECT ", " FROM dual)", "1", false},
    {"parentheses", "(", ")", "1", false},
    {"case", "CASE WHEN a = 1 THEN ", " ELSE 0 END", "1", false},
    {"minus", "- ", "", "1", false},
    {"not", "NOT ", "", "a = 1", true},
    {"call", "ABS(", ")", "1", false},
    {"in", "a IN (SELECT b FROM u WHERE ", ")", "b = 1", true},
};

// Depths around and past the depth limit. The sanitizer builds, many times
// slower, leave out 1500: 1001 and 3000 are past the limit already.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kNestingDepths[] = {1, 10, 100, 300, 600, 999, 1000, 1001, 3000};
#else
constexpr int kNestingDepths[] = {1, 10, 100, 300, 600, 999, 1000, 1001, 1500, 3000};
#endif

struct StackRun {
  size_t stackKb = 0;
  std::vector<std::string> failures;
};

void* TranslateNestedForms(void* arg) {
  auto* run = static_cast<StackRun*>(arg);
  // Shallow forms translate on every stack (the sanitizers' frames leave a
  // 256 KB stack room for a few levels only; at the address build's -O0 a
  // 512 KB stack holds fewer than ten, and 256 KB none of some forms).
#if defined(__SANITIZE_ADDRESS__)
  const int mustTranslate = run->stackKb >= 1024 ? 10 : 0;
#else
  const int mustTranslate = run->stackKb >= 512 ? 10 : 1;
#endif
  for (const NestedForm& f : kForms) {
    for (int depth : kNestingDepths) {
      const std::string sql = Nested(f, depth);
      for (int target : {kGauss, kBrevane, kDM, kOceanBase, kOracle19c}) {
        TextAnswer a = Translate(target, sql);
        const bool deepError = a.message.find("deeper than") != std::string::npos;
        if (a.state.empty() || (a.state != "00000" && !deepError) ||
            (depth <= mustTranslate && a.state != "00000")) {
          run->failures.push_back(std::string(f.name) + " depth " + std::to_string(depth) +
                                  " target " + std::to_string(target) + ": " + a.state + " " +
                                  a.message.substr(0, 200));
        }
      }
    }
  }
  return nullptr;
}

// Nested forms of every kind up to past the depth limit answer on threads
// with small stacks, never overflow them: a translation or the depth error.
TEST(OracleFamily, DeepNestingAnswersOnSmallStacks) {
  for (size_t kb : {256, 512, 1024}) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, kb * 1024), 0);
    StackRun run;
    run.stackKb = kb;
    pthread_t th;
    ASSERT_EQ(pthread_create(&th, &attr, TranslateNestedForms, &run), 0);
    ASSERT_EQ(pthread_join(th, nullptr), 0);
    pthread_attr_destroy(&attr);
    for (const std::string& f : run.failures) ADD_FAILURE() << kb << " KB: " << f;
  }
}

// A VALUES statement has no SELECT form on the Oracle-family targets: it is
// refused, never answered as a SELECT * without its rows.
TEST(OracleFamily, ValuesRowsAreRefusedNotLost) {
  for (int target : kAllOracleFamily) {
    TextAnswer a = Translate(target, "VALUES ROW(1, 2), ROW()");
    EXPECT_EQ(a.state, "BVQ00002") << target << " " << a.targetSql;
    EXPECT_NE(a.message.find("VALUES ROW(...)"), std::string::npos) << target << " " << a.message;
  }
}

// ---- flat chains ----

// A chain of terms joined by one operator (or the values of one IN list):
// the text of n terms, every one first, the last one last.
struct FlatChain {
  const char* name;
  const char* head;
  const char* term;
  const char* sep;
  const char* last;
  const char* tail;
};

std::string Chain(const FlatChain& c, int n) {
  std::string s = c.head;
  for (int i = 1; i < n; ++i) s.append(c.term).append(c.sep);
  return s.append(c.last).append(c.tail);
}

const FlatChain kChains[] = {
    {"or", "SELECT a FROM t WHERE ", "a = 7", " OR ", "a = 9", ""},
    {"and", "SELECT a FROM t WHERE ", "a = 7", " AND ", "b = 9", ""},
    {"plus", "SELECT ", "a", " + ", "9", " FROM t"},
    {"concat", "SELECT ", "a", " || ", "'z'", " FROM t"},
    {"in", "SELECT a FROM t WHERE a IN (", "7", ", ", "9", ")"},
};

// The answer to n terms, made from the answers to 2 and 3 terms: where three
// holds two's middle with a text on either side (before: "(", after: "|| a)"
// for nested parentheses; one side empty for a flat chain), n terms hold it
// with n - 2 of each.
std::string Extrapolated(const std::string& two, const std::string& three, int n) {
  size_t k = 0;
  while (k < two.size() && two[k] == three[k]) ++k;
  size_t m = 0;
  while (k + m < two.size() && two[two.size() - 1 - m] == three[three.size() - 1 - m]) ++m;
  const std::string mid = two.substr(k, two.size() - k - m);
  const std::string wider = three.substr(k, three.size() - k - m);
  const size_t at = wider.find(mid);
  if (at == std::string::npos) return "no extrapolation of " + three;
  std::string out = two.substr(0, k);
  for (int i = 2; i < n; ++i) out.append(wider, 0, at);
  out.append(mid);
  for (int i = 2; i < n; ++i) out.append(wider, at + mid.size());
  return out.append(two, two.size() - m);
}

// Terms of a long chain. The address build runs at -O0, some fifty times
// slower: there a tenth of them still overflows the 1 MB stack if any
// step recurses per term.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kChainTerms = 10000;
#else
constexpr int kChainTerms = 100000;
#endif

struct ChainRun {
  std::vector<std::string> failures;
};

void* TranslateFlatChains(void* arg) {
  auto* run = static_cast<ChainRun*>(arg);
  auto fail = [&](const FlatChain& c, int target, const std::string& what) {
    run->failures.push_back(std::string(c.name) + " target " + std::to_string(target) + ": " +
                            what.substr(0, 300));
  };
  for (const FlatChain& c : kChains) {
    for (int target : {kOracle, kBrevane, kDM, kGauss, kOracle19c, kOceanBase, kTdsql, kGauss500}) {
      TextAnswer two = Translate(target, Chain(c, 2));
      TextAnswer three = Translate(target, Chain(c, 3));
      TextAnswer many = Translate(target, Chain(c, kChainTerms));
      if (two.state != "00000" || three.state != "00000" || many.state != "00000") {
        fail(c, target, two.state + " " + three.state + " " + many.state + " " + many.message);
        continue;
      }
      const std::string want = Extrapolated(two.targetSql, three.targetSql, kChainTerms);
      if (many.targetSql != want) {
        size_t k = 0;
        while (k < want.size() && k < many.targetSql.size() && want[k] == many.targetSql[k]) ++k;
        fail(c, target,
             std::string("differs at ").append(std::to_string(k)) + ": " +
                 many.targetSql.substr(k, 80) + " | " + want.substr(k, 80));
      }
    }
  }
  // True nesting keeps its depth error on the converted routes.
  std::string nested = "1";
  for (int i = 0; i < 1001; ++i) nested = "(1 + " + nested + ")";
  for (int target : {kGauss, kDM, kOracle19c}) {
    TextAnswer a = Translate(target, "SELECT " + nested + " FROM dual");
    if (a.message.find("deeper than") == std::string::npos) {
      run->failures.push_back(std::string("nested target ").append(std::to_string(target)) + ": " +
                              a.state + " " + a.message.substr(0, 200));
    }
  }
  return nullptr;
}

// A chain of 100,000 terms is no nesting: it translates on a 1 MB stack on
// every route, each term in its place (kChainTerms).
TEST(OracleFamily, FlatChainsTranslateOnSmallStacks) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 1024 * 1024), 0);
  ChainRun run;
  pthread_t th;
  ASSERT_EQ(pthread_create(&th, &attr, TranslateFlatChains, &run), 0);
  ASSERT_EQ(pthread_join(th, nullptr), 0);
  pthread_attr_destroy(&attr);
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
}

}  // namespace

// A PL/SQL block goes through the PL/SQL parser: a malformed one is a parse
// failure located in the block, with its passwords masked; a well-formed one
// for a target without a PL/SQL route is refused after it parsed.
TEST(OracleFamily, PlsqlBlocksThroughTheirParser) {
  TextAnswer a = Translate(kGauss, "BEGIN\nNULL;\n  'abc");
  EXPECT_EQ(a.state, "BVQ00001") << a.message;
  EXPECT_EQ(a.message,
            "解析失败 [错误信息[[parser:1149]lexical error: unterminated string:source SQL:\n"
            "BEGIN\nNULL;\n  'abc\n  ^] 源SQL[BEGIN\nNULL;\n  'abc] ]");

  a = Translate(kGauss, "BEGIN CREATE USER u IDENTIFIED BY PW7 x(((; END;");
  EXPECT_EQ(a.state, "BVQ00001") << a.message;
  EXPECT_EQ(a.message.find("PW7"), std::string::npos) << a.message;

  constexpr int kPostgres = 12;
  a = Translate(kPostgres, "BEGIN NULL; END;");
  EXPECT_EQ(a.state, "BVQ00005") << a.message;
  EXPECT_EQ(a.message, "不支持的转换，源端[ORACLE] 目标端[POSTGRESQL]");
}
