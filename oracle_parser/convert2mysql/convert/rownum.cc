// ROWNUM in WHERE: the comparison becomes 1 = 1 and the query block gets a
// row limit, taken before grouping and sorting as Oracle numbers the rows.
#include <array>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {
namespace valueop = common::valueop;

constexpr std::string_view kRownumOtherOperators =
    "When using rownum in where clause, the where clause can not include other operators.";

core::ExprNode* rownumOne(Arena& a) {
  return core::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
}

// The value of an integer literal, or of a minus sign before one.
std::optional<__int128> rownumIntegerOf(const core::ExprNode* e) {
  bool negate = false;
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(e);
      u != nullptr && u->Op == oracle_op::Minus) {
    negate = true;
    e = u->V;
  }
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr) return std::nullopt;
  __int128 n = 0;
  if (lit->datum.Kind() == valueop::KindInt64) {
    n = lit->datum.GetInt64();
  } else if (lit->datum.Kind() == valueop::KindUint64) {
    n = lit->datum.GetUint64();
  } else {
    return std::nullopt;
  }
  return negate ? -n : n;
}

// A row count as a literal; below 0 no row is read.
core::ExprNode* rownumCountLiteral(Arena& a, __int128 n) {
  if (n < 0) n = 0;
  valueop::Value v = n > INT64_MAX ? valueop::Value(static_cast<unsigned long long>(n))
                                   : valueop::Value(static_cast<long long>(n));
  return core::NewValueExpr(a, v, "utf8mb4", "utf8mb4_bin");
}

// The conditions joined by AND at the top of where, through parentheses.
std::pmr::unordered_set<const core::Node*> rownumConjuncts(Arena& a, core::ExprNode* where) {
  std::pmr::unordered_set<const core::Node*> out(a.Resource());
  std::pmr::vector<core::ExprNode*> todo({where}, a.Resource());
  while (!todo.empty()) {
    core::ExprNode* e = todo.back();
    todo.pop_back();
    if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
        b != nullptr && b->Op == oracle_op::LogicAnd) {
      todo.push_back(b->R);
      todo.push_back(b->L);
    } else if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) {
      todo.push_back(p->Expr);
    } else if (e != nullptr) {
      out.insert(e);
    }
  }
  return out;
}

// The ROWNUM comparison of one WHERE clause and the row limit it asks for.
class ExtractRowNumVisitor final : public core::Visitor {
 public:
  ExtractRowNumVisitor(Arena& a, core::ExprNode* where)
      : arena_(a), conjuncts_(rownumConjuncts(a, where)) {}

  core::EnterResult Enter(core::Node* n) override {
    if (!Failure.empty()) return {n, true};
    // ROWNUM inside a subquery belongs to that query block.
    if (core::isa<oracle::SubqueryExpr>(n) || core::isa<oracle::ExistsSubqueryExpr>(n) ||
        core::isa<oracle::SelectStmt>(n) || core::isa<oracle::SetOprStmt>(n)) {
      return {n, true};
    }
    if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n);
        b != nullptr && IsRownumColumn(b->L)) {
      take(b);
      return {n, true};
    }
    // Any other use of ROWNUM would be a column the target does not have.
    if (IsRownumColumn(n)) {
      Failure = kRownumOtherOperators;
    }
    return {n, !Failure.empty()};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, Failure.empty()}; }

  oracle::Limit* Limit = nullptr;
  std::string_view Failure;

 private:
  void take(oracle::BinaryOperationExpr* b) {
    // Beside OR or under NOT a limit would return other rows.
    if (!b->OracleRowNum || !conjuncts_.contains(b)) {
      Failure = kRownumOtherOperators;
      return;
    }
    core::ExprNode* count = b->R;
    std::optional<__int128> n = rownumIntegerOf(b->R);
    switch (b->Op) {
      case oracle_op::LE:
        if (n && *n < 0) count = rownumCountLiteral(arena_, *n);
        break;
      case oracle_op::LT:
        if (n) {
          count = rownumCountLiteral(arena_, *n - 1);
        } else {
          auto* minus = arena_.New<oracle::BinaryOperationExpr>();
          minus->Op = oracle_op::Minus;
          minus->L = b->R;
          minus->R = rownumOne(arena_);
          count = minus;
        }
        break;
      case oracle_op::EQ: {
        if (!core::isa<core::ValueExpr>(b->R)) {
          Failure = "Not support: The right of rownum equal should be constant 1";
          return;
        }
        auto* lit = core::dyn_cast<valueop::ValueExpr>(b->R);
        bool one =
            lit != nullptr &&
            (lit->datum.Kind() == valueop::KindInt64 || lit->datum.Kind() == valueop::KindUint64) &&
            lit->datum.GetInt64() == 1;
        if (!one) {
          Failure = "Not support: It should be rownum = 1 when using rownum equal in where clause ";
          return;
        }
        break;
      }
      default:
        Failure = kRownumOtherOperators;
        return;
    }
    Limit = arena_.New<oracle::Limit>();
    Limit->Count = count;
  }

  Arena& arena_;
  std::pmr::unordered_set<const core::Node*> conjuncts_;
};

