// Function calls, CASE and CAST, data types, aggregates, windows and
// analytic functions, checked through the tree shapes the grammar builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/trees.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/test_util.h"

namespace quorin::oracle_parser {
namespace {

namespace db = common::dbbase;
using core::dyn_cast;
using core::ExprNode;

std::string CallShape(ExprNode* e);

std::string ListShape(const core::List<ExprNode*>& l) {
  std::string out;
  for (std::size_t i = 0; i < l.size(); i++) {
    if (i) out += ",";
    out += CallShape(l[i]);
  }
  return out;
}

// Calls by name(args); columns by dotted name; literals by their text; units
// and TRIM directions by keyword.
std::string CallShape(ExprNode* e) {
  std::string out;
  if (e == nullptr) return "null";
  if (auto* c = dyn_cast<core::ColumnNameExpr>(e)) return c->Name->OrigColName();
  if (dyn_cast<core::ParamMarkerExpr>(e)) return "?";
  if (auto* v = dyn_cast<common::valueop::ValueExpr>(e)) {
    common::valueop::Value val = v->GetValue();
    if (const auto* text = std::get_if<std::string_view>(&val.v)) {
      out.append("'").append(*text).append("'");
      return out;
    }
    v->Format(out);
    return out;
  }
  if (auto* u = dyn_cast<ast::TimeUnitExpr>(e)) return std::string(ast::String(u->Unit));
  if (auto* t = dyn_cast<ast::TrimDirectionExpr>(e)) return std::string(ast::String(t->Direction));
  if (auto* f = dyn_cast<ast::FuncCallExpr>(e)) {
    out.append(f->FnName.O).append("(").append(ListShape(f->Args)).append(")");
    return out;
  }
  if (auto* a = dyn_cast<ast::AggregateFuncExpr>(e)) {
    out.append("agg:").append(a->F).append("(").append(ListShape(a->Args)).append(")");
    return out;
  }
  if (auto* w = dyn_cast<ast::WindowFuncExpr>(e)) {
    out.append("win:").append(w->F).append("(").append(ListShape(w->Args)).append(")");
    return out;
  }
  if (auto* p = dyn_cast<ast::ParenthesesExpr>(e)) {
    out.append("[").append(CallShape(p->Expr)).append("]");
    return out;
  }
  return "<other>";
}

class CallsTest : public testing::ParserTest {
 protected:
  ExprNode* Expr(std::string_view sql) {
    ParseExprResult r = parser.ParseExpr(sql, "", "");
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    return r.expr;
  }
  template <class T>
  T* ExprAs(std::string_view sql) {
    ExprNode* e = Expr(sql);
    auto* t = e ? dyn_cast<T>(e) : nullptr;
    EXPECT_NE(t, nullptr) << sql;
    return t;
  }
  // The type of CAST(x AS type).
  const common::types::FieldType* TypeOf(std::string_view type) {
    std::string sql = "CAST(x AS ";
    sql.append(type).append(")");
    auto* c = ExprAs<ast::FuncCastExpr>(sql);
    return c ? c->Tp : nullptr;
  }
};

TEST_F(CallsTest, CallShapes) {
  struct Case {
    std::string_view sql;
    std::string shape;
  } cases[] = {
      {"Left('abc', 2)", "Left('abc',2)"},
      {"IF(a, 1, 2)", "IF(a,1,2)"},
      {"NOW()", "NOW()"},
      {"CURRENT_DATE", "CURRENT_DATE()"},
      {"CURRENT_DATE()", "CURRENT_DATE()"},
      {"CURRENT_TIMESTAMP(3)", "CURRENT_TIMESTAMP(3)"},
      {"CURRENT_TIMESTAMP()", "CURRENT_TIMESTAMP()"},
      {"SYSDATE", "SYSDATE()"},
      {"SYSTIMESTAMP", "SYSTIMESTAMP()"},
      {"SYSDATE(3)", "SYSDATE(3)"},
      {"CHAR(65, 66)", "char_func(65,66,NULL)"},
      {"CHAR(65 USING UTF8MB3)", "char_func(65,'utf8')"},
      {"DATE '2024-01-31'", "'veza`.(dateliteral('2024-01-31')"},
      {"INSERT(s, 1, 2, 'x')", "insert_func(s,1,2,'x')"},
      {"CONNECT_BY_ROOT t.name", "connect_by_root(t.name)"},
      {"CONNECT_BY_ROOT (name)", "connect_by_root(name)"},
      {"SUBSTR(s, 2)", "SUBSTR(s,2)"},
      {"substring(s FROM 2)", "substring(s,2)"},
      {"MID(s, 2, 3)", "MID(s,2,3)"},
      {"TRIM(s)", "TRIM(s)"},
      {"TRIM('x' FROM s)", "TRIM(s,'x')"},
      {"TRIM(LEADING FROM s)", "TRIM(s,' ',LEADING)"},
      {"TRIM(TRAILING 'x' FROM s)", "TRIM(s,'x',TRAILING)"},
      {"EXTRACT(YEAR FROM d)", "EXTRACT(YEAR,d)"},
      {"TIMESTAMPDIFF(MONTH, a, b)", "TIMESTAMPDIFF(MONTH,a,b)"},
      {"ADDDATE(d, 3)", "ADDDATE(d,3,DAY)"},
      {"ADDDATE(d, INTERVAL 3 HOUR)", "ADDDATE(d,3,HOUR)"},
      {"DATE_SUB(d, INTERVAL 2 MONTH)", "DATE_SUB(d,2,MONTH)"},
      {"POSITION('a' IN s)", "POSITION('a',s)"},
      {"TRANSLATE(s, 'ab', 'cd')", "TRANSLATE(s,'ab','cd')"},
      {"NVL(a, 0)", "NVL(a,0)"},
      {"DECODE(a, 1, 'x', 'y')", "DECODE(a,1,'x','y')"},
      {"TO_CHAR(d, 'YYYY')", "TO_CHAR(d,'YYYY')"},
      {"my_func()", "my_func()"},
      {"pkg.VALUE(1)", "VALUE(1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CallShape(Expr(c.sql)), c.shape) << c.sql;
}

TEST_F(CallsTest, GenericCallNamesAndTypes) {
  struct Case {
    std::string_view sql;
    ast::FuncCallExprType tp;
    std::string_view schema;
  } cases[] = {
      {"pkg.my_func(1)", ast::FuncCallExprTypeGeneric, "pkg"},
      {"pkg.STATUS(1)", ast::FuncCallExprTypeKeyword, "pkg"},
      {"pkg.status(1)", ast::FuncCallExprTypeGeneric, "pkg"},
      {"NVL(a, 0)", ast::FuncCallExprTypeKeyword, ""},
  };
  for (const Case& c : cases) {
    auto* f = ExprAs<ast::FuncCallExpr>(c.sql);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Tp, c.tp) << c.sql;
    EXPECT_EQ(f->Schema.O, c.schema) << c.sql;
  }
  auto* quoted = ExprAs<ast::FuncCallExpr>("\"MyFunc\"(1)");
  ASSERT_NE(quoted, nullptr);
  EXPECT_EQ(quoted->FnName.O, "MyFunc");
}

TEST_F(CallsTest, CallSyntaxErrors) {
  for (std::string_view sql : {
           "SELECT USER() FROM dual",
           "SELECT USER (x) FROM dual",
           "SELECT STATUS(1) FROM dual",
           "SELECT VALUE(1) FROM dual",
           "SELECT ROW_NUMBER() FROM dual",
           "SELECT LAG(x, -1) OVER (ORDER BY d) FROM dual",
           "SELECT LAG(x, n) OVER (ORDER BY d) FROM dual",
           "SELECT NTILE(2 + 2) OVER (ORDER BY d) FROM dual",
           "SELECT NTH_VALUE(x, 2) IGNORE NULLS FROM LAST OVER (ORDER BY d) FROM dual",
           "SELECT BIT_AND(DISTINCT x) FROM t",
           "SELECT JSON_ARRAYAGG(DISTINCT x) FROM t",
           "SELECT APPROX_COUNT_DISTINCT(x) OVER () FROM t",
           "SELECT WM_CONCAT(x) OVER () FROM t",
           "SELECT RANK(3) WITHIN GROUP (ORDER BY x) OVER () FROM t",
           "SELECT SUM(x) OVER (ROWS 3 FOLLOWING) FROM t",
       }) {
    EXPECT_TRUE(IsSyntaxError(sql)) << sql << ": " << ErrorOf(sql);
  }
  // DATE_ADD takes an INTERVAL operand.
  EXPECT_TRUE(IsErrSyntax("SELECT DATE_ADD(d, 3) FROM dual"));
}

TEST_F(CallsTest, JsonObjectArguments) {
  auto* f = ExprAs<ast::FuncCallExpr>("JSON_OBJECT(KEY 'a' VALUE 1, 'b' VALUE 2, 'c' :x 3, d)");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FnName.O, "json_object");
  ASSERT_EQ(f->JsonArgs.size(), 4u);
  EXPECT_TRUE(f->JsonArgs[0]->IsKeyValueFlag && f->JsonArgs[0]->IsExistKeyFlag);
  EXPECT_TRUE(f->JsonArgs[1]->IsKeyValueFlag && !f->JsonArgs[1]->IsExistKeyFlag);
  EXPECT_FALSE(f->JsonArgs[2]->IsKeyValueFlag);
  EXPECT_EQ(CallShape(f->JsonArgs[2]->Value), "3");
  EXPECT_EQ(f->JsonArgs[3]->Value, nullptr);
  auto* empty = ExprAs<ast::FuncCallExpr>("JSON_OBJECT()");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->JsonArgs.empty() && empty->Args.empty());
}

TEST_F(CallsTest, IntervalLiterals) {
  auto* ym = ExprAs<ast::IntervalFuncCallExpr>("INTERVAL '1-2' YEAR TO MONTH");
  ASSERT_NE(ym, nullptr);
  EXPECT_EQ(ym->UnitToLeft, ast::TimeUnitYear);
  EXPECT_EQ(ListShape(ym->ArgsUnitToLeft), "2");
  EXPECT_EQ(ym->UnitToRight, ast::TimeUnitMonth);
  EXPECT_TRUE(ym->ArgsUnitToRight.empty());
  EXPECT_EQ(CallShape(ym->Args), "'1-2'");
  auto* ds = ExprAs<ast::IntervalFuncCallExpr>("INTERVAL '3 04:05:06' DAY(3) TO SECOND(2)");
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(ListShape(ds->ArgsUnitToLeft), "3");
  EXPECT_EQ(ListShape(ds->ArgsUnitToRight), "2");
  // A column amount stays the column, so the literal prints.
  auto* col = ExprAs<ast::IntervalFuncCallExpr>("INTERVAL n DAY TO SECOND");
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(CallShape(col->Args), "n");
  EXPECT_EQ(testing::Print(col), "INTERVAL n DAY(2) TO SECOND(6)");
  EXPECT_TRUE(IsErrSyntax("SELECT INTERVAL '1' DAY(10) TO SECOND FROM dual"));
  EXPECT_TRUE(IsErrSyntax("SELECT INTERVAL '1' DAY TO SECOND(10) FROM dual"));
}

TEST_F(CallsTest, CharacterSets) {
  auto* f = ExprAs<ast::FuncCallExpr>("CONVERT(x USING UTF8MB3)");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->UsingCharSet);
  EXPECT_EQ(ListShape(f->Args), "x,'utf8'");
  EXPECT_NE(ErrorOf("SELECT CONVERT(x USING nosuchset) FROM dual")
                .find("Unknown character set: 'nosuchset'"),
            std::string::npos);
  EXPECT_NE(ErrorOf("SELECT CHAR(65 USING nosuchset) FROM dual")
                .find("Unknown character set: 'nosuchset'"),
            std::string::npos);
  auto* b = ExprAs<ast::FuncCallExpr>("CONVERT(x USING BINARY)");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(ListShape(b->Args), "x,'binary'");
}

