// The WITH clause inlined over the MySQL output tree, as both converters to
// the MySQL family do it for targets without common table expressions. The
// converters keep their own name rules and inlining reach.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/result.h"
#include "common/errors/error.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::family::to_mysql {

// Every output table source, at any depth.
class AllOutTableSources final : public core::Visitor {
 public:
  explicit AllOutTableSources(common::Arena& a) : Tables(a.Resource()) {}
  core::EnterResult Enter(core::Node* n) override {
    if (auto* ts = core::dyn_cast<mysql_out::TableSource>(n)) Tables.push_back(ts);
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::pmr::vector<mysql_out::TableSource*> Tables;
};

// A CTE by its name and query.
struct CteEntry {
  common::CIStrPro Name;
  core::Node* Query;
};
using CteList = std::pmr::vector<CteEntry>;

// The WITH of s dropped, each CTE query put in place of the references the
// FROM of s and of the later CTE queries hold: check(c) vets a CTE first,
// inlineIn(ctes, from) rewrites one FROM and refers(ctes, ts) tells whether a
// table source names a CTE; one left anywhere in s is refused.
template <class Check, class InlineIn, class Refers>
Result<mysql_out::SelectStmt*> InlineWithClause(common::Arena& a, mysql_out::SelectStmt* s,
                                                Check check, InlineIn inlineIn, Refers refers) {
  if (s->With() == nullptr) return s;
  CteList ctes(a.Resource());
  for (mysql_out::CommonTableExpression* c : s->With()->CTEs) {
    if (c == nullptr || c->Query == nullptr) continue;
    QUORIN_PASS(check(c));
    if (!ctes.empty()) {
      if (auto* q = core::dyn_cast<mysql_out::SelectStmt>(c->Query->Query)) inlineIn(ctes, q->From);
    }
    ctes.push_back(CteEntry{c->Name, c->Query->Query});
  }
  inlineIn(ctes, s->From);
  s->SetWith(a, nullptr);
  // A reference the inlining does not reach would read a table of that name.
  AllOutTableSources rest(a);
  (void)s->Accept(rest);
  for (mysql_out::TableSource* ts : rest.Tables) {
    if (refers(ctes, ts)) {
      return std::unexpected(
          common::convert::NotSupport("不支持在子查询中引用公用表表达式，建议：将其改写为派生表"));
    }
  }
  return s;
}

}  // namespace quorin::family::to_mysql
