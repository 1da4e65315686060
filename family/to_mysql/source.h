// Rewrites in the input tree that the Oracle and the MySQL converters to the
// MySQL family share. T names the input tree's node types and constants:
// SelectStmt, SelectStmtOpts, FieldList, SelectField, WildCardField,
// TableSource, Join, TableRefsClause, SetOprStmt, SetOprSelectList,
// IsNullExpr, BinaryOperationExpr, WhenClause, CaseExpr, AggregateFuncExpr,
// and kSelectKind, kEQ, kLogicAnd, kUnionAll.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/arena.h"
#include "common/ast/chain_stack.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/literals.h"
#include "common/errors/error.h"

namespace quorin::family::to_mysql {

// A clause a rewrite of form (PIVOT, UNPIVOT) has no place for.
inline Error NotPlaced(std::string_view form, std::string_view clause) {
  return common::convert::NotSupport(std::string("不支持 ")
                                         .append(form)
                                         .append(" 与 ")
                                         .append(clause)
                                         .append(" 同用，建议：将 ")
                                         .append(form)
                                         .append(" 查询放入子查询"));
}

// A fresh query block with options and an empty select list.
template <class T>
typename T::SelectStmt* NewQueryBlock(common::Arena& a) {
  auto* s = a.New<typename T::SelectStmt>();
  s->Kind = T::kSelectKind;
  s->SelectStmtOpts = a.New<typename T::SelectStmtOpts>();
  s->Fields = a.New<typename T::FieldList>();
  return s;
}

// FROM (query) alias.
template <class T>
typename T::TableRefsClause* DerivedFrom(common::Arena& a, core::Node* query,
                                         common::CIStrPro alias) {
  auto* ts = a.New<typename T::TableSource>();
  ts->Source = query;
  ts->SetAsName(a, alias);
  auto* join = a.New<typename T::Join>();
  join->Left = ts;
  auto* from = a.New<typename T::TableRefsClause>();
  from->TableRefs = join;
  return from;
}

// SELECT * FROM (s) quosub.
template <class T>
typename T::SelectStmt* DerivedSelectOver(common::Arena& a, typename T::SelectStmt* s) {
  auto* field = a.New<typename T::SelectField>();
  field->SetWildCard(a, a.New<typename T::WildCardField>());
  auto* fields = a.New<typename T::FieldList>();
  fields->Fields.push_back(a, field);
  auto* from = DerivedFrom<T>(a, s, common::NewCIStrPro(a, "quosub", false));
  auto* out = a.New<typename T::SelectStmt>();
  out->Kind = T::kSelectKind;
  out->SelectStmtOpts = a.New<typename T::SelectStmtOpts>();
  out->Fields = fields;
  out->From = from;
  return out;
}

// Whether query names a column by a table it does not read itself (a
// correlated subquery): a derived table around it would no longer see that
// table. Columns without a table name are taken as its own.
template <class T>
bool ReadsOuterTables(const core::Node* query) {
  std::vector<std::string_view> own;
  std::vector<std::string_view> named;
  std::vector<core::Node*> todo{const_cast<core::Node*>(query)};
  while (!todo.empty()) {
    core::Node* n = todo.back();
    todo.pop_back();
    if (auto* ts = core::dyn_cast<typename T::TableSource>(n)) {
      if (ts->AsName().NotBlank()) {
        own.push_back(ts->AsName().L);
      } else if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) {
        own.push_back(t->Name.L);
      }
    } else if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      if (c->Name != nullptr && !c->Name->Table.Empty()) named.push_back(c->Name->Table.L());
    }
    n->ForEachChild([&](core::ChildRef r) {
      if (core::Node* child = r.get()) todo.push_back(child);
      return true;
    });
  }
  for (std::string_view t : named) {
    bool found = false;
    for (std::string_view o : own) found = found || o == t;
    if (!found) return true;
  }
  return false;
}

