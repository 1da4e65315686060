// Optimizer hints, ALTER INDEX and the PL/SQL-side nodes.
#include <gtest/gtest.h>

#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"
#include "mysql_parser/oracle_parser/ast/true_expr.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

class HintTest : public testing::AstTest {
 protected:
  TableOptimizerHint* hint(std::string_view name, std::string_view qb = {},
                           std::initializer_list<HintTable> tables = {},
                           std::initializer_list<std::string_view> indexes = {}) {
    auto* h = make<TableOptimizerHint>();
    h->HintName = ci(name);
    h->QBName = ci(qb);
    for (const HintTable& t : tables) h->Tables.push_back(arena, t);
    for (std::string_view i : indexes) h->Indexes.push_back(arena, ci(i));
    return h;
  }
  HintTable ht(std::string_view name, std::string_view db = {}, std::string_view qb = {},
               std::initializer_list<std::string_view> parts = {}) {
    HintTable t;
    t.TableName = ci(name);
    t.DBName = ci(db);
    t.QBName = ci(qb);
    for (std::string_view p : parts) t.PartitionList.push_back(arena, ci(p));
    return t;
  }
  TableOptimizerHint* withData(TableOptimizerHint* h, HintData d) {
    h->HintData = d;
    return h;
  }
  SelectField* field(ExprNode* e) {
    auto* f = make<SelectField>();
    f->Expr = e;
    return f;
  }
};

