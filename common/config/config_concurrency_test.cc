// Readers of settings, a reloader and session churn on one global object.
#include <gtest/gtest.h>

#include <atomic>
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
    for (int i = 0; i < 10000; ++i) {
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

}  // namespace
}  // namespace quorin::common::config
