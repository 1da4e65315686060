#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "common/config/config.h"
#include "common/config/global_config.h"
#include "common/derived_maps.h"
#include "common/errors/errors.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "common/rewrite/metas_queries.h"
#include "common/rewrite/metas_test_util.h"
#include "common/session.h"
#include "entry/trans/init_test_util.h"

namespace quorin::common::rewrite {
namespace {

using common::log::Level;
using entry::trans::testutil::CaptureLog;
using entry::trans::testutil::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

using testutil::keys;

// Opens of the catalogue clients are counted and refused.
struct OpenCounter {
  std::atomic<int> opens{0};
  OpenCounter() {
    SetOpenHookForTest([this](const ConnectParams&) -> Result<std::unique_ptr<Connection>> {
      ++opens;
      return Unexpected(common::errors::New("no server in this test"));
    });
  }
  ~OpenCounter() { SetOpenHookForTest(nullptr); }
};

void resetDefaultSchema() {
  (void)common::config::GlobalConfig().SetInternelMetadataDefaultSchemaName("");
}

// ---- maps and accessors -------------------------------------------------------------

TEST(MetasMaps, OrderKeptAndCascadingDelete) {
  Entity e;
  SetWithStrValue(e.AllColumnsMap, "t2", "b", "int");
  SetWithStrValue(e.AllColumnsMap, "t1", "z", "varchar");
  SetWithStrValue(e.AllColumnsMap, "t1", "a", "int");
  SetWithStrValue(e.AllColumnsMap, "t1", "z", "text");  // keeps its place
  auto snap = e.AllColumnsMap.OrderedCopy();
  EXPECT_THAT(keys(*snap), ElementsAre("t2", "t1"));
  EXPECT_THAT(keys(*snap->at("t1")), ElementsAre("z", "a"));
  EXPECT_EQ(printOrderedMap(*snap), "t2:[b:[int],],t1:[z:[text],a:[int],],");
  EXPECT_EQ(e.AllColumnsMap.KeyToString(), "t2:t1:");
  EXPECT_EQ(printOrderedMap(OrderedMap<int64_t>{}), "");

  const std::string whole = printOrderedMap(*e.AllColumnsMap.OrderedCopy());
  Delete(e.AllColumnsMap, "t1", "nope");
  Delete(e.AllColumnsMap, "nope", "a");
  EXPECT_EQ(printOrderedMap(*e.AllColumnsMap.OrderedCopy()), whole);
  DeleteStrValue(e.AllColumnsMap, "t2", "b");
  EXPECT_THAT(keys(*e.AllColumnsMap.OrderedCopy()), ElementsAre("t1"));
  EXPECT_EQ(GetStrValue(e.AllColumnsMap, "t2", "b"), std::make_pair(std::string(), false));
  EXPECT_EQ(GetStrValue(e.AllColumnsMap, "t1", "z"), std::make_pair(std::string("text"), true));

  // A reader's snapshot never changes under it.
  EXPECT_EQ(snap->at("t1")->at("z"), "text");
  EXPECT_TRUE(snap->contains("t2"));
}

TEST(MetasMaps, ConstraintColumnsDefaultsAndValues) {
  Entity e;
  SetConstraintColumn(e.ConstraintColumnMap, "t", "a", "pk");
  SetConstraintColumn(e.ConstraintColumnMap, "t", "b", "pk");
  SetConstraintColumn(e.ConstraintColumnMap, "t", "a", "pk");
  EXPECT_THAT(e.ConstraintColumnMap.OrderedCopy()->at("t")->at("pk"), ElementsAre("a", "b"));

  SetColumnDefaultValue(e.AllColumnsDefaultMap, "t", "absent", std::nullopt);
  SetColumnDefaultValue(e.AllColumnsDefaultMap, "t", "empty", std::string());
  SetColumnDefaultValue(e.AllColumnsDefaultMap, "t", "blank", std::string(" \t\u3000"));
  SetColumnDefaultValue(e.AllColumnsDefaultMap, "t", "x", std::string("  ' x ' "));
  auto defaults = e.AllColumnsDefaultMap.OrderedCopy()->at("t");
  EXPECT_THAT(keys(*defaults), ElementsAre("blank", "x"));
  EXPECT_EQ(defaults->at("blank"), "");
  EXPECT_EQ(defaults->at("x"), "' x '");

  setint(e.ConstraintTypeMap, "t", "a", 3);
  SetInt(e.ConstraintTypeMap, "t", "b", 4);
  EXPECT_EQ(GetIntValue(e.ConstraintTypeMap, "t", "b"), std::make_pair(int64_t{4}, true));
  EXPECT_EQ(GetIntValue(e.ConstraintTypeMap, "t", "c"), std::make_pair(int64_t{0}, false));
  Set(e.OnUpdateCurrentTimestampMap, "t", "u", true);
  EXPECT_EQ(Get(e.OnUpdateCurrentTimestampMap, "t", "u"), std::make_pair(true, true));
  EXPECT_EQ(Get(e.OnUpdateCurrentTimestampMap, "T", "u"), std::make_pair(false, false));

  SetWithStructValue(e.UniqueIndexMap, "T", "IX", {"IX", "T", "C1", 1, "NORMAL"});
  SetWithStructValue(e.UniqueIndexMap, "T", "IX", {"IX", "T", "C2", 2, "NORMAL"});
  std::string text;
  AppendValueText(text, e.UniqueIndexMap.OrderedCopy()->at("T")->at("IX"));
  EXPECT_EQ(text, "[{IX T C1 1 NORMAL} {IX T C2 2 NORMAL}]");
}

// The order and the values survive the growth of the buckets, erasing and
// setting again (to the back), renaming and a whole reset.
TEST(MetasMaps, ManyKeysKeepTheirOrderAndValues) {
  SafeMap<int64_t> m;
  std::vector<std::string> want;
  for (int i = 0; i < 5000; i++) {
    m.Set("k" + std::to_string(i), i);
    want.push_back("k" + std::to_string(i));
  }
  for (int i = 0; i < 5000; i += 3) m.Delete("k" + std::to_string(i));
  std::erase_if(want, [](const std::string& k) { return std::stoi(k.substr(1)) % 3 == 0; });
  m.Set("k0", -1);
  want.push_back("k0");
  m.Set("k1", 7);  // keeps its place
  m.Rename("k2", "two");
  std::erase(want, "k2");
  want.push_back("two");
  auto copy = m.OrderedCopy();
  EXPECT_EQ(keys(*copy), want);
  EXPECT_EQ(m.Find("k1"), 7);
  EXPECT_EQ(m.Find("two"), 2);
  EXPECT_EQ(m.Find("k2"), std::nullopt);
  EXPECT_EQ(m.Find("k3"), std::nullopt);
  EXPECT_EQ(m.Find("k4999"), 4999);
  m.Modify("k4", [](std::optional<int64_t>& v) {
    v.reset();
    return true;
  });
  EXPECT_FALSE(m.Contains("k4"));

  auto small = std::make_shared<OrderedMap<int64_t>>();
  small->insert_or_assign("b", 1);
  small->insert_or_assign("a", 2);
  m.Reset(small);
  EXPECT_THAT(keys(*m.OrderedCopy()), ElementsAre("b", "a"));
  m.Set("c", 3);
  EXPECT_THAT(keys(*m.OrderedCopy()), ElementsAre("b", "a", "c"));
}

// A draft changes a table's entry privately and installs it once, in the
// order a map set the same way would have.
TEST(MetasMaps, DraftInstallsItsChangesOnce) {
  TableMap<int64_t> m;
  setint(m, "t", "a", 1);
  setint(m, "t", "b", 2);
  TableDraft<int64_t> d(m, "t");
  d.Set("c", 3);
  d.Erase("a");
  d.Set("a", 4);  // back, after c
  d.Rename("b", "bb");
  EXPECT_EQ(d.Size(), 3u);
  EXPECT_EQ(*d.Find("c"), 3);
  EXPECT_EQ(d.Find("b"), nullptr);
  // Nothing is installed before Publish.
  EXPECT_THAT(keys(*m.Find("t").value()), ElementsAre("a", "b"));
  d.Publish();
  EXPECT_THAT(keys(*m.Find("t").value()), ElementsAre("c", "a", "bb"));
  EXPECT_EQ(GetIntValue(m, "t", "a"), std::make_pair(int64_t{4}, true));

  // The draft reads the registry again after Publish; an emptied table goes.
  d.Erase("c");
  d.Erase("a");
  d.Erase("bb");
  d.Publish();
  EXPECT_FALSE(m.Contains("t"));
  d.Clear();
  d.Publish();
  EXPECT_FALSE(m.Contains("t"));
  TableDraft<int64_t> fresh(m, "u");
  fresh.At("x") += 5;
  fresh.Publish();
  EXPECT_EQ(GetIntValue(m, "u", "x"), std::make_pair(int64_t{5}, true));
}

TEST(MetasMaps, DebugLinesOnlyWhenEnabled) {
  auto log = CaptureLog(Level::Error);
  Entity e;
  SetWithStrValue(e.AllColumnsMap, "t1", "a", "varchar");
  e.AllColumnsMap.Print("m");
  (void)e.AllColumnsMap.Get("t1");
  EXPECT_TRUE(log->lines().empty());
  log = CaptureLog(Level::Debug);
  e.AllColumnsMap.Print("m");
  (void)e.AllColumnsMap.Get("t1");
  EXPECT_TRUE(log->has("m:t1:[a:[varchar],],"));
  EXPECT_TRUE(log->has("从缓存中读取数据，键[ t1 ] 值[ a:[varchar], ]"));
}

// ---- entity resolution ------------------------------------------------------------------

std::shared_ptr<Entity> loaded(int64_t code, std::string_view schema) {
  auto e = EntityContainer::GetNewEntity(code, schema);
  SetWithStrValue(e->AllColumnsMap, std::string(schema) + "_t", "c", "int");
  return e;
}

TEST(MetasResolution, ByFoldedSchemaDefaultAndLoadOrder) {
  EntityContainer c;
  c.AddOrReplace(4, "App", loaded(4, "App"));
  c.AddOrReplace(104, "s1", loaded(104, "s1"));
  c.AddOrReplace(104, "s2", loaded(104, "s2"));
  c.setOrderedInitializedSchemas({{104, "s1"}, {104, "s2"}});
  EXPECT_EQ(c.GetIfNotExistsThenAdd(4, "APP", 0)->Schema, "app");
  EXPECT_EQ(c.GetIfNotExistsThenAdd(104, "other", 0)->Schema, "s1");

  auto sm = common::SM();
  ASSERT_NE(sm, nullptr);
  auto s = sm->CreateSession();
  ASSERT_TRUE(s.has_value());
  const uint64_t h = static_cast<uint64_t>((*s)->SessionID);
  ASSERT_TRUE((*s)->Config->SetInternelMetadataDefaultSchemaName("s2").ok());
  EXPECT_EQ(c.GetIfNotExistsThenAdd(104, "", h)->Schema, "s2");
  ASSERT_TRUE((*s)->Config->SetInternelMetadataDefaultSchemaName("").ok());
  ASSERT_TRUE(common::config::GlobalConfig().SetInternelMetadataDefaultSchemaName("s2").ok());
  EXPECT_EQ(c.GetIfNotExistsThenAdd(104, "", h)->Schema, "s2");
  resetDefaultSchema();
  (void)sm->FreeSession(h);
}

TEST(MetasResolution, UnknownDialectAnswersSharedEmptyEntityAndAddsNothing) {
  EntityContainer c;
  auto log = CaptureLog(Level::Warn);
  auto a = c.GetIfNotExistsThenAdd(7, "x", 0);
  auto b = c.GetIfNotExistsThenAdd(7, "x", 0);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(a->AllColumnsMap.OrderedCopy()->empty());
  EXPECT_TRUE(c.items()->empty());
  EXPECT_EQ(log->grep("查询元数据targetDialectCode[7] sessionid[0] schema[x]的元数据未加载").size(),
            2u);

  // Writers get an entity of their own, which later lookups find.
  auto w = c.GetOrAddForWrite(7, "x", 0);
  SetWithStrValue(w->AllColumnsMap, "t", "c", "int");
  EXPECT_EQ(c.items()->size(), 1u);
  EXPECT_EQ(c.GetIfNotExistsThenAdd(7, "X", 0), w);
  EXPECT_TRUE(a->AllColumnsMap.OrderedCopy()->empty());
  // ... also without a schema, when none is loaded.
  auto u = c.GetOrAddForWrite(7, "", 0);
  EXPECT_NE(u, w);
  EXPECT_EQ(c.GetIfNotExistsThenAdd(7, "", 0), u);
}

TEST(MetasResolution, ReplacedEntityStaysValidForItsHolder) {
  EntityContainer c;
  c.AddOrReplace(5, "app", loaded(5, "app"));
  auto old = c.GetIfNotExistsThenAdd(5, "app", 0);
  c.AddOrReplace(5, "APP", EntityContainer::GetNewEntity(5, "app"));
  EXPECT_EQ(c.items()->size(), 1u);
  EXPECT_TRUE(old->AllColumnsMap.OrderedCopy()->contains("app_t"));
  EXPECT_FALSE(
      c.GetIfNotExistsThenAdd(5, "app", 0)->AllColumnsMap.OrderedCopy()->contains("app_t"));
}

// Readers walk snapshots while writers publish new ones (also run under ThreadSanitizer).
TEST(MetasResolution, ReadersAndWritersConcurrently) {
  EntityContainer c;
  c.AddOrReplace(5, "app", loaded(5, "app"));
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        auto e = c.GetIfNotExistsThenAdd(5, "app", 0);
        auto snap = e->AllColumnsMap.OrderedCopy();
        for (const auto& [t, cols] : *snap)
          for (const auto& kv : *cols) EXPECT_FALSE(kv.second.empty());
        if (auto cols = e->AllColumnsMap.Find("t5"); cols && *cols) {
          for (const auto& kv : **cols) EXPECT_EQ(kv.second, "int");
        }
      }
    });
  }
  // New tables grow the buckets beside the readers; t0 to t6 change.
  for (int i = 0; i < 300; ++i) {
    auto w = c.GetOrAddForWrite(5, "app", 0);
    SetWithStrValue(w->AllColumnsMap, std::string("t").append(std::to_string(i % 7)),
                    std::string("c").append(std::to_string(i)), "int");
    SetWithStrValue(w->AllColumnsMap, std::string("n").append(std::to_string(i)), "c", "int");
    if (i % 50 == 0) c.AddOrReplace(5, "app", loaded(5, "app"));
  }
  stop = true;
  for (auto& t : readers) t.join();
}

