/*
 * Checks access to a Config by key: which values the typed setters take or refuse, the exact error
 * texts, and that a refused value leaves the old setting in place. Each test builds its own object
 * through Fresh, so no write reaches another test. The two Expect helpers separate the kinds of
 * refusal: a key the setter does not serve wraps ErrUnsupported, a bad value for a served key does
 * not. The last tests follow the text forms of the word set, word list and scale map from the
 * setter to the parsed lookups and back to the stored text.
 */
#include <gtest/gtest.h>

#include "common/config/config.h"

namespace quorin::common::config {
namespace {

std::unique_ptr<Config> Fresh() { return std::move(*NewConfig()); }

// ASSERT_FALSE returns from this helper alone, so error() is not read on an OK status, while the
// calling test goes on to its next check.
void ExpectUnknownKey(const Status& st, std::string_view key) {
  ASSERT_FALSE(st.ok()) << key;
  EXPECT_EQ(st.error().Text(),
            "unsupport config " + std::string(key) + ", unsupported config type");
  EXPECT_TRUE(Is(st.error(), ErrUnsupported));
}

// The last check matters: callers tell a bad value from a bad key by ErrUnsupported, so a value
// error must not match it.
void ExpectRefused(const Status& st, std::string_view message) {
  ASSERT_FALSE(st.ok()) << message;
  EXPECT_EQ(st.error().Text(), message);
  EXPECT_FALSE(Is(st.error(), ErrUnsupported));
}

TEST(AccessByKey, FileSettingsRefusedByNameOnEveryObject) {
  auto global = Fresh();
  auto copy = std::move(*global->NewSubConfig());
  // The refusal comes from the row's File scope, not from the object, so the global object and the
  // session copy must answer alike.
  for (Config* cfg : {global.get(), copy.get()}) {
    ExpectUnknownKey(cfg->SetString("quorin.log.level", "debug"), "quorin.log.level");
    ExpectUnknownKey(cfg->SetInt("quorin.log.maxSize", 5), "quorin.log.maxSize");
    ExpectUnknownKey(cfg->SetBool("quorin.log.enable", false), "quorin.log.enable");
  }
  EXPECT_EQ(global->LogLevel(), "error");
  // The file's key switch still sets it.
  ASSERT_TRUE(global->setStringInternel("quorin.log.level", "debug").ok());
  // The copy was made before the change and still sees it: CopyFrom takes over session-scoped rows
  // only, and a file row is read from the global object.
  EXPECT_EQ(*copy->GetString("quorin.log.level"), "debug");
}

TEST(AccessByKey, UnknownKeys) {
  auto cfg = Fresh();
  ExpectUnknownKey(cfg->SetString("quorin.nope", "1"), "quorin.nope");
  // An unknown key falls through setStringInternel to SetString, hence the same error.
  ExpectUnknownKey(cfg->setStringInternel("quorin.nope", "1"), "quorin.nope");
  // These keys exist, but a scale map and a word set have no integer form, so SetInt ends in its
  // default branch. SetBool is stricter still and takes flags only, which rules out the number and
  // the texts below.
  ExpectUnknownKey(cfg->SetInt("quorin.typelen.scale", 1), "quorin.typelen.scale");
  ExpectUnknownKey(cfg->SetInt("quorin.keyword.doublequotes", 1), "quorin.keyword.doublequotes");
  ExpectUnknownKey(cfg->SetBool("quorin.slowsql.length", true), "quorin.slowsql.length");
  ExpectUnknownKey(cfg->SetBool("quorin.schema", true), "quorin.schema");
  ExpectUnknownKey(cfg->SetBool("internel.metadata.default.schema.name", true),
                   "internel.metadata.default.schema.name");
  Result<std::string> got = cfg->GetString("quorin.nope");
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().Text(), "unsupport config quorin.nope, unsupported config type");
}

TEST(AccessByKey, RefusedValuesKeepTheSetting) {
  auto cfg = Fresh();
  ExpectRefused(cfg->SetString("quorin.skip", "yes"),
                "invalid format, quorin.skip=yes is cannot convert to bool");
  // Flag text is not trimmed, so the leading blank alone makes the parse fail, and the message
  // repeats the value with that blank.
  ExpectRefused(cfg->SetString("quorin.skip", " on"),
                "invalid format, quorin.skip= on is cannot convert to bool");
  ExpectRefused(cfg->SetString("internal.sql.nocache.flag", "TRUE"),
                "invalid format, internal.sql.nocache.flag=TRUE is cannot convert to bool");
  // This message names no key because SetInt raises it itself, before any text parsing.
  ExpectRefused(cfg->SetInt("quorin.skip", 2), "invalid config value 2");
  EXPECT_FALSE(cfg->Skip());
  // 3 is a well-formed integer, so the refusal comes from the validator that StoreNumber runs
  // before it stores.
  ExpectRefused(cfg->SetInt("quorin.notnull.behavior", 3),
                "quorin.notnull.behavior validator in failed");
  ExpectRefused(cfg->SetString("quorin.transform.createstmt.mode", "-1"),
                "quorin.transform.createstmt.mode validator in failed");
  ExpectRefused(cfg->SetString("quorin.charset", "2"), "quorin.charset validator in failed");
  ExpectRefused(cfg->SetString("quorin.slowsql.length", "12a"),
                "invalid format, quorin.slowsql.length=12a is cannot convert to int");
  // One above the largest int64_t, 9223372036854775807, so it fails while parsing and never
  // reaches a validator.
  ExpectRefused(
      cfg->SetString("quorin.slowsql.length", "9223372036854775808"),
      "invalid format, quorin.slowsql.length=9223372036854775808 is cannot convert to int");
  EXPECT_EQ(cfg->NotnullBehavior(), 0);
  EXPECT_EQ(cfg->SlowsqlLength(), 2000);
  ASSERT_TRUE(cfg->SetInt("quorin.skip", 1).ok());
  EXPECT_TRUE(cfg->Skip());
}

TEST(AccessByKey, NumberTexts) {
  auto cfg = Fresh();
  // The last case is the smallest int64_t. It parses, but StoreNumber keeps the low 32 bits, which
  // are all zero here, so the getter returns 0.
  struct Case {
    std::string_view text;
    int64_t want;
  } cases[] = {{"+50", 50}, {"-7", -7}, {"007", 7}, {"-9223372036854775808", 0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(cfg->SetString("quorin.slowsql.duration", c.text).ok()) << c.text;
    EXPECT_EQ(cfg->SlowsqlDuration(), c.want) << c.text;
  }
  // A number is one optional sign followed by decimal digits. Blanks, a second sign, hex prefixes,
  // digit separators and fractions are refused.
  for (std::string_view bad : {"", "+", "-", "+-5", " 5", "5 ", "0x10", "1_000", "1.5"}) {
    EXPECT_FALSE(cfg->SetString("quorin.slowsql.duration", bad).ok()) << bad;
  }
}

TEST(AccessByKey, IntegerForText) {
  auto cfg = Fresh();
  // SetInt turns the value into decimal text for a text row, then checks it like any other text.
  ASSERT_TRUE(cfg->SetInt("quorin.schema", 5).ok());
  EXPECT_EQ(cfg->Schema(), "5");
  ASSERT_TRUE(cfg->SetInt("quorin.schema", -12).ok());
  EXPECT_EQ(cfg->Schema(), "-12");
  // An internal key can be set directly; only the file's switch ignores it.
  ASSERT_TRUE(cfg->SetInt("internel.metadata.default.schema.name", 3).ok());
  EXPECT_EQ(cfg->InternelMetadataDefaultSchemaName(), "3");
  ASSERT_TRUE(cfg->SetBool("internal.sql.nocache.flag", true).ok());
  EXPECT_TRUE(cfg->InternalSqlNocacheFlag());
}

TEST(AccessByKey, GetStringOfDefaults) {
  auto cfg = Fresh();
  EXPECT_EQ(*cfg->GetString("quorin.slowsql.length"), "2000");
  EXPECT_EQ(*cfg->GetString("quorin.skip"), "false");
  EXPECT_EQ(*cfg->GetString("quorin.log.enable"), "true");
  EXPECT_EQ(*cfg->GetString("quorin.log.level"), "error");
  EXPECT_EQ(*cfg->GetString("quorin.ora2pg.isnull.strfunlist"), kDefaultOra2pgIsnullStrfunlist);
  EXPECT_EQ(*cfg->GetString("quorin.typelen.scale"), "");
}

TEST(AccessByKey, InternalKeysIgnoredByTheFileSwitch) {
  auto cfg = Fresh();
  EXPECT_TRUE(cfg->setStringInternel("internal.sql.nocache.flag", "1").ok());
  EXPECT_TRUE(cfg->setStringInternel("internel.metadata.default.schema.name", "s").ok());
  // Even an unparsable value gives OK, since the internal key is skipped before its text is looked
  // at.
  EXPECT_TRUE(cfg->setStringInternel("internal.sql.nocache.flag", "garbage").ok());
  EXPECT_FALSE(cfg->InternalSqlNocacheFlag());
  EXPECT_EQ(cfg->InternelMetadataDefaultSchemaName(), "");
}

TEST(WordSet, TrimmedDistinctAndCaseExact) {
  auto cfg = Fresh();
  ASSERT_TRUE(
      cfg->SetString("quorin.skipTransform.exception.keywords", " Merge ,,into, Merge,").ok());
  // The five pieces are " Merge ", "", "into", " Merge" and "". Trimming, dropping the empty ones
  // and merging equals leaves Merge and into.
  EXPECT_EQ(cfg->SkipTransformExceptionKeywordsSize(), 2u);
  EXPECT_TRUE(cfg->SkipTransformExceptionKeywordsContains("Merge"));
  EXPECT_TRUE(cfg->SkipTransformExceptionKeywordsContains("into"));
  EXPECT_FALSE(cfg->SkipTransformExceptionKeywordsContains("merge"));
  EXPECT_FALSE(cfg->SkipTransformExceptionKeywordsContains(" Merge "));
  // The source text is stored beside the parsed set, so reading it back gives the blanks and
  // repeats unchanged.
  EXPECT_EQ(cfg->SkipTransformExceptionKeywordsStr(), " Merge ,,into, Merge,");
}

TEST(WordList, PiecesKeptAsWritten) {
  auto cfg = Fresh();
  ASSERT_TRUE(cfg->SetString("quorin.decode.parameters.funcnames", "").ok());
  // Splitting an empty text yields one empty piece, not an empty list.
  EXPECT_EQ(*cfg->DecodeParametersFuncnames(), std::vector<std::string>{""});
  ASSERT_TRUE(cfg->SetString("quorin.decode.parameters.funcnames", "f1, f2").ok());
  EXPECT_EQ(*cfg->DecodeParametersFuncnames(), (std::vector<std::string>{"f1", " f2"}));
  EXPECT_EQ(*cfg->GetString("quorin.decode.parameters.funcnames"), "f1, f2");
  ASSERT_TRUE(cfg->SetOra2pgIsnullStrfunlistStr("a,,a").ok());
  // Unlike the word set, a list keeps order, empty pieces and repeats.
  EXPECT_EQ(*cfg->Ora2pgIsnullStrfunlist(), (std::vector<std::string>{"a", "", "a"}));
}

TEST(ScaleMap, Texts) {
  auto cfg = Fresh();
  // Pairs end at semicolons and split at the comma, with blanks trimmed on both sides; the
  // trailing semicolon adds no pair.
  ASSERT_TRUE(cfg->SetString("quorin.typelen.scale", " varchar2 , 1.5 ; char,2;").ok());
  EXPECT_EQ(cfg->TypelenScaleValue("varchar2"), std::make_pair(std::string("1.5"), true));
  EXPECT_EQ(cfg->TypelenScaleValue("char"), std::make_pair(std::string("2"), true));
  // Lookup needs the whole name: varchar2 is present, yet varchar is not found.
  EXPECT_EQ(cfg->TypelenScaleValue("varchar"), std::make_pair(std::string(), false));
  const std::string kept = " varchar2 , 1.5 ; char,2;";
  EXPECT_EQ(cfg->TypelenScaleStr(), kept);

  // The second and fourth texts begin with a valid pair. The checks in the loop prove that it is
  // not applied on its own: a text is taken whole or not at all.
  struct Case {
    std::string_view text;
    std::string_view message;
  } refused[] = {
      {"char:2", "invalid key-value pair: char:2"},
      {"char,2; varchar,1,5 ", "invalid key-value pair: varchar,1,5"},
      {" ,2", "invalid key: "},
      {"char,2;nchar,3", "quorin.typelen.scale validator in failed, invalid key nchar"},
  };
  for (const Case& c : refused) {
    ExpectRefused(cfg->SetTypelenScaleStr(c.text), c.message);
    EXPECT_EQ(cfg->TypelenScaleStr(), kept);
    EXPECT_EQ(cfg->TypelenScaleValue("varchar2"), std::make_pair(std::string("1.5"), true));
  }
  // A later pair replaces an earlier one; the empty text empties the map.
  ASSERT_TRUE(cfg->SetTypelenScaleStr("char,2;char,3").ok());
  EXPECT_EQ(cfg->TypelenScaleValue("char").first, "3");
  ASSERT_TRUE(cfg->SetTypelenScaleStr("").ok());
  EXPECT_FALSE(cfg->TypelenScaleValue("char").second);
}

}  // namespace
}  // namespace quorin::common::config
