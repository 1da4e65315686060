#include "common/convert/same_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/errors/errors.h"

namespace quorin::common::convert {
namespace {

namespace ast = common::ast;
using ast::ExprNode;
using ast::List;
using ast::NodeImpl;

// Two small trees sharing two shapes: Sample holds a child of each kind and
// members of each kind, Inner is a node child that is no expression.

template <class Self, class Tree>
class InnerShape : public NodeImpl<Self> {
 public:
  ExprNode* X = nullptr;

  static constexpr auto ChildSlots() { return ast::Tuple(ast::Opt(&InnerShape::X)); }
  static constexpr auto DataMembers() { return ast::Tuple(); }
  Status Restore(format::RestoreCtx&) override { return Status::OK(); }
};

template <class Self, class Tree>
class SampleShape : public NodeImpl<Self, ExprNode> {
 public:
  ExprNode* Left = nullptr;
  List<ExprNode*> Items;
  typename Tree::Inner* Nested = nullptr;
  List<uint8_t> Bytes;
  typename Tree::Code Code{};
  bool Flag = false;
  ast::ResultField* Refer = nullptr;

  static constexpr auto ChildSlots() {
    return ast::Tuple(ast::Opt(&SampleShape::Left), ast::Each(&SampleShape::Items),
                      ast::Opt(&SampleShape::Nested), ast::Data(&SampleShape::Bytes));
  }
  static constexpr auto DataMembers() {
    return ast::Tuple(&SampleShape::Code, &SampleShape::Flag, &SampleShape::Refer);
  }
  Status Restore(format::RestoreCtx&) override { return Status::OK(); }
};

// The members of InnerShape under another shape.
template <class Self, class Tree>
class LookalikeShape : public NodeImpl<Self> {
 public:
  ExprNode* X = nullptr;

  static constexpr auto ChildSlots() { return ast::Tuple(ast::Opt(&LookalikeShape::X)); }
  static constexpr auto DataMembers() { return ast::Tuple(); }
  Status Restore(format::RestoreCtx&) override { return Status::OK(); }
};

constexpr ast::NodeKind testKind(uint16_t n) { return ast::MakeKind(ast::TreeId::Test, n); }

namespace a {
enum Code : int64_t { CodeNone, CodeOne, CodeTwo };
class Inner;
struct Tree {
  using Code = a::Code;
  using Inner = a::Inner;
};
class Inner final : public InnerShape<Inner, Tree> {
 public:
  static constexpr ast::NodeKind kKind = testKind(0x101);
};
class Sample final : public SampleShape<Sample, Tree> {
 public:
  static constexpr ast::NodeKind kKind = testKind(0x102);
};
}  // namespace a

namespace b {
enum Code : int64_t { CodeNone, CodeOne, CodeTwo };
class Inner;
struct Tree {
  using Code = b::Code;
  using Inner = b::Inner;
};
class Inner final : public InnerShape<Inner, Tree> {
 public:
  static constexpr ast::NodeKind kKind = testKind(0x201);
};
class Sample final : public SampleShape<Sample, Tree> {
 public:
  static constexpr ast::NodeKind kKind = testKind(0x202);
};
class Lookalike final : public LookalikeShape<Lookalike, Tree> {
 public:
  static constexpr ast::NodeKind kKind = testKind(0x203);
};
// The shape with a child slot of its own.
class Wider final : public SampleShape<Wider, Tree> {
 public:
  static constexpr ast::NodeKind kKind = testKind(0x204);
  ExprNode* Extra = nullptr;
  static constexpr auto ChildSlots() {
    using S = SampleShape<Wider, Tree>;
    return ast::Tuple(ast::Opt(&S::Left), ast::Each(&S::Items), ast::Opt(&S::Nested),
                      ast::Data(&S::Bytes), ast::Opt(&Wider::Extra));
  }
};
// The shape with a member left out of its list.
class Narrower final : public SampleShape<Narrower, Tree> {
 public:
  static constexpr ast::NodeKind kKind = testKind(0x205);
  static constexpr auto DataMembers() {
    using S = SampleShape<Narrower, Tree>;
    return ast::Tuple(&S::Code, &S::Flag);
  }
};
}  // namespace b

static_assert(SameShapeNodes<a::Sample, b::Sample>);
static_assert(SameShapeNodes<a::Inner, b::Inner>);
static_assert(!SameShapeNodes<a::Inner, b::Lookalike>);
static_assert(!SameShapeNodes<a::Sample, b::Wider>);
static_assert(!SameShapeNodes<a::Sample, b::Narrower>);
static_assert(!SameShapeNodes<a::Sample, b::Inner>);

// A leaf converts into a leaf of its text and a quote; "bad" fails.
ExprNode* leaf(Arena& arena, std::string_view text) {
  auto* d = arena.New<ast::DummyExprNode>();
  d->ExprPlain = text;
  return d;
}
std::string_view textOf(const ExprNode* e) {
  return e == nullptr ? "<null>" : static_cast<const ast::DummyExprNode*>(e)->ExprPlain;
}

// Converts the test trees' children, recording what it was given.
struct Converter {
  Arena& arena;
  std::vector<std::string> seen;

