// ROWNUM: a bound of the WHERE clause becomes the block's LIMIT, ROWNUM in
// the select list row_number() OVER ().
//
// Oracle numbers the rows a block reads before it sorts, groups or removes
// duplicates; a LIMIT applies after all of these. So a bound becomes a LIMIT
// only where it limits the same rows: as the WHERE clause itself or a
// conjunct of its top AND chain, in a block without ORDER BY, GROUP BY,
// HAVING, DISTINCT, aggregates or window functions; the block's own OFFSET
// and FETCH then skip and take among the bound's rows. Every other use is
// refused.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace valueop = common::valueop;

namespace {

core::ExprNode* oneEqualsOne(Arena& a) {
  auto* eq = a.New<pg::BinaryOperationExpr>();
  eq->Op = pgop::EQ;
  eq->L = common::convert::NewIntLiteral(a, 1);
  eq->R = common::convert::NewIntLiteral(a, 1);
  return eq;
}

bool isBoundComparison(const oracle::BinaryOperationExpr* b) {
  return IsRownumColumn(b->L) &&
         (b->Op == oracle_op::LE || b->Op == oracle_op::LT || b->Op == oracle_op::EQ);
}

// Puts 1 = 1 in place of every converted comparison whose left operand is
// ROWNUM (only the block's bound converts so).
class ExtractNoRowNumVisitor final : public core::Visitor {
 public:
  explicit ExtractNoRowNumVisitor(Arena& a) : a_(a) {}
  core::EnterResult Enter(core::Node* n) override { return {n, false}; }
  core::VisitResult Leave(core::Node* n) override {
    auto* b = core::dyn_cast<pg::BinaryOperationExpr>(n);
    if (b != nullptr && IsRownumColumn(b->L)) return {oneEqualsOne(a_), true};
    return {n, true};
  }

 private:
  Arena& a_;
};

// Whether an aggregate or a window function of the block (not of a
// subquery) is in the list: both would read every row, not the limited ones.
// The row_number() OVER () that ROWNUM became numbers the rows as they come,
// so the limited rows keep their numbers.
class AggregateVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<pg::AggregateFuncExpr>(n)) found = true;
    if (auto* w = core::dyn_cast<pg::WindowFuncExpr>(n)) {
      bool plainRowNumber =
          w->F == "row_number" && w->Args.empty() && w->Spec != nullptr && w->Spec->IsEmpty();
      if (!plainRowNumber) found = true;
    }
    return {n, found || core::isa<pg::SubqueryExpr>(n)};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool found = false;
};

bool limitsOtherRows(const pg::SelectStmt* out) {
  if (out->OrderBy != nullptr || out->GroupBy != nullptr || out->Having() != nullptr ||
      out->Distinct || (out->SelectStmtOpts != nullptr && out->SelectStmtOpts->Distinct)) {
    return true;
  }
  if (out->Fields == nullptr) return false;
  AggregateVisitor agg;
  out->Fields->Accept(agg);
  return agg.found;
}

// The LIMIT count of the bound.
Result<core::ExprNode*> boundCount(Arena& a, oracle::BinaryOperationExpr* b) {
  switch (b->Op) {
    case oracle_op::LE:
      return b->R;
    case oracle_op::LT: {
      auto* minus = a.New<oracle::BinaryOperationExpr>();
      minus->Op = oracle_op::Minus;
      minus->L = b->R;
      minus->R = common::convert::NewIntLiteral(a, 1);
      return minus;
    }
    default: {
      if (!core::isa<core::ValueExpr>(b->R)) {
        return std::unexpected(
            NotSupport("Not support: The right of rownum equal should be valueExpr"));
      }
      auto* lit = core::dyn_cast<valueop::ValueExpr>(b->R);
      if (lit == nullptr || lit->datum.Kind() != valueop::KindInt64 || lit->datum.GetInt64() != 1) {
        return std::unexpected(NotSupport(
            "Not support: It should be rownum = 1 when using rownum equal in where clause "));
      }
      return b->R;
    }
  }
}

constexpr std::string_view kRownumWithRowLimit =
    "不支持 ROWNUM 与 OFFSET/FETCH 同用，建议：将 ROWNUM 条件移入子查询";

