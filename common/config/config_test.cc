/*
 * Checks on one thread where a setting's value lives and who sees a write to it. Global objects,
 * session copies and request copies are written by key or by typed accessor, then read back both
 * from the object written and from those that must not change. Most tests build their own global
 * object; only the GlobalConfig test replaces the installed one, and it puts defaults back at the
 * end. Tests that touch a snapshot take a ReadGuard first, because a snapshot pointer is valid
 * only while the guard lasts.
 */
#include "common/config/config.h"

#include <gtest/gtest.h>

#include <set>

#include "common/config/generation.h"
#include "common/config/global_config.h"

namespace quorin::common::config {
namespace {

// Uses EXPECT because ASSERT returns void and cannot appear in a function that returns a value.
std::unique_ptr<Config> Fresh() {
  auto cfg = NewConfig();
  EXPECT_TRUE(cfg.has_value());
  return std::move(*cfg);
}

// The copy keeps a plain pointer to global as its parent, so global must outlive it. The tests
// declare the global object first, which makes it the last to be destroyed.
std::unique_ptr<Config> CopyOf(Config& global) {
  auto copy = global.NewSubConfig();
  EXPECT_TRUE(copy.has_value());
  return std::move(*copy);
}

// A new row in the settings table changes these totals: 17 file rows plus 44 writable ones make
// the 61 public keys, and the 2 internal rows are counted apart, 63 in all.
TEST(SettingsTable, KeysByScope) {
  std::set<std::string_view> keys;
  int quorinKeys = 0, fileKeys = 0, writable = 0, internal = 0;
  for (const SettingRow& row : kSettings) {
    EXPECT_TRUE(keys.insert(row.key).second) << row.key;
    // Compares addresses: the lookup must return the table's own row, not a copy or another row
    // with an equal key.
    EXPECT_EQ(FindSetting(row.key), &row);
    if (row.internal) {
      ++internal;
      EXPECT_EQ(row.scope, Scope::Session) << row.key;
      continue;
    }
    ++quorinKeys;
    if (row.scope == Scope::File) {
      ++fileKeys;
    } else {
      ++writable;
    }
  }
  EXPECT_EQ(quorinKeys, 61);
  EXPECT_EQ(fileKeys, 17);
  EXPECT_EQ(writable, 44);
  EXPECT_EQ(internal, 2);
  // Lookup is exact, so a capital letter or a leading blank makes a key unknown.
  EXPECT_EQ(FindSetting("quorin.Skip"), nullptr);
  EXPECT_EQ(FindSetting(" quorin.skip"), nullptr);
}

TEST(Config, DefaultsGoThroughTheirParsers) {
  auto cfg = Fresh();
  EXPECT_TRUE(cfg->IsGlobal());
  EXPECT_FALSE(cfg->Skip());
  EXPECT_TRUE(cfg->LogEnable());
  EXPECT_EQ(cfg->LogLevel(), "error");
  EXPECT_EQ(cfg->LogMaxSize(), 300);
  EXPECT_EQ(cfg->Schema(), "quorin");
  EXPECT_EQ(cfg->GlobalReplaceSql(), "select 1");
  EXPECT_EQ(cfg->TargetDatabaseVersion(), 5050200);
  EXPECT_EQ(cfg->TableMetadataScheduleFrequency(), 1440);
  // The default word list holds one empty word and is not an empty list, unlike the default word
  // set below, whose size is 0.
  EXPECT_EQ(*cfg->DecodeParametersFuncnames(), std::vector<std::string>{""});
  auto isnull = cfg->Ora2pgIsnullStrfunlist();
  EXPECT_EQ(isnull->size(), 15u);
  EXPECT_EQ(isnull->front(), "concat");
  EXPECT_EQ(isnull->back(), "coalesce");
  EXPECT_EQ(cfg->Ora2pgIsnullStrfunlistStr().size(), 114u);
  EXPECT_EQ(cfg->SkipTransformExceptionKeywordsSize(), 0u);
  // The bool tells a type that the map lacks from one whose scale text is empty.
  EXPECT_EQ(cfg->TypelenScaleValue("char"), std::make_pair(std::string(), false));
}

TEST(Config, FlagIsOnOnlyForOne) {
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->SetInt("quorin.skip", 1).ok());
  EXPECT_TRUE(cfg->Skip());
  ASSERT_TRUE(cfg->SetSkip(false).ok());
  EXPECT_FALSE(cfg->Skip());
  // GetString renders a flag as "true" or "false", whichever spelling or number was used to set
  // it.
  EXPECT_EQ(*cfg->GetString("quorin.skip"), "false");
}

TEST(Config, NumbersKeepLow32BitsAfterFullRangeCheck) {
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->SetSlowsqlLength((int64_t{1} << 32) + 7).ok());
  // 2^32 + 7 has the low 32 bits 7; the upper half is dropped after the check has passed.
  EXPECT_EQ(cfg->SlowsqlLength(), 7);
  ASSERT_TRUE(cfg->SetSlowsqlLength(int64_t{0xFFFFFFFF}).ok());
  // All 32 bits set are -1 as an int32_t, and the getter widens that to int64_t with its sign.
  EXPECT_EQ(cfg->SlowsqlLength(), -1);
  // 2^32 would keep 0, a valid value, but the check sees the whole number.
  Status st = cfg->SetNotnullBehavior(int64_t{1} << 32);
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "quorin.notnull.behavior validator in failed");
  // A refused value is not stored in part: the default 0 is still there.
  EXPECT_EQ(cfg->NotnullBehavior(), 0);
  ASSERT_TRUE(cfg->SetNotnullBehavior(2).ok());
  EXPECT_EQ(cfg->NotnullBehavior(), 2);
}