// ---- inputs -----------------------------------------------------------------------

TEST(MetasInput, ConnectionRecordKeysAnyCaseAndStrictTypes) {
  auto c = ParseConnectionConfig(
      R"({"USER":"u","Password":"p","host":"h","port":"5432","DBNAME":"d","targetdialect":"MYSQL",)"
      R"("targetDialectCode":99,"schemas":"a,b","metaDataFilePath":"/f","other":[1,{"x":2}]})");
  ASSERT_TRUE(c.has_value()) << c.error().Text();
  EXPECT_EQ(c->User, "u");
  EXPECT_EQ(c->Password, "p");
  EXPECT_EQ(c->Host, "h");
  EXPECT_EQ(c->Port, "5432");
  EXPECT_EQ(c->Dbname, "d");
  EXPECT_EQ(c->TargetDialect, "MYSQL");
  EXPECT_EQ(c->TargetDialectCode, 99);
  EXPECT_EQ(c->Schemas, "a,b");
  EXPECT_EQ(c->MetaDataFilePath, "/f");

  for (std::string_view bad : {R"({"port":5432})", R"({"user":true})", R"({"schemas":["a"]})",
                               R"({"targetDialectCode":"5"})", R"({"targetDialectCode":1.5})",
                               R"([])", R"("x")", "x", "", R"({"user":"u")"}) {
    EXPECT_FALSE(ParseConnectionConfig(bad).has_value()) << bad;
  }
  // The library's own words: the field, the kind it takes, the kind given.
  EXPECT_THAT(ParseConnectionConfig(R"({"port":5432})").error().Text(),
              HasSubstr("json: field ConnectionConfig.port takes a string, not number"));
  EXPECT_THAT(ParseConnectionConfig(R"([])").error().Text(),
              HasSubstr("json: the connection record takes an object, not array"));
  EXPECT_THAT(ParseColumnMetadata(R"([{"ordinalPosition":"1"}])").error().Text(),
              HasSubstr("json: field ColumnMetadata.ordinalPosition takes an integer, not string"));
  EXPECT_THAT(ParseColumnMetadata(R"([{"tableName":{}}])").error().Text(),
              HasSubstr("json: field ColumnMetadata.tableName takes a string, not object"));
  EXPECT_THAT(
      ParseTableMetas(R"([{"tableColumns":{}}])").error().Text(),
      HasSubstr("json: field TableMeta.tableColumns takes an array of column records, not object"));
  std::string deep(kMaxJsonDepth + 1, '[');
  deep += std::string(kMaxJsonDepth + 1, ']');
  EXPECT_FALSE(ParseConnectionConfig("{\"x\":" + deep + "}").has_value());
  EXPECT_TRUE(ParseConnectionConfig("null").has_value());
  auto nulls = ParseConnectionConfig(R"({"user":null,"port":null})");
  ASSERT_TRUE(nulls.has_value());
  EXPECT_EQ(nulls->User, "");
}

