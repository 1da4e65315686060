// The (+) outer-join marker: a block whose WHERE clause compares columns
// with the mark is rebuilt as an explicit join tree. Every outer-joined table
// becomes the left side of a RIGHT JOIN whose ON condition holds its marked
// predicates; the predicates read 1 = 1 in the WHERE clause; the tables in no
// pair are cross-joined. The block then converts the ordinary way.
#include <map>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace valueop = common::valueop;

namespace {

constexpr std::string_view kPlusNested = kPlusNestedDetail;

bool isMarkedColumn(const core::Node* n) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
  return c != nullptr && c->Name != nullptr && c->Name->BracketsPlus;
}

// Names compare as whole identifiers: both texts and every flag.
struct PlusNameLess {
  bool operator()(const common::CIStrPro& a, const common::CIStrPro& b) const {
    return std::tie(a.O, a.L, a.DoubleQuoted, a.isKeywordDetermined, a.DoubleConvertSingle,
                    a.WithWild) < std::tie(b.O, b.L, b.DoubleQuoted, b.isKeywordDetermined,
                                           b.DoubleConvertSingle, b.WithWild);
  }
};
bool samePlusName(const common::CIStrPro& a, const common::CIStrPro& b) {
  return !PlusNameLess{}(a, b) && !PlusNameLess{}(b, a);
}

// Collects the marked predicates of one block: a subquery marks its own
// block's predicates and is not entered. With CheckFail a unary operation
// refuses the block.
class ExtractBPExprVisitor final : public core::Visitor {
 public:
  explicit ExtractBPExprVisitor(bool checkFail) : CheckFail(checkFail) {}

  core::EnterResult Enter(core::Node* n) override {
    if (failure) return {n, true};
    if (core::isa<oracle::SelectStmt>(n) || core::isa<oracle::SetOprStmt>(n)) return {n, true};
    if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n)) {
      if (isMarkedColumn(b->L)) check(b, b->R);
      if (!failure && isMarkedColumn(b->R)) check(b, b->L);
    } else if (CheckFail && core::isa<oracle::UnaryOperationExpr>(n)) {
      failure = NotSupport(std::string(kPlusNested));
    }
    return {n, failure.has_value()};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  bool CheckFail;
  std::vector<oracle::BinaryOperationExpr*> BracketsPlusExprList;
  std::optional<Error> failure;

 private:
  void check(oracle::BinaryOperationExpr* b, core::Node* other) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(other);
    if (c == nullptr || c->Name == nullptr) {
      failure = NotSupport("Not Support:current (+) only support simple column expr");
    } else if (isMarkedColumn(other)) {
      failure = NotSupport(
          "Not Support:ORA-01468: a predicate may reference only one outer-joined table");
    } else if (b->Op != oracle_op::EQ) {
      failure = NotSupport("Not Support:current (+) only support simple column eq expr");
    } else {
      BracketsPlusExprList.push_back(b);
    }
  }
};

// Whether the WHERE clause may hold a marked column for the collecting walk
// to find: false only when every node that walk enters is an operator,
// parentheses, a literal or a column without the mark.
[[gnu::noinline]] bool mayHoldMark(core::ExprNode* where) {
  core::ChainStack<core::Node*> pending;
  pending.push_back(where);
  while (!pending.empty()) {
    core::Node* n = pending.back();
    pending.pop_back();
    if (n == nullptr) continue;
    if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n)) {
      pending.push_back(b->R);
      pending.push_back(b->L);
    } else if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(n)) {
      pending.push_back(p->Expr);
    } else if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      if (c->Name == nullptr || c->Name->BracketsPlus) return true;
    } else if (!core::isa<valueop::ValueExpr>(n) && !core::isa<valueop::ParamMarkerExpr>(n)) {
      return true;
    }
  }
  return false;
}

