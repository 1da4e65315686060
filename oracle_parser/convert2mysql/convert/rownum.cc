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
#include "common/strfmt/strfmt.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2mysql/convert/base.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

namespace oraop = oracle_parser::opcode;
namespace valueop = common::valueop;

constexpr std::string_view kRownumOtherOperators =
    "When using rownum in where clause, the where clause can not include other operators.";

cast::ExprNode* rownumOne(Arena& a) {
  return cast::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin");
}

// The value of an integer literal, or of a minus sign before one.
std::optional<__int128> rownumIntegerOf(const cast::ExprNode* e) {
  bool negate = false;
  if (auto* u = cast::dyn_cast<ora::UnaryOperationExpr>(e); u != nullptr && u->Op == oraop::Minus) {
    negate = true;
    e = u->V;
  }
  auto* lit = cast::dyn_cast<valueop::ValueExpr>(e);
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
cast::ExprNode* rownumCountLiteral(Arena& a, __int128 n) {
  if (n < 0) n = 0;
  valueop::Value v = n > INT64_MAX ? valueop::Value(static_cast<unsigned long long>(n))
                                   : valueop::Value(static_cast<long long>(n));
  return cast::NewValueExpr(a, v, "utf8mb4", "utf8mb4_bin");
}

// The conditions joined by AND at the top of where, through parentheses.
std::pmr::unordered_set<const cast::Node*> rownumConjuncts(Arena& a, cast::ExprNode* where) {
  std::pmr::unordered_set<const cast::Node*> out(a.Resource());
  std::pmr::vector<cast::ExprNode*> todo({where}, a.Resource());
  while (!todo.empty()) {
    cast::ExprNode* e = todo.back();
    todo.pop_back();
    if (auto* b = cast::dyn_cast<ora::BinaryOperationExpr>(e);
        b != nullptr && b->Op == oraop::LogicAnd) {
      todo.push_back(b->R);
      todo.push_back(b->L);
    } else if (auto* p = cast::dyn_cast<ora::ParenthesesExpr>(e)) {
      todo.push_back(p->Expr);
    } else if (e != nullptr) {
      out.insert(e);
    }
  }
  return out;
}

// The ROWNUM comparison of one WHERE clause and the row limit it asks for.
class ExtractRowNumVisitor final : public cast::Visitor {
 public:
  ExtractRowNumVisitor(Arena& a, cast::ExprNode* where)
      : arena_(a), conjuncts_(rownumConjuncts(a, where)) {}

  cast::EnterResult Enter(cast::Node* n) override {
    if (!Failure.empty()) return {n, true};
    // ROWNUM inside a subquery belongs to that query block.
    if (cast::isa<ora::SubqueryExpr>(n) || cast::isa<ora::ExistsSubqueryExpr>(n) ||
        cast::isa<ora::SelectStmt>(n) || cast::isa<ora::SetOprStmt>(n)) {
      return {n, true};
    }
    if (auto* b = cast::dyn_cast<ora::BinaryOperationExpr>(n);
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
  cast::VisitResult Leave(cast::Node* n) override { return {n, Failure.empty()}; }

  ora::Limit* Limit = nullptr;
  std::string_view Failure;

 private:
  void take(ora::BinaryOperationExpr* b) {
    // Beside OR or under NOT a limit would return other rows.
    if (!b->OracleRowNum || !conjuncts_.contains(b)) {
      Failure = kRownumOtherOperators;
      return;
    }
    cast::ExprNode* count = b->R;
    std::optional<__int128> n = rownumIntegerOf(b->R);
    switch (b->Op) {
      case oraop::LE:
        if (n && *n < 0) count = rownumCountLiteral(arena_, *n);
        break;
      case oraop::LT:
        if (n) {
          count = rownumCountLiteral(arena_, *n - 1);
        } else {
          auto* minus = arena_.New<ora::BinaryOperationExpr>();
          minus->Op = oraop::Minus;
          minus->L = b->R;
          minus->R = rownumOne(arena_);
          count = minus;
        }
        break;
      case oraop::EQ: {
        if (!cast::isa<cast::ValueExpr>(b->R)) {
          Failure = "Not support: The right of rownum equal should be constant 1";
          return;
        }
        auto* lit = cast::dyn_cast<valueop::ValueExpr>(b->R);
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
    Limit = arena_.New<ora::Limit>();
    Limit->Count = count;
  }

  Arena& arena_;
  std::pmr::unordered_set<const cast::Node*> conjuncts_;
};

// Replaces every ROWNUM comparison of the output WHERE by 1 = 1; the WHERE
// clauses of nested query blocks cleared before hold none.
class ExtractNoRowNumVisitor final : public cast::Visitor {
 public:
  ExtractNoRowNumVisitor(Arena& a, const std::pmr::unordered_set<const cast::Node*>& cleared)
      : arena_(a), cleared_(cleared) {}
  cast::EnterResult Enter(cast::Node* n) override {
    return {n, !cleared_.empty() && cleared_.contains(n)};
  }
  cast::VisitResult Leave(cast::Node* n) override {
    auto* b = cast::dyn_cast<my::BinaryOperationExpr>(n);
    if (b == nullptr || !IsRownumColumn(b->L)) return {n, true};
    auto* one = arena_.New<my::BinaryOperationExpr>();
    one->Op = my::opcode::EQ;
    one->L = rownumOne(arena_);
    one->R = rownumOne(arena_);
    return {one, true};
  }

 private:
  Arena& arena_;
  const std::pmr::unordered_set<const cast::Node*>& cleared_;
};

// A LIMIT of these targets takes an integer literal or ? only.
bool rownumLimitPrintable(const FuncConverterVisitor& v, const cast::ExprNode* count) {
  if (v.Target().LimitTakesExpression || cast::isa<cast::ParamMarkerExpr>(count)) return true;
  auto* lit = cast::dyn_cast<valueop::ValueExpr>(count);
  return lit != nullptr &&
         (lit->datum.Kind() == valueop::KindInt64 || lit->datum.Kind() == valueop::KindUint64);
}

// With clean: the nodes whose subtrees an earlier walk for the same
// predicate found nothing in, skipped; n and the query blocks walked
// without a find are added to them.
template <class Pred>
bool rownumFoundIn(cast::Node* n, bool intoQueries, Pred pred,
                   std::pmr::unordered_set<const cast::Node*>* clean = nullptr) {
  if (n == nullptr) return false;
  if (clean != nullptr && !clean->empty() && clean->contains(n)) return false;
  struct Finder final : cast::Visitor {
    Finder(bool q, Pred& p, std::pmr::unordered_set<const cast::Node*>* c)
        : queries(q), pred(p), clean(c) {}
    cast::EnterResult Enter(cast::Node* x) override {
      if (found) return {x, true};
      if (!queries && (cast::isa<ora::SubqueryExpr>(x) || cast::isa<ora::SelectStmt>(x) ||
                       cast::isa<ora::SetOprStmt>(x))) {
        return {x, true};
      }
      if (clean != nullptr && !clean->empty() && clean->contains(x)) return {x, true};
      found = pred(x);
      return {x, found};
    }
    cast::VisitResult Leave(cast::Node* x) override {
      if (!found && clean != nullptr && cast::isa<ora::SelectStmt>(x)) clean->insert(x);
      return {x, !found};
    }
    bool queries;
    Pred& pred;
    std::pmr::unordered_set<const cast::Node*>* clean;
    bool found = false;
  } f(intoQueries, pred, clean);
  (void)n->Accept(f);
  if (!f.found && clean != nullptr) clean->insert(n);
  return f.found;
}

// The clauses that work on the rows after the limit.
std::array<cast::Node*, 4> rownumLaterClauses(ora::SelectStmt* in) {
  return {in->Fields, in->GroupBy, in->Having, in->OrderBy};
}

// Whether the block groups, sorts, aggregates or removes duplicates: Oracle
// numbers the rows before all of these.
bool rownumNeedsInnerLimit(ora::SelectStmt* in) {
  if (in->Distinct || (in->SelectStmtOpts != nullptr && in->SelectStmtOpts->Distinct) ||
      in->GroupBy != nullptr || in->Having != nullptr || in->OrderBy != nullptr) {
    return true;
  }
  auto computed = [](cast::Node* n) {
    return cast::isa<ora::AggregateFuncExpr>(n) || cast::isa<ora::WindowFuncExpr>(n);
  };
  for (cast::Node* c : rownumLaterClauses(in)) {
    if (rownumFoundIn(c, false, computed)) return true;
  }
  return false;
}

// The later clauses can read the limited rows under another name: one table
// source, and no column or * qualified by a table name; the WHERE moving
// into a derived table names no table of an outer query block.
bool rownumInnerLimitFits(FuncConverterVisitor& v, ora::SelectStmt* in) {
  ora::Join* top = in->From == nullptr ? nullptr : in->From->TableRefs;
  auto* only = top == nullptr || top->Right != nullptr
                   ? nullptr
                   : cast::dyn_cast<ora::TableSource>(top->Left);
  if (only == nullptr) return false;
  std::string_view own = only->AsName.L;
  if (auto* t = cast::dyn_cast<cast::TableName>(only->Source); own.empty() && t != nullptr) {
    own = t->Name.L;
  }
  auto outer = [own](cast::Node* n) {
    auto* c = cast::dyn_cast<cast::ColumnName>(n);
    return c != nullptr && !c->Table.L().empty() && c->Table.L() != own;
  };
  if (rownumFoundIn(in->Where, false, outer)) return false;
  auto qualified = [](cast::Node* n) {
    if (auto* c = cast::dyn_cast<cast::ColumnName>(n)) return !c->Table.L().empty();
    if (auto* w = cast::dyn_cast<ora::WildCardField>(n)) return w->Table.NotBlank();
    return false;
  };
  for (cast::Node* c : rownumLaterClauses(in)) {
    if (rownumFoundIn(c, true, qualified, &v.NoQualifiedName)) return false;
  }
  return true;
}

// The ROWNUM comparison of where and the limit it asks for, checked.
Result<ora::Limit*> rownumFind(FuncConverterVisitor& v, cast::ExprNode* where) {
  if (where == nullptr || !v.Scan.MayHoldRownum()) return nullptr;
  ExtractRowNumVisitor find(v.A(), where);
  (void)where->Accept(find);
  if (!find.Failure.empty()) return std::unexpected(NotSupport(std::string(find.Failure)));
  return find.Limit;
}

Status rownumCountPrintable(const FuncConverterVisitor& v, const ora::Limit* found) {
  if (rownumLimitPrintable(v, found->Count)) return Status();
  return NotSupport("ROWNUM 的比较值只支持整数常量或 ?，建议：改为整数常量");
}

void rownumClear(FuncConverterVisitor& v, cast::ExprNode*& where) {
  if (where == nullptr) return;
  ExtractNoRowNumVisitor clear(v.A(), v.RownumCleared);
  cast::VisitResult r = where->Accept(clear);
  where = static_cast<cast::ExprNode*>(r.node);
  v.RownumCleared.insert(where);
}

}  // namespace

bool IsRownumColumn(const cast::Node* n) {
  auto* c = cast::dyn_cast<cast::ColumnNameExpr>(n);
  return c != nullptr && c->Name != nullptr && c->Name->Name.L() == "rownum";
}

Status RownumNotSupported(const FuncConverterVisitor& v) {
  return NotSupport(
      common::strfmt::Sprintf("在目标转换语句[%s]中不支持 ROWNUM！", v.TargetDialect));
}

RownumScope::RownumScope(FuncConverterVisitor& v) : v_(v), saved_(v.RownumCtx) {
  v.RownumCtx = &ctx_;
}

RownumScope::~RownumScope() { v_.RownumCtx = saved_; }

Result<my::Limit*> RowNumDmlLimit(FuncConverterVisitor& v, cast::ExprNode* in,
                                  cast::ExprNode*& out) {
  QUORIN_TRY(ora::Limit * found, rownumFind(v, in));
  if (found == nullptr) return nullptr;
  QUORIN_PASS(rownumCountPrintable(v, found));
  if (v.Target().NoUpdateDeleteLimit) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "在目标转换语句[%s]中不支持 UPDATE/DELETE 中的 ROWNUM ！建议：改用主键条件限定要修改的行.",
        v.TargetDialect)));
  }
  QUORIN_TRY(my::Limit * limit, ConvLimit(v, found));
  rownumClear(v, out);
  return limit;
}

