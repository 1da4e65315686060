// The call grammar: generic and keyword-named calls, special-syntax calls,
// CASE, CAST, CONVERT and `::`, column types, aggregates, windows and PIVOT.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>

#include "common/ast/pivot.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/builders_calls.h"
#include "mysql_parser/oracle_parser/test_util.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {

namespace db = common::dbbase;
using core::dyn_cast;
using testing::ParserTest;
using testing::Print;

// A node's arguments as printed leaves, "|"-separated.
std::string ArgsOf(const core::List<core::ExprNode*>& args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); i++) {
    if (i) out += "|";
    if (auto* u = dyn_cast<ast::TimeUnitExpr>(args[i])) {
      out += "unit" + std::to_string(static_cast<int>(u->Unit));
    } else if (auto* d = dyn_cast<ast::TrimDirectionExpr>(args[i])) {
      out += "dir" + std::to_string(static_cast<int>(d->Direction));
    } else {
      out += Print(args[i]);
    }
  }
  return out;
}

class CallsTest : public ParserTest {
 protected:
  // The first field's expression of SELECT expr.
  core::ExprNode* Expr(std::string_view expr) {
    // Nodes keep views into the text: it lives as long as the test.
    std::string& sql = texts.emplace_back("SELECT ");
    sql += expr;
    auto* s = One<ast::SelectStmt>(sql);
    return s ? s->Fields->Fields[0]->Expr : nullptr;
  }
  template <class T>
  T* ExprAs(std::string_view expr) {
    core::ExprNode* e = Expr(expr);
    T* t = e ? dyn_cast<T>(e) : nullptr;
    EXPECT_NE(t, nullptr) << expr;
    return t;
  }
  // The field type of CAST(x AS type).
  const common::types::FieldType* CastType(std::string_view type) {
    std::string e = "CAST(x AS ";
    e += type;
    e += ")";
    auto* c = ExprAs<ast::FuncCastExpr>(e);
    return c ? c->Tp : nullptr;
  }
  // The error code of a failing text (0 when none).
  int CodeOf(std::string_view sql) {
    ParseResult r = parser.ParseSQL(sql);
    if (!r.err) return 0;
    EXPECT_TRUE(r.stmts.empty()) << sql;
    std::string t = r.err.Text();
    auto at = t.find("[parser:");
    if (at == std::string::npos) at = t.find(":");
    return at == std::string::npos ? -1 : std::atoi(t.c_str() + t.find(':', at) + 1);
  }

  std::deque<std::string> texts;
};

// A parse for another target dialect.
class TargetParse {
 public:
  explicit TargetParse(int32_t target) : p_(arena_, 0, ParseRowOf(target)) {}
  ParseResult Parse(std::string_view sql) { return p_.ParseSQL(sql); }

 private:
  common::Arena arena_;
  Parser p_;
};

TEST_F(CallsTest, CallsBuildTheirNamesAndArguments) {
  struct Case {
    std::string_view expr;
    std::string_view name;
    std::string_view args;
  } cases[] = {
      {"IF(a, 1, 2)", "IF", "a|1|2"},
      {"if()", "if", ""},
      {"CHAR(65, 66)", "char_func", "65|66|NULL"},
      {"CHAR(65 USING latin1)", "char_func", "65|'latin1'"},
      {"{d '2024-01-02'}", "'veza`.(dateliteral", "'2024-01-02'"},
      {"DATE '2024-01-02'", "'veza`.(dateliteral", "'2024-01-02'"},
      {"{ts '2024-01-02 10:00:00'}", "'veza`.(timestampliteral", "'2024-01-02 10:00:00'"},
      {"ADDDATE(d, 3)", "ADDDATE", "d|3|unit5"},
      {"ADDDATE(d, INTERVAL 3 MONTH)", "ADDDATE", "d|3|unit7"},
      {"DATE_ADD(d, INTERVAL 1 HOUR)", "DATE_ADD", "d|1|unit4"},
      {"EXTRACT(YEAR FROM d)", "EXTRACT", "unit9|d"},
      {"TIMESTAMPADD(QUARTER, 1, d)", "TIMESTAMPADD", "unit8|1|d"},
      {"TRIM(LEADING FROM s)", "TRIM", "s|' '|dir2"},
      {"TRIM('x' FROM s)", "TRIM", "s|'x'"},
      {"TRIM(BOTH 'x' FROM s)", "TRIM", "s|'x'|dir1"},
      {"SUBSTRING(s FROM 2 FOR 3)", "SUBSTRING", "s|2|3"},
      {"SUBSTRING(s, 2, 3)", "SUBSTRING", "s|2|3"},
      {"MID(s, 2, 3)", "MID", "s|2|3"},
      {"POSITION('a' IN s)", "POSITION", "'a'|s"},
      {"CURRENT_TIMESTAMP(3)", "CURRENT_TIMESTAMP", "3"},
      {"CURRENT_TIMESTAMP()", "CURRENT_TIMESTAMP", ""},
      {"SYSDATE(6)", "SYSDATE", "6"},
      {"INSERT(a, 1, 2, b)", "insert_func", "a|1|2|b"},
      {"my_func()", "my_func", ""},
      {"db.my_func(1, 2)", "my_func", "1|2"},
  };
  for (const Case& c : cases) {
    auto* f = ExprAs<ast::FuncCallExpr>(c.expr);
    if (f == nullptr) continue;
    EXPECT_EQ(f->FnName.O, c.name) << c.expr;
    EXPECT_EQ(ArgsOf(f->Args), c.args) << c.expr;
  }
  // {D ...} and {x ...} leave the inner expression.
  EXPECT_NE(ExprAs<common::valueop::ValueExpr>("{D '2024-01-02'}"), nullptr);
  EXPECT_NE(ExprAs<common::valueop::ValueExpr>("{x 5}"), nullptr);
  // CURRENT_DATE with and without parentheses: no arguments.
  EXPECT_TRUE(ExprAs<ast::FuncCallExpr>("CURRENT_DATE")->Args.empty());
  EXPECT_TRUE(ExprAs<ast::FuncCallExpr>("CURRENT_DATE()")->Args.empty());
}