Result<std::vector<oracle::BinaryOperationExpr*>> ExtractBracketsPlusExpr(Arena& a,
                                                                          core::ExprNode* where) {
  ExtractBPExprVisitor first(false);
  where->Accept(first);
  if (first.failure) return std::unexpected(*first.failure);
  if (first.BracketsPlusExprList.empty()) return std::move(first.BracketsPlusExprList);
  // Only a conjunct of the top of the WHERE clause can move into a join.
  if (!core::isa<oracle::BinaryOperationExpr>(where)) {
    return std::unexpected(NotSupport(std::string(kPlusNested)));
  }
  ExtractBPExprVisitor second(true);
  where->Accept(second);
  if (second.failure) return std::unexpected(*second.failure);
  // A predicate under OR (in parentheses the parser lets through) or in any
  // other operand than a conjunct would change its meaning in an ON clause.
  std::pmr::unordered_set<const core::Node*> conjuncts(a.Resource());
  std::vector<core::Node*> pending{where};
  while (!pending.empty()) {
    core::Node* n = pending.back();
    pending.pop_back();
    if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(n)) {
      pending.push_back(p->Expr);
    } else if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n);
               b != nullptr && b->Op == oracle_op::LogicAnd) {
      pending.push_back(b->L);
      pending.push_back(b->R);
    } else {
      conjuncts.insert(n);
    }
  }
  for (oracle::BinaryOperationExpr* p : second.BracketsPlusExprList) {
    if (!conjuncts.contains(p)) {
      return std::unexpected(NotSupport(std::string(kPlusNested)));
    }
  }
  return std::move(second.BracketsPlusExprList);
}

// The column without its mark (the ON condition never shows it).
core::ColumnNameExpr* unmarkedColumnCopy(Arena& a, core::Node* n) {
  auto* c = static_cast<core::ColumnNameExpr*>(n->ShallowCopy(a));
  c->Name = static_cast<core::ColumnName*>(c->Name->ShallowCopy(a));
  c->Name->BracketsPlus = false;
  return c;
}

// Puts 1 = 1 in place of the collected predicates, found by identity.
class BracketsPlusWhereVisitor final : public core::Visitor {
 public:
  BracketsPlusWhereVisitor(Arena& a, const std::vector<oracle::BinaryOperationExpr*>& list)
      : a_(a), set_(list.begin(), list.end(), list.size(), a.Resource()) {}
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<oracle::SelectStmt>(n) || core::isa<oracle::SetOprStmt>(n)) return {n, true};
    auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n);
    if (b != nullptr && set_.contains(b)) {
      b->Op = oracle_op::EQ;
      b->L = common::convert::NewIntLiteral(a_, 1);
      b->R = common::convert::NewIntLiteral(a_, 1);
      b->BracketsPlus = false;
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  Arena& a_;
  std::pmr::unordered_set<const oracle::BinaryOperationExpr*> set_;
};

// The table sources of a comma list, in FROM order; an explicit join among
// them has no place in the rebuilt tree and refuses the block.
Status listPlusTableSources(core::Node* n, std::vector<oracle::TableSource*>& out) {
  std::vector<core::Node*> pending{n};
  std::vector<oracle::TableSource*> reversed;
  while (!pending.empty()) {
    core::Node* at = pending.back();
    pending.pop_back();
    if (auto* ts = core::dyn_cast<oracle::TableSource>(at)) {
      if (core::isa<oracle::Join>(ts->Source)) return Status(NotSupport(std::string(kPlusNested)));
      reversed.push_back(ts);
      continue;
    }
    auto* j = core::dyn_cast<oracle::Join>(at);
    if (j == nullptr || (j->Right != nullptr && j->Tp != oracle::CommaJoin)) {
      return Status(NotSupport(std::string(kPlusNested)));
    }
    pending.push_back(j->Left);
    if (j->Right != nullptr) pending.push_back(j->Right);
  }
  // The stack yields the right-most source first.
  out.assign(reversed.rbegin(), reversed.rend());
  return Status();
}

std::optional<common::CIStrPro> plusSourceName(const oracle::TableSource* ts) {
  if (!ts->AsName().L.empty()) return ts->AsName();
  if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) return t->Name;
  return std::nullopt;
}

oracle::Join* newPlusJoin(Arena& a, core::Node* l, core::Node* r, oracle::JoinType tp,
                          oracle::OnCondition* on) {
  auto* j = a.New<oracle::Join>();
  j->Left = l;
  j->Right = r;
  j->Tp = tp;
  j->SetOn(a, on);
  return j;
}