TEST_F(CallsTest, ConvertTargets) {
  auto* typed = ExprAs<ast::FuncCallExpr>("CONVERT(x, CHAR(10))");
  ASSERT_NE(typed, nullptr);
  ASSERT_EQ(typed->Args.size(), 2u);
  auto* lit = dyn_cast<common::valueop::ValueExpr>(typed->Args[1]);
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->GetType().GetType(), db::TypeChar);
  EXPECT_EQ(lit->GetType().GetFlen(), 10);
  auto* two = ExprAs<ast::FuncCallExpr>("CONVERT(x, 'utf8', 'latin1')");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(ListShape(two->Args), "x,'utf8','latin1'");

  // The literal's value is the field type itself; only the two-argument
  // form types it.
  auto heldType = [](ExprNode* e) -> const common::types::FieldType* {
    auto* v = dyn_cast<common::valueop::ValueExpr>(e);
    if (v == nullptr) return nullptr;
    common::valueop::Value val = v->GetValue();
    const auto* i = std::get_if<common::valueop::Interface>(&val.v);
    const auto* ft = i ? std::get_if<const common::types::FieldType*>(&i->v) : nullptr;
    return ft ? *ft : nullptr;
  };
  const common::types::FieldType* held = heldType(typed->Args[1]);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetType(), db::TypeChar);
  EXPECT_EQ(held->GetFlen(), 10);
  auto* types = ExprAs<ast::FuncCallExpr>("CONVERT(x, CHAR(10), NUMBER(5, 2))");
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->Args.size(), 3u);
  for (std::size_t i : {1u, 2u}) {
    ASSERT_NE(heldType(types->Args[i]), nullptr) << i;
    EXPECT_EQ(dyn_cast<common::valueop::ValueExpr>(types->Args[i])->GetType().GetType(),
              db::TypeUnspecified)
        << i;
  }
  EXPECT_EQ(heldType(types->Args[2])->GetDecimal(), 2);
}

