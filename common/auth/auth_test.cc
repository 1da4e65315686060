/*
 * Checks how account and role names are written back as SQL text and as plain text. The Restore
 * tests go through one helper or build a context by hand, then compare the whole output, so
 * quoting, doubling of quote characters and a dropped host part are all pinned down. The
 * plain-text tests need no context.
 */
#include "common/auth/auth.h"

#include <gtest/gtest.h>

namespace quorin::common::auth {
namespace {

// Restores into a fresh context that writes to the local string. When after is given it receives
// the context's flags as Restore left them, which shows whether a temporary change was undone.
std::string print(format::RestoreFlags flags, const auto& id,
                  format::RestoreFlags* after = nullptr) {
  std::string out;
  format::RestoreCtx ctx = format::NewRestoreCtx(flags, &out);
  EXPECT_TRUE(id.Restore(ctx).ok());
  if (after != nullptr) *after = ctx.Flags;
  return out;
}

TEST(AuthTest, UserIdentityRestore) {
  UserIdentity u{.Username = "bob", .Hostname = "%"};
  EXPECT_EQ(print(0x100, u), "`bob`@`%`");
  EXPECT_EQ(print(0, u), "bob@'%'");
  u.IsIgnoreHostname = true;
  EXPECT_EQ(print(0x100, u), "`bob`");
  u.IsIgnoreHostname = false;
  u.IsRestoreNameDoubleQuotes = true;
  format::RestoreFlags after;
  EXPECT_EQ(print(0x100, u, &after), "\"bob\"@`%`");  // only the user name
  // Printing the user name in double quotes must not leak into the context, or later names in the
  // same statement would change their quotes.
  EXPECT_EQ(after, format::RestoreFlags(0x100));
  EXPECT_EQ(print(0x80, u, &after), "\"bob\"@\"%\"");
  EXPECT_EQ(after, format::RestoreFlags(0x80));  // was set before: still set
  UserIdentity q{.Username = "a`b\"c", .Hostname = "h"};
  EXPECT_EQ(print(0x100, q), "`a``b\"c`@`h`");
  UserIdentity cur{.Username = "x", .CurrentUser = true};
  EXPECT_EQ(print(0x10, cur), "current_user");
}

// Without name quoting a part that is no plain word is written as a string,
// so that it reads back as the same account.
TEST(AuthTest, AccountPartsThatNeedQuotes) {
  struct Case {
    std::string_view user, host, want;
  } cases[] = {
      {"bob", "localhost", "bob@localhost"},
      {"bob", "%", "bob@'%'"},
      {"u", "10.0.0.%", "u@'10.0.0.%'"},
      {"", "", "''@''"},
      {"a-b", "h", "'a-b'@h"},
      {"1x", "h_2$", "'1x'@h_2$"},
      {"o'k", "h", "'o''k'@h"},
      {"a\\b", "é", "'a\\\\b'@'é'"},
  };
  for (const Case& c : cases) {
    std::string out;
    format::RestoreCtx ctx(2049, &out, format::DialectRowOf(5));
    UserIdentity u{.Username = c.user, .Hostname = c.host};
    EXPECT_TRUE(u.Restore(ctx).ok());
    EXPECT_EQ(out, c.want);
    out.clear();
    RoleIdentity r{.Username = c.user, .Hostname = c.host};
    EXPECT_TRUE(r.Restore(ctx).ok());
    // A role with an empty host prints no host part, so the expected text is cut at the first @:
    // "''@''" becomes "''".
    EXPECT_EQ(out, c.host.empty() ? std::string(c.want.substr(0, c.want.find('@'))) : c.want);
  }
}

TEST(AuthTest, UserIdentityTexts) {
  UserIdentity u{.Username = "bob", .Hostname = "h"};
  EXPECT_EQ(u.String(), "bob@h");
  EXPECT_EQ(u.LoginString(), "bob@h");
  u.AuthUsername = "root";
  u.AuthHostname = "localhost";
  EXPECT_EQ(u.String(), "root@localhost");
  // Setting the authenticated pair changes String but leaves LoginString on the login pair.
  EXPECT_EQ(u.LoginString(), "bob@h");
  EXPECT_EQ(String(nullptr), "");
  EXPECT_EQ(LoginString(nullptr), "");
  EXPECT_EQ(String(&u), "root@localhost");
}

TEST(AuthTest, RoleIdentity) {
  RoleIdentity r{.Username = "r"};
  EXPECT_EQ(print(0x100, r), "`r`");
  r.Hostname = "h";
  EXPECT_EQ(print(0x100, r), "`r`@`h`");
  EXPECT_EQ(r.String(), "`r`@`h`");
}

}  // namespace
}  // namespace quorin::common::auth
