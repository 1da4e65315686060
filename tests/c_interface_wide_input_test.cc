// Long and deep statements through every entry of the C interface on host
// threads with small stacks: each shape with few items from both sources to
// every target code and with many items on one target of each converter, as
// a translation, as images and through the analyses. No input may end a
// thread: each is answered, translated or refused.
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-wide-input"));

constexpr int kOracle = 11;
constexpr int kMySQL = 5;

// A statement of n items: head, then item(i) for each i joined by sep, then
// leaf, close n times (a nested shape) and tail.
struct Shape {
  const char* name;
  const char* head;
  std::function<std::string(int)> item;
  const char* sep;
  const char* tail;
  const char* leaf = "";
  const char* close = "";
};

std::string Text(const Shape& s, int n) {
  std::string out = s.head;
  for (int i = 0; i < n; ++i) {
    if (i > 0) out.append(s.sep);
    out.append(s.item(i));
  }
  out.append(s.leaf);
  for (int i = 0; i < n && *s.close != 0; ++i) out.append(s.close);
  return out.append(s.tail);
}

std::string N(int i) { return std::to_string(i); }

const Shape kShapes[] = {
    {"or", "delete from t where ", [](int i) { return "a = " + N(i); }, " or ", ""},
    {"and", "update t set b = 1 where ", [](int i) { return "a <> " + N(i); }, " and ", ""},
    {"plus", "select ", [](int i) { return "a" + N(i % 7); }, " + ", " from t"},
    {"concat", "insert into t (b) values (", [](int) { return std::string("'x'"); }, " || ", ")"},
    {"joins", "delete t0 from t0",
     [](int i) { return " join t" + N(i + 1) + " on t0.a = t" + N(i + 1) + ".a"; }, "", ""},
    {"select joins", "select t0.a from t0",
     [](int i) { return " left join t" + N(i + 1) + " on t" + N(i) + ".a = t" + N(i + 1) + ".a"; },
     "", ""},
    {"from list", "delete t0 from t0, ", [](int i) { return "t" + N(i + 1); }, ", ",
     " where t0.a = 1"},
    {"select from list", "select t0.a from t0, ", [](int i) { return "t" + N(i + 1); }, ", ",
     " where t0.a = 1"},
    {"outer joins", "select t0.a from t0, ", [](int i) { return "t" + N(i + 1); }, ", ",
     " where t0.a = t1.a(+)"},
    {"union all", "", [](int i) { return "select " + N(i) + " a from t"; }, " union all ", ""},
    {"case", "select case ", [](int i) { return "when a = " + N(i) + " then " + N(i); }, " ",
     " else 0 end from t"},
    {"nested case", "select ", [](int) { return std::string("case when a = 1 then "); }, "",
     " from t", "1", " else 0 end"},
    {"in", "delete from t where a in (", [](int i) { return N(i); }, ", ", ")"},
    {"set list", "update t set ", [](int i) { return "c" + N(i) + " = " + N(i); }, ", ",
     " where a = 1"},
    {"merge", "merge into t using s on (t.a = s.a) when matched then update set ",
     [](int i) { return "t.c" + N(i) + " = s.c" + N(i); }, ", ",
     " when not matched then insert (a) values (s.a)"},
    {"parentheses", "delete from t where a = ", [](int) { return std::string("("); }, "", "", "1",
     ")"},
    {"subqueries", "delete from t where a in ",
     [](int) { return std::string("(select a from t where a in "); }, "", "", "(1)", ")"},
};

// The statement of n items; the (+) joins join every table to the first.
std::string Statement(const Shape& s, int n) {
  std::string out = Text(s, n);
  if (std::string_view(s.name) == "outer joins") {
    for (int i = 2; i <= n; ++i) out.append(" and t0.a = t").append(N(i)).append(".a(+)");
  }
  return out;
}

// Items of a shape, and the host thread's stack. The sanitizer builds, many
// times slower and with frames several times larger, take a tenth of the few
// items and a twenty-fifth of the many on a stack 16 times as large, and run
// the shapes of few items on one target of each converter only: the Release
// build runs them to every target code.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kFewItems = 500, kManyItems = 2000;
constexpr size_t kStackKb = 256 * 16;
constexpr bool kFewToEveryPair = false;
#else
constexpr int kFewItems = 5000, kManyItems = 50000;
constexpr size_t kStackKb = 256;
constexpr bool kFewToEveryPair = true;
#endif