TEST(Config, CopyOwnsSessionSettingsOnly) {
  auto global = Fresh();
  auto a = CopyOf(*global);
  auto b = CopyOf(*global);
  EXPECT_EQ(a->Parent(), global.get());

  // Session settings have a slot in every copy, so this write reaches neither the parent nor the
  // sibling copy.
  ASSERT_TRUE(a->SetString("quorin.skip", "on").ok());
  EXPECT_TRUE(a->Skip());
  EXPECT_FALSE(global->Skip());
  EXPECT_FALSE(b->Skip());

  // Global settings written through a copy land on the global object.
  ASSERT_TRUE(a->SetString("quorin.keyword.doublequotes", "level,size").ok());
  EXPECT_EQ(global->KeywordDoublequotesStr(), "level,size");
  EXPECT_EQ(*b->GetString("quorin.keyword.doublequotes"), "level,size");
  ASSERT_TRUE(b->SetBindVariableMode(true).ok());
  EXPECT_TRUE(global->BindVariableMode());
  EXPECT_TRUE(a->BindVariableMode());

  // File settings read through a copy come from the global object.
  ASSERT_TRUE(global->setStringInternel("quorin.log.level", "debug").ok());
  // The copy was not refreshed. It looks file settings up in the global object on each read, so
  // the new level shows at once.
  EXPECT_EQ(a->LogLevel(), "debug");
}

TEST(Config, CopyKeepsValuesItWasMadeWith) {
  auto global = Fresh();
  ASSERT_TRUE(global->SetTypelenScaleStr("char,2").ok());
  auto copy = CopyOf(*global);
  ASSERT_TRUE(global->SetSchema("other").ok());
  ASSERT_TRUE(global->SetTypelenScaleStr("varchar,3").ok());
  ASSERT_TRUE(global->SetSkip(true).ok());
  EXPECT_EQ(copy->Schema(), "quorin");
  // The write of "varchar,3" gave the global object a new map, while the copy still holds the one
  // with char.
  EXPECT_EQ(copy->TypelenScaleValue("char"), std::make_pair(std::string("2"), true));
  EXPECT_FALSE(copy->Skip());
  // A later copy starts from the new values.
  auto later = CopyOf(*global);
  EXPECT_EQ(later->Schema(), "other");
  EXPECT_TRUE(later->Skip());
}

TEST(Config, InitStatementOnlyOnCopies) {
  auto global = Fresh();
  // Switched on before the copy is made, so that the copy starts with the flag on and clearing it
  // can be observed.
  ASSERT_TRUE(global->SetInternalSqlNocacheFlag(true).ok());
  Status st = global->InitStatement();
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().Text(), "InitStatement必须在Session级别的配置对象上调用");
  // The refusal comes without a side effect: the global flag stays on.
  EXPECT_TRUE(global->InternalSqlNocacheFlag());

  auto copy = CopyOf(*global);
  EXPECT_TRUE(copy->InternalSqlNocacheFlag());
  EXPECT_TRUE(copy->InitStatement().ok());
  EXPECT_FALSE(copy->InternalSqlNocacheFlag());
  EXPECT_TRUE(global->InternalSqlNocacheFlag());
}

