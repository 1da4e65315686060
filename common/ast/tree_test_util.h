// Test nodes and fixture helpers the parser trees' tests share.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "common/format/format.h"

namespace quorin::common::ast::testing {

enum TestKind : uint16_t { kText = 1, kLiteral };

// An expression that prints its text, or fails with it when Fail is set.
class TextExpr final : public NodeImpl<TextExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, kText);
  static constexpr auto ChildSlots() { return NoChildren(); }
  std::string_view Sql;
  bool Fail = false;
  Status Restore(format::RestoreCtx& ctx) override {
    if (Fail) return Status(errors::New(std::string(Sql)));
    ctx.WritePlain(Sql);
    return Status::OK();
  }
  void Format(std::string& out) const override { out.append(Sql); }
};

// Records every node a walk leaves; answers a shallow copy of each, so a
// parent stores a fresh node in every slot it walks.
class CopyVisitor : public Visitor {
 public:
  explicit CopyVisitor(Arena& arena) : arena_(arena) {}
  std::vector<NodeKind> left;
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override {
    left.push_back(n->Kind());
    return {n->ShallowCopy(arena_), true};
  }

 private:
  Arena& arena_;
};

// Whether st is the not-supported business state.
inline bool IsNotSupported(const Status& st) {
  const auto* biz = As<errors::QuorinError>(st.error());
  return biz != nullptr && biz->Code == "BVQ00004";
}

// The node makers of a tree's test fixture; the fixture adds its dialect and
// its printers.
class AstTestBase : public ::testing::Test {
 protected:
  CIStrPro id(std::string_view s, bool quoted = false) { return NewCIStrPro(arena, s, quoted); }
  CIStr ci(std::string_view s) { return NewCIStr(arena, s); }
  TextExpr* text(std::string_view sql) {
    TextExpr* e = arena.New<TextExpr>();
    e->Sql = sql;
    return e;
  }
  TextExpr* failing(std::string_view msg) {
    TextExpr* e = text(msg);
    e->Fail = true;
    return e;
  }
  ColumnNameExpr* col(std::string_view name) {
    auto* c = arena.New<ColumnName>();
    c->Name = id(name);
    auto* e = arena.New<ColumnNameExpr>();
    e->Name = c;
    return e;
  }
  TableName* table(std::string_view name) {
    auto* t = arena.New<TableName>();
    t->Name = id(name);
    return t;
  }
  template <class T>
  List<T*> list(std::initializer_list<T*> items) {
    return List<T*>(arena, items);
  }
  template <class T>
  T* make() {
    T* n = arena.New<T>();
    return n;
  }
  std::string format(const ExprNode* n) {
    std::string out;
    n->Format(out);
    return out;
  }

  Arena arena;
};

}  // namespace quorin::common::ast::testing
