#include "entry/trans/meta.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/cistr.h"
#include "common/config/config.h"
#include "common/config/reclaim.h"
#include "common/config/values.h"
#include "common/rewrite/metas_base.h"
#include "entry/trans/init.h"
#include "entry/trans/init_test_util.h"

namespace quorin::entry::trans {
namespace {

using common::log::Level;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;
using testutil::CaptureLog;
using testutil::TempDir;

using Columns = std::set<std::string, std::less<>>;

TEST(DerivedMaps, KeywordsKeepBlanksAndLowerCase) {
  EXPECT_THAT(buildKeywordDoubleQuotesMap("Level, Size"), UnorderedElementsAre("level", " size"));
  EXPECT_THAT(buildKeywordDoubleQuotesMap("A,, ,ÄB"), UnorderedElementsAre("a", "äb"));
  EXPECT_TRUE(buildKeywordDoubleQuotesMap("  ").empty());
}

TEST(DerivedMaps, OnUpdateColumns) {
  auto log = CaptureLog(Level::Debug);
  auto m = buildOnUpdateColumnMap("T1:Upd_Time:3,Mod;t2:c:-1");
  EXPECT_THAT(m, ElementsAre(Pair("t1", ElementsAre(Pair("mod", 0), Pair("upd_time", 3))),
                             Pair("t2", ElementsAre(Pair("c", -1)))));
  EXPECT_TRUE(log->lines().empty());

  // A bad precision drops the entry only; the table stays with what is left.
  m = buildOnUpdateColumnMap("t1:c:x;t1:a:1:2,b: 5");
  EXPECT_THAT(m, ElementsAre(Pair("t1", ElementsAre())));
  EXPECT_TRUE(
      log->hasMsg("配置项[quorin.on.update.currentimestamp.columns]中表[t1]的字段信息值[c:x]"
                  "格式不正确，请参考参数说明, 忽略处理"));
  EXPECT_TRUE(log->has("字段信息值[a:1:2]"));
  EXPECT_TRUE(log->has("字段信息值[b: 5]"));

  m = buildOnUpdateColumnMap("t1");
  EXPECT_TRUE(m.empty());
  EXPECT_TRUE(log->has(
      "配置项[quorin.on.update.currentimestamp.columns]对应值值为[t1]格式不正确,请参考参数说明"));
  // Table and column are lower-cased as written, blanks included.
  m = buildOnUpdateColumnMap(" T :C");
  EXPECT_THAT(m, ElementsAre(Pair(" t ", ElementsAre(Pair("c", 0)))));
}

TEST(DerivedMaps, AutoIncrementColumns) {
  auto log = CaptureLog(Level::Debug);
  EXPECT_THAT(buildAutoIncrementColumnMap("t1 : id;t2:x:y;;T1:Id2"),
              ElementsAre(Pair("T1", "Id2"), Pair("t1", "id"), Pair("t2", "x:y")));
  EXPECT_TRUE(buildAutoIncrementColumnMap("t3").empty());
  EXPECT_TRUE(
      log->hasMsg("配置项[quorin.auto.increment.column] 对应值[t3] 格式不正确,请参考参数说明"));
}

// Each name becomes one literal with its quotes doubled, the loader reads the
// names back, and rewriting a written list changes nothing.
TEST(DerivedMaps, MetadataSchemasQuoted) {
  struct Case {
    std::string_view in, out;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"s1,s2", "'s1','s2'", {"s1", "s2"}},
      {" s1, s2", "' s1',' s2'", {"s1", "s2"}},
      {"o'x", "'o''x'", {"o'x"}},
      {"a,x' or '1'='1", "'a','x'' or ''1''=''1'", {"a", "x' or '1'='1"}},
      {"'", "''''", {"'"}},
      {" ", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const std::string built = buildTableColumnMetadataSchemas(c.in);
    EXPECT_EQ(built, c.out);
    EXPECT_EQ(buildTableColumnMetadataSchemas(built), built);
    std::vector<std::string> names;
    if (!built.empty())
      for (std::string_view piece : common::config::SplitAll(built, ","))
        names.push_back(common::rewrite::SchemaOfListPiece(piece));
    EXPECT_EQ(names, c.names);
  }
}

TEST(DerivedMaps, ReplaceDatatype) {
  auto log = CaptureLog(Level::Debug);
  auto m = buildTableColumnReplaceDatatypeMap(" t:c:varchar2(10);t:d:number ; u : e : int ");
  EXPECT_THAT(m, ElementsAre(Pair("t", ElementsAre(Pair("c", "varchar2(10)"), Pair("d", "number"))),
                             Pair("u", ElementsAre(Pair("e", "int")))));
  m = buildTableColumnReplaceDatatypeMap("t::int;t:c;t:c:a:b");
  EXPECT_TRUE(m.empty());
  EXPECT_TRUE(log->has("配置项[quorin.table.column.replace.datatype]值[t::int]包含空项，忽略处理"));
  EXPECT_TRUE(log->has(
      "配置项[quorin.table.column.replace.datatype]值[t:c]格式不正确，需符合'表名:列名:类型'格式"));
  EXPECT_TRUE(log->has("值[t:c:a:b]格式不正确"));
}

TEST(DerivedMaps, NullTableColumns) {
  auto log = CaptureLog(Level::Debug);
  EXPECT_THAT(buildNullTableColumnsMap("t:a;t:b"), ElementsAre(Pair("t", Columns{"b"})));
  EXPECT_TRUE(buildNullTableColumnsMap("t:").empty());
  EXPECT_THAT(buildNullTableColumnsMap(" T : A , b ,;u"),
              ElementsAre(Pair("T", Columns{"A", "b"})));
  EXPECT_TRUE(log->hasMsg("配置项[quorin.null.table.columns] 对应值[u] 格式不正确,请参考参数说明"));
  EXPECT_TRUE(log->hasMsg("属性[common.NullTableColumnsMap]配置信息为: map[T:map[A:true b:true]]"));
}

TEST(DerivedMaps, UpperCaseColumnsAndScript) {
  auto log = CaptureLog(Level::Debug);
  UpperCaseColumns u = buildTableColumnUpperCaseMap("Emp:Name,NAME;emp:Job;bad;x:;:y;a:b:c");
  EXPECT_THAT(u.map, ElementsAre(Pair("emp", Columns{"job", "name"})));
  EXPECT_EQ(u.script,
            "CREATE INDEX idx_Emp_upper_Name ON Emp(upper(Name));\n"
            "CREATE INDEX idx_emp_upper_Job ON emp(upper(Job));\n");
  for (const char* piece : {"bad", "x:", ":y", "a:b:c"}) {
    EXPECT_TRUE(log->hasMsg(std::string("配置项[quorin.table.column.upper.case]对应值:[") + piece +
                            "]格式不正确,请参考参数说明"))
        << piece;
  }
}

TEST(DerivedMaps, FormatColumnSets) {
  EXPECT_EQ(FormatColumnSets({}), "map[]");
  EXPECT_EQ(FormatColumnSets({{"b", {"y", "x"}}, {"a", {"z"}}}),
            "map[a:map[z:true] b:map[x:true y:true]]");
}

class AfterConfigParser : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = common::config::NewConfig();
    ASSERT_TRUE(made.has_value());
    cfg = std::move(*made);
    log = CaptureLog(Level::Debug);
  }
  void TearDown() override {
    common::KeywordDoubleQuotesMap.Install(nullptr);
    common::OnUpdateColumnMap.Install(nullptr);
    common::AutoIncrementColumnMap.Install(nullptr);
    common::TableColumnReplaceDatatypeMap.Install(nullptr);
    common::NullTableColumnsMap.Install(nullptr);
    common::TableColumnUpperCaseMap.Install(nullptr);
  }
  void set(std::string_view key, std::string_view value) {
    ASSERT_TRUE(cfg->SetString(key, value).ok()) << key;
  }
  std::unique_ptr<common::config::Config> cfg;
  std::shared_ptr<testutil::MemorySink> log;
  TempDir dir;
};

