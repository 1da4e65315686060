// Oracle text to the Oracle-family targets through the C interface.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "quorin_loader.h"

namespace {

QuorinApi api;

class Library : public ::testing::Environment {
 public:
  void SetUp() override {
    api = LoadQuorin();
    std::string dir = MakeConfDir("quorin-c-interface-oracle", {});
    std::string options = "quorin_conf_dir=" + dir;
    ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
  }
};
const auto* const env = ::testing::AddGlobalTestEnvironment(new Library);

std::string Padded(size_t n, int width) {
  std::string s = std::to_string(n);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
}

// The text request's escaping: blanks as "+", other bytes but letters and
// digits as %XX.
std::string Escape(const std::string& sql) {
  std::string out;
  for (unsigned char c : sql) {
    if (c == ' ') {
      out.push_back('+');
    } else if (std::isalnum(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out.append(hex);
    }
  }
  return out;
}

std::string TextRequest(int source, int target, const std::string& sql, char mode = '0') {
  std::string escaped = Escape(sql);
  std::string out = Padded(source, 2);
  out.append(Padded(target, 2)).append(1, mode).append(Padded(escaped.size(), 8)).append(escaped);
  out.append(Padded(0, 8));
  return out;
}

struct TextAnswer {
  std::string state, targetSql, message;
  int autoIncrementColumnIndex = 0, columnCountSum = 0;
};
TextAnswer ParseTextAnswer(const std::string& a) {
  TextAnswer t;
  size_t at = 0;
  auto field = [&](int width) {
    size_t n = std::stoul(a.substr(at, width));
    at += width;
    std::string s = a.substr(at, n);
    at += n;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        out.push_back(' ');
      } else if (s[i] == '%' && i + 2 < s.size()) {
        out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        out.push_back(s[i]);
      }
    }
    return out;
  };
  t.state = field(2);
  t.targetSql = field(8);
  t.message = field(8);
  t.autoIncrementColumnIndex = std::stoi(a.substr(at, 2));
  t.columnCountSum = std::stoi(a.substr(at + 2, 2));
  return t;
}

constexpr int kOracle = 11;
constexpr int kBrevane = 2;
constexpr int kDM = 4;
constexpr int kGauss = 16;
constexpr int kOracle19c = 22;

TextAnswer Translate(int target, const std::string& sql, char mode = '0') {
  std::string req = TextRequest(kOracle, target, sql, mode);
  return ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
}

struct Case {
  int target;
  std::string sql;
  std::string want;
};

TEST(OracleFamily, Translations) {
  const Case cases[] = {
      {kGauss, "SELECT a / b FROM t", "SELECT a/quorin.null_if_zero(b) FROM t"},
      {kGauss, "SELECT a / 2 FROM t", "SELECT a/2 FROM t"},
      {kGauss, "SELECT 1 FROM \"SYS\".\"DUAL\"", "SELECT 1 FROM \"sys\".\"sys_dummy\""},
      {kGauss, "SELECT a FROM t OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY",
       "SELECT a FROM t LIMIT 5,10"},
      {kBrevane, "commit", "COMMIT"},
      {kDM, "commit", "commit"},
      {kOracle19c, "select 1 from dual;select 2 from dual",
       "SELECT 1 FROM dual;SELECT 2 FROM dual"},
      // DM answers the converted text once a handler changed the statement.
      {kDM, "SELECT USERENV('LANG') FROM dual", "SELECT sys_context('USERENV', 'LANG') FROM dual"},
      {kBrevane, "SELECT CAST(x AS NUMBER(*,0)), CAST(x AS NUMBER(10,0)) FROM t",
       "SELECT CAST(x AS number(38,0)),CAST(x AS number(10)) FROM t"},
      {kOracle19c, "SELECT CAST(x AS NUMBER(5,10)) FROM t",
       "SELECT CAST(x AS number(5,10)) FROM t"},
      {kBrevane, "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER () FROM t",
       "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER() FROM t"},
  };
  for (const Case& c : cases) {
    TextAnswer a = Translate(c.target, c.sql);
    EXPECT_EQ(a.state, "00000") << c.sql << " " << a.message;
    EXPECT_EQ(a.targetSql, c.want) << c.sql;
  }
}

TEST(OracleFamily, TableFormIsRefused) {
  TextAnswer a = Translate(kBrevane, "TABLE t");
  EXPECT_EQ(a.state, "BVQ00002");
  EXPECT_NE(a.message.find("不支持转换 TABLE xxx 语法"), std::string::npos) << a.message;
  EXPECT_EQ(a.targetSql, "");
}

TEST(OracleFamily, ScaleAbovePrecisionIsRefused) {
  TextAnswer a = Translate(kBrevane, "SELECT CAST(x AS NUMBER(5,10)) FROM t");
  EXPECT_EQ(a.state, "BVQ00002");
  EXPECT_NE(a.message.find("在 number(p,s) 中的 s 应该小于 p"), std::string::npos) << a.message;
  EXPECT_EQ(a.targetSql, "");
}

TEST(OracleFamily, PlsqlBlockComesBackOnOracle19c) {
  const std::string block = "BEGIN NULL; END;";
  TextAnswer a = Translate(kOracle19c, block);
  EXPECT_EQ(a.state, "00000") << a.message;
  EXPECT_EQ(a.targetSql, block);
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

TEST(OracleFamily, ModeOneDropsTheOuterRowLimit) {
  const std::string sql =
      "SELECT a FROM (SELECT a FROM t FETCH FIRST 2 ROWS ONLY) x FETCH FIRST 5 ROWS ONLY";
  TextAnswer one = Translate(kBrevane, sql, '1');
  EXPECT_EQ(one.state, "00000") << one.message;
  EXPECT_EQ(one.targetSql.find("5 ROWS"), std::string::npos) << one.targetSql;
  EXPECT_NE(one.targetSql.find("2 ROWS"), std::string::npos) << one.targetSql;
  TextAnswer zero = Translate(kBrevane, sql);
  EXPECT_NE(zero.targetSql.find("5 ROWS"), std::string::npos) << zero.targetSql;
}

}  // namespace
