/*
 * Checks the built charset and collation tables for consistency, then the name lookups on top of
 * them. The table tests walk the complete lists and compare counts and cross references, so a row
 * added or changed in only one place is noticed. The lookup tests cover mixed case, aliases,
 * unsupported and unknown names, and the exact error texts.
 */
#include "common/charset/charset.h"

#include <gtest/gtest.h>

#include <set>

#include "common/errors/errors.h"

namespace quorin::common::charset {
namespace {

TEST(Tables, Collations) {
  auto list = CollationList();
  ASSERT_EQ(list.size(), 272u);
  int defaults = 0;
  std::set<std::string_view> names;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) {
      // Strictly ascending also means that no ID occurs twice.
      EXPECT_LT(list[i - 1].ID, list[i].ID);
    }
    defaults += list[i].IsDefault;
    names.insert(list[i].Name);
    auto [c, err] = GetCollationByName(list[i].Name);
    ASSERT_FALSE(err);
    // Comparing addresses proves that the lookup leads back to this very record. It would fail for
    // a duplicate name, or for one not stored in lower case.
    EXPECT_EQ(c, &list[i]);
  }
  // One default for each of the 6 supported and 32 unsupported charsets, plus dec8, euckr and
  // eucjpms, which are in neither table.
  EXPECT_EQ(defaults, 41);
  EXPECT_EQ(names.size(), 272u);
  EXPECT_EQ(list.front().ID, 1);
  EXPECT_EQ(list.back().ID, 309);
}

TEST(Tables, Charsets) {
  ASSERT_EQ(CharacterSetInfos().size(), 6u);
  ASSERT_EQ(UnsupportedCharsets().size(), 32u);
  for (const auto* m : {&CharacterSetInfos(), &UnsupportedCharsets()}) {
    for (const auto& [name, cs] : *m) {
      EXPECT_EQ(cs.Name, name);
      for (const auto& [cname, coll] : cs.Collations) {
        EXPECT_EQ(coll->CharsetName, name);
        EXPECT_EQ(coll->Name, cname);
      }
    }
  }
  const Charset& utf8mb4 = CharacterSetInfos().at("utf8mb4");
  EXPECT_EQ(utf8mb4.Collations.size(), 75u);
  EXPECT_EQ(utf8mb4.DefaultCollation, "utf8mb4_bin");
  EXPECT_EQ(utf8mb4.Maxlen, 4);
  EXPECT_EQ(CharacterSetInfos().at("gbk").Desc, "Chinese Internal Code Specification");
  EXPECT_EQ(CharacterSetInfos().at("utf8").Collations.size(), 28u);
  EXPECT_EQ(CharacterSetInfos().at("binary").Collations.size(), 1u);
  EXPECT_EQ(UnsupportedCharsets().at("ucs2").Collations.size(), 27u);
  // Each supported charset's default is the collation the list marks.
  for (const auto& [name, cs] : CharacterSetInfos()) {
    ASSERT_TRUE(cs.Collations.contains(cs.DefaultCollation)) << name;
    EXPECT_TRUE(cs.Collations.at(cs.DefaultCollation)->IsDefault) << name;
  }
  // The list marks latin1_bin instead, and a new latin1 default would have to change both places.
  EXPECT_FALSE(CharacterSetInfos().at("latin1").Collations.at("latin1_swedish_ci")->IsDefault);
}

TEST(GetCharsetInfo, Names) {
  // For an unsupported charset both record and err are filled, since the lookup returns the two
  // together.
  struct Case {
    std::string_view in;
    std::string_view record;  // empty for none
    std::string_view err;     // empty for none
  };
  const Case cases[] = {
      {"UTF8MB4", "utf8mb4", ""},
      {"utf8mb3", "utf8", ""},
      {"UTF8MB3", "utf8", ""},
      {"GbK", "gbk", ""},
      {"binary", "binary", ""},
      {"Cp1250", "cp1250", "不支持字符集 Cp1250"},
      {"utf32", "utf32", "不支持字符集 utf32"},
      {"dec8", "", "未知字符集 dec8"},
      {"eucjpms", "", "未知字符集 eucjpms"},
      {"", "", "未知字符集 "},
      {"utf8 ", "", "未知字符集 utf8 "},
      // Unicode lower-casing: the Kelvin sign lower-cases to k.
      {"\u212Aoi8r", "koi8r", "不支持字符集 \u212Aoi8r"},
  };
  for (const auto& c : cases) {
    auto [cs, err] = GetCharsetInfo(c.in);
    EXPECT_EQ(cs ? cs->Name : "", c.record) << c.in;
    EXPECT_EQ(err ? err.Text() : "", c.err) << c.in;
    if (err) {
      EXPECT_TRUE(errors::HasStack(err));
    }
  }
}

