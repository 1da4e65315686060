/*
 * Checks the privilege names and the priority keywords, both as looked up and as printed. Printing
 * goes through a format::RestoreCtx, whose flags decide the letter case and which appends to a
 * string the test then compares.
 */
#include "common/dbbase/privilege.h"

#include <gtest/gtest.h>

#include "common/format/format.h"

namespace quorin::common::dbbase {
namespace {

TEST(Priv2Str, NamesAndGaps) {
  ASSERT_NE(Priv2Str.find(GrantPriv), nullptr);
  EXPECT_EQ(*Priv2Str.find(GrantPriv), "Grant Option");
  EXPECT_EQ(*Priv2Str.find(CreateTMPTablePriv), "CREATE TEMPORARY TABLES");
  EXPECT_EQ(*Priv2Str.find(AllPriv), "ALL PRIVILEGES");
  // ShowDBPriv and ProcessPriv are bits without a name, AllPrivMask is a combination, and an
  // ExtendedPriv element carries its own name, so a lookup must be ready for null.
  for (PrivilegeType p : {ShowDBPriv, ProcessPriv, AllPrivMask, ExtendedPriv}) {
    EXPECT_EQ(Priv2Str.find(p), nullptr) << p;
  }
  uint64_t bits = 0;
  for (const auto& [p, name] : Priv2Str) bits |= p;
  // The named bits plus the two nameless ones must fill 0x1FFFFFF, that is, every bit up to and
  // including AllPriv.
  EXPECT_EQ(bits | ShowDBPriv | ProcessPriv, static_cast<uint64_t>(AllPrivMask | AllPriv));
}

TEST(Priv2Str, PrintedThroughTheKeywordWriter) {
  std::string upper, asIs;
  // With 0x8 the writer prints upper case; with 0x0 it keeps the stored letters.
  format::RestoreCtx up(0x8, &upper);
  format::RestoreCtx plain(0x0, &asIs);
  up.WriteKeyWord(*Priv2Str.find(GrantPriv));
  plain.WriteKeyWord(*Priv2Str.find(GrantPriv));
  EXPECT_EQ(upper, "GRANT OPTION");
  EXPECT_EQ(asIs, "Grant Option");
}

TEST(Priority, Keywords) {
  EXPECT_EQ(PriorityKeyword(NoPriority).value(), "");
  EXPECT_EQ(PriorityKeyword(LowPriority).value(), "LOW_PRIORITY");
  EXPECT_EQ(PriorityKeyword(HighPriority).value(), "HIGH_PRIORITY");
  EXPECT_EQ(PriorityKeyword(DelayedPriority).value(), "DELAYED");
  EXPECT_EQ(*Priority2Str.find(DelayedPriority), "DELAYED");
  // Table and function differ here: the table has a name for NoPriority, while PriorityKeyword
  // returns an empty text.
  EXPECT_EQ(*Priority2Str.find(NoPriority), "NO_PRIORITY");
}

TEST(Priority, UndefinedValues) {
  // The nearest values on either side of 0 to 3. The enum has int64_t as its fixed underlying
  // type, so the cast is well defined.
  for (int64_t v : {-1, 4}) {
    auto r = PriorityKeyword(static_cast<PriorityEnum>(v));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().Text(), "未定义的 PriorityEnum 类型[" + std::to_string(v) + "]");
  }
}

TEST(Priority, Restore) {
  struct Case {
    int64_t value;
    uint64_t flags;
    std::string_view out;
    std::string_view err;
  };
  const Case cases[] = {
      {NoPriority, 0x8, "", ""},
      {LowPriority, 0x8, "LOW_PRIORITY", ""},
      {HighPriority, 0x10, "high_priority", ""},
      {DelayedPriority, 0x0, "DELAYED", ""},
      {-1, 0x8, "", "未定义的 PriorityEnum 类型[-1]"},
      {4, 0x8, "", "未定义的 PriorityEnum 类型[4]"},
  };
  for (const auto& c : cases) {
    std::string out;
    format::RestoreCtx ctx(c.flags, &out);
    auto p = static_cast<PriorityEnum>(c.value);
    // On an error the output must stay empty, since the keyword is looked up before anything is
    // written.
    Status st = Restore(&p, ctx);
    EXPECT_EQ(out, c.out) << c.value;
    EXPECT_EQ(st.ok() ? "" : st.error().Text(), c.err) << c.value;
  }
}

}  // namespace
}  // namespace quorin::common::dbbase
