/*
 * Tests how error chains are built, read, searched and freed, and how coded errors are derived
 * from templates. Several tests look for this file's name or a helper's name in the verbose text,
 * so they need symbol information in the test binary. Others change process-wide switches and set
 * them back before they end. Two run on a deliberately small thread stack to show that long chains
 * are handled without recursion.
 */
#include "common/errors/errors.h"
#include "common/errors/stack_recording.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <thread>
#include <vector>

#include "common/errors/biz_errors.h"
#include "common/errors/coded_error.h"

namespace quorin::common::errors {
namespace {

// Offers both a cause and members, so that the visiting order of WalkDeep can be observed.
struct Group : ErrorBase {
  std::vector<quorin::Error> members;
  quorin::Error cause;
  std::string Text() const override { return "group"; }
  bool IsCauser() const override { return true; }
  quorin::Error Cause() const override { return cause; }
  const std::vector<quorin::Error>* Errors() const override { return &members; }
};

// Kept out of line so that its name appears as a frame of its own in the trace.
[[gnu::noinline]] quorin::Error MakeInHelper() { return New("x"); }

// An error without a stack of its own.
struct Plain : ErrorBase {
  explicit Plain(std::string t) : text(std::move(t)) {}
  std::string text;
  std::string Text() const override { return text; }
};

TEST(Errors, MissingStaysMissing) {
  EXPECT_FALSE(Annotate(quorin::Error(), "a"));
  EXPECT_FALSE(Annotatef(quorin::Error(), "%s", "a"));
  EXPECT_FALSE(AddStack(quorin::Error()));
  EXPECT_FALSE(SuspendStack(quorin::Error()));
}

TEST(Errors, NewRecordsCallerStack) {
  quorin::Error e = MakeInHelper();
  EXPECT_EQ(e.Text(), "x");
  std::string v = e.Verbose();
  // Searching backwards from position 0 is a prefix test: the message comes first, then the
  // frames.
  ASSERT_EQ(v.rfind("x\n", 0), 0u) << v;
  // The first frame is the function that called New.
  EXPECT_NE(v.find("MakeInHelper"), std::string::npos) << v;
  EXPECT_NE(v.find("errors_test.cc:"), std::string::npos) << v;
  EXPECT_TRUE(HasStack(e));
}

TEST(Errors, NoFramesWhileStacksAreNotRecorded) {
  SetStackRecording(false);
  quorin::Error made = New("x");
  quorin::Error added = AddStack(quorin::Error(std::make_shared<Plain>("p")));
  quorin::Error annotated = Annotate(quorin::Error(std::make_shared<Plain>("q")), "a");
  // Recording is process-wide, so it goes back on before the checks; the last one needs real
  // frames again.
  SetStackRecording(true);
  // The chains are as before, their stacks empty.
  EXPECT_TRUE(HasStack(made));
  EXPECT_TRUE(HasStack(added));
  EXPECT_TRUE(HasStack(annotated));
  EXPECT_EQ(made.Verbose(), "x");
  EXPECT_EQ(added.Verbose(), "p");
  // The chain is an empty stack round "a" round "q"; it prints from the inside out, and the stack
  // adds nothing.
  EXPECT_EQ(annotated.Verbose(), "q\na");
  EXPECT_NE(MakeInHelper().Verbose().find("MakeInHelper"), std::string::npos);
}

TEST(Errors, AnnotationChainReadsOuterToInner) {
  quorin::Error c = New("c");
  quorin::Error b = Annotate(c, "b");
  quorin::Error a = Annotatef(b, "a%d", 1);
  EXPECT_EQ(a.Text(), "a1: b: c");
  // Compares handles: the result must be the very object that New returned, not one with equal
  // text.
  EXPECT_EQ(Cause(a), c);
  EXPECT_TRUE(Is(a, c));
  // The chain records one stack: the verbose text lists the inner stack once.
  std::string v = a.Verbose();
  EXPECT_EQ(v.find("NewRecords"), std::string::npos);
  size_t first = v.find("errors_test.cc:");
  ASSERT_NE(first, std::string::npos);
  // The frames belong to "c" and are printed before both messages, so the text ends with the
  // annotations alone.
  EXPECT_TRUE(v.ends_with("\nb\na1")) << v;
  // AddStack on a chain with a stack gives it back.
  EXPECT_EQ(AddStack(a), a);
}

// Runs fn on a thread with a stack of the given size.
template <class F>
void OnStack(size_t bytes, F fn) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t t;
  auto body = [](void* p) -> void* {
    (*static_cast<F*>(p))();
    return nullptr;
  };
  // The thread uses fn by address, which is valid because the join below comes before this
  // function returns. The ASSERT leaves only this helper, not the calling test.
  ASSERT_EQ(pthread_create(&t, &attr, body, &fn), 0);
  pthread_join(t, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(Errors, LongChainReadsAndFreesOnASmallStack) {
  size_t length = 0;
  bool ends = false;
  // 256 KiB is 262,144 bytes, less than one byte per link, so recursion over 300,000 links could
  // not fit.
  OnStack(256 << 10, [&] {
    quorin::Error e = New("c");
    for (int i = 0; i < 300000; i++) e = Annotate(std::move(e), "b");
    // A second owner of the outermost error: dropping it first must leave the chain whole, and
    // dropping e then frees all links.
    quorin::Error shared = e;
    std::string text = e.Text();
    length = text.size();
    ends = text.ends_with("b: b: c");
  });
  // Each annotation adds the three characters "b: " and the cause adds "c": 900,001 in all.
  EXPECT_EQ(length, 300000 * 3 + 1);
  EXPECT_TRUE(ends);
}

TEST(Errors, LongChainVerboseAndSuspendOnASmallStack) {
  std::string before;
  std::string after;
  bool sameChain = false;
  OnStack(256 << 10, [&] {
    // A plain cause, a stack wrapped round it, then 300,000 annotations.
    quorin::Error e = Annotate(quorin::Error(std::make_shared<Plain>("p")), "b");
    // The chain has its stack from the line above, so these calls add messages only.
    for (int i = 0; i < 300000; i++) e = Annotate(std::move(e), "b");
    before = e.Verbose();
    quorin::Error s = SuspendStack(e);
    sameChain = s == e;
    after = s.Verbose();
  });
  std::string plain = "p";
  // Runs 300,001 times: once for the first annotation and once for each in the loop.
  for (int i = 0; i <= 300000; i++) plain.append("\nb");
  EXPECT_GT(before.size(), plain.size());
  // The stack was wrapped round the first annotation, so its frames follow that "b" and come
  // before the other messages.
  EXPECT_TRUE(before.starts_with("p\nb\n")) << before.substr(0, 200);
  EXPECT_TRUE(before.ends_with("\nb\nb"));
  // The stack is cleared in place: the same chain, now without frames.
  EXPECT_TRUE(sameChain);
  EXPECT_EQ(after, plain);
}

TEST(Errors, AnnotateWithoutStackWraps) {
  auto plain = quorin::Error(std::make_shared<QuorinError>("C", "M", New("d")));
  // A business error is no causer: its chain has no stack of its own.
  EXPECT_FALSE(HasStack(plain));
  quorin::Error a = Annotate(plain, "ctx");
  EXPECT_TRUE(HasStack(a));
  // The business error renders itself, detail included, once the walk over the wrappers reaches
  // it.
  EXPECT_EQ(a.Text(), "ctx: [C]M: d");
  EXPECT_NE(a.Get<ErrorBase>(), nullptr);
  EXPECT_NE(As<QuorinError>(a), nullptr);
}

TEST(Errors, BusinessErrorUnwrapsToDetail) {
  quorin::Error detail = New("表不存在");
  quorin::Error q(std::make_shared<QuorinError>("BVQ00002", "转换失败", detail));
  EXPECT_EQ(q.Text(), "[BVQ00002]转换失败: 表不存在");
  EXPECT_EQ(Unwrap(q), detail);
  EXPECT_TRUE(Is(Annotate(q, "outer"), detail));
  // The annotated handle is a temporary, but q still owns the error found, so the pointer stays
  // valid.
  const QuorinError* found = As<QuorinError>(Annotate(q, "outer"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Code, "BVQ00002");
}

TEST(Errors, WalkDeepVisitsCauseChainThenMembers) {
  auto g = std::make_shared<Group>();
  g->cause = New("cause");
  g->members = {New("m1"), New("m2")};
  std::vector<std::string> seen;
  bool stopped = WalkDeep(quorin::Error(g), [&](const quorin::Error& e) {
    seen.push_back(e.Text());
    // Stopping at "m1" shows that a true inside a member ends the whole walk: "m2" is not seen.
    return e.Text() == "m1";
  });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(seen, (std::vector<std::string>{"group", "cause", "m1"}));
}

TEST(Errors, SuspendStackOfCodedError) {
  quorin::Error coded(std::make_shared<Error>(1064, "parser:1064", "%s %s"));
  quorin::Error s = SuspendStack(coded);
  // A coded error has no stack to empty, so it gets wrapped and the handle differs, unlike in the
  // long-chain test.
  EXPECT_NE(s, coded);
  EXPECT_TRUE(HasStack(s));
  EXPECT_EQ(s.Verbose(), coded.Text());
  // Counts as carrying a stack: Annotate records none.
  quorin::Error a = Annotate(s, "x");
  EXPECT_EQ(a.Verbose(), coded.Text() + "\nx");
}

TEST(Errors, CodedErrorDerivation) {
  const Error tmpl(1064, "parser:1064", "%s near %s");
  quorin::Error g = tmpl.GenWithStackByArgs({"syntax error", "'x'"});
  EXPECT_EQ(g.Text(), "[parser:1064]syntax error near 'x'");
  EXPECT_TRUE(HasStack(g));
  EXPECT_NE(g.Verbose().find("errors_test.cc:"), std::string::npos);
  const Error* c = As<Error>(g);
  ASSERT_NE(c, nullptr);
  // The location is a default argument and is evaluated at the call, so it names this file and not
  // coded_error.cc.
  EXPECT_TRUE(c->File().ends_with("errors_test.cc"));
  EXPECT_GT(c->Line(), 0);
  // The template is unchanged; FastGen with no args prints the format as stored.
  EXPECT_EQ(tmpl.Text(), "[parser:1064]%s near %s");
  quorin::Error f = tmpl.FastGenByArgs();
  EXPECT_EQ(f.Text(), "[parser:1064]%s near %s");
  // The empty stack put on by FastGenByArgs adds no frames.
  EXPECT_EQ(f.Verbose(), f.Text());
  EXPECT_EQ(tmpl.GenWithStack("other %d", {7}).Text(), "[parser:1064]other 7");
  const Error noText(1149, "", "m");
  // With an empty code text the number itself is the identity.
  EXPECT_EQ(noText.Text(), "[1149]m");
}

TEST(Errors, RedactionReplacesListedArguments) {
  const Error tmpl(1, "c:1", "%s %s", {1});
  RedactLogEnabled = true;
  // Arguments are replaced when the error is generated, so this must happen while the switch is
  // on.
  std::string t = tmpl.FastGenByArgs({"a", "secret"}).Text();
  RedactLogEnabled = false;
  EXPECT_EQ(t, "[c:1]a ?");
}

TEST(Errors, ErrorfFormats) {
  EXPECT_EQ(Errorf("InsertStmt.Select 的类型不正确：%T", 1).Text(),
            "InsertStmt.Select 的类型不正确：int");
  // "%w" prints the text without frames, although the error has a stack; an empty handle prints as
  // "<nil>".
  EXPECT_EQ(strfmt::Sprintf("%w|%+v", New("w"), quorin::Error()), "w|<nil>");
}

}  // namespace
}  // namespace quorin::common::errors

namespace quorin::common::errors {
namespace {

// Eight threads render 20 traces each, so lookups compete for the shared symbolizer state and its
// mutex.
TEST(Errors, VerboseFromManyThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 20; ++i) {
        std::string v = New("t").Verbose();
        EXPECT_NE(v.find("errors_test.cc:"), std::string::npos);
      }
    });
  }
  // Joining is required: destroying a std::thread that is still joinable ends the program.
  for (auto& th : threads) th.join();
}

}  // namespace
}  // namespace quorin::common::errors
