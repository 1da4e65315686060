// The outer-join operator (+): the marked equality conditions of a query
// block's WHERE become LEFT (or RIGHT) JOINs of its comma-separated FROM
// list, and the block then converts as any other.
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/ast/chain_stack.h"
#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/constant/sql_state.h"
#include "common/valueop/datum.h"
#include "family/shared/brackets_plus.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kPlusNesting =
    "Not Support:current (+) can not be used in nesting expression";
constexpr std::string_view kPlusCommaOnly =
    "仅支持逗号连接（或仅支持JOIN操作）,建议：根据数据库支持的语法规范统一连接方式.";
constexpr std::string_view kPlusPivot = "不支持 (+) 与 PIVOT 同用，建议：先在子查询中完成 PIVOT";

// A failure of the finding walk ends the statement with BVQ00002.
Error plusConvertError(std::string_view text) {
  return common::constant::NewQuorinError(common::constant::ConvertError,
                                          std::string(" ").append(text));
}

bool plusMarkedColumn(const core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c != nullptr && c->Name != nullptr && c->Name->BracketsPlus;
}

// The equality conditions between a marked and an unmarked column; counts
// every marked column met.
//
// A subtree without a mark adds nothing to the finding walk. That walk
// (clean set) skips the WHERE clauses known to hold none and records those
// of the query blocks it leaves without having met one: the nested blocks,
// whose own conversion asks again, then answer at once.
class ExtractBPExprVisitor final : public core::Visitor {
 public:
  ExtractBPExprVisitor(bool checkFail, std::pmr::unordered_set<const core::Node*>* clean)
      : CheckFail(checkFail), clean_(clean) {}
  core::EnterResult Enter(core::Node* n) override {
    if (!Failure.empty()) return {n, true};
    if (core::isa<oracle::SelectStmt>(n)) return enterBlock(static_cast<oracle::SelectStmt*>(n));
    if (n == skip_) return {n, true};
    if (CheckFail && core::isa<oracle::UnaryOperationExpr>(n)) {
      Failure = kPlusNesting;
      return {n, true};
    }
    if (auto* c = core::dyn_cast<core::ColumnName>(n); c != nullptr && c->BracketsPlus) ++Marks;
    if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n)) {
      if (plusMarkedColumn(b->L)) check(b, b->R);
      if (Failure.empty() && plusMarkedColumn(b->R)) check(b, b->L);
    }
    return {n, !Failure.empty()};
  }
  core::VisitResult Leave(core::Node* n) override {
    if (!Failure.empty()) return {n, false};
    if (core::isa<oracle::SelectStmt>(n)) leaveBlock();
    return {n, true};
  }

  bool CheckFail;
  std::vector<oracle::BinaryOperationExpr*> BracketsPlusExprList;
  std::string_view Failure;
  std::size_t Marks = 0;
  // A condition found in a query block nested in the WHERE.
  bool Nested = false;

 private:
  // A query block being walked: its WHERE, whether that is known clean, and
  // the marks met before it.
  struct Block {
    const core::Node* where;
    bool clean;
    std::size_t marks;
  };
  // Out of line, so that the walk's common case stays small.
  [[gnu::noinline]] core::EnterResult enterBlock(oracle::SelectStmt* s) {
    ++depth_;
    if (clean_ != nullptr) {
      const bool known = s->Where != nullptr && !clean_->empty() && clean_->contains(s->Where);
      blocks_.push_back(Block{s->Where, known, Marks});
      skip_ = known ? s->Where : nullptr;
    }
    return {s, false};
  }
  [[gnu::noinline]] void leaveBlock() {
    --depth_;
    if (clean_ == nullptr) return;
    const Block& b = blocks_.back();
    if (b.where != nullptr && !b.clean && b.marks == Marks) clean_->insert(b.where);
    blocks_.pop_back();
    skip_ = blocks_.empty() || !blocks_.back().clean ? nullptr : blocks_.back().where;
  }

  std::pmr::unordered_set<const core::Node*>* clean_;
  core::ChainStack<Block, 4> blocks_;
  std::size_t depth_ = 0;
  // The known clean WHERE of the innermost block being walked.
  const core::Node* skip_ = nullptr;

  void check(oracle::BinaryOperationExpr* b, core::ExprNode* other) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(other);
    if (c == nullptr) {
      Failure = "Not Support:current (+) only support simple column expr";
    } else if (c->Name != nullptr && c->Name->BracketsPlus) {
      Failure = "Not Support:ORA-01468: a predicate may reference only one outer-joined table";
    } else if (b->Op != oracle_op::EQ) {
      Failure = "Not Support:current (+) only support simple column eq expr";
    } else {
      BracketsPlusExprList.push_back(b);
      if (depth_ > 0) Nested = true;
    }
  }
};

