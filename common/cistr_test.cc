#include "common/cistr.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "common/constant/db_type.h"
#include "common/derived_maps.h"
#include "common/format/format.h"

namespace quorin::common {
namespace {

class CIStrTest : public ::testing::Test {
 protected:
  void TearDown() override { KeywordDoubleQuotesMap.Install(nullptr); }
  void Keywords(std::initializer_list<const char*> words) {
    KeywordSet s;
    for (const char* w : words) s.emplace(w);
    KeywordDoubleQuotesMap.Install(std::move(s));
  }
  Arena arena;
};

TEST_F(CIStrTest, QuotingDecidesSpelling) {
  CIStrPro plain = NewCIStrPro(arena, "MyTab", false);
  EXPECT_EQ(plain.RealString(), "mytab");
  EXPECT_EQ(plain.OracleRealString(), "MYTAB");
  CIStrPro quoted = NewCIStrPro(arena, "MyTab", true);
  EXPECT_EQ(quoted.RealString(), "MyTab");
  EXPECT_EQ(quoted.OracleRealString(), "MyTab");
  EXPECT_EQ(plain.ToUpper(), "MYTAB");
  EXPECT_TRUE(plain.NotBlank());
  EXPECT_FALSE(NewCIStrPro(arena, "", false).NotBlank());
}

TEST_F(CIStrTest, KeywordListQuotesAndMutRecordsTheDecision) {
  Keywords({"level"});
  CIStrPro id = NewCIStrPro(arena, "Level", false);
  EXPECT_EQ(id.RealString(), "Level");
  EXPECT_EQ(id.OracleRealString(), "Level");
  EXPECT_EQ(id.OracleRealStringMut(), "Level");
  EXPECT_TRUE(id.DoubleQuoted);
  Keywords({"size"});
  EXPECT_EQ(id.RealString(), "Level");
  EXPECT_EQ(id.OracleRealStringMut(), "Level");

  // Determined while the word was not listed: the list is not consulted again.
  CIStrPro other = NewCIStrPro(arena, "Size", false);
  KeywordDoubleQuotesMap.Install(nullptr);
  EXPECT_EQ(other.OracleRealStringMut(), "SIZE");
  Keywords({"size"});
  EXPECT_EQ(other.OracleRealString(), "SIZE");
  EXPECT_FALSE(other.DoubleQuoted);
}

TEST_F(CIStrTest, EmptyKeywordListQuotesNothing) {
  EXPECT_EQ(NewCIStrPro(arena, "Level", false).RealString(), "level");
  EXPECT_FALSE(KeywordListHolds("level"));
}

TEST_F(CIStrTest, DynamicRealStringByTarget) {
  using namespace constant;
  struct Case {
    int32_t target;
    bool quoted;
    const char* want;
  } cases[] = {
      {DM, true, "MYTAB"},          {ORACLE, true, "MyTab"},
      {MYSQL, true, "MyTab"},       {DM, false, "MYTAB"},
      {ORACLE, false, "MYTAB"},     {MYSQL, false, "mytab"},
      {ORACLE_19C, false, "MYTAB"}, {OCEAN_BASE_ORACLE, false, "MYTAB"},
      {POSTGRESQL, false, "mytab"},
  };
  for (const Case& c : cases) {
    NameSpelling spelling = format::DialectRowOf(c.target).DynamicNameSpelling;
    EXPECT_EQ(NewCIStrPro(arena, "MyTab", c.quoted).DynamicRealString(spelling), c.want)
        << c.target << " " << c.quoted;
  }
}

TEST_F(CIStrTest, EqualUsesCompareForms) {
  auto id = [&](const char* s, bool q) { return NewCIStrPro(arena, s, q); };
  EXPECT_TRUE(id("ABC", false).Equal(id("abc", false)));
  EXPECT_FALSE(id("ABC", true).Equal(id("abc", false)));
  EXPECT_TRUE(id("abc", true).Equal(id("ABC", false)));
  Keywords({"abc"});  // not consulted
  EXPECT_FALSE(id("ABC", true).Equal(id("abc", false)));
}

TEST_F(CIStrTest, Constructors) {
  CIStrPro lower = NewCIStrLowerPro(arena, "AbC", true);
  EXPECT_EQ(lower.O, "abc");
  EXPECT_EQ(lower.L, "abc");
  EXPECT_TRUE(lower.DoubleQuoted);
  CIStrPro wild = NewCIStrProWild(arena, "T", false, true);
  EXPECT_TRUE(wild.WithWild);
  EXPECT_FALSE(NewCIStrProWithoutDoubleQuoted(arena, "T").DoubleQuoted);
  CIStrPro copy = wild.Copy();
  EXPECT_EQ(copy.O, "T");
  EXPECT_TRUE(copy.WithWild);
}

TEST_F(CIStrTest, TextIsCopiedAndLowerShared) {
  std::string src = "abc";
  CIStr id = NewCIStr(arena, src);
  src = "zzz";
  EXPECT_EQ(id.O, "abc");
  EXPECT_EQ(id.L.data(), id.O.data());  // already lower: no second copy
  EXPECT_EQ(id.String(), "abc");
}

TEST_F(CIStrTest, UnicodeCaseMapping) {
  EXPECT_EQ(ToLower("ÄÖÜ Straße"), "äöü straße");
  EXPECT_EQ(ToUpper("äöü"), "ÄÖÜ");
  EXPECT_EQ(ToUpper("表名abc"), "表名ABC");
  // Invalid UTF-8 bytes pass unchanged.
  EXPECT_EQ(ToUpper(std::string("a\xff"
                                "b",
                                3)),
            std::string("A\xff"
                        "B",
                        3));
  EXPECT_EQ(NewCIStr(arena, "ÉCOLE").L, "école");
}

// The lower form of each text: lowered in the arena when ASCII, through the
// Unicode mapping when any byte past the first upper-case letter is not.
TEST_F(CIStrTest, LowerFormOfEachText) {
  struct Case {
    std::string text;
    std::string lower;
  };
  const Case cases[] = {
      {"EMPLOYEE_SALARY_HISTORY_2024", "employee_salary_history_2024"},
      {"abc_def_ghi_jklmnop_Q", "abc_def_ghi_jklmnop_q"},
      {"a@B[z`{Z", "a@b[z`{z"},
      {"表Name", "表name"},
      {"nameÄ", "nameä"},
      {"NAMEÄ", "nameä"},
      {std::string("AB\xff", 3), std::string("ab\xff", 3)},
  };
  for (const Case& c : cases) {
    std::string src = c.text;
    CIStr id = NewCIStr(arena, src);
    src.assign(src.size(), 'x');
    EXPECT_EQ(id.L, c.lower) << c.text;
    EXPECT_EQ(id.O, c.text);
  }
}

// The scan reads texts of 4 bytes or more in overlapping words: a capital or
// a byte above 0x7f at any place of any length up to three words is found,
// and the lower case is the one of ToLower.
TEST_F(CIStrTest, LowerInAgreesWithToLowerAtEveryPlace) {
  for (size_t n = 1; n <= 24; n++) {
    for (size_t at = 0; at < n; at++) {
      for (std::string_view mark : {"Q", "@", "[", "\xc3\x89"}) {
        std::string text = std::string(at, 'a') + std::string(mark) + std::string(n - at - 1, 'z');
        std::string_view lower = LowerIn(arena, text);
        EXPECT_EQ(lower, ToLower(text)) << text;
        // ASCII text without capitals is its own lower case: no copy.
        EXPECT_EQ(lower.data() == text.data(), mark == "@" || mark == "[") << text;
      }
    }
  }
}

TEST_F(CIStrTest, FromJSON) {
  auto obj = CIStrFromJSON(arena, R"({"o":"MyT","L":"myt","x":1})");
  ASSERT_TRUE(obj.has_value());
  EXPECT_EQ(obj->O, "MyT");
  EXPECT_EQ(obj->L, "myt");
  // Both members are taken as read, even when they disagree.
  auto odd = CIStrFromJSON(arena, R"({"O":"A","l":"zz"})");
  ASSERT_TRUE(odd.has_value());
  EXPECT_EQ(odd->L, "zz");
  auto str = CIStrProFromJSON(arena, R"("MyT")");
  ASSERT_TRUE(str.has_value());
  EXPECT_EQ(str->O, "MyT");
  EXPECT_EQ(str->L, "myt");
  EXPECT_FALSE(str->DoubleQuoted);
  for (const char* bad : {"12", "[1]", "null", "{\"O\":3}", "{bad"}) {
    auto r = CIStrFromJSON(arena, bad);
    ASSERT_FALSE(r.has_value()) << bad;
    EXPECT_NE(r.error().Text(), "") << bad;
  }
}

TEST(DerivedMapTest, ReadersSeeWholeSnapshots) {
  DerivedMap<KeywordSet> map;
  EXPECT_TRUE(map.Get().empty());
  auto install = [&](int i) {
    KeywordSet s;
    for (int k = 0; k < 8; k++) s.emplace(std::string("w").append(std::to_string(i)));
    s.emplace("a");
    s.emplace("b");
    map.Install(std::move(s));
  };
  install(-1);
  std::latch taken(1);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    taken.wait();  // the reader holds its map before the first replacement
    for (int i = 0; i < 2000; i++) install(i);
    stop = true;
  });
  bool whole = true;
  {
    config::ReadGuard guard;
    const KeywordSet& kept = map.Get();
    taken.count_down();
    do {
      config::ReadGuard inner;
      const KeywordSet& snap = map.Get();
      whole = whole && snap.size() == 3u && snap.contains("a");
    } while (!stop);
    // Replaced 2000 times meanwhile, the map taken first is still whole.
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_TRUE(kept.contains("w-1"));
  }
  writer.join();
  EXPECT_TRUE(whole);
  // Once no reader holds them, the replaced maps are freed.
  EXPECT_EQ(config::ReclaimRetired(), 0u);
}

}  // namespace
}  // namespace quorin::common