TEST_F(CallsTest, CaseAndCast) {
  auto* searched = ExprAs<ast::CaseExpr>("CASE WHEN a > 1 THEN 'x' END");
  ASSERT_NE(searched, nullptr);
  EXPECT_EQ(searched->Value, nullptr);
  EXPECT_EQ(searched->ElseClause, nullptr);
  ASSERT_EQ(searched->WhenClauses.size(), 1u);
  auto* simple = ExprAs<ast::CaseExpr>("CASE k WHEN 1 THEN 'a' WHEN 2 THEN 'b' ELSE 'c' END");
  ASSERT_NE(simple, nullptr);
  EXPECT_EQ(CallShape(simple->Value), "k");
  ASSERT_EQ(simple->WhenClauses.size(), 2u);
  EXPECT_EQ(CallShape(simple->WhenClauses[1]->Expr), "2");
  EXPECT_EQ(CallShape(simple->WhenClauses[1]->Result), "'b'");
  EXPECT_EQ(CallShape(simple->ElseClause), "'c'");

  auto* cast = ExprAs<ast::FuncCastExpr>("CAST(x AS NUMBER(10, 2))");
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->FunctionType, ast::CastFunction);
  EXPECT_FALSE(cast->ExplicitCharSet);
  EXPECT_EQ(cast->Tp->GetType(), db::TypeNumber);
  EXPECT_EQ(cast->Tp->GetFlen(), 10);
  EXPECT_EQ(cast->Tp->GetDecimal(), 2);
  EXPECT_EQ(TypeOf("SIGNED")->GetType(), db::TypeSigned);
  EXPECT_EQ(TypeOf("UNSIGNED")->GetType(), db::TypeUnsigned);
  // A string target has no field type to build.
  EXPECT_TRUE(IsErrSyntax("SELECT CAST(x AS 'text') FROM dual"));
}

