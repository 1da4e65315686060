/*
 * Holds the answers of IsPlsqlBlock, MatchesPlsqlPattern and PlsqlBlockMatcher against each other.
 * A table with fixed expected answers covers the rules one by one; random texts and a sweep over
 * first bytes then use the pattern as the reference for the faster code. The matcher takes code
 * points while the other two take bytes, so texts are decoded or encoded on the way. The last
 * tests check that a decided matcher keeps its answer and that IsPlsqlBlock gives right answers
 * when called from several threads at once.
 */
#include "common/rewrite/plsql.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

namespace quorin::common::rewrite {
namespace {

// Appends code point c to out as UTF-8.
void AppendUtf8(std::string& out, char32_t c) {
  // The value range picks the sequence length. U+212A takes the three-byte branch and becomes E2
  // 84 AA: 0xE0 | 2, then 0x80 | 0x04, then 0x80 | 0x2A. Surrogates are not rejected, so callers
  // must pass real code points.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

TEST(IsPlsqlBlock, Cases) {
  struct Case {
    const char* text;
    bool block;
  } cases[] = {
      {"  BEGIN NULL; END;", true},
      {"begin;", false},
      {"DECLARE", false},
      {"DECLARE  ", false},
      {"declare x number; begin null; end;", true},
      {"CREATE OR REPLACE EDITIONABLE PROCEDURE p", true},
      {"CREATE PACKAGE BODY pk", true},
      {"CREATE TABLE t", false},
      {"create\nfunction f", true},
      {"create or replace noneditionable trigger t", true},
      {"create editionable type t", true},
      {"create or type t", false},
      {"create replace procedure p", false},
      {"create procedures p", false},
      {"create procedure(p)", false},
      {"\t\n begin\tx \n", true},
      {"begin\v x", false},       // \v is not a separator of the pattern
      {"\v begin x", true},       // but it is trimmed
      {"begin\xC2\xA0x", false},  // nor is a no-break space
      {"\xE3\x80\x80"
       "begin x",
       true},  // an ideographic space is trimmed
      {"create pac\xE2\x84\xAA"
       "age p",
       true},  // KELVIN SIGN matches k
      {"", false},
      {"beginx y", false},
      {"<<blk>> BEGIN COMMIT; END blk;", true},
      {"<<a>><<b>>\ndeclare x", true},
      {"<<a>>begin x", true},
      {"<<a> begin x", false},
      {"<a>> begin x", false},
      {"<<a>> select 1 from dual", false},
      {"<<a>>\xC2\xA0"
       "begin x",
       false},
  };
  // Each row runs through all three implementations, so a new row needs one expected answer that
  // holds for the regular expression too.
  for (const Case& c : cases) {
    EXPECT_EQ(IsPlsqlBlock(c.text), c.block) << c.text;
    EXPECT_EQ(MatchesPlsqlPattern(c.text), c.block) << c.text;
    PlsqlBlockMatcher m;
    // Feed ASCII and the few multi-byte characters of the table as code points.
    std::string_view s = c.text;
    // A small decoder for the rows above: a lead byte from 0xE0 up is read as three bytes, so rows
    // must stay below U+10000 and be valid UTF-8. E3 80 80 gives (3 << 12) | 0 | 0 = U+3000.
    // Masking with 0x3F also drops the sign bits of a negative char.
    for (size_t i = 0; i < s.size();) {
      auto b = static_cast<unsigned char>(s[i]);
      char32_t cp = b;
      size_t n = 1;
      if (b >= 0xE0) {
        cp = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        n = 3;
      } else if (b >= 0xC0) {
        cp = ((b & 0x1F) << 6) | (s[i + 1] & 0x3F);
        n = 2;
      }
      m.Feed(cp);
      i += n;
    }
    EXPECT_EQ(m.Matched(), c.block) << c.text;
  }
}

// The incremental test agrees with the pattern on every prefix of texts built
// from keyword fragments, separators and look-alike characters.
TEST(PlsqlBlockMatcher, AgreesWithPatternOnEveryPrefix) {
  const std::vector<std::u32string> pieces = {U"create",
                                              U"CREATE",
                                              U"or",
                                              U"Or",
                                              U"replace",
                                              U"editionable",
                                              U"noneditionable",
                                              U"type",
                                              U"procedure",
                                              U"package",
                                              U"pac\u212Aage",
                                              U"function",
                                              U"trigger",
                                              U"begin",
                                              U"declare",
                                              U"x",
                                              U"begi",
                                              U"creat",
                                              U"s\u017F",
                                              U";",
                                              U"(",
                                              U" ",
                                              U"  ",
                                              U"\t",
                                              U"\n",
                                              U"\r",
                                              U"\f",
                                              U"\v",
                                              U"\u00A0",
                                              U"\u0085",
                                              U"\u3000",
                                              U"\u2009",
                                              U"\u2028",
                                              U"\u4E2D"};
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 rng(20250201);
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> len(1, 9);
  for (int round = 0; round < 4000; ++round) {
    std::u32string text;
    int n = len(rng);
    for (int i = 0; i < n; ++i) text += pieces[pick(rng)];
    PlsqlBlockMatcher m;
    std::string utf8;
    // Matcher and byte string grow in step, so the comparison also covers half-typed heads. For
    // "begin x" the answer is no after "begin" and after "begin ", whose blank is trimmed away,
    // and turns to yes at "x".
    for (char32_t c : text) {
      m.Feed(c);
      AppendUtf8(utf8, c);
      ASSERT_EQ(m.Matched(), MatchesPlsqlPattern(utf8)) << utf8;
      ASSERT_EQ(IsPlsqlBlock(utf8), MatchesPlsqlPattern(utf8)) << utf8;
    }
    // A byte that starts no UTF-8 sequence, anywhere in the text.
    std::string bad = utf8;
    // The upper bound is inclusive, so the byte may also land at the very end, or inside a
    // multi-byte character. The matcher is left out here because it takes code points, not bytes.
    bad.insert(std::uniform_int_distribution<size_t>(0, bad.size())(rng), 1,
               round % 2 ? '\xFF' : '\x80');
    ASSERT_EQ(IsPlsqlBlock(bad), MatchesPlsqlPattern(bad)) << bad;
  }
}

// Every first byte, before the rest of a head and of other words: the answer
// of the first word agrees with the pattern's.
TEST(IsPlsqlBlock, FirstWordAgreesWithPattern) {
  // Each rest is empty or starts with an ASCII letter, so a first byte from 0x80 up makes the text
  // invalid UTF-8, while b, c and d in either case can complete a real head.
  for (int b = 0; b < 256; ++b) {
    for (std::string_view rest :
         {"", "egin x", "eclare x", "reate procedure p", "elect 1", "ommit", "EGIN", "egi x",
          "reat x", "reatex procedure p", "reate\tfunction f", "r", "egin\u212A", "eclare1 x",
          "egin(x", "e", "reate or replace type t"}) {
      // The count constructor keeps byte 0 as a real character; a C string would end there.
      std::string text(1, static_cast<char>(b));
      text.append(rest);
      ASSERT_EQ(IsPlsqlBlock(text), MatchesPlsqlPattern(text)) << b << ' ' << rest;
    }
  }
}

// Feeds more text after the decision, once for yes and once for no's first word, because callers
// may go on feeding without checking Decided().
TEST(PlsqlBlockMatcher, DecidedStaysDecided) {
  PlsqlBlockMatcher yes;
  for (char32_t c : std::u32string(U"begin x")) yes.Feed(c);
  EXPECT_TRUE(yes.Decided());
  for (char32_t c : std::u32string(U" ;;; select")) yes.Feed(c);
  EXPECT_TRUE(yes.Matched());
  PlsqlBlockMatcher no;
  for (char32_t c : std::u32string(U"select")) no.Feed(c);
  EXPECT_TRUE(no.Decided());
  EXPECT_FALSE(no.Matched());
}

TEST(IsPlsqlBlock, ConcurrentCallers) {
  std::vector<std::thread> threads;
  std::vector<int> hits(8, 0);
  // Each thread adds only to its own element of hits, which was sized beforehand, so the counters
  // need no lock. Odd values of i pass the block, which gives 1000 hits out of 2000 calls.
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&hits, t] {
      for (int i = 0; i < 2000; ++i)
        hits[t] += IsPlsqlBlock(i % 2 ? "begin null; end;" : "select 1");
    });
  }
  // The counts may be read only after the joins.
  for (auto& th : threads) th.join();
  for (int h : hits) EXPECT_EQ(h, 1000);
}

}  // namespace
}  // namespace quorin::common::rewrite
