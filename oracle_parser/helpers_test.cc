#include "oracle_parser/helpers.h"

#include <gtest/gtest.h>

#include "common/errors/errors.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

using common::valueop::Value;

TEST(HelpersTest, Int64FromNum) {
  EXPECT_EQ(getInt64FromNUM(Value(int64_t{9223372036854775807})),
            std::make_pair(int64_t{9223372036854775807}, std::string()));
  auto [n, msg] = getInt64FromNUM(Value(uint64_t{18446744073709551615u}));
  EXPECT_EQ(n, -1);
  EXPECT_EQ(msg,
            "18446744073709551615 is out of range [\xE2\x80\x93"
            "9223372036854775808,"
            "9223372036854775807]");
}

TEST(HelpersTest, SizeTexts) {
  struct Case {
    std::string_view size;
    std::string parts, maxParts;
  } cases[] = {
      {"10M", "", ""},
      {"10m", "", ""},
      {"5", "", ""},
      {"-3", "", ""},
      {"0K", "文件大小不得为 0", "文件大小不得为 0"},
      {"0", "文件大小不得为 0", "文件大小不得为 0"},
      {"10X", "文件大小格式错误", "文件大小格式错误"},
      {"K", "文件大小格式错误", "文件大小格式错误"},
      {"", "文件大小格式错误", "文件大小格式错误"},
      {"unlimited", "文件大小格式错误", ""},
      {"UNLIMITED", "文件大小格式错误", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(extractParts(c.size), c.parts) << c.size;
    EXPECT_EQ(extractMaxParts(c.size), c.maxParts) << c.size;
  }
}

TEST(HelpersTest, AddPermission) {
  common::Arena arena;
  common::ast::List<std::string_view> list(arena, {"SELECT"});
  auto [dup, msg] = add_permission(arena, list, "SELECT");
  EXPECT_EQ(msg, "权限重复");
  EXPECT_EQ(dup.size(), 0u);
  auto [more, ok] = add_permission(arena, list, "select");
  EXPECT_EQ(ok, "");
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[1], "select");
}

class OffsetTest : public testing::ParserTest {};

TEST_F(OffsetTest, EndOffsetSkipsBlanksBefore) {
  (void)parser.ParseSQL("SAVEPOINT   x");
  yySymType v;
  v.offset = 12;
  EXPECT_EQ(endOffset(parser, v), 9);
  EXPECT_EQ(startOffset(v), 12);
  v.offset = 0;
  EXPECT_EQ(endOffset(parser, v), 0);
}

TEST_F(OffsetTest, LastErrorBecomesWarning) {
  Scanner& sc = parser.Lexer();
  sc.reset("x", &arena);
  sc.AppendError(common::errors::New("first"));
  sc.AppendError(common::errors::New("second"));
  lastErrorAsWarn(parser);
  ASSERT_EQ(sc.Errs().size(), 1u);
  ASSERT_EQ(sc.Warns().size(), 1u);
  EXPECT_EQ(sc.Warns()[0].Text(), "second");
  lastErrorAsWarn(parser);
  lastErrorAsWarn(parser);
  EXPECT_TRUE(sc.Errs().empty());
  EXPECT_EQ(sc.Warns().size(), 2u);
}

}  // namespace
}  // namespace quorin::oracle_parser

namespace quorin::oracle_parser {
namespace {

using ast::PrivElem;
using ast::RoleOrPriv;
using common::auth::RoleIdentity;
using common::dbbase::PrivilegeType;

class PrivListTest : public ::testing::Test {
 protected:
  RoleOrPriv Priv(PrivilegeType t) {
    auto* e = arena.New<PrivElem>();
    e->Priv = t;
    return RoleOrPriv{"", e};
  }
  RoleOrPriv Role(std::string_view name) {
    auto* r = arena.New<RoleIdentity>();
    r->Username = name;
    r->Hostname = "h";
    return RoleOrPriv{name, r};
  }
  common::ast::List<RoleOrPriv> List(std::initializer_list<RoleOrPriv> items) {
    common::ast::List<RoleOrPriv> l;
    for (const RoleOrPriv& i : items) l.push_back(arena, i);
    return l;
  }
  common::Arena arena;
};

TEST_F(PrivListTest, RevokeAllGrant) {
  using common::dbbase::AllPriv;
  using common::dbbase::GrantPriv;
  EXPECT_TRUE(isRevokeAllGrant(arena, List({Priv(AllPriv), Priv(GrantPriv)})));
  EXPECT_FALSE(isRevokeAllGrant(arena, List({Priv(GrantPriv), Priv(AllPriv)})));
  EXPECT_FALSE(isRevokeAllGrant(arena, List({Priv(AllPriv)})));
  EXPECT_FALSE(isRevokeAllGrant(arena, List({Priv(AllPriv), Priv(GrantPriv), Priv(GrantPriv)})));
  // A bare name is an extended privilege; a role is no privilege at all.
  EXPECT_FALSE(isRevokeAllGrant(arena, List({Priv(AllPriv), RoleOrPriv{"GRANT", {}}})));
  EXPECT_FALSE(isRevokeAllGrant(arena, List({Priv(AllPriv), Role("r")})));
}

TEST_F(PrivListTest, ConvertToRole) {
  auto roles = convertToRole(arena, List({RoleOrPriv{"r1", {}}, Role("r2")}));
  ASSERT_TRUE(roles.has_value());
  ASSERT_EQ(roles->size(), 2u);
  EXPECT_EQ((*roles)[0]->Username, "r1");
  EXPECT_EQ((*roles)[0]->Hostname, "%");
  EXPECT_EQ((*roles)[1]->Hostname, "h");
  auto bad = convertToRole(arena, List({RoleOrPriv{"r1", {}}, Priv(common::dbbase::SelectPriv)}));
  ASSERT_FALSE(bad.has_value());
  EXPECT_NE(bad.error().Text().find("无法转换为 RoleIdentity，类型 PrivElem"), std::string::npos);
}

TEST_F(PrivListTest, ConvertToPriv) {
  auto privs = convertToPriv(
      arena, List({RoleOrPriv{"CREATE SESSION", {}}, Priv(common::dbbase::SelectPriv)}));
  ASSERT_TRUE(privs.has_value());
  ASSERT_EQ(privs->size(), 2u);
  EXPECT_EQ((*privs)[0]->Priv, common::dbbase::ExtendedPriv);
  EXPECT_EQ((*privs)[0]->Name, "CREATE SESSION");
  EXPECT_EQ((*privs)[1]->Priv, common::dbbase::SelectPriv);
  struct Case {
    RoleOrPriv item;
    std::string_view err;
  } cases[] = {
      {Role("r"), "无法转换为 PrivElem, 类型 RoleIdentity"},
      {RoleOrPriv{"", {}}, "symbols should not be length 0"},
  };
  for (const Case& c : cases) {
    auto bad = convertToPriv(arena, List({Priv(common::dbbase::SelectPriv), c.item}));
    ASSERT_FALSE(bad.has_value()) << c.err;
    EXPECT_NE(bad.error().Text().find(c.err), std::string::npos) << bad.error().Text();
  }
}

}  // namespace
}  // namespace quorin::oracle_parser