TEST_F(CallsTest, DataTypes) {
  struct Case {
    std::string_view type;
    uint8_t tp;
    int64_t flen, decimal;
    uint64_t flag;
  } cases[] = {
      {"NUMBER", db::TypeNumber, -1, -1, 0},
      {"NUMBER(*)", db::TypeNumber, -1, -1, 0},
      {"NUMBER(*, 2)", db::TypeNumber, -1, 2, 0},
      {"NUMBER(10, 2)", db::TypeNumber, 10, 2, 0},
      {"INT(11) UNSIGNED ZEROFILL", db::TypeInt, -1, -1, 0},
      {"BIGINT(20)", db::TypeLonglong, 20, -1, 0},
      {"BIT", db::TypeBit, 1, -1, 0},
      {"BIT(8)", db::TypeBit, 8, -1, 0},
      {"FLOAT(126)", db::TypeFloat, 126, -1, 0},
      {"DOUBLE(10, 2)", db::TypeDouble, 10, 2, 0},
      {"VARCHAR2(100 BYTE)", db::TypeVarchar2, 100, -1, db::ByteFlag},
      {"VARCHAR2(100 CHAR)", db::TypeVarchar2, 100, -1, db::CharFlag},
      {"VARCHAR2(100000)", db::TypeVarchar2, 100000, -1, 0},
      {"CHAR(2000)", db::TypeChar, 2000, -1, 0},
      {"NVARCHAR2(2000)", db::TypeNVarchar2, 2000, -1, 0},
      {"RAW(2000)", db::TypeRAW, 2000, -1, 0},
      {"NVARCHAR(50)", db::TypeVarchar, 50, -1, 0},
      {"VARBINARY(16)", db::TypeVarchar, 16, -1, db::BinaryFlag},
      {"UROWID", db::TypeUrowid, 4000, -1, 0},
      {"JSON", db::TypeJSON, -1, 0, 0},
      {"TIMESTAMP", db::TypeTimestamp, 19, -1, 0},
      {"TIMESTAMP(0)", db::TypeTimestamp, 19, 0, 0},
      {"TIMESTAMP(6) WITH TIME ZONE", db::TypeTimestampTimeZone, 26, 6, 0},
      {"TIMESTAMP WITH LOCAL TIME ZONE", db::TypeTimestampWithLocalTimeZone, 19, -1, 0},
      {"TIME(3)", db::TypeDuration, 14, 3, 0},
      {"YEAR(4)", db::TypeYear, 4, -1, 0},
      {"INTERVAL DAY(3) TO SECOND(6)", db::TypeIntervalDay2Second, 3, 6, 0},
      {"INTERVAL YEAR TO MONTH", db::TypeIntervalYear2Month, -1, -1, 0},
      {"NATIONAL CHARACTER VARYING(10)", db::TypeVarchar, 10, -1, 0},
      {"LONG RAW", db::TypeLongRaw, -1, -1, 0},
  };
  for (const Case& c : cases) {
    const common::types::FieldType* ft = TypeOf(c.type);
    ASSERT_NE(ft, nullptr) << c.type;
    EXPECT_EQ(ft->GetType(), c.tp) << c.type;
    EXPECT_EQ(ft->GetFlen(), c.flen) << c.type;
    EXPECT_EQ(ft->GetDecimal(), c.decimal) << c.type;
    EXPECT_EQ(ft->GetFlag(), c.flag) << c.type;
  }
  const common::types::FieldType* vb = TypeOf("VARBINARY(16)");
  EXPECT_EQ(vb->GetCharset(), "binary");
  EXPECT_EQ(vb->GetCollate(), "binary");
}

TEST_F(CallsTest, DataTypeErrors) {
  auto cast = [](std::string_view type) {
    std::string sql = "SELECT CAST(x AS ";
    sql.append(type).append(") FROM dual");
    return sql;
  };
  for (std::string_view t : {"NUMBER(100, -1)", "VARCHAR2", "NUMBER(10, 2, 1)", "NCHAR(10 CHAR)",
                             "NVARCHAR2(10 BYTE)", "INTERVAL DAY TO MINUTE"}) {
    EXPECT_TRUE(IsSyntaxError(cast(t))) << t;
  }
  for (std::string_view t : {"CHAR(2001)", "CHAR(0)", "NCHAR(1001)", "FLOAT(127)", "FLOAT(0)",
                             "FLOAT(10, 2)", "REAL(10)", "DOUBLE(10)", "INTERVAL YEAR(10) TO MONTH",
                             // A length past the signed range is no length.
                             "VARCHAR2(18446744073709551615)", "NUMBER(9223372036854775808)"}) {
    EXPECT_TRUE(IsErrSyntax(cast(t))) << t;
  }
  parser.SetStrictDoubleTypeCheck(false);
  const common::types::FieldType* d = TypeOf("DOUBLE(10)");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetFlen(), 10);
  EXPECT_EQ(d->GetDecimal(), -1);
}

