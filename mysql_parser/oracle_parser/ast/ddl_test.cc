// Column definitions, keys and constraints, table and sequence options,
// partitioning clauses and CREATE TABLE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dbbase/type.h"
#include "common/format/format.h"
#include "common/types/field_type.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"
#include "mysql_parser/oracle_parser/ast/test_util.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

namespace model = common::model;
using common::format::RestoreCtx;
using testing::IsNotSupported;

constexpr int32_t kMysql = 5;
constexpr int32_t kGaussDbMysql = 15;

class DdlTest : public testing::AstTest {
 protected:
  ColumnName* cname(std::string_view n) { return col(n)->Name; }
  IndexPartSpecification* part(std::string_view n, bool desc = false) {
    auto* p = make<IndexPartSpecification>();
    p->Column = cname(n);
    p->Desc = desc;
    return p;
  }
  ReferenceDef* ref(std::string_view t, std::initializer_list<std::string_view> cols,
                    model::ReferOptionType del = model::ReferOptionNoOption,
                    model::ReferOptionType upd = model::ReferOptionNoOption) {
    auto* r = make<ReferenceDef>();
    r->Table = table(t);
    for (std::string_view c : cols) r->IndexPartSpecifications.push_back(arena, part(c));
    r->OnDelete = make<OnDeleteOpt>();
    r->OnDelete->ReferOpt = del;
    r->OnUpdate = make<OnUpdateOpt>();
    r->OnUpdate->ReferOpt = upd;
    return r;
  }
  Constraint* constraint(ConstraintType tp, std::initializer_list<std::string_view> keys,
                         std::string_view name = {}) {
    auto* c = make<Constraint>();
    c->Tp = tp;
    c->Name = name;
    for (std::string_view k : keys) c->Keys.push_back(arena, part(k));
    return c;
  }
  SequenceOption* seq(SequenceOptionType tp, int64_t v = 0) {
    auto* s = arena.New<SequenceOption>();
    s->Tp = tp;
    s->IntValue = v;
    return s;
  }
  ColumnOption* opt(ColumnOptionType tp, ExprNode* e = nullptr) {
    auto* o = make<ColumnOption>();
    o->Tp = tp;
    o->Expr = e;
    return o;
  }
  common::types::FieldType* type(uint8_t code, int64_t flen = -1) {
    auto* t = arena.New<common::types::FieldType>(code);
    t->SetFlen(flen);
    return t;
  }
  ColumnDef* column(std::string_view n, std::initializer_list<ColumnOption*> opts,
                    common::types::FieldType* tp = nullptr) {
    auto* c = make<ColumnDef>();
    c->Name = cname(n);
    c->Tp = tp;
    c->Options = list<ColumnOption>(opts);
    c->TableName = table("t");
    return c;
  }
  // The type's own text, as the column forms print it.
  std::string typeText(common::types::FieldType* tp, int32_t target = kMysql) {
    std::string out;
    RestoreCtx ctx(2049, &out, common::format::DialectRowOf(target));
    EXPECT_TRUE(tp->Restore(ctx).ok());
    return out;
  }
  TableOption* topt(TableOptionType tp, std::string_view s = {}, uint64_t u = 0) {
    auto* o = make<TableOption>();
    o->Tp = tp;
    o->StrValue = s;
    o->UintValue = u;
    return o;
  }
  PartitionDefinition* lessThan(std::string_view name, std::initializer_list<ExprNode*> bounds) {
    auto* d = arena.New<PartitionDefinition>();
    d->Name = id(name);
    d->Clause = arena.New<PartitionDefinitionClause>();
    d->Clause->Kind = PartitionDefinitionClauseLessThan;
    d->Clause->Exprs = list<ExprNode>(bounds);
    return d;
  }
  PartitionDefinition* in(std::string_view name,
                          std::initializer_list<std::initializer_list<ExprNode*>> rows) {
    auto* d = arena.New<PartitionDefinition>();
    d->Name = id(name);
    d->Clause = arena.New<PartitionDefinitionClause>();
    d->Clause->Kind = PartitionDefinitionClauseIn;
    for (auto row : rows) d->Clause->Values.push_back(arena, list<ExprNode>(row));
    return d;
  }
  PartitionDefinition* none(std::string_view name) {
    auto* d = arena.New<PartitionDefinition>();
    d->Name = id(name);
    d->Clause = arena.New<PartitionDefinitionClause>();
    return d;
  }
  PartitionOptions* partitions(model::PartitionType tp,
                               std::initializer_list<PartitionDefinition*> defs,
                               ExprNode* e = nullptr) {
    auto* p = make<PartitionOptions>();
    p->Method.Tp = tp;
    p->Method.Expr = e;
    p->Definitions = List<PartitionDefinition*>(arena, defs);
    return p;
  }
  std::string errorOf(Status st) { return st.ok() ? std::string() : st.error().Text(); }
};

struct Case {
  std::string name;
  Node* node;
  std::string want;
  int32_t target = kMysql;
  uint64_t flags = 2049;
};

