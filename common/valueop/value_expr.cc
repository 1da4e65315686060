#include "common/valueop/value_expr.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/errors/errors.h"
#include "common/errors/propagate.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::valueop {

namespace {

bool hasFlag(const types::FieldType* tp, uint64_t f) {
  return tp != nullptr && (tp->GetFlag() & f) != 0;
}

std::string_view charsetOf(const types::FieldType* tp) {
  return tp != nullptr ? tp->GetCharset() : std::string_view();
}

// Exponent form with the fewest digits that read back to the same value at
// the float's own precision: 1.5e+00, 1e+02, +Inf, -Inf, NaN.
template <class F>
std::string_view formatExponent(char (&buf)[64], F f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "+Inf" : "-Inf";
  auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific);
  return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
}

// The decimal digits of n, written into buf.
template <class N>
std::string_view formatInteger(char (&buf)[24], N n) {
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
}

std::string_view formatFloat(char (&buf)[64], const Datum& d) {
  if (d.Kind() == KindFloat32) return formatExponent(buf, d.GetFloat32());
  return formatExponent(buf, d.GetFloat64());
}

// x'0a1b' for a literal typed unsigned (hexadecimal), else b'101'.
void appendBinaryLiteral(std::string& out, const Datum& d, const types::FieldType* tp) {
  BinaryLiteral lit = d.GetBinaryLiteral();
  if (hasFlag(tp, dbbase::UnsignedFlag)) {
    out.append("x'");
    std::string hex = lit.String();
    if (!hex.empty()) out.append(hex, 2);
    out.push_back('\'');
  } else {
    out.append(lit.ToBitLiteralString(true));
  }
}

// The field type a kind-14 value holds, or null.
const types::FieldType* heldType(const Datum& d) {
  Interface i = d.GetInterface();
  const auto* ft = std::get_if<const types::FieldType*>(&i.v);
  return ft != nullptr ? *ft : nullptr;
}

Status decimalMissing() { return Status(errors::Errorf("decimal literal without a value")); }

// Whether text typed tp prints with a charset introducer (_utf8mb4'..').
// _binary is kept under every flag: it makes comparisons byte-wise; so is
// any set but utf8mb4 where the target reads introducers.
bool introduced(const types::FieldType* tp, const format::RestoreCtx& ctx) {
  std::string_view cs = charsetOf(tp);
  if (cs == "binary") return true;
  if (cs.empty()) return false;
  if (cs != "utf8mb4" && ctx.Dialect.KeepsCharsetIntroducers) return true;
  return !ctx.Flags.HasStringWithoutCharset() &&
         !(ctx.Flags.HasStringWithoutDefaultCharset() && cs == "utf8mb4");
}

template <class N>
[[gnu::always_inline]] inline void writeInteger(format::RestoreCtx& ctx, N n) {
  if (static_cast<uint64_t>(n) < 10) {  // one digit
    ctx.WritePlain(static_cast<char>('0' + n));
    return;
  }
  // Zeroed: at -O3 GCC 12 cannot see that to_chars writes the digits the
  // printer then reads, and warns (maybe-uninitialized).
  char buf[24]{};
  ctx.WritePlain(formatInteger(buf, n));
}

// Every kind, as RestoreDatum prints it.
[[gnu::noinline]] Status restoreAny(const Datum& d, const types::FieldType* tp,
                                    format::RestoreCtx& ctx) {
  switch (d.Kind()) {
    case KindNull:
      ctx.WriteKeyWord("NULL");
      break;
    case KindInt64:
      if (hasFlag(tp, dbbase::IsBooleanFlag) &&
          (ctx.Flags.HasRestoreInPLSQL() || !ctx.Dialect.BooleanAsNumber)) {
        ctx.WriteKeyWord(d.GetInt64() > 0 ? "TRUE" : "FALSE");
      } else {
        writeInteger(ctx, d.GetInt64());
      }
      break;
    case KindUint64:
      writeInteger(ctx, d.GetUint64());
      break;
    case KindFloat32:
    case KindFloat64: {
      char buf[64];
      ctx.WritePlain(formatFloat(buf, d));
      break;
    }
    case KindString:
      if (introduced(tp, ctx)) {
        std::string intro("_");
        intro.append(charsetOf(tp));
        ctx.WriteKeyWord(intro);
      }
      ctx.WriteString(d.GetString());
      break;
    case KindBytes:
      ctx.WriteString(d.GetBytes());
      break;
    case KindBinaryLiteral: {
      std::string_view cs = charsetOf(tp);
      if (!cs.empty() && cs != "utf8mb4" && cs != "binary" &&
          (!ctx.Flags.HasStringWithoutCharset() || ctx.Dialect.KeepsCharsetIntroducers)) {
        std::string intro("_");
        intro.append(cs).push_back(' ');
        ctx.WriteKeyWord(intro);
      }
      appendBinaryLiteral(*ctx.In, d, tp);
      break;
    }
    case KindMysqlDecimal: {
      const MyDecimal* dec = d.GetMysqlDecimal();
      if (dec == nullptr) return decimalMissing();
      char buf[96];
      if (dec->stringSize() <= static_cast<int>(sizeof buf)) {
        ctx.WritePlain(std::string_view(buf, dec->ToString(buf)));
      } else {
        ctx.WritePlain(dec->ToString());
      }
      break;
    }
    case KindInterface:
      // A field type held as a value prints as the type.
      if (const types::FieldType* ft = heldType(d)) return ft->Restore(ctx);
      return Status(errors::Errorf("未实现类型：%d", d.Kind()));
    case KindMysqlTime:
    case KindMinNotNull:
    case KindMaxValue:
    case KindRaw:
    case KindMysqlJSON:
      return Status(errors::Errorf("未实现类型：%d", d.Kind()));
    default:
      return Status(errors::Errorf("无法格式化类型：%d为字符串", d.Kind()));
  }
  return Status::OK();
}

}  // namespace