TEST_F(AfterConfigParser, EmptyKeyRebuildsAll) {
  set("quorin.keyword.doublequotes", "Level, Size");
  set("quorin.on.update.currentimestamp.columns", "t:c");
  set("quorin.auto.increment.column", "t:id");
  set("quorin.table.column.metadata.schemas", "s1,s2");
  set("quorin.table.column.replace.datatype", "t:c:int");
  set("quorin.null.table.columns", "t:a");
  set("quorin.table.column.upper.case", "t:a");
  set("quorin.table.column.upper.case.print.sql.switch", "1");
  ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
  EXPECT_TRUE(common::KeywordDoubleQuotesMap.Get().contains("level"));
  EXPECT_TRUE(common::KeywordDoubleQuotesMap.Get().contains(" size"));
  EXPECT_EQ(common::OnUpdateColumnMap.Get().size(), 1u);
  EXPECT_EQ(common::AutoIncrementColumnMap.Get().at("t"), "id");
  EXPECT_EQ(cfg->TableColumnMetadataSchemas(), "'s1','s2'");
  EXPECT_EQ(cfg->AutoIncrementColumn(), "t:id");
  EXPECT_EQ(common::TableColumnReplaceDatatypeMap.Get().at("t").at("c"), "int");
  EXPECT_EQ(common::NullTableColumnsMap.Get().at("t"), Columns{"a"});
  EXPECT_EQ(common::TableColumnUpperCaseMap.Get().at("t"), Columns{"a"});
  // The keyword list now quotes identifiers.
  common::Arena arena;
  EXPECT_EQ(common::NewCIStrPro(arena, "Level", false).RealString(), "Level");
}

