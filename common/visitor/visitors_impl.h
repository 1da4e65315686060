// The members of the shared visitors (visitors.h), for the source file of a
// tree's visitor package that instantiates them with its Nodes (the tree's
// node headers included there too).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/config/reclaim.h"
#include "common/derived_maps.h"
#include "common/visitor/visitors.h"

namespace quorin::common::visitor {

template <class Nodes>
ast::EnterResult AssignmentVisitorOf<Nodes>::Enter(ast::Node* n) {
  auto* a = ast::dyn_cast<typename Nodes::Assignment>(n);
  if (a == nullptr || a->Column == nullptr) return {n, false};
  const ast::ColumnName& c = *a->Column;
  std::string key;
  if (!c.Schema.O().empty()) key.append(c.Schema.L()).push_back('.');
  if (!c.Table.O().empty()) key.append(c.Table.L()).push_back('.');
  key.append(c.Name.L());
  AssignmentMap.insert_or_assign(std::move(key), a->Expr);
  return {n, false};
}

template <class Nodes>
ast::EnterResult RemoveLimitVisitorOf<Nodes>::Enter(ast::Node* n) {
  if (auto* s = ast::dyn_cast<typename Nodes::SelectStmt>(n)) {
    s->Limit = nullptr;
    return {n, true};
  }
  return {n, false};
}

template <class Nodes>
ast::EnterResult SkipTransformVisitorOf<Nodes>::Enter(ast::Node* n) {
  auto* h = ast::dyn_cast<typename Nodes::TableOptimizerHint>(n);
  if (h == nullptr) return {n, false};
  if (h->HintName.L == "noskiptransform") {
    NoSkipTransformExists = true;
  } else if (h->HintName.L == "skiptransform") {
    SkipTransformExists = true;
  }
  return {n, true};
}

template <class Nodes>
ast::EnterResult RemoveAutoIncrementVisitorOf<Nodes>::Enter(ast::Node* n) {
  auto* s = ast::dyn_cast<typename Nodes::InsertStmt>(n);
  if (s == nullptr || s->IsReplace) return {n, false};
  std::string_view table;
  if (s->Table != nullptr && s->Table->TableRefs != nullptr) {
    if (auto* ts = ast::dyn_cast<typename Nodes::TableSource>(s->Table->TableRefs->Left)) {
      if (auto* tn = ast::dyn_cast<ast::TableName>(ts->Source)) {
        table = Nodes::AutoIncrementName(tn->Name);
      }
    }
  }
  std::string column;
  {
    config::ReadGuard guard;
    const AutoIncrementColumns& m = AutoIncrementColumnMap.Get();
    auto it = m.find(table);
    if (it == m.end() || s->Columns.empty() || s->Lists.empty()) return {n, true};
    column = it->second;
  }
  DependConfigFlag = true;
  ColumnCountSum = static_cast<int64_t>(s->Columns.size());
  size_t at = 0;
  while (at < s->Columns.size() && Nodes::AutoIncrementName(s->Columns[at]->Name.Get()) != column) {
    ++at;
  }
  if (at == s->Columns.size()) return {n, true};
  // A row without a value at the column's place leaves the whole INSERT as
  // it is, rather than some rows changed and the column still listed.
  for (const auto& row : s->Lists) {
    if (row.size() <= at) return {n, true};
  }
  const bool single = s->Columns.size() == 1;
  for (auto& row : s->Lists) {
    if (single) {
      row[at] = arena_->New<typename Nodes::DefaultExpr>();
    } else {
      row.erase(at);
    }
  }
  if (!single) s->Columns.erase(at);
  AutoIncrementColumnIndex = static_cast<int64_t>(at) + 1;
  return {n, true};
}

template <class Nodes>
bool TableColumnUpperCaseVisitorOf<Nodes>::listed(const ast::ExprNode* e) const {
  const auto* col = ast::dyn_cast<ast::ColumnNameExpr>(e);
  if (col == nullptr || col->Name == nullptr || Tables.empty()) return false;
  config::ReadGuard guard;
  const TableColumnSets& m = TableColumnUpperCaseMap.Get();
  if (m.empty()) return false;
  const std::string column = ToLower(col->Name->Name.Get().RealString());
  const bool qualified = !col->Name->Table.O().empty();
  const std::string qualifier = qualified ? Nodes::QualifierName(col->Name->Table.Get()) : "";
  for (const typename Nodes::TableSource* ts : Tables) {
    const auto* tn = ts == nullptr ? nullptr : ast::dyn_cast<ast::TableName>(ts->Source);
    if (tn == nullptr) continue;
    if (qualified &&
        qualifier != Nodes::QualifierName(ts->AsName().O.empty() ? tn->Name : ts->AsName())) {
      continue;
    }
    auto it = m.find(ToLower(tn->Name.RealString()));
    if (it != m.end() && it->second.contains(column)) return true;
  }
  return false;
}

template <class Nodes>
ast::ExprNode* TableColumnUpperCaseVisitorOf<Nodes>::upper(ast::ExprNode* x) {
  auto* f = arena_->New<typename Nodes::FuncCallExpr>();
  f->FnName = CIStr{"upper", "upper"};
  f->Args.push_back(*arena_, x);
  return f;
}

template <class Nodes>
ast::EnterResult TableColumnUpperCaseVisitorOf<Nodes>::Enter(ast::Node* n) {
  if (auto* b = ast::dyn_cast<typename Nodes::BinaryOperationExpr>(n)) {
    using Op = std::remove_cvref_t<decltype(b->Op)>;
    if ((b->Op == Op::EQ || b->Op == Op::NE) && listed(b->L)) {
      ConfigFlag = true;
      b->L = upper(b->L);
      b->R = upper(b->R);
    }
  } else if (auto* p = ast::dyn_cast<typename Nodes::PatternLikeExpr>(n)) {
    if (listed(p->Expr)) {
      ConfigFlag = true;
      p->Expr = upper(p->Expr);
      p->Pattern = upper(p->Pattern);
    }
  }
  return {n, false};
}

template <class Nodes>
ast::EnterResult DateTypeExtendVisitorOf<Nodes>::Enter(ast::Node* n) {
  if (auto* col = ast::dyn_cast<typename Nodes::ColumnDef>(n)) {
    auto r = ScaleTypeLength(Range(), DbTxHandler, col->Tp);
    if (!r) {
      Err = r.error();
      return {n, true};
    }
    col->Tp = *r;
  }
  return {n, false};
}

}  // namespace quorin::common::visitor
