#include "common/session.h"

#include <gtest/gtest.h>

#include <string>

#include "common/config/global_config.h"

namespace quorin::common {
namespace {

class SessionTable : public testing::Test {
 protected:
  void SetUp() override {
    global_ = std::move(*config::NewConfig());
    sm_ = std::make_unique<SessionManager>(*global_);
  }
  uint64_t Create() {
    auto s = sm_->CreateSession();
    EXPECT_TRUE(s.has_value());
    return static_cast<uint64_t>((*s)->SessionID);
  }
  std::unique_ptr<config::Config> global_;
  std::unique_ptr<SessionManager> sm_;
};

// A freed slot is taken again under a new handle: the slot in the low 32
// bits, its generation above.
TEST_F(SessionTable, HandlesAndReuse) {
  constexpr uint64_t gen1 = uint64_t{1} << 32;
  EXPECT_EQ(Create(), 1u);
  EXPECT_EQ(Create(), 2u);
  EXPECT_EQ(Create(), 3u);
  ASSERT_TRUE(sm_->FreeSession(2).ok());
  EXPECT_EQ(Create(), gen1 | 2);
  ASSERT_TRUE(sm_->FreeSession(3).ok());
  ASSERT_TRUE(sm_->FreeSession(1).ok());
  EXPECT_EQ(Create(), gen1 | 1);
  EXPECT_EQ(Create(), gen1 | 3);
  EXPECT_EQ(Create(), 4u);
  ASSERT_TRUE(sm_->FreeSession(gen1 | 1).ok());
  EXPECT_EQ(Create(), 2 * gen1 | 1);
}

// A stale or twice-freed handle never reaches the session that took its slot.
TEST_F(SessionTable, StaleHandleIsRefusedAfterItsSlotIsTakenAgain) {
  const uint64_t first = Create();
  ASSERT_TRUE(sm_->FreeSession(first).ok());
  const uint64_t second = Create();
  ASSERT_NE(second, first);
  ASSERT_TRUE(sm_->WritableConfigOf(second).has_value());
  EXPECT_EQ(sm_->FreeSession(first).error().Text(),
            "session " + std::to_string(first) + " is already free");
  EXPECT_FALSE(sm_->GetSession(first).has_value());
  EXPECT_FALSE(sm_->WritableConfigOf(first).has_value());
  EXPECT_EQ(sm_->ConfigOf(first).get(), global_.get());
  // The live session is untouched.
  auto live = sm_->GetSession(second);
  ASSERT_TRUE(live.has_value());
  EXPECT_NE(sm_->ConfigOf(second).get(), global_.get());
  EXPECT_EQ(sm_->ConfigOf(second).get(), (*live)->Config.get());
}

TEST_F(SessionTable, RefusedHandles) {
  Create();
  Create();
  ASSERT_TRUE(sm_->FreeSession(2).ok());
  struct Case {
    uint64_t handle;
    std::string message;
  } cases[] = {
      {~uint64_t{0}, "session -1 is invalid"},
      {3, "session 3 is invalid"},
      {2, "session 2 is already free"},
  };
  for (const Case& c : cases) {
    auto s = sm_->GetSession(c.handle);
    ASSERT_FALSE(s.has_value()) << c.handle;
    EXPECT_EQ(s.error().Text(), c.message);
    Status st = sm_->FreeSession(c.handle);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().Text(), c.message);
  }
  EXPECT_FALSE(sm_->FreeSession(0).ok());
  EXPECT_EQ((*sm_->GetSession(0))->Config.get(), global_.get());
  // Freeing 2 a second time changed nothing: two creations give two handles.
  EXPECT_EQ(Create(), (uint64_t{1} << 32) | 2);
  EXPECT_EQ(Create(), 3u);
}

TEST_F(SessionTable, SessionsHoldCopiesOfTheGlobalObject) {
  ASSERT_TRUE(global_->SetSchema("s0").ok());
  uint64_t h = Create();
  auto s = *sm_->GetSession(h);
  EXPECT_EQ(s->SessionID, 1);
  EXPECT_EQ(s->Config->Parent(), global_.get());
  EXPECT_EQ(s->Config->Schema(), "s0");

  // A per-session key written through a live handle is seen only through it.
  ASSERT_TRUE((*sm_->WritableConfigOf(h))->SetString("quorin.skip", "on").ok());
  EXPECT_TRUE(sm_->ConfigOf(h)->Skip());
  EXPECT_FALSE(sm_->ConfigOf(0)->Skip());
  EXPECT_FALSE(global_->Skip());
  // Handle 0 writes the global object.
  ASSERT_TRUE((*sm_->WritableConfigOf(0))->SetString("quorin.error.skip", "on").ok());
  EXPECT_TRUE(global_->ErrorSkip());
}

TEST_F(SessionTable, StaleHandlesReadTheGlobalObjectButCannotWrite) {
  uint64_t h = Create();
  ASSERT_TRUE(sm_->FreeSession(h).ok());
  ASSERT_TRUE(global_->SetSchema("global").ok());
  for (uint64_t stale : {h, uint64_t{99}, ~uint64_t{0}}) {
    EXPECT_EQ(sm_->ConfigOf(stale).get(), global_.get()) << stale;
    EXPECT_EQ(sm_->ConfigOf(stale)->Schema(), "global");
    auto w = sm_->WritableConfigOf(stale);
    ASSERT_FALSE(w.has_value()) << stale;
  }
  EXPECT_EQ(sm_->WritableConfigOf(h).error().Text(), "session 1 is already free");
}

TEST_F(SessionTable, FreedSessionStaysValidForItsHolder) {
  uint64_t h = Create();
  auto held = *sm_->GetSession(h);
  ASSERT_TRUE(held->Config->SetSchema("mine").ok());
  ASSERT_TRUE(sm_->FreeSession(h).ok());
  EXPECT_EQ(held->SessionID, 1);
  EXPECT_EQ(held->Config->Schema(), "mine");
}

TEST(ProcessTable, LookupWithAndWithoutTable) {
  InstallSessionManager(nullptr);  // no table yet, also when the test is repeated
  ASSERT_EQ(SM(), nullptr);
  EXPECT_EQ(ConfigOf(5).get(), &config::GlobalConfig());
  EXPECT_TRUE(WritableConfigOf(0).has_value());
  EXPECT_FALSE(WritableConfigOf(5).has_value());

  InstallSessionManager(NewSessionManager());
  ASSERT_NE(SM(), nullptr);
  auto s = *SM()->CreateSession();
  EXPECT_EQ(s->SessionID, 1);
  EXPECT_EQ(ConfigOf(1).get(), s->Config.get());
  EXPECT_EQ(ConfigOf(0).get(), &config::GlobalConfig());
}

// Requests without a session, one after another and one inside another on
// the same thread: each reads the settings of the snapshot it started with,
// and none sees what another wrote.
TEST(ProcessTable, RequestCopiesKeepNothingOfOtherRequests) {
  config::Config& global = config::GlobalConfig();
  const std::string schemaBefore = global.Schema();
  ASSERT_TRUE(global.SetSchema("shared").ok());
  const int64_t version = global.TargetDatabaseVersion();
  const size_t keywords = global.SkipTransformExceptionKeywordsSize();
  auto write = [](config::Config& c, std::string_view schema) {
    ASSERT_TRUE(c.SetSchema(schema).ok());
    ASSERT_TRUE(c.SetTargetDatabaseVersion(4321).ok());
    ASSERT_TRUE(c.SetSkipTransformExceptionKeywordsStr("alpha,beta,gamma").ok());
  };
  auto expectUnwritten = [&](const config::Config& c) {
    EXPECT_EQ(c.Schema(), "shared");
    EXPECT_EQ(c.TargetDatabaseVersion(), version);
    EXPECT_EQ(c.SkipTransformExceptionKeywordsSize(), keywords);
  };
  {
    RequestSettings first(0);
    write(first.Config(), "first");
    EXPECT_EQ(first.Config().Schema(), "first");
  }
  {
    RequestSettings second(0);
    expectUnwritten(second.Config());
    write(second.Config(), "second");
    {
      RequestSettings inner(0);
      EXPECT_NE(&inner.Config(), &second.Config());
      expectUnwritten(inner.Config());
      write(inner.Config(), "inner");
    }
    EXPECT_EQ(RequestSettings::Current(), &second);
    EXPECT_EQ(second.Config().Schema(), "second");
    EXPECT_EQ(second.Config().SkipTransformExceptionKeywordsSize(), 3u);
  }
  // A later snapshot is read by the next request.
  ASSERT_TRUE(global.SetSchema("later").ok());
  {
    RequestSettings third(0);
    EXPECT_EQ(third.Config().Schema(), "later");
    EXPECT_EQ(third.Config().TargetDatabaseVersion(), version);
  }
  EXPECT_EQ(global.Schema(), "later");
  EXPECT_EQ(global.TargetDatabaseVersion(), version);
  ASSERT_TRUE(global.SetSchema(schemaBefore).ok());
}

TEST(ProcessTable, RequestSettingsResolveOnce) {
  if (SM() == nullptr) InstallSessionManager(NewSessionManager());
  config::Config& global = config::GlobalConfig();
  auto s = *SM()->CreateSession();
  const uint64_t live = static_cast<uint64_t>(s->SessionID);
  const size_t slots = SM()->Size();
  {
    RequestSettings r(live);
    // A live handle reaches the session itself, through ConfigOf as well.
    EXPECT_EQ(&r.Config(), s->Config.get());
    EXPECT_EQ(ConfigOf(live).get(), s->Config.get());
  }
  for (uint64_t h : {uint64_t{0}, uint64_t{424242}}) {
    ASSERT_TRUE(global.SetSchema("before").ok());
    RequestSettings r(h);
    config::Config& mine = r.Config();
    EXPECT_EQ(mine.GetMode(), config::Config::Mode::Request) << h;
    EXPECT_EQ(ConfigOf(h).get(), &mine);
    EXPECT_EQ(WritableConfigOf(h)->get(), &mine);
    // A later global write is not seen; the request's own write stays its own.
    ASSERT_TRUE(global.SetSchema("after").ok());
    ASSERT_TRUE(mine.SetTargetDatabaseVersion(1234).ok());
    EXPECT_EQ(mine.Schema(), "before");
    EXPECT_EQ(mine.TargetDatabaseVersion(), 1234);
    EXPECT_NE(global.TargetDatabaseVersion(), 1234);
    EXPECT_NE(global.Snapshot()->TargetDatabaseVersion(), 1234);
    // Another handle is looked up as usual.
    EXPECT_EQ(ConfigOf(live).get(), s->Config.get());
  }
  EXPECT_EQ(SM()->Size(), slots);  // no temporary session
  EXPECT_EQ(RequestSettings::Current(), nullptr);
  EXPECT_EQ(ConfigOf(0).get(), &global);
  ASSERT_TRUE(SM()->FreeSession(live).ok());
}

}  // namespace
}  // namespace quorin::common