TEST_F(CallsTest, QualifiedCallKindFollowsTheKeywordTableAsWritten) {
  struct Case {
    std::string_view expr;
    ast::FuncCallExprType tp;
  } cases[] = {
      {"db.NOW()", ast::FuncCallExprTypeKeyword},
      {"db.now()", ast::FuncCallExprTypeGeneric},
      {"db.my_func(1)", ast::FuncCallExprTypeGeneric},
      {"my_func()", ast::FuncCallExprTypeKeyword},
  };
  for (const Case& c : cases) {
    auto* f = ExprAs<ast::FuncCallExpr>(c.expr);
    if (f != nullptr) {
      EXPECT_EQ(f->Tp, c.tp) << c.expr;
    }
  }
  auto* q = ExprAs<ast::FuncCallExpr>("\"DB\".f(1)");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Schema.O, "DB");
  EXPECT_TRUE(q->Schema.DoubleQuoted);
}

TEST_F(CallsTest, IntervalLiteralsTakeDefaultWidthsAndReportBadOnes) {
  auto* ym = ExprAs<ast::IntervalFuncCallExpr>("INTERVAL '1-2' YEAR TO MONTH");
  ASSERT_NE(ym, nullptr);
  EXPECT_EQ(ArgsOf(ym->ArgsUnitToLeft), "2");
  EXPECT_TRUE(ym->ArgsUnitToRight.empty());
  // The amount literal holds the expression node itself.
  auto* amount = dyn_cast<common::valueop::ValueExpr>(ym->Args);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->GetValue().v.index(),
            common::valueop::Value(common::valueop::Interface{}).v.index());
  auto* ds = ExprAs<ast::IntervalFuncCallExpr>("INTERVAL '1 2:3:4' DAY TO SECOND");
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ArgsOf(ds->ArgsUnitToLeft) + "," + ArgsOf(ds->ArgsUnitToRight), "2,6");
  ds = ExprAs<ast::IntervalFuncCallExpr>("INTERVAL '1' DAY(0) TO SECOND(9)");
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ArgsOf(ds->ArgsUnitToLeft) + "," + ArgsOf(ds->ArgsUnitToRight), "0,9");
  for (std::string_view bad :
       {"SELECT INTERVAL '1-2' YEAR(10) TO MONTH", "SELECT INTERVAL '1' DAY TO SECOND(10)"}) {
    EXPECT_EQ(CodeOf(bad), 1149) << bad;
  }
}