TEST_F(CallsTest, TypeMode) {
  ParseResult r = parser.ParseSQL("MODE_PLSQL_TYPE_NAME NUMBER(10,2)");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 1u);
  auto* s = dyn_cast<ast::SelectStmt>(r.stmts[0]);
  ASSERT_NE(s, nullptr);
  auto* c = dyn_cast<ast::FuncCastExpr>(s->Where);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(dyn_cast<ast::DefaultExpr>(c->Expr), nullptr);
  EXPECT_EQ(c->Tp->GetFlen(), 10);
  EXPECT_EQ(c->Tp->GetDecimal(), 2);
  ParseResult v = parser.ParseSQL("MODE_PLSQL_TYPE_NAME VARCHAR2");
  ASSERT_FALSE(v.err) << v.err.Text();
  EXPECT_NE(ErrorOf("MODE_PLSQL_TYPE_NAME YEAR(2)").find("Supports only YEAR or YEAR(4) column"),
            std::string::npos);
}

TEST_F(CallsTest, Aggregates) {
  auto* count = ExprAs<ast::AggregateFuncExpr>("COUNT(*)");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(ListShape(count->Args), "1");
  auto* counted = ExprAs<ast::WindowFuncExpr>("COUNT(*) OVER ()");
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(ListShape(counted->Args), "1");
  ASSERT_NE(counted->Spec, nullptr);
  EXPECT_TRUE(counted->Spec->IsEmpty());

  struct Case {
    std::string_view sql;
    std::string shape;
    bool distinct;
  } cases[] = {
      {"count(DISTINCT ALL x)", "agg:count(x)", true},
      {"count(ALL x)", "agg:count(x)", false},
      {"STD(x)", "agg:stddev_pop(x)", false},
      {"stddev_pop(x)", "agg:stddev_pop(x)", false},
      {"Var_Pop(x)", "agg:var_pop(x)", false},
      {"WM_CONCAT(DISTINCT x)", "agg:wm_concat(x)", true},
      {"BIT_AND(ALL x)", "agg:BIT_AND(x)", false},
      {"JSON_OBJECTAGG(ALL k, ALL v)", "agg:JSON_OBJECTAGG(k,v)", false},
      {"GROUP_CONCAT(a, b)", "agg:GROUP_CONCAT(a,b,',')", false},
      {"GROUP_CONCAT(DISTINCT a ORDER BY b SEPARATOR ';')", "agg:GROUP_CONCAT(a,';')", true},
      {"SUM(x) OVER (PARTITION BY y)", "win:SUM(x)", false},
      {"GROUP_CONCAT(a) OVER ()", "win:GROUP_CONCAT(a,',')", false},
      {"LISTAGG(x) OVER (PARTITION BY y)", "win:LISTAGG(x)", false},
      {"LISTAGG(x, ',')", "agg:LISTAGG(x,',')", false},
  };
  for (const Case& c : cases) {
    ExprNode* e = Expr(c.sql);
    EXPECT_EQ(CallShape(e), c.shape) << c.sql;
    bool distinct = false;
    if (auto* a = dyn_cast<ast::AggregateFuncExpr>(e)) distinct = a->Distinct;
    if (auto* w = dyn_cast<ast::WindowFuncExpr>(e)) distinct = w->Distinct;
    EXPECT_EQ(distinct, c.distinct) << c.sql;
  }
  auto* gc = ExprAs<ast::AggregateFuncExpr>("GROUP_CONCAT(a ORDER BY b)");
  ASSERT_NE(gc, nullptr);
  EXPECT_NE(gc->Order, nullptr);
  // The window node has no place for the ORDER BY.
  EXPECT_TRUE(IsErrSyntax("SELECT GROUP_CONCAT(a ORDER BY b) OVER () FROM t"));
}

TEST_F(CallsTest, OrderedSetAggregates) {
  auto* rank = ExprAs<ast::AggregateFuncExpr>("RANK(3) WITHIN GROUP (ORDER BY x)");
  ASSERT_NE(rank, nullptr);
  EXPECT_TRUE(rank->WithinGroup);
  EXPECT_NE(rank->Order, nullptr);
  auto* pc = ExprAs<ast::AggregateFuncExpr>(
      "PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER (PARTITION BY d)");
  ASSERT_NE(pc, nullptr);
  EXPECT_TRUE(pc->WithinGroup);
  EXPECT_NE(pc->Order, nullptr);
  ASSERT_NE(pc->Spec, nullptr);
  EXPECT_NE(pc->Spec->PartitionBy, nullptr);
  // An empty OVER () is still a window; without OVER there is none.
  for (std::string_view over : {" OVER ()", ""}) {
    std::string sql = std::string("PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x)").append(over);
    auto* e = ExprAs<ast::AggregateFuncExpr>(sql);
    ASSERT_NE(e, nullptr) << sql;
    EXPECT_EQ(testing::Print(e).ends_with(" OVER()"), !over.empty()) << testing::Print(e);
  }

  struct Case {
    std::string_view sql;
    bool overflow, within;
  } cases[] = {
      {"LISTAGG(x)", false, false},
      {"LISTAGG(x ON OVERFLOW ERROR) WITHIN GROUP (ORDER BY x)", false, true},
      {"LISTAGG(DISTINCT x, ',' ON OVERFLOW TRUNCATE) WITHIN GROUP (ORDER BY x)", true, true},
  };
  for (const Case& c : cases) {
    auto* l = ExprAs<ast::AggregateFuncExpr>(c.sql);
    ASSERT_NE(l, nullptr) << c.sql;
    EXPECT_EQ(l->Overflow, c.overflow) << c.sql;
    EXPECT_EQ(l->WithinGroup, c.within) << c.sql;
  }
}

