// The Oracle outer-join operator (+), dictionary-view comparisons and DUAL
// inside joins.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/convert/chain.h"
#include "common/valueop/value_expr.h"
#include "family/shared/brackets_plus.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

using common::CIStrPro;
namespace valueop = common::valueop;

namespace {

// Identifiers compare as whole values: both texts and the four flags.
bool sameId(const CIStrPro& a, const CIStrPro& b) {
  // An unquoted and a quoted EMP can hold the same texts and still differ in DoubleQuoted, so they
  // count as two tables.
  return a.O == b.O && a.L == b.L && a.DoubleQuoted == b.DoubleQuoted &&
         a.isKeywordDetermined == b.isKeywordDetermined &&
         a.DoubleConvertSingle == b.DoubleConvertSingle && a.WithWild == b.WithWild;
}

// A query block nested in a condition: its marks are its own.
bool nestedBlock(core::Node* n) {
  // The visitors here do not go below such a node, so a (+) inside a subquery is left to the
  // conversion of that subquery.
  return core::isa<ast::SubqueryExpr>(n) || core::isa<ast::SelectStmt>(n) ||
         core::isa<ast::SetOprStmt>(n);
}

// Tests the operand itself, not what lies below it: b.id(+) counts, a function call over b.id(+)
// does not.
bool markedColumn(core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  return c != nullptr && c->Name->BracketsPlus;
}

// The equality conditions with a marked column on exactly one side.
class ExtractBPExprVisitor final : public core::Visitor {
 public:
  // With checkFail, the first unary operation met outside a nested block ends the search and sets
  // Failed.
  ExtractBPExprVisitor(Arena& a, bool checkFail) : arena_(&a), CheckFail(checkFail) {}
  core::EnterResult Enter(core::Node* n) override {
    if (nestedBlock(n)) return {n, true};
    if (CheckFail && core::isa<ast::UnaryOperationExpr>(n)) {
      Failed = true;
      return {n, true};
    }
    auto* b = core::dyn_cast<ast::BinaryOperationExpr>(n);
    if (b == nullptr) return {n, Failed};
    // When both sides are marked neither call keeps the condition, since each finds a mark on the
    // other side.
    if (markedColumn(b->L)) take(b, b->R);
    if (markedColumn(b->R)) take(b, b->L);
    return {n, Failed};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  core::List<ast::BinaryOperationExpr*> BracketsPlusExprList;
  bool Failed = false;

 private:
  void take(ast::BinaryOperationExpr* b, core::ExprNode* other) {
    family::shared::BracketsPlusVisitor bv(false);
    if (other != nullptr) (void)other->Accept(bv);
    // Other comparisons, such as b.x(+) > 5, are not collected; PlusOuterJoinHandler treats them
    // as marked conditions of a join.
    if (!bv.HasBracketsPlus && b->Op == opcode::EQ) BracketsPlusExprList.push_back(*arena_, b);
  }
  Arena* arena_;
  bool CheckFail;
};

// Turns the context's source conditions into 1 = 1, in place.
class BracketsPlusWhereVisitor final : public core::Visitor {
 public:
  // v.BracketsPlusCtx must be set before this is built. Conditions are matched by node address, so
  // another condition with the same text stays.
  explicit BracketsPlusWhereVisitor(FuncConverterVisitor& v)
      : fcv(&v),
        sources_(v.BracketsPlusCtx->BracketsPlusExprList.begin(),
                 v.BracketsPlusCtx->BracketsPlusExprList.end()) {}
  core::EnterResult Enter(core::Node* n) override {
    if (nestedBlock(n)) return {n, true};
    auto* b = core::dyn_cast<ast::BinaryOperationExpr>(n);
    if (b == nullptr) return {n, false};
    if (sources_.contains(b)) {
      Arena& a = fcv->A();
      // The node is overwritten rather than removed, so the AND or OR above it keeps two operands.
      // The join condition lives on in the copy PlusOuterJoinHandler made before.
      b->Op = opcode::EQ;
      b->L = core::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
      b->R = core::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
      b->BracketsPlus = false;
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  FuncConverterVisitor* fcv;
  std::unordered_set<const core::Node*> sources_;
};

// The marked equality conditions of where; false when a unary operation
// stopped the search.
bool ExtractBracketsPlusExpr(Arena& a, core::ExprNode* where,
                             core::List<ast::BinaryOperationExpr*>& out) {
  // The first pass only asks whether there is a marked equality at all, so a unary operation in a
  // WHERE without marks is no failure. The second pass repeats the walk and gives up at a unary
  // operation. PlusOuterJoinHandler treats false and an empty list alike: no rewrite.
  ExtractBPExprVisitor first(a, false);
  (void)where->Accept(first);
  if (first.BracketsPlusExprList.empty() || !core::isa<ast::BinaryOperationExpr>(where)) {
    return true;
  }
  ExtractBPExprVisitor checked(a, true);
  (void)where->Accept(checked);
  if (checked.Failed) return false;
  out = checked.BracketsPlusExprList;
  return true;
}

// The tables of the marked columns of a condition, outside nested blocks;
// whether it holds one of the join pairs.
class MarkedTablesVisitor final : public core::Visitor {
 public:
  explicit MarkedTablesVisitor(const std::unordered_set<const core::Node*>& pairs)
      : pairs_(&pairs) {}
  core::EnterResult Enter(core::Node* n) override {
    if (nestedBlock(n)) return {n, true};
    // Once true it stays true, so a pair anywhere inside the condition, even below an OR, is
    // enough.
    HoldsPair = HoldsPair || pairs_->contains(n);
    if (auto* c = core::dyn_cast<core::ColumnName>(n); c != nullptr && c->BracketsPlus) {
      // A table is listed once, so b.x(+) > b.y(+) gives one entry and two entries mean two
      // tables.
      bool known = false;
      for (const CIStrPro& t : Tables) known = known || sameId(t, c->Table);
      if (!known) Tables.push_back(c->Table);
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  std::vector<CIStrPro> Tables;
  bool HoldsPair = false;

 private:
  const std::unordered_set<const core::Node*>* pairs_;
};

// A marked condition other than a join pair, moved to the ON clause of its
// table's join.
struct MarkedCondition {
  CIStrPro table;
  // The source node itself, not a copy; it is converted later as part of the ON clause.
  core::ExprNode* cond = nullptr;
};

bool selectsStar(const ast::SelectStmt* s) {
  if (s->Fields == nullptr) return false;
  for (const ast::SelectField* f : s->Fields->Fields) {
    // Only a bare * counts: the columns of b.* keep their order wherever b stands in the join
    // tree.
    if (f != nullptr && f->WildCard() != nullptr && f->WildCard()->Table.O.empty()) return true;
  }
  return false;
}

// MainTable is the side without (+), whose rows are all kept; SubTable is the marked side, filled
// with NULLs where nothing matches.
struct BracketsPlusJoinKey {
  CIStrPro MainTable;
  CIStrPro SubTable;
};

struct JoinPair {
  BracketsPlusJoinKey key;
  // The whole ON condition of the pair: further conditions on the same two tables are added to it
  // with AND.
  core::ExprNode* on = nullptr;
};

ast::BinaryOperationExpr* newAnd(Arena& a, core::ExprNode* l, core::ExprNode* r) {
  auto* b = a.New<ast::BinaryOperationExpr>();
  b->Op = opcode::LogicAnd;
  b->L = l;
  b->R = r;
  return b;
}

constexpr std::string_view kCrossBlock =
    "不支持 (+) 跨查询块关联，建议：将关联条件移动到当前查询块或改写为子查询";
constexpr std::string_view kCommaOnly =
    "仅支持显式 JOIN，不支持逗号连接，建议：改写为 ANSI JOIN 语法";
constexpr std::string_view kManyMarkedTables =
    "不支持一个条件中标记多个表的 (+)，建议：改写为 ANSI JOIN 语法";
constexpr std::string_view kUnjoinedMark =
    "(+) 条件标记的表没有唯一的连接条件，建议：补充连接条件或改写为 ANSI JOIN 语法";

// Builds the join tree of the context's conditions over in's FROM clause.
Result<ast::Join*> buildOuterJoins(FuncConverterVisitor& v, ast::SelectStmt* in,
                                   const std::vector<MarkedCondition>& marked) {
  // Names the FROM sources, gathers the copied conditions by table pair, adds the marked
  // conditions to their pairs, then joins pair after pair into trees. v.BracketsPlusCtx must hold
  // at least one copied condition, since the result starts from the first tree.
  Arena& a = v.A();
  ast::Join* top = in->From == nullptr ? nullptr : in->From->TableRefs;
  if (top == nullptr || top->Tp != ast::CommaJoin)
    return std::unexpected(NotSupport(std::string(kCommaOnly)));
  TableSourceVisitor tv(a, v.Target());
  tv.OnlyFirstLevel = true;
  (void)in->From->Accept(tv);
  if (tv.Tables.size() < 2) {
    return std::unexpected(
        NotSupport("不能关联当前查询块之外的表源，建议：改写为子查询或在同一查询块内完成关联"));
  }
  // The rewrite keeps only the table sources of the list: an explicit join
  // inside it would lose its ON condition, a source without a name would be
  // dropped.
  for (ast::Join* j : tv.TableRefs) {
    if (j->Tp != ast::CommaJoin) return std::unexpected(NotSupport(std::string(kCommaOnly)));
  }
  struct Named {
    CIStrPro name;
    ast::TableSource* ts;
    // Index in groups of the join tree that holds the table, or -1 while it is in none.
    int group = -1;
    bool paired = false;
  };
  std::vector<Named> names;
  for (ast::TableSource* ts : tv.Tables) {
    // An alias hides the table name: FROM emp e is found as e only.
    if (!ts->AsName().L.empty()) {
      names.push_back({ts->AsName(), ts});
      continue;
    }
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr || t->Name.O.empty()) {
      return std::unexpected(NotSupport(std::string(kCrossBlock)));
    }
    names.push_back({t->Name, ts});
  }
  // Names, pairs and main tables indexed once per block.
  std::map<CIStrPro, size_t, family::shared::IdLess> nameAt;
  for (size_t i = 0; i < names.size(); i++) nameAt.emplace(names[i].name, i);
  // Gives a pointer into names, which stays valid because names no longer grows from here on.
  auto find = [&](const CIStrPro& id) -> Named* {
    auto it = nameAt.find(id);
    return it == nameAt.end() ? nullptr : &names[it->second];
  };
  std::vector<JoinPair> pairs;
  using PairKey = std::pair<CIStrPro, CIStrPro>;
  std::map<PairKey, size_t, family::shared::IdPairLess> pairAt;
  std::vector<std::string_view> mains;
  std::set<std::string_view> mainSet;
  for (ast::BinaryOperationExpr* c : v.BracketsPlusCtx->CopiedBracketsPlusExprList) {
    family::shared::BracketsPlusVisitor l(true), r(true);
    if (c->L != nullptr) (void)c->L->Accept(l);
    if (c->R != nullptr) (void)c->R->Accept(r);
    c->BracketsPlus = false;
    BracketsPlusJoinKey key{l.Table, r.Table};
    // The key starts as left, right and is swapped when the mark is on the left. So a.id = b.id(+)
    // gives main a, sub b, and b.id(+) = a.id starts as b, a and ends the same.
    if (l.HasBracketsPlus) std::swap(key.MainTable, key.SubTable);
    if (mainSet.insert(key.MainTable.O).second) mains.push_back(key.MainTable.O);
    if (find(key.MainTable) == nullptr || find(key.SubTable) == nullptr) {
      return std::unexpected(NotSupport(std::string(kCrossBlock)));
    }
    // Conditions on the same pair in the same direction share one join: a.id = b.id(+) AND a.k =
    // b.k(+) become one ON clause. As two entries they would be refused below as a cycle.
    auto [at, added] = pairAt.emplace(PairKey{key.MainTable, key.SubTable}, pairs.size());
    if (added) {
      pairs.push_back({key, c});
    } else {
      pairs[at->second].on = newAnd(a, pairs[at->second].on, c);
    }
  }
  // Each of several main tables needs a pair whose two sides are both main tables. With a.id =
  // b.id(+) AND b.k = c.k(+) the mains are a and b, and the first pair links them. With a joined
  // to b and c joined to d, b is no main table, so a is unconnected and the query is refused.
  if (mains.size() > 1) {
    auto inMains = [&](const CIStrPro& id) {
      for (std::string_view m : mains)
        if (m == id.O) return true;
      return false;
    };
    for (std::string_view m : mains) {
      bool connected = false;
      for (const JoinPair& p : pairs) {
        if ((p.key.MainTable.O == m || p.key.SubTable.O == m) && inMains(p.key.MainTable) &&
            inMains(p.key.SubTable)) {
          connected = true;
        }
      }
      if (!connected) {
        return std::unexpected(NotSupport(
            "多个主表之间必须存在 (+) 连接条件，建议：补充缺失的连接条件或改用 ANSI JOIN"));
      }
    }
  }
  // The pair of each joined table; kMany where it is in several.
  constexpr size_t kMany = static_cast<size_t>(-1);
  // A table marked in two pairs has two ON clauses, and nothing tells which one a further marked
  // condition belongs to.
  std::map<CIStrPro, size_t, family::shared::IdLess> pairOfSub;
  for (size_t i = 0; i < pairs.size(); i++) {
    auto [at, added] = pairOfSub.emplace(pairs[i].key.SubTable, i);
    if (!added) at->second = kMany;
  }
  for (const MarkedCondition& m : marked) {
    auto at = pairOfSub.find(m.table);
    if (at == pairOfSub.end() || at->second == kMany) {
      return std::unexpected(NotSupport(std::string(kUnjoinedMark)));
    }
    JoinPair* p = &pairs[at->second];
    // In ON, b.kind(+) = 'x' keeps a row of a that has no such b; in WHERE it would drop that row.
    p->on = newAnd(a, p->on, m.cond);
  }
  std::vector<ast::Join*> groups;
  for (std::size_t i = 0; i < pairs.size(); i++) {
    // Never null here: both names were looked up when the pair was made.
    Named* m = find(pairs[i].key.MainTable);
    Named* s = find(pairs[i].key.SubTable);
    m->paired = s->paired = true;
    // A table joined to itself is a cycle as well.
    if ((m->group >= 0 && s->group >= 0) || m == s) {
      // Both tables already placed means the pair closes a cycle or links two separate trees;
      // trees are not merged.
      return std::unexpected(
          NotSupport("不支持 (+) 循环连接写法，建议：改写为 ANSI JOIN 或调整连接条件"));
    }
    if (m->group < 0 && s->group < 0) {
      ast::Join* j = family::shared::NewJoinWithOn(a, m->ts, s->ts, ast::LeftJoin, pairs[i].on);
      // The pair's number counted from 1, capped at 65535 to fit 16 bits.
      j->Index = static_cast<uint16_t>(std::min<std::size_t>(i + 1, UINT16_MAX));
      m->group = s->group = static_cast<int>(groups.size());
      groups.push_back(j);
    } else if (m->group >= 0) {
      ast::Join*& g = groups[m->group];
      // The main table is inside g, so g goes to the preserved right side. Pairs a to b, then a to
      // c, give c RIGHT JOIN (a LEFT JOIN b). Replacing the tree in its slot keeps the group
      // indexes valid.
      g = family::shared::NewJoinWithOn(a, s->ts, g, ast::RightJoin, pairs[i].on);
      s->group = m->group;
    } else {
      ast::Join*& g = groups[s->group];
      // Here the marked table is inside g: pairs b to c, then a to b, give a LEFT JOIN (b LEFT
      // JOIN c).
      g = family::shared::NewJoinWithOn(a, m->ts, g, ast::LeftJoin, pairs[i].on);
      m->group = s->group;
    }
  }
  ast::Join* built = groups.front();
  // Trees with no (+) condition between them, like the unpaired tables after them, are cross
  // joined as the comma list did; WHERE still filters the result.
  for (std::size_t i = 1; i < groups.size(); i++) {
    built = family::shared::NewJoinWithOn(a, built, groups[i], ast::CrossJoin, nullptr);
  }
  for (Named& n : names) {
    if (!n.paired) built = family::shared::NewJoinWithOn(a, built, n.ts, ast::CrossJoin, nullptr);
  }
  // SELECT * gives the columns in the order of the FROM list.
  if (selectsStar(in)) {
    std::vector<core::Node*> leaves;
    family::shared::JoinLeaves<ast::Join>(built, leaves);
    // FROM a, b, c with a joined to b and then to c has the leaves c, a, b and is refused; FROM a,
    // b with a joined to b passes.
    bool same = leaves.size() == names.size();
    for (std::size_t i = 0; same && i < leaves.size(); i++) same = leaves[i] == names[i].ts;
    if (!same)
      return std::unexpected(NotSupport(std::string(family::shared::kPlusRewriteStarOrder)));
  }
  return built;
}

}  // namespace

core::ExprNode* CreateOnlyAndConditionTree(Arena& a, const core::List<core::ExprNode*>& list) {
  return common::convert::CreateOnlyAndConditionTree<ast::BinaryOperationExpr>(a, list);
}

Result<bool> PlusOuterJoinHandler(FuncConverterVisitor& v, ast::SelectStmt* in,
                                  ast::SelectStmt* out) {
  // False means nothing was changed and ConvSelectStmt converts FROM and WHERE itself; true means
  // both are set in out. The source WHERE must not be null and is edited in place, so the order
  // counts: copy the pairs, blank them, convert WHERE, then build and convert the joins.
  Arena& a = v.A();
  core::List<ast::BinaryOperationExpr*> found;
  if (!ExtractBracketsPlusExpr(a, in->Where, found) || found.empty()) return false;
  // A marked column equal to a value is a condition of its join, not a pair
  // of its own (without a pair it stays one, and is refused).
  core::List<ast::BinaryOperationExpr*> pairs;
  for (ast::BinaryOperationExpr* c : found) {
    family::shared::BracketsPlusVisitor other(false);
    (void)(markedColumn(c->L) ? c->R : c->L)->Accept(other);
    if (other.MetColumn) pairs.push_back(a, c);
  }
  if (!pairs.empty()) found = pairs;
  // The other marked conditions leave WHERE for the ON clause of their table.
  std::vector<MarkedCondition> marked;
  // Addresses of the places holding the AND operands, so that a condition can be replaced without
  // knowing its parent.
  std::vector<core::ExprNode**> slots;
  family::shared::ConjunctSlots<ast::BinaryOperationExpr, opcode::LogicAnd>(in->Where, slots);
  const std::unordered_set<const core::Node*> foundSet(found.begin(), found.end());
  for (core::ExprNode** slot : slots) {
    MarkedTablesVisitor mv(foundSet);
    (void)(*slot)->Accept(mv);
    // A condition holding a pair stays in WHERE; only the equality inside it becomes 1 = 1 later.
    if (mv.HoldsPair || mv.Tables.empty()) continue;
    if (mv.Tables.size() > 1) return std::unexpected(NotSupport(std::string(kManyMarkedTables)));
    marked.push_back({mv.Tables[0], *slot});
  }
  for (const MarkedCondition& m : marked) {
    family::shared::BracketsPlusVisitor clear(true);
    (void)m.cond->Accept(clear);
  }
  std::unordered_set<const core::Node*> markedSet;
  for (const MarkedCondition& m : marked) markedSet.insert(m.cond);
  for (core::ExprNode** slot : slots) {
    // The old node lives on in marked, so the condition is moved and takes effect once.
    if (markedSet.contains(*slot)) {
      auto* one = a.New<ast::BinaryOperationExpr>();
      one->Op = opcode::EQ;
      one->L = core::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
      one->R = core::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
      *slot = one;
    }
  }
  auto* ctx = a.New<BracketsPlusContext>();
  for (ast::BinaryOperationExpr* c : found) {
    // The copy must be taken before BracketsPlusWhereVisitor overwrites the source node.
    QUORIN_TRY(auto copy, v.CopyBinaryOperationExpr(c));
    ctx->BracketsPlusExprList.push_back(a, c);
    ctx->CopiedBracketsPlusExprList.push_back(a, copy);
  }
  v.BracketsPlusCtx = ctx;
  BracketsPlusWhereVisitor wv(v);
  (void)in->Where->Accept(wv);
  QUORIN_TRY(auto where, ConvExprNode(v, in->Where));
  // Nested blocks set their own context while converted.
  v.BracketsPlusCtx = ctx;
  QUORIN_TRY(auto join, buildOuterJoins(v, in, marked));
  auto* refs = a.New<ast::TableRefsClause>();
  refs->TableRefs = join;
  // The ON conditions, moved ones included, are converted here along with the joins.
  QUORIN_TRY(out->From, ConvTableRefsClause(v, refs));
  out->Where = where;
  return true;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