// Integers and text without an introducer print here; the rest in restoreAny.
Status RestoreDatum(const Datum& d, const types::FieldType* tp, format::RestoreCtx& ctx) {
  switch (d.Kind()) {
    case KindInt64:
      if (hasFlag(tp, dbbase::IsBooleanFlag)) break;
      writeInteger(ctx, d.GetInt64());
      return Status::OK();
    case KindUint64:
      writeInteger(ctx, d.GetUint64());
      return Status::OK();
    case KindString:
      if (introduced(tp, ctx)) break;
      ctx.WriteString(d.GetString());
      return Status::OK();
    default:
      break;
  }
  return restoreAny(d, tp, ctx);
}

void FormatDatum(const Datum& d, const types::FieldType* tp, std::string& out) {
  switch (d.Kind()) {
    case KindNull:
      out.append("NULL");
      return;
    case KindInt64:
      if (hasFlag(tp, dbbase::IsBooleanFlag)) {
        out.append(d.GetInt64() > 0 ? "TRUE" : "FALSE");
      } else {
        char buf[24];
        out.append(formatInteger(buf, d.GetInt64()));
      }
      return;
    case KindUint64: {
      char buf[24];
      out.append(formatInteger(buf, d.GetUint64()));
      return;
    }
    case KindFloat32:
    case KindFloat64: {
      char buf[64];
      out.append(formatFloat(buf, d));
      return;
    }
    case KindString:
    case KindBytes:
      strfmt::AppendQuoted(out, d.b);
      return;
    case KindBinaryLiteral:
      appendBinaryLiteral(out, d, tp);
      return;
    case KindMysqlDecimal:
      if (const MyDecimal* dec = d.GetMysqlDecimal()) {
        out.append(dec->ToString());
        return;
      }
      break;
    case KindInterface:
      if (const types::FieldType* ft = heldType(d)) {
        if (Status st = ft->FormatAsCastType(out, false); !st.ok()) {
          throw std::logic_error(st.error().Text());
        }
        return;
      }
      break;
    default:
      break;
  }
  throw std::logic_error("Can't format to string");
}

Status ParamMarkerExpr::Restore(format::RestoreCtx& ctx) {
  if (!Value.empty()) {
    ctx.WritePlain(Value);
    return Status::OK();
  }
  if (format::RestoreCtx::MarkerOrder* m = ctx.Markers) {
    if (Offset <= m->LastOffset) m->Broken = true;
    m->LastOffset = Offset;
  }
  ctx.WritePlain("?");
  return Status::OK();
}

}  // namespace quorin::common::valueop

// The literal constructors of the syntax-tree core (common/ast/hooks.h).
namespace quorin::common::ast {

namespace {

[[gnu::noinline]] void setDefaultType(Arena& arena, valueop::ValueExpr* ve, const valueop::Value& v,
                                      std::string_view charset, std::string_view collate) {
  types::FieldType tp;
  valueop::DefaultTypeForValue(v, &tp, charset, collate);
  ve->SetType(arena, tp);
}

}  // namespace

ValueExpr* NewValueExpr(Arena& arena, const valueop::Value& value, std::string_view charset,
                        std::string_view collate) {
  if (value.Is<ValueExpr*>()) {
    if (ValueExpr* node = value.As<ValueExpr*>()) return node;
  }
  // A null node pointer is no node: a NULL literal.
  static constexpr valueop::Value kNull;
  const valueop::Value& v = value.Is<ValueExpr*>() ? kNull : value;
  auto* ve = arena.New<valueop::ValueExpr>();
  valueop::Datum d;
  d.SetValue(v);
  d.HolderWord = -1;
  ve->datum.Set(arena, d);
  if (const types::FieldType* common = valueop::CommonDefaultType(v, charset, collate)) {
    ve->SetSharedType(*common);
  } else {
    setDefaultType(arena, ve, v, charset, collate);
  }
  return ve;
}

namespace {

// An empty type record (Go-style zero value), so readers of a marker's type
// never meet a missing one.
constexpr types::FieldType markerType() {
  types::FieldType tp;
  tp.SetFlen(0);
  tp.SetDecimal(0);
  return tp;
}

constinit const types::FieldType kMarkerType = markerType();

}  // namespace

ParamMarkerExpr* NewParamMarkerExpr(Arena& arena, int position) {
  auto* p = arena.New<valueop::ParamMarkerExpr>();
  p->Offset = position;
  p->SetSharedType(kMarkerType);
  return p;
}

Result<valueop::MyDecimal*> NewDecimal(Arena& arena, std::string_view text) {
  auto* d = arena.New<valueop::MyDecimal>();
  QUORIN_PASS(d->FromString(text));
  return d;
}

Result<valueop::HexLiteral> NewHexLiteral(Arena& arena, std::string_view text) {
  QUORIN_TRY(const std::string_view bytes, valueop::ParseHexStr(arena, text));
  return valueop::HexLiteral{bytes};
}

Result<valueop::BitLiteral> NewBitLiteral(Arena& arena, std::string_view text) {
  QUORIN_TRY(const std::string_view bytes, valueop::ParseBitStr(arena, text));
  return valueop::BitLiteral{bytes};
}

}  // namespace quorin::common::ast