void expectPrints(testing::AstTest& t, const std::vector<Case>& cases) {
  (void)t;
  for (const Case& c : cases) {
    std::string out;
    RestoreCtx ctx(c.flags, &out, common::format::DialectRowOf(c.target));
    Status st = c.node->Restore(ctx);
    EXPECT_TRUE(st.ok()) << c.name << ": " << st.Text();
    EXPECT_EQ(out, c.want) << c.name;
  }
}

TEST_F(DdlTest, KeysReferencesAndConstraints) {
  auto* expr = make<IndexPartSpecification>();
  expr->Expr = text("upper(a)");
  auto* prefix = part("name", true);
  prefix->Length = 10;
  auto* pkIdx = constraint(ConstraintPrimaryKey, {"a"});
  pkIdx->Option = make<IndexOption>();
  pkIdx->Option->IndexName = id("pk_idx");
  auto* fk = constraint(ConstraintForeignKey, {"a"});
  fk->Refer = ref("t", {"b"});
  auto* fkNamed = constraint(ConstraintForeignKey, {"a"}, "fk");
  fkNamed->Refer = ref("t", {"b"}, model::ReferOptionCascade);
  auto* check = make<Constraint>();
  check->Tp = ConstraintCheck;
  check->Name = "ck";
  check->Expr = text("a > 0");
  auto* keyIfNot = constraint(ConstraintKey, {"a"}, "k1");
  keyIfNot->IfNotExists = true;
  auto* rich = make<IndexOption>();
  rich->Tp = model::IndexTypeHash;
  rich->Comment = "c'1";
  rich->Visibility = IndexVisibilityInvisible;
  rich->Disbility = ConstraintDisbilityDisable;
  auto* bare = make<ReferenceDef>();
  bare->OnDelete = make<OnDeleteOpt>();
  bare->OnUpdate = make<OnUpdateOpt>();
  auto* emptyIndex = constraint(ConstraintIndex, {"a"});
  emptyIndex->IsEmptyIndex = true;
  expectPrints(
      *this,
      {
          {"key keeps its name", constraint(ConstraintKey, {"a"}, "idx"), "KEY idx(a)"},
          {"key if not exists", keyIfNot, "KEY IF NOT EXISTS k1(a)"},
          {"unique key", constraint(ConstraintUniqKey, {"a"}, "u"), "UNIQUE KEY u(a)"},
          {"unique index", constraint(ConstraintUniqIndex, {"a"}, "u"), "UNIQUE INDEX u(a)"},
          {"fulltext", constraint(ConstraintFulltext, {"a", "b"}, "f"), "FULLTEXT f(a, b)"},
          {"index for 15", constraint(ConstraintIndex, {"a"}, "idx"), "INDEX idx(a)",
           kGaussDbMysql},
          {"index elsewhere", constraint(ConstraintIndex, {"a"}, "idx"), "INDEX idx(a)"},
          {"unique for 15", constraint(ConstraintUniq, {"a"}, "u"), "UNIQUE u (a)", kGaussDbMysql},
          {"unique elsewhere", constraint(ConstraintUniq, {"a"}, "u"), "CONSTRAINT u UNIQUE(a)"},
          {"nameless unique for 15", constraint(ConstraintUniq, {"a"}), "UNIQUE (a)",
           kGaussDbMysql},
          {"nameless unique", constraint(ConstraintUniq, {"a"}), "UNIQUE(a)"},
          {"named primary key", constraint(ConstraintPrimaryKey, {"a", "b"}, "pk"),
           "CONSTRAINT pk PRIMARY KEY(a, b)"},
          {"using index", pkIdx, "PRIMARY KEY(a)USING INDEX pk_idx"},
          {"nameless foreign key", fk, "FOREIGN KEY (a) REFERENCES t(b)"},
          {"named foreign key", fkNamed,
           "CONSTRAINT fk FOREIGN KEY (a) REFERENCES t(b) ON DELETE CASCADE"},
          {"check", check, "CONSTRAINT ck CHECK(a > 0)"},
          {"no constraint", constraint(ConstraintNoConstraint, {"a"}), ""},
          {"reference actions",
           ref("p", {"a"}, model::ReferOptionSetNull, model::ReferOptionNoAction),
           "REFERENCES p(a) ON DELETE SET NULL ON UPDATE NO ACTION"},
          {"bare reference", bare, ""},
          {"expression part", expr, "(upper(a))"},
          {"desc stays upper case", prefix, "name(10) DESC", kMysql, 2049 | 0x10},
          {"index options", rich, " USING HASH COMMENT 'c''1' INVISIBLE DISABLE"},
          {"names through the name writer", constraint(ConstraintUniq, {"a"}, "u"),
           "CONSTRAINT \"u\" UNIQUE(\"a\")", kMysql, 2049 | 0x80},
      });

  // What has no SQL form fails with the not-supported state.
  auto* rtree = make<IndexOption>();
  rtree->Tp = static_cast<model::IndexType>(3);
  auto* badAction = ref("p", {"a"}, static_cast<model::ReferOptionType>(6));
  auto* badKind = constraint(static_cast<ConstraintType>(10), {"a"});
  auto* noCheck = make<Constraint>();
  noCheck->Tp = ConstraintCheck;
  auto* noColumn = make<IndexPartSpecification>();
  for (Node* n : std::initializer_list<Node*>{rtree, badAction, badKind, noCheck, noColumn}) {
    EXPECT_TRUE(IsNotSupported(printStatus(n))) << n->Kind();
  }
  // A failing key expression is passed up with its place.
  auto* failingKey = make<Constraint>();
  failingKey->Tp = ConstraintPrimaryKey;
  auto* fp = make<IndexPartSpecification>();
  fp->Expr = failing("boom");
  failingKey->Keys = list<IndexPartSpecification>({part("a"), fp});
  EXPECT_EQ(printError(failingKey),
            "An error occurred while splicing Constraint Keys: [1]: An error occurred while "
            "splicing IndexPartSpecifications: boom");
}