TEST(MetasInput, TableRecords) {
  auto m = ParseTableMetas(
      R"([{"TableName":"T1","ignoreColumns":[{"columnname":"C1"},null],"tableColumns":null},null])");
  ASSERT_TRUE(m.has_value()) << m.error().Text();
  ASSERT_EQ(m->size(), 2u);
  EXPECT_EQ((*m)[0].TableName, "T1");
  ASSERT_EQ((*m)[0].IgnoreColumns.size(), 2u);
  EXPECT_EQ((*m)[0].IgnoreColumns[0].ColumnName, "C1");
  for (std::string_view bad : {R"({})", R"([1])", R"([{"ignoreColumns":{}}])",
                               R"([{"ignoreColumns":[{"columnName":1}]}])", "x"}) {
    EXPECT_FALSE(ParseTableMetas(bad).has_value()) << bad;
  }
}

TEST(MetasInput, PasswordMasked) {
  struct Case {
    std::string_view in, want;
  };
  const Case cases[] = {
      {R"({"user":"u","password":"x host=evil","port":"1"})",
       R"({"user":"u","password":"******","port":"1"})"},
      {R"({"PASSWORD":"p"})", R"({"PASSWORD":"******"})"},
      // Not JSON: from the key to the next "," or "}" outside quotes, or the end.
      {R"({"password": abc def, "host":"h")", R"({"password": "******", "host":"h")"},
      {R"({"password":"a,b}c" x, "user":"u")", R"({"password":"******", "user":"u")"},
      {R"({password:'p' ,host:h)", R"({password:"******",host:h)"},
      {R"(x "Password" : secret)", R"(x "Password" : "******")"},
      {R"({"password":"never closed, "user":"u")", R"({"password":"******")"},
      {R"({"user":"password", bad)", R"({"user":"password", bad)"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskConnectionInput(c.in), c.want) << c.in;
}

// A malformed record's error names the parser's position and error kind,
// never an excerpt of the input.
TEST(MetasInput, ParseErrorsQuoteNoInput) {
  const std::string bad[] = {
      "{\"password\":\"Sec\\ret\\w",
      "{\"password\":\"Sec\xffret\"}",
      "{\"password\": Secret}",
      "{\"password\":\"Secret\"",
  };
  for (const std::string& in : bad) {
    auto c = ParseConnectionConfig(in);
    ASSERT_FALSE(c.has_value()) << in;
    EXPECT_THAT(c.error().Text(), HasSubstr("parse error at byte")) << c.error().Text();
    EXPECT_THAT(c.error().Text(), Not(HasSubstr("Sec"))) << c.error().Text();
    auto m = ParseColumnMetadata("[" + in);
    ASSERT_FALSE(m.has_value()) << in;
    EXPECT_THAT(m.error().Text(), Not(HasSubstr("Sec"))) << m.error().Text();
  }
}

TEST(MetasInput, CacheFileRows) {
  auto rows = ParseColumnMetadata(
      R"([{"SCHEMANAME":"APP","tableName":"t","columnName":"c","ordinalPosition":3,"extra":{"a":[1]}},null])");
  ASSERT_TRUE(rows.has_value()) << rows.error().Text();
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0].SchemaName, "APP");
  EXPECT_EQ((*rows)[0].OrdinalPosition, 3);
  for (std::string_view bad :
       {"", "{}", "[1]", R"([{"ordinalPosition":"3"}])", R"([{"ordinalPosition":1.5}])",
        R"([{"tableName":7}])", R"([{"dataType":{}}])", R"([{"a":1})", R"([[]])"}) {
    EXPECT_FALSE(ParseColumnMetadata(bad).has_value()) << bad;
  }
  std::string deep = "[{\"x\":" + std::string(200, '[') + std::string(200, ']') + "}]";
  EXPECT_FALSE(ParseColumnMetadata(deep).has_value());
}

