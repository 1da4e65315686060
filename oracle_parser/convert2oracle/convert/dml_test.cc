// Statements and calls the grammar does not build yet, made by hand.
#include <gtest/gtest.h>

#include <string>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/errors/biz_errors.h"
#include "common/format/format.h"
#include "common/session.h"
#include "common/valueop/datum.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/convert.h"
#include "oracle_parser/convert2oracle/convert/func_handler.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"

namespace quorin::oracle_parser::convert2oracle::convert {
namespace {

namespace valueop = common::valueop;
using common::errors::QuorinError;

// Builds nodes in one arena.
struct Tree {
  Arena a;
  common::CIStrPro id(std::string_view s, bool quoted = false) {
    return common::NewCIStrPro(a, s, quoted);
  }
  core::TableName* table(std::string_view schema, std::string_view name) {
    auto* t = a.New<core::TableName>();
    if (!schema.empty()) t->SetSchema(a, id(schema));
    t->Name = id(name);
    return t;
  }
  ast::TableRefsClause* refs(core::Node* src) {
    auto* ts = a.New<ast::TableSource>();
    ts->Source = src;
    auto* j = a.New<ast::Join>();
    j->Left = ts;
    auto* c = a.New<ast::TableRefsClause>();
    c->TableRefs = j;
    return c;
  }
  core::ExprNode* num(int64_t n) {
    return core::NewValueExpr(a, valueop::Value(n), "utf8mb4", "utf8mb4_bin");
  }
  core::ExprNode* str(std::string_view s) {
    return core::NewValueExpr(a, valueop::Value(s), "utf8mb4", "utf8mb4_bin");
  }
  core::ColumnNameExpr* col(std::string_view name) {
    auto* n = a.New<core::ColumnName>();
    n->Name = id(name);
    auto* c = a.New<core::ColumnNameExpr>();
    c->Name = n;
    return c;
  }
  ast::BinaryOperationExpr* bin(opcode::Op op, core::ExprNode* l, core::ExprNode* r) {
    auto* b = a.New<ast::BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  }
  ast::FuncCallExpr* call(std::string_view name, std::initializer_list<core::ExprNode*> args) {
    auto* f = a.New<ast::FuncCallExpr>();
    f->Tp = ast::FuncCallExprTypeGeneric;
    f->FnName = common::NewCIStr(a, name);
    for (core::ExprNode* e : args) f->Args.push_back(a, e);
    return f;
  }
  ast::SelectStmt* select(std::initializer_list<core::ExprNode*> fields, core::Node* from) {
    auto* s = a.New<ast::SelectStmt>();
    s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
    s->Fields = a.New<ast::FieldList>();
    for (core::ExprNode* e : fields) {
      auto* f = a.New<ast::SelectField>();
      f->Expr = e;
      s->Fields->Fields.push_back(a, f);
    }
    if (from != nullptr) s->From = refs(from);
    return s;
  }
  ast::InsertStmt* insert(std::initializer_list<std::initializer_list<int64_t>> rows) {
    auto* s = a.New<ast::InsertStmt>();
    s->Table = refs(table("", "t"));
    for (auto row : rows) {
      core::List<core::ExprNode*> r;
      for (int64_t n : row) r.push_back(a, num(n));
      s->Lists.push_back(a, r);
    }
    return s;
  }
};

struct Out {
  std::string text;
  common::format::ConvertCtx ctx;
  std::string code;
};

Out Conv(Tree& t, std::string_view target, core::StmtNode* stmt) {
  int32_t code = static_cast<int32_t>(common::constant::DbTypeCodeOf(target));
  common::convert::ConvertOutput r =
      StmtNodeOra2Ora(t.a, common::convert::ConvertRequestFor(target), stmt);
  Out out{"", r.Ctx, ""};
  if (r.Err) {
    const auto* q = As<QuorinError>(r.Err);
    out.code = q != nullptr ? q->Code : "?";
    out.text = r.Err.Text();
    return out;
  }
  if (r.Node == nullptr) return out;
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out.text,
                                 common::format::DialectRowOf(code), common::constant::ORACLE);
  Status st = r.Node->Restore(ctx);
  EXPECT_TRUE(st.ok()) << st.Text();
  return out;
}

TEST(Ora2OraDml, InsertIgnoreAndMultiRow) {
  struct Case {
    std::string_view target;
    bool ignore;
    std::initializer_list<std::initializer_list<int64_t>> rows;
    std::string_view want;
  };
  const Case cases[] = {
      {"GAUSSDB_ORACLE", true, {{1}}, "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE NOTHING"},
      {"BREVANE_ORACLE", true, {{1}}, "INSERT IGNORE INTO t VALUES (1)"},
      {"GAUSSDB500_ORACLE", false, {{1}, {2}}, "INSERT INTO t VALUES (1);INSERT INTO t VALUES (2)"},
      {"ORACLE_19C", false, {{1}, {2}}, "INSERT INTO t VALUES (1),(2)"},
  };
  for (const Case& c : cases) {
    Tree t;
    ast::InsertStmt* s = t.insert(c.rows);
    s->IgnoreErr = c.ignore;
    EXPECT_EQ(Conv(t, c.target, s).text, c.want) << c.target;
  }
}

// INSERT INTO t SELECT * FROM (SELECT 1, 'a' FROM dual UNION ALL SELECT 2, 'b' FROM dual).
ast::InsertStmt* batchInsert(Tree& t, core::Node* secondFrom) {
  auto* list = t.a.New<ast::SetOprSelectList>();
  list->Selects.push_back(t.a, t.select({t.num(1), t.str("a")}, t.table("", "dual")));
  ast::SelectStmt* second = t.select({t.num(2), t.str("b")}, secondFrom);
  second->AfterSetOperator = ast::UnionAll;
  list->Selects.push_back(t.a, second);
  auto* set = t.a.New<ast::SetOprStmt>();
  set->SelectList = list;
  ast::SelectStmt* outer = t.select({}, set);
  auto* star = t.a.New<ast::SelectField>();
  star->SetWildCard(t.a, t.a.New<ast::WildCardField>());
  outer->Fields->Fields.push_back(t.a, star);
  ast::InsertStmt* s = t.insert({});
  s->Select = outer;
  return s;
}

TEST(Ora2OraDml, BatchInsertFromDual) {
  {
    Tree t;
    EXPECT_EQ(Conv(t, "GAUSSDB_ORACLE", batchInsert(t, t.table("", "DUAL"))).text,
              "INSERT INTO t VALUES (1,'a'),(2,'b')");
  }
  {
    Tree t;
    std::string out = Conv(t, "GAUSSDB500_ORACLE", batchInsert(t, t.table("", "dual"))).text;
    EXPECT_NE(out.find("UNION ALL"), std::string::npos) << out;
  }
  {
    Tree t;  // a branch reading a real table
    std::string out = Conv(t, "GAUSSDB_ORACLE", batchInsert(t, t.table("", "s"))).text;
    EXPECT_NE(out.find("SELECT"), std::string::npos) << out;
  }
}

TEST(Ora2OraDml, IgnoreRowOnDupkeyIndexHint) {
  auto withHint = [](Tree& t, std::string_view table, int rows) {
    ast::InsertStmt* s = rows == 1 ? t.insert({{1}}) : t.insert({{1}, {2}});
    auto* h = t.a.New<ast::TableOptimizerHint>();
    h->HintName = common::NewCIStr(t.a, "IGNORE_ROW_ON_DUPKEY_INDEX");
    ast::HintTable ht;
    ht.TableName = common::NewCIStr(t.a, table);
    h->Tables.push_back(t.a, ht);
    s->TableHints.push_back(t.a, h);
    return s;
  };
  Tree t1, t2, t3, t4;
  EXPECT_EQ(Conv(t1, "GAUSSDB500_ORACLE", withHint(t1, "T", 1)).text,
            "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE NOTHING");
  EXPECT_EQ(Conv(t3, "GAUSSDB500_ORACLE", withHint(t3, "t", 2)).text,
            "INSERT INTO t VALUES (1) ON DUPLICATE KEY UPDATE NOTHING;"
            "INSERT INTO t VALUES (2) ON DUPLICATE KEY UPDATE NOTHING");
  // A hint of another table, or a target without a form that skips
  // duplicates: refused, never dropped.
  for (Out o : {Conv(t2, "GAUSSDB500_ORACLE", withHint(t2, "s", 1)),
                Conv(t4, "BREVANE_ORACLE", withHint(t4, "t", 1))}) {
    EXPECT_TRUE(o.text.starts_with("[BVQ00004]")) << o.text;
    EXPECT_NE(o.text.find("IGNORE_ROW_ON_DUPKEY_INDEX"), std::string::npos) << o.text;
  }
}

ast::DeleteStmt* deleteFrom(Tree& t, std::string_view schema, std::string_view name,
                            core::ExprNode* where) {
  auto* d = t.a.New<ast::DeleteStmt>();
  d->TableRefs = t.refs(t.table(schema, name));
  d->Where = where;
  return d;
}

TEST(Ora2OraDml, DeleteFromMysqlUser) {
  {
    Tree t;
    Out o = Conv(t, "GAUSSDB_ORACLE",
                 deleteFrom(t, "mysql", "user", t.bin(opcode::EQ, t.col("user"), t.str(" "))));
    EXPECT_EQ(o.code, "");
    EXPECT_TRUE(o.ctx.UseGlobalReplaceSql);
    EXPECT_EQ(o.text, "");
  }
  {
    Tree t;
    auto* isNull = t.a.New<ast::IsNullExpr>();
    isNull->Expr = t.col("USER");
    EXPECT_TRUE(Conv(t, "GAUSSDB500_ORACLE", deleteFrom(t, "MYSQL", "USER", isNull))
                    .ctx.UseGlobalReplaceSql);
  }
  {
    Tree t;
    auto* notNull = t.a.New<ast::IsNullExpr>();
    notNull->Expr = t.col("user");
    notNull->Not = true;
    Out o = Conv(t, "GAUSSDB_ORACLE", deleteFrom(t, "mysql", "user", notNull));
    EXPECT_EQ(o.code, "BVQ00004");
    EXPECT_NE(o.text.find("不支持删除 mysql.user 表"), std::string::npos) << o.text;
    EXPECT_FALSE(o.ctx.UseGlobalReplaceSql);
  }
  {
    Tree t;
    Out o = Conv(t, "BREVANE_ORACLE",
                 deleteFrom(t, "mysql", "user", t.bin(opcode::EQ, t.col("user"), t.str(""))));
    EXPECT_EQ(o.text, "DELETE FROM mysql.user WHERE user=''");
  }
}

TEST(Ora2OraDml, UpdateDropsHintsAndCallPrintsKeywordStyle) {
  Tree t;
  auto* u = t.a.New<ast::UpdateStmt>();
  u->TableRefs = t.refs(t.table("", "t"));
  auto* as = t.a.New<ast::Assignment>();
  as->Column = t.col("a")->Name;
  as->Expr = t.num(1);
  u->List.push_back(t.a, as);
  auto* h = t.a.New<ast::TableOptimizerHint>();
  h->HintName = common::NewCIStr(t.a, "index");
  u->TableHints.push_back(t.a, h);
  EXPECT_EQ(Conv(t, "ORACLE_19C", u).text, "UPDATE t SET a=1");

  auto* c = t.a.New<ast::CallStmt>();
  c->Procedure = t.call("p", {t.num(1)});
  EXPECT_EQ(Conv(t, "BREVANE_ORACLE", c).text, "CALL p(1)");
  EXPECT_EQ(c->Procedure->Tp, ast::FuncCallExprTypeKeyword);
}

TEST(Ora2OraDml, ReturningTargetFailureFailsTheStatement) {
  Tree t;
  ast::InsertStmt* s = t.insert({{1}});
  auto* r = t.a.New<ast::ReturningClause>();
  r->Returning = true;
  r->ExprList.push_back(t.a, t.col("a"));
  r->DataItemFieldList = t.a.New<ast::FieldList>();
  auto* f = t.a.New<ast::SelectField>();
  f->Expr = t.a.New<ast::DirectFuncCallExpr>();
  r->DataItemFieldList->Fields.push_back(t.a, f);
  s->Returning = r;
  Out o = Conv(t, "BREVANE_ORACLE", s);
  EXPECT_EQ(o.code, "BVQ00004");
  EXPECT_NE(o.text.find("表达式类型 DirectFuncCallExpr"), std::string::npos) << o.text;
}

TEST(Ora2OraDml, TableStatementFormIsRefused) {
  Tree t;
  ast::SelectStmt* s = t.select({}, t.table("", "t"));
  s->SelectStmtOpts = nullptr;  // TABLE t
  Out o = Conv(t, "BREVANE_ORACLE", s);
  EXPECT_EQ(o.code, "BVQ00004");
  EXPECT_NE(o.text.find("不支持转换 TABLE xxx 语法，建议：改写为显式 SELECT 或使用子查询"),
            std::string::npos)
      << o.text;
}

core::ColumnNameExpr* qcol(Tree& t, std::string_view table, std::string_view name) {
  core::ColumnNameExpr* c = t.col(name);
  if (!table.empty()) c->Name->Table = t.id(table);
  return c;
}

// SELECT e.d, PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY e.s) OVER (PARTITION BY e.d) [p] FROM emp
// e
ast::SelectStmt* percentile(Tree& t, bool alias, bool partition) {
  auto* agg = t.a.New<ast::AggregateFuncExpr>();
  agg->F = "PERCENTILE_CONT";
  agg->Args.push_back(t.a, core::NewValueExpr(t.a, valueop::Value(0.5), "utf8mb4", "utf8mb4_bin"));
  agg->WithinGroup = true;
  auto* order = t.a.New<ast::ByItem>();
  order->Expr = qcol(t, "e", "s");
  agg->Order = t.a.New<ast::OrderByClause>();
  agg->Order->Items.push_back(t.a, order);
  agg->Spec = t.a.New<ast::WindowSpec>();
  if (partition) {
    auto* by = t.a.New<ast::ByItem>();
    by->Expr = qcol(t, "e", "d");
    agg->Spec->PartitionBy = t.a.New<ast::PartitionByClause>();
    agg->Spec->PartitionBy->Items.push_back(t.a, by);
  } else {
    agg->Spec->OrderBy = t.a.New<ast::OrderByClause>();
  }
  ast::SelectStmt* s = t.select({qcol(t, "e", "d"), agg}, t.table("", "emp"));
  static_cast<ast::TableSource*>(s->From->TableRefs->Left)->SetAsName(t.a, t.id("e"));
  if (alias) s->Fields->Fields[1]->SetAsName(t.a, t.id("p"));
  return s;
}

TEST(Ora2OraDml, PercentileContWindowJoinsAnAuxiliaryQuery) {
  Tree t1, t2, t3, t4;
  EXPECT_EQ(Conv(t1, "GAUSSDB_ORACLE", percentile(t1, true, true)).text,
            "SELECT e.d,quorin_right_1243568709.p AS p FROM emp AS e INNER JOIN (SELECT e.d AS "
            "quorin_right_1243568709_key_1,PERCENTILE_CONT(5e-01) WITHIN GROUP (ORDER BY e.s) AS "
            "p FROM emp AS e GROUP BY e.d) AS quorin_right_1243568709 ON "
            "(e.d=quorin_right_1243568709.quorin_right_1243568709_key_1 OR e.d IS NULL AND "
            "quorin_right_1243568709.quorin_right_1243568709_key_1 IS NULL)");
  // Without an alias the column is named after the field's position.
  EXPECT_EQ(Conv(t2, "GAUSSDB500_ORACLE", percentile(t2, false, true)).text,
            "SELECT e.d,quorin_right_1243568709.quorin_column_1243568709_1 FROM emp AS e INNER "
            "JOIN (SELECT e.d AS quorin_right_1243568709_key_1,PERCENTILE_CONT(5e-01) WITHIN GROUP "
            "(ORDER BY e.s) AS quorin_column_1243568709_1 FROM emp AS e GROUP BY e.d) AS "
            "quorin_right_1243568709 ON (e.d=quorin_right_1243568709.quorin_right_1243568709_key_1 "
            "OR e.d IS NULL AND quorin_right_1243568709.quorin_right_1243568709_key_1 IS NULL)");
  // No PARTITION BY: no grouping, so a cross join without ON condition.
  EXPECT_EQ(Conv(t3, "GAUSSDB_ORACLE", percentile(t3, true, false)).text,
            "SELECT e.d,quorin_right_1243568709.p AS p FROM emp AS e CROSS JOIN (SELECT "
            "PERCENTILE_CONT(5e-01) WITHIN GROUP (ORDER BY e.s) AS p FROM emp AS e) AS "
            "quorin_right_1243568709");
  EXPECT_EQ(Conv(t4, "BREVANE_ORACLE", percentile(t4, true, true)).text,
            "SELECT e.d,PERCENTILE_CONT(5e-01) WITHIN GROUP (ORDER BY e.s) OVER(PARTITION BY e.d) "
            "AS p FROM emp AS e");
}

TEST(Ora2OraFunctions, DispatchBySet) {
  struct Case {
    std::string_view target;
    ast::FuncCallExpr* (*make)(Tree&);
    std::string_view want;
  };
  auto myFunc = [](Tree& t) {
    ast::FuncCallExpr* f =
        t.call("MY_FUNC", {t.col("a"), t.bin(opcode::Div, t.col("b"), t.col("c"))});
    f->Distinct = true;
    return f;
  };
  const Case cases[] = {
      {"BREVANE_ORACLE", myFunc, "SELECT MY_FUNC(DISTINCT a, b/c) FROM t"},
      {"GAUSSDB_ORACLE", myFunc, "SELECT MY_FUNC(DISTINCT a, b/quorin.null_if_zero(c)) FROM t"},
      // DM drops DISTINCT of a plain call.
      {"DM", myFunc, "SELECT MY_FUNC(a, b/c) FROM t"},
      {"DM", [](Tree& t) { return t.call("USERENV", {t.str("LANG")}); },
       "SELECT sys_context('USERENV', 'LANG') FROM t"},
      {"DM", [](Tree& t) { return t.call("to_nchar", {t.col("a")}); },
       "SELECT CAST(a AS nvarchar2) FROM t"},
      {"BREVANE_ORACLE",
       [](Tree& t) {
         return t.call("Nvl", {t.col("a"), t.num(0)});
       },
       "SELECT Nvl(a, 0) FROM t"},
  };
  for (const Case& c : cases) {
    Tree t;
    ast::SelectStmt* s = t.select({c.make(t)}, t.table("", "t"));
    Out o = Conv(t, c.target, s);
    EXPECT_EQ(o.text, c.want) << c.target;
  }
}

TEST(Ora2OraFunctions, FailuresAndSourceText) {
  {
    Tree t;  // a call named user on the BREVANE_ORACLE set
    Out o = Conv(t, "ORACLE_19C", t.select({t.call("user", {})}, t.table("", "t")));
    EXPECT_NE(o.text.find("BvOraDefaultColumnNameExprHandler unexpected node type"),
              std::string::npos)
        << o.text;
  }
  {
    Tree t;
    Out o =
        Conv(t, "DM", t.select({t.call("to_nchar", {t.col("a"), t.str("fmt")})}, t.table("", "t")));
    EXPECT_EQ(o.code, "BVQ00008");
    EXPECT_NE(o.text.find("函数 to_nchar 的参数数量应该是 1"), std::string::npos) << o.text;
  }
  {
    Tree t;  // only calls no DM rule changes: the source text answers
    Out o = Conv(t, "DM", t.select({t.call("NVL", {t.col("a"), t.num(0)})}, t.table("", "t")));
    EXPECT_TRUE(o.ctx.ReturnSourceSql);
    Tree t2;
    o = Conv(t2, "DM", t2.select({t2.call("userenv", {t2.str("LANG")})}, t2.table("", "t")));
    EXPECT_FALSE(o.ctx.ReturnSourceSql);
  }
  {
    Tree t;  // OCEAN_BASE_ORACLE keeps the source call itself
    ast::FuncCallExpr* f = t.call("f", {t.col("a")});
    ast::SelectStmt* s = t.select({f}, t.table("", "t"));
    common::convert::ConvertOutput r =
        StmtNodeOra2Ora(t.a, common::convert::ConvertRequestFor("OCEAN_BASE_ORACLE"), s);
    ASSERT_FALSE(r.Err);
    EXPECT_EQ(static_cast<ast::SelectStmt*>(r.Node)->Fields->Fields[0]->Expr, f);
  }
}

// Calls whose argument lists the grammar refuses.
ast::TimeUnitExpr* timeUnit(Tree& t, ast::TimeUnitType u) {
  auto* e = t.a.New<ast::TimeUnitExpr>();
  e->Unit = u;
  return e;
}

TEST(Ora2OraFunctions, HandlerArgumentChecksOnBuiltCalls) {
  struct Case {
    std::string_view target;
    core::ExprNode* (*make)(Tree&);
    std::string_view code, want;
  };
  const Case cases[] = {
      {"GAUSSDB_ORACLE",
       [](Tree& t) -> core::ExprNode* {
         return t.call("DATE_SUB", {t.col("d"), t.num(2)});
       },
       "BVQ00008",
       "[BVQ00008]函数参数错误: 函数 date_sub 的参数数量应该不少于 3，建议：提供 3 "
       "个及以上参数以符合目标库函数定义"},
      {"GAUSSDB_ORACLE",
       [](Tree& t) -> core::ExprNode* {
         return t.call("DATE_SUB", {t.col("d"), t.num(2), t.col("x")});
       },
       "BVQ00004",
       "[BVQ00004]当前不支持此特性: date_sub 的单位只能是时间单位关键字或字符串常量，建议：改写为 "
       "INTERVAL 数值 单位 的形式"},
      {"GAUSSDB500_ORACLE",
       [](Tree& t) -> core::ExprNode* {
         return t.call("Date_Add", {t.col("d"), t.num(2), timeUnit(t, ast::TimeUnitInvalid)});
       },
       "BVQ00008", "[BVQ00008]函数参数错误: date_add 函数获取 in.Args[2] 的参数错误！"},
      {"BREVANE_ORACLE",
       [](Tree& t) -> core::ExprNode* {
         return t.call("DATE_SUB", {t.col("d"), t.num(2), timeUnit(t, ast::TimeUnitDay)});
       },
       "", "SELECT DATE_SUB(d, INTERVAL 2 DAY) FROM t"},
      {"ORACLE_19C",
       [](Tree& t) -> core::ExprNode* {
         return t.call("current_timestamp", {t.num(1), t.num(2)});
       },
       "BVQ00008",
       "[BVQ00008]函数参数错误: 函数 current_timestamp function parameters should greater than 1"},
  };
  for (const Case& c : cases) {
    Tree t;
    Out o = Conv(t, c.target, t.select({c.make(t)}, t.table("", "t")));
    EXPECT_EQ(o.code, c.code) << c.want;
    EXPECT_EQ(o.text, c.want) << c.target;
  }
}

// CONVERT with a count or a type the grammar does not build.
TEST(Ora2OraFunctions, ConvertCallsBuiltByHand) {
  struct Case {
    core::ExprNode* (*make)(Tree&);
    std::string_view code, want;
  };
  const Case cases[] = {
      {[](Tree& t) -> core::ExprNode* { return t.call("convert", {t.col("x")}); }, "BVQ00008",
       "[BVQ00008]函数参数错误: 函数 convert 的参数数量应该是 2 或 3，建议：根据目标库函数定义选择 "
       "2 个或 3 个参数"},
      {[](Tree& t) -> core::ExprNode* { return t.call("convert", {}); }, "BVQ00008",
       "[BVQ00008]函数参数错误: 函数 convert 的参数数量应该是 2 或 3，建议：根据目标库函数定义选择 "
       "2 个或 3 个参数"},
      // A second argument without a type record.
      {[](Tree& t) -> core::ExprNode* {
         return t.call("convert", {t.col("x"), t.col("y")});
       },
       "BVQ00008",
       "[BVQ00008]函数参数错误: 未知给定的数据类型，建议：核对函数参数并改用目标库识别的数据类型"},
      {[](Tree& t) -> core::ExprNode* {
         auto* c = t.call("convert", {t.col("x"), t.str("gbk")});
         c->UsingCharSet = true;
         return c;
       },
       "", "SELECT convert_to(x, 'gbk') FROM t"},
  };
  for (const Case& c : cases) {
    Tree t;
    Out o = Conv(t, "GAUSSDB_ORACLE", t.select({c.make(t)}, t.table("", "t")));
    EXPECT_EQ(o.code, c.code) << c.want;
    EXPECT_EQ(o.text, c.want);
  }
}

// The helper functions take the schema of the statement's session; without
// a session, the global setting.
TEST(Ora2OraFunctions, HelperSchemaOfTheSession) {
  if (common::SM() == nullptr) common::InstallSessionManager(common::NewSessionManager());
  auto session = *common::SM()->CreateSession();
  ASSERT_TRUE(session->Config->SetSchema("h").ok());
  struct Case {
    uint64_t handle;
    std::string_view want;
  };
  const Case cases[] = {
      {static_cast<uint64_t>(session->SessionID),
       "SELECT h.date_format(d, 'YYYY'),h.uuid(),h.compress(x) FROM t"},
      {0, "SELECT quorin.date_format(d, 'YYYY'),quorin.uuid(),quorin.compress(x) FROM t"},
  };
  for (const Case& c : cases) {
    Tree t;
    core::StmtNode* stmt = t.select({t.call("date_format", {t.col("d"), t.str("%Y")}),
                                     t.call("uuid", {}), t.call("compress", {t.col("x")})},
                                    t.table("", "t"));
    stmt->SetDbTxHandler(c.handle);
    Out o = Conv(t, "GAUSSDB_ORACLE", stmt);
    EXPECT_EQ(o.code, "");
    EXPECT_EQ(o.text, c.want);
  }
  EXPECT_TRUE(common::SM()->FreeSession(static_cast<uint64_t>(session->SessionID)).ok());
}

TEST(Ora2OraFunctions, MySQLDateFormats) {
  // want empty: the format is refused.
  struct Case {
    std::string_view in, want;
  };
  const Case cases[] = {
      {"%Y-%m-%d %H:%i:%s", "YYYY-MM-DD HH24:MI:SS"},
      {"%c/%e/%y", "FMMM/FMDD/YY"},
      {"%k %l %h %I %p %f %S %T", "FMHH24 FMHH HH HH AM US SS HH24:MI:SS"},
      {"%r", "HH:MI:ss AM"},
      {"%M %W", "Month Day"},
      // Literal text means itself: quoted, '%%' one '%'.
      {"%%Y", "\"%Y\""},
      {"%Y at %H", "YYYY \"at\" HH24"},
      {"Y-m-d", "\"Y\"-\"m\"-\"d\""},
      {"%d.%m,%y;%H:%i", "DD.MM,YY;HH24:MI"},
      {"%", "\"%\""},
      {"%Y%", "YYYY\"%\""},
      {"%%", "\"%\""},
      {"", ""},
      // A specifier without an element, or a quote in the text.
      {"%a %d", ""},
      {"%j", ""},
      {"%Y \"x\"", ""},
  };
  for (const Case& c : cases) {
    auto r = ConvDateFormat2GaussdbOracle(c.in);
    if (c.want.empty() && !c.in.empty()) {
      ASSERT_FALSE(r.has_value()) << c.in;
      EXPECT_NE(r.error().Text().find("不支持的日期格式"), std::string::npos) << c.in;
      continue;
    }
    ASSERT_TRUE(r.has_value()) << c.in;
    EXPECT_EQ(*r, c.want) << c.in;
  }
}

ast::IntervalFuncCallExpr* interval(Tree& t, ast::TimeUnitType left, int64_t lp,
                                    ast::TimeUnitType right, int64_t rp) {
  auto* i = t.a.New<ast::IntervalFuncCallExpr>();
  i->FnName = common::NewCIStr(t.a, "interval");
  i->Args = t.str("1-2");
  i->UnitToLeft = left;
  i->UnitToRight = right;
  i->ArgsUnitToLeft.push_back(t.a, t.num(lp));
  if (rp >= 0) i->ArgsUnitToRight.push_back(t.a, t.num(rp));
  return i;
}

TEST(Ora2OraFunctions, IntervalLiterals) {
  struct Case {
    std::string_view target;
    ast::TimeUnitType left;
    int64_t lp;
    ast::TimeUnitType right;
    int64_t rp;
    std::string_view want;
  };
  const Case cases[] = {
      {"BREVANE_ORACLE", ast::TimeUnitYear, 3, ast::TimeUnitMonth, -1,
       "SELECT interval '1-2' YEAR TO MONTH"},
      {"BREVANE_ORACLE", ast::TimeUnitDay, 2, ast::TimeUnitSecond, 9,
       "SELECT interval '1-2' DAY TO SECOND(6)"},
      {"BREVANE_ORACLE", ast::TimeUnitDay, 2, ast::TimeUnitSecond, 3,
       "SELECT interval '1-2' DAY TO SECOND(3)"},
      {"DM", ast::TimeUnitYear, 3, ast::TimeUnitMonth, -1,
       "SELECT interval '1-2' YEAR(3) TO MONTH"},
      {"DM", ast::TimeUnitDay, 2, ast::TimeUnitSecond, 8,
       "SELECT interval '1-2' DAY(2) TO SECOND(6)"},
      {"DM", ast::TimeUnitDay, 2, ast::TimeUnitSecond, 3,
       "SELECT interval '1-2' DAY(2) TO SECOND(3)"},
  };
  for (const Case& c : cases) {
    Tree t;
    Out o = Conv(t, c.target, t.select({interval(t, c.left, c.lp, c.right, c.rp)}, nullptr));
    EXPECT_EQ(o.text, c.want) << c.target << " " << c.lp << " " << c.rp;
  }
  Tree t;
  Out o = Conv(t, "BREVANE_ORACLE",
               t.select({interval(t, ast::TimeUnitDay, 2, ast::TimeUnitHour, -1)}, nullptr));
  EXPECT_EQ(o.code, "BVQ00004");
  EXPECT_NE(o.text.find("其他间隔字面量暂不支持"), std::string::npos);
}

ast::LockTableStmt* lockTable(Tree& t, common::model::WaitOrNowaitType wait) {
  auto* s = t.a.New<ast::LockTableStmt>();
  for (std::string_view name : {"t", "s"}) {
    auto* l = t.a.New<ast::LockTable>();
    l->Table = t.table(name == "s" ? "sch" : "", name);
    s->LockTables.push_back(t.a, l);
  }
  s->Mode = common::model::LockTableExclusive;
  s->WaitOrNot = t.a.New<ast::WaitOrNowaitClause>();
  s->WaitOrNot->WaitOrNotType = wait;
  s->WaitOrNot->WaitSec = wait == common::model::WaitOrNowaitWait ? 5 : 0;
  auto* h = t.a.New<ast::TableOptimizerHint>();
  h->HintName = common::NewCIStr(t.a, "parallel");
  s->TableHints.push_back(t.a, h);
  return s;
}

TEST(Ora2OraDml, LockTable) {
  for (std::string_view target : {"GAUSSDB_ORACLE", "ORACLE_19C", "BREVANE_ORACLE"}) {
    Tree t;
    EXPECT_EQ(Conv(t, target, lockTable(t, common::model::WaitOrNowaitNowait)).text,
              "LOCK TABLE t, sch.s IN EXCLUSIVE MODE NOWAIT")
        << target;
    EXPECT_EQ(Conv(t, target, lockTable(t, common::model::WaitOrNowaitNone)).text,
              "LOCK TABLE t, sch.s IN EXCLUSIVE MODE")
        << target;
    Out o = Conv(t, target, lockTable(t, common::model::WaitOrNowaitWait));
    EXPECT_EQ(o.code, "BVQ00011") << target;
    EXPECT_EQ(
        o.text,
        "[BVQ00011]锁表错误: 不支持 LOCK TABLE ... WAIT n 语法，建议：改写为目标库支持的锁表语句"
        "或移除 WAIT 子句")
        << target;
  }
}

TEST(Ora2OraDml, MergeAndInsertAllRefusals) {
  Tree t;
  auto* m = t.a.New<ast::MergeStmt>();
  m->InsertTarget = static_cast<ast::TableSource*>(t.refs(t.table("", "t"))->TableRefs->Left);
  // A join as the USING source.
  auto* src = t.a.New<ast::TableSource>();
  src->Source = t.refs(t.table("", "s"))->TableRefs;
  m->UsingSource = src;
  m->BracketsOn = t.bin(opcode::EQ, t.col("id"), t.num(1));
  m->MergeUpdateInsert = t.a.New<ast::MergeClause>();
  Out o = Conv(t, "BREVANE_ORACLE", m);
  EXPECT_EQ(o.code, "BVQ00004");
  EXPECT_EQ(o.text, "[BVQ00004]当前不支持此特性: ConvMergeStmt usingSource.Source:Join");
  // INSERT ALL with only an ELSE clause has nothing to insert on GaussDB.
  auto* ins = t.a.New<ast::InsertAllStmt>();
  ins->InsertAllElse = t.a.New<ast::InsertAllElseClause>();
  ins->Select = t.select({t.num(1)}, t.table("", "s"));
  o = Conv(t, "GAUSSDB_ORACLE", ins);
  EXPECT_EQ(o.code, "BVQ00004");
  EXPECT_EQ(o.text,
            "[BVQ00004]当前不支持此特性: InsertAllWhenThen and InsertIntoClause One of them can't "
            "be empty.");
}

// INTO t1 without VALUES inserts the query's columns: SELECT * FROM tmp.
TEST(Ora2OraDml, InsertAllIntoWithoutValues) {
  Tree t;
  auto* ins = t.a.New<ast::InsertAllStmt>();
  auto* into = t.a.New<ast::InsertIntoClause>();
  into->Table = t.refs(t.table("", "t1"));
  ins->InsertIntoClauseList.push_back(t.a, into);
  ins->Select = t.select({t.col("x")}, t.table("", "s"));
  EXPECT_EQ(Conv(t, "GAUSSDB_ORACLE", ins).text,
            "WITH tmp AS (SELECT x FROM s), t1_tmp_0 AS (INSERT INTO t1 SELECT * FROM tmp) "
            "SELECT 1 FROM sys_dummy");
}

}  // namespace
}  // namespace quorin::oracle_parser::convert2oracle::convert