TEST_F(DdlTest, ColumnOptionsAndDefinitions) {
  auto* intType = type(common::dbbase::TypeLong, 11);
  const std::string intText = typeText(intType);
  auto* pk = opt(ColumnOptionPrimaryKey);
  pk->ConstraintName = "pk";
  auto* always = opt(ColumnOptionGeneratedAlways);
  always->IdentityOptions =
      list<SequenceOption>({seq(SequenceStartWith, 1), seq(SequenceCache, 20)});
  auto* collate = opt(ColumnOptionCollate);
  collate->StrValue = "utf8_bin";
  auto* refer = opt(ColumnOptionReference);
  refer->Refer = ref("p", {"a"});
  auto* format = opt(ColumnOptionColumnFormat);
  format->StrValue = "FIXED";
  expectPrints(
      *this,
      {
          {"type and options",
           column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionDefaultValue, lit(0))}, intType),
           "c " + intText + " NOT NULL DEFAULT 0"},
          {"inline constraint", column("c", {pk}, intType),
           "c " + intText + " CONSTRAINT pk PRIMARY KEY"},
          {"inline constraint through the name writer", column("c", {pk}, intType),
           "\"c\" " + intText + " CONSTRAINT \"pk\" PRIMARY KEY", kMysql, 2049 | 0x80},
          {"identity list", always, "GENERATED ALWAYS AS IDENTITY ( START WITH 1 CACHE 20)"},
          {"identity without options", opt(ColumnOptionGeneratedByDefaultOnNull),
           "GENERATED BY DEFAULT ON NULL AS IDENTITY"},
          {"collate", collate, "COLLATE utf8_bin"},
          {"reference", refer, "REFERENCES p(a)"},
          {"column format", format, "COLUMN_FORMAT FIXED"},
          {"on update", opt(ColumnOptionOnUpdate, text("CURRENT_TIMESTAMP")),
           "ON UPDATE CURRENT_TIMESTAMP"},
          {"comment", opt(ColumnOptionComment, lit("it's")), "COMMENT 'it''s'"},
          {"check", opt(ColumnOptionCheck, text("c > 0")), "CHECK(c > 0)"},
      });

  auto* charset = opt(ColumnOptionCharset);
  auto* emptyCollate = opt(ColumnOptionCollate);
  EXPECT_EQ(printError(charset), "An error occurred while splicing ColumnOption");
  EXPECT_EQ(printError(opt(static_cast<ColumnOptionType>(18))),
            "An error occurred while splicing ColumnOption");
  EXPECT_EQ(printError(emptyCollate), "Empty ColumnOption COLLATE");
  EXPECT_TRUE(IsNotSupported(printStatus(opt(ColumnOptionReference))));
  EXPECT_TRUE(IsNotSupported(printStatus(opt(ColumnOptionDefaultValue))));
  EXPECT_EQ(
      printError(column("c", {opt(ColumnOptionNull), opt(ColumnOptionOnUpdate, failing("x"))})),
      "An error occurred while splicing ColumnDef ColumnOption: [1]: An error occurred "
      "while splicing ColumnOption ON UPDATE Expr: x");
}

