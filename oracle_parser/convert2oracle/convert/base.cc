/*
 * Sets up, reuses and empties the state of one statement's conversion, ties it to its target's
 * handler record, and deep-copies expression trees without converting them. A state is built or
 * Reset first, then InitHandle must succeed before InitConvHandle can be used; Release drops its
 * hold on request memory. CopyExprNode picks a copy function by node type, and those functions
 * call it again for their operands, so the two recurse together. New nodes come from the state's
 * arena. A failure ends the copy and gains a line of context on the way up.
 */
#include "oracle_parser/convert2oracle/convert/base.h"

#include <cstdint>
#include <new>
#include <vector>

#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace valueop = common::valueop;

FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const TargetRow& target,
                                           int32_t sourceCode, std::string_view targetDialect,
                                           uint64_t handle, bool inPlsql)
    : FuncConverterVisitor(arena, Ora2OraRowOf(target.Code), sourceCode, targetDialect, handle,
                           inPlsql) {}

FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const Ora2OraRow& row, int32_t sourceCode,
                                           std::string_view targetDialect, uint64_t handle,
                                           bool inPlsql)
    : ConversionState(arena, row, sourceCode, handle, inPlsql),
      TargetDialect(targetDialect),
      row_(&row) {}

// Looks the name up as a shared row, whose Code the next constructor turns into the converter's
// own row.
FuncConverterVisitor::FuncConverterVisitor(Arena& arena, std::string_view targetDialect,
                                           uint64_t handle, bool inPlsql)
    : FuncConverterVisitor(arena, common::convert::TargetRowOf(targetDialect), constant::ORACLE,
                           targetDialect, handle, inPlsql) {}

// Assigns a freshly built state over this one, so fields with an initializer return to their
// defaults. InitConvHandle becomes null again, so InitHandle must run after each Reset.
void FuncConverterVisitor::Reset(Arena& arena, const TargetRow& target, int32_t sourceCode,
                                 std::string_view targetDialect, uint64_t handle, bool inPlsql) {
  *this = FuncConverterVisitor(arena, target, sourceCode, targetDialect, handle, inPlsql);
}

void FuncConverterVisitor::Release() {
  releaseArena();
  PercentileCountOver = nullptr;
  ConnectByCtx = nullptr;
  SelectStmtCtx = nullptr;
  ColumnDefCtx = nullptr;
  BracketsPlusCtx = nullptr;
  TableName = nullptr;
  OnlyFromTable = nullptr;
  // The view doesn't own its characters, so it must not outlive the request's text.
  TargetDialect = {};
  // This set and the map below live in the arena, so the pointers are dropped without a delete.
  NoForcedIndex = nullptr;
  UpperCaseTables = nullptr;
  spareSelect_ = nullptr;
}

ast::SelectStmt* FuncConverterVisitor::NewSelectStmt() {
  if (spareSelect_ == nullptr) return A().New<ast::SelectStmt>();
  ast::SelectStmt* s = spareSelect_;
  // Emptied before the node is handed out, so that two callers can't receive the same node.
  spareSelect_ = nullptr;
  // Builds a new object in the old storage, which puts every field back to its default. Any
  // pointer still held to the earlier node would now see this one.
  return ::new (static_cast<void*>(s)) ast::SelectStmt();
}

namespace {

// BVQ00006 for a target without a handler set (made out of InitHandle's
// frame).
[[gnu::noinline]] Status noHandleSet() {
  return UnexpectedErr("初始化映射不存在，建议：确认已在注册表中初始化对应的处理器映射或补齐配置");
}

}  // namespace

// Uses the cached record when the name is the code's own, and searches the registry for any other
// name. With code 3, DbTypeNameArray[2] leads to byName[3]. The cache fills on the first call, so
// handler sets must be registered before then: a null stored at that time stays null.
Status FuncConverterVisitor::InitHandle(std::string_view targetDialect) {
  // The record of each code under its own name, found once.
  static const std::array<const ConvHandle*, constant::kDbTypeCount + 1> byName = [] {
    // One slot more than there are types, so a code indexes it directly; slot 0 stays null.
    std::array<const ConvHandle*, constant::kDbTypeCount + 1> a{};
    for (int32_t c = 1; c <= constant::kDbTypeCount; c++) {
      a[c] = GetInstance().Find(c, constant::DbTypeNameArray[c - 1]);
    }
    return a;
  }();
  const int32_t code = Target().Code;
  const ConvHandle* h =
      constant::IsValidDbType(code) && constant::DbTypeNameArray[code - 1] == targetDialect
          ? byName[code]
          : GetInstance().Find(code, targetDialect);
  // Returns before either field is written, so a failed call leaves the earlier handler set and
  // name in place.
  if (h == nullptr) return noHandleSet();
  InitConvHandle = h;
  // Keeps a view, not a copy: the caller's text must live as long as the state uses it.
  TargetDialect = targetDialect;
  return Status();
}