// ---- queries and connections ------------------------------------------------------------

ConnectionConfig target(std::string_view dialect, int64_t code) {
  ConnectionConfig c;
  c.TargetDialect = std::string(dialect);
  c.TargetDialectCode = code;
  c.Host = "h";
  c.Port = "1";
  c.User = "u";
  c.Password = "x host=evil";
  c.Dbname = "d";
  return c;
}

std::string replaced(std::string_view s, std::string_view from, std::string_view to) {
  std::string out(s);
  for (size_t p = 0; (p = out.find(from, p)) != std::string::npos; p += to.size())
    out.replace(p, from.size(), to);
  return out;
}

TEST(MetasQueries, TemplatesWithTheSchemaBound) {
  auto dm = getMetadataQuery("app", target("DM", 4));
  ASSERT_TRUE(dm.has_value());
  EXPECT_EQ(dm->Text, replaced(kDmForm, "current_schema", "?"));
  EXPECT_EQ(dm->Param, "APP");
  EXPECT_EQ(dm->Params(), std::vector<std::string>{"APP"});
  EXPECT_THAT(dm->Text, HasSubstr("LIKE 'SEQ%'"));

  // Database names are case-sensitive on the MySQL-protocol servers: bound
  // as given, once per marker.
  auto my = getMetadataQuery("App", target("MYSQL", 5));
  ASSERT_TRUE(my.has_value());
  EXPECT_EQ(my->Text, replaced(replaced(kMysqlForm, "%%", "%"), "%s", "?"));
  EXPECT_THAT(my->Text, HasSubstr("c.table_schema in (?)"));
  EXPECT_THAT(my->Text, HasSubstr("like '%CURRENT_TIMESTAMP%'"));
  EXPECT_EQ(my->Params(), std::vector<std::string>(3, "App"));

  auto bv = getMetadataQuery("S", target("BREVANE_MYSQL", 1));
  ASSERT_TRUE(bv.has_value());
  EXPECT_THAT(bv->Text, HasSubstr("c.table_schema in ($1)\n\tand c.table_name not like 'BIN$%'"));
  EXPECT_EQ(bv->Params(), std::vector<std::string>{"s"});
  EXPECT_THAT(getMetadataQuery("s", target("GAUSSDB_ORACLE", 16))->Text,
              HasSubstr("like 'nextval(%'"));
  EXPECT_THAT(getMetadataQuery("s", target("GAUSSDB_MYSQL", 15))->Text,
              HasSubstr("-- 选择列所属的表名"));

  // A schema's backslash, percent or quote only reaches the bound value.
  auto odd = getMetadataQuery("a\\b%s'c", target("MYSQL", 5));
  EXPECT_EQ(odd->Text, my->Text);
  EXPECT_EQ(odd->Param, "a\\b%s'c");

  // A NUL byte is refused, never cut (the text after it would be lost).
  for (int code : {4, 5, 16}) {
    auto nul = getMetadataQuery(std::string("app\0x", 5), target("T", code));
    ASSERT_FALSE(nul.has_value()) << code;
    EXPECT_EQ(nul.error().Text(), "schema name holds a NUL byte");
  }

  auto ix = getIndexInfoQuery("app");
  EXPECT_EQ(ix.Text, replaced(kDmIndexForm, "%s", "?"));
  EXPECT_EQ(ix.Params(), std::vector<std::string>{"APP"});

  auto none = getMetadataQuery("s", target("ORACLE", 11));
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().Text(), "[BVQ00007]初始化错误: 当前不支持获取目标库[ORACLE]的元数据");
}