struct BpJoinNode {
  core::Node* Join;
  std::vector<common::CIStrPro> BpTableSourceNameList;
};

// Rebuilds in's FROM clause as the join tree of the predicates and puts 1 = 1
// in their place.
// leftMarked: whether the copy's mark was on its left column.
Status ConvBracketsPlus(FuncConverterVisitor& v, oracle::SelectStmt* in,
                        const std::vector<oracle::BinaryOperationExpr*>& list,
                        const std::vector<oracle::BinaryOperationExpr*>& copies,
                        const std::vector<bool>& leftMarked) {
  Arena& a = v.A();
  if (in->From == nullptr || in->From->TableRefs == nullptr) {
    return Status(NotSupport(std::string(kPlusNested)));
  }
  BracketsPlusWhereVisitor where(a, list);
  in->Where->Accept(where);
  oracle::Join* top = in->From->TableRefs;
  if (top->Tp != oracle::CommaJoin) return Status(NotSupport("仅支持逗号连接（或仅支持JOIN操作）"));
  std::vector<oracle::TableSource*> tables;
  QUORIN_PASS(listPlusTableSources(top, tables));
  if (tables.size() < 2) return Status(NotSupport("不能关联当前查询块之外的表源"));

  std::map<common::CIStrPro, size_t, PlusNameLess> names;
  for (size_t i = 0; i < tables.size(); i++) {
    if (auto n = plusSourceName(tables[i])) names.emplace(*n, i);
  }

  using Key = std::pair<common::CIStrPro, common::CIStrPro>;
  auto keyLess = [](const Key& x, const Key& y) {
    PlusNameLess less;
    if (less(x.first, y.first)) return true;
    if (less(y.first, x.first)) return false;
    return less(x.second, y.second);
  };
  std::map<Key, oracle::OnCondition*, decltype(keyLess)> ons(keyLess);
  std::map<common::CIStrPro, common::CIStrPro, PlusNameLess> partner;
  std::vector<Key> paired;
  for (size_t i = 0; i < copies.size(); i++) {
    oracle::BinaryOperationExpr* p = copies[i];
    auto* bpCol = static_cast<core::ColumnNameExpr*>(leftMarked[i] ? p->L : p->R);
    auto* nbpCol = static_cast<core::ColumnNameExpr*>(leftMarked[i] ? p->R : p->L);
    common::CIStrPro bp = bpCol->Name->Table;
    common::CIStrPro nbp = nbpCol->Name->Table;
    if (!names.contains(bp)) return Status(NotSupport("无法关联当前查询范围之外的表源"));
    if (!names.contains(nbp)) return Status(NotSupport("无法将表源与当前查询范围之外的表相关联"));
    if (ons.contains(Key{nbp, bp})) return Status(NotSupport("这个条件表源无法关联"));
    if (auto it = ons.find(Key{bp, nbp}); it != ons.end()) {
      auto* both = a.New<oracle::BinaryOperationExpr>();
      both->Op = oracle_op::LogicAnd;
      both->L = it->second->Expr;
      both->R = p;
      auto* on = a.New<oracle::OnCondition>();
      on->Expr = both;
      it->second = on;
      continue;
    }
    auto pt = partner.find(bp);
    if (pt != partner.end() && !samePlusName(pt->second, nbp)) {
      return Status(NotSupport("外部连接的表源无法与不同的表源关联"));
    }
    auto* on = a.New<oracle::OnCondition>();
    on->Expr = p;
    ons.emplace(Key{bp, nbp}, on);
    partner.insert_or_assign(bp, nbp);
    paired.push_back(Key{bp, nbp});
  }

  // The groups in order of their first pair, each table's group found by
  // its name; a group merged into another is left empty.
  std::vector<BpJoinNode> groups;
  std::map<common::CIStrPro, size_t, PlusNameLess> groupOf;
  constexpr size_t kNone = static_cast<size_t>(-1);
  auto groupAt = [&](const common::CIStrPro& n) {
    auto it = groupOf.find(n);
    return it == groupOf.end() ? kNone : it->second;
  };
  for (const Key& k : paired) {
    const auto& [bp, nbp] = k;
    oracle::OnCondition* on = ons.at(k);
    core::Node* bpSource = tables[names.at(bp)];
    core::Node* nbpSource = tables[names.at(nbp)];
    const size_t bpAt = groupAt(bp), nbpAt = groupAt(nbp);
    if (bpAt == kNone && nbpAt == kNone) {
      groups.push_back(
          BpJoinNode{newPlusJoin(a, bpSource, nbpSource, oracle::RightJoin, on), {bp, nbp}});
      groupOf.insert_or_assign(bp, groups.size() - 1);
      groupOf.insert_or_assign(nbp, groups.size() - 1);
    } else if (bpAt == nbpAt) {
      return Status(NotSupport("ORA-01416: 两个表不能相互进行外连接"));
    } else if (bpAt != kNone && nbpAt != kNone) {
      BpJoinNode& into = groups[bpAt];
      BpJoinNode& from = groups[nbpAt];
      into.Join = newPlusJoin(a, into.Join, from.Join, oracle::RightJoin, on);
      // The smaller list moves: each name moves O(log n) times.
      if (into.BpTableSourceNameList.size() < from.BpTableSourceNameList.size()) {
        into.BpTableSourceNameList.swap(from.BpTableSourceNameList);
      }
      for (const common::CIStrPro& n : from.BpTableSourceNameList) {
        groupOf.insert_or_assign(n, bpAt);
        into.BpTableSourceNameList.push_back(n);
      }
      from.BpTableSourceNameList.clear();
      from.Join = nullptr;
    } else if (bpAt != kNone) {
      groups[bpAt].Join = newPlusJoin(a, groups[bpAt].Join, nbpSource, oracle::RightJoin, on);
      groups[bpAt].BpTableSourceNameList.push_back(nbp);
      groupOf.insert_or_assign(nbp, bpAt);
    } else {
      groups[nbpAt].Join = newPlusJoin(a, bpSource, groups[nbpAt].Join, oracle::RightJoin, on);
      groups[nbpAt].BpTableSourceNameList.push_back(bp);
      groupOf.insert_or_assign(bp, nbpAt);
    }
  }

  core::Node* tree = nullptr;
  for (const BpJoinNode& g : groups) {
    if (g.Join == nullptr) continue;
    tree = tree == nullptr ? g.Join : newPlusJoin(a, tree, g.Join, oracle::CrossJoin, nullptr);
  }
  // The tables in no pair, unnamed derived tables included, in FROM order.
  for (oracle::TableSource* ts : tables) {
    auto n = plusSourceName(ts);
    if (!n || !groupOf.contains(*n)) tree = newPlusJoin(a, tree, ts, oracle::CrossJoin, nullptr);
  }
  auto* rebuilt = core::dyn_cast<oracle::Join>(tree);
  if (rebuilt == nullptr) return Status(NotSupport(std::string(kPlusNested)));
  rebuilt->TableReferencePivot = top->TableReferencePivot;
  auto* from = a.New<oracle::TableRefsClause>();
  from->TableRefs = rebuilt;
  in->From = from;
  return Status();
}

}  // namespace

// Rewrites the block in place and lets the ordinary conversion go on: every
// clause but FROM and WHERE is that of the ordinary conversion.
Result<pg::SelectStmt*> PgPlusOuterJoinHandler(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                               bool& handled) {
  handled = false;
  if (!mayHoldMark(in->Where)) return nullptr;
  QUORIN_TRY(auto list, ExtractBracketsPlusExpr(v.A(), in->Where));
  if (list.empty()) return nullptr;
  std::vector<oracle::BinaryOperationExpr*> copies;
  std::vector<bool> leftMarked;
  copies.reserve(list.size());
  for (oracle::BinaryOperationExpr* p : list) {
    leftMarked.push_back(isMarkedColumn(p->L));
    auto* c = static_cast<oracle::BinaryOperationExpr*>(p->ShallowCopy(v.A()));
    c->L = unmarkedColumnCopy(v.A(), p->L);
    c->R = unmarkedColumnCopy(v.A(), p->R);
    c->BracketsPlus = false;
    copies.push_back(c);
  }
  QUORIN_PASS(ConvBracketsPlus(v, in, list, copies, leftMarked));
  return nullptr;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