TEST_F(HintTest, HintForms) {
  HintData quota{.Tp = HintData::Int, .Int64 = int64_t{1024} * 1048576};
  HintData small{.Tp = HintData::Int, .Int64 = 1000};
  HintData store{.Tp = HintData::Text, .Str = ci("STORE1")};
  HintData setVar{.Tp = HintData::SetVar, .Var = {"sort_buffer_size", "16M"}};
  HintData nth{.Tp = HintData::Int, .Int64 = 3};
  HintData maxTime{.Tp = HintData::Uint, .Uint64 = 1000};
  HintData toja{.Tp = HintData::Bool, .Flag = true};
  HintData range{.Tp = HintData::TimeRange, .Range = {"a", "b"}};
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {NewPgIndexHint(arena, id("T1"), id("IDX_A")), 2049, "IndexScan(T1 IDX_A)"},
      {NewPgIndexHint(arena, id("T1"), id("IDX_A")), 2049 | 0x8, "INDEXSCAN(T1 IDX_A)"},
      {NewPgIndexHint(arena, id("T1", true), id("IDX_A")), 2049 | 0x80,
       "IndexScan(\"T1\" \"IDX_A\")"},
      {NewOracleIndexHint(arena, id("T1", true), id("IDX_A")), 2049, "index(T1 IDX_A)"},
      {hint("MERGE", "qb1"), 2049, "MERGE(@qb1)"},
      {hint("QB_NAME", "qb1"), 2049, "QB_NAME(qb1)"},
      {hint("QB_NAME", "qb1", {ht("t1"), ht("t2")}), 2049, "QB_NAME(qb1 , t1. t2)"},
      {hint("HASH_JOIN", {}, {ht("t1"), ht("t2", "d", "qb2")}), 2049, "HASH_JOIN(t1, d.t2@qb2)"},
      {hint("HASH_JOIN", "qb1", {ht("t1"), ht("t2", "d", "qb2")}), 2049,
       "HASH_JOIN(@qb1 t1, d.t2@qb2)"},
      {hint("USE_INDEX", {}, {ht("t", {}, {}, {"p0", "p1"})}, {"i1", "i2"}), 2049,
       "USE_INDEX(t PARTITION(p0, p1) i1, i2)"},
      {hint("SOMETHING", "qb1"), 2049, "SOMETHING(@qb1 )"},
      {hint("NO_MERGE"), 2049, "NO_MERGE()"},
      {hint("IGNORE_ROW_ON_DUPKEY_INDEX", {}, {ht("t")}), 2049, "IGNORE_ROW_ON_DUPKEY_INDEX()"},
      {withData(hint("MEMORY_QUOTA"), quota), 2049, "MEMORY_QUOTA(1024 MB)"},
      {withData(hint("MEMORY_QUOTA"), small), 2049, "MEMORY_QUOTA(0 MB)"},
      {withData(hint("READ_FROM_STORAGE", {}, {ht("t1"), ht("t2")}), store), 2049,
       "READ_FROM_STORAGE(STORE1[t1, t2])"},
      {withData(hint("READ_FROM_STORAGE"), store), 2049, "READ_FROM_STORAGE(STORE1)"},
      {withData(hint("SET_VAR"), setVar), 2049, "SET_VAR('sort_buffer_size', '16M')"},
      {withData(hint("NTH_PLAN"), nth), 2049, "NTH_PLAN(3)"},
      {withData(hint("MAX_EXECUTION_TIME"), maxTime), 2049, "MAX_EXECUTION_TIME(1000)"},
      {withData(hint("USE_TOJA"), toja), 2049, "USE_TOJA(TRUE)"},
      {withData(hint("TIME_RANGE"), range), 2049, "TIME_RANGE('a', 'b')"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

TEST_F(HintTest, HintComments) {
  auto* s = make<SelectStmt>();
  s->Fields = make<FieldList>();
  s->Fields->Fields = list<SelectField>({field(lit(1))});
  EXPECT_EQ(print(s), "SELECT 1");
  s->SetTableHints(arena, list<TableOptimizerHint>({hint("MERGE"), hint("NO_MERGE")}));
  EXPECT_EQ(print(s), "SELECT /*+ MERGE() NO_MERGE()*/ 1");
  // Broken hints fail: data of the wrong type, an index hint without a table,
  // and a name that would end the comment.
  HintData wrong{.Tp = HintData::Bool};
  TableOptimizerHint* bad[] = {withData(hint("MEMORY_QUOTA"), wrong), hint("MEMORY_QUOTA"),
                               hint("use_index", {}, {}, {"i"}), hint("x*/y"),
                               hint("hash_join", {}, {ht("t*/")})};
  for (TableOptimizerHint* h : bad) {
    s->SetTableHints(arena, list<TableOptimizerHint>({hint("MERGE"), h}));
    std::string out;
    Status st = printStatus(s, 2049, 5, &out);
    ASSERT_FALSE(st.ok()) << out;
    EXPECT_TRUE(testing::IsNotSupported(st));
    EXPECT_EQ(
        st.error().Text().rfind("An error occurred while restore SelectStmt.TableHints[1]", 0), 0u);
    EXPECT_EQ(out.find("*/"), std::string::npos) << out;
  }
  // Quotes do not hide the comment end inside a comment.
  s->SetTableHints(arena, list<TableOptimizerHint>({hint("hash_join", {}, {ht("t*/")})}));
  EXPECT_TRUE(testing::IsNotSupported(printStatus(s, 2049 | 0x100)));
}

TEST_F(HintTest, AlterIndexAndPlsqlNodes) {
  auto* rename = make<AlterIndexStmt>();
  rename->Schema = id("s1");
  rename->OldIndexName = id("i1");
  rename->NewIndexName = id("i2");
  auto* unusable = make<AlterIndexStmt>();
  unusable->IfExists = true;
  unusable->Schema = id("s1");
  unusable->OldIndexName = id("i1");
  unusable->AlterIndexOption = AlterOptionTypeUnusableOnlineDeferred;
  auto* hinted = make<AlterIndexStmt>();
  hinted->OldIndexName = id("i1");
  hinted->AlterIndexOption = AlterOptionTypeRebuild;
  hinted->TableHints = list<TableOptimizerHint>({hint("MERGE")});
  auto* bare = make<AlterIndexStmt>();
  bare->AlterIndexOption = AlterOptionTypeVisible;
  auto* outside = make<AlterIndexStmt>();
  outside->OldIndexName = id("i1");
  outside->AlterIndexOption = static_cast<AlterIndexOptionType>(16);
  auto fields = [&](std::initializer_list<std::string_view> names) {
    auto* fl = make<FieldList>();
    for (std::string_view n : names) fl->Fields.push_back(arena, field(col(n)));
    return fl;
  };
  auto* ret = make<ReturningClause>();
  ret->Returning = true;
  ret->ExprList = list<ExprNode>({col("a"), col("b")});
  ret->DataItemFieldList = fields({"x", "y"});
  auto* retShort = make<ReturningClause>();
  retShort->ExprList = list<ExprNode>({col("a"), col("b")});
  retShort->DataItemList = List<CIStr>(arena, {ci("x")});
  auto* into = make<IntoClause>();
  into->IntoClauseFieldList = fields({"x"});
  auto* obj = make<ObjectName>();
  obj->Schema = id("s");
  obj->Name = id("t");
  obj->ColumnName = id("c");
  auto value = [&](DeclareOptDefaultType tp) {
    auto* v = make<VariableValue>();
    v->Tp = tp;
    v->Value = lit(1);
    return v;
  };
  auto authid = [&](AuthIdOption o) {
    auto* a = make<InvokerRightsClause>();
    a->AuthIdOption = o;
    return a;
  };
  struct Case {
    Node* n;
    uint64_t flags;
    std::string want;
  } cases[] = {
      {rename, 2049, "ALTER INDEX s1.i1 RENAME TO i2"},
      {unusable, 2049, "ALTER INDEX IF EXISTS s1.i1 UNUSABLE ONLINE DEFERRED INVALIDATION"},
      {hinted, 2049, "ALTER /*+ MERGE()*/ INDEX i1 REBUILD"},
      {bare, 2049, "ALTER INDEX  VISIBLE"},
      {outside, 2049, "ALTER INDEX i1"},
      {ret, 2049, " RETURNING a,b INTO x,y"},
      {retShort, 2049, " RETURN a,b"},
      {into, 2049, " BULK COLLECT INTO x"},
      {into, 2049 | 0x10 | 0x80, " bulk collect into \"x\""},
      {obj, 2049, "s.t.c"},
      {obj, 2049 | 0x4000, "t.c"},
      {value(DeclareOptDefaultTypeDefault), 2049, " DEFAULT 1"},
      {value(DeclareOptDefaultTypeAssignmentEq), 2049, " := 1"},
      {authid(AuthIdCurrentUser), 2049, "AUTHID CURRENT_USER "},
      {authid(AuthIdDefiner), 2049, "AUTHID DEFINER "},
      {authid(AuthIdOptionNone), 2049, ""},
      {make<TrueExpr>(), 2049, " 1=1 "},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
  EXPECT_EQ(printError(value(DeclareOptDefaultTypeNone)),
            "VariableValue has an error while matching");
  auto* badRet = make<ReturningClause>();
  badRet->ExprList = list<ExprNode>({col("a")});
  badRet->DataItemFieldList = make<FieldList>();
  badRet->DataItemFieldList->Fields = list<SelectField>({field(failing("boom"))});
  EXPECT_EQ(printError(badRet).rfind("An error occurred when restore ReturningClause.Fields[0]", 0),
            0u);
  EXPECT_TRUE(testing::IsNotSupported(printStatus(make<IntoClause>())));
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