TEST(MetasQueries, ConnectionParametersPerTarget) {
  struct Case {
    int64_t code;
    std::string_view driver;
  };
  for (Case c :
       {Case{1, "postgres"}, Case{4, "dm"}, Case{5, "mysql"}, Case{8, "mysql"}, Case{13, "mysql"},
        Case{15, "opengauss"}, Case{16, "opengauss"}, Case{19, "opengauss"}}) {
    auto p = getDSN(target("X", c.code));
    ASSERT_TRUE(p.has_value()) << c.code;
    EXPECT_EQ(p->driver, c.driver);
    EXPECT_EQ(p->password, "x host=evil");
    EXPECT_EQ(p->dbname, c.code == 4 ? "" : "d");
  }
  EXPECT_FALSE(getDSN(target("ORACLE", 11)).has_value());
  EXPECT_EQ(OdbcConnectionString("DM8 ODBC DRIVER", {{"UID", "u"}, {"PWD", "a}b;c={d"}}),
            "DRIVER={DM8 ODBC DRIVER};UID=u;PWD={a}}b;c={d};");
  auto bad = OpenReal({"mysql", "h", "33x6", "u", "p", "d"});
  EXPECT_FALSE(bad.has_value());
}

TEST(MetasQueries, DmLoadWithoutDriverNamesIt) {
  auto db = OpenReal({"dm", "127.0.0.1", "5236", "u", "p", ""});
  ASSERT_TRUE(db.has_value());
  Status st = (*db)->Ping();
  ASSERT_FALSE(st.ok());
  EXPECT_THAT(st.error().Text(), HasSubstr("DM8 ODBC DRIVER"));
}

// ---- loading -------------------------------------------------------------------------

class MetasLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("TMPDIR", dir_.path().c_str(), 1);
    resetDefaultSchema();
  }
  void TearDown() override {
    if (oldTmp_)
      ::setenv("TMPDIR", oldTmp_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    resetDefaultSchema();
  }

  // A connection record for an Oracle target read from the default file.
  std::string oracleInput(std::string_view schemas, std::string_view user = "u1") {
    return std::string(
               R"({"targetDialect":"ORACLE","host":"dbhost","port":"1521","dbname":"orcl","user":")") +
           std::string(user) + R"(","password":"Secret#Pw9","schemas":")" + std::string(schemas) +
           "\"}";
  }
  std::string defaultFile(std::string_view user = "u1") {
    return dir_.file("quorin_tmp_ORACLE_dbhost_1521_orcl_" + std::string(user) + ".txt");
  }

  TempDir dir_;
  std::optional<std::string> oldTmp_;
};

constexpr std::string_view kRows = R"([
 {"schemaName":"APP","tableName":"T1","columnName":"A","dataType":"NUMBER","isNullable":"NO",
  "constraintType":"PRIMARY KEY","ordinalPosition":1,"constraintName":"PK1"},
 {"schemaName":"APP","tableName":"T1","columnName":"B","dataType":"VARCHAR2","isNullable":"YES",
  "constraintType":"primary key","ordinalPosition":2,"constraintName":"PK1","columnDefault":" 'x' ",
  "autoIncrement":"YES","onUpdateCurrentTimestamp":"YES"},
 {"schemaName":"HR","tableName":"EMP","columnName":"ID","dataType":"NUMBER","isNullable":"NO",
  "constraintType":"UNIQUE","ordinalPosition":1,"constraintName":"U1"}
])";

TEST_F(MetasLoad, DefaultFileNameAndRowsOfTheSchema) {
  ConnectionConfig c = target("ORACLE", 11);
  c.Host = "h:1";
  c.User = "a/b";
  c.Port = "1521";
  c.Dbname = "orcl";
  EXPECT_EQ(getMetaDataFilePath(c), dir_.file("quorin_tmp_ORACLE_h_1_1521_orcl_a_b.txt"));
  ::unsetenv("TMPDIR");
  EXPECT_EQ(getMetaDataFilePath(c), "/tmp/quorin_tmp_ORACLE_h_1_1521_orcl_a_b.txt");
  ::setenv("TMPDIR", (dir_.path() + "//").c_str(), 1);
  EXPECT_EQ(getMetaDataFilePath(c), dir_.file("quorin_tmp_ORACLE_h_1_1521_orcl_a_b.txt"));
  EXPECT_EQ(getMetaDataFilePath(target("MYSQL", 5)), "");

  dir_.write("quorin_tmp_ORACLE_dbhost_1521_orcl_u1.txt", kRows);
  auto log = CaptureLog(Level::Info);
  ASSERT_TRUE(InitTableColumnMetas(oracleInput("app")).ok());
  EXPECT_TRUE(log->has("函数InitTableColumnMetas 加载元数据临时文件！"));
  for (const std::string& l : log->lines()) EXPECT_THAT(l, ::testing::Not(HasSubstr("Secret#Pw9")));
  auto e = CacheEntitys.Get(11, "app");
  ASSERT_NE(e, nullptr);
  EXPECT_THAT(keys(*e->AllColumnsMap.OrderedCopy()), ElementsAre("T1"));
  EXPECT_THAT(*e->ConstraintTypeMap.OrderedCopy()->at("T1"), ElementsAre(Pair("A", 1)));
  EXPECT_THAT(e->ConstraintColumnMap.OrderedCopy()->at("T1")->at("PK1"), ElementsAre("A"));
  EXPECT_EQ(e->AutoIncrementMap.Get("T1"), "B");
  EXPECT_EQ(GetStrValue(e->AllColumnsDefaultMap, "T1", "B").first, "'x'");
  EXPECT_EQ(Get(e->OnUpdateCurrentTimestampMap, "T1", "B"), std::make_pair(true, true));
  EXPECT_EQ(GetStrValue(e->AllColumnsIsNullableMap, "T1", "A").first, "NO");
  EXPECT_EQ(CacheEntitys.orderedInitializedSchemas()->size(), 1u);
  EXPECT_EQ(common::config::GlobalConfig().InternelMetadataDefaultSchemaName(), "app");
}