// Whether query holds a table name that hit accepts. The blocks in clean
// are known to hold none and are not entered; when query holds none, the
// blocks nested in it join clean, so that their own checks (made when they
// convert) do not walk them again.
template <class SelectStmt, class Hit>
bool HoldsTableName(core::Node* query, std::pmr::unordered_set<const core::Node*>& clean, Hit hit) {
  struct Walk final : core::Visitor {
    Walk(const std::pmr::unordered_set<const core::Node*>& c, Hit& h) : clean(c), hit(h) {}
    core::EnterResult Enter(core::Node* n) override {
      if (core::isa<SelectStmt>(n)) return enterBlock(n);
      auto* t = core::dyn_cast<core::TableName>(n);
      if (t != nullptr && hit(t)) found = true;
      return {n, found};
    }
    // Out of line, so that the walk's common case stays small.
    [[gnu::noinline]] core::EnterResult enterBlock(core::Node* n) {
      if (!clean.empty() && clean.contains(n)) return {n, true};
      blocks.push_back(n);
      return {n, false};
    }
    core::VisitResult Leave(core::Node* n) override { return {n, !found}; }
    const std::pmr::unordered_set<const core::Node*>& clean;
    Hit& hit;
    core::ChainStack<const core::Node*, 4> blocks;
    bool found = false;
  } walk(clean, hit);
  (void)query->Accept(walk);
  if (walk.found) return true;
  // query itself is not walked again.
  for (std::size_t i = 1; i < walk.blocks.size(); ++i) clean.insert(walk.blocks[i]);
  return false;
}

namespace detail {

// A node on the path of a walk: its place in the walk's order, its children
// in the walk's buffer, and the least depth of a block that reads the table
// of a column below it.
struct PathFrame {
  core::Node* Node;
  std::uint32_t Entry;
  std::size_t Kids;
  std::size_t Next;
  std::size_t End;
  std::int32_t Read;
};

// Walks root in a loop, its children in order or reversed; enter sees the
// path with the node last, leave sees it before the node leaves.
template <class Enter, class Leave>
void WalkPath(core::Node* root, bool reversed, Enter enter, Leave leave) {
  std::vector<PathFrame> path;
  std::vector<core::Node*> kids;
  std::uint32_t order = 0;
  auto push = [&](core::Node* n) {
    const std::size_t begin = kids.size();
    n->ForEachChild([&](core::ChildRef r) {
      if (core::Node* child = r.get()) kids.push_back(child);
      return true;
    });
    if (reversed) std::reverse(kids.begin() + static_cast<std::ptrdiff_t>(begin), kids.end());
    path.push_back(PathFrame{n, order++, begin, begin, kids.size(), INT32_MAX});
    enter(path);
  };
  push(root);
  while (!path.empty()) {
    if (path.back().Next < path.back().End) {
      push(kids[path.back().Next++]);
      continue;
    }
    leave(path);
    kids.resize(path.back().Kids);
    path.pop_back();
  }
}

// The depth of the deepest node on path that the walk entered at or before
// entry: where the path meets the node entered then.
inline std::int32_t MeetDepth(const std::vector<PathFrame>& path, std::uint32_t entry) {
  auto it = std::upper_bound(path.begin(), path.end(), entry,
                             [](std::uint32_t e, const PathFrame& f) { return e < f.Entry; });
  return static_cast<std::int32_t>(it - path.begin()) - 1;
}

// The table name a source gives its columns, or empty.
template <class T>
std::string_view OwnName(core::Node* n) {
  auto* ts = core::dyn_cast<typename T::TableSource>(n);
  if (ts == nullptr) return {};
  if (ts->AsName().NotBlank()) return ts->AsName().L;
  if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) return t->Name.L;
  return {};
}

inline std::string_view QualifierOf(core::Node* n) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
  if (c == nullptr || c->Name == nullptr || c->Name->Table.Empty()) return {};
  return c->Name->Table.L();
}

}  // namespace detail