TEST(DefaultCollation, Legacy) {
  struct Case {
    std::string_view in;
    std::string_view want;
    std::string_view err;
  };
  // The last three names fail alike for different reasons: gbk is supported but not in the legacy
  // list, utf8mb3 is an alias the list does not resolve, and big5 is unsupported.
  const Case cases[] = {
      {"UTF8", "utf8_bin", ""},
      {"Binary", "binary", ""},
      {"utf8mb4", "utf8mb4_bin", ""},
      {"ASCII", "ascii_bin", ""},
      {"latin1", "latin1_bin", ""},
      {"gbk", "", "未知字符集 gbk"},
      {"utf8mb3", "", "未知字符集 utf8mb3"},
      {"big5", "", "未知字符集 big5"},
  };
  for (const auto& c : cases) {
    auto [name, err] = GetDefaultCollationLegacy(c.in);
    EXPECT_EQ(name, c.want) << c.in;
    EXPECT_EQ(err ? err.Text() : "", c.err) << c.in;
  }
}

TEST(DefaultCollation, Current) {
  auto [gbk, err] = GetDefaultCollation("GBK");
  EXPECT_EQ(gbk, "gbk_bin");
  EXPECT_FALSE(err);
  auto [utf8, err1] = GetDefaultCollation("utf8mb3");
  EXPECT_EQ(utf8, "utf8_bin");
  EXPECT_FALSE(err1);
  // Unlike the legacy lookup, this one passes on the error that tells unsupported from unknown.
  auto [big5, err2] = GetDefaultCollation("big5");
  EXPECT_EQ(big5, "");
  EXPECT_EQ(err2.Text(), "不支持字符集 big5");
  auto [none, err3] = GetDefaultCollation("nope");
  EXPECT_EQ(none, "");
  EXPECT_EQ(err3.Text(), "未知字符集 nope");
}

TEST(GetCollationByName, Names) {
  auto [bin, err] = GetCollationByName("UTF8MB3_BIN");
  ASSERT_FALSE(err);
  EXPECT_EQ(bin->Name, "utf8_bin");
  EXPECT_EQ(bin->ID, 83);
  auto [sw, err1] = GetCollationByName("Latin1_Swedish_CI");
  ASSERT_FALSE(err1);
  EXPECT_EQ(sw->Name, "latin1_swedish_ci");
  EXPECT_EQ(sw->ID, 8);
  EXPECT_FALSE(sw->IsDefault);
  // The charset big5 is unsupported, yet its collation is found without error.
  auto [big5, err2] = GetCollationByName("big5_chinese_ci");
  ASSERT_FALSE(err2);
  EXPECT_EQ(big5->CharsetName, "big5");
}

TEST(GetCollationByName, Unknown) {
  // The utf8mb3 alias covers only the _bin collation, so this name stays unknown.
  auto [c, err] = GetCollationByName("utf8mb3_general_ci");
  EXPECT_EQ(c, nullptr);
  ASSERT_TRUE(err);
  EXPECT_EQ(err.Text(), "[ddl:1273]Unknown collation: 'utf8mb3_general_ci'");
  // The coded error must still be reachable through the returned error, so that callers can test
  // the number instead of the text.
  const auto* coded = quorin::As<errors::Error>(err);
  ASSERT_NE(coded, nullptr);
  EXPECT_EQ(coded->Code(), 1273);
  EXPECT_EQ(coded->CodeText(), "ddl:1273");
  EXPECT_TRUE(errors::HasStack(err));
  // The template itself is unchanged, and the name is cut to 64 characters.
  EXPECT_TRUE(ErrUnknownCollation.Args().empty());
  auto [c2, err2] = GetCollationByName(std::string(70, 'x'));
  EXPECT_EQ(err2.Text(), "[ddl:1273]Unknown collation: '" + std::string(64, 'x') + "'");
  EXPECT_EQ(ErrCollationCharsetMismatch.CodeText(), "ddl:1253");
}

}  // namespace
}  // namespace quorin::common::charset