TEST_F(CallsTest, CastsAndConversions) {
  EXPECT_EQ(CastType("SIGNED INTEGER")->GetType(), db::TypeSigned);
  EXPECT_EQ(CastType("SIGNED")->GetType(), db::TypeSigned);
  EXPECT_EQ(CastType("SIGNED")->GetFlen(), -1);
  EXPECT_EQ(CastType("UNSIGNED INT")->GetType(), db::TypeUnsigned);
  auto* cast = ExprAs<ast::FuncCastExpr>("CAST(a AS CHAR)");
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->FunctionType, ast::CastFunction);
  EXPECT_FALSE(cast->ExplicitCharSet);

  auto* conv = ExprAs<ast::FuncCallExpr>("convert(a, CHAR)");
  ASSERT_NE(conv, nullptr);
  EXPECT_EQ(conv->FnName.O, "convert");
  ASSERT_EQ(conv->Args.size(), 2u);
  auto* typed = static_cast<common::valueop::ValueExpr*>(conv->Args[1]);
  EXPECT_EQ(typed->GetType().GetType(), db::TypeChar);
  auto* two = ExprAs<ast::FuncCallExpr>("CONVERT(a, CHAR, 'x')");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->Args.size(), 3u);
  auto* usingCs = ExprAs<ast::FuncCallExpr>("CONVERT(a USING utf8mb4)");
  ASSERT_NE(usingCs, nullptr);
  EXPECT_TRUE(usingCs->UsingCharSet);
  EXPECT_EQ(ArgsOf(usingCs->Args), "a|'utf8mb4'");

  auto* cs = ExprAs<ast::CaseExpr>("CASE WHEN a THEN 1 END");
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->Value, nullptr);
  EXPECT_EQ(cs->ElseClause, nullptr);
  EXPECT_EQ(cs->WhenClauses.size(), 1u);
  cs = ExprAs<ast::CaseExpr>("CASE a WHEN 1 THEN 2 WHEN 3 THEN 4 ELSE 5 END");
  ASSERT_NE(cs, nullptr);
  EXPECT_NE(cs->Value, nullptr);
  EXPECT_NE(cs->ElseClause, nullptr);
  EXPECT_EQ(cs->WhenClauses.size(), 2u);
}

TEST_F(CallsTest, QuotedTargetsAndUnknownNamesFail) {
  struct Case {
    std::string_view sql;
    std::string_view message;
  } cases[] = {
      // A quoted single target has no type to build.
      {"SELECT CAST(x AS 'abc')", "1149"},
      {"SELECT CONVERT(x, 'abc')", "1149"},
      {"SELECT CONVERT(a USING nosuchset)", "Unknown character set: 'nosuchset'"},
      {"SELECT CHAR(65 USING nosuchset)", "Unknown character set: 'nosuchset'"},
      {"SELECT CAST(a AS CHAR(5) CHARACTER SET nosuchset)", "Unknown character set: 'nosuchset'"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.sql).find(c.message), std::string::npos) << c.sql << ": " << ErrorOf(c.sql);
  }
}

TEST_F(CallsTest, UnknownCollationEndsWithTheLookupsError) {
  yySymType name, out;
  name.ident = "nosuch_ci";
  EXPECT_FALSE(CollationNameOf(parser, out, name));
  ASSERT_FALSE(parser.Lexer().Errs().empty());
  EXPECT_NE(parser.Lexer().Errs().back().Text().find("Unknown collation: 'nosuch_ci'"),
            std::string::npos);
  name.ident = "UTF8MB3_BIN";
  ASSERT_TRUE(CollationNameOf(parser, out, name));
  EXPECT_EQ(out.ident, "utf8_bin");
}

TEST_F(CallsTest, SettledChoicesOfTheCallGrammar) {
  // INTERVAL right before "(" names the function.
  auto* iv = ExprAs<ast::FuncCallExpr>("INTERVAL(1, 2)");
  ASSERT_NE(iv, nullptr);
  EXPECT_EQ(ArgsOf(iv->Args), "1|2");
  // PARTITION and GROUPS right after a window's "(" start its details.
  auto* w = ExprAs<ast::WindowFuncExpr>("SUM(a) OVER (PARTITION BY b) FROM t");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Spec->Ref.O.empty());
  EXPECT_NE(w->Spec->PartitionBy, nullptr);
  w = ExprAs<ast::WindowFuncExpr>("SUM(a) OVER (GROUPS 1 PRECEDING) FROM t");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Spec->Ref.O.empty());
  ASSERT_NE(w->Spec->Frame, nullptr);
  EXPECT_EQ(w->Spec->Frame->Type, ast::Groups);
  // A name that is no such word is an existing window.
  w = ExprAs<ast::WindowFuncExpr>("SUM(a) OVER (w1 ORDER BY c) FROM t");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Spec->Ref.O, "w1");
  // Keyword-named functions stay names without "(".
  EXPECT_NE(ExprAs<core::ColumnNameExpr>("day FROM t"), nullptr);
  EXPECT_NE(ExprAs<ast::FuncCallExpr>("day(d) FROM t"), nullptr);
}