// The three ALTER COLUMN forms, printed by name.
TEST_F(DdlTest, AlterColumnForms) {
  enum Form { PG, Gauss, Oracle };
  auto run = [&](ColumnDef* c, Form f, std::string* out, bool ifExists = false) {
    RestoreCtx ctx(2049, out, common::format::DialectRowOf(kMysql));
    ctx.AlterTableIfExists = ifExists;
    switch (f) {
      case PG:
        return c->RestorePG(ctx);
      case Gauss:
        return c->RestoreGaussDBOracle(ctx);
      case Oracle:
        return c->RestoreOracle(ctx);
    }
    return Status::OK();
  };
  auto* date = type(common::dbbase::TypeDate);
  const std::string dateText = typeText(date);
  auto* raw = type(common::dbbase::TypeRAW, 16);
  const std::string rawText = typeText(raw);
  auto* intType = type(common::dbbase::TypeLong, 11);
  const std::string intText = typeText(intType);
  auto* collate = opt(ColumnOptionCollate);
  collate->StrValue = "utf8_bin";
  struct AlterCase {
    std::string name;
    ColumnDef* col;
    Form form;
    std::string want;
    bool ifExists = false;
  } cases[] = {
      {"pg date cast", column("c", {opt(ColumnOptionNotNull)}, date), PG,
       "ALTER COLUMN c TYPE " + dateText + " USING c::pg_oracle.date,ALTER COLUMN c SET NOT NULL"},
      {"pg raw cast", column("c", {}, raw), PG,
       "ALTER COLUMN c TYPE " + rawText + " USING c::raw(16)"},
      {"pg options only",
       column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionDefaultValue, lit(1))}), PG,
       "ALTER COLUMN c SET NOT NULL,ALTER COLUMN c SET DEFAULT 1"},
      {"gauss options only", column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionNull)}), Gauss,
       "ALTER COLUMN c SET NOT NULL;ALTER TABLE t ALTER COLUMN c DROP NOT NULL"},
      {"gauss type and default", column("c", {opt(ColumnOptionDefaultValue, lit(1))}, intType),
       Gauss, "ALTER COLUMN c TYPE " + intText + ";ALTER TABLE t ALTER COLUMN c SET DEFAULT 1"},
      {"gauss if exists", column("c", {opt(ColumnOptionNull)}, intType), Gauss,
       "ALTER COLUMN c TYPE " + intText + ";ALTER TABLE IF EXISTS t ALTER COLUMN c DROP NOT NULL",
       true},
      {"gauss comment", column("c", {opt(ColumnOptionComment, lit("x"))}, intType), Gauss,
       "ALTER COLUMN c TYPE " + intText + ";COMMENT ON COLUMN t.c IS 'x'"},
      // A dropped collation opens no statement of its own.
      {"gauss collation dropped", column("c", {collate, opt(ColumnOptionNotNull)}), Gauss,
       "ALTER COLUMN c SET NOT NULL"},
      {"oracle modify",
       column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionDefaultValue, lit(2))}, intType),
       Oracle, "MODIFY c " + intText + " NOT NULL  DEFAULT 2"},
      {"oracle options only", column("c", {opt(ColumnOptionNull), collate}), Oracle, " NULL "},
      // The comment statement comes after the whole MODIFY clause.
      {"oracle comment last",
       column("c", {opt(ColumnOptionComment, lit("x")), opt(ColumnOptionNotNull)}, intType), Oracle,
       "MODIFY c " + intText + " NOT NULL ;COMMENT ON COLUMN t.c IS 'x'"},
  };
  for (const AlterCase& c : cases) {
    std::string out;
    Status st = run(c.col, c.form, &out, c.ifExists);
    EXPECT_TRUE(st.ok()) << c.name << ": " << st.Text();
    EXPECT_EQ(out, c.want) << c.name;
  }

  const std::string advice = "不支持 ColumnOption 的 comment！建议：使用 COMMENT ON COLUMN 语句";
  auto* untypedComment = column("c", {opt(ColumnOptionComment, lit("x"))});
  for (Form f : {Gauss, Oracle}) {
    std::string out;
    Status st = run(untypedComment, f, &out);
    EXPECT_TRUE(IsNotSupported(st));
    EXPECT_NE(errorOf(st).find(advice), std::string::npos) << errorOf(st);
  }
  struct Failure {
    ColumnDef* col;
    Form form;
  } failures[] = {
      // raw(-1) is no type.
      {column("c", {}, type(common::dbbase::TypeRAW)), PG},
      {column("c", {opt(ColumnOptionUniqKey)}), PG},
      {column("c", {opt(ColumnOptionUniqKey)}), Gauss},
      {column("c", {opt(ColumnOptionAutoIncrement)}, intType), Oracle},
  };
  for (const Failure& f : failures) {
    std::string out;
    EXPECT_TRUE(IsNotSupported(run(f.col, f.form, &out))) << out;
  }
  // The table of a later action is required.
  auto* noTable = column("c", {opt(ColumnOptionNotNull)}, intType);
  noTable->TableName = nullptr;
  std::string out;
  Status st = run(noTable, Gauss, &out);
  EXPECT_TRUE(IsNotSupported(st));
  EXPECT_EQ(errorOf(st).rfind("An error occurred while restore AlterTableStmt.TableName", 0), 0u);
}