// Levels of a nested shape just inside the parsers' nesting limit (1000).
constexpr int kNestedItems = 990;

struct Route {
  int source, target;
};

// Every pair of codes, for the shapes of few items.
std::vector<Route> EveryPair() {
  std::vector<Route> out;
  for (int source : {kOracle, kMySQL}) {
    for (int target = 1; target <= 24; ++target) out.push_back({source, target});
  }
  return out;
}

// One target of each converter, for the shapes of many items.
const std::vector<Route> kEachConverter = {
    {kOracle, 16}, {kOracle, 12}, {kOracle, 13}, {kMySQL, 22}, {kMySQL, 13}, {kMySQL, 1},
};

struct ShapeRun {
  std::mutex mu;
  std::vector<std::string> failures;
  std::atomic<size_t> next{0};
  void Fail(std::string what) {
    std::lock_guard lock(mu);
    failures.push_back(std::move(what));
  }
};

// An answer of the text form: the state's length, two digits right-aligned.
bool Answered(const std::string& a) {
  return a.size() >= 2 && std::isdigit(static_cast<unsigned char>(a[1])) != 0;
}

void RunShape(ShapeRun& run, const Shape& s, int n, const std::vector<Route>& routes) {
  const std::string sql = Statement(s, n);
  const std::string name = std::string(s.name) + " x " + N(n);
  for (const Route& r : routes) {
    const std::string at = name + " from " + N(r.source) + " to " + N(r.target);
    const std::string req = TextRequest(r.source, r.target, sql);
    const std::string text = Take(api, api.QuorinTransformPro(const_cast<char*>(req.data())));
    if (!Answered(text)) run.Fail(at + ": " + text.substr(0, 200));
    const std::string images = Take(api, api.QuorinGetDqlByDml(const_cast<char*>(req.data())));
    if (!Answered(images)) run.Fail(at + " images: " + images.substr(0, 200));
  }
  // The analyses read the statement as their source's; their target is any.
  for (int source : {kOracle, kMySQL}) {
    const std::string req = TextRequest(source, kOracle, sql);
    for (auto* f :
         {api.QuorinIdentifySQLType, api.QuorinGetTableName, api.QuorinCheckCompatibleScanSql}) {
      if (Take(api, f(const_cast<char*>(req.data()))) == "<null>") {
        run.Fail(name + " from " + N(source) + ": no analysis answer");
      }
    }
  }
  std::string copy = sql;
  for (auto* f : {api.QuorinParseSimpleStatement, api.QuorinParseSimpleStatementInfo}) {
    if (Take(api, f(copy.data())) == "<null>") run.Fail(name + ": no answer");
  }
  if (Take(api, api.QuorinVeskParse(copy.data(), nullptr)) == "<null>") {
    run.Fail(name + ": no parse answer");
  }
}

// Each shape at both sizes, the jobs shared by the threads.
void* RunShapes(void* arg) {
  auto* run = static_cast<ShapeRun*>(arg);
  static const std::vector<Route> everyPair = EveryPair();
  constexpr size_t kShapeCount = std::size(kShapes);
  for (size_t job = run->next++; job < 2 * kShapeCount; job = run->next++) {
    const Shape& s = kShapes[job % kShapeCount];
    if (job < kShapeCount) {
      // A nested shape of few items nests just inside the parsers' limit.
      RunShape(*run, s, *s.close != 0 ? kNestedItems : kFewItems,
               kFewToEveryPair ? everyPair : kEachConverter);
    } else {
      RunShape(*run, s, kManyItems, kEachConverter);
    }
  }
  return nullptr;
}

TEST(WideInput, EveryEntryAnswersOnASmallStack) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, kStackKb * 1024), 0);
  // Host threads at once, as hosts call.
  ShapeRun run;
  pthread_t threads[4];
  for (pthread_t& th : threads) ASSERT_EQ(pthread_create(&th, &attr, RunShapes, &run), 0);
  for (pthread_t& th : threads) ASSERT_EQ(pthread_join(th, nullptr), 0);
  pthread_attr_destroy(&attr);
  for (const std::string& f : run.failures) ADD_FAILURE() << f;
}

}  // namespace