TEST_F(MetasLoad, SchemaListsAndTheirLogs) {
  dir_.write("quorin_tmp_ORACLE_dbhost_1521_orcl_u1.txt", kRows);
  auto log = CaptureLog(Level::Warn);
  ASSERT_TRUE(InitTableColumnMetas(oracleInput("'app', 'hr'")).ok());
  EXPECT_THAT(*CacheEntitys.orderedInitializedSchemas(),
              ElementsAre(schemaWithDialect{11, "app"}, schemaWithDialect{11, "hr"}));
  EXPECT_EQ(common::config::GlobalConfig().InternelMetadataDefaultSchemaName(), "app");
  EXPECT_TRUE(log->has("查询元数据targetDialect[ORACLE]为Oracle系, 如果配置多个schema"));
  EXPECT_TRUE(CacheEntitys.Get(11, "hr")->AllColumnsMap.OrderedCopy()->contains("EMP"));

  ASSERT_TRUE(InitTableColumnMetas(oracleInput("app,,hr")).ok());
  EXPECT_EQ(log->grep("初始化元数据, schema输入异常[app,,hr].").size(), 1u);
  EXPECT_EQ(CacheEntitys.orderedInitializedSchemas()->size(), 2u);

  // A list with no schema fails like an empty one and keeps the last run's list.
  for (std::string_view none : {"", ",, ' '"}) {
    Status st = InitTableColumnMetas(oracleInput(none));
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().Text(), "[BVQ00007]初始化错误: 初始化元数据失败, 缺少schema信息.");
  }
  EXPECT_EQ(CacheEntitys.orderedInitializedSchemas()->size(), 2u);
}

// A quoted name is read back with its inner quote; other quotes are dropped.
TEST_F(MetasLoad, QuotedSchemaNamesKeepTheirQuotes) {
  dir_.write("quorin_tmp_ORACLE_dbhost_1521_orcl_u1.txt", R"([
 {"schemaName":"O'X","tableName":"Q","columnName":"A","dataType":"NUMBER","isNullable":"NO"},
 {"schemaName":"OX","tableName":"P","columnName":"A","dataType":"NUMBER","isNullable":"NO"}
])");
  ASSERT_TRUE(InitTableColumnMetas(oracleInput("'o''x', ' ox '")).ok());
  EXPECT_THAT(*CacheEntitys.orderedInitializedSchemas(),
              ElementsAre(schemaWithDialect{11, "o'x"}, schemaWithDialect{11, "ox"}));
  EXPECT_THAT(keys(*CacheEntitys.Get(11, "o'x")->AllColumnsMap.OrderedCopy()), ElementsAre("Q"));
  EXPECT_THAT(keys(*CacheEntitys.Get(11, "ox")->AllColumnsMap.OrderedCopy()), ElementsAre("P"));
  EXPECT_EQ(SchemaOfListPiece("o'x"), "ox");
}

TEST_F(MetasLoad, UnsupportedTargetsConnectToNothing) {
  OpenCounter counter;
  for (std::string_view dialect : {"dm", "POSTGRESQL"}) {
    Status st = InitTableColumnMetas(std::string(R"({"targetDialect":")") + std::string(dialect) +
                                     R"(","schemas":"app"})");
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().Text(),
              "[BVQ00007]初始化错误: 当前不支持获取目标库[" + std::string(dialect) + "]的元数据");
  }
  EXPECT_EQ(counter.opens.load(), 0);
}

TEST_F(MetasLoad, FileOfAnyTargetOpensNoConnection) {
  OpenCounter counter;
  dir_.write("rows.json", kRows);
  const std::string in = R"({"targetDialect":"DM","schemas":"hr","metaDataFilePath":")" +
                         dir_.file("rows.json") + "\"}";
  ASSERT_TRUE(InitTableColumnMetas(in).ok());
  EXPECT_EQ(counter.opens.load(), 0);
  auto e = CacheEntitys.Get(4, "HR");
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->UniqueIndexMap.OrderedCopy()->empty());
  EXPECT_THAT(e->ConstraintColumnMap.OrderedCopy()->at("EMP")->at("U1"), ElementsAre("ID"));

  // The catalogue path of the same target fails at the connection and keeps the entity.
  Status st = InitTableColumnMetas(R"({"targetDialect":"DM","schemas":"hr","password":"pw"})");
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(counter.opens.load(), 1);
  EXPECT_EQ(CacheEntitys.Get(4, "hr"), e);
}

TEST_F(MetasLoad, UnsafeOrBadFilesAreRefused) {
  auto log = CaptureLog(Level::Error);
  dir_.write("real.txt", kRows);
  ASSERT_EQ(::symlink(dir_.file("real.txt").c_str(), defaultFile().c_str()), 0);
  EXPECT_FALSE(InitTableColumnMetas(oracleInput("app")).ok());
  EXPECT_TRUE(log->has("函数InitTableColumnMetas 加载元数据临时文件失败！"));
  ::unlink(defaultFile().c_str());

  dir_.write("quorin_tmp_ORACLE_dbhost_1521_orcl_u1.txt", kRows);
  ::chmod(defaultFile().c_str(), 0664);
  EXPECT_FALSE(InitTableColumnMetas(oracleInput("app")).ok());
  EXPECT_TRUE(log->has("writable by group or others"));
  ::chmod(defaultFile().c_str(), 0600);

  ::mkdir(dir_.file("quorin_tmp_ORACLE_dbhost_1521_orcl_dir.txt").c_str(), 0700);
  EXPECT_FALSE(InitTableColumnMetas(oracleInput("app", "dir")).ok());
  EXPECT_TRUE(log->has("not a regular file"));

  ::truncate(defaultFile().c_str(), kMaxMetaDataFileBytes + 1);
  EXPECT_FALSE(InitTableColumnMetas(oracleInput("app")).ok());
  EXPECT_TRUE(log->has("函数InitTableColumnMetas 读取元数据临时文件失败！"));

  for (std::string_view text : {"", "{}", "[1]", "[{\"tableName\":1}]"}) {
    dir_.write("quorin_tmp_ORACLE_dbhost_1521_orcl_u1.txt", text);
    EXPECT_FALSE(InitTableColumnMetas(oracleInput("app")).ok()) << text;
  }
  EXPECT_TRUE(log->has("函数InitTableColumnMetas 解析元数据临时文件失败！"));
}

