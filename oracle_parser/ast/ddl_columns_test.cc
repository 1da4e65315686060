/*
 * Checks the SQL text and the errors produced by the column, constraint, index, sequence and
 * database option nodes. The fixture builds small trees in the test arena, and each test runs a
 * table of cases that pairs a node with its exact expected output or error. Generic Restore cases
 * share a Node pointer, while the PostgreSQL and GaussDB forms are called directly on ColumnDef or
 * ColumnOption.
 */
#include "oracle_parser/ast/ddl_columns.h"

#include <gtest/gtest.h>

#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

namespace model = common::model;

class ColumnsTest : public testing::AstTest {
 protected:
  // Takes the name out of the column node that col builds, as key parts and column definitions
  // hold a ColumnName rather than a whole column expression.
  ColumnName* cname(std::string_view n) { return col(n)->Name; }
  IndexPartSpecification* part(std::string_view n, bool desc = false) {
    auto* p = make<IndexPartSpecification>();
    p->Column = cname(n);
    p->Desc = desc;
    return p;
  }
  SequenceOption* seq(SequenceOptionType tp, int64_t v = 0) {
    auto* s = make<SequenceOption>();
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
  // Builds a reference that can be printed as it stands; tests then remove or spoil single fields
  // to reach the edge cases.
  ReferenceDef* ref(std::string_view t, std::initializer_list<std::string_view> cols,
                    model::ReferOptionType del = model::ReferOptionNoOption,
                    model::ReferOptionType upd = model::ReferOptionNoOption) {
    auto* r = make<ReferenceDef>();
    r->Table = table(t);
    for (std::string_view c : cols) r->IndexPartSpecifications.push_back(arena, part(c));
    // Set even when cols is empty, so that an empty list still prints its parentheses: ref("p",
    // {}) gives "REFERENCES p()".
    r->IndexPartSpecificationsPresent = true;
    // Both action nodes are created even when no action is wanted, since a null one makes Restore
    // fail, as the noAction case in Failures shows. ReferOptionNoOption inside the node is what
    // prints no clause.
    r->OnDelete = make<OnDeleteOpt>();
    r->OnDelete->ReferOpt = del;
    r->OnUpdate = make<OnUpdateOpt>();
    r->OnUpdate->ReferOpt = upd;
    return r;
  }
  // Leaves Refer, Expr and Option unset; a foreign key needs its Refer filled in by the test.
  Constraint* constraint(ConstraintType tp, std::initializer_list<std::string_view> keys,
                         std::string_view name = {}) {
    auto* c = make<Constraint>();
    c->Tp = tp;
    c->Name = name;
    for (std::string_view k : keys) c->Keys.push_back(arena, part(k));
    return c;
  }
  ColumnDef* column(std::string_view n, std::initializer_list<ColumnOption*> opts,
                    common::types::FieldType* tp = nullptr) {
    auto* c = make<ColumnDef>();
    c->Name = cname(n);
    c->Tp = tp;
    c->Options = list<ColumnOption>(opts);
    // Every column belongs to table t, because the GaussDB form names the table when it opens a
    // further ALTER TABLE or COMMENT ON COLUMN statement.
    c->TableName = table("t");
    return c;
  }
  // A length of -1 stands for no length given; bigint prints without one, while RAW needs it for
  // its cast.
  common::types::FieldType* type(uint8_t code, int64_t flen = -1) {
    auto* t = arena.New<common::types::FieldType>(code);
    t->SetFlen(flen);
    return t;
  }
};

TEST_F(ColumnsTest, ReferencesKeysAndConstraints) {
  // A key part holding an expression instead of a column prints in parentheses of its own:
  // "(upper(a))".
  auto* expr = make<IndexPartSpecification>();
  expr->Expr = text("upper(a)");
  auto* prefix = part("a");
  // The prefix length follows the column name, giving "a(10)".
  prefix->Length = 10;
  auto* pkIdx = constraint(ConstraintPrimaryKey, {"a"});
  pkIdx->Option = make<IndexOption>();
  pkIdx->Option->IndexName = id("pk_idx");
  auto* fk = constraint(ConstraintForeignKey, {"a"});
  fk->Refer = ref("p", {"a"});
  auto* check = make<Constraint>();
  check->Tp = ConstraintCheck;
  check->Name = "ck";
  check->Expr = text("a > 0");
  auto* named = constraint(ConstraintKey, {"a"}, "k1");
  named->IfNotExists = true;
  auto* visible = make<IndexOption>();
  visible->Visibility = IndexVisibilityVisible;
  auto* rich = make<IndexOption>();
  rich->Tp = model::IndexTypeHash;
  // The embedded quote checks escaping: c'1 has to come out as 'c''1'.
  rich->Comment = "c'1";
  rich->Disbility = ConstraintDisbilityNovalidate;
  auto* noCols = ref("p", {});
  // Together with the next node this separates an empty column list, which prints "p()", from a
  // reference with neither table nor list, which prints nothing.
  auto* none = make<ReferenceDef>();
  none->OnDelete = make<OnDeleteOpt>();
  none->OnUpdate = make<OnUpdateOpt>();
  // The Node pointer lets one table mix references, constraints, key parts and index options, as
  // Restore is virtual.
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {ref("p", {"a", "b"}, model::ReferOptionCascade), "REFERENCES p(a, b) ON DELETE CASCADE"},
      {ref("p", {"a"}, model::ReferOptionSetNull, model::ReferOptionNoAction),
       "REFERENCES p(a) ON DELETE SET NULL ON UPDATE NO ACTION"},
      {noCols, "REFERENCES p()"},
      {none, ""},
      {pkIdx, "PRIMARY KEY(a)USING INDEX pk_idx"},
      {constraint(ConstraintPrimaryKey, {"a", "b"}, "pk_t"), "CONSTRAINT pk_t PRIMARY KEY(a, b)"},
      {fk, "FOREIGN KEY (a) REFERENCES p(a)"},
      {named, "KEY IF NOT EXISTS(a)"},
      {constraint(ConstraintUniq, {"a"}, "u"), "CONSTRAINT u UNIQUE(a)"},
      {check, "CONSTRAINT ck CHECK(a > 0)"},
      {constraint(ConstraintNoConstraint, {"a"}), ""},
      {expr, "(upper(a))"},
      {prefix, "a(10)"},
      {part("b", true), "b DESC"},
      {visible, " VISIBLE"},
      {rich, " USING HASH COMMENT 'c''1' NOVALIDATE"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
}

TEST_F(ColumnsTest, OptionsAndColumnDefinitions) {
  auto* nn = opt(ColumnOptionNotNull);
  // An inline constraint name prints ahead of its option: "CONSTRAINT nn_c NOT NULL".
  nn->ConstraintName = "nn_c";
  auto* dm = opt(ColumnOptionDmIdentity);
  // Start comes before increment because each prints only its half of "(1,5)".
  dm->IdentityOptions = list<SequenceOption>(
      {seq(SequenceDmIdentityStartWith, 1), seq(SequenceDmIdentityIncrementBy, 5)});
  auto* byDefault = opt(ColumnOptionGeneratedByDefault);
  // Ordinary sequence options print as separate phrases inside one pair of parentheses, unlike the
  // DM pair above.
  byDefault->IdentityOptions =
      list<SequenceOption>({seq(SequenceStartWith, 1), seq(SequenceOptionIncrementBy, 1)});
  auto* collate = opt(ColumnOptionCollate);
  // The collation name travels in StrValue, not Expr; Failures expects an error when it is left
  // unset.
  collate->StrValue = "utf8_bin";
  auto* refer = opt(ColumnOptionReference);
  refer->Refer = ref("p", {"a"});
  // A constraint name that needs quoting under the name flags stays one name.
  auto* quoted = opt(ColumnOptionUniqKey);
  quoted->ConstraintName = "u q";
  struct Case {
    Node* n;
    // Set per case because the flags decide quoting. 2049 has bit 0x80 clear and prints c; 2049 |
    // 0x80 is 2177 and prints "c" in double quotes.
    uint64_t flags;
    std::string want;
  } cases[] = {
      {column("c", {nn, opt(ColumnOptionDefaultValue, text("0"))}), 2049,
       "c CONSTRAINT nn_c NOT NULL DEFAULT 0"},
      {column("c", {quoted}), 2049 | 0x80, "\"c\" CONSTRAINT \"u q\" UNIQUE"},
      {dm, 2049, "IDENTITY(1,5)"},
      {opt(ColumnOptionDmIdentity), 2049, "IDENTITY"},
      {byDefault, 2049, "GENERATED BY DEFAULT AS IDENTITY (START WITH 1 INCREMENT BY 1)"},
      {opt(ColumnOptionGeneratedAlways), 2049, "GENERATED ALWAYS AS IDENTITY"},
      {collate, 2049, "COLLATE utf8_bin"},
      {opt(ColumnOptionCheck, text("c > 1")), 2049, "CHECK(c > 1)"},
      {opt(ColumnOptionComment, text("'x'")), 2049, "COMMENT 'x'"},
      {refer, 2049, "REFERENCES p(a)"},
      {column("d", {opt(ColumnOptionPrimaryKey)}, type(common::dbbase::TypeLonglong)), 2049,
       "d bigint PRIMARY KEY"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n, c.flags), c.want);
}

// Kinds without a number, such as GLOBAL, get 0 and must not print it, while a negative increment
// keeps its sign.
TEST_F(ColumnsTest, SequenceOptions) {
  struct Case {
    SequenceOptionType tp;
    int64_t v;
    std::string want;
  } cases[] = {
      {SequenceOptionIncrementBy, -2, "INCREMENT BY -2"},
      {SequenceStartWithLimitValue, 0, "START WITH LIMIT VALUE"},
      {SequenceMaxValue, 9, "MAXVALUE 9"},
      {SequenceCache, 20, "CACHE 20"},
      {SequenceScaleNoExtend, 0, "SCALE NOEXTEND"},
      {SequenceGlobal, 0, "GLOBAL"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(seq(c.tp, c.v)), c.want);
}

// Runs the same kind of column through both target forms. PostgreSQL joins the clauses with commas
// in one list; GaussDB separates them into statements with semicolons.
TEST_F(ColumnsTest, TargetForms) {
  auto* raw = column("c", {}, type(common::dbbase::TypeRAW, 16));
  auto* arr = column("c", {}, type(common::dbbase::TypeRAW, 16));
  // The array flag is the only difference from raw: the type still prints as raw(16), but the
  // USING cast is left out.
  arr->Tp->Array = true;
  // The type is needed here, since the GaussDB form refuses a comment on a column without one.
  auto* withType =
      column("c", {opt(ColumnOptionComment, text("'cc'"))}, type(common::dbbase::TypeLonglong));
  auto* identityAfter = column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionGeneratedAlways)});
  struct Case {
    // Typed as ColumnDef because RestorePG and RestoreGaussDBOracle are not part of the Node
    // interface.
    ColumnDef* c;
    bool pg;
    std::string want;
  } cases[] = {
      {column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionNull)}), true,
       "ALTER COLUMN c SET NOT NULL,ALTER COLUMN c DROP NOT NULL"},
      {column("c", {opt(ColumnOptionNotNull)}, type(common::dbbase::TypeDate)), true,
       "ALTER COLUMN c TYPE date USING c::pg_oracle.date,ALTER COLUMN c SET NOT NULL"},
      {raw, true, "ALTER COLUMN c TYPE raw(16) USING c::raw(16)"},
      {arr, true, "ALTER COLUMN c TYPE raw(16)"},
      {column("c", {opt(ColumnOptionNotNull), opt(ColumnOptionDefaultValue, text("0"))}), false,
       "ALTER COLUMN c SET NOT NULL;ALTER TABLE t ALTER COLUMN c SET DEFAULT 0"},
      // A skipped collation does not count as the column's first clause.
      {column("c", {opt(ColumnOptionCollate), opt(ColumnOptionNotNull)}), false,
       "ALTER COLUMN c SET NOT NULL"},
      {withType, false, "ALTER COLUMN c TYPE bigint;COMMENT ON COLUMN t.c IS 'cc'"},
      // An identity clause after another clause starts its own statement.
      {identityAfter, false,
       "ALTER COLUMN c SET NOT NULL;ALTER TABLE t MODIFY c GENERATED ALWAYS AS IDENTITY"},
  };
  for (const Case& c : cases) {
    std::string out;
    RestoreCtx ctx(2049, &out, testing::OracleRow(), common::constant::ORACLE);
    Status st = c.pg ? c.c->RestorePG(ctx) : c.c->RestoreGaussDBOracle(ctx);
    // ASSERT ends the whole test at the first failure, so partial output is never compared; the
    // status text says why.
    ASSERT_TRUE(st.ok()) << st.Text();
    EXPECT_EQ(out, c.want);
  }
  std::string out;
  RestoreCtx ctx(2049, &out, testing::OracleRow(), common::constant::ORACLE);
  // IF EXISTS belongs to the ALTER TABLE head, so it shows only before the second clause, the
  // first having no head of its own.
  ctx.AlterTableIfExists = true;
  ASSERT_TRUE(column("c", {opt(ColumnOptionNull), opt(ColumnOptionNotNull)})
                  ->RestoreGaussDBOracle(ctx)
                  .ok());
  EXPECT_EQ(out,
            "ALTER COLUMN c DROP NOT NULL;ALTER TABLE IF EXISTS t ALTER COLUMN c SET NOT NULL");
  // A RAW without a length has no cast to print: never `c::raw(-1)`.
  std::string rawOut;
  RestoreCtx rawCtx(2049, &rawOut, testing::OracleRow(), common::constant::ORACLE);
  // Streams the output into the failure message, so that an unexpected success shows which cast
  // was printed.
  EXPECT_FALSE(column("c", {}, type(common::dbbase::TypeRAW, -1))->RestorePG(rawCtx).ok())
      << rawOut;
}

// Covers values outside the enums, missing children and errors raised deep in a tree, whose
// annotations must name each step on the way up.
TEST_F(ColumnsTest, Failures) {
  auto* oneDm = opt(ColumnOptionDmIdentity);
  // One identity option is neither none nor a pair, so the count check rejects it.
  oneDm->IdentityOptions = list<SequenceOption>({seq(SequenceDmIdentityStartWith, 1)});
  // Foreign key actions run from 0 to 5, which makes 6 the first value past the range.
  auto* badRefer = ref("p", {"a"}, static_cast<model::ReferOptionType>(6));
  auto* noAction = ref("p", {"a"});
  noAction->OnUpdate = nullptr;
  auto* badIndex = make<IndexOption>();
  // Neither BTREE nor HASH, the two index types that can be printed.
  badIndex->Tp = static_cast<model::IndexType>(3);
  // Has neither a column nor an expression, so there is nothing to print for the key part.
  auto* noKey = make<IndexPartSpecification>();
  auto* badIdentity = opt(ColumnOptionGeneratedAlways);
  // The kind is invalid inside an otherwise good list; the "[0]" in the expected message is the
  // position of the failing entry.
  badIdentity->IdentityOptions = list<SequenceOption>({seq(SequenceOptionNone)});
  auto* failingDefault = column("c", {opt(ColumnOptionDefaultValue, failing("boom"))});
  struct Case {
    Node* n;
    // Tells refused constructs from plain errors: index type 3 is not supported, whereas sequence
    // kind 24 is reported as an invalid value.
    bool notSupported;
    std::string want;
  } cases[] = {
      {seq(static_cast<SequenceOptionType>(24)), false, "无效的 SequenceOption: 24"},
      {seq(SequenceOptionNone), false, "无效的 SequenceOption: 0"},
      {oneDm, false,
       "DM数据库的IDENTITY初始值和步长必须同时初始化，否则默认为1，建议：IDENTITY初始值和步长都初始"
       "化为1"},
      {opt(ColumnOptionCollate), false, "Empty ColumnOption COLLATE"},
      {opt(ColumnOptionCharset), false, "An error occurred while splicing ColumnOption"},
      {opt(static_cast<ColumnOptionType>(18)), false,
       "An error occurred while splicing ColumnOption"},
      {opt(ColumnOptionDefaultValue), true,
       "An error occurred while splicing ColumnOption DefaultValue Expr: "},
      {opt(ColumnOptionCheck), true, ""},
      {badRefer, true, "An error occurred while splicing OnDelete: "},
      {noAction, true, "An error occurred while splicing OnUpdate: "},
      {badIndex, true, ""},
      {noKey, true, "An error occurred while splicing IndexPartSpecifications: "},
      {badIdentity, false,
       "An error occurred while splicing ColumnOption IdentityOptions: [0]: 无效的 SequenceOption: "
       "0"},
      {failingDefault, false,
       "An error occurred while splicing ColumnDef ColumnOption: [0]: An error occurred while "
       "splicing ColumnOption DefaultValue Expr: boom"},
      {constraint(static_cast<ConstraintType>(10), {"a"}), true, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    // Hands back the text written before the failure, so the check below can look for leftovers.
    testing::ExpectRestoreFailure(c.n, c.notSupported, c.want, &out);
    // A failing action leaves no dangling keyword.
    EXPECT_EQ(out.find("ON DELETE"), std::string::npos);
  }
  // Option kinds without a PostgreSQL or GaussDB form.
  std::string out;
  // One context serves the three checks below because only the returned status is examined, not
  // the text that piles up in out.
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
  EXPECT_TRUE(testing::IsNotSupported(opt(ColumnOptionPrimaryKey)->RestorePG(ctx)));
  EXPECT_TRUE(
      testing::IsNotSupported(column("c", {opt(ColumnOptionUniqKey)})->RestoreGaussDBOracle(ctx)));
  // Same option kind as the passing comment case in TargetForms; the missing type alone causes the
  // refusal.
  EXPECT_TRUE(testing::IsNotSupported(
      column("c", {opt(ColumnOptionComment, text("'x'"))})->RestoreGaussDBOracle(ctx)));
}

TEST_F(ColumnsTest, DatabaseOptions) {
  struct Case {
    // Held by value, as a database option is a plain record rather than an arena node, and its
    // Restore is const so it can run on a const Case.
    DatabaseOption o;
    std::string want;
    std::string err;
  } cases[] = {
      {{DatabaseOptionCharset, "utf8"}, "CHARACTER SET = utf8", ""},
      {{DatabaseOptionCollate, "utf8_bin"}, "COLLATE = utf8_bin", ""},
      {{DatabaseOptionEncryption, "Y"}, "ENCRYPTION = 'Y'", ""},
      {{DatabaseOptionNone, ""}, "", "无效的 DatabaseOptionType: 0"},
      {{static_cast<DatabaseOptionType>(4), ""}, "", "无效的 DatabaseOptionType: 4"},
  };
  for (const Case& c : cases) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(2049, &out);
    Status st = c.o.Restore(ctx);
    // Compared for failing cases as well: kinds 0 and 4 must be rejected before anything is
    // written.
    EXPECT_EQ(out, c.want);
    // The error is read only when the status failed; success is mapped to an empty string so both
    // outcomes fit one comparison.
    EXPECT_EQ(st.ok() ? std::string() : st.error().Text(), c.err);
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
