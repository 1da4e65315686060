#include "family/shared/plus_join.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/literals.h"
#include "family/shared/brackets_plus.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::family::shared {

namespace {

using common::CIStrPro;
using common::convert::NotSupport;

Error refused(std::string_view detail) { return NotSupport(std::string(detail)); }

// A query block nested in a condition converts its own marks.
bool nestedBlock(core::Node* n) {
  return core::isa<mysql::SubqueryExpr>(n) || core::isa<mysql::SelectStmt>(n) ||
         core::isa<mysql::SetOprStmt>(n);
}

core::ColumnName* markedColumn(core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c != nullptr && c->Name != nullptr && c->Name->BracketsPlus ? c->Name : nullptr;
}

// The marked columns of a condition outside nested blocks: their distinct
// tables, whether one sits under an OR, whether a NOT is met; clears the
// marks when told to.
class MarksVisitor final : public core::Visitor {
 public:
  explicit MarksVisitor(bool clear) : clear_(clear) {}
  core::EnterResult Enter(core::Node* n) override {
    if (nestedBlock(n)) return {n, true};
    if (core::isa<mysql::UnaryOperationExpr>(n)) MetNot = true;
    if (auto* b = core::dyn_cast<mysql::BinaryOperationExpr>(n);
        b != nullptr && (b->Op == mysql_op::LogicOr || b->Op == mysql_op::LogicXor)) {
      orDepth_++;
      ors_.push_back(b);
    }
    if (auto* c = core::dyn_cast<core::ColumnName>(n); c != nullptr && c->BracketsPlus) {
      if (orDepth_ > 0) UnderOr = true;
      if (known_.insert(c->Table.Get()).second) Tables.push_back(c->Table.Get());
      if (clear_) c->BracketsPlus = false;
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override {
    if (!ors_.empty() && ors_.back() == n) {
      ors_.pop_back();
      orDepth_--;
    }
    return {n, true};
  }

  std::vector<CIStrPro> Tables;
  bool UnderOr = false;
  bool MetNot = false;

 private:
  bool clear_;
  int orDepth_ = 0;
  std::vector<core::Node*> ors_;
  std::set<CIStrPro, IdLess> known_;
};

// The column name met last, outside nested blocks.
class LastColumnVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (nestedBlock(n)) return {n, true};
    if (auto* c = core::dyn_cast<core::ColumnName>(n)) Column = c;
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  core::ColumnName* Column = nullptr;
};

// The FROM items of a comma list, left to right; false at a join of another
// kind (its ON condition would be lost) or an item that is no table source.
bool commaItems(core::Node* n, std::vector<mysql::TableSource*>& out) {
  std::vector<core::Node*> todo{n};
  while (!todo.empty()) {
    core::Node* at = todo.back();
    todo.pop_back();
    if (auto* j = core::dyn_cast<mysql::Join>(at)) {
      if (j->Right != nullptr && j->Tp != mysql::CommaJoin) return false;
      if (j->Right != nullptr) todo.push_back(j->Right);
      todo.push_back(j->Left);
      continue;
    }
    auto* ts = core::dyn_cast<mysql::TableSource>(at);
    if (ts == nullptr) return false;
    out.push_back(ts);
  }
  return true;
}

bool selectsStar(const mysql::SelectStmt* s) {
  if (s->Fields == nullptr) return false;
  for (const mysql::SelectField* f : s->Fields->Fields) {
    if (f != nullptr && f->WildCard() != nullptr && f->WildCard()->Table.O.empty()) return true;
  }
  return false;
}

mysql::BinaryOperationExpr* newBinary(common::Arena& a, mysql_op::Op op, core::ExprNode* l,
                                      core::ExprNode* r) {
  auto* b = a.New<mysql::BinaryOperationExpr>();
  b->Op = op;
  b->L = l;
  b->R = r;
  return b;
}

mysql::Join* newJoin(common::Arena& a, core::Node* l, core::Node* r, mysql::JoinType tp,
                     core::ExprNode* on) {
  auto* j = a.New<mysql::Join>();
  j->Left = l;
  j->Right = r;
  j->Tp = tp;
  if (on != nullptr) {
    j->SetOn(a, a.New<mysql::OnCondition>());
    j->On()->Expr = on;
  }
  return j;
}

core::ExprNode* oneEqualsOne(common::Arena& a) {
  return newBinary(a, mysql_op::EQ, common::convert::NewIntLiteral(a, 1),
                   common::convert::NewIntLiteral(a, 1));
}

// The tables of the unmarked columns of a condition outside nested blocks.
class UnmarkedTablesVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (nestedBlock(n)) return {n, true};
    if (auto* c = core::dyn_cast<core::ColumnName>(n); c != nullptr && !c->BracketsPlus) {
      Tables.push_back(c->Table.Get());
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  std::vector<CIStrPro> Tables;
};

struct Item {
  CIStrPro name;
  mysql::TableSource* ts = nullptr;
  int group = -1;
  bool paired = false;
};

struct Pair {
  CIStrPro main;  // every row of it is kept
  CIStrPro sub;   // its columns may be NULL
  core::ExprNode* on = nullptr;
};

// The join tree where an optional table's conditions name more than one
// table: every optional table joins once, after all the tables its
// conditions name, on the AND of them; the others are crossed. Tables are
// taken in FROM order where the joins allow. mains[i] and on[i] are those
// of items[i].
Result<mysql::Join*> joinsInOrder(common::Arena& a, const std::vector<Item>& items,
                                  const std::vector<std::vector<std::size_t>>& mains,
                                  const std::vector<core::ExprNode*>& on) {
  const std::size_t n = items.size();
  std::vector<bool> placed(n, false);
  core::Node* tree = nullptr;
  for (std::size_t done = 0; done < n; done++) {
    std::size_t next = n;
    for (std::size_t i = 0; i < n && next == n; i++) {
      if (placed[i]) continue;
      bool ready = true;
      for (std::size_t m : mains[i]) ready = ready && placed[m];
      if (ready) next = i;
    }
    // Each table left waits for another: the joins form a cycle.
    if (next == n) return std::unexpected(refused(kPlusCycle));
    placed[next] = true;
    if (tree == nullptr) {
      tree = items[next].ts;
    } else {
      tree = newJoin(a, tree, items[next].ts,
                     on[next] != nullptr ? mysql::LeftJoin : mysql::CrossJoin, on[next]);
    }
  }
  return static_cast<mysql::Join*>(tree);
}

}  // namespace

Result<bool> RewritePlusJoins(common::Arena& a, mysql::SelectStmt* s, std::string_view commaOnly) {
  if (s->Where == nullptr) return false;
  MarksVisitor all(false);
  (void)s->Where->Accept(all);
  if (all.Tables.empty() || all.MetNot) return false;
  // A mark under OR has no join to go to: dropping the condition into 1 = 1
  // there would read every row.
  if (all.UnderOr) return std::unexpected(refused(kPlusUnderOr));

  std::vector<core::ExprNode**> slots;
  ConjunctSlots<mysql::BinaryOperationExpr, mysql_op::LogicAnd>(s->Where, slots);
  std::vector<core::ExprNode**> pairSlots, markedSlots;
  for (core::ExprNode** slot : slots) {
    MarksVisitor mv(false);
    (void)(*slot)->Accept(mv);
    if (mv.Tables.empty()) continue;
    auto* b = core::dyn_cast<mysql::BinaryOperationExpr>(*slot);
    if (b != nullptr && b->Op == mysql_op::EQ &&
        (markedColumn(b->L) != nullptr) != (markedColumn(b->R) != nullptr)) {
      MarksVisitor other(false);
      core::ExprNode* o = markedColumn(b->L) != nullptr ? b->R : b->L;
      if (o != nullptr) (void)o->Accept(other);
      if (other.Tables.empty()) {
        pairSlots.push_back(slot);
        continue;
      }
    }
    markedSlots.push_back(slot);
  }
  if (pairSlots.empty()) return false;

  mysql::Join* top = s->From == nullptr ? nullptr : s->From->TableRefs;
  if (top == nullptr || top->Right == nullptr || top->Tp != mysql::CommaJoin) {
    return std::unexpected(refused(commaOnly));
  }
  std::vector<mysql::TableSource*> sources;
  if (!commaItems(top, sources)) return std::unexpected(refused(commaOnly));
  if (sources.size() < 2) return std::unexpected(refused(kPlusFewSources));
  std::vector<Item> items;
  for (mysql::TableSource* ts : sources) {
    if (!ts->AsName().L.empty()) {
      items.push_back({ts->AsName(), ts});
      continue;
    }
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    // An item without a name could not be placed in the joins.
    if (t == nullptr || t->Name.O.empty()) return std::unexpected(refused(kPlusUnnamedSource));
    items.push_back({t->Name, ts});
  }
  // Items and pairs indexed once per block.
  std::map<CIStrPro, size_t, IdLess> itemAt;
  for (size_t i = 0; i < items.size(); i++) itemAt.emplace(items[i].name, i);
  auto find = [&](const CIStrPro& id) -> Item* {
    auto it = itemAt.find(id);
    return it == itemAt.end() ? nullptr : &items[it->second];
  };

  std::vector<Pair> pairs;
  using PairKey = std::pair<CIStrPro, CIStrPro>;
  std::map<PairKey, size_t, IdPairLess> pairAt;
  for (core::ExprNode** slot : pairSlots) {
    auto* b = static_cast<mysql::BinaryOperationExpr*>(*slot);
    core::ColumnName* marked = markedColumn(b->L);
    core::ExprNode* other = b->R;
    if (marked == nullptr) {
      marked = markedColumn(b->R);
      other = b->L;
    }
    // The unmarked side's table: that of its last column.
    LastColumnVisitor last;
    (void)other->Accept(last);
    CIStrPro mainTable = last.Column != nullptr ? last.Column->Table.Get() : CIStrPro{};
    CIStrPro subTable = marked->Table.Get();
    if (last.Column == nullptr || find(mainTable) == nullptr || find(subTable) == nullptr) {
      return std::unexpected(refused(kPlusUnrelated));
    }
    auto* cond = newBinary(a, mysql_op::EQ, b->L, b->R);
    auto [at, added] = pairAt.emplace(PairKey{mainTable, subTable}, pairs.size());
    if (added) {
      pairs.push_back({mainTable, subTable, cond});
    } else {
      pairs[at->second].on = newBinary(a, mysql_op::LogicAnd, pairs[at->second].on, cond);
    }
  }
  // A marked condition beside the pairs joins the ON clause of the one join
  // whose outer side is its table.
  std::vector<std::pair<Pair*, core::ExprNode*>> merged;
  std::map<CIStrPro, size_t, IdLess> lastPairOfSub;
  for (size_t i = 0; i < pairs.size(); i++) lastPairOfSub.insert_or_assign(pairs[i].sub, i);
  for (core::ExprNode** slot : markedSlots) {
    MarksVisitor mv(false);
    (void)(*slot)->Accept(mv);
    auto at = mv.Tables.size() == 1 ? lastPairOfSub.find(mv.Tables[0]) : lastPairOfSub.end();
    if (at == lastPairOfSub.end()) return std::unexpected(refused(kPlusNotMerged));
    merged.emplace_back(&pairs[at->second], *slot);
  }

  // The tables each optional table is joined to: those its conditions name.
  const auto indexOf = [&](const Item* i) { return static_cast<std::size_t>(i - items.data()); };
  std::vector<std::vector<std::size_t>> mains(items.size());
  const auto addMains = [&](const CIStrPro& sub, core::ExprNode* cond) {
    const std::size_t self = indexOf(find(sub));
    std::vector<std::size_t>& to = mains[self];
    UnmarkedTablesVisitor tv;
    (void)cond->Accept(tv);
    for (const CIStrPro& t : tv.Tables) {
      const Item* m = find(t);
      if (m == nullptr || indexOf(m) == self) continue;
      const std::size_t at = indexOf(m);
      bool known = false;
      for (std::size_t k : to) known = known || k == at;
      if (!known) to.push_back(at);
    }
  };
  for (Pair& p : pairs) {
    if (find(p.main) == find(p.sub)) return std::unexpected(refused(kPlusCycle));
    addMains(p.sub, p.on);
  }
  for (auto& [p, cond] : merged) addMains(p->sub, cond);
  bool oneMainEach = true;
  for (const std::vector<std::size_t>& m : mains) oneMainEach = oneMainEach && m.size() <= 1;

  mysql::Join* built = nullptr;
  if (!oneMainEach) {
    std::vector<core::ExprNode*> on(items.size(), nullptr);
    const auto addOn = [&](const CIStrPro& sub, core::ExprNode* cond) {
      core::ExprNode*& to = on[indexOf(find(sub))];
      to = to == nullptr ? cond : newBinary(a, mysql_op::LogicAnd, to, cond);
    };
    for (Pair& p : pairs) addOn(p.sub, p.on);
    for (auto& [p, cond] : merged) addOn(p->sub, cond);
    QUORIN_TRY(built, joinsInOrder(a, items, mains, on));
  }
  for (auto& [p, cond] : merged) p->on = newBinary(a, mysql_op::LogicAnd, p->on, cond);

  std::vector<mysql::Join*> groups;
  for (Pair& p : pairs) {
    if (built != nullptr) break;
    Item* m = find(p.main);
    Item* sub = find(p.sub);
    m->paired = sub->paired = true;
    // Each optional table has one main table here: two groups are not
    // joined to each other.
    if (m->group >= 0 && sub->group >= 0) {
      std::vector<core::ExprNode*> on(items.size(), nullptr);
      for (Pair& q : pairs) on[indexOf(find(q.sub))] = q.on;
      QUORIN_TRY(built, joinsInOrder(a, items, mains, on));
      break;
    }
    if (m->group < 0 && sub->group < 0) {
      m->group = sub->group = static_cast<int>(groups.size());
      groups.push_back(newJoin(a, m->ts, sub->ts, mysql::LeftJoin, p.on));
    } else if (m->group >= 0) {
      mysql::Join*& g = groups[m->group];
      g = newJoin(a, sub->ts, g, mysql::RightJoin, p.on);
      sub->group = m->group;
    } else {
      mysql::Join*& g = groups[sub->group];
      g = newJoin(a, m->ts, g, mysql::LeftJoin, p.on);
      m->group = sub->group;
    }
  }
  if (built == nullptr) {
    built = groups.front();
    for (std::size_t i = 1; i < groups.size(); i++) {
      built = newJoin(a, built, groups[i], mysql::CrossJoin, nullptr);
    }
    for (Item& i : items) {
      if (!i.paired) built = newJoin(a, built, i.ts, mysql::CrossJoin, nullptr);
    }
  }
  // SELECT * gives the columns in the order of the FROM list.
  if (selectsStar(s)) {
    std::vector<core::Node*> leaves;
    JoinLeaves<mysql::Join>(built, leaves);
    bool same = leaves.size() == items.size();
    for (std::size_t i = 0; same && i < leaves.size(); i++) same = leaves[i] == items[i].ts;
    if (!same) {
      return std::unexpected(refused(kPlusRewriteStarOrder));
    }
  }

  // The join conditions leave WHERE, their marks cleared.
  for (Pair& p : pairs) {
    MarksVisitor clear(true);
    (void)p.on->Accept(clear);
  }
  for (core::ExprNode** slot : pairSlots) *slot = oneEqualsOne(a);
  for (core::ExprNode** slot : markedSlots) *slot = oneEqualsOne(a);
  s->From->TableRefs = built;
  return true;
}

}  // namespace quorin::family::shared