TEST_F(DdlTest, TableSequenceAndAttributeOptions) {
  auto* charsetDefault = topt(TableOptionCharset);
  charsetDefault->Default = true;
  auto* attrs = make<AttributesSpec>();
  attrs->Default = true;
  auto* attrText = make<AttributesSpec>();
  attrText->Attributes = "a'b";
  expectPrints(
      *this,
      {
          {"empty engine", topt(TableOptionEngine), "ENGINE = ''"},
          {"engine", topt(TableOptionEngine, "InnoDB"), "ENGINE = InnoDB"},
          {"charset", topt(TableOptionCharset, "utf8mb4"), "DEFAULT CHARACTER SET = utf8mb4"},
          {"convert to", topt(TableOptionCharset, "utf8mb4", 1),
           "CONVERT TO CHARACTER SET utf8mb4"},
          {"default charset", charsetDefault, "DEFAULT CHARACTER SET = DEFAULT"},
          {"collate", topt(TableOptionCollate, "utf8_bin"), "DEFAULT COLLATE = utf8_bin"},
          {"auto increment", topt(TableOptionAutoIncrement, {}, 100), "AUTO_INCREMENT = 100"},
          {"comment", topt(TableOptionComment, "it's"), "COMMENT = 'it''s'"},
          {"row format", topt(TableOptionRowFormat, {}, RowFormatCompact), "ROW_FORMAT = COMPACT"},
          {"tablespace", topt(TableOptionTablespace, "ts"), "TABLESPACE = ts"},
          {"data directory", topt(TableOptionDataDirectory, "/d"), "DATA DIRECTORY = '/d'"},
          {"none", topt(TableOptionNone), ""},
          {"attributes default", attrs, "ATTRIBUTES=DEFAULT"},
          {"attributes text", attrText, "ATTRIBUTES='a''b'"},
      });
  EXPECT_EQ(printError(topt(TableOptionCheckSum)), "无效的 TableOption: 7");
  EXPECT_EQ(printError(topt(TableOptionMaxRows)), "无效的 TableOption: 12");
  std::string out;
  Status st = printStatus(topt(TableOptionRowFormat, {}, 7), 2049, kMysql, &out);
  EXPECT_EQ(errorOf(st), "无效的 TableOption: TableOptionRowFormat: 7");
  EXPECT_EQ(out, "ROW_FORMAT = ");
  // A word printed bare must stay one word.
  EXPECT_TRUE(IsNotSupported(printStatus(topt(TableOptionEngine, "x;drop"))));

  auto seqText = [&](SequenceOption* s) {
    std::string text;
    RestoreCtx ctx(2049, &text, common::format::DialectRowOf(kMysql));
    Status r = s->Restore(ctx);
    return r.ok() ? text : "error: " + errorOf(r);
  };
  EXPECT_EQ(seqText(seq(SequenceOptionIncrementBy, -1)), "INCREMENT BY -1");
  EXPECT_EQ(seqText(seq(SequenceScaleNoExtend)), "SCALE NOEXTEND");
  EXPECT_EQ(seqText(seq(SequenceGlobal)), "GLOBAL");
  EXPECT_EQ(seqText(seq(SequenceOptionNone)), "error: 无效的 SequenceOption: 0");
  EXPECT_EQ(seqText(seq(static_cast<SequenceOptionType>(21))), "error: 无效的 SequenceOption: 21");
}