// The integer value of a literal, when it is one.
std::optional<int64_t> intLiteral(const core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr) return std::nullopt;
  if (lit->datum.Kind() == valueop::KindInt64) return lit->datum.GetInt64();
  if (lit->datum.Kind() == valueop::KindUint64) {
    return static_cast<int64_t>(std::min<uint64_t>(lit->datum.GetUint64(), INT64_MAX));
  }
  return std::nullopt;
}

// The block's own OFFSET and FETCH read the rows the bound lets through:
// without ORDER BY those are the first rows the block reads, so the row
// limit becomes rows offset + 1 to min(bound, offset + fetch). Only
// integer literals are computed.
Result<oracle::Limit*> boundWithinRowLimit(Arena& a, oracle::BinaryOperationExpr* b,
                                           const oracle::Limit* rows) {
  std::optional<int64_t> bound =
      b->Op == oracle_op::EQ ? std::optional<int64_t>(1) : intLiteral(b->R);
  if (bound && b->Op == oracle_op::LT) *bound = *bound == INT64_MIN ? *bound : *bound - 1;
  std::optional<int64_t> offset = rows->Offset == nullptr ? 0 : intLiteral(rows->Offset);
  std::optional<int64_t> fetch =
      rows->Count == nullptr ? std::optional<int64_t>(INT64_MAX) : intLiteral(rows->Count);
  if (!bound || !offset || !fetch)
    return fail<oracle::Limit>(NotSupport(std::string(kRownumWithRowLimit)));
  const int64_t from = std::max<int64_t>(*offset, 0);
  const int64_t last = std::max<int64_t>(*bound, 0);
  const int64_t want = std::max<int64_t>(*fetch, 0);
  // Rows from + 1 .. min(last, from + want), none when from >= last.
  const int64_t count = from >= last ? 0 : std::min(last - from, want);
  auto* limit = a.New<oracle::Limit>();
  limit->Count = common::convert::NewIntLiteral(a, count);
  if (rows->Offset != nullptr) limit->Offset = rows->Offset;
  return limit;
}

}  // namespace

oracle::BinaryOperationExpr* FindRownumBound(core::ExprNode* where) {
  if (where == nullptr) return nullptr;
  core::ChainStack<core::ExprNode*> todo;
  todo.push_back(where);
  while (!todo.empty()) {
    core::ExprNode* e = todo.back();
    todo.pop_back();
    while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
    auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e);
    if (b == nullptr) continue;
    if (b->Op == oracle_op::LogicAnd) {
      todo.push_back(b->R);
      todo.push_back(b->L);
    } else if (isBoundComparison(b)) {
      return b;
    }
  }
  return nullptr;
}

Status PgRowNumWhereHandler(FuncConverterVisitor& v, pg::SelectStmt* out, oracle::SelectStmt* in) {
  oracle::BinaryOperationExpr* bound = v.RownumCtx == nullptr ? nullptr : v.RownumCtx->Bound;
  if (bound == nullptr) return Status();
  if (limitsOtherRows(out)) return NotSupport(std::string(kRownumOperatorDetail));
  QUORIN_TRY(core::ExprNode * count, boundCount(v.A(), bound));
  oracle::Limit* limit = nullptr;
  if (in->Limit != nullptr) {
    QUORIN_TRY(limit, boundWithinRowLimit(v.A(), bound, in->Limit));
  } else {
    limit = v.A().New<oracle::Limit>();
    limit->Count = count;
  }
  if (out->Where != nullptr) {
    ExtractNoRowNumVisitor rewrite(v.A());
    core::VisitResult r = out->Where->Accept(rewrite);
    if (r.ok && r.node != nullptr) out->Where = static_cast<core::ExprNode*>(r.node);
  }
  in->Limit = limit;
  return Status();
}

Status PgSelectFieldHandler(FuncConverterVisitor& v, oracle::SelectField* in,
                            pg::SelectField* out) {
  if (IsRownumColumn(in->Expr)) {
    auto* w = v.A().New<pg::WindowFuncExpr>();
    w->F = "row_number";
    w->Spec = v.A().New<pg::WindowSpec>();
    out->Expr = w;
    if (in->AsName().O.empty()) out->SetAsName(v.A(), common::NewCIStrPro(v.A(), "ROWNUM", true));
    return Status();
  }
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return Status();
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
