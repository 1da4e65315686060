// Small nodes and helpers shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::oracle_parser::ast::testing {

enum TestKind : uint16_t { kText = 1, kLiteral };

// An expression that prints its text, or fails with it when Fail is set.
class TextExpr final : public NodeImpl<TextExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Test, kText);
  static constexpr auto ChildSlots() { return NoChildren(); }
  std::string_view Sql;
  bool Fail = false;
  Status Restore(RestoreCtx& ctx) override {
    if (Fail) return Status(common::errors::New(std::string(Sql)));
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

class AstTest : public ::testing::Test {
 protected:
  AstTest() : dialect_("ORACLE", common::constant::ORACLE, "ORACLE", common::constant::ORACLE) {}

  CIStrPro id(std::string_view s, bool quoted = false) {
    return common::NewCIStrPro(arena, s, quoted);
  }
  CIStr ci(std::string_view s) { return common::NewCIStr(arena, s); }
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
  // ORDER BY e.
  OrderByClause* orderBy(std::string_view e) {
    auto* b = arena.New<ByItem>();
    b->Expr = text(e);
    auto* o = arena.New<OrderByClause>();
    o->Items = list<ByItem>({b});
    return o;
  }
  template <class T>
  T* make() {
    T* n = arena.New<T>();
    return n;
  }

  std::string print(Node* n, uint64_t flags = 2049) {
    std::string out;
    RestoreCtx ctx = common::format::NewRestoreCtx(flags, &out);
    Status st = n->Restore(ctx);
    EXPECT_TRUE(st.ok()) << st.Text();
    return out;
  }
  // The failure's text (empty when printing succeeds).
  std::string printError(Node* n, uint64_t flags = 2049, std::string* out = nullptr) {
    std::string buf;
    RestoreCtx ctx = common::format::NewRestoreCtx(flags, &buf);
    Status st = n->Restore(ctx);
    if (out != nullptr) *out = buf;
    return st.ok() ? std::string() : st.error().Text();
  }
  std::string format(const ExprNode* n) {
    std::string out;
    n->Format(out);
    return out;
  }

  Arena arena;

 private:
  common::constant::ScopedDialectState dialect_;
};

// Whether st is the not-supported business state.
inline bool IsNotSupported(const Status& st) {
  const auto* biz = As<common::errors::QuorinError>(st.error());
  return biz != nullptr && biz->Code == "BVQ00004";
}

// Printing n fails, with the not-supported state or not, and its text starts
// with prefix; out receives what was printed before the failure.
inline void ExpectRestoreFailure(Node* n, bool notSupported, std::string_view prefix,
                                 std::string* out) {
  RestoreCtx ctx = common::format::NewRestoreCtx(2049, out);
  Status st = n->Restore(ctx);
  ASSERT_FALSE(st.ok()) << *out;
  EXPECT_EQ(IsNotSupported(st), notSupported) << st.Text();
  EXPECT_EQ(st.Text().rfind(prefix, 0), 0u) << st.Text();
}

}  // namespace quorin::oracle_parser::ast::testing