TEST_F(DdlTest, PartitionClauses) {
  auto* hash = partitions(model::PartitionTypeHash, {}, col("id"));
  hash->Method.Num = 4;
  auto* rangeCols = partitions(model::PartitionTypeRange, {lessThan("p1", {lit(10), lit(20)})});
  rangeCols->Method.ColumnNames = list<ColumnName>({cname("a"), cname("b")});
  rangeCols->Method.ShowColumns = true;
  auto* rangeNoShow = partitions(model::PartitionTypeRange, {lessThan("p1", {lit(1), lit(2)})});
  rangeNoShow->Method.ColumnNames = list<ColumnName>({cname("a"), cname("b")});
  auto* key = partitions(model::PartitionTypeKey, {});
  key->Method.ColumnNames = list<ColumnName>({cname("c")});
  key->Method.KeyAlgorithm = arena.New<PartitionKeyAlgorithm>();
  key->Method.KeyAlgorithm->Type = 2;
  auto* range =
      partitions(model::PartitionTypeRange,
                 {lessThan("p1", {lit(10)}), lessThan("p2", {make<MaxValueExpr>()})}, col("c"));
  auto* list2 = partitions(model::PartitionTypeList, {in("p1", {{lit(1)}, {lit(2)}})}, col("c"));
  auto* listIn = partitions(model::PartitionTypeList, {in("p1", {{lit(1)}, {lit(2)}})}, col("c"));
  listIn->Definitions[0]->ConcatPartitionName = true;
  auto* listDefault = partitions(model::PartitionTypeList, {in("pd", {})}, col("c"));
  auto* rows =
      partitions(model::PartitionTypeList, {in("p1", {{lit(1), lit("a")}, {lit(2), lit("b")}})});
  rows->Method.ColumnNames = list<ColumnName>({cname("a"), cname("b")});
  auto* withOptions = partitions(model::PartitionTypeRange, {lessThan("p1", {lit(1)})}, col("c"));
  withOptions->Definitions[0]->Options = list<TableOption>({topt(TableOptionComment, "x")});
  auto* sub = arena.New<SubPartitionDefinition>();
  sub->Name = ci("s1");
  withOptions->Definitions[0]->Sub = List<SubPartitionDefinition*>(arena, {sub});
  withOptions->Sub = make<PartitionMethod>();
  withOptions->Sub->Tp = model::PartitionTypeHash;
  withOptions->Sub->Expr = col("d");
  withOptions->Sub->Num = 1;
  auto* interval = partitions(model::PartitionTypeRange, {}, col("c"));
  interval->Method.Interval = make<PartitionInterval>();
  interval->Method.Interval->IntervalExpr.Expr = lit(1);
  interval->Method.Interval->IntervalExpr.TimeUnit = TimeUnitMonth;
  interval->Method.Interval->FirstRangeEnd = lit(5);
  interval->Method.Interval->MaxValPart = true;
  auto* systemTime = partitions(model::PartitionTypeSystemTime, {}, lit(1));
  systemTime->Method.Unit = TimeUnitDay;
  systemTime->Method.Limit = 3;
  expectPrints(
      *this,
      {
          {"hash", hash, "PARTITION BY HASH (id) PARTITIONS 4"},
          {"range columns", rangeCols,
           "PARTITION BY RANGE COLUMNS (a,b) (PARTITION p1 VALUES LESS THAN (10, 20))"},
          {"range without columns keyword", rangeNoShow,
           "PARTITION BY RANGE (a,b) (PARTITION p1 VALUES LESS THAN (1, 2))"},
          {"key algorithm", key, "PARTITION BY KEY ALGORITHM = 2 (c)"},
          {"range", range,
           "PARTITION BY RANGE (c) (PARTITION p1 VALUES LESS THAN (10),PARTITION p2 VALUES LESS "
           "THAN "
           "(MAXVALUE))"},
          {"list", list2, "PARTITION BY LIST (c) (PARTITION p1 VALUES (1, 2))"},
          {"list values in", listIn, "PARTITION BY LIST (c) (PARTITION p1 VALUES IN (1, 2))"},
          {"list default", listDefault, "PARTITION BY LIST (c) (PARTITION pd DEFAULT)"},
          {"list rows", rows, "PARTITION BY LIST (a,b) (PARTITION p1 VALUES ((1, 'a'), (2, 'b')))"},
          {"options and subpartitions", withOptions,
           "PARTITION BY RANGE (c) SUBPARTITION BY HASH (d) SUBPARTITIONS 1 (PARTITION p1 VALUES "
           "LESS "
           "THAN (1) COMMENT = 'x' (SUBPARTITION s1))"},
          {"interval", interval,
           "PARTITION BY RANGE (c) INTERVAL (1 MONTH) FIRST PARTITION LESS THAN (5) MAXVALUE "
           "PARTITION"},
          {"system time", systemTime, "PARTITION BY SYSTEM_TIME INTERVAL 1 DAY LIMIT 3"},
      });

  // Failures the clause ignores are passed on.
  auto* badInterval = partitions(model::PartitionTypeRange, {}, col("c"));
  badInterval->Method.Interval = make<PartitionInterval>();
  badInterval->Method.Interval->IntervalExpr.Expr = lit(1);
  badInterval->Method.Interval->LastRangeEnd = failing("bound");
  EXPECT_NE(printError(badInterval).find("bound"), std::string::npos);
  EXPECT_TRUE(
      IsNotSupported(printStatus(partitions(static_cast<model::PartitionType>(6), {}, col("c")))));
  EXPECT_TRUE(
      IsNotSupported(printStatus(partitions(static_cast<model::PartitionType>(0), {}, col("c")))));
}