// ReadsOuterTables for query and every query block in it, in two walks
// whatever the nesting: the answers join known, and a block asked later is
// answered from there. A column's table is read by the blocks that hold the
// column and a source of that name; the deepest of them holds the column and
// the nearest such source before or after it in the walk. Blocks below that
// one read the column's table from outside.
template <class T>
bool ReadsOuterTablesOf(core::Node* query,
                        std::pmr::unordered_map<const core::Node*, bool>& known) {
  if (auto it = known.find(query); it != known.end()) return it->second;
  std::unordered_map<std::string_view, std::uint32_t> last;
  std::unordered_map<const core::Node*, std::int32_t> after;
  auto note = [&](std::vector<detail::PathFrame>& path) -> std::int32_t {
    core::Node* n = path.back().Node;
    if (std::string_view own = detail::OwnName<T>(n); !own.empty()) {
      last[own] = path.back().Entry;
    } else if (std::string_view t = detail::QualifierOf(n); !t.empty()) {
      auto it = last.find(t);
      return it == last.end() ? -1 : detail::MeetDepth(path, it->second);
    }
    return INT32_MAX;
  };
  // Reversed, the sources after each column come first.
  detail::WalkPath(
      query, true,
      [&](std::vector<detail::PathFrame>& path) {
        if (std::int32_t d = note(path); d != INT32_MAX) after[path.back().Node] = d;
      },
      [](std::vector<detail::PathFrame>&) {});
  last.clear();
  detail::WalkPath(
      query, false,
      [&](std::vector<detail::PathFrame>& path) {
        if (std::int32_t d = note(path); d != INT32_MAX) {
          path.back().Read = std::max(d, after[path.back().Node]);
        }
      },
      [&](std::vector<detail::PathFrame>& path) {
        const detail::PathFrame& f = path.back();
        const auto depth = static_cast<std::int32_t>(path.size()) - 1;
        if (core::isa<typename T::SelectStmt>(f.Node)) known[f.Node] = depth > f.Read;
        if (depth > 0) path[path.size() - 2].Read = std::min(path[path.size() - 2].Read, f.Read);
      });
  auto it = known.find(query);
  return it != known.end() ? it->second : ReadsOuterTables<T>(query);
}

// A select list of a lone *.
template <class FieldList>
bool OnlyWildcard(const FieldList* l) {
  return l != nullptr && l->Fields.size() == 1 && l->Fields[0] != nullptr &&
         l->Fields[0]->WildCard() != nullptr;
}

// The column a field names as it is, or null.
template <class SelectField>
const core::ColumnName* PlainColumnOf(const SelectField* f) {
  if (f == nullptr || f->WildCard() != nullptr) return nullptr;
  auto* c = core::dyn_cast<core::ColumnNameExpr>(f->Expr);
  return c == nullptr ? nullptr : c->Name;
}

// Every column reference met in a walk, in walk order, with repeats.
class ColumnNameCollector final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) Columns.push_back(c);
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::vector<core::ColumnNameExpr*> Columns;
};

// A FROM clause whose first table is a copy of the given one without its
// PIVOT or UNPIVOT clause; the other parts are shared.
template <class T>
typename T::TableRefsClause* FromWithPlainFirstTable(common::Arena& a,
                                                     const typename T::TableRefsClause* from,
                                                     const typename T::TableSource* first,
                                                     const core::TableName* table) {
  auto* t = a.New<core::TableName>(*table);
  // The copy's own record of rare members: the original keeps its clauses.
  if (t->Extras != nullptr) t->Extras = a.New<core::TableNameExtras>(*t->Extras);
  t->SetPivotClause(a, nullptr);
  t->SetUnpivotClause(a, nullptr);
  auto* ts = a.New<typename T::TableSource>(*first);
  // Its own record of alias and expression, as the table's.
  if (ts->Extras != nullptr) {
    ts->Extras = a.New<std::remove_pointer_t<decltype(ts->Extras)>>(*ts->Extras);
  }
  ts->Source = t;
  ts->TableSourcePivot = false;
  auto* join = a.New<typename T::Join>(*from->TableRefs);
  // Its own record of ON and USING, as the source's.
  if (join->Extras != nullptr) {
    join->Extras = a.New<std::remove_pointer_t<decltype(join->Extras)>>(*join->Extras);
  }
  join->Left = ts;
  join->TableReferencePivot = false;
  auto* out = a.New<typename T::TableRefsClause>(*from);
  out->TableRefs = join;
  return out;
}

// The roles of an UNPIVOT's select fields (0 kept, 1 the FOR column, 2 the
// value column, matched by their dotted names); false when the fields name
// the FOR or the value column nowhere.
template <class FieldList>
bool UnpivotRoles(const FieldList* fields, const core::ColumnName* forCol,
                  const core::ColumnName* valueCol, std::vector<uint8_t>& role) {
  bool valueSeen = false;
  bool forSeen = false;
  for (std::size_t i = 0; i < role.size(); ++i) {
    const core::ColumnName* c = PlainColumnOf(fields->Fields[i]);
    if (c == nullptr) continue;
    std::string dotted = c->String();
    if (dotted == forCol->Name.O()) {
      role[i] = 1;
      forSeen = true;
    } else if (dotted == valueCol->Name.O()) {
      role[i] = 2;
      valueSeen = true;
    }
  }
  return valueSeen && forSeen;
}

// The refusals of a PIVOT that neither converter rewrites.
inline constexpr std::string_view kPivotWildcard =
    "Not Support:PIVOT must specify select fields, can't use *";
