#include "common/auth/auth.h"

#include <gtest/gtest.h>

namespace quorin::common::auth {
namespace {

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
  EXPECT_EQ(print(0, u), "bob@%");
  u.IsIgnoreHostname = true;
  EXPECT_EQ(print(0x100, u), "`bob`");
  u.IsIgnoreHostname = false;
  u.IsRestoreNameDoubleQuotes = true;
  format::RestoreFlags after;
  EXPECT_EQ(print(0x100, u, &after), "\"bob\"@`%`");  // only the user name
  EXPECT_EQ(after, format::RestoreFlags(0x100));
  EXPECT_EQ(print(0x80, u, &after), "\"bob\"@\"%\"");
  EXPECT_EQ(after, format::RestoreFlags(0x80));  // was set before: still set
  UserIdentity q{.Username = "a`b\"c", .Hostname = "h"};
  EXPECT_EQ(print(0x100, q), "`a``b\"c`@`h`");
  UserIdentity cur{.Username = "x", .CurrentUser = true};
  EXPECT_EQ(print(0x10, cur), "current_user");
}

TEST(AuthTest, UserIdentityTexts) {
  UserIdentity u{.Username = "bob", .Hostname = "h"};
  EXPECT_EQ(u.String(), "bob@h");
  EXPECT_EQ(u.LoginString(), "bob@h");
  u.AuthUsername = "root";
  u.AuthHostname = "localhost";
  EXPECT_EQ(u.String(), "root@localhost");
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