TEST_F(DdlTest, PartitionValidate) {
  auto* hash = partitions(model::PartitionTypeHash, {}, col("id"));
  ASSERT_TRUE(hash->Validate().ok());
  EXPECT_EQ(print(hash), "PARTITION BY HASH (id) PARTITIONS 1");

  auto* wrongNum = partitions(model::PartitionTypeRange,
                              {lessThan("p1", {lit(1)}), lessThan("p2", {lit(2)})}, col("c"));
  wrongNum->Method.Num = 3;
  auto* noDefs = partitions(model::PartitionTypeRange, {}, col("c"));
  auto* sub2 = lessThan("p1", {lit(1)});
  auto* sub3 = lessThan("p2", {lit(2)});
  auto* s = arena.New<SubPartitionDefinition>();
  sub2->Sub = List<SubPartitionDefinition*>(arena, {s, s});
  sub3->Sub = List<SubPartitionDefinition*>(arena, {s, s, s});
  auto* subMismatch = partitions(model::PartitionTypeRange, {sub2, sub3}, col("c"));
  subMismatch->Sub = make<PartitionMethod>();
  auto* subOnly = lessThan("p1", {lit(1)});
  subOnly->Sub = List<SubPartitionDefinition*>(arena, {s});
  auto* noSubBy = partitions(model::PartitionTypeRange, {subOnly}, col("c"));
  auto* twoValues =
      partitions(model::PartitionTypeRange, {lessThan("p1", {lit(1), lit(2)})}, col("c"));
  auto* listInRange = partitions(model::PartitionTypeRange, {in("p1", {{lit(1)}})}, col("c"));
  auto* rangeNoValues = partitions(model::PartitionTypeRange, {none("p1")}, col("c"));
  auto* rowInSingle =
      partitions(model::PartitionTypeList, {in("p1", {{lit(1), lit(2)}})}, col("c"));
  struct ValidateCase {
    std::string name;
    PartitionOptions* p;
    std::string want;
  } cases[] = {
      {"number mismatch", wrongNum,
       "[ddl:1484]Wrong number of partitions defined, mismatch with previous setting"},
      {"range without definitions", noDefs,
       "[ddl:1492]For RANGE partitions each partition must be defined"},
      {"subpartition counts differ", subMismatch,
       "[ddl:1485]Wrong number of subpartitions defined, mismatch with previous setting"},
      {"subpartitions without SUBPARTITION BY", noSubBy,
       "[ddl:1500]It is only possible to mix RANGE/LIST partitioning with HASH/KEY partitioning "
       "for subpartitioning"},
      {"two values without columns", twoValues,
       "[ddl:1657]Cannot have more than one value for this type of RANGE partitioning"},
      {"list values in a range clause", listInRange,
       "[ddl:1480]Only LIST PARTITIONING can use VALUES IN in partition definition"},
      {"range without values", rangeNoValues,
       "[ddl:1479]Syntax : RANGE PARTITIONING requires definition of VALUES LESS THAN for each "
       "partition"},
      {"row in a single-column list", rowInSingle,
       "[ddl:1658]Row expressions in VALUES IN only allowed for multi-field column partitioning"},
  };
  for (const ValidateCase& c : cases) EXPECT_EQ(errorOf(c.p->Validate()), c.want) << c.name;
  EXPECT_EQ(wrongNum->Method.Num, 3u);

  // A clause of type 0 passes the type test and goes on to the counts.
  PartitionDefinitionClause lt;
  lt.Kind = PartitionDefinitionClauseLessThan;
  lt.Exprs = list<ExprNode>({lit(1), lit(2)});
  EXPECT_EQ(errorOf(lt.Validate(static_cast<model::PartitionType>(0), 0)),
            "[ddl:1657]Cannot have more than one value for this type of RANGE partitioning");
  EXPECT_TRUE(lt.Validate(static_cast<model::PartitionType>(0), 2).ok());
}

TEST_F(DdlTest, PartitionTables) {
  auto* range = partitions(model::PartitionTypeRange,
                           {lessThan("p1", {lit(10)}), lessThan("p2", {lit(20)})}, col("c"));
  range->ConcatPartitionName = true;
  range->Table = table("t");
  auto* list1 =
      partitions(model::PartitionTypeList,
                 {in("p1", {{lit(1)}, {text("-1")}}), in("pd", {{make<DefaultExpr>()}})}, col("c"));
  list1->ConcatPartitionName = true;
  list1->Table = table("t");
  expectPrints(*this, {
                          {"range", range,
                           "PARTITION BY RANGE (c);CREATE TABLE t$p1 PARTITION OF t for values "
                           "from  (MINVALUE)  to "
                           "(10);CREATE TABLE t$p2 PARTITION OF t for values from (10) to (20);"},
                          // Values that are no literals print too.
                          {"list", list1,
                           "PARTITION BY LIST (c);CREATE TABLE t$p1 PARTITION OF t for values in "
                           "(1,-1);CREATE TABLE "
                           "t$pd PARTITION OF t DEFAULT;"},
                      });
  EXPECT_EQ(range->Table->Name.O, "t");

  auto fails = [&](PartitionOptions* p) {
    p->ConcatPartitionName = true;
    p->Table = table("t");
    return IsNotSupported(printStatus(p));
  };
  EXPECT_TRUE(
      fails(partitions(model::PartitionTypeList, {in("p1", {{lit(1), lit(2)}})}, col("c"))));
  EXPECT_TRUE(
      fails(partitions(model::PartitionTypeRange, {lessThan("p1", {lit(1), lit(2)})}, col("c"))));
  EXPECT_TRUE(fails(partitions(model::PartitionTypeRange, {lessThan("p1", {})}, col("c"))));
  EXPECT_TRUE(fails(partitions(model::PartitionTypeRange,
                               {in("p0", {{lit(1)}}), lessThan("p1", {lit(1)})}, col("c"))));
  EXPECT_TRUE(fails(partitions(model::PartitionTypeHash, {none("p1")}, col("c"))));
  auto* noTable = partitions(model::PartitionTypeRange, {lessThan("p1", {lit(1)})}, col("c"));
  noTable->ConcatPartitionName = true;
  EXPECT_TRUE(IsNotSupported(printStatus(noTable)));
  // A failing bound is passed on.
  auto* badBound =
      partitions(model::PartitionTypeRange, {lessThan("p1", {failing("b1")})}, col("c"));
  badBound->ConcatPartitionName = true;
  badBound->Table = table("t");
  EXPECT_NE(printError(badBound).find("b1"), std::string::npos);
}