inline constexpr std::string_view kPivotForColumns =
    "Not Support:PIVOT for column only support one";
inline constexpr std::string_view kPivotAggregate =
    "Not Support:PIVOT agg must be AggregateFuncExpr";
inline constexpr std::string_view kPivotInAlias = "Not Support:PIVOT in expr must have alias";
inline constexpr std::string_view kPivotGroupColumns =
    "Not Support:PIVOT must specify select fields, can not absent group by fields";

// One pivot column: f's aggregate over CASE WHEN forCol = value THEN f's
// argument END; COUNT(DISTINCT x) counts distinct values in each pivot
// column too.
template <class T>
typename T::AggregateFuncExpr* PivotAggregate(common::Arena& a,
                                              const typename T::AggregateFuncExpr* f,
                                              core::ColumnName* forCol, core::ExprNode* value) {
  auto* forRef = a.New<core::ColumnNameExpr>();
  forRef->Name = forCol;
  auto* test = a.New<typename T::BinaryOperationExpr>();
  test->Op = T::kEQ;
  test->L = forRef;
  test->R = value;
  auto* when = a.New<typename T::WhenClause>();
  when->Expr = test;
  when->Result = f->Args[0];
  auto* caseExpr = a.New<typename T::CaseExpr>();
  caseExpr->WhenClauses.push_back(a, when);
  auto* out = a.New<typename T::AggregateFuncExpr>();
  out->F = f->F;
  out->Args.push_back(a, caseExpr);
  out->Distinct = f->Distinct;
  return out;
}

// The UNION ALL of one query block per UNPIVOT source column: each reads
// from, keeps where (parenthesized, or null) and drops the rows whose source
// column is NULL; the FOR field becomes the column's name in capitals, the
// value field the column, the kept fields stay. A field's role is 0 kept,
// 1 the FOR column, 2 the value column.
template <class T>
typename T::SetOprStmt* UnpivotUnionAll(common::Arena& a, typename T::SelectStmt* s,
                                        const core::UnpivotClause* u,
                                        typename T::TableRefsClause* from, core::ExprNode* where,
                                        const std::vector<uint8_t>& role,
                                        const core::ColumnName* forCol,
                                        const core::ColumnName* valueCol) {
  const std::size_t width = role.size();
  auto* out = a.New<typename T::SetOprStmt>();
  out->Limit = s->Limit;
  out->OrderBy = s->OrderBy;
  out->SelectList = a.New<typename T::SetOprSelectList>();
  out->SelectList->Selects.reserve(a, static_cast<uint32_t>(u->UnpivotInColumnList.size()));
  for (core::ColumnName* in : u->UnpivotInColumnList) {
    if (in == nullptr) continue;
    typename T::SelectStmt* op = NewQueryBlock<T>(a);
    op->From = from;
    // EXCLUDE NULLS: a row whose source column is NULL gives no row.
    auto* col = a.New<core::ColumnNameExpr>();
    col->Name = in;
    auto* notNull = a.New<typename T::IsNullExpr>();
    notNull->Expr = col;
    notNull->Not = true;
    if (where == nullptr) {
      op->Where = notNull;
    } else {
      auto* both = a.New<typename T::BinaryOperationExpr>();
      both->Op = T::kLogicAnd;
      both->L = where;
      both->R = notNull;
      op->Where = both;
    }
    op->Fields->Fields.reserve(a, static_cast<uint32_t>(width));
    for (std::size_t i = 0; i < width; ++i) {
      auto* f = s->Fields->Fields[i];
      if (role[i] == 0) {
        op->Fields->Fields.push_back(a, f);
        continue;
      }
      auto* field = a.New<typename T::SelectField>();
      if (role[i] == 1) {
        field->Expr = common::convert::NewStringLiteral(a, a.CopyText(in->Name.Get().ToUpper()));
        field->SetAsName(a, f->AsName().NotBlank() ? f->AsName() : forCol->Name.Get());
      } else {
        auto* value = a.New<core::ColumnNameExpr>();
        value->Name = in;
        field->Expr = value;
        field->SetAsName(a, f->AsName().NotBlank() ? f->AsName() : valueCol->Name.Get());
      }
      op->Fields->Fields.push_back(a, field);
    }
    if (!out->SelectList->Selects.empty()) op->AfterSetOperator = T::kUnionAll;
    out->SelectList->Selects.push_back(a, op);
  }
  return out;
}

}  // namespace quorin::family::to_mysql