// Replaces every ROWNUM comparison of the output WHERE by 1 = 1; the WHERE
// clauses of nested query blocks cleared before hold none.
class ExtractNoRowNumVisitor final : public core::Visitor {
 public:
  ExtractNoRowNumVisitor(Arena& a, const std::pmr::unordered_set<const core::Node*>& cleared)
      : arena_(a), cleared_(cleared) {}
  core::EnterResult Enter(core::Node* n) override {
    return {n, !cleared_.empty() && cleared_.contains(n)};
  }
  core::VisitResult Leave(core::Node* n) override {
    auto* b = core::dyn_cast<mysql_out::BinaryOperationExpr>(n);
    if (b == nullptr || !IsRownumColumn(b->L)) return {n, true};
    auto* one = arena_.New<mysql_out::BinaryOperationExpr>();
    one->Op = mysql_out::opcode::EQ;
    one->L = rownumOne(arena_);
    one->R = rownumOne(arena_);
    return {one, true};
  }

 private:
  Arena& arena_;
  const std::pmr::unordered_set<const core::Node*>& cleared_;
};

// A LIMIT of these targets takes an integer literal or ? only.
bool rownumLimitPrintable(const FuncConverterVisitor& v, const core::ExprNode* count) {
  if (v.Target().LimitTakesExpression || core::isa<core::ParamMarkerExpr>(count)) return true;
  auto* lit = core::dyn_cast<valueop::ValueExpr>(count);
  return lit != nullptr &&
         (lit->datum.Kind() == valueop::KindInt64 || lit->datum.Kind() == valueop::KindUint64);
}

// With clean: the nodes whose subtrees an earlier walk for the same
// predicate found nothing in, skipped; n and the query blocks walked
// without a find are added to them.
template <class Pred>
bool rownumFoundIn(core::Node* n, bool intoQueries, Pred pred,
                   std::pmr::unordered_set<const core::Node*>* clean = nullptr) {
  if (n == nullptr) return false;
  if (clean != nullptr && !clean->empty() && clean->contains(n)) return false;
  struct Finder final : core::Visitor {
    Finder(bool q, Pred& p, std::pmr::unordered_set<const core::Node*>* c)
        : queries(q), pred(p), clean(c) {}
    core::EnterResult Enter(core::Node* x) override {
      if (found) return {x, true};
      if (!queries && (core::isa<oracle::SubqueryExpr>(x) || core::isa<oracle::SelectStmt>(x) ||
                       core::isa<oracle::SetOprStmt>(x))) {
        return {x, true};
      }
      if (clean != nullptr && !clean->empty() && clean->contains(x)) return {x, true};
      found = pred(x);
      return {x, found};
    }
    core::VisitResult Leave(core::Node* x) override {
      if (!found && clean != nullptr && core::isa<oracle::SelectStmt>(x)) clean->insert(x);
      return {x, !found};
    }
    bool queries;
    Pred& pred;
    std::pmr::unordered_set<const core::Node*>* clean;
    bool found = false;
  } f(intoQueries, pred, clean);
  (void)n->Accept(f);
  if (!f.found && clean != nullptr) clean->insert(n);
  return f.found;
}

// The clauses that work on the rows after the limit.
std::array<core::Node*, 4> rownumLaterClauses(oracle::SelectStmt* in) {
  return {in->Fields, in->GroupBy, in->Having(), in->OrderBy};
}