TEST(Config, HandedOutListsNeverChange) {
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->SetDecodeParametersFuncnamesStr("a,b").ok());
  // The handle shares ownership of a constant list. A later write installs another list instead of
  // editing this one, so a caller may go on iterating without a lock.
  auto before = cfg->DecodeParametersFuncnames();
  ASSERT_TRUE(cfg->SetDecodeParametersFuncnames({"x", "y", "z"}).ok());
  EXPECT_EQ(*before, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(*cfg->DecodeParametersFuncnames(), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(cfg->DecodeParametersFuncnamesStr(), "x,y,z");
}

TEST(Config, ReadersBySetting) {
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->SetString("quorin.remove.ignore", "off").ok());
  EXPECT_FALSE(cfg->Flag(Setting::RemoveIgnore));
  EXPECT_EQ(cfg->Number(Setting::SlowsqlDuration), 100);
  EXPECT_EQ(cfg->Text(Setting::GlobalReplaceSql), "select 1");
  // Another kind reads as nothing, never as a neighbouring slot.
  EXPECT_EQ(cfg->Text(Setting::Ora2pgIsnullStrfunlist), "");
  EXPECT_EQ(cfg->Number(Setting::RemoveIgnore), 0);
  EXPECT_FALSE(cfg->Flag(Setting::TargetDatabaseVersion));
}

TEST(GlobalConfig, DefaultsUntilInstalled) {
  EXPECT_EQ(GlobalConfig().Schema(), "quorin");
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->SetSchema("installed").ok());
  // Taken before the move, which leaves cfg null; the address then shows that the very object
  // handed over is installed, not a copy.
  Config* raw = cfg.get();
  InstallGlobalConfig(std::move(cfg));
  EXPECT_EQ(&GlobalConfig(), raw);
  EXPECT_EQ(GlobalConfig().Schema(), "installed");
  // The next test (or the next repetition of this one) starts from the
  // defaults again.
  InstallGlobalConfig(Fresh());
  EXPECT_EQ(GlobalConfig().Schema(), "quorin");
}

}  // namespace
}  // namespace quorin::common::config

