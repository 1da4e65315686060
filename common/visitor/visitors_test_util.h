// The runners the trees' visitor tests share: a tree's statements parsed,
// walked with a shared visitor and printed again, against tables of cases.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/config/global_config.h"
#include "common/visitor/visitors.h"

namespace quorin::common::visitor::testing {

// A statement's text and what the walk leaves: its printed form, or what the
// visitor collected.
struct WalkCase {
  std::string_view sql, want;
};

struct AutoIncrementCase {
  std::string_view sql, want;
  int64_t sum, index;
  bool depends;
};

// Base: the tree's parser fixture (members parser and arena); PrintFn: the
// tree's printer.
template <class Base, std::string (*PrintFn)(ast::Node*)>
class WalkTest : public Base {
 protected:
  void TearDown() override { (void)config::GlobalConfig().SetTypelenScaleStr(""); }

  // quorin.typelen.scale of the global settings, reset after the test.
  void useScales(std::string_view text) {
    ASSERT_TRUE(config::GlobalConfig().SetTypelenScaleStr(text).ok()) << text;
  }
  ast::StmtNode* stmt(std::string_view sql) {
    auto r = this->parser.ParseSQL(sql);
    EXPECT_FALSE(r.err) << sql << ": " << r.err.Text();
    EXPECT_EQ(r.stmts.size(), 1u) << sql;
    return r.stmts.size() == 1 ? r.stmts[0] : nullptr;
  }
  std::string walked(std::string_view sql, ast::Visitor& v) {
    ast::StmtNode* s = stmt(sql);
    if (s == nullptr) return "<none>";
    EXPECT_TRUE(s->Accept(v).ok) << sql;
    return PrintFn(s);
  }

  // V() walked over each statement prints it as want.
  template <class V>
  void expectPrinted(std::span<const WalkCase> cases) {
    for (const WalkCase& c : cases) {
      V v;
      EXPECT_EQ(walked(c.sql, v), c.want) << c.sql;
    }
  }
  template <class V>
  void expectAutoIncrement(std::span<const AutoIncrementCase> cases) {
    for (const AutoIncrementCase& c : cases) {
      V v(this->arena);
      EXPECT_EQ(walked(c.sql, v), c.want) << c.sql;
      EXPECT_EQ(v.ColumnCountSum, c.sum) << c.sql;
      EXPECT_EQ(v.AutoIncrementColumnIndex, c.index) << c.sql;
      EXPECT_EQ(v.DependConfigFlag, c.depends) << c.sql;
    }
  }
  // sources(statement, Tables) gives the visitor the statement's table
  // sources; the flag is set where the printed form calls upper.
  template <class V, class Sources>
  void expectUpperCased(std::span<const WalkCase> cases, Sources sources) {
    for (const WalkCase& c : cases) {
      ast::StmtNode* s = stmt(c.sql);
      ASSERT_NE(s, nullptr) << c.sql;
      V v(this->arena);
      sources(s, v.Tables);
      EXPECT_TRUE(s->Accept(v).ok) << c.sql;
      EXPECT_EQ(PrintFn(s), c.want) << c.sql;
      EXPECT_EQ(v.ConfigFlag, c.want.find("upper") != std::string_view::npos) << c.sql;
    }
  }
  // The names of the columns collected, each followed by a blank.
  void expectFields(std::span<const WalkCase> cases) {
    for (const WalkCase& c : cases) {
      FieldsVisitor v(this->arena);
      (void)walked(c.sql, v);
      std::string names;
      for (const ast::ColumnNameExpr* e : v.SelectColumnList) {
        names.append(e->Name->Name.O()).push_back(' ');
      }
      EXPECT_EQ(names, c.want) << c.sql;
    }
  }
  // key=expression of each assignment recorded, in key order.
  template <class V>
  void expectAssignments(std::span<const WalkCase> cases) {
    for (const WalkCase& c : cases) {
      V v;
      (void)walked(c.sql, v);
      std::string got;
      for (const auto& [key, e] : v.AssignmentMap) {
        got.append(key).push_back('=');
        got.append(PrintFn(e)).push_back(' ');
      }
      EXPECT_EQ(got, c.want) << c.sql;
    }
  }
  template <class V>
  void expectSkipHints() {
    struct Case {
      std::string_view sql;
      bool no, skip;
    } cases[] = {
        {"SELECT /*+ NOSKIPTRANSFORM SKIPTRANSFORM */ a FROM t", true, true},
        {"SELECT /*+ SkipTransform */ a FROM t", false, true},
        {"UPDATE /*+ noskiptransform */ t SET a = 1", true, false},
        {"SELECT a FROM t", false, false},
    };
    for (const Case& c : cases) {
      V v;
      (void)walked(c.sql, v);
      EXPECT_EQ(v.NoSkipTransformExists, c.no) << c.sql;
      EXPECT_EQ(v.SkipTransformExists, c.skip) << c.sql;
    }
  }
  // Each visitor walks the statement to its end and leaves it as it was.
  void expectUnchanged(std::string_view sql, std::initializer_list<ast::Visitor*> visitors) {
    ast::StmtNode* s = stmt(sql);
    ASSERT_NE(s, nullptr) << sql;
    const std::string before = PrintFn(s);
    for (ast::Visitor* v : visitors) {
      EXPECT_TRUE(s->Accept(*v).ok) << sql;
      EXPECT_EQ(PrintFn(s), before) << sql;
    }
  }
};

}  // namespace quorin::common::visitor::testing