std::string_view TypeNameOf(const core::Node* n) {
  if (n == nullptr) return "<nil>";
  // Must come before the mask below, which keeps only the low twelve bits (0x2005 becomes 0x005)
  // and could confuse kinds of different trees.
  if (core::TreeOf(n->Kind()) != core::TreeId::Oracle) return "ExprNode";
  switch (n->Kind() & 0x0FFF) {
    case ast::kDirectFuncCallExpr:
      return "DirectFuncCallExpr";
    case ast::kTrimFuncCallExpr:
      return "TrimFuncCallExpr";
    case ast::kPatternRegexpExpr:
      return "PatternRegexpExpr";
    case ast::kJsonArgs:
      return "JsonArgs";
    case ast::kTrueExpr:
      return "TrueExpr";
    case ast::kWindowFuncExpr:
      return "WindowFuncExpr";
    case ast::kCursorExpr:
      return "CursorExpr";
    case ast::kSubqueryExpr:
      return "SubqueryExpr";
    case ast::kCaseExpr:
      return "CaseExpr";
    case ast::kRowExpr:
      return "RowExpr";
    default:
      return "ExprNode";
  }
}

// The text runs lead, fixed words, gap, type name; a null node with empty lead and gap gives
// "表达式类型<nil>".
Error UnsupportedExprType(std::string_view gap, const core::Node* n, std::string_view lead) {
  return NotSupport(std::string(lead).append("表达式类型").append(gap).append(TypeNameOf(n)));
}

// ---- copies ----

namespace {

Error annotate(const Error& e, std::string_view text) {
  return common::errors::Annotate(e, std::string(text));
}

}  // namespace

// Null copies to null without error, so optional operands need no check by the caller. A node type
// that none of the tests matches is refused, not shared with the source tree.
Result<core::ExprNode*> FuncConverterVisitor::CopyExprNode(core::ExprNode* e) {
  if (e == nullptr) return nullptr;
  // Nested operands recurse through here, so deep input ends in an error instead of exhausting the
  // stack.
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  if (auto* c = core::dyn_cast<ast::FuncCastExpr>(e)) {
    auto r = CopyFuncCastExpr(*this, c);
    if (!r)
      return std::unexpected(annotate(r.error(), "An error occurred while copy FuncCastExpr"));
    return *r;
  }
  if (auto* x = core::dyn_cast<ast::VariableExpr>(e)) {
    auto r = CopyVariableExpr(x);
    if (!r)
      return std::unexpected(annotate(r.error(), "An error occurred while copy VariableExpr"));
    return *r;
  }
  if (auto* f = core::dyn_cast<ast::FuncCallExpr>(e)) {
    auto r = CopyFuncCallExpr(f);
    if (!r)
      return std::unexpected(annotate(r.error(), "An error occurred while copy FuncCallExpr"));
    return *r;
  }
  // This copy can't fail, so there is no error to annotate.
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) return CopyColumnNameExpr(c);
  if (auto* b = core::dyn_cast<ast::BinaryOperationExpr>(e)) {
    auto r = CopyBinaryOperationExpr(b);
    if (!r) {
      return std::unexpected(
          annotate(r.error(), "An error occurred while copy BinaryOperationExpr"));
    }
    return *r;
  }
  if (core::isa<core::ValueExpr>(e)) {
    auto r = CopyValueExpr(e);
    if (!r) return std::unexpected(annotate(r.error(), "An error occurred while copy ValueExpr"));
    return *r;
  }
  return std::unexpected(UnsupportedExprType("", e));
}

namespace {

// A failure of link i of a copied chain, annotated as the links above it
// would annotate it when copied one inside the other (at most 100 of them, so
// that the error of a long chain stays a short chain of causes).
Error annotateChainLink(Error e, std::size_t i) {
  // Adds two annotations per link above the failure: i = 2 adds four, and i = 250 stops at 200.
  for (std::size_t k = 0; k < i && k < 100; k++) {
    e = annotate(annotate(e, "An error occurred while copy BinaryOperationExpr"),
                 "An error occurred while copy BinaryOperationExpr.L");
  }
  return e;
}

}  // namespace

// A left-deep chain copies in a loop: the links from the top down, each
// one's left operand the copy of the next.
Result<ast::BinaryOperationExpr*> FuncConverterVisitor::CopyBinaryOperationExpr(
    ast::BinaryOperationExpr* e) {
  // For ((a+b)+c)+d, links[0] is the outermost operation and links[2] is a+b. The caller must pass
  // a non-null e, since its L is read at once.
  core::ChainStack<ast::BinaryOperationExpr*> links;
  links.push_back(e);
  while (auto* l = core::dyn_cast<ast::BinaryOperationExpr>(links.back()->L)) links.push_back(l);
  core::ChainStack<ast::BinaryOperationExpr*> copies;
  for (std::size_t i = 0; i < links.size(); i++) {
    ast::BinaryOperationExpr* link = links[i];
    auto* out = A().New<ast::BinaryOperationExpr>();
    out->Op = link->Op;
    out->BracketsPlus = link->BracketsPlus;
    // Hangs each copy under the one before it, keeping copies[i] the counterpart of links[i].
    if (!copies.empty()) copies.back()->L = out;
    copies.push_back(out);
  }
  // The lowest left operand is not a binary operation, so this call doesn't walk the chain again.
  auto l = CopyExprNode(links.back()->L);
  if (!l) {
    return std::unexpected(
        annotateChainLink(annotate(l.error(), "An error occurred while copy BinaryOperationExpr.L"),
                          links.size() - 1));
  }
  copies.back()->L = *l;
  // Right operands are copied from the bottom up, in the order nested copying would take (a, b, c,
  // d), so the same failure is reported first. The test reads i before decrementing it: with three
  // links the body sees 2, 1, 0.
  for (std::size_t i = links.size(); i-- > 0;) {
    auto r = CopyExprNode(links[i]->R);
    if (!r) {
      return std::unexpected(annotateChainLink(
          annotate(r.error(), "An error occurred while copy BinaryOperationExpr.R"), i));
    }
    copies[i]->R = *r;
  }
  return copies.front();
}