// The (+) conditions of a WHERE, in walk order, and whether one of them is
// in a nested query block.
struct PlusFound {
  std::vector<oracle::BinaryOperationExpr*> conditions;
  bool nested = false;
};

// The (+) conditions of where. A mark outside them would be lost, and the
// join run as an inner one: it is refused.
Result<PlusFound> ExtractBracketsPlusExpr(FuncConverterVisitor& v, core::ExprNode* where) {
  if (!v.Scan.MayHoldPlusMark()) return PlusFound{};
  if (!v.WalkedClean.empty() && v.WalkedClean.contains(where)) return PlusFound{};
  ExtractBPExprVisitor first(false, &v.WalkedClean);
  (void)where->Accept(first);
  if (!first.Failure.empty()) return std::unexpected(plusConvertError(first.Failure));
  if (first.Marks == 0) return PlusFound{};
  if (first.BracketsPlusExprList.size() != first.Marks ||
      !core::isa<oracle::BinaryOperationExpr>(where)) {
    return std::unexpected(plusConvertError(kPlusNesting));
  }
  ExtractBPExprVisitor checked(true, nullptr);
  (void)where->Accept(checked);
  if (!checked.Failure.empty()) return std::unexpected(plusConvertError(checked.Failure));
  return PlusFound{std::move(checked.BracketsPlusExprList), checked.Nested};
}

// Identifiers match as whole values: both texts and the flags.
std::string plusNameKey(const common::CIStrPro& id) {
  std::string k(id.O);
  k.push_back('\0');
  k.append(id.L);
  k.push_back(static_cast<char>('0' + (id.DoubleQuoted ? 1 : 0) + (id.isKeywordDetermined ? 2 : 0) +
                                (id.DoubleConvertSingle ? 4 : 0) + (id.WithWild ? 8 : 0)));
  return k;
}

bool plusPivoted(const oracle::TableSource* ts) {
  if (ts->TableSourcePivot) return true;
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  return t != nullptr && t->PivotClause() != nullptr;
}

// The operands of a join tree left to right, and its joins.
std::vector<core::Node*> plusLeaves(oracle::Join* tree,
                                    std::vector<oracle::Join*>* joins = nullptr) {
  std::vector<core::Node*> out;
  std::vector<core::Node*> todo{tree};
  while (!todo.empty()) {
    core::Node* n = todo.back();
    todo.pop_back();
    if (auto* j = core::dyn_cast<oracle::Join>(n)) {
      if (joins != nullptr) joins->push_back(j);
      if (j->Right != nullptr) todo.push_back(j->Right);
      todo.push_back(j->Left);
    } else {
      out.push_back(n);
    }
  }
  return out;
}

// The table sources of a comma list, in FROM order; an explicit join in it
// would lose its ON condition and is refused.
Result<std::vector<oracle::TableSource*>> plusFromList(oracle::Join* top) {
  if (top == nullptr || top->Tp != oracle::CommaJoin) {
    return std::unexpected(NotSupport(std::string(kPlusCommaOnly)));
  }
  std::vector<oracle::Join*> joins;
  std::vector<core::Node*> leaves = plusLeaves(top, &joins);
  for (oracle::Join* j : joins) {
    if (j->TableReferencePivot) return std::unexpected(NotSupport(std::string(kPlusPivot)));
    if (j->Right != nullptr && j->Tp != oracle::CommaJoin) {
      return std::unexpected(NotSupport(std::string(kPlusCommaOnly)));
    }
  }
  std::vector<oracle::TableSource*> out;
  for (core::Node* n : leaves) {
    auto* ts = core::dyn_cast<oracle::TableSource>(n);
    if (ts == nullptr || core::isa<oracle::Join>(ts->Source)) {
      return std::unexpected(NotSupport(std::string(kPlusCommaOnly)));
    }
    if (plusPivoted(ts)) return std::unexpected(NotSupport(std::string(kPlusPivot)));
    out.push_back(ts);
  }
  return out;
}

bool plusSelectsStar(const oracle::SelectStmt* s) {
  if (s->Fields == nullptr) return false;
  for (const oracle::SelectField* f : s->Fields->Fields) {
    if (f != nullptr && f->WildCard() != nullptr && !f->WildCard()->Table.NotBlank()) return true;
  }
  return false;
}

struct PlusTable {
  oracle::TableSource* ts;
  std::size_t group = 0;  // 1-based, 0 for none
  bool paired = false;
};

struct PlusJoinKey {
  std::size_t main;
  std::size_t sub;
  core::ExprNode* on;
};

constexpr std::string_view kPlusCycle =
    "(+) cycle join not supported,建议：Oracle 的 (+) "
    "外连接运算符不支持循环连接（即表之间形成循环关联关系）.";