TEST_F(CallsTest, DoubleColonCastReadsOnlyWhereTheTargetSaysSo) {
  TargetParse brevane(common::constant::BREVANE_MYSQL);
  ParseResult r = brevane.Parse("SELECT a::int, b::VARCHAR(10), c::NUMERIC(10,2), -d::FLOAT");
  ASSERT_FALSE(r.err) << r.err.Text();
  auto* s = dyn_cast<ast::SelectStmt>(r.stmts[0]);
  struct Want {
    uint8_t tp;
    int64_t flen, decimal;
  } wants[] = {{db::TypeInt, -1, -1},
               {db::TypeVarchar, 10, -1},
               {db::TypeNumeric, 10, 2},
               {db::TypeFloat, -1, -1}};
  for (std::size_t i = 0; i < std::size(wants); i++) {
    auto* c = dyn_cast<ast::FuncCastExpr>(s->Fields->Fields[i]->Expr);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c->Tp->GetType(), wants[i].tp) << i;
    EXPECT_EQ(c->Tp->GetFlen(), wants[i].flen) << i;
    EXPECT_EQ(c->Tp->GetDecimal(), wants[i].decimal) << i;
  }
  // -d::FLOAT casts the negation.
  auto* neg = dyn_cast<ast::FuncCastExpr>(s->Fields->Fields[3]->Expr);
  EXPECT_NE(dyn_cast<ast::UnaryOperationExpr>(neg->Expr), nullptr);

  TargetParse ob(common::constant::OCEAN_BASE_ORACLE);
  r = ob.Parse("SELECT a::int; SELECT 1");
  EXPECT_TRUE(r.stmts.empty());
  EXPECT_NE(r.err.Text().find("1149"), std::string::npos) << r.err.Text();
}