TEST_F(AfterConfigParser, OneKeyOrNothing) {
  set("quorin.null.table.columns", "t:a");
  set("quorin.auto.increment.column", "t:id");
  ASSERT_TRUE(afterConfigParser("quorin.null.table.columns", *cfg, dir.path()).ok());
  EXPECT_EQ(common::NullTableColumnsMap.Get().size(), 1u);
  EXPECT_TRUE(common::AutoIncrementColumnMap.Get().empty());

  const auto* before = &common::NullTableColumnsMap.Get();
  set("quorin.null.table.columns", "u:b");
  for (const char* key : {"quorin.skip", "QUORIN.NULL.TABLE.COLUMNS", "quorin.null.table.column"}) {
    ASSERT_TRUE(afterConfigParser(key, *cfg, dir.path()).ok());
    EXPECT_EQ(&common::NullTableColumnsMap.Get(), before) << key;
  }
  EXPECT_TRUE(common::AutoIncrementColumnMap.Get().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("create_index.sql")));
}

TEST_F(AfterConfigParser, UpperCaseWithoutSwitchWritesScriptAndFails) {
  std::string confPath = dir.file("conf/sub");  // missing: created
  set("quorin.table.column.upper.case", "Emp:Name,NAME;emp:Job");
  Status st = afterConfigParser("quorin.table.column.upper.case", *cfg, confPath);
  std::string file = confPath + "/create_index.sql";
  ASSERT_FALSE(st.ok());
  std::string msg = "由于配置了字段查询大小写不敏感参数quorin.table.column.upper.case，请确保" +
                    file +
                    "文件中的索引已被创建,确认创建后修改quorin.table.column.upper.case.print.sql."
                    "switch = 1 然后重启!";
  EXPECT_EQ(st.error().Text(), msg);
  EXPECT_TRUE(log->hasMsg(msg));
  EXPECT_EQ(testutil::readFile(file),
            "CREATE INDEX idx_Emp_upper_Name ON Emp(upper(Name));\n"
            "CREATE INDEX idx_emp_upper_Job ON emp(upper(Job));\n");
  struct stat st1, st2;
  ASSERT_EQ(::stat(confPath.c_str(), &st1), 0);
  ASSERT_EQ(::stat(file.c_str(), &st2), 0);
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st1.st_mode & 0777, 0755 & ~mask);
  EXPECT_EQ(st2.st_mode & 0777, 0600u);
  // The map stays installed.
  EXPECT_EQ(common::TableColumnUpperCaseMap.Get().at("emp"), (Columns{"job", "name"}));
}

