// Set operations of the Oracle tree: a list of UNIONs stays a set
// operation; MINUS and INTERSECT become a filtered query block
// (family/to_mysql/set_operation.h) on targets that keep only UNION.
#include <string>

#include "common/stack_depth.h"
#include "family/to_mysql/set_operation.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kSetOprOperand = "不支持ConvSetOprSelectList Selects";
constexpr std::string_view kSetOprType = "not support setOperator type";

// SELECT * FROM (query), the operator moved from the operand to it.
mysql_out::SelectStmt* wrapOperand(Arena& a, core::Node* query,
                                   std::optional<mysql_out::SetOprType> op) {
  auto* star = a.New<mysql_out::SelectField>();
  star->SetWildCard(a, a.New<mysql_out::WildCardField>());
  auto* ts = a.New<mysql_out::TableSource>();
  ts->Source = query;
  auto* join = a.New<mysql_out::Join>();
  join->Left = ts;
  auto* out = a.New<mysql_out::SelectStmt>();
  out->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  out->Fields = a.New<mysql_out::FieldList>();
  out->Fields->Fields.push_back(a, star);
  out->From = a.New<mysql_out::TableRefsClause>();
  out->From->TableRefs = join;
  out->AfterSetOperator = op;
  return out;
}

// A SELECT operand the target reads as it stands in a set operation: no
// clause that only a whole set operation or a parenthesised operand may have.
bool bareOperand(const mysql_out::SelectStmt* s) {
  return s->Kind == mysql_out::SelectStmtKindSelect && !s->IsInBraces && s->With() == nullptr &&
         s->OrderBy == nullptr && s->Limit == nullptr && s->LockInfo() == nullptr &&
         s->IntoClause() == nullptr && s->SelectIntoOpt() == nullptr && s->Lists().empty();
}

// Every SELECT operand that is not bare (or every one, when the set operation
// is ordered) reads from a derived table of its own; a nested list becomes
// one such operand over a set operation of its own (its operands wrapped the
// same way), as the target has no parenthesised operands.
Status wrapOperands(FuncConverterVisitor& v, mysql_out::SetOprSelectList* list, bool ordered) {
  Arena& a = v.A();
  for (core::Node*& n : list->Selects) {
    if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(n)) {
      if (!ordered && bareOperand(s)) continue;
      std::optional<mysql_out::SetOprType> op = s->AfterSetOperator;
      s->AfterSetOperator.reset();
      n = wrapOperand(a, s, op);
    } else if (auto* l = core::dyn_cast<mysql_out::SetOprSelectList>(n)) {
      if (common::StackRunsShort()) return common::StackDepthError();
      QUORIN_PASS(wrapOperands(v, l, false));
      std::optional<mysql_out::SetOprType> op = l->AfterSetOperator;
      l->AfterSetOperator.reset();
      auto* inner = a.New<mysql_out::SetOprStmt>();
      inner->SelectList = l;
      n = wrapOperand(a, inner, op);
    }
  }
  return Status();
}

// Every SELECT operand with its own ORDER BY or row limit (ROWNUM) is
// parenthesised: bare, the target rejects it or, on the last operand, reads
// the limit as the whole set operation's.
Status braceLimitedOperands(mysql_out::SetOprSelectList* list) {
  for (core::Node* n : list->Selects) {
    if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(n)) {
      if (s->Limit != nullptr || s->OrderBy != nullptr) s->IsInBraces = true;
    } else if (auto* l = core::dyn_cast<mysql_out::SetOprSelectList>(n)) {
      if (common::StackRunsShort()) return common::StackDepthError();
      QUORIN_PASS(braceLimitedOperands(l));
    }
  }
  return Status();
}

std::optional<mysql_out::SetOprType> operatorOf(const core::Node* n) {
  if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(n)) return s->AfterSetOperator;
  if (auto* l = core::dyn_cast<mysql_out::SetOprSelectList>(n)) return l->AfterSetOperator;
  return std::nullopt;
}

