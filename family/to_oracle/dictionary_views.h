// Values compared with columns of Oracle dictionary views read upper-cased:
// shared by the converters that write the Oracle tree from a query tree of
// the Oracle or the MySQL parser. Tree is the source tree's clause row
// (QUORIN_SAME_SHAPE_CLAUSE_ROW); Row is the converter's row of the target.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/nodes_of.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/sys_object.h"
#include "common/stack_depth.h"
#include "common/utils.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"

namespace quorin::family::to_oracle {

// A dictionary view of a FROM clause: its alias (or name) as written and
// the view's column names.
struct DictionaryViewColumns {
  std::string_view Qualifier;
  std::span<const std::string_view> Columns;
};

// upper(x); with keepUpper a value that is an upper() call already stays,
// so that a converted text converts to itself.
inline core::ExprNode* UpperDictionaryValue(common::Arena& a, core::ExprNode* x, bool keepUpper) {
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(x);
      keepUpper && f != nullptr && f->FnName.L == "upper" && f->Schema.O.empty() &&
      f->Args.size() == 1) {
    return x;
  }
  auto* call = a.New<oracle::FuncCallExpr>();
  call->Tp = oracle::FuncCallExprTypeGeneric;
  call->FnName = common::CIStr{"upper", "upper"};
  call->Args.push_back(a, x);
  return call;
}

// The right operand of a comparison whose left operand is a column of one
// of views is wrapped once per view listing the column (a qualified column
// looks only at the view of its qualifier); a comparison whose left operand
// is no column is searched on both sides, which walks AND and OR trees.
inline core::ExprNode* RewriteDictionaryViewCondition(
    common::Arena& a, core::ExprNode* e, const std::vector<DictionaryViewColumns>& views,
    bool keepUpper) {
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
  if (b == nullptr) return e;
  auto* c = core::dyn_cast<core::ColumnNameExpr>(b->L);
  if (c == nullptr) {
    common::CheckStackDepth();  // an unwrapped value would read other rows
    b->L = RewriteDictionaryViewCondition(a, b->L, views, keepUpper);
    b->R = RewriteDictionaryViewCondition(a, b->R, views, keepUpper);
    return e;
  }
  if (c->Name == nullptr) return e;
  const std::string name = common::ToUpper(c->Name->Name.O());
  const std::string_view qualifier = c->Name->Table.O();
  for (const DictionaryViewColumns& view : views) {
    if (!qualifier.empty() && view.Qualifier != qualifier) continue;
    for (std::string_view col : view.Columns) {
      if (col == name) b->R = UpperDictionaryValue(a, b->R, keepUpper);
    }
  }
  return e;
}

// The converted condition where of in, its comparisons with the columns of
// the dictionary views of in's FROM clause (at any depth) reading the
// compared value upper-cased, on the targets whose row says so.
template <class Tree, class Row>
core::ExprNode* MakeConditionUpper(common::Arena& a, const Row& row, typename Tree::SelectStmt* in,
                                   core::ExprNode* where, bool keepUpper) {
  if (!row.UpperDictionaryViewValues || where == nullptr || in->From == nullptr) return where;
  core::NodesOf<typename Tree::TableSource> sources(a);
  (void)in->From->Accept(sources);
  std::vector<DictionaryViewColumns> views;
  for (typename Tree::TableSource* ts : sources.Nodes) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr || t->Name.O.empty()) continue;
    bool found = false;
    auto cols = common::constant::enumSysObject(common::ToUpper(t->Name.O), &found);
    if (!found) continue;
    views.push_back({ts->AsName().NotBlank() ? ts->AsName().O : t->Name.O, cols});
  }
  if (views.empty()) return where;
  return RewriteDictionaryViewCondition(a, where, views, keepUpper);
}

}  // namespace quorin::family::to_oracle