Result<ast::FuncCastExpr*> CopyFuncCastExpr(FuncConverterVisitor& v, ast::FuncCastExpr* e) {
  auto* out = v.A().New<ast::FuncCastExpr>();
  out->SetType(v.A(), e->GetType());
  out->Tp = e->Tp;
  out->FunctionType = e->FunctionType;
  out->ExplicitCharSet = e->ExplicitCharSet;
  auto x = v.CopyExprNode(e->Expr);
  if (!x)
    return std::unexpected(annotate(x.error(), "An error occurred while copy FuncCastExpr.Expr"));
  out->Expr = *x;
  return out;
}

Result<ast::FuncCallExpr*> FuncConverterVisitor::CopyFuncCallExpr(ast::FuncCallExpr* e) {
  auto* out = A().New<ast::FuncCallExpr>();
  out->Tp = e->Tp;
  out->Schema = e->Schema;
  // Rebuilt in this state's arena from the source's O, where Schema is simply assigned.
  out->FnName = common::NewCIStr(A(), e->FnName.O);
  out->Args.reserve(A(), static_cast<uint32_t>(e->Args.size()));
  // A null argument stays as a null entry, so positions don't shift. The index in the error counts
  // from zero: the third argument is Args[2].
  for (size_t i = 0; i < e->Args.size(); ++i) {
    auto a = CopyExprNode(e->Args[i]);
    if (!a) {
      return std::unexpected(
          annotate(a.error(), std::string("An error occurred while copy FuncCallExpr.Args[")
                                  .append(std::to_string(i))
                                  .append("]")));
    }
    out->Args.push_back(A(), *a);
  }
  return out;
}

Result<ast::VariableExpr*> FuncConverterVisitor::CopyVariableExpr(ast::VariableExpr* e) {
  auto* out = A().New<ast::VariableExpr>();
  out->Name = e->Name;
  auto x = CopyExprNode(e->Value);
  if (!x)
    return std::unexpected(annotate(x.error(), "An error occurred while copy VariableExpr.Value"));
  out->Value = *x;
  return out;
}

// Carries over only the name; whatever else the source node holds is left at its default in the
// copy.
core::ColumnNameExpr* FuncConverterVisitor::CopyColumnNameExpr(core::ColumnNameExpr* e) {
  auto* out = A().New<core::ColumnNameExpr>();
  out->Name = CopyColumnName(e->Name);
  return out;
}

core::ColumnName* FuncConverterVisitor::CopyColumnName(core::ColumnName* n) {
  if (n == nullptr) return nullptr;
  auto* out = A().New<core::ColumnName>();
  out->Schema = n->Schema;
  out->Table = n->Table;
  out->Name = n->Name;
  out->BracketsPlus = n->BracketsPlus;
  return out;
}

Result<core::ExprNode*> FuncConverterVisitor::CopyValueExpr(core::ExprNode* e) {
  if (auto* p = core::dyn_cast<valueop::ParamMarkerExpr>(e)) {
    // The factory takes only the offset, so Order and Value are set afterwards. The cast relies on
    // it returning a ParamMarkerExpr.
    auto* out = static_cast<valueop::ParamMarkerExpr*>(core::NewParamMarkerExpr(A(), p->Offset));
    out->Order = p->Order;
    out->Value = p->Value;
    return out;
  }
  auto* src = core::dyn_cast<valueop::ValueExpr>(e);
  // CopyExprNode tests for core::ValueExpr, a different type from this one, so a node can pass
  // there and still be refused here.
  if (src == nullptr) return std::unexpected(UnsupportedExprType("", e));
  valueop::Value val = src->GetValue();
  // A decimal is rebuilt from its text in this arena, so the copy doesn't point at the source's
  // decimal.
  if (src->datum.Kind() == valueop::KindMysqlDecimal && src->datum.GetMysqlDecimal() != nullptr) {
    auto d = core::NewDecimal(A(), src->datum.GetMysqlDecimal()->ToString());
    if (!d) {
      return std::unexpected(
          annotate(d.error(),
                   "An error occurred while copy ValueExpr: Not Support:CopyValueExpr MyDecimal"));
    }
    val = valueop::Value(*d);
  }
  // The copy gets this charset and collation whatever the source value had.
  return core::NewValueExpr(A(), val, "utf8mb4", "utf8mb4_bin");
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
