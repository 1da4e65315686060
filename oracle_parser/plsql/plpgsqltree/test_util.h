// Fixtures of this package's tests: hand-built trees whose SQL comes from
// the Oracle parser.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"
#include "oracle_parser/plsql/plpgsqltree/plpgstatement.h"

namespace quorin::oracle_parser::plsql::plpgsqltree::testing {

class TreeTest : public ::testing::Test {
 public:
  TreeTest() : parser(arena, 0) {}

  // An Oracle expression parsed from sql.
  common::ast::ExprNode* E(std::string_view sql) {
    std::string_view text = arena.CopyText(sql);
    ParseExprResult r = parser.ParseExpr(text, "", "");
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    return r.expr;
  }
  // An Oracle statement parsed from sql.
  common::ast::StmtNode* S(std::string_view sql) {
    std::string_view text = arena.CopyText(sql);
    ParseResult r = parser.ParseSQL(text);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    EXPECT_EQ(r.stmts.size(), 1u) << sql;
    return r.stmts.empty() ? nullptr : r.stmts[0];
  }
  template <class T>
  T* New() {
    return arena.New<T>();
  }
  template <class T>
  List<T> L(std::initializer_list<T> items) {
    return List<T>(arena, items);
  }
  Null* N() { return New<Null>(); }
  Block* B(std::initializer_list<Statement*> body) {
    auto* b = New<Block>();
    b->Body = L(body);
    return b;
  }

  // The text of s printed for the target code.
  std::string Print(const Statement& s, int32_t target = common::constant::ORACLE) {
    FmtCtx ctx(common::convert::TargetRowOf(target));
    ctx.FormatNode(s);
    EXPECT_TRUE(ctx.Err().ok()) << ctx.Err().Text();
    return ctx.Buffer;
  }

  common::Arena arena;
  Parser parser;
};

}  // namespace quorin::oracle_parser::plsql::plpgsqltree::testing
