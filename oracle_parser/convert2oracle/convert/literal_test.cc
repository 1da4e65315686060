#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

namespace valueop = common::valueop;
namespace db = common::dbbase;

// Whether the copy CopyLiteral makes of a plain literal (no decimal or
// other held value) would be the literal itself: the same datum, record,
// projection offset and flags.
bool copyRepeats(common::Arena& a, const valueop::ValueExpr& src) {
  switch (src.datum.Kind()) {
    case valueop::KindNull:
    case valueop::KindInt64:
    case valueop::KindUint64:
    case valueop::KindFloat32:
    case valueop::KindFloat64:
    case valueop::KindString:
    case valueop::KindBytes:
      break;
    default:
      return false;
  }
  if (src.datum.ExtraIndex() != 0) return false;
  auto copied = common::convert::CopyLiteral(a, src, src.GetValue(), "");
  if (!copied) return false;
  const auto& c = static_cast<const valueop::ValueExpr&>(**copied);
  const valueop::Datum& x = c.datum;
  const valueop::Datum& y = src.datum;
  return x.k == y.k && x.i == y.i && x.b.data() == y.b.data() && x.b.size() == y.b.size() &&
         x.ExtraIndex() == y.ExtraIndex() && c.GetType() == src.GetType() &&
         c.GetProjectionOffset() == src.GetProjectionOffset() && c.GetFlag() == src.GetFlag();
}