// The join tree where an optional table's conditions name more than one
// table: every optional table joins once, after all the tables it is
// optional to, on the AND of its conditions; the others are crossed. Tables
// are taken in FROM order where the joins allow.
Result<oracle::Join*> plusJoinsInOrder(Arena& a, const std::vector<PlusTable>& tables,
                                       const std::vector<PlusJoinKey>& keys) {
  const std::size_t n = tables.size();
  std::vector<core::ExprNode*> on(n, nullptr);
  std::vector<std::vector<std::size_t>> mains(n);
  for (const PlusJoinKey& k : keys) {
    mains[k.sub].push_back(k.main);
    if (on[k.sub] == nullptr) {
      on[k.sub] = k.on;
      continue;
    }
    auto* both = a.New<oracle::BinaryOperationExpr>();
    both->Op = oracle_op::LogicAnd;
    both->L = on[k.sub];
    both->R = k.on;
    on[k.sub] = both;
  }
  std::vector<bool> placed(n, false);
  core::Node* tree = nullptr;
  for (std::size_t done = 0; done < n; ++done) {
    std::size_t next = n;
    for (std::size_t i = 0; i < n && next == n; ++i) {
      if (placed[i]) continue;
      bool ready = true;
      for (std::size_t m : mains[i]) ready = ready && placed[m];
      if (ready) next = i;
    }
    // Each table left waits for another: the joins form a cycle.
    if (next == n) return std::unexpected(NotSupport(std::string(kPlusCycle)));
    placed[next] = true;
    core::Node* t = tables[next].ts;
    if (tree == nullptr) {
      tree = t;
    } else if (on[next] != nullptr) {
      tree = family::shared::NewJoinWithOn(a, tree, t, oracle::LeftJoin, on[next]);
    } else {
      tree = family::shared::NewJoinWithOn(a, tree, t, oracle::CrossJoin, nullptr);
    }
  }
  return static_cast<oracle::Join*>(tree);
}

constexpr std::string_view kPlusOutsideBlock =
    "(+)can not relate table source out of current query from,建议：Oracle 的 (+) "
    "外连接运算符只能用于当前查询块中的表关联。若需关联外部查询块的表，可通过子查询或 CTE "
    "将外部表引入当前查询块后再使用 (+) 运算符.";