// Oracle reads its set operators left to right, where these servers bind
// INTERSECT tighter: the operands before an INTERSECT that is not the
// second operand go in parentheses of their own.
Status groupBeforeIntersect(Arena& a, mysql_out::SetOprSelectList* list) {
  for (core::Node* n : list->Selects) {
    if (auto* l = core::dyn_cast<mysql_out::SetOprSelectList>(n)) {
      if (common::StackRunsShort()) return common::StackDepthError();
      QUORIN_PASS(groupBeforeIntersect(a, l));
    }
  }
  for (std::size_t i = 2; i < list->Selects.size(); ++i) {
    if (operatorOf(list->Selects[i]) != mysql_out::Intersect) continue;
    auto* head = a.New<mysql_out::SetOprSelectList>();
    core::List<core::Node*> rest;
    rest.push_back(a, head);
    for (std::size_t j = 0; j < list->Selects.size(); ++j) {
      (j < i ? head->Selects : rest).push_back(a, list->Selects[j]);
    }
    list->Selects = rest;
    i = 1;
  }
  return Status();
}

}  // namespace

mysql_out::SetOprType ConvSetOprType(oracle::SetOprType t) {
  return t == oracle::SetOprMinus ? mysql_out::Except : static_cast<mysql_out::SetOprType>(t);
}

Error SetOprOperandRefused(FuncConverterVisitor&) {
  return NotSupport(std::string(kSetOprOperand));
}

Status RewriteSetOprSelectList(FuncConverterVisitor&, oracle::SetOprSelectList* in,
                               mysql_out::SetOprSelectList* out) {
  if (in->AfterSetOperator.has_value()) {
    out->AfterSetOperator = ConvSetOprType(*in->AfterSetOperator);
  }
  return Status();
}

Result<core::Node*> ConvSetOprStmt(FuncConverterVisitor& v, oracle::SetOprStmt* in) {
  Arena& a = v.A();
  WithScope with(v, in->With);
  WithScope listWith(v, in->SelectList == nullptr ? nullptr : in->SelectList->With);
  auto* out = a.New<mysql_out::SetOprStmt>();
  out->IsInBraces = in->IsInBraces;
  // MINUS and INTERSECT written as filters compare plain columns: their
  // operands keep CHAR values as stored.
  const bool output = v.OutputQuery;
  if (!v.Target().ExceptIntersectKept && in->SelectList != nullptr &&
      !family::to_mysql::OnlyUnionInList<oracle::SetOprSelectList, oracle::SelectStmt>(
          in->SelectList)) {
    v.OutputQuery = false;
  }
  Result<mysql_out::SetOprSelectList*> operands = Clauses::SetOprSelectList(v, in->SelectList);
  v.OutputQuery = output;
  QUORIN_TRY(out->SelectList, std::move(operands));
  if (out->SelectList == nullptr) out->SelectList = a.New<mysql_out::SetOprSelectList>();
  QUORIN_PASS(ExactTextSetLiterals(v, in, out));
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  ExactTextSetOrder(v, in, out);
  {
    auto* first = out->SelectList->Selects.empty()
                      ? nullptr
                      : core::dyn_cast<mysql_out::SelectStmt>(out->SelectList->Selects[0]);
    QUORIN_PASS(OrderNullsAsOracle(v, out->OrderBy, {first ? first->Fields : nullptr, true}));
  }
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  mysql_out::SetOprSelectList* list = out->SelectList;
  const bool kept = v.Target().ExceptIntersectKept;
  if (!list->Selects.empty() && !OnlyUnionIn(list)) {
    if (!kept) {
      // Text of a known type keeps its bytes apart where the target pads.
      ExactColumnFn exact = [&v, in](std::size_t operand, std::size_t column) {
        return v.Target().TextComparesPadded && in->SelectList != nullptr &&
               operand < in->SelectList->Selects.size() &&
               IsTextColumnOf(v, in->SelectList->Selects[operand], column);
      };
      return FilterSetOperation(a, out, &exact);
    }
    if (HasAllForm(list)) return std::unexpected(ConversionFailure(kSetOprType));
    if (!v.Target().SetOperandsWrapped) QUORIN_PASS(groupBeforeIntersect(a, list));
  }
  if (v.Target().SetOperandsWrapped) {
    QUORIN_PASS(wrapOperands(v, list, out->OrderBy != nullptr));
  } else {
    QUORIN_PASS(braceLimitedOperands(list));
  }
  if (!list->Selects.empty() && OnlyUnionIn(list)) return ExactTextUnion(v, in, out);
  if (kept && !v.Target().SetOperandsWrapped) return ExactTextSetBytes(v, in, out);
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