// The converter hands a literal on as it is exactly when its copy would
// repeat it; otherwise it answers a copy.
TEST(ConvValueExpr, SharesALiteralExactlyWhenItsCopyWouldRepeatIt) {
  common::Arena arena;
  FuncConverterVisitor v(arena, "ORACLE_19C", 0, false);
  auto lit = [&](valueop::Value val, std::string_view cs = "utf8mb4",
                 std::string_view co = "utf8mb4_bin") {
    return static_cast<valueop::ValueExpr*>(common::ast::NewValueExpr(arena, val, cs, co));
  };
  // n holding val, with the record a new literal of val gets.
  auto retyped = [&](valueop::ValueExpr* n, valueop::Value val) {
    n->SetValue(arena, val);
    n->SetType(arena, lit(val)->GetType());
    return n;
  };
  std::string owned = "abc";
  valueop::MyDecimal* dec = *common::ast::NewDecimal(arena, "2.5");
  struct Case {
    std::string_view name;
    std::function<valueop::ValueExpr*()> make;
  } cases[] = {
      {"int", [&] { return lit(int64_t{42}); }},
      {"negative int", [&] { return lit(int64_t{-7}); }},
      {"int64 min", [&] { return lit(std::numeric_limits<int64_t>::min()); }},
      {"uint", [&] { return lit(uint64_t{18446744073709551615ull}); }},
      {"float", [&] { return lit(0.1f); }},
      {"float NaN", [&] { return lit(std::numeric_limits<float>::quiet_NaN()); }},
      {"double", [&] { return lit(-0.25); }},
      {"double infinity", [&] { return lit(std::numeric_limits<double>::infinity()); }},
      {"text", [&] { return lit(std::string_view(owned)); }},
      {"empty text", [&] { return lit(std::string_view()); }},
      {"text in gbk", [&] { return lit(std::string_view(owned), "gbk", "gbk_bin"); }},
      {"text, other collation", [&] { return lit(std::string_view(owned), "utf8mb4", "x"); }},
      {"text without charset", [&] { return lit(std::string_view(owned), "", ""); }},
      {"bytes", [&] { return lit(valueop::Bytes{owned}); }},
      {"null", [&] { return lit(valueop::Value()); }},
      {"bool", [&] { return lit(true); }},
      {"decimal", [&] { return lit(dec); }},
      {"bit literal", [&] { return lit(valueop::BinaryLiteral{owned}); }},
      {"projection offset",
       [&] {
         auto* n = lit(int64_t{1});
         n->SetProjectionOffset(3);
         return n;
       }},
      {"expression flag",
       [&] {
         auto* n = lit(int64_t{1});
         n->SetFlag(1);
         return n;
       }},
      {"record changed",
       [&] {
         auto* n = lit(int64_t{1});
         n->MutableType(arena).SetFlen(5);
         return n;
       }},
      {"record flag added",
       [&] {
         auto* n = lit(std::string_view(owned));
         n->MutableType(arena).AddFlag(db::BinaryFlag);
         return n;
       }},
      {"record without a type",
       [&] {
         auto* n = lit(int64_t{1});
         n->MutableType(arena) = common::types::FieldType();
         return n;
       }},
      {"null over an int", [&] { return retyped(lit(int64_t{9}), valueop::Value()); }},
      {"int over a text", [&] { return retyped(lit(std::string_view(owned)), int64_t{3}); }},
      {"text over an int", [&] { return retyped(lit(int64_t{9}), std::string_view(owned)); }},
      {"float holding a double",
       [&] {
         auto* n = lit(0.1f);
         valueop::Datum d = n->datum;
         d.i = std::bit_cast<int64_t>(0.1);
         n->datum.Set(arena, d);
         return n;
       }},
      {"float holding a widened float",
       [&] {
         auto* n = lit(0.5);
         valueop::Datum d = n->datum;
         d.k = valueop::KindFloat32;
         n->datum.Set(arena, d);
         n->SetType(arena, lit(0.5f)->GetType());
         return n;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    valueop::ValueExpr* src = c.make();
    const bool want = src->GetType().GetType() != db::TypeBoolean && copyRepeats(arena, *src);
    Result<core::ExprNode*> got = ConvValueExpr(v, src);
    ASSERT_TRUE(got.has_value()) << got.error().Text();
    EXPECT_EQ(*got == src, want);
  }
}

// A decimal's copy holds the same value, printed the same, read back from
// its text when it was written with leading zeros or without integer digits.
TEST(ConvValueExpr, CopiesDecimalsAsTheirText) {
  common::Arena arena;
  FuncConverterVisitor v(arena, "ORACLE_19C", 0, false);
  const std::string fullFraction = "." + std::string(81, '3');
  struct Case {
    std::string_view text;
    bool copies;
  } cases[] = {
      {"2.5", true}, {"-2.50", true},          {"0", true},          {"007.5", true}, {".5", true},
      {"0.0", true}, {"123456789012.5", true}, {fullFraction, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    valueop::MyDecimal* d = *common::ast::NewDecimal(arena, c.text);
    auto* src = static_cast<valueop::ValueExpr*>(
        common::ast::NewValueExpr(arena, valueop::Value(d), "utf8mb4", "utf8mb4_bin"));
    Result<core::ExprNode*> got = ConvValueExpr(v, src);
    ASSERT_EQ(got.has_value(), c.copies);
    if (!c.copies) continue;
    const auto* out = static_cast<const valueop::ValueExpr*>(*got);
    const valueop::MyDecimal* m = out->datum.GetMysqlDecimal();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, d);
    valueop::MyDecimal want;
    ASSERT_TRUE(want.FromString(d->ToString()).ok());
    EXPECT_EQ(m->ToString(), want.ToString());
    EXPECT_EQ(m->digitsInt, want.digitsInt);
    EXPECT_EQ(m->digitsFrac, want.digitsFrac);
    EXPECT_EQ(out->GetType().GetFlen(), static_cast<int64_t>(want.ToString().size()));
    EXPECT_EQ(out->GetType().GetDecimal(), want.digitsFrac);
  }
}

// A NUL inside a text literal reaches no target whose text cannot hold one:
// a C host would read the answer as ending inside the literal.
TEST(ConvValueExpr, NulInsideATextIsRefusedWhereTheTargetCannotHoldIt) {
  using namespace std::string_view_literals;
  for (std::string_view target : {"GAUSSDB_ORACLE"sv, "GAUSSDB500_ORACLE"sv, "ORACLE_19C"sv}) {
    common::Arena arena;
    FuncConverterVisitor v(arena, target, 0, false);
    auto* nul = common::ast::NewValueExpr(arena, valueop::Value(std::string_view("a\0b", 3)),
                                          "utf8mb4", "utf8mb4_bin");
    auto out = ConvValueExpr(v, nul);
    EXPECT_EQ(out.has_value(), target == "ORACLE_19C") << target;
    auto* plain = common::ast::NewValueExpr(arena, valueop::Value(std::string_view("ab")),
                                            "utf8mb4", "utf8mb4_bin");
    EXPECT_TRUE(ConvValueExpr(v, plain).has_value()) << target;
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