// Replaces the FROM list of in by the join tree of the (+) conditions found,
// and those conditions by 1 = 1.
Status plusRewrite(FuncConverterVisitor& v, oracle::SelectStmt* in, const PlusFound& plus) {
  const std::vector<oracle::BinaryOperationExpr*>& found = plus.conditions;
  Arena& a = v.A();
  QUORIN_TRY(std::vector<oracle::TableSource*> sources,
             plusFromList(in->From == nullptr ? nullptr : in->From->TableRefs));
  if (sources.size() < 2) {
    return NotSupport(
        "不能关联当前查询块之外的表源,建议：若需关联其他查询块的表，可通过子查询、公用表表达式"
        "（CTE）或视图将外部表源引入当前查询块.");
  }
  std::vector<PlusTable> tables;
  std::unordered_map<std::string, std::size_t> byName;
  for (oracle::TableSource* ts : sources) {
    const common::CIStrPro* name = nullptr;
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (!ts->AsName().L.empty()) {
      name = &ts->AsName();
    } else if (t != nullptr && !t->Name.L.empty()) {
      name = &t->Name;
    } else {
      return NotSupport("(+) 关联的派生表必须有别名，建议：为派生表指定别名");
    }
    byName.emplace(plusNameKey(*name), tables.size());
    tables.push_back(PlusTable{.ts = ts});
  }
  // A condition of a nested query block joins the tables of that block,
  // not those of this one, even where their names are the same.
  if (plus.nested) return NotSupport(std::string(kPlusOutsideBlock));
  // Join keys in the order of their first condition.
  std::vector<PlusJoinKey> keys;
  std::unordered_map<uint64_t, std::size_t> keyAt;
  for (oracle::BinaryOperationExpr* b : found) {
    auto* copy = core::DeepCopyOf(a, b);
    family::shared::BracketsPlusVisitor l(true), r(true);
    (void)copy->L->Accept(l);
    (void)copy->R->Accept(r);
    copy->BracketsPlus = false;
    common::CIStrPro main = l.Table;
    common::CIStrPro sub = r.Table;
    if (l.HasBracketsPlus) std::swap(main, sub);
    auto m = byName.find(plusNameKey(main));
    auto s = byName.find(plusNameKey(sub));
    if (m == byName.end() || s == byName.end()) return NotSupport(std::string(kPlusOutsideBlock));
    uint64_t k = (static_cast<uint64_t>(m->second) << 32) | s->second;
    auto [at, fresh] = keyAt.emplace(k, keys.size());
    if (fresh) {
      keys.push_back(PlusJoinKey{.main = m->second, .sub = s->second, .on = copy});
      continue;
    }
    auto* both = a.New<oracle::BinaryOperationExpr>();
    both->Op = oracle_op::LogicAnd;
    both->L = keys[at->second].on;
    both->R = copy;
    keys[at->second].on = both;
  }
  // A table joined to itself is a cycle as well.
  for (const PlusJoinKey& k : keys) {
    if (k.main == k.sub) return NotSupport(std::string(kPlusCycle));
  }
  // The groups below hold while each optional table has one main table:
  // joining a second one to a group would make the group's own main table
  // optional, and two groups are not joined to each other.
  bool oneMainEach = true;
  {
    std::vector<std::size_t> mainOf(tables.size(), tables.size());
    for (const PlusJoinKey& k : keys) {
      if (mainOf[k.sub] != tables.size() && mainOf[k.sub] != k.main) oneMainEach = false;
      mainOf[k.sub] = k.main;
    }
  }
  std::vector<oracle::Join*> groups;
  for (const PlusJoinKey& k : keys) {
    PlusTable& m = tables[k.main];
    PlusTable& s = tables[k.sub];
    m.paired = s.paired = true;
    if (!oneMainEach || (m.group != 0 && s.group != 0)) {
      groups.clear();
      break;
    }
    if (m.group == 0 && s.group == 0) {
      groups.push_back(family::shared::NewJoinWithOn(a, m.ts, s.ts, oracle::LeftJoin, k.on));
      m.group = s.group = groups.size();
    } else if (m.group != 0) {
      oracle::Join*& g = groups[m.group - 1];
      g = v.Target().OuterJoinChainsLeft
              ? family::shared::NewJoinWithOn(a, g, s.ts, oracle::LeftJoin, k.on)
              : family::shared::NewJoinWithOn(a, s.ts, g, oracle::RightJoin, k.on);
      s.group = m.group;
    } else {
      oracle::Join*& g = groups[s.group - 1];
      g = family::shared::NewJoinWithOn(a, m.ts, g, oracle::LeftJoin, k.on);
      m.group = s.group;
    }
  }
  oracle::Join* tree = nullptr;
  if (groups.empty()) {
    QUORIN_TRY(tree, plusJoinsInOrder(a, tables, keys));
  } else {
    tree = groups.front();
    for (std::size_t i = 1; i < groups.size(); ++i) {
      tree = family::shared::NewJoinWithOn(a, tree, groups[i], oracle::CrossJoin, nullptr);
    }
    for (const PlusTable& t : tables) {
      if (!t.paired)
        tree = family::shared::NewJoinWithOn(a, tree, t.ts, oracle::CrossJoin, nullptr);
    }
  }
  // SELECT * gives the columns in the order of the FROM list.
  if (plusSelectsStar(in)) {
    std::vector<core::Node*> leaves = plusLeaves(tree);
    bool same = leaves.size() == sources.size();
    for (std::size_t i = 0; same && i < leaves.size(); ++i) same = leaves[i] == sources[i];
    if (!same) return NotSupport(std::string(family::shared::kPlusRewriteStarOrder));
  }
  for (oracle::BinaryOperationExpr* b : found) {
    b->Op = oracle_op::EQ;
    b->L = core::NewValueExpr(a, common::valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
    b->R = core::NewValueExpr(a, common::valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
    b->BracketsPlus = false;
  }
  in->From = a.New<oracle::TableRefsClause>();
  in->From->TableRefs = tree;
  return Status();
}

// A join after CROSS JOIN is written in parentheses: unwrapped, the
// operators would bind to the left (X CROSS JOIN c RIGHT JOIN d ... keeps
// every row of d, not of X CROSS JOIN d).
class PlusCrossParensVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    auto* j = core::dyn_cast<mysql_out::Join>(n);
    if (j != nullptr && j->Tp == mysql_out::CrossJoin && core::isa<mysql_out::Join>(j->Right)) {
      j->UseParentheses = true;
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
};

}  // namespace

Result<SelectTakeover> TdMysql57PlusOuterJoinHandler(FuncConverterVisitor& v,
                                                     oracle::SelectStmt* in) {
  QUORIN_TRY(PlusFound found, ExtractBracketsPlusExpr(v, in->Where));
  if (found.conditions.empty()) return SelectTakeover{};
  QUORIN_PASS(plusRewrite(v, in, found));
  // The block has no (+) left: the SELECT conversion takes it from here.
  QUORIN_TRY(mysql_out::SelectStmt * out, ConvSelectStmt(v, in));
  if (out->From != nullptr) {
    PlusCrossParensVisitor parens;
    (void)out->From->Accept(parens);
  }
  return SelectTakeover{.Stmt = out, .Done = true};
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