// Whether the block groups, sorts, aggregates or removes duplicates: Oracle
// numbers the rows before all of these.
bool rownumNeedsInnerLimit(oracle::SelectStmt* in) {
  if (in->Distinct || (in->SelectStmtOpts != nullptr && in->SelectStmtOpts->Distinct) ||
      in->GroupBy != nullptr || in->Having() != nullptr || in->OrderBy != nullptr) {
    return true;
  }
  auto computed = [](core::Node* n) {
    return core::isa<oracle::AggregateFuncExpr>(n) || core::isa<oracle::WindowFuncExpr>(n);
  };
  for (core::Node* c : rownumLaterClauses(in)) {
    if (rownumFoundIn(c, false, computed)) return true;
  }
  return false;
}

// The later clauses can read the limited rows under another name: one table
// source, and no column or * qualified by a table name; the WHERE moving
// into a derived table names no table of an outer query block.
bool rownumInnerLimitFits(FuncConverterVisitor& v, oracle::SelectStmt* in) {
  oracle::Join* top = in->From == nullptr ? nullptr : in->From->TableRefs;
  auto* only = top == nullptr || top->Right != nullptr
                   ? nullptr
                   : core::dyn_cast<oracle::TableSource>(top->Left);
  if (only == nullptr) return false;
  std::string_view own = only->AsName().L;
  if (auto* t = core::dyn_cast<core::TableName>(only->Source); own.empty() && t != nullptr) {
    own = t->Name.L;
  }
  auto outer = [own](core::Node* n) {
    auto* c = core::dyn_cast<core::ColumnName>(n);
    return c != nullptr && !c->Table.L().empty() && c->Table.L() != own;
  };
  if (rownumFoundIn(in->Where, false, outer)) return false;
  auto qualified = [](core::Node* n) {
    if (auto* c = core::dyn_cast<core::ColumnName>(n)) return !c->Table.L().empty();
    if (auto* w = core::dyn_cast<oracle::WildCardField>(n)) return w->Table.NotBlank();
    return false;
  };
  for (core::Node* c : rownumLaterClauses(in)) {
    if (rownumFoundIn(c, true, qualified, &v.NoQualifiedName)) return false;
  }
  return true;
}

// The ROWNUM comparison of where and the limit it asks for, checked.
Result<oracle::Limit*> rownumFind(FuncConverterVisitor& v, core::ExprNode* where) {
  if (where == nullptr || !v.Scan.MayHoldRownum()) return nullptr;
  ExtractRowNumVisitor find(v.A(), where);
  (void)where->Accept(find);
  if (!find.Failure.empty()) return std::unexpected(NotSupport(std::string(find.Failure)));
  return find.Limit;
}

Status rownumCountPrintable(const FuncConverterVisitor& v, const oracle::Limit* found) {
  if (rownumLimitPrintable(v, found->Count)) return Status();
  return NotSupport("ROWNUM 的比较值只支持整数常量或 ?，建议：改为整数常量");
}

void rownumClear(FuncConverterVisitor& v, core::ExprNode*& where) {
  if (where == nullptr) return;
  ExtractNoRowNumVisitor clear(v.A(), v.RownumCleared);
  core::VisitResult r = where->Accept(clear);
  where = static_cast<core::ExprNode*>(r.node);
  v.RownumCleared.insert(where);
}

}  // namespace

bool IsRownumColumn(const core::Node* n) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
  return c != nullptr && c->Name != nullptr && c->Name->Name.L() == "rownum";
}

Status RownumNotSupported(const FuncConverterVisitor& v) {
  return NotSupport(
      common::strfmt::Sprintf("在目标转换语句[%s]中不支持 ROWNUM！", v.TargetDialect));
}

RownumScope::RownumScope(FuncConverterVisitor& v) : v_(v), saved_(v.RownumCtx) {
  v.RownumCtx = v.A().New<RownumContext>();
}

RownumScope::~RownumScope() { v_.RownumCtx = saved_; }

Result<mysql_out::Limit*> RowNumDmlLimit(FuncConverterVisitor& v, core::ExprNode* in,
                                         core::ExprNode*& out) {
  QUORIN_TRY(oracle::Limit * found, rownumFind(v, in));
  if (found == nullptr) return nullptr;
  QUORIN_PASS(rownumCountPrintable(v, found));
  if (v.Target().NoUpdateDeleteLimit) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "在目标转换语句[%s]中不支持 UPDATE/DELETE 中的 ROWNUM ！建议：改用主键条件限定要修改的行.",
        v.TargetDialect)));
  }
  QUORIN_TRY(mysql_out::Limit * limit, ConvLimit(v, found));
  rownumClear(v, out);
  return limit;
}

