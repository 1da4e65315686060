#include "oracle_parser/convert2postgres/ast/expressions.h"

#include <cmath>

#include "common/ast/shapes/expr_restore.h"
#include "common/config/global_config.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

QUORIN_PG_EXPR_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                      PgShapeTypes)

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;

namespace {

// How tightly PostgreSQL binds an operator (higher binds tighter); 0 for a
// code the printer leaves as the tree has it.
int binding(opcode::Op op, bool prefix) {
  using enum opcode::Op;
  switch (op) {
    case Plus:
    case Minus:
      return prefix ? 10 : 8;
    case Mul:
    case Div:
    case Mod:
      return 9;
    case And:
    case Or:
    case LeftShift:
    case RightShift:
    case Pipes:
    case BitNeg:
      return 7;
    case In:
    case Like:
    case Regexp:
      return 6;
    case EQ:
    case NE:
    case LT:
    case GT:
    case LE:
    case GE:
    case NullEQ:
      return 5;
    case IsNull:
    case IsTruth:
    case IsFalsity:
      return 4;
    case Not:
    case Not2:
      return 3;
    case LogicAnd:
      return 2;
    case LogicOr:
      return 1;
    default:
      return 0;
  }
}

// An operator for which a op (b op c) is (a op b) op c.
bool associative(opcode::Op op) {
  using enum opcode::Op;
  return op == LogicAnd || op == LogicOr || op == And || op == Or || op == Pipes;
}

// A sign after an operator ending in one of these joins its name (a&-1
// reads the operator &-).
bool signJoins(opcode::Op op) {
  using enum opcode::Op;
  return op == And || op == Or || op == Mod || op == Xor || op == Pipes;
}

// A number literal that prints with a minus sign.
bool negativeNumber(const common::ast::Node* e) {
  namespace valueop = common::valueop;
  auto* lit = common::ast::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr) return false;
  const valueop::Datum& d = lit->datum;
  switch (d.Kind()) {
    case valueop::KindInt64:
      return d.GetInt64() < 0;
    case valueop::KindFloat32:
    case valueop::KindFloat64:
      return std::signbit(d.GetFloat64());
    case valueop::KindMysqlDecimal:
      return d.GetMysqlDecimal() != nullptr && d.GetMysqlDecimal()->negative;
    default:
      return false;
  }
}

}  // namespace

bool PrintTraits::OperandNeedsParentheses(const common::ast::Node* operand, opcode::Op op,
                                          print::OperandSide side) {
  if (auto* u = common::ast::dyn_cast<UnaryOperationExpr>(operand)) {
    if (side == print::OperandSide::Left || (u->Op != opcode::Minus && u->Op != opcode::Plus)) {
      return false;
    }
    return side == print::OperandSide::Right && signJoins(op);
  }
  if (side == print::OperandSide::Right && signJoins(op) && negativeNumber(operand)) return true;
  auto* b = common::ast::dyn_cast<BinaryOperationExpr>(operand);
  if (b == nullptr) return false;
  int inner = binding(b->Op, false);
  int outer = binding(op, side == print::OperandSide::Unary);
  if (inner == 0 || outer == 0) return false;
  switch (side) {
    case print::OperandSide::Left:
      // Comparisons do not chain.
      return inner < outer || (inner == outer && outer == binding(opcode::EQ, false));
    case print::OperandSide::Right:
      return inner < outer || (inner == outer && !(b->Op == op && associative(op)));
    case print::OperandSide::Unary:
      return inner <= outer;
  }
  return false;
}

std::string_view OneCharText(uint8_t b, char (&buf)[2]) {
  if (b < 0x80) {
    buf[0] = static_cast<char>(b);
    return std::string_view(buf, 1);
  }
  buf[0] = static_cast<char>(0xC0 | (b >> 6));
  buf[1] = static_cast<char>(0x80 | (b & 0x3F));
  return std::string_view(buf, 2);
}

Status IntervalExpr::Restore(RestoreCtx& ctx) {
  std::string value;
  RestoreCtx sub = ctx.NewSubCtx(&value);
  if (Status st = RestoreChild(Expr, sub, "IntervalExpr.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore IntervalExpr.Expr");
  }
  value.push_back(' ');
  value.append(IntervalType);
  ctx.WriteKeyWord("interval");
  ctx.WritePlain(" ");
  ctx.WriteQuoted(value, '\'');
  return Status::OK();
}

void IntervalExpr::Format(std::string& out) const {
  out.append("interval '");
  print::FormatChild(Expr, out, "IntervalExpr.Expr");
  out.append(" ").append(IntervalType).append("'");
}

Status PatternLikeExpr::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreLikeHead(*this, ctx); !st.ok()) return st;
  if (Escape == '\\') return Status::OK();
  char buf[2];
  ctx.WriteKeyWord(" ESCAPE ");
  // Escape byte 0: no escape character at all, written ESCAPE ''.
  ctx.WriteString(Escape == 0 ? std::string_view() : OneCharText(Escape, buf));
  return Status::OK();
}

void PatternLikeExpr::Format(std::string& out) const {
  print::FormatLikeHead(*this, out);
  if (Escape == '\\') return;
  char buf[2];
  out.append(" ESCAPE '")
      .append(Escape == 0 ? std::string_view() : OneCharText(Escape, buf))
      .append("'");
}

Status VariableExpr::Restore(RestoreCtx& ctx) {
  ctx.WritePlain(common::config::GlobalConfig().BindVariableMode() ? "@" : ":");
  ctx.WriteMarkerName(Name);
  if (Value != nullptr) {
    ctx.WritePlain(":=");
    if (Status st = Value->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore VariableExpr.Value");
    }
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