// A :: chain prints as nested casts that the MySQL grammar reads back; a
// VARCHAR becomes CHAR, as MySQL casts to no VARCHAR.
TEST_F(CallsTest, DoubleColonCastsPrintAsCastsThatReadBack) {
  struct Case {
    std::string_view sql, printed;
  } cases[] = {
      {"SELECT b::VARCHAR", "SELECT CAST(b AS char)"},
      {"SELECT b::VARCHAR::NUMERIC(10,2) FROM t",
       "SELECT CAST(CAST(b AS char) AS numeric(10,2)) FROM t"},
      {"SELECT b::VARCHAR(10)::INT", "SELECT CAST(CAST(b AS char(10)) AS int)"},
  };
  for (const Case& c : cases) {
    TargetParse brevane(common::constant::BREVANE_MYSQL);
    ParseResult r = brevane.Parse(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    for (int32_t target : {common::constant::BREVANE_MYSQL, common::constant::MYSQL}) {
      EXPECT_EQ(testing::Print(r.stmts[0], target), c.printed) << c.sql << " for " << target;
    }
    ParseResult again = parser.ParseSQL(c.printed);
    ASSERT_FALSE(again.err) << c.printed << ": " << again.err.Text();
    ASSERT_EQ(again.stmts.size(), 1u) << c.printed;
    EXPECT_EQ(testing::Print(again.stmts[0]), c.printed);
  }
}

TEST_F(CallsTest, ColumnTypes) {
  struct Case {
    std::string_view type;
    uint8_t tp;
    int64_t flen, decimal;
  } cases[] = {
      {"INT(11) UNSIGNED", db::TypeUnsigned, -1, -1},
      {"INT(11)", db::TypeInt, -1, -1},
      {"MEDIUMINT(8)", db::TypeInt24, -1, -1},
      {"BIGINT(20)", db::TypeLonglong, 20, -1},
      {"BIT", db::TypeBit, 1, -1},
      {"BIT(8)", db::TypeBit, 8, -1},
      {"DECIMAL(10,2)", db::TypeNewDecimal, 10, 2},
      {"NUMBER(*,2)", db::TypeNumber, -1, 2},
      {"NUMBER(*)", db::TypeNumber, -1, -1},
      {"DOUBLE(5,2)", db::TypeDouble, 5, 2},
      {"DOUBLE PRECISION", db::TypeDouble, -1, -1},
      {"REAL", db::TypeReal, -1, -1},
      {"FLOAT(53)", db::TypeFloat, 53, -1},
      {"DATETIME", db::TypeDatetime, 19, -1},
      {"DATETIME(3)", db::TypeDatetime, 23, 3},
      {"DATETIME(0)", db::TypeDatetime, 19, 0},
      {"TIME(6)", db::TypeDuration, 17, 6},
      {"TIMESTAMP(2) WITH LOCAL TIME ZONE", db::TypeTimestampWithLocalTimeZone, 22, 2},
      {"YEAR(4)", db::TypeYear, 4, -1},
      {"CHAR(10)", db::TypeChar, 10, -1},
      {"CHAR", db::TypeChar, -1, -1},
      {"NVARCHAR(30)", db::TypeVarchar, 30, -1},
      {"TEXT(100)", db::TypeText, 100, -1},
      {"LONG VARBINARY", db::TypeMediumBlob, -1, -1},
      {"JSON", db::TypeJSON, -1, 0},
  };
  for (const Case& c : cases) {
    const common::types::FieldType* ft = CastType(c.type);
    if (ft == nullptr) continue;
    EXPECT_EQ(ft->GetType(), c.tp) << c.type;
    EXPECT_EQ(ft->GetFlen(), c.flen) << c.type;
    EXPECT_EQ(ft->GetDecimal(), c.decimal) << c.type;
  }
  EXPECT_EQ(CastType("INT(11) UNSIGNED")->GetFlag(), 0u);
  EXPECT_EQ(CastType("VARCHAR(20 BYTE)")->GetFlag(), db::ByteFlag);
  EXPECT_EQ(CastType("CHAR(5 CHAR)")->GetFlag(), db::CharFlag);
  EXPECT_EQ(CastType("CHAR(10 CHAR) BINARY")->GetFlag(), db::CharFlag | db::BinaryFlag);
  const auto* bin = CastType("CHAR(10) CHARACTER SET utf8mb4 BINARY");
  EXPECT_EQ(bin->GetCharset(), "utf8mb4");
  EXPECT_EQ(bin->GetFlag(), db::BinaryFlag);
  bin = CastType("CHAR(10) BINARY CHARSET latin1");
  EXPECT_EQ(bin->GetCharset(), "latin1");
  EXPECT_EQ(bin->GetFlag(), db::BinaryFlag);
  const auto* vb = CastType("VARBINARY(16)");
  EXPECT_EQ(vb->GetCollate(), "binary");
  EXPECT_EQ(vb->GetFlag(), db::BinaryFlag);
  const auto* tb = CastType("TEXT BYTE");
  EXPECT_EQ(tb->GetCollate(), "binary");
  EXPECT_EQ(tb->GetFlag(), db::BinaryFlag);
  const auto* ta = CastType("TEXT ASCII");
  EXPECT_EQ(ta->GetCharset(), "latin1");
  EXPECT_EQ(ta->GetFlag(), 0u);
  const auto* json = CastType("JSON");
  EXPECT_EQ(json->GetCharset(), "binary");
  EXPECT_EQ(json->GetFlag(), 0u);
  const auto* set = CastType("SET('a ', 'bc')");
  ASSERT_EQ(set->GetElems().size(), 2u);
  EXPECT_EQ(set->GetElems()[0], "a");
  EXPECT_EQ(set->GetElems()[1], "bc");
  EXPECT_EQ(set->GetFlen(), 4);
  EXPECT_EQ(CastType("SET(0x41)")->GetElems()[0], "A");
  // NCHAR out of range keeps no length; NCHAR VARYING keeps it.
  EXPECT_EQ(CodeOf("SELECT CAST(x AS NCHAR(1001))"), 1149);
  EXPECT_EQ(CodeOf("SELECT CAST(x AS NCHAR VARYING(2001))"), 1149);
}

TEST_F(CallsTest, UnsignedMarksOnlyTheTargetWhoseRowSaysSo) {
  struct Case {
    std::string_view type;
    uint64_t flag;
  } cases[] = {
      {"INT(11) UNSIGNED", db::UnsignedFlag},    {"TINYINT ZEROFILL", db::UnsignedFlag},
      {"INT SIGNED UNSIGNED", db::UnsignedFlag}, {"SMALLINT SIGNED", 0},
      {"BIGINT(20) UNSIGNED", db::UnsignedFlag}, {"DECIMAL(5) UNSIGNED", 0},
  };
  TargetParse dm(common::constant::DM);
  for (const Case& c : cases) {
    std::string sql = "CREATE TABLE t (x ";
    sql += c.type;
    sql += ")";
    ParseResult r = dm.Parse(sql);
    ASSERT_FALSE(r.err) << sql << ": " << r.err.Text();
    auto* col = dyn_cast<ast::CreateTableStmt>(r.stmts[0])->Cols[0];
    EXPECT_EQ(col->Tp->GetFlag(), c.flag) << c.type;
  }
}

// A cast target written UNSIGNED (or ZEROFILL) casts to UNSIGNED on every
// target: the column flag of DM never decides a cast's meaning.
TEST_F(CallsTest, UnsignedIntegerCastTargetsCastToUnsigned) {
  for (int32_t target : {common::constant::MYSQL, common::constant::DM}) {
    TargetParse tp(target);
    for (std::string_view type :
         {"INT(11) UNSIGNED", "TINYINT ZEROFILL", "INT SIGNED UNSIGNED", "BIGINT(20) UNSIGNED"}) {
      std::string sql = "SELECT CAST(x AS " + std::string(type) + ")";
      ParseResult r = tp.Parse(sql);
      ASSERT_FALSE(r.err) << sql << ": " << r.err.Text();
      auto* cast = dyn_cast<ast::FuncCastExpr>(
          dyn_cast<ast::SelectStmt>(r.stmts[0])->Fields->Fields[0]->Expr);
      EXPECT_EQ(cast->Tp->GetType(), db::TypeUnsigned) << sql << " for " << target;
    }
  }
}

TEST_F(CallsTest, TypeErrors) {
  struct Case {
    std::string_view type;
    std::string_view message;
    bool stops;  // no statement is built
  } cases[] = {
      {"DOUBLE(5)", "1149", true},
      {"REAL(5,2)", "1149", true},
      {"FLOAT(127)", "1149", false},
      {"FLOAT(0)", "1149", false},
      {"FLOAT(7,3)", "1149", false},
      {"CHAR(0)", "1149", false},
      {"CHAR(2001)", "1149", false},
      {"YEAR(2)", "Supports only YEAR or YEAR(4) column", true},
      {"INTERVAL YEAR(10) TO MONTH", "1149", false},
      {"INTERVAL DAY(2) TO SECOND(10)", "1149", false},
      // A length beyond the signed range is no length at all.
      {"VARCHAR(18446744073709551615)", "1149", true},
      {"CHAR(9223372036854775808 BYTE)", "1149", true},
      {"CHAR(9223372036854775808 CHAR)", "1149", true},
      {"DECIMAL(9223372036854775808, 2)", "1149", true},
      {"NUMBER(5, 9223372036854775808)", "1149", true},
      {"NUMBER(*, 9223372036854775808)", "1149", true},
  };
  for (const Case& c : cases) {
    std::string sql = "SELECT CAST(x AS ";
    sql += c.type;
    sql += ")";
    EXPECT_NE(ErrorOf(sql).find(c.message), std::string::npos) << c.type << ": " << ErrorOf(sql);
  }
  EXPECT_EQ(CastType("VARCHAR(9223372036854775807)")->GetFlen(), INT64_MAX);
}

TEST_F(CallsTest, AggregatesAndDistinct) {
  struct Case {
    std::string_view expr;
    std::string_view f;
    std::string_view args;
    bool distinct;
  } cases[] = {
      {"COUNT(*)", "COUNT", "1", false},
      {"COUNT(DISTINCT a)", "COUNT", "a", true},
      {"COUNT(ALL a)", "COUNT", "a", false},
      {"COUNT(DISTINCT ALL a)", "COUNT", "a", true},
      {"count(a)", "count", "a", false},
      {"STD(a)", "stddev_pop", "a", false},
      {"stddev_pop(a)", "stddev_pop", "a", false},
      {"STDDEV(a)", "STDDEV", "a", false},
      {"VAR_POP(a)", "var_pop", "a", false},
      {"max(a)", "max", "a", false},
      {"BIT_OR(ALL a)", "BIT_OR", "a", false},
      {"JSON_OBJECTAGG(ALL k, v)", "JSON_OBJECTAGG", "k|v", false},
      {"GROUP_CONCAT(a)", "GROUP_CONCAT", "a|','", false},
      {"GROUP_CONCAT(a, b ORDER BY c SEPARATOR ';')", "GROUP_CONCAT", "a|b|';'", false},
      {"APPROX_COUNT_DISTINCT(a, b)", "APPROX_COUNT_DISTINCT", "a|b", false},
      {"LISTAGG(DISTINCT a)", "LISTAGG", "a", true},
  };
  for (const Case& c : cases) {
    auto* g = ExprAs<ast::AggregateFuncExpr>(c.expr);
    if (g == nullptr) continue;
    EXPECT_EQ(g->F, c.f) << c.expr;
    EXPECT_EQ(ArgsOf(g->Args), c.args) << c.expr;
    EXPECT_EQ(g->Distinct, c.distinct) << c.expr;
  }
  EXPECT_NE(ExprAs<ast::AggregateFuncExpr>("GROUP_CONCAT(a ORDER BY c)")->Order, nullptr);
  auto* within = ExprAs<ast::AggregateFuncExpr>("RANK(1) WITHIN GROUP (ORDER BY a)");
  ASSERT_NE(within, nullptr);
  EXPECT_TRUE(within->WithinGroup);
  EXPECT_NE(within->Order, nullptr);
  EXPECT_NE(ExprAs<ast::AggregateFuncExpr>(
                "PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY a) OVER (PARTITION BY b)")
                ->Spec,
            nullptr);
  EXPECT_TRUE(ExprAs<ast::AggregateFuncExpr>("LISTAGG(a ON OVERFLOW TRUNCATE)")->Overflow);
  // A column named like an aggregate stays a column.
  EXPECT_NE(ExprAs<core::ColumnNameExpr>("max FROM t"), nullptr);
  // With a window the call is a window call holding its own window.
  auto* w = ExprAs<ast::WindowFuncExpr>("SUM(a) OVER (PARTITION BY b)");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->F, "SUM");
  ASSERT_NE(w->Spec, nullptr);
  EXPECT_NE(w->Spec->PartitionBy, nullptr);
  EXPECT_NE(ExprAs<ast::WindowFuncExpr>("GROUP_CONCAT(a) OVER ()"), nullptr);
  // The window form has no place for GROUP_CONCAT's ORDER BY.
  EXPECT_EQ(CodeOf("SELECT GROUP_CONCAT(a ORDER BY b) OVER (PARTITION BY c) FROM t"), 1149);
}