Status RownumLeftOver(FuncConverterVisitor& v, core::Node* out) {
  if (!v.RownumSeen || out == nullptr) return Status();
  auto column = [](core::Node* n) { return IsRownumColumn(n); };
  if (!rownumFoundIn(out, true, column)) return Status();
  return RownumNotSupported(v);
}

namespace {

constexpr std::string_view kRownumOverOrdered =
    "不支持 ROWNUM 与其他条件同用于排序后的子查询，建议：将其他条件移入子查询，"
    "外层只保留 ROWNUM 条件";

// A derived table sorted without a row limit: MariaDB drops such an ORDER BY,
// so a limit outside it would cut unsorted rows.
bool orderedWithoutLimit(const core::Node* n) {
  if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(n)) {
    return s->OrderBy != nullptr && s->Limit == nullptr;
  }
  if (auto* s = core::dyn_cast<mysql_out::SetOprStmt>(n)) {
    return s->OrderBy != nullptr && s->Limit == nullptr;
  }
  return false;
}

bool holdsOrderedDerived(const core::Node* n) {
  if (auto* j = core::dyn_cast<mysql_out::Join>(n)) {
    return holdsOrderedDerived(j->Left) || holdsOrderedDerived(j->Right);
  }
  if (auto* t = core::dyn_cast<mysql_out::TableSource>(n)) return orderedWithoutLimit(t->Source);
  return false;
}

// The WHERE is the ROWNUM comparison alone.
bool onlyRownum(core::ExprNode* where) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(where)) where = p->Expr;
  auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(where);
  return b != nullptr && (IsRownumColumn(b->L) || IsRownumColumn(b->R));
}

// Puts the row limit into the one sorted derived table the FROM reads, when
// nothing but the ROWNUM comparison filters its rows; refuses a ROWNUM over
// a sorted derived table otherwise. Whether it placed the limit.
Result<bool> limitInOrderedDerived(mysql_out::SelectStmt* out, oracle::SelectStmt* in,
                                   mysql_out::Limit* limit, bool laterClauses) {
  mysql_out::Join* top = out->From == nullptr ? nullptr : out->From->TableRefs;
  if (top == nullptr || !holdsOrderedDerived(top)) return false;
  auto* only = top->Right == nullptr ? core::dyn_cast<mysql_out::TableSource>(top->Left) : nullptr;
  if (only == nullptr || laterClauses || !onlyRownum(in->Where)) {
    return std::unexpected(NotSupport(std::string(kRownumOverOrdered)));
  }
  if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(only->Source)) {
    s->Limit = limit;
  } else {
    static_cast<mysql_out::SetOprStmt*>(only->Source)->Limit = limit;
  }
  return true;
}

}  // namespace

Status TdMysql57RowNumWhereHandler(FuncConverterVisitor& v, mysql_out::SelectStmt* out,
                                   oracle::SelectStmt* in) {
  Arena& a = v.A();
  QUORIN_TRY(oracle::Limit * found, rownumFind(v, in->Where));
  if (found == nullptr) return Status();
  if (in->Limit != nullptr) return NotSupport(std::string(kRownumBesideRowLimit));
  QUORIN_PASS(rownumCountPrintable(v, found));
  const bool inner = rownumNeedsInnerLimit(in);
  const bool fromDual = v.SelectStmtCtx != nullptr && v.SelectStmtCtx->fromDual;
  if (inner && (fromDual || !rownumInnerLimitFits(v, in))) {
    return NotSupport(
        "不支持 ROWNUM 与分组、聚合、DISTINCT 或 ORDER BY 同用，建议：将 ROWNUM 条件移入子查询");
  }
  QUORIN_TRY(mysql_out::Limit * limit, ConvLimit(v, found));
  rownumClear(v, out->Where);
  QUORIN_TRY(bool placed, limitInOrderedDerived(out, in, limit, inner));
  if (placed) return Status();
  if (!inner) {
    out->Limit = limit;
    return Status();
  }
  // (SELECT * FROM ... WHERE ... LIMIT n) AS quo_sub under the later clauses.
  mysql_out::SelectStmt* rows = NewSelectStar(a);
  rows->From = out->From;
  rows->Where = out->Where;
  rows->Limit = limit;
  out->From = NewDerivedTableFrom(a, rows);
  out->Where = nullptr;
  return Status();
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