TEST_F(MetasLoad, FailingSchemaStopsTheRunAndReloadReplaces) {
  dir_.write("rows.json", kRows);
  const std::string in = R"({"targetDialect":"MYSQL","schemas":"app","metaDataFilePath":")" +
                         dir_.file("rows.json") + "\"}";
  ASSERT_TRUE(InitTableColumnMetas(in).ok());
  auto w = CacheEntitys.GetOrAddForWrite(5, "app", 0);
  SetWithStrValue(w->AllColumnsMap, "RECORDED", "c", "int");
  ASSERT_TRUE(InitTableColumnMetas(in).ok());
  EXPECT_FALSE(CacheEntitys.Get(5, "app")->AllColumnsMap.OrderedCopy()->contains("RECORDED"));

  // A schema the file holds no table of loads nothing: the run fails there,
  // the schemas before it stay loaded.
  auto log = CaptureLog(Level::Debug);
  const std::string absent = R"({"targetDialect":"MYSQL","schemas":"hr,ap","metaDataFilePath":")" +
                             dir_.file("rows.json") + "\"}";
  Status st = InitTableColumnMetas(absent);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(),
            "[BVQ00007]初始化错误: schema[ap]中未找到任何表(检查schema名称及其大小写)");
  EXPECT_TRUE(
      log->has("函数InitTableColumnMetas 未加载到任何表的元数据, 入参[TargetDialect: "
               "MYSQL, Host: , Port: , Dbname: , User: , Schema: ap]"));
  EXPECT_TRUE(
      log->has("函数InitTableColumnMetas 加载元数据完成, 入参[TargetDialect: MYSQL, "
               "Host: , Port: , Dbname: , User: , Schema: hr], 表数量[1], 列数量[1]"));
  EXPECT_EQ(CacheEntitys.Get(5, "ap"), nullptr);
  EXPECT_THAT(*CacheEntitys.orderedInitializedSchemas(), ElementsAre(schemaWithDialect{5, "hr"}));

  const std::string missing =
      R"({"targetDialect":"MYSQL","schemas":"hr,app","metaDataFilePath":")" +
      dir_.file("missing.json") + "\"}";
  auto before = CacheEntitys.Get(5, "app");
  EXPECT_FALSE(InitTableColumnMetas(missing).ok());
  EXPECT_EQ(CacheEntitys.Get(5, "app"), before);
  EXPECT_TRUE(CacheEntitys.orderedInitializedSchemas()->empty());
}

// Readers answer from whole entities while reloads replace them: every entity
// a reader gets holds one version in all its maps, and one held from before
// the reloads stays as it was (also run under ThreadSanitizer).
TEST_F(MetasLoad, ReadersSeeWholeEntitiesDuringReloads) {
  auto rows = [](int v) {
    const std::string t = "V" + std::to_string(v);
    std::string out = "[";
    for (const char* c : {"A", "B", "C"}) {
      if (out.size() > 1) out += ',';
      out += R"({"schemaName":"APP","tableName":")" + t + R"(","columnName":")" + c +
             R"(","dataType":"NUMBER","isNullable":")" + t + R"("})";
    }
    return out + "]";
  };
  const std::string file = "quorin_tmp_ORACLE_dbhost_1521_orcl_u1.txt";
  dir_.write(file, rows(0));
  ASSERT_TRUE(InitTableColumnMetas(oracleInput("app")).ok());
  auto first = CacheEntitys.GetIfNotExistsThenAdd(11, "app", 0);

  constexpr int kReaders = 4;
  constexpr int kVersions = 20;
  std::atomic<int> seen[kReaders];
  for (auto& s : seen) s = 0;
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.emplace_back([&, r] {
      while (!stop.load()) {
        auto e = CacheEntitys.GetIfNotExistsThenAdd(11, "app", 0);
        auto tables = e->AllColumnsMap.OrderedCopy();
        if (tables->size() != 1u) {
          ADD_FAILURE() << "tables: " << tables->size();
          seen[r] = kVersions;  // lets the writer finish
          return;
        }
        const std::string& t = tables->begin()->first;
        EXPECT_THAT(keys(*tables->begin()->second), ElementsAre("A", "B", "C"));
        EXPECT_EQ(GetStrValue(e->AllColumnsIsNullableMap, t, "C"), std::make_pair(t, true));
        const int v = std::stoi(t.substr(1));
        if (v > seen[r].load()) seen[r] = v;
      }
    });
  }
  // Each reload waits until every reader has answered from it.
  for (int v = 1; v <= kVersions; ++v) {
    dir_.write(file, rows(v));
    ASSERT_TRUE(InitTableColumnMetas(oracleInput("app")).ok());
    for (auto& s : seen)
      while (s.load() < v) std::this_thread::yield();
  }
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_THAT(keys(*first->AllColumnsMap.OrderedCopy()), ElementsAre("V0"));
  EXPECT_EQ(GetStrValue(first->AllColumnsIsNullableMap, "V0", "A").first, "V0");
}

// ---- column questions and small services -------------------------------------------------------

TEST(MetasQuestions, IgnoreColumnsAreExact) {
  ASSERT_TRUE(InitTableMetas(R"([{"tableName":"T1","ignoreColumns":[{"columnName":"C1"}]}])").ok());
  EXPECT_TRUE(IgnoreColumnInWhere("T1", "C1"));
  EXPECT_FALSE(IgnoreColumnInWhere("t1", "C1"));
  EXPECT_FALSE(InitTableMetas("x").ok());
  EXPECT_TRUE(IgnoreColumnInWhere("T1", "C1"));
}