TEST_F(CallsTest, WindowCallsAndSpecifications) {
  auto* rn = ExprAs<ast::WindowFuncExpr>("ROW_NUMBER() OVER w FROM t");
  ASSERT_NE(rn, nullptr);
  EXPECT_EQ(rn->Spec->Name.O, "w");
  EXPECT_TRUE(rn->Spec->OnlyAlias);
  auto* ref = ExprAs<ast::WindowFuncExpr>("row_number() OVER (w) FROM t");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->F, "row_number");
  EXPECT_EQ(ref->Spec->Ref.O, "w");
  EXPECT_TRUE(ref->Spec->Name.O.empty());
  EXPECT_FALSE(ref->Spec->OnlyAlias);

  struct Case {
    std::string_view expr;
    std::string_view args;
    bool ignoreNull, fromLast;
  } cases[] = {
      {"LEAD(a, 2, 0) IGNORE NULLS OVER (ORDER BY b)", "a|2|0", true, false},
      {"LEAD(a) OVER ()", "a", false, false},
      {"NTH_VALUE(a, 3) FROM LAST RESPECT NULLS OVER ()", "a|3", false, true},
      {"NTILE(4) OVER ()", "4", false, false},
      {"PERCENTILE_CONT() OVER ()", "", false, false},
  };
  for (const Case& c : cases) {
    auto* w = ExprAs<ast::WindowFuncExpr>(c.expr);
    if (w == nullptr) continue;
    EXPECT_EQ(ArgsOf(w->Args), c.args) << c.expr;
    EXPECT_EQ(w->IgnoreNull, c.ignoreNull) << c.expr;
    EXPECT_EQ(w->FromLast, c.fromLast) << c.expr;
  }
  auto* lag = ExprAs<ast::WindowFuncExpr>("LAG(a, ?) OVER ()");
  ASSERT_NE(lag, nullptr);
  EXPECT_EQ(static_cast<common::valueop::ParamMarkerExpr*>(lag->Args[1])->Offset, 14);

  auto* s = One<ast::SelectStmt>(
      "SELECT 1 FROM t WINDOW w AS (PARTITION BY a ORDER BY b ROWS 2 PRECEDING), W2 AS (w ORDER BY "
      "c)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->WindowSpecs().size(), 2u);
  ast::WindowSpec* w = s->WindowSpecs()[0];
  EXPECT_EQ(w->Name.O, "w");
  EXPECT_NE(w->PartitionBy, nullptr);
  EXPECT_NE(w->OrderBy, nullptr);
  ASSERT_NE(w->Frame, nullptr);
  EXPECT_EQ(w->Frame->Type, ast::Rows);
  EXPECT_EQ(w->Frame->Extent.Start->Type, ast::Preceding);
  EXPECT_EQ(Print(w->Frame->Extent.Start->Expr), "2");
  EXPECT_EQ(w->Frame->Extent.End->Type, ast::CurrentRow);
  EXPECT_EQ(s->WindowSpecs()[1]->Name.O, "W2");
  EXPECT_EQ(s->WindowSpecs()[1]->Name.L, "w2");
  EXPECT_EQ(s->WindowSpecs()[1]->Ref.O, "w");
  EXPECT_EQ(s->WindowSpecs()[1]->Frame, nullptr);

  // PRECEDING is at byte 37 and FOLLOWING at byte 53 of the text.
  auto* g = ExprAs<ast::WindowFuncExpr>("SUM(a) OVER (GROUPS BETWEEN ? PRECEDING AND ? FOLLOWING)");
  ASSERT_NE(g, nullptr);
  ast::FrameClause* f = g->Spec->Frame;
  EXPECT_EQ(f->Type, ast::Groups);
  EXPECT_EQ(static_cast<common::valueop::ParamMarkerExpr*>(f->Extent.Start->Expr)->Offset, 37);
  EXPECT_EQ(static_cast<common::valueop::ParamMarkerExpr*>(f->Extent.End->Expr)->Offset, 53);
  auto* r = ExprAs<ast::WindowFuncExpr>(
      "SUM(a) OVER (RANGE BETWEEN INTERVAL 1 DAY PRECEDING AND UNBOUNDED FOLLOWING)");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Spec->Frame->Type, ast::Ranges);
  EXPECT_EQ(r->Spec->Frame->Extent.Start->Unit, ast::TimeUnitDay);
  EXPECT_TRUE(r->Spec->Frame->Extent.End->UnBounded);
  EXPECT_EQ(r->Spec->Frame->Extent.End->Type, ast::Following);
  // Each call holds its own copy of the window.
  auto* two = One<ast::SelectStmt>("SELECT SUM(a) OVER w, SUM(b) OVER w FROM t WINDOW w AS ()");
  ASSERT_NE(two, nullptr);
  EXPECT_NE(dyn_cast<ast::WindowFuncExpr>(two->Fields->Fields[0]->Expr)->Spec,
            dyn_cast<ast::WindowFuncExpr>(two->Fields->Fields[1]->Expr)->Spec);
}

