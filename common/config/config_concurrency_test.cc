// Readers of settings, a reloader and session churn on one global object.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <sstream>
#include <thread>
#include <vector>

#include "common/config/config.h"
#include "common/session.h"

namespace quorin::common::config {
namespace {

const char* const kFiles[2] = {
    "quorin.skip = on\n"
    "quorin.schema = alpha\n"
    "quorin.slowsql.length = 11\n"
    "quorin.log.level = info\n"
    "quorin.log.maxSize = 10\n"
    "quorin.keyword.doublequotes = a1,a2\n"
    "quorin.ora2pg.isnull.strfunlist = a,a\n"
    "quorin.typelen.scale = char,1\n"
    "quorin.table.column.metadata.schemas = sa\n",
    "quorin.skip = off\n"
    "quorin.schema = beta\n"
    "quorin.slowsql.length = 22\n"
    "quorin.log.level = warn\n"
    "quorin.log.maxSize = 20\n"
    "quorin.keyword.doublequotes = b1,b2,b3\n"
    "quorin.ora2pg.isnull.strfunlist = b,b,b\n"
    "quorin.typelen.scale = char,2\n"
    "quorin.table.column.metadata.schemas = sb\n",
};

template <class T>
bool OneOf(const T& v, std::initializer_list<T> allowed) {
  for (const T& a : allowed) {
    if (v == a) return true;
  }
  return false;
}

// One consistent version of a word list: all words equal, as many as the letter says.
bool ConsistentList(const std::vector<std::string>& words) {
  if (words.size() == 15) return true;  // the default
  if (words.size() == 2) return words[0] == "a" && words[1] == "a";
  if (words.size() == 3) return words[0] == "b" && words[1] == "b" && words[2] == "b";
  return false;
}

// Reloads while the readers run (an even count: the last one loads the
// second file); the sanitizer builds, many times slower, run a tenth.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kReloads = 1000;
#else
constexpr int kReloads = 10000;
#endif

TEST(ConfigConcurrency, ReadersReloadAndSessionChurn) {
  auto global = std::move(*NewConfig());
  SessionManager sm(*global);
  std::atomic<bool> stop{false};
  std::atomic<int> started{0};
  std::atomic<int> bad{0};
  auto check = [&bad](bool ok, int line = __builtin_LINE()) {
    if (!ok && bad.fetch_add(1) == 0) ADD_FAILURE() << "check failed at line " << line;
  };

  std::vector<std::thread> threads;
  for (int r = 0; r < 4; ++r) {
    threads.emplace_back([&, r] {
      auto own = *sm.CreateSession();
      uint64_t handle = static_cast<uint64_t>(own->SessionID);
      started.fetch_add(1);
      while (!stop.load()) {
        Config& g = *global;
        check(OneOf<int64_t>(g.SlowsqlLength(), {2000, 11, 22}));
        check(OneOf<int64_t>(g.LogMaxSize(), {300, 10, 20}));
        check(OneOf<std::string>(g.Schema(), {"quorin", "alpha", "beta"}));
        check(OneOf<std::string>(g.LogLevel(), {"error", "info", "warn"}));
        check(OneOf<std::string>(g.KeywordDoublequotesStr(), {"", "a1,a2", "b1,b2,b3"}));
        check(ConsistentList(*g.Ora2pgIsnullStrfunlist()));
        check(OneOf<std::string>(g.TypelenScaleValue("char").first, {"", "1", "2"}));
        check(OneOf<std::string>(*g.GetString("quorin.table.column.metadata.schemas"),
                                 {"", "sa", "sb"}));
        (void)g.Skip();
        // Through the reader's own session: its copy for session settings,
        // the global object for the others.
        std::shared_ptr<Config> cfg = sm.ConfigOf(handle);
        check(cfg.get() == own->Config.get());
        check(!cfg->SetSlowsqlDuration(r).ok() || cfg->SlowsqlDuration() == r);
        check(OneOf<std::string>(cfg->LogLevel(), {"error", "info", "warn"}));
        check(OneOf<std::string>(cfg->TableColumnMetadataSchemas(), {"", "sa", "sb"}));
        // A handle of another thread's churn reads either a copy or the global object.
        check(OneOf<int64_t>(sm.ConfigOf(5 + r % 3)->SlowsqlLength(), {2000, 11, 22}));
      }
      check(sm.FreeSession(handle).ok());
    });
  }
  for (int c = 0; c < 2; ++c) {
    threads.emplace_back([&] {
      started.fetch_add(1);
      while (!stop.load()) {
        auto s = *sm.CreateSession();
        uint64_t handle = static_cast<uint64_t>(s->SessionID);
        auto w = sm.WritableConfigOf(handle);
        check(w.has_value());
        if (w) {
          check((*w)->SetString("quorin.schema", "mine").ok());
          check((*w)->Schema() == "mine");
          check((*w)->InitStatement().ok());
        }
        check(sm.FreeSession(handle).ok());
        // The freed copy is never reached again; the slot may hold a new session.
        auto after = sm.WritableConfigOf(handle);
        check(!after.has_value() || after->get() != s->Config.get());
      }
    });
  }
  std::thread reloader([&] {
    while (started.load() < 6) std::this_thread::yield();
    for (int i = 0; i < kReloads; ++i) {
      std::istringstream in(kFiles[i % 2]);
      check(global->Parse(in).ok());
      check(global->SetString("quorin.bind.variable.mode", i % 2 ? "on" : "off").ok());
    }
    stop.store(true);
  });
  reloader.join();
  for (auto& t : threads) t.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(global->Schema(), "beta");
  EXPECT_EQ(*global->Ora2pgIsnullStrfunlist(), (std::vector<std::string>{"b", "b", "b"}));
}

// One session used from two host threads: texts of alternating length and a
// word set written while the other thread reads them.
TEST(ConfigConcurrency, OneSessionFromTwoThreads) {
  auto global = std::move(*NewConfig());
  auto session = std::move(*global->NewSubConfig());
  const std::string shortText = "s";
  const std::string longText(300, 'L');
  ASSERT_TRUE(session->SetString("quorin.schema", shortText).ok());
  std::latch both(2);
  std::atomic<bool> readerDone{false};
  std::atomic<int> bad{0};
  // The writer runs from before the first read until after the last one.
  std::thread writer([&] {
    both.arrive_and_wait();
    for (int i = 0; !readerDone.load() || i < 2000; ++i) {
      if (!session->SetString("quorin.schema", i % 2 ? longText : shortText).ok()) bad++;
      if (!session->SetString("quorin.skipTransform.exception.keywords", i % 2 ? "a,b" : "c").ok())
        bad++;
    }
  });
  both.arrive_and_wait();
  for (int i = 0; i < 20000; ++i) {
    std::string v = *session->GetString("quorin.schema");
    if (v != shortText && v != longText) bad++;
    size_t n = session->SkipTransformExceptionKeywordsSize();
    if (n != 1 && n != 2 && n != 0) bad++;
  }
  readerDone.store(true);
  writer.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(global->Schema(), "quorin");
}

// Requests read copies of snapshots while the global object is rewritten and
// the snapshots they hold are replaced many times over.
TEST(ConfigConcurrency, RequestCopiesKeepTheirSnapshot) {
  auto global = std::move(*NewConfig());
  const std::string big(6600, 'c');
  std::latch held(3);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 3; ++r) {
    readers.emplace_back([&] {
      bool first = true;
      do {
        ReadGuard guard;
        Config mine(Config::RequestCopy, *global->Snapshot());
        const std::string schema = mine.Schema();
        const std::string columns = mine.NullTableColumns();
        if (first) held.count_down();  // the writer starts once every reader holds one
        first = false;
        for (int k = 0; k < 50; ++k) {
          if (mine.Schema() != schema || mine.NullTableColumns() != columns) bad++;
        }
        if (!mine.SetSchema("own").ok() || mine.Schema() != "own") bad++;
      } while (!stop.load());
    });
  }
  held.wait();
  for (int i = 0; i < 5000; ++i) {
    if (!global->SetSchema(i % 2 ? "x" : "yy").ok()) bad++;
    if (!global->SetNullTableColumns(i % 2 ? big : "t:a").ok()) bad++;
  }
  stop.store(true);
  for (auto& t : readers) t.join();
  EXPECT_EQ(bad.load(), 0);
  {
    ReadGuard guard;
    EXPECT_EQ(global->Snapshot()->Schema(), "x");
  }
  // Every replaced snapshot is freed once no reader holds it.
  EXPECT_EQ(ReclaimRetired(), 0u);
}

}  // namespace
}  // namespace quorin::common::config