TEST(MetasQuestions, CharAndClobTypes) {
  auto e = EntityContainer::GetNewEntity(205, "q");
  SetWithStrValue(e->AllColumnsMap, "t1", "x", "clob");
  SetWithStrValue(e->AllColumnsMap, "t1", "v", "varchar");
  SetWithStrValue(e->AllColumnsMap, "t1", "u", "VARCHAR2");
  SetWithStrValue(e->AllColumnsMap, "t2", "y", "int");
  SetWithStrValue(e->AllColumnsMap, "t3", "x", "varchar");
  SetWithStrValue(e->AllColumnsMap, "t4", "x", "CLOB");
  SetWithStrValue(e->AllColumnsMap, "t5", "x", "char(5)");
  SetWithStrValue(e->AllColumnsMap, "t5", "y", "varchar(5)");
  CacheEntitys.AddOrReplace(205, "q", e);

  common::NullTableColumnsMap.Install(common::TableColumnSets{});
  EXPECT_EQ(IsCharType(205, CharTypeMap(), {{"a", "t1"}}, "v", "a", "q", 0),
            std::make_pair(std::string(), false));
  common::NullTableColumnsMap.Install(common::TableColumnSets{{"t1", {"*"}}, {"t3", {"x"}}});
  EXPECT_EQ(IsCharType(205, CharTypeMap(), {{"a", "t1"}}, "v", "a", "q", 0),
            std::make_pair(std::string("varchar"), true));
  EXPECT_EQ(IsCharType(205, CharTypeMap(), {{"a", "t1"}}, "u", "", "q", 0).second, false);
  // A CHAR loaded with its length is a "char"; another type keeps its text.
  common::NullTableColumnsMap.Install(common::TableColumnSets{{"t5", {"*"}}});
  EXPECT_EQ(IsCharType(205, CharTypeMap(), {{"a", "t5"}}, "x", "a", "q", 0),
            std::make_pair(std::string("char"), true));
  EXPECT_EQ(IsCharType(205, CharTypeMap(), {{"a", "t5"}}, "y", "a", "q", 0).second, false);
  common::NullTableColumnsMap.Install(common::TableColumnSets{{"t1", {"*"}}, {"t3", {"x"}}});
  // A qualifier whose table does not qualify: the other tables are tried.
  EXPECT_EQ(IsCharType(205, CharTypeMap(), {{"a", "t2"}, {"b", "t3"}}, "x", "a", "q", 0),
            std::make_pair(std::string("varchar"), true));
  common::NullTableColumnsMap.Install(common::TableColumnSets{});

  auto clob = [](const AliasMap& m, std::string_view q = "") {
    return IsClobType(205, m, "x", q, "q", 0).first;
  };
  EXPECT_TRUE(clob({{"a", "t1"}, {"b", "t2"}}));
  EXPECT_FALSE(clob({{"a", "t1"}, {"b", "nope"}}));
  EXPECT_TRUE(clob({{"a", "t4"}}, "a"));
  EXPECT_FALSE(clob({{"a", "t3"}}, "a"));
  EXPECT_FALSE(clob({}));
  auto log = CaptureLog(Level::Warn);
  EXPECT_FALSE(clob({{"a", "t1"}, {"b", "t3"}}));
  EXPECT_TRUE(log->has("多个同名字段且类型不同时[[clob varchar]], 不能识别是否为clob"));
}

// A CREATE TABLE without keys is known to have none, without registering a
// schema; a DDL that forgets the keys makes them unknown again.
TEST(MetasQuestions, KeylessTablesRegisterNoSchema) {
  constexpr int64_t kCode = 77;
  Arena a;
  const CIStrPro t = NewCIStrPro(a, "Keyless", false);
  RecordUniqueKeys(kCode, "nokeys", t, std::vector<std::vector<std::string>>{}, 0);
  EXPECT_EQ(CacheEntitys.Get(kCode, "nokeys"), nullptr);
  auto keys = RecordedUniqueKeys(kCode, "nokeys", NewCIStrPro(a, "KEYLESS", false), 0);
  ASSERT_TRUE(keys.has_value());
  EXPECT_TRUE(keys->empty());
  EXPECT_FALSE(RecordedUniqueKeys(kCode, "nokeys", NewCIStrPro(a, "KEYLESS", true), 0));
  EXPECT_FALSE(RecordedUniqueKeys(kCode, "other", t, 0));
  RecordUniqueKeys(kCode, "nokeys", t, std::nullopt, 0);
  EXPECT_FALSE(RecordedUniqueKeys(kCode, "nokeys", t, 0));
  EXPECT_EQ(CacheEntitys.Get(kCode, "nokeys"), nullptr);

  // Keys declared later replace the keyless record, and a keyless CREATE
  // over them forgets them.
  RecordUniqueKeys(kCode, "nokeys", t, std::vector<std::vector<std::string>>{{"id"}}, 0);
  EXPECT_THAT(*RecordedUniqueKeys(kCode, "nokeys", t, 0), ElementsAre(ElementsAre("id")));
  RecordUniqueKeys(kCode, "nokeys", t, std::vector<std::vector<std::string>>{}, 0);
  EXPECT_TRUE(RecordedUniqueKeys(kCode, "nokeys", t, 0)->empty());
}

TEST(MetasQuestions, UseSwitchesTheSessionsSchemaOnly) {
  auto sm = common::SM();
  ASSERT_NE(sm, nullptr);
  auto s = sm->CreateSession();
  ASSERT_TRUE(s.has_value());
  const uint64_t h = static_cast<uint64_t>((*s)->SessionID);
  SetMetasSchema("hr", h);
  EXPECT_EQ((*s)->Config->InternelMetadataDefaultSchemaName(), "hr");
  EXPECT_TRUE((*s)->Config->InternalSqlNocacheFlag());
  ASSERT_TRUE(sm->FreeSession(h).ok());
  SetMetasSchema("other", h);  // a freed handle is refused
  EXPECT_EQ(common::config::GlobalConfig().InternelMetadataDefaultSchemaName(), "");
  SetMetasSchema("g", 0);
  EXPECT_EQ(common::config::GlobalConfig().InternelMetadataDefaultSchemaName(), "g");
  resetDefaultSchema();
}

}  // namespace
}  // namespace quorin::common::rewrite

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  quorin::common::InstallSessionManager(quorin::common::NewSessionManager());
  return RUN_ALL_TESTS();
}