TEST_F(CallsTest, PivotAndUnpivot) {
  auto* s = One<ast::SelectStmt>(
      "SELECT * FROM t PIVOT (SUM(amount) AS s FOR month IN (1 AS jan, 2 AS feb, 3))");
  ASSERT_NE(s, nullptr);
  auto* ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  ASSERT_NE(ts, nullptr);
  EXPECT_TRUE(ts->TableSourcePivot);
  core::PivotClause* pc = dyn_cast<core::TableName>(ts->Source)->PivotClause();
  ASSERT_NE(pc, nullptr);
  ASSERT_EQ(pc->PivotAggList.size(), 1u);
  EXPECT_NE(dyn_cast<ast::AggregateFuncExpr>(pc->PivotAggList[0]->Expr), nullptr);
  EXPECT_EQ(pc->PivotAggList[0]->OptAs.O, "s");
  ASSERT_EQ(pc->ForColumnList.size(), 1u);
  EXPECT_EQ(pc->ForColumnList[0]->Name.O(), "month");
  ASSERT_EQ(pc->PivotInExprList.size(), 3u);
  EXPECT_EQ(pc->PivotInExprList[1]->OptAs.O, "feb");
  EXPECT_TRUE(pc->PivotInExprList[2]->OptAs.O.empty());

  s = One<ast::SelectStmt>("SELECT * FROM t UNPIVOT (amount FOR month IN (jan, feb))");
  ASSERT_NE(s, nullptr);
  ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  EXPECT_FALSE(ts->TableSourcePivot);
  core::UnpivotClause* uc = dyn_cast<core::TableName>(ts->Source)->UnpivotClause();
  ASSERT_NE(uc, nullptr);
  EXPECT_EQ(uc->UnpivotColumnList[0]->Name.O(), "amount");
  EXPECT_EQ(uc->UnpivotInColumnList.size(), 2u);

  // The pivot aggregate must be an aggregate call.
  EXPECT_NE(ErrorOf("SELECT * FROM t PIVOT (amount FOR month IN (1))").find("在第 1 行"),
            std::string::npos);
}

TEST_F(CallsTest, DeepCallsAndLongCaseEndWithTheDepthErrorOrParse) {
  std::string deep = "SELECT ";
  for (int i = 0; i < 100000; i++) deep += "f(";
  deep += "1";
  deep.append(100000, ')');
  EXPECT_NE(ErrorOf(deep).find("1149"), std::string::npos);

  std::string whens = "SELECT CASE";
  for (int i = 0; i < 100000; i++) whens += " WHEN a THEN 1";
  whens += " END";
  ParseResult r = parser.ParseSQL(whens);
  if (r.err) {
    EXPECT_NE(r.err.Text().find("1149"), std::string::npos) << r.err.Text();
  } else {
    ASSERT_EQ(r.stmts.size(), 1u);
    auto* c =
        dyn_cast<ast::CaseExpr>(dyn_cast<ast::SelectStmt>(r.stmts[0])->Fields->Fields[0]->Expr);
    EXPECT_EQ(c->WhenClauses.size(), 100000u);
  }
  // 300 nested calls parse.
  std::string ok = "SELECT ";
  for (int i = 0; i < 300; i++) ok += "f(";
  ok += "1";
  ok.append(300, ')');
  EXPECT_FALSE(parser.ParseSQL(ok).err);
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser
