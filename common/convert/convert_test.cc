#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/errors.h"
#include "common/convert/func_call.h"
#include "common/convert/func_table.h"
#include "common/convert/list.h"
#include "common/convert/registry.h"
#include "common/convert/result.h"
#include "common/convert/target_row.h"
#include "common/convert/target_rows.h"
#include "common/convert/type_table.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"

namespace quorin::common::convert {
namespace {

namespace constant = common::constant;

TEST(HandlerRegistry, HoldsAnyNumberOfRowsAndKeepsTheFirst) {
  int sets[20] = {};
  HandlerRegistry<int> r;
  std::string names[20];
  for (int i = 0; i < 20; i++) {
    names[i] = std::to_string(i);
    names[i].insert(names[i].begin(), 'T');
    r.Add(names[i], &sets[i]);
  }
  r.Add("T3", &sets[0]);
  EXPECT_EQ(r.size(), 20u);
  EXPECT_EQ(r.Find("T19"), &sets[19]);
  EXPECT_EQ(r.Find("T3"), &sets[3]);
  EXPECT_EQ(r.Find("t3"), nullptr);
}

TEST(FuncTable, ArityRows) {
  EXPECT_TRUE(kExactly0.Holds(0));
  EXPECT_FALSE(kExactly0.Holds(1));
  EXPECT_FALSE(kAtLeast2.Holds(1));
  EXPECT_TRUE(kAtLeast2.Holds(200));
  using Fn = int (*)();
  FuncTable<Fn> t{{"abs", nullptr, &kExactly1}, {"abs", nullptr, &kExactly2}};
  ASSERT_NE(t.Find("abs"), nullptr);
  EXPECT_EQ(t.Find("abs")->Rule, &kExactly1);
  EXPECT_EQ(t.Find("ABS"), nullptr);
  Error e = FuncArgCount("abs", kExactly1.Suffix);
  EXPECT_EQ(As<errors::QuorinError>(e)->Code, constant::FuncParamsError.State);
  EXPECT_NE(e.Text().find("函数 abs 的参数数量应该是 1"), std::string::npos) << e.Text();
}

// Keys of every length up to past the two words the hash reads, keys that
// differ only between those words, and the empty key: each finds its own
// row, also after the table grew and moved; an absent key finds none.
TEST(FuncTable, FindsEachKeyAfterGrowingAndMoving) {
  using Fn = int (*)();
  std::vector<std::string> keys{""};
  for (std::size_t n = 1; n <= 24; n++) keys.push_back(std::string(n, 'a'));
  for (char c = 'b'; c <= 'z'; c++) keys.push_back(std::string("prefix_8") + c + "_suffix_8");
  for (int i = 0; i < 300; i++) keys.push_back("f" + std::to_string(i));
  FuncTable<Fn> built;
  std::vector<FuncRow<Fn>> rows;
  for (const std::string& k : keys) rows.push_back({k});
  const Arity* first = &kExactly1;
  for (FuncRow<Fn>& r : rows) r.Rule = first;
  built.Add(rows);
  const FuncRow<Fn>* kept = built.Find("f7");
  for (FuncRow<Fn>& r : rows) r.Rule = &kExactly2;
  built.Add(rows);  // every key there already: the first rows stay
  FuncTable<Fn> t(std::move(built));
  EXPECT_EQ(t.size(), keys.size());
  EXPECT_EQ(t.Find("f7"), kept);
  for (const std::string& k : keys) {
    const FuncRow<Fn>* r = t.Find(k);
    ASSERT_NE(r, nullptr) << k;
    EXPECT_EQ(r->Key, k);
    EXPECT_EQ(r->Rule, first) << k;
  }
  for (std::string_view absent :
       {"b", "aaaaaaaaaaaaaaaaaaaaaaaaa", "prefix_8A_suffix_8", "f300", "F1"}) {
    EXPECT_EQ(t.Find(absent), nullptr) << absent;
  }
}

TEST(TypeTable, EveryCodeHasASlot) {
  using Fn = int (*)();
  Fn one = [] { return 1; };
  Fn two = [] { return 2; };
  TypeTable<Fn> t{{1, one}, {255, one}};
  t.Codes({0, 1, 7}, two);
  EXPECT_EQ(t.size(), 4u);
  EXPECT_EQ(t.Find(1), two);
  EXPECT_EQ(t.Find(255), one);
  EXPECT_EQ(t.Find(254), nullptr);
}

Result<int> half(int n) {
  if (n % 2 != 0) return std::unexpected(errors::New("odd"));
  return n / 2;
}
Result<std::string> quarter(int n) {
  QUORIN_TRY(int h, half(n));
  QUORIN_TRY(h, half(h));
  return std::to_string(h);
}
Status checked(int n) {
  QUORIN_PASS(half(n));
  return Status();
}

TEST(Result, FailuresArePassedOnUnchanged) {
  EXPECT_EQ(quarter(8).value(), "2");
  EXPECT_EQ(quarter(6).error().Text(), "odd");
  EXPECT_EQ(quarter(3).error().Text(), "odd");
  EXPECT_TRUE(checked(2).ok());
  EXPECT_EQ(checked(1).Text(), "odd");
}

TEST(List, ConvertsInOrderAndStopsAtTheFirstFailure) {
  Arena a;
  common::ast::List<int> in;
  for (int n : {2, 4, 6}) in.push_back(a, n);
  common::ast::List<int> out;
  ASSERT_TRUE(ConvList(a, in, out, half).ok());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2], 3);
  in.push_back(a, 7);
  common::ast::List<int> bad;
  EXPECT_EQ(ConvList(a, in, bad, half).Text(), "odd");
}

struct FakeCall {
  CIStr FnName;
  common::ast::List<int> Args;
};

TEST(FuncCall, CopiesRenamesAndChecksTheRowRule) {
  Arena a;
  FakeCall in{.FnName = CIStr{"SubStr", "ignored"}, .Args = {}};
  for (int n : {2, 4}) in.Args.push_back(a, n);
  Result<FakeCall*> copy = CopyCall<FakeCall>(a, &in, half);
  ASSERT_TRUE(copy);
  EXPECT_EQ((*copy)->FnName.O, "SubStr");
  EXPECT_EQ((*copy)->FnName.L, "substr");
  ASSERT_EQ((*copy)->Args.size(), 2u);
  EXPECT_EQ((*copy)->Args[1], 2);
  Result<FakeCall*> renamed = Renamed(std::move(copy), "Substring");
  ASSERT_TRUE(renamed);
  EXPECT_EQ((*renamed)->FnName.O, "Substring");
  EXPECT_EQ((*renamed)->FnName.L, "Substring");
  in.Args.push_back(a, 3);
  EXPECT_EQ(Renamed(CopyCall<FakeCall>(a, &in, half), "x").error().Text(), "odd");

  using Fn = int (*)();
  FuncTable<Fn> t{{"abs", nullptr, &kExactly1}, {"now", nullptr}};
  EXPECT_TRUE(CheckRowArity(t, "abs", 1).ok());
  EXPECT_TRUE(CheckRowArity(t, "now", 5).ok());
  EXPECT_TRUE(CheckRowArity(t, "nosuch", 5).ok());
  Status bad = CheckRowArity(t, "abs", 2);
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(As<errors::QuorinError>(bad.error())->Code, constant::FuncParamsError.State);
  EXPECT_NE(bad.Text().find("函数 abs 的参数数量应该是 1"), std::string::npos) << bad.Text();
}

TEST(TargetRow, OneRowPerCode) {
  for (int32_t c = 1; c <= constant::kDbTypeCount; c++) {
    const TargetRow& r = TargetRowOf(c);
    EXPECT_EQ(r.Code, c);
    EXPECT_EQ(r.Name, constant::GetDbTypeName(static_cast<constant::DbType>(c)));
    EXPECT_EQ(r.Print.Code, c);
  }
  EXPECT_EQ(TargetRowOf(99).Code, 0);
  EXPECT_EQ(TargetRowOf(-1).Code, 0);
}

// A package's row: built once per code on first look-up, an unknown code
// (however wide) reads the row of code 0.
struct CountedRow {
  int32_t Code = -1;
  bool Fact = false;
};
int countedRowsMade = 0;
CountedRow makeCountedRow(int32_t code) {
  countedRowsMade++;
  return {code, code == constant::DM};
}
using CountedRows = TargetRows<CountedRow, makeCountedRow>;

TEST(TargetRows, BuiltOncePerCode) {
  const CountedRow& dm = CountedRows::Of(constant::DM);
  EXPECT_TRUE(dm.Fact);
  EXPECT_EQ(&dm, &CountedRows::Of(int64_t{constant::DM}));
  EXPECT_FALSE(CountedRows::Of(constant::ORACLE).Fact);
  EXPECT_EQ(CountedRows::Of(0).Code, 0);
  EXPECT_EQ(CountedRows::Of(constant::kDbTypeCount + 1).Code, 0);
  EXPECT_EQ(CountedRows::Of(int64_t{1} << 40).Code, 0);
  EXPECT_EQ(countedRowsMade, constant::kDbTypeCount + 1);
}

}  // namespace
}  // namespace quorin::common::convert