TEST_F(CallsTest, Windows) {
  auto spec = [&](std::string_view sql) -> ast::WindowSpec* {
    auto* w = ExprAs<ast::WindowFuncExpr>(sql);
    return w ? w->Spec : nullptr;
  };
  ast::WindowSpec* named = spec("ROW_NUMBER() OVER w");
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->Name.O, "w");
  EXPECT_TRUE(named->OnlyAlias);
  ast::WindowSpec* ref = spec("RANK() OVER (w ORDER BY x)");
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->Ref.O, "w");
  EXPECT_TRUE(ref->Name.O.empty());
  EXPECT_NE(ref->OrderBy, nullptr);

  ast::WindowSpec* rows = spec("SUM(x) OVER (ORDER BY d ROWS UNBOUNDED PRECEDING)");
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(rows->Frame, nullptr);
  EXPECT_EQ(rows->Frame->Type, ast::Rows);
  EXPECT_EQ(rows->Frame->Extent.Start->Type, ast::Preceding);
  EXPECT_TRUE(rows->Frame->Extent.Start->UnBounded);
  EXPECT_EQ(rows->Frame->Extent.End->Type, ast::CurrentRow);

  ast::WindowSpec* range =
      spec("SUM(x) OVER (ORDER BY d RANGE BETWEEN INTERVAL 1 DAY PRECEDING AND CURRENT ROW)");
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->Frame->Type, ast::Ranges);
  EXPECT_EQ(CallShape(range->Frame->Extent.Start->Expr), "1");
  EXPECT_EQ(range->Frame->Extent.Start->Unit, ast::TimeUnitDay);
  EXPECT_EQ(range->Frame->Extent.End->Type, ast::CurrentRow);

  ast::WindowSpec* groups = spec("SUM(x) OVER (GROUPS BETWEEN 1 PRECEDING AND ? FOLLOWING)");
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(groups->Frame->Type, ast::Groups);
  EXPECT_EQ(CallShape(groups->Frame->Extent.End->Expr), "?");
  EXPECT_NE(spec("SUM(x) OVER (PARTITION BY a DESC NULLS FIRST)")->PartitionBy, nullptr);
  ASSERT_NE(spec("SUM(x) OVER (ROWS BETWEEN UNBOUNDED FOLLOWING AND UNBOUNDED PRECEDING)"),
            nullptr);
}

TEST_F(CallsTest, WindowClause) {
  ParseResult r = parser.ParseSQL(
      "SELECT RANK() OVER w1, SUM(x) OVER w3 FROM t WINDOW w1 AS (PARTITION BY a), w2 AS (w1 "
      "ORDER BY b)");
  ASSERT_FALSE(r.err) << r.err.Text();
  auto* s = dyn_cast<ast::SelectStmt>(r.stmts[0]);
  ASSERT_EQ(s->WindowSpecs().size(), 2u);
  EXPECT_EQ(s->WindowSpecs()[0]->Name.O, "w1");
  EXPECT_NE(s->WindowSpecs()[0]->PartitionBy, nullptr);
  EXPECT_EQ(s->WindowSpecs()[1]->Name.O, "w2");
  EXPECT_EQ(s->WindowSpecs()[1]->Ref.O, "w1");
  EXPECT_TRUE(dyn_cast<ast::SelectStmt>(parser.ParseSQL("SELECT 1 FROM t").stmts[0])
                  ->WindowSpecs()
                  .empty());
}

TEST_F(CallsTest, WindowFunctions) {
  struct Case {
    std::string_view sql;
    std::string shape;
    bool ignoreNull, fromLast;
  } cases[] = {
      {"ROW_NUMBER() OVER (ORDER BY x)", "win:ROW_NUMBER()", false, false},
      {"LAG(x) OVER (ORDER BY d)", "win:LAG(x)", false, false},
      {"LAG(x, 2) OVER (ORDER BY d)", "win:LAG(x,2)", false, false},
      {"LAG(x, 2, 0) OVER (ORDER BY d)", "win:LAG(x,2,0)", false, false},
      {"LAG(x, ?, 0) OVER (ORDER BY d)", "win:LAG(x,?,0)", false, false},
      {"NTILE(4) OVER (ORDER BY d)", "win:NTILE(4)", false, false},
      {"NTILE((2 + 2)) OVER (ORDER BY d)", "win:NTILE([<other>])", false, false},
      {"FIRST_VALUE(x) IGNORE NULLS OVER (ORDER BY d)", "win:FIRST_VALUE(x)", true, false},
      {"FIRST_VALUE(x) RESPECT NULLS OVER (ORDER BY d)", "win:FIRST_VALUE(x)", false, false},
      {"NTH_VALUE(x, 2) FROM LAST IGNORE NULLS OVER (ORDER BY d)", "win:NTH_VALUE(x,2)", true,
       true},
      {"NTH_VALUE(x, 2) FROM FIRST OVER (ORDER BY d)", "win:NTH_VALUE(x,2)", false, false},
  };
  for (const Case& c : cases) {
    auto* w = ExprAs<ast::WindowFuncExpr>(c.sql);
    ASSERT_NE(w, nullptr) << c.sql;
    EXPECT_EQ(CallShape(w), c.shape) << c.sql;
    EXPECT_EQ(w->IgnoreNull, c.ignoreNull) << c.sql;
    EXPECT_EQ(w->FromLast, c.fromLast) << c.sql;
  }
}