Status RownumLeftOver(FuncConverterVisitor& v, cast::Node* out) {
  if (!v.RownumSeen || out == nullptr) return Status();
  auto column = [](cast::Node* n) { return IsRownumColumn(n); };
  if (!rownumFoundIn(out, true, column)) return Status();
  return RownumNotSupported(v);
}

Status TdMysql57RowNumWhereHandler(FuncConverterVisitor& v, my::SelectStmt* out,
                                   ora::SelectStmt* in) {
  Arena& a = v.A();
  QUORIN_TRY(ora::Limit * found, rownumFind(v, in->Where));
  if (found == nullptr) return Status();
  if (in->Limit != nullptr) return NotSupport(std::string(kRownumBesideRowLimit));
  QUORIN_PASS(rownumCountPrintable(v, found));
  const bool inner = rownumNeedsInnerLimit(in);
  const bool fromDual = v.SelectStmtCtx != nullptr && v.SelectStmtCtx->fromDual;
  if (inner && (fromDual || !rownumInnerLimitFits(v, in))) {
    return NotSupport(
        "不支持 ROWNUM 与分组、聚合、DISTINCT 或 ORDER BY 同用，建议：将 ROWNUM 条件移入子查询");
  }
  QUORIN_TRY(my::Limit * limit, ConvLimit(v, found));
  rownumClear(v, out->Where);
  if (!inner) {
    out->Limit = limit;
    return Status();
  }
  // (SELECT * FROM ... WHERE ... LIMIT n) AS quo_sub under the later clauses.
  my::SelectStmt* rows = NewSelectStar(a);
  rows->From = out->From;
  rows->Where = out->Where;
  rows->Limit = limit;
  out->From = NewDerivedTableFrom(a, rows);
  out->Where = nullptr;
  return Status();
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
