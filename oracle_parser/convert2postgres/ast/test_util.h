// Node makers and printers shared by the tests of this package.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/ast/hooks.h"
#include "common/ast/tree_test_util.h"
#include "common/constant/db_type.h"
#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"
#include "common/valueop/datum.h"
#include "oracle_parser/convert2postgres/ast/dml.h"
#include "oracle_parser/convert2postgres/ast/expressions.h"
#include "oracle_parser/convert2postgres/ast/functions.h"
#include "oracle_parser/convert2postgres/ast/query.h"
#include "oracle_parser/convert2postgres/ast/tables.h"
#include "oracle_parser/convert2postgres/ast/windows.h"

namespace quorin::oracle_parser::convert2postgres::ast::testing {

using common::ast::testing::CopyVisitor;
using common::ast::testing::IsNotSupported;
using common::ast::testing::TextExpr;

class PgAstTest : public common::ast::testing::AstTestBase {
 protected:
  ExprNode* lit(const common::valueop::Value& v) {
    return common::ast::NewValueExpr(arena, v, "utf8mb4", "utf8mb4_bin");
  }
  BinaryOperationExpr* bin(opcode::Op op, ExprNode* l, ExprNode* r) {
    auto* b = make<BinaryOperationExpr>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return b;
  }
  ByItem* by(ExprNode* e) {
    auto* b = make<ByItem>();
    b->Expr = e;
    return b;
  }
  OrderByClause* orderBy(ExprNode* e) {
    auto* o = make<OrderByClause>();
    o->Items = list<ByItem>({by(e)});
    return o;
  }
  SelectField* field(ExprNode* e) {
    auto* f = make<SelectField>();
    f->Expr = e;
    return f;
  }
  TableSource* src(Node* source, std::string_view alias = {}) {
    auto* ts = make<TableSource>();
    ts->Source = source;
    if (!alias.empty()) ts->SetAsName(arena, id(alias));
    return ts;
  }
  Join* single(Node* n) {
    auto* j = make<Join>();
    j->Left = n;
    return j;
  }
  TableRefsClause* refs(Join* j) {
    auto* r = make<TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  TableRefsClause* from(std::string_view tab) { return refs(single(src(table(tab)))); }
  // SELECT <fields> FROM tab (no FROM when tab is empty).
  SelectStmt* select(std::vector<ExprNode*> fields, std::string_view tab = {}) {
    auto* s = make<SelectStmt>();
    s->Fields = make<FieldList>();
    for (ExprNode* e : fields) s->Fields->Fields.push_back(arena, field(e));
    if (!tab.empty()) s->From = from(tab);
    return s;
  }
  SubqueryExpr* subquery(Node* q) {
    auto* s = make<SubqueryExpr>();
    s->Query = q;
    return s;
  }

  // Prints for POSTGRESQL; a failure is a test failure.
  std::string print(Node* n, uint64_t flags = 2049) {
    std::string out;
    Status st = printStatus(n, flags, &out);
    EXPECT_TRUE(st.ok()) << st.Text();
    return out;
  }
  Status printStatus(Node* n, uint64_t flags = 2049, std::string* out = nullptr,
                     RestoreCtx* withCtx = nullptr) {
    std::string buf;
    RestoreCtx ctx(flags, &buf, common::format::DialectRowOf(common::constant::POSTGRESQL));
    Status st = n->Restore(withCtx != nullptr ? *withCtx : ctx);
    if (out != nullptr) *out = withCtx != nullptr ? *withCtx->In : buf;
    return st;
  }
  struct TextCase {
    std::string name;
    Node* node;
    std::string want;
    uint64_t flags = 2049;
  };
  void expectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      std::string out;
      Status st = printStatus(c.node, c.flags, &out);
      EXPECT_TRUE(st.ok()) << c.name << ": " << st.Text();
      EXPECT_EQ(out, c.want) << c.name;
    }
  }
  // One failing case: the node fails, with the not-supported state when
  // notSupported is set, and its text contains want.
  struct FailCase {
    std::string name;
    Node* node;
    std::string want;
    bool notSupported = true;
  };
  void expectFailures(const std::vector<FailCase>& cases) {
    for (const FailCase& c : cases) {
      Status st = printStatus(c.node);
      ASSERT_FALSE(st.ok()) << c.name;
      if (c.notSupported) {
        EXPECT_TRUE(IsNotSupported(st)) << c.name << ": " << st.Text();
      }
      EXPECT_NE(st.error().Text().find(c.want), std::string::npos)
          << c.name << ": " << st.error().Text();
    }
  }
};

}  // namespace quorin::oracle_parser::convert2postgres::ast::testing