TEST_F(CallsTest, PivotAndUnpivot) {
  auto tableOf = [&](std::string_view sql) -> core::TableName* {
    ParseResult r = parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    if (r.stmts.empty()) return nullptr;
    auto* s = dyn_cast<ast::SelectStmt>(r.stmts[0]);
    auto* ts = dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
    return ts ? dyn_cast<core::TableName>(ts->Source) : nullptr;
  };
  core::TableName* t = tableOf("SELECT * FROM t PIVOT (SUM(x) AS s FOR c IN (1 AS one, 2)) p");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->PivotClause(), nullptr);
  core::PivotClause* pc = t->PivotClause();
  ASSERT_EQ(pc->PivotAggList.size(), 1u);
  EXPECT_EQ(pc->PivotAggList[0]->OptAs.O, "s");
  EXPECT_EQ(CallShape(pc->PivotAggList[0]->Expr), "agg:SUM(x)");
  ASSERT_EQ(pc->ForColumnList.size(), 1u);
  EXPECT_EQ(pc->ForColumnList[0]->OrigColName(), "c");
  ASSERT_EQ(pc->PivotInExprList.size(), 2u);
  EXPECT_EQ(pc->PivotInExprList[0]->OptAs.O, "one");
  EXPECT_TRUE(pc->PivotInExprList[1]->OptAs.O.empty());

  core::TableName* u = tableOf("SELECT * FROM s.t UNPIVOT (v FOR c IN (a, b))");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->PivotClause(), nullptr);
  ASSERT_NE(u->UnpivotClause(), nullptr);
  EXPECT_EQ(u->UnpivotClause()->UnpivotColumnList.size(), 1u);
  EXPECT_EQ(u->UnpivotClause()->ForColumnList.size(), 1u);
  EXPECT_EQ(u->UnpivotClause()->UnpivotInColumnList.size(), 2u);
  EXPECT_EQ(tableOf("SELECT * FROM t")->PivotClause(), nullptr);
}

TEST_F(CallsTest, SetStatements) {
  ParseResult r = parser.ParseSQL(
      "SET a = 1, b = 2, :c = 3; SET a.b := 'x'; SET a = ON, b = BINARY, c = DEFAULT");
  ASSERT_FALSE(r.err) << r.err.Text();
  ASSERT_EQ(r.stmts.size(), 3u);
  auto* s = dyn_cast<ast::SetStmt>(r.stmts[0]);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Variables.size(), 3u);
  std::string names;
  for (ast::VariableAssignment* v : s->Variables) {
    names.append(v->Name).append(v->IsSystem ? "+" : "-").append(CallShape(v->Value)).append(" ");
  }
  EXPECT_EQ(names, "a+1 b+2 c-3 ");
  EXPECT_EQ(dyn_cast<ast::SetStmt>(r.stmts[1])->Variables[0]->Name, "a.b");
  auto* words = dyn_cast<ast::SetStmt>(r.stmts[2]);
  EXPECT_EQ(CallShape(words->Variables[0]->Value), "'ON'");
  EXPECT_EQ(CallShape(words->Variables[1]->Value), "'BINARY'");
  EXPECT_NE(dyn_cast<ast::DefaultExpr>(words->Variables[2]->Value), nullptr);
  for (std::string_view sql : {"SET @a = 1", "SET @@a = 1", "SET :v = DEFAULT",
                               "SET TRANSACTION ISOLATION LEVEL READ COMMITTED"}) {
    EXPECT_TRUE(IsSyntaxError(sql)) << sql << ": " << ErrorOf(sql);
  }
}

TEST_F(CallsTest, Variables) {
  auto* at = ExprAs<ast::VariableExpr>("@v");
  auto* colon = ExprAs<ast::VariableExpr>(":v");
  ASSERT_NE(at, nullptr);
  ASSERT_NE(colon, nullptr);
  EXPECT_EQ(at->Name, "v");
  EXPECT_EQ(colon->Name, "v");
}

// Deep call nesting and long WHEN lists end with the depth error or parse;
// they never exhaust the stack.
// Levels of the deep call and arms of the long CASE: far past the depth
// limit; the sanitizer builds, many times slower, take a tenth.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDeepInput = 10000;
#else
constexpr int kDeepInput = 100000;
#endif