namespace quorin::common::config {
namespace {

TEST(Config, EveryGlobalWritePublishesASnapshot) {
  auto global = std::move(*NewConfig());
  // Keeps the first snapshot alive through the three replacements below. Without the guard,
  // reading it at the end could touch freed memory.
  ReadGuard guard;
  const Config* before = global->Snapshot();
  ASSERT_NE(before, nullptr);
  // The three writes cover a session text, a global text and a word set, so that each of these
  // ways of storing a value is seen to publish.
  ASSERT_TRUE(global->SetString("quorin.schema", "s1").ok());
  ASSERT_TRUE(global->SetString("quorin.null.table.columns", "t:a").ok());
  ASSERT_TRUE(global->SetString("quorin.keyword.doublequotes", "k").ok());
  const Config* after = global->Snapshot();
  // The old snapshot cannot be freed under the guard, so its address cannot be reused and
  // different pointers do mean different snapshots.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->Schema(), "s1");
  EXPECT_EQ(after->NullTableColumns(), "t:a");
  EXPECT_EQ(after->KeywordDoublequotesStr(), "k");
  // The snapshot held before is unchanged.
  EXPECT_EQ(before->Schema(), "quorin");
  EXPECT_EQ(before->NullTableColumns(), "");
}

TEST(Config, RequestCopyReadsItsSnapshotAndKeepsItsWrites) {
  auto global = std::move(*NewConfig());
  ASSERT_TRUE(global->SetString("quorin.skipTransform.exception.keywords", "a,b").ok());
  ReadGuard guard;
  // Declared after the guard and therefore destroyed before it, as a request copy must not outlive
  // the protection of its snapshot.
  Config mine(Config::RequestCopy, *global->Snapshot());
  ASSERT_TRUE(global->SetString("quorin.null.table.columns", "later").ok());
  ASSERT_TRUE(global->SetString("quorin.skipTransform.exception.keywords", "c").ok());
  EXPECT_EQ(mine.NullTableColumns(), "");  // global settings as the request started
  // The global set is already "c"; the copy has not written this setting, so it still reads "a,b"
  // from its snapshot.
  EXPECT_TRUE(mine.SkipTransformExceptionKeywordsContains("a"));
  EXPECT_TRUE(mine.InitStatement().ok());
  ASSERT_TRUE(mine.SetTargetDatabaseVersion(77).ok());
  ASSERT_TRUE(mine.SetInternalSqlNocacheFlag(true).ok());
  EXPECT_EQ(mine.TargetDatabaseVersion(), 77);
  EXPECT_NE(global->TargetDatabaseVersion(), 77);
  // The write sets a bit for this setting in the copy and fills the copy's own slot; the snapshot,
  // which other requests may share, is not touched.
  EXPECT_NE(global->Snapshot()->TargetDatabaseVersion(), 77);
  EXPECT_FALSE(global->InternalSqlNocacheFlag());
}

TEST(Config, RequestCopyWritesStayWithTheSettingWritten) {
  auto global = std::move(*NewConfig());
  ASSERT_TRUE(global->SetString("quorin.schema", "g").ok());
  ASSERT_TRUE(global->SetString("quorin.skip", "1").ok());
  ASSERT_TRUE(global->SetString("quorin.decode.parameters.funcnames", "f,g").ok());
  ReadGuard guard;
  const Config& snap = *global->Snapshot();
  // One session setting of each store: written on the copy, read back from
  // it; its neighbours and the snapshot keep the snapshot's values.
  struct Case {
    std::string_view key, value;
  } cases[] = {
      {"quorin.skip", "false"},  // read back as "true" or "false"
      {"quorin.slowsql.length", "12"},
      {"quorin.schema", "mine"},
      {"quorin.skipTransform.exception.keywords", "w"},
      {"quorin.decode.parameters.funcnames", "h"},
      {"quorin.typelen.scale", "char,2"},
  };
  // Each case gets a new copy, so exactly one setting is marked as written. The mark is one bit
  // per setting id, for instance id 10 is bit 10 of word 0, and a wrong bit would make a neighbour
  // read the copy's unfilled slot.
  for (const Case& c : cases) {
    Config mine(Config::RequestCopy, snap);
    for (const Case& other : cases) {
      EXPECT_EQ(*mine.GetString(other.key), *snap.GetString(other.key)) << other.key;
    }
    ASSERT_TRUE(mine.SetString(c.key, c.value).ok()) << c.key;
    // Works only if the case's value is spelled as GetString returns it, and the next check only
    // if it differs from the snapshot's value. Keep both in mind when adding a case.
    EXPECT_EQ(*mine.GetString(c.key), c.value) << c.key;
    EXPECT_NE(*snap.GetString(c.key), c.value) << c.key;
    for (const Case& other : cases) {
      if (other.key == c.key) continue;
      EXPECT_EQ(*mine.GetString(other.key), *snap.GetString(other.key))
          << c.key << " " << other.key;
    }
  }
}

// Forgetting the writes of a request reads the snapshot again, whether the
// no-cache flag of InitStatement was the only write or one of several.
TEST(Config, ForgottenRequestWritesReadTheSnapshotAgain) {
  auto global = std::move(*NewConfig());
  ASSERT_TRUE(global->SetString("internal.sql.nocache.flag", "1").ok());
  ASSERT_TRUE(global->SetString("quorin.schema", "g").ok());
  ReadGuard guard;
  const Config& snap = *global->Snapshot();
  ASSERT_TRUE(snap.InternalSqlNocacheFlag());
  // The first round leaves one written setting, the flag; the second leaves two, the flag and the
  // schema.
  for (bool alsoSchema : {false, true}) {
    Config mine(Config::RequestCopy, snap);
    ASSERT_TRUE(mine.InitStatement().ok());
    if (alsoSchema) {
      ASSERT_TRUE(mine.SetString("quorin.schema", "mine").ok());
    }
    EXPECT_FALSE(mine.InternalSqlNocacheFlag()) << alsoSchema;
    // Afterwards reads go to the snapshot again, where the flag is on and the schema is "g".
    mine.ForgetRequestWrites();
    EXPECT_TRUE(mine.InternalSqlNocacheFlag()) << alsoSchema;
    EXPECT_EQ(mine.Schema(), "g") << alsoSchema;
    mine.ForgetRequestWrites();  // nothing written: nothing changes
    EXPECT_TRUE(mine.InternalSqlNocacheFlag()) << alsoSchema;
  }
}

TEST(Config, GenerationMovesWithGlobalWritesOnly) {
  auto global = std::move(*NewConfig());
  auto session = std::move(*global->NewSubConfig());
  // Tells whether the generation changed during the write. It tests for a difference, not for a
  // step of one, so the number of bumps per write is left open.
  auto moved = [](auto&& write) {
    uint64_t g = SettingsGeneration();
    write();
    return SettingsGeneration() != g;
  };
  EXPECT_TRUE(moved([&] { (void)global->SetString("quorin.schema", "g"); }));
  EXPECT_TRUE(moved([&] { (void)global->SetSlowsqlLength(5); }));
  // A global setting written through a session lands on the global object.
  EXPECT_TRUE(moved([&] { (void)session->SetString("quorin.null.table.columns", "t:a"); }));
  // The schema belongs to the session copy, so nothing is published and the generation stays.
  EXPECT_FALSE(moved([&] { (void)session->SetString("quorin.schema", "s"); }));
  ReadGuard guard;
  Config mine(Config::RequestCopy, *global->Snapshot());
  // Request copies keep their writes to themselves, and so does InitStatement, which clears the
  // flag on the copy alone.
  EXPECT_FALSE(moved([&] { (void)mine.SetTargetDatabaseVersion(3); }));
  EXPECT_FALSE(moved([&] { (void)mine.InitStatement(); }));
}

}  // namespace
}  // namespace quorin::common::config
