#include "common/convert/date_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/dbbase/type.h"

namespace quorin::common::convert {
namespace {

// The pieces as one text: a model as [model], a text as 'text'.
std::string shown(std::string_view format, const DateFormatMap& m) {
  auto r = ConvDateFormatSplit(format, m);
  if (!r) return "refused";
  std::string out;
  for (const DateFormatPiece& p : *r) {
    out += p.IsText ? "'" + p.Text + "'" : "[" + p.Text + "]";
  }
  return out;
}

TEST(DateFormatSplit, WordsWithSpecifiersAreModelsAndTheOthersText) {
  struct Case {
    std::string_view in, want;
  };
  const Case cases[] = {
      {"%d.%m.%Y %H:%i", "[DD.MM.YYYY HH24:MI]"},
      {"%d.%m.%Y at %H:%i", "[DD.MM.YYYY]' at '[HH24:MI]"},
      {"abc %Y", "'abc '[YYYY]"},
      {"  %d/%m  %Y  ", "[  DD/MM  YYYY  ]"},
      {"%Y at ", "[YYYY]' at '"},
      {"100%% %Y", "'100% '[YYYY]"},
      {"%Yh", "[YYYY\"h\"]"},
      {"%f%", "[FF\"%\"]"},
      {"", ""},
      {"%Y %q", "refused"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.in, MySQL_DATE_FORMAT_MAP_TO_DM), c.want) << c.in;
}

TEST(DateFormatTables, TargetsDifferWhereTheirElementsDo) {
  EXPECT_EQ(*ConvDateFormatWithMap("%W, %M %e", MySQL_DATE_FORMAT_MAP_TO_DM8), "DAY, MONTH FMDD");
  EXPECT_EQ(*ConvDateFormatWithMap("%e/%c/%Y", MySQL_DATE_FORMAT_MAP_TO_OBORACLE_20), "DD/MM/YYYY");
  EXPECT_EQ(*ConvDateFormatWithMap("%r", MySQL_DATE_FORMAT_MAP_TO_DM8), "HH12:MI:SS AM");
  for (std::string_view f : {"%r", "%p", "%W"}) {
    EXPECT_FALSE(ConvDateFormatWithMap(f, MySQL_DATE_FORMAT_MAP_TO_OBORACLE).has_value()) << f;
  }
  // Oracle's FM is a switch: on before each unpadded element, off before a
  // padded one.
  EXPECT_EQ(*ConvDateFormat2Oracle19c("%k:%i %y"), "FMHH24:FMMI YY");
  EXPECT_EQ(*ConvDateFormat2Oracle19c("%W, %M %e %Y"), "FMDay, Month DD FMYYYY");
  EXPECT_EQ(*ConvDateFormat2Oracle19c("%d.%c.%l"), "DD.FMMM.HH");
}

TEST(DateFormatType, DateTimeOrBoth) {
  struct Case {
    std::string_view in;
    uint8_t want;
  };
  const Case cases[] = {
      {"%Y-%m-%d", dbbase::TypeDate},     {"%j", dbbase::TypeDate},
      {"%H:%i:%s", dbbase::TypeDuration}, {"%T", dbbase::TypeDuration},
      {"%f", dbbase::TypeDuration},       {"%Y-%m-%d %H:%i", dbbase::TypeDatetime},
      {"%Y %f", dbbase::TypeDatetime},    {"%d", dbbase::TypeDatetime},
      {"%%Y", dbbase::TypeDatetime},      {"", dbbase::TypeDatetime},
  };
  for (const Case& c : cases) EXPECT_EQ(getMysqlDateTypeFromFormat(c.in), c.want) << c.in;
}

}  // namespace
}  // namespace quorin::common::convert