  Result<ExprNode*> operator()(ExprNode* e) {
    std::string_view text = textOf(e);
    seen.emplace_back(text);
    if (text == "bad") return std::unexpected(errors::New("bad child"));
    std::string_view out = arena.CopyText(std::string(text) + "'");
    return leaf(arena, out);
  }
  Result<b::Inner*> operator()(a::Inner* n) {
    seen.emplace_back("inner");
    return ConvSameShape<b::Inner>(arena, n, *this);
  }
  ast::ResultField* operator()(ast::ResultField* f) {
    seen.emplace_back("refer");
    auto* out = arena.New<ast::ResultField>(*f);
    out->Referenced = true;
    return out;
  }
};

std::vector<std::string_view> texts(const List<ExprNode*>& l) {
  std::vector<std::string_view> out;
  for (const ExprNode* e : l) out.push_back(textOf(e));
  return out;
}

TEST(ConvSameShape, ConvertsChildrenInSlotOrderThenTheOtherMembers) {
  Arena arena;
  auto* in = arena.New<a::Sample>();
  in->Left = leaf(arena, "l");
  in->Items = List<ExprNode*>(arena, {leaf(arena, "i1"), nullptr, leaf(arena, "i2")});
  in->Nested = arena.New<a::Inner>();
  in->Nested->X = leaf(arena, "x");
  in->Bytes = List<uint8_t>(arena, {7, 8});
  in->Code = a::CodeTwo;
  in->Flag = true;
  ast::ResultField field;
  in->Refer = &field;

  Converter conv{arena, {}};
  Result<b::Sample*> r = ConvSameShape<b::Sample>(arena, in, conv);
  ASSERT_TRUE(r.has_value()) << r.error().Text();
  b::Sample* out = *r;
  EXPECT_EQ(conv.seen, (std::vector<std::string>{"l", "i1", "i2", "inner", "x", "refer"}));
  EXPECT_EQ(textOf(out->Left), "l'");
  // The list keeps its length and its absent element.
  EXPECT_EQ(texts(out->Items), (std::vector<std::string_view>{"i1'", "<null>", "i2'"}));
  ASSERT_NE(out->Nested, nullptr);
  EXPECT_EQ(out->Nested->Kind(), b::Inner::kKind);
  EXPECT_EQ(textOf(out->Nested->X), "x'");
  ASSERT_EQ(out->Bytes.size(), 2u);
  EXPECT_EQ(out->Bytes[0], 7);
  EXPECT_EQ(out->Bytes[1], 8);
  EXPECT_EQ(out->Code, b::CodeTwo);
  EXPECT_TRUE(out->Flag);
  ASSERT_NE(out->Refer, nullptr);
  EXPECT_NE(out->Refer, &field);
  EXPECT_TRUE(out->Refer->Referenced);
  // The input is left as it was.
  EXPECT_EQ(textOf(in->Left), "l");
  EXPECT_FALSE(field.Referenced);
}

TEST(ConvSameShape, AbsentChildrenStayAbsentWithoutACall) {
  Arena arena;
  auto* in = arena.New<a::Sample>();
  Converter conv{arena, {}};
  Result<b::Sample*> r = ConvSameShape<b::Sample>(arena, in, conv);
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(conv.seen.empty());
  EXPECT_EQ((*r)->Left, nullptr);
  EXPECT_TRUE((*r)->Items.empty());
  EXPECT_EQ((*r)->Nested, nullptr);
  EXPECT_EQ((*r)->Refer, nullptr);
  EXPECT_EQ((*r)->Code, b::CodeNone);
}

TEST(ConvSameShape, TheFirstFailureStopsTheConversion) {
  struct Case {
    const char* name;
    std::vector<std::string_view> items;
    std::string_view nested;
    std::vector<std::string> seen;
  } cases[] = {
      {"list element", {"i1", "bad", "i3"}, "x", {"l", "i1", "bad"}},
      {"nested node", {"i1"}, "bad", {"l", "i1", "inner", "bad"}},
  };
  for (const Case& c : cases) {
    Arena arena;
    auto* in = arena.New<a::Sample>();
    in->Left = leaf(arena, "l");
    for (std::string_view t : c.items) in->Items.push_back(arena, leaf(arena, t));
    in->Nested = arena.New<a::Inner>();
    in->Nested->X = leaf(arena, c.nested);
    ast::ResultField field;
    in->Refer = &field;
    Converter conv{arena, {}};
    Result<b::Sample*> r = ConvSameShape<b::Sample>(arena, in, conv);
    ASSERT_FALSE(r.has_value()) << c.name;
    EXPECT_EQ(r.error().Text(), "bad child") << c.name;
    EXPECT_EQ(conv.seen, c.seen) << c.name;
  }
}

TEST(ConvChildList, ConvertsEveryElementIntoAListOfItsLength) {
  Arena arena;
  List<ExprNode*> in(arena, {leaf(arena, "a"), nullptr, leaf(arena, "b")});
  List<ExprNode*> out;
  Converter conv{arena, {}};
  ASSERT_TRUE(ConvChildList(arena, in, out, conv).ok());
  EXPECT_EQ(texts(out), (std::vector<std::string_view>{"a'", "<null>", "b'"}));
  List<ExprNode*> failing(arena, {leaf(arena, "bad"), leaf(arena, "c")});
  List<ExprNode*> none;
  EXPECT_EQ(ConvChildList(arena, failing, none, conv).Text(), "bad child");
}

}  // namespace
}  // namespace quorin::common::convert
