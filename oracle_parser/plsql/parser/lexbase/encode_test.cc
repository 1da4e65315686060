/*
 * Checks the normal forms and the printing of identifiers with tables of literal cases, run in one
 * loop per table. The non-ASCII inputs are spelled as UTF-8 bytes, so the results do not depend on
 * the encoding of the source.
 */
#include "oracle_parser/plsql/parser/lexbase/encode.h"

#include <gtest/gtest.h>

namespace quorin::oracle_parser::plsql::parser::lexbase {
namespace {

TEST(NormalizeName, LowerCasesAndComposes) {
  struct Case {
    std::string_view in, want;
  };
  // Literals are split after a hex escape because the escape takes every hex digit that follows:
  // without the split, the B and C after \x88 would become part of it.
  const Case cases[] = {
      {"ABC", "abc"},
      {"v_Total", "v_total"},
      // A decomposed upper-case A with diaeresis comes back composed.
      {"A\xCC\x88"
       "BC",
       "\xC3\xA4"
       "bc"},
      {"\xC3\x84"
       "BC",
       "\xC3\xA4"
       "bc"},
      {"\xC4\xB1", "i"},
      {"\xC4\xB0x", "ix"},
      // A byte that starts no valid sequence becomes U+FFFD.
      {"a\xFF"
       "B",
       "a\xEF\xBF\xBD"
       "b"},
      {"", ""},
  };
  // The input is streamed into the failure message, since the loop shares one source line among
  // all cases.
  for (const Case& c : cases) EXPECT_EQ(NormalizeName(c.in), c.want) << c.in;
}

TEST(NormalizeString, ComposesAndKeepsCase) {
  EXPECT_EQ(NormalizeString("A\xCC\x88"
                            "BC"),
            "\xC3\x84"
            "BC");
  // The ASCII case shows that a quoted name skips case folding.
  EXPECT_EQ(NormalizeString("MyVar"), "MyVar");
}

TEST(IsBareIdentifier, Rules) {
  struct Case {
    std::string_view in;
    bool bare;
  };
  // The last entry is a capital letter outside ASCII: it passes the byte checks and fails only the
  // comparison with its normal form.
  const Case cases[] = {
      {"v_total", true},
      {"_x", true},
      {"a$b", true},
      {"\xC3\xA4"
       "bc",
       true},
      {"MyVar", false},
      {"1x", false},
      {"a-b", false},
      {"", false},
      {"a b", false},
      {"$a", false},
      {"\xC3\x84"
       "bc",
       false},  // not its own normal form
  };
  for (const Case& c : cases) EXPECT_EQ(IsBareIdentifier(c.in), c.bare) << c.in;
}

TEST(EncodeRestrictedSQLIdent, QuotesWhatIsNotBare) {
  struct Case {
    std::string_view in;
    EncodeFlags flags;
    std::string_view want;
  };
  const Case cases[] = {
      {"v_total", EncNoFlags, "v_total"},     {"MyVar", EncNoFlags, "\"MyVar\""},
      {"a\"b", EncNoFlags, "\"a\"\"b\""},     {"", EncNoFlags, "\"\""},
      {"1x", EncNoFlags, "\"1x\""},           {"MyVar", EncBareIdentifiers, "MyVar"},
      {"MyVar", EncBareStrings, "\"MyVar\""},
  };
  for (const Case& c : cases) {
    // Starting from a filled buffer proves that the encoder appends and does not overwrite.
    std::string buf = "x ";
    EncodeRestrictedSQLIdent(buf, c.in, c.flags);
    EXPECT_EQ(buf, "x " + std::string(c.want)) << c.in;
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::plsql::parser::lexbase