TEST_F(DdlTest, CreateTable) {
  auto* intType = type(common::dbbase::TypeLong, 11);
  const std::string intText = typeText(intType);
  auto create = [&](std::string_view name) {
    auto* s = make<CreateTableStmt>();
    s->Table = table(name);
    return s;
  };
  auto* withKey = create("t");
  withKey->Cols = list<ColumnDef>({column("a", {}, intType)});
  withKey->Constraints = list<Constraint>({constraint(ConstraintPrimaryKey, {"a"})});
  auto* onlyKeys = create("t");
  onlyKeys->Constraints =
      list<Constraint>({constraint(ConstraintPrimaryKey, {"a"}), constraint(ConstraintKey, {"b"})});
  auto* like = create("t");
  like->ReferTable = table("s");
  auto* temp = create("t");
  temp->TemporaryKeyword = TemporaryGlobal;
  temp->TemporaryOnCommitExist = true;
  temp->OnCommitDelete = true;
  temp->Cols = list<ColumnDef>({column("a", {}, intType)});
  auto* local = create("t");
  local->TemporaryKeyword = TemporaryLocal;
  local->TemporaryOnCommitExist = true;
  local->IfNotExists = true;
  auto* indexes = create("t");
  auto* drop1 = make<DropTableStmt>();
  drop1->Tables = list<TableName>({table("x")});
  auto* drop2 = make<DropTableStmt>();
  drop2->Tables = list<TableName>({table("y")});
  indexes->CreateIndexStmts = list<DdlNode>({drop1, drop2});
  auto* opts = create("t");
  opts->Options =
      list<TableOption>({topt(TableOptionEngine, "InnoDB"), topt(TableOptionComment, "c")});
  opts->Partition = partitions(model::PartitionTypeHash, {}, col("a"));
  opts->Partition->Method.Num = 2;
  auto* as = create("t");
  auto* sel = make<SelectStmt>();
  sel->Fields = make<FieldList>();
  auto* field = make<SelectField>();
  field->Expr = lit(1);
  sel->Fields->Fields = list<SelectField>({field});
  as->Select = sel;
  auto* hinted = create("t");
  auto* h = make<TableOptimizerHint>();
  h->HintName = ci("NO_MERGE");
  hinted->TableHints = list<TableOptimizerHint>({h});
  auto* likeAll = create("t");
  likeAll->LikeIncludingAll = make<LikeIncludingAll>();
  likeAll->LikeIncludingAll->Name = id("src");
  auto* call = create("t");
  call->CreateIdentityColumnCall = make<CallStmt>();
  call->CreateIdentityColumnCall->Procedure = make<FuncCallExpr>();
  call->CreateIdentityColumnCall->Procedure->FnName = ci("p");
  expectPrints(
      *this,
      {
          {"columns and a key", withKey, "CREATE TABLE t (a " + intText + ",PRIMARY KEY(a))"},
          {"keys only", onlyKeys, "CREATE TABLE t (PRIMARY KEY(a),KEY(b))"},
          {"like", like, "CREATE TABLE t LIKE s"},
          {"global temporary", temp,
           "CREATE GLOBAL TEMPORARY TABLE t (a " + intText + ") ON COMMIT DELETE ROWS"},
          {"temporary has no on commit", local, "CREATE TEMPORARY TABLE IF NOT EXISTS t"},
          {"attached statements", indexes, "CREATE TABLE t;DROP TABLE x;DROP TABLE y"},
          {"options and partitions", opts,
           "CREATE TABLE t ENGINE = InnoDB COMMENT = 'c' PARTITION BY HASH (a) PARTITIONS 2"},
          {"as", as, "CREATE TABLE t AS " + print(sel)},
          {"hints", hinted, "CREATE /*+ NO_MERGE()*/ TABLE t"},
          {"like including all", likeAll, "CREATE TABLE t ( like src including all ) "},
          {"like including all quoted", likeAll,
           "CREATE TABLE \"t\" ( like \"src\" including all ) ", kMysql, 2049 | 0x80},
          {"identity call", call, "CREATE TABLE t;CALL p()"},
      });

  auto* priv = create("t");
  priv->TemporaryKeyword = TemporaryPrivate;
  std::string out;
  EXPECT_TRUE(IsNotSupported(printStatus(priv, 2049, kMysql, &out)));
  EXPECT_EQ(out, "");
  auto* badCol = create("t");
  badCol->Cols =
      list<ColumnDef>({column("a", {}, intType), column("b", {opt(ColumnOptionCharset)})});
  EXPECT_EQ(printError(badCol).rfind(
                "An error occurred while splicing CreateTableStmt ColumnDef: [1]", 0),
            0u);
  auto* badOpt = create("t");
  badOpt->Options = list<TableOption>({topt(TableOptionCheckSum)});
  EXPECT_EQ(
      printError(badOpt),
      "An error occurred while splicing CreateTableStmt TableOption: [0]: 无效的 TableOption: 7");
  auto* noTable = create("t");
  noTable->Table = nullptr;
  EXPECT_TRUE(IsNotSupported(printStatus(noTable)));
}

}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser::ast
