#include "common/valueop/value_expr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/terror/terror.h"
#include "common/types/etc.h"

namespace quorin::common::valueop {
namespace {

using format::RestoreFlags;
using namespace dbbase;

class LiteralTest : public ::testing::Test {
 protected:
  ast::ValueExpr* lit(const Value& v, std::string_view cs = "", std::string_view coll = "") {
    return ast::NewValueExpr(arena, v, cs, coll);
  }
  // The printed text, or "ERR: <message>".
  std::string print(ast::Node* n, RestoreFlags flags = format::DefaultRestoreFlags) {
    std::string out;
    format::RestoreCtx ctx(flags, &out, format::DialectRowOf(target_), source_);
    Status st = n->Restore(ctx);
    return st.ok() ? out : "ERR: " + st.error().Text();
  }
  std::string formatted(const ast::ExprNode* n) {
    std::string out;
    n->Format(out);
    return out;
  }

  Arena arena;
  // The dialects printed for.
  int32_t target_ = constant::MYSQL;
  int32_t source_ = constant::MYSQL;
};

TEST_F(LiteralTest, NewValueExprTypesTheValueAndReturnsAnExistingNode) {
  ast::ValueExpr* n = lit(-42);
  auto* ve = ast::dyn_cast<ValueExpr>(n);
  ASSERT_NE(ve, nullptr);
  EXPECT_TRUE(ast::isa<ast::ExprNode>(n));
  EXPECT_FALSE(ast::isa<ast::ParamMarkerExpr>(n));
  EXPECT_EQ(ve->GetProjectionOffset(), -1);
  EXPECT_EQ(ve->GetType().GetType(), TypeLonglong);
  EXPECT_EQ(ve->GetType().GetFlen(), 3);
  EXPECT_EQ(lit(Value(n), "utf8mb4", "utf8mb4_bin"), n);

  auto* u = ast::dyn_cast<ValueExpr>(lit(std::numeric_limits<uint64_t>::max()));
  EXPECT_EQ(u->GetType().GetFlen(), 20);
  EXPECT_TRUE(u->GetType().GetFlag() & UnsignedFlag);
  EXPECT_EQ(print(u), "18446744073709551615");

  // SetValue changes the value, not the type record.
  ve->SetValue(arena, "x");
  EXPECT_EQ(ve->GetType().GetType(), TypeLonglong);
  EXPECT_EQ(ve->GetString(), "x");
  EXPECT_FALSE(ve->IsEmpty());
  ve->SetValue(arena, "");
  EXPECT_TRUE(ve->IsEmpty());
  ve->SetValue(arena, Value());
  EXPECT_TRUE(ve->IsNull());
  EXPECT_EQ(print(ve), "NULL");
  EXPECT_EQ(print(ve, format::RestoreKeyWordLowercase), "null");
  EXPECT_EQ(ve->GetDatumString(), "");
}

// A copy of a literal holds a datum of its own: writing one leaves the other.
TEST_F(LiteralTest, CopiesHoldTheirOwnDatum) {
  for (Value v : {Value("abc"), Value(int64_t{5}), Value(1.5)}) {
    auto* src = ast::dyn_cast<ValueExpr>(lit(v));
    auto* copy = ast::dyn_cast<ValueExpr>(src->ShallowCopy(arena));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, src);
    const std::string before = print(src);
    EXPECT_EQ(print(copy), before);
    copy->datum.SetString(arena, "changed");
    copy->SetProjectionOffset(7);
    EXPECT_EQ(print(src), before);
    EXPECT_EQ(src->GetProjectionOffset(), -1);
    EXPECT_EQ(copy->GetString(), "changed");
  }
}

TEST_F(LiteralTest, BooleansByTargetAndPlsql) {
  struct Case {
    constant::DbType target;
    std::string_view plain, plsql;
  } cases[] = {
      {constant::MYSQL, "TRUE", "TRUE"},      {constant::ORACLE, "TRUE", "TRUE"},
      {constant::ORACLE_19C, "1", "TRUE"},    {constant::OCEAN_BASE_ORACLE, "1", "TRUE"},
      {constant::POSTGRESQL, "TRUE", "TRUE"},
  };
  ast::ValueExpr* t = lit(true);
  for (const Case& c : cases) {
    source_ = constant::ORACLE;
    target_ = c.target;
    EXPECT_EQ(print(t), c.plain) << c.target;
    EXPECT_EQ(print(t, format::DefaultRestoreFlags | format::RestoreInPLSQL), c.plsql);
  }
  source_ = target_ = constant::MYSQL;
  // Integers typed boolean: greater than 0 is TRUE.
  auto* v = ast::dyn_cast<ValueExpr>(lit(true));
  for (int64_t n : {0, -1}) {
    v->SetValue(arena, n);
    EXPECT_EQ(print(v), "FALSE");
    EXPECT_EQ(formatted(v), "FALSE");
  }
  v->SetValue(arena, 7);
  EXPECT_EQ(print(v, format::RestoreKeyWordLowercase), "true");
  EXPECT_EQ(print(lit(-7)), "-7");
}

// Around the one-digit integers, which print without number formatting.
TEST_F(LiteralTest, IntegersInDecimalDigits) {
  struct Case {
    Value v;
    std::string_view want;
  } cases[] = {
      {int64_t{-1}, "-1"},
      {int64_t{0}, "0"},
      {int64_t{9}, "9"},
      {int64_t{10}, "10"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {uint64_t{0}, "0"},
      {uint64_t{9}, "9"},
      {uint64_t{10}, "10"},
  };
  for (const Case& c : cases) {
    ast::ValueExpr* n = lit(c.v);
    EXPECT_EQ(print(n), c.want);
    EXPECT_EQ(formatted(n), c.want);
  }
}

TEST_F(LiteralTest, FloatsInShortestExponentForm) {
  struct Case {
    Value v;
    std::string_view want;
  } cases[] = {
      {1.5, "1.5e+00"},
      {100.0, "1e+02"},
      {123456789.0, "1.23456789e+08"},
      {0.1, "1e-01"},
      {0.1f, "1e-01"},
      {123456789.0f, "1.2345679e+08"},
      {-2.5e-300, "-2.5e-300"},
      {std::numeric_limits<double>::infinity(), "+Inf"},
      {-std::numeric_limits<float>::infinity(), "-Inf"},
      {std::nan(""), "NaN"},
  };
  for (const Case& c : cases) {
    ast::ValueExpr* n = lit(c.v);
    EXPECT_EQ(print(n), c.want);
    EXPECT_EQ(formatted(n), c.want);
  }
}

TEST_F(LiteralTest, StringIntroducerFollowsTheFlags) {
  ast::ValueExpr* s = lit("it's", "utf8mb4", "utf8mb4_bin");
  EXPECT_EQ(print(s, 0x1), "_utf8mb4'it''s'");
  EXPECT_EQ(print(s, 0x1 | 0x8), "_UTF8MB4'it''s'");
  EXPECT_EQ(print(s, 0x1001), "'it''s'");
  EXPECT_EQ(print(s, 2049), "'it''s'");
  ast::ValueExpr* latin = lit("a", "latin1", "");
  EXPECT_EQ(print(latin, 0x1001), "_latin1'a'");
  // A set other than utf8mb4 stays under every flag where the target reads
  // introducers; elsewhere the flag drops it.
  EXPECT_EQ(print(latin, 2049), "_latin1'a'");
  target_ = constant::ORACLE;
  EXPECT_EQ(print(latin, 2049), "'a'");
  EXPECT_EQ(print(latin, 0x1001), "_latin1'a'");
  target_ = constant::MYSQL;
  EXPECT_EQ(print(lit("a"), 0x1), "'a'");
  EXPECT_EQ(print(lit(Bytes{"b"}), 0x1), "'b'");
  EXPECT_EQ(formatted(lit("say \"hi\"\\\n")), "\"say \\\"hi\\\"\\\\\\n\"");
}

TEST_F(LiteralTest, HexAndBitLiterals) {
  Result<HexLiteral> h = ast::NewHexLiteral(arena, "x'0A'");
  ASSERT_TRUE(h.has_value());
  ast::ValueExpr* hn = lit(*h);
  EXPECT_EQ(print(hn), "x'0a'");
  EXPECT_EQ(print(hn, 0x1), "x'0a'");  // typed binary: no introducer
  EXPECT_EQ(formatted(hn), "x'0a'");
  ASSERT_TRUE(ast::dyn_cast<ValueExpr>(hn)->GetValue().Is<BinaryLiteral>());
  EXPECT_EQ(ast::dyn_cast<ValueExpr>(hn)->GetValue().As<BinaryLiteral>().bytes, "\x0a");

  Result<HexLiteral> odd = ast::NewHexLiteral(arena, "x'123'");
  ASSERT_FALSE(odd.has_value());
  EXPECT_EQ(odd.error().Text(), "无效的十六进制格式，必须是偶数位数，但实际上是 3");
  EXPECT_FALSE(ast::NewHexLiteral(arena, "0X12").has_value());

  struct Case {
    std::string_view text, want;
  } bits[] = {{"b'101'", "b'101'"},
              {"b'00000000'", "b'0'"},
              {"b''", "b''"},
              {"0b0000000100000000", "b'100000000'"}};
  for (const Case& c : bits) {
    Result<BitLiteral> b = ast::NewBitLiteral(arena, c.text);
    ASSERT_TRUE(b.has_value()) << c.text;
    EXPECT_EQ(print(lit(*b)), c.want);
  }
  EXPECT_FALSE(ast::NewBitLiteral(arena, "b'102'").has_value());

  // An introducer for a charset the type record was given.
  ast::ValueExpr* b = lit(*ast::NewBitLiteral(arena, "b'101'"));
  b->MutableType(arena).SetCharset("latin1");
  EXPECT_EQ(print(b, 0x1), "_latin1 b'101'");
  EXPECT_EQ(print(b, 0x1 | 0x8), "_LATIN1 b'101'");
  EXPECT_EQ(print(b, 0x801), "_latin1 b'101'");
  target_ = constant::ORACLE;
  EXPECT_EQ(print(b, 0x801), "b'101'");
  target_ = constant::MYSQL;
  b->MutableType(arena).SetCharset("utf8mb4");
  EXPECT_EQ(print(b, 0x1), "b'101'");
  // Quote characters of byte literals are fixed.
  EXPECT_EQ(print(hn, format::RestoreStringDoubleQuotes), "x'0a'");
  // The general kind is typed unsigned, so it prints in hexadecimal.
  EXPECT_EQ(print(lit(BinaryLiteral{"\x03"})), "x'03'");
}

TEST_F(LiteralTest, DecimalHookPassesOnOutOfRange) {
  Result<MyDecimal*> d = ast::NewDecimal(arena, "007.50");
  ASSERT_TRUE(d.has_value());
  ast::ValueExpr* n = lit(*d);
  EXPECT_EQ(print(n), "7.50");
  EXPECT_EQ(formatted(n), "7.50");
  EXPECT_EQ(n->GetType().GetType(), TypeNewDecimal);
  EXPECT_EQ(n->GetType().GetFlen(), 4);
  EXPECT_EQ(n->GetType().GetDecimal(), 2);

  // 82 integer digits do not fit: the error, never another number.
  Result<MyDecimal*> big = ast::NewDecimal(arena, std::string(82, '9'));
  ASSERT_FALSE(big.has_value());
  EXPECT_TRUE(terror::ErrorEqual(big.error(), types::ErrDataOutOfRange.FastGenByArgs()));
  Result<MyDecimal*> bad = ast::NewDecimal(arena, "1e5");
  ASSERT_FALSE(bad.has_value());
  EXPECT_FALSE(terror::ErrorEqual(bad.error(), types::ErrDataOutOfRange.FastGenByArgs()));
}

TEST_F(LiteralTest, UnprintableKindsFail) {
  EXPECT_EQ(print(lit(Interface{int32_t{5}})), "ERR: 未实现类型：14");
  EXPECT_THROW(formatted(lit(Interface{int32_t{5}})), std::logic_error);
  auto* v = ast::dyn_cast<ValueExpr>(lit(1));
  auto setKind = [&](uint8_t k) {
    Datum d = v->datum;
    d.k = k;
    v->datum.Set(arena, d);
  };
  for (uint8_t k : {13, 15, 18}) {
    setKind(k);
    EXPECT_EQ(print(v), "ERR: 未实现类型：" + std::to_string(k));
  }
  for (uint8_t k : {9, 12, 19}) {
    setKind(k);
    EXPECT_EQ(print(v), "ERR: 无法格式化类型：" + std::to_string(k) + "为字符串");
  }
}

// CONVERT(x, type) keeps its target type as a literal's value.
TEST_F(LiteralTest, AFieldTypeValuePrintsAsTheType) {
  types::FieldType ft(TypeVarchar);
  ft.SetFlen(20);
  ast::ValueExpr* v = lit(Interface{static_cast<const types::FieldType*>(&ft)});
  EXPECT_EQ(print(v), "varchar(20)");
  EXPECT_EQ(formatted(v), "CHAR(20)");
}

// Literals of one kind and length read one record; a change through one of
// them (or a marker) is its own, and later literals get the record unchanged.
TEST_F(LiteralTest, ChangingALiteralsTypeLeavesTheOthersAlone) {
  ast::ValueExpr* one = lit(1);
  ast::ValueExpr* two = lit(2);
  ast::ValueExpr* text = lit("ab", "utf8mb4", "utf8mb4_bin");
  ast::ValueExpr* dec = lit(ast::NewDecimal(arena, "2.5").value());
  EXPECT_EQ(&one->GetType(), &two->GetType());
  one->MutableType(arena).SetFlen(7);
  text->MutableType(arena).SetCharset("gbk");
  dec->MutableType(arena).SetDecimal(3);
  ast::ParamMarkerExpr* marker = ast::NewParamMarkerExpr(arena, 0);
  marker->MutableType(arena).SetFlen(9);
  EXPECT_EQ(one->GetType().GetFlen(), 7);
  EXPECT_EQ(two->GetType().GetFlen(), 1);
  EXPECT_EQ(lit(3)->GetType().GetFlen(), 1);
  EXPECT_EQ(lit("cd", "utf8mb4", "utf8mb4_bin")->GetType().GetCharset(), "utf8mb4");
  EXPECT_EQ(lit(ast::NewDecimal(arena, "7.5").value())->GetType().GetDecimal(), 1);
  EXPECT_EQ(ast::NewParamMarkerExpr(arena, 1)->GetType().GetFlen(), 0);
  EXPECT_EQ(print(one), "1");
  EXPECT_EQ(print(text, 0x1), "_gbk'ab'");
}

TEST_F(LiteralTest, ParamMarker) {
  ast::ParamMarkerExpr* p = ast::NewParamMarkerExpr(arena, 17);
  auto* pm = ast::dyn_cast<ParamMarkerExpr>(p);
  ASSERT_NE(pm, nullptr);
  EXPECT_TRUE(ast::isa<ast::ValueExpr>(p));
  EXPECT_EQ(ast::dyn_cast<ValueExpr>(static_cast<ast::Node*>(p)), nullptr);
  EXPECT_EQ(pm->Offset, 17);
  EXPECT_EQ(pm->Order, 0);
  EXPECT_FALSE(pm->InExecute);
  EXPECT_EQ(pm->GetProjectionOffset(), 0);
  EXPECT_TRUE(pm->IsNull());
  EXPECT_EQ(print(p), "?");
  pm->Value = ":1";
  EXPECT_EQ(print(p), ":1");
  p->SetOrder(3);
  EXPECT_EQ(pm->Order, 3);
  EXPECT_THROW(formatted(p), std::logic_error);
}

class CountingVisitor : public ast::Visitor {
 public:
  int entered = 0, left = 0;
  ast::EnterResult Enter(ast::Node* n) override {
    entered++;
    return {n, false};
  }
  ast::VisitResult Leave(ast::Node* n) override {
    left++;
    return {n, true};
  }
};

TEST_F(LiteralTest, LeafWalkAndCopy) {
  ast::ValueExpr* n = lit("abc", "utf8mb4", "");
  CountingVisitor v;
  ast::VisitResult r = n->Accept(v);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.node, n);
  EXPECT_EQ(v.entered, 1);
  EXPECT_EQ(v.left, 1);
  ast::ValueExpr* c = ast::DeepCopyOf(arena, n);
  ASSERT_NE(c, n);
  EXPECT_EQ(print(c, 0x1), "_utf8mb4'abc'");
  ast::ParamMarkerExpr* p = ast::NewParamMarkerExpr(arena, 3);
  EXPECT_EQ(ast::dyn_cast<ParamMarkerExpr>(ast::DeepCopyOf(arena, p))->Offset, 3);
}

}  // namespace
}  // namespace quorin::common::valueop