TEST_F(CallsTest, DeepInput) {
  std::string calls = "SELECT ";
  for (int i = 0; i < kDeepInput; i++) calls += "f(";
  calls += "1";
  calls.append(kDeepInput, ')');
  calls += " FROM dual";
  ParseResult deep = parser.ParseSQL(calls);
  EXPECT_TRUE(deep.stmts.empty());
  EXPECT_TRUE(deep.err);

  std::string cases = "SELECT CASE";
  for (int i = 0; i < kDeepInput; i++) cases += " WHEN a = 1 THEN 2";
  cases += " END FROM dual";
  ParseResult many = parser.ParseSQL(cases);
  ASSERT_FALSE(many.err) << many.err.Text();
  ASSERT_EQ(many.stmts.size(), 1u);
  auto* s = dyn_cast<ast::SelectStmt>(many.stmts[0]);
  auto* c = dyn_cast<ast::CaseExpr>(s->Fields->Fields[0]->Expr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->WhenClauses.size(), size_t{kDeepInput});
  std::string printed = testing::Print(s);
  EXPECT_GT(printed.size(), size_t{kDeepInput});
}

TEST_F(CallsTest, NthValuePrintsBackAsWritten) {
  ParseResult r =
      parser.ParseSQL("SELECT NTH_VALUE(sal, 2) FROM LAST IGNORE NULLS OVER (ORDER BY d) FROM emp");
  ASSERT_FALSE(r.err) << r.err.Text();
  EXPECT_EQ(testing::Print(r.stmts[0]),
            "SELECT NTH_VALUE(sal, 2) FROM LAST IGNORE NULLS OVER (ORDER BY d) FROM emp");
}

// Statements whose printed form once lost or moved a part: each prints as
// given here, and that text parses again and prints the same.
TEST_F(CallsTest, PrintsBackWhole) {
  struct Case {
    std::string_view sql;
    std::string_view printed;
  } cases[] = {
      {"SELECT CONVERT(x, CHAR(10)) FROM t", "SELECT CONVERT(x, char(10)) FROM t"},
      {"SELECT CONVERT(x, CHAR(10), VARCHAR(5)) FROM t",
       "SELECT CONVERT(x, char(10), varchar(5)) FROM t"},
      {"SELECT CONVERT(x, 'utf8', 'latin1') FROM t", "SELECT CONVERT(x, 'utf8', 'latin1') FROM t"},
      {"SELECT CONVERT(x USING utf8) FROM t", "SELECT CONVERT(x, 'utf8') FROM t"},
      {"SELECT GROUP_CONCAT(a ORDER BY b SEPARATOR ';') FROM t",
       "SELECT GROUP_CONCAT(a ORDER BY b SEPARATOR ';') FROM t"},
      {"SELECT group_concat(DISTINCT a, b ORDER BY c DESC, d) FROM t",
       "SELECT group_concat(DISTINCT a, b ORDER BY c DESC,d SEPARATOR ',') FROM t"},
      {"SELECT GROUP_CONCAT(a, b) FROM t", "SELECT GROUP_CONCAT(a, b SEPARATOR ',') FROM t"},
      {"SELECT GROUP_CONCAT(a SEPARATOR '') OVER (PARTITION BY b) FROM t",
       "SELECT GROUP_CONCAT(a SEPARATOR '') OVER (PARTITION BY b) FROM t"},
      {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER () FROM t",
       "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) OVER() FROM t"},
      {"SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER () FROM t",
       "SELECT LISTAGG(x, ',') WITHIN GROUP (ORDER BY x) OVER() FROM t"},
      {"SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) FROM t",
       "SELECT PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY x) FROM t"},
      {"SELECT * FROM t PIVOT (SUM(x) FOR y IN (1, 2)) p",
       "SELECT * FROM t PIVOT(SUM(x) FOR y IN (1, 2)) AS p"},
      {"SELECT * FROM s.t PARTITION (p1) UNPIVOT (v FOR c IN (a, b)) AS \"U v\"",
       "SELECT * FROM s.t PARTITION(p1) UNPIVOT(v FOR c IN (a, b)) AS \"U v\""},
      {"SELECT * FROM t AS OF TIMESTAMP d PIVOT (MAX(x) FOR y IN (1)) p",
       "SELECT * FROM t AS OF TIMESTAMP d PIVOT(MAX(x) FOR y IN (1)) AS p"},
  };
  for (const Case& c : cases) {
    ParseResult r = parser.ParseSQL(c.sql);
    ASSERT_FALSE(r.err) << c.sql << ": " << r.err.Text();
    ASSERT_EQ(r.stmts.size(), 1u) << c.sql;
    std::string printed = testing::Print(r.stmts[0]);
    EXPECT_EQ(printed, c.printed) << c.sql;
    ParseResult again = parser.ParseSQL(printed);
    ASSERT_FALSE(again.err) << printed << ": " << again.err.Text();
    ASSERT_EQ(again.stmts.size(), 1u) << printed;
    EXPECT_EQ(testing::Print(again.stmts[0]), printed);
  }
}

}  // namespace
}  // namespace quorin::oracle_parser