TEST_F(AfterConfigParser, UpperCaseWithSwitchWarnsAndTruncates) {
  dir.write("create_index.sql", "old text that is longer than the new script\n");
  set("quorin.table.column.upper.case", "bad");
  set("quorin.table.column.upper.case.print.sql.switch", "1");
  ASSERT_TRUE(afterConfigParser("quorin.table.column.upper.case", *cfg, dir.path()).ok());
  std::string file = dir.file("create_index.sql");
  EXPECT_EQ(testutil::readFile(file), "");  // written also when every piece is malformed
  EXPECT_TRUE(log->hasMsg("由于配置了字段查询大小写不敏感参数，请确保" + file +
                          "文件中配置项的索引已被创建!"));
  EXPECT_TRUE(log->hasMsg("字段查询大小写配置信息[common.TableColumnUpperCaseMap]属性值为: map[]"));
}

TEST_F(AfterConfigParser, UpperCaseEmptyTouchesNothing) {
  common::TableColumnUpperCaseMap.Install(common::TableColumnSets{{"t", {"a"}}});
  set("quorin.table.column.upper.case", "  ");
  ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
  EXPECT_TRUE(common::TableColumnUpperCaseMap.Get().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("create_index.sql")));
}

TEST_F(AfterConfigParser, UnwritableScriptIsLoggedOnly) {
  std::filesystem::create_directory(dir.file("create_index.sql"));
  set("quorin.table.column.upper.case", "t:a");
  set("quorin.table.column.upper.case.print.sql.switch", "1");
  ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
  EXPECT_TRUE(log->hasMsg("创建" + dir.file("create_index.sql") + "文件失败："));
  EXPECT_EQ(common::TableColumnUpperCaseMap.Get().size(), 1u);
}

// A FIFO or a link planted as the script is not written (nor waited on).
TEST_F(AfterConfigParser, PlantedScriptIsNotWritten) {
  const std::string victim = dir.file("victim");
  dir.write("victim", "victim\n");
  set("quorin.table.column.upper.case", "t:a");
  set("quorin.table.column.upper.case.print.sql.switch", "1");
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "fifo" : "symlink");
    const std::string file = dir.file("create_index.sql");
    std::filesystem::remove(file);
    if (fifo) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink(victim, file);
    }
    ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
    EXPECT_TRUE(log->hasMsg("创建" + file + "文件失败："));
    EXPECT_EQ(testutil::readFile(victim), "victim\n");
  }
}

TEST_F(AfterConfigParser, ReadersSeeWholeMaps) {
  // A rebuild installs a new object; a snapshot taken before stays as it was.
  common::config::ReadGuard guard;
  set("quorin.on.update.currentimestamp.columns", "t:a,b");
  ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
  const auto& old = common::OnUpdateColumnMap.Get();
  set("quorin.on.update.currentimestamp.columns", "u:c");
  ASSERT_TRUE(afterConfigParser("quorin.on.update.currentimestamp.columns", *cfg, dir.path()).ok());
  EXPECT_EQ(old.at("t").size(), 2u);
  EXPECT_EQ(common::OnUpdateColumnMap.Get().count("t"), 0u);
}

TEST_F(AfterConfigParser, UnchangedTextKeepsItsMap) {
  // A rebuild whose setting text is as before installs nothing new, so no
  // snapshot is retired for it. The guard keeps a replaced map's address
  // from being reused.
  common::config::ReadGuard guard;
  set("quorin.null.table.columns", "t:a");
  set("quorin.auto.increment.column", "t:id");
  ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
  const auto* nulls = &common::NullTableColumnsMap.Get();
  const auto* autos = &common::AutoIncrementColumnMap.Get();
  ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
  EXPECT_EQ(&common::NullTableColumnsMap.Get(), nulls);
  set("quorin.auto.increment.column", "t:id2");
  ASSERT_TRUE(afterConfigParser("", *cfg, dir.path()).ok());
  EXPECT_EQ(&common::NullTableColumnsMap.Get(), nulls);
  EXPECT_NE(&common::AutoIncrementColumnMap.Get(), autos);
  EXPECT_EQ(common::AutoIncrementColumnMap.Get().at("t"), "id2");
}

}  // namespace
}  // namespace quorin::entry::trans
