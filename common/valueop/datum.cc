#include "common/valueop/datum.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "common/dbbase/type.h"
#include "common/errors/errors.h"

namespace quorin::common::valueop {

namespace {

// Every leading and trailing single quote removed.
std::string_view trimQuotes(std::string_view s) {
  size_t from = s.find_first_not_of('\'');
  if (from == std::string_view::npos) return {};
  size_t to = s.find_last_not_of('\'');
  return s.substr(from, to - from + 1);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

quorin::Error invalidHexByte(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) {
    return errors::Errorf("encoding/hex: invalid byte: U+%04X '%s'", u, std::string_view(&c, 1));
  }
  return errors::Errorf("encoding/hex: invalid byte: U+%04X", u);
}

// Length of the shortest plain decimal text of f at its own precision.
template <class F>
int64_t plainFloatLength(F f) {
  if (std::isnan(f)) return 3;  // NaN
  if (std::isinf(f)) return 4;  // +Inf, -Inf
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
  return r.ec == std::errc() ? r.ptr - buf : -1;
}

// The index of alternative T in a Value.
template <class T, std::size_t I = 0>
constexpr std::size_t alt() {
  if constexpr (std::is_same_v<std::variant_alternative_t<I, Value::Variant>, T>) {
    return I;
  } else {
    return alt<T, I + 1>();
  }
}

// Number of decimal digits of n (0 has one).
constexpr int64_t digitCount(uint64_t n) {
  int64_t d = 1;
  while (n >= 10) {
    n /= 10;
    d++;
  }
  return d;
}

// Length of the decimal text of n, its sign included.
constexpr int64_t signedLength(int64_t n) {
  const uint64_t abs = n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  return digitCount(abs) + (n < 0 ? 1 : 0);
}

// The record of every kind but text: binary charset and collation, flags
// added to tp's.
constexpr void setBinary(types::FieldType* tp, uint8_t code, int64_t flen, int64_t decimal,
                         uint64_t flags) {
  tp->SetType(code);
  tp->SetFlen(flen);
  tp->SetDecimal(decimal);
  tp->SetCharset("binary");
  tp->SetCollate("binary");
  tp->AddFlag(flags);
}

constexpr void setText(types::FieldType* tp, int64_t flen, std::string_view charset,
                       std::string_view collate) {
  tp->SetType(dbbase::TypeVarString);
  tp->SetFlen(flen);
  tp->SetDecimal(-1);
  tp->SetCharset(charset);
  tp->SetCollate(collate);
}

// The records of the commonest literals, made once and shared read-only by
// every literal node: NULL, booleans, integers by length, decimals by length
// and fraction digits, and text in the default charset by length.
constexpr std::string_view kCommonCharset = "utf8mb4";
constexpr std::string_view kCommonCollation = "utf8mb4_bin";
constexpr std::size_t kIntegerRecords = 21;  // lengths up to 20 (the sign counted)
constexpr std::size_t kTextRecords = 64;
constexpr std::size_t kDecimalLengths = 16;
constexpr std::size_t kDecimalFractions = 8;

struct CommonRecords {
  types::FieldType null;
  types::FieldType boolean;
  types::FieldType signedInt[kIntegerRecords];
  types::FieldType unsignedInt[kIntegerRecords];
  types::FieldType text[kTextRecords];
  types::FieldType decimal[kDecimalLengths][kDecimalFractions];
};

constexpr CommonRecords makeCommonRecords() {
  using namespace dbbase;
  CommonRecords r;
  setBinary(&r.null, TypeNull, 0, 0, BinaryFlag);
  setBinary(&r.boolean, TypeBoolean, 1, 0, IsBooleanFlag | BinaryFlag);
  for (std::size_t n = 0; n < kIntegerRecords; n++) {
    setBinary(&r.signedInt[n], TypeLonglong, static_cast<int64_t>(n), 0, BinaryFlag);
    setBinary(&r.unsignedInt[n], TypeLonglong, static_cast<int64_t>(n), 0,
              UnsignedFlag | BinaryFlag);
  }
  for (std::size_t n = 0; n < kTextRecords; n++) {
    setText(&r.text[n], static_cast<int64_t>(n), kCommonCharset, kCommonCollation);
  }
  for (std::size_t n = 0; n < kDecimalLengths; n++) {
    for (std::size_t f = 0; f < kDecimalFractions; f++) {
      setBinary(&r.decimal[n][f], TypeNewDecimal, static_cast<int64_t>(n), static_cast<int64_t>(f),
                BinaryFlag);
    }
  }
  return r;
}

constinit const CommonRecords kCommon = makeCommonRecords();

// Equal texts, by storage first.
[[gnu::always_inline]] inline bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

}  // namespace

std::string BinaryLiteral::String() const {
  if (bytes.empty()) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 + bytes.size() * 2);
  out.append("0x");
  for (unsigned char c : bytes) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
  }
  return out;
}

std::string BinaryLiteral::ToBitLiteralString(bool trimLeadingZeros) const {
  if (bytes.empty()) return "b''";
  std::string out;
  out.reserve(3 + bytes.size() * 8);
  out.append("b'");
  for (unsigned char c : bytes) {
    for (int bit = 7; bit >= 0; bit--) out.push_back(((c >> bit) & 1) ? '1' : '0');
  }
  if (trimLeadingZeros) {
    size_t one = out.find('1', 2);
    size_t keep = one == std::string::npos ? out.size() - 1 : one;
    out.erase(2, keep - 2);
  }
  out.push_back('\'');
  return out;
}

void Datum::SetValue(const Value& value) {
  const Value::Variant& v = value.v;
  switch (v.index()) {
    case alt<std::monostate>():
      return SetNull();
    case alt<bool>():
      return SetInt64(*std::get_if<bool>(&v) ? 1 : 0);
    case alt<int64_t>():
      return SetInt64(*std::get_if<int64_t>(&v));
    case alt<uint64_t>():
      return SetUint64(*std::get_if<uint64_t>(&v));
    case alt<float>():
      return SetFloat32(*std::get_if<float>(&v));
    case alt<double>():
      return SetFloat64(*std::get_if<double>(&v));
    case alt<std::string_view>():
      return SetString(*std::get_if<std::string_view>(&v));
    case alt<Bytes>():
      return SetBytes(std::get_if<Bytes>(&v)->data);
    case alt<HexLiteral>():
      return SetBinaryLiteral(BinaryLiteral{std::get_if<HexLiteral>(&v)->bytes});
    case alt<BitLiteral>():
      return SetBinaryLiteral(BinaryLiteral{std::get_if<BitLiteral>(&v)->bytes});
    case alt<BinaryLiteral>():
      return SetBinaryLiteral(*std::get_if<BinaryLiteral>(&v));
    case alt<MyDecimal*>(): {
      // No decimal behind the reference: nothing to hold.
      MyDecimal* d = *std::get_if<MyDecimal*>(&v);
      return d != nullptr ? SetMysqlDecimal(d) : SetNull();
    }
    case alt<ast::ValueExpr*>():
      return SetInterface(Interface{*std::get_if<ast::ValueExpr*>(&v)});
    case alt<Interface>():
      return SetInterface(*std::get_if<Interface>(&v));
    default:  // valueless: as std::visit, which throws std::bad_variant_access
      throw std::bad_variant_access();
  }
}

Value Datum::GetValue() const {
  switch (k) {
    case KindInt64:
      return Value(GetInt64());
    case KindUint64:
      return Value(GetUint64());
    case KindFloat32:
      return Value(GetFloat32());
    case KindFloat64:
      return Value(GetFloat64());
    case KindString:
      return Value(b);
    case KindBytes:
      return Value(Bytes{b});
    case KindBinaryLiteral:
      return Value(BinaryLiteral{b});
    case KindMysqlDecimal:
      return Value(GetMysqlDecimal());
    default:
      switch (xTag_) {
        case kExtraDecimal:
          return Value(GetMysqlDecimal());
        case kExtraInterface:
          return Value(GetInterface());
        default:
          return Value();
      }
  }
}

namespace {

template <std::size_t I>
using InterfaceAlt = std::variant_alternative_t<I, decltype(Interface::v)>;

template <std::size_t I>
Interface interfaceOf(uint64_t bits) {
  using T = InterfaceAlt<I>;
  if constexpr (std::is_pointer_v<T>) {
    return Interface{std::bit_cast<T>(bits)};
  } else {
    return Interface{T(static_cast<T>(bits))};
  }
}

template <std::size_t... I>
Interface unpackInterface(uint8_t alt, uint64_t bits, std::index_sequence<I...>) {
  Interface out;
  ((alt == I ? (void)(out = interfaceOf<I>(bits)) : (void)0), ...);
  return out;
}

}  // namespace

void LiteralDatum::setHeld(Arena& arena, const Datum& d) {
  if (!inWord()) {
    *held() = d;
  } else {
    w_ = std::bit_cast<uint64_t>(arena.New<Datum>(d));
  }
}

void LiteralDatum::SetValue(Arena& arena, const Value& v) {
  Datum d = Get();
  d.SetValue(v);
  Set(arena, d);
}

void LiteralDatum::SetString(Arena& arena, std::string_view s) {
  Datum d = Get();
  d.SetString(s);
  Set(arena, d);
}

void LiteralDatum::SetNull() {
  if (inWord()) {
    w_ &= ~uint64_t{0xFE};
  } else {
    held()->SetNull();
  }
}

void LiteralDatum::SetHolderWord(int32_t h) {
  if (!inWord()) {
    held()->HolderWord = h;
    return;
  }
  if (h < -(1 << 23) || h >= (1 << 23)) throw std::length_error("literal holder word too wide");
  w_ = (w_ & ~uint64_t{0xFFFFFF00}) | (uint64_t{static_cast<uint32_t>(h) & 0xFFFFFF} << 8);
}

void LiteralDatum::CloneHeld(Arena& arena) {
  if (!inWord()) w_ = std::bit_cast<uint64_t>(arena.New<Datum>(*held()));
}

Interface Datum::GetInterface() const {
  if (xTag_ != kExtraInterface) return Interface{};
  return unpackInterface(xAlt_, static_cast<uint64_t>(i),
                         std::make_index_sequence<std::variant_size_v<decltype(Interface::v)>>());
}

void Datum::SetInterface(Interface v) {
  k = KindInterface;
  xTag_ = kExtraInterface;
  xAlt_ = static_cast<uint8_t>(v.v.index());
  i = std::visit(
      [](auto a) -> int64_t {
        if constexpr (std::is_pointer_v<decltype(a)>) {
          return std::bit_cast<int64_t>(a);
        } else {
          return static_cast<int64_t>(a);
        }
      },
      v.v);
}

Result<std::string_view> ParseHexStr(Arena& arena, std::string_view s) {
  if (s.empty()) return Unexpected(errors::Errorf("解析十六进制字面量时遇到无效的空字符串"));
  std::string_view digits;
  bool padFront = false;
  if (s[0] == 'x' || s[0] == 'X') {
    digits = trimQuotes(s.substr(1));
    if (digits.size() % 2 != 0) {
      return Unexpected(
          errors::Errorf("无效的十六进制格式，必须是偶数位数，但实际上是 %d", digits.size()));
    }
  } else if (s.starts_with("0x")) {
    digits = s.substr(2);
    padFront = digits.size() % 2 != 0;
  } else {
    return Unexpected(errors::Errorf("无效的十六进制格式 %s", s));
  }
  if (digits.empty()) return std::string_view();

  const size_t n = (digits.size() + (padFront ? 1 : 0)) / 2;
  char* out = arena.NewArray<char>(n);
  size_t at = 0;
  size_t j = 0;
  if (padFront) {
    int lo = hexValue(digits[0]);
    if (lo < 0) return Unexpected(invalidHexByte(digits[0]));
    out[at++] = static_cast<char>(lo);
    j = 1;
  }
  for (; j < digits.size(); j += 2) {
    int hi = hexValue(digits[j]);
    if (hi < 0) return Unexpected(invalidHexByte(digits[j]));
    int lo = hexValue(digits[j + 1]);
    if (lo < 0) return Unexpected(invalidHexByte(digits[j + 1]));
    out[at++] = static_cast<char>((hi << 4) | lo);
  }
  return std::string_view(out, n);
}

Result<std::string_view> ParseBitStr(Arena& arena, std::string_view s) {
  if (s.empty()) return Unexpected(errors::Errorf("解析位类型时遇到无效的空字符串"));
  std::string_view digits;
  if (s[0] == 'b' || s[0] == 'B') {
    digits = trimQuotes(s.substr(1));
  } else if (s.starts_with("0b")) {
    digits = s.substr(2);
  } else {
    return Unexpected(errors::Errorf("无效的位类型格式 %s", s));
  }
  if (digits.empty()) return ZeroBinaryLiteral.bytes;

  // Padded on the left with zeros to whole bytes.
  const size_t pad = (8 - digits.size() % 8) % 8;
  const size_t n = (digits.size() + pad) / 8;
  char* out = arena.NewArray<char>(n);
  for (size_t byte = 0; byte < n; byte++) {
    unsigned v = 0;
    bool ok = true;
    char group[8];
    for (size_t bit = 0; bit < 8; bit++) {
      size_t pos = byte * 8 + bit;  // in the padded text
      char c = pos < pad ? '0' : digits[pos - pad];
      group[bit] = c;
      if (c != '0' && c != '1') ok = false;
      v = (v << 1) | (c == '1' ? 1u : 0u);
    }
    if (!ok) {
      return Unexpected(errors::Errorf("strconv.ParseUint: parsing %q: invalid syntax",
                                       std::string_view(group, 8)));
    }
    out[byte] = static_cast<char>(v);
  }
  return std::string_view(out, n);
}

void DefaultTypeForValue(const Value& value, types::FieldType* tp, std::string_view charset,
                         std::string_view collate) {
  using namespace dbbase;
  auto binary = [tp](uint8_t code, int64_t flen, int64_t decimal, uint64_t flags) {
    setBinary(tp, code, flen, decimal, flags);
  };
  const Value::Variant& v = value.v;
  switch (v.index()) {
    case alt<std::monostate>():
      return binary(TypeNull, 0, 0, BinaryFlag);
    case alt<bool>():
      return binary(TypeBoolean, 1, 0, IsBooleanFlag | BinaryFlag);
    case alt<int64_t>():
      return binary(TypeLonglong, signedLength(*std::get_if<int64_t>(&v)), 0, BinaryFlag);
    case alt<uint64_t>():
      return binary(TypeLonglong, digitCount(*std::get_if<uint64_t>(&v)), 0,
                    UnsignedFlag | BinaryFlag);
    case alt<float>():
      return binary(TypeFloat, plainFloatLength(*std::get_if<float>(&v)), -1, BinaryFlag);
    case alt<double>():
      return binary(TypeDouble, plainFloatLength(*std::get_if<double>(&v)), -1, BinaryFlag);
    case alt<std::string_view>():
      return setText(tp, static_cast<int64_t>(std::get_if<std::string_view>(&v)->size()), charset,
                     collate);
    case alt<Bytes>():
      return binary(TypeBlob, static_cast<int64_t>(std::get_if<Bytes>(&v)->data.size()), -1,
                    BinaryFlag);
    case alt<HexLiteral>():
      return binary(TypeVarString,
                    3 * static_cast<int64_t>(std::get_if<HexLiteral>(&v)->bytes.size()), 0,
                    UnsignedFlag | BinaryFlag);
    case alt<BitLiteral>():
      return binary(TypeVarString, static_cast<int64_t>(std::get_if<BitLiteral>(&v)->bytes.size()),
                    0, BinaryFlag);
    case alt<BinaryLiteral>():
      binary(TypeBit, 8 * static_cast<int64_t>(std::get_if<BinaryLiteral>(&v)->bytes.size()), 0,
             UnsignedFlag);
      tp->DelFlag(BinaryFlag);
      return;
    case alt<MyDecimal*>(): {
      const MyDecimal* d = *std::get_if<MyDecimal*>(&v);
      if (d == nullptr) return binary(TypeNull, 0, 0, BinaryFlag);  // held as NULL by SetValue
      return binary(TypeNewDecimal, static_cast<int64_t>(d->StringLength()), d->digitsFrac,
                    BinaryFlag);
    }
    default:  // a literal node or another held value
      tp->SetType(TypeUnspecified);
      tp->SetFlen(-1);
      tp->SetDecimal(-1);
      return;
  }
}

const types::FieldType* CommonDefaultType(const Value& value, std::string_view charset,
                                          std::string_view collate) {
  const Value::Variant& v = value.v;
  switch (v.index()) {
    case alt<std::monostate>():
      return &kCommon.null;
    case alt<bool>():
      return &kCommon.boolean;
    case alt<int64_t>():
      return &kCommon.signedInt[signedLength(*std::get_if<int64_t>(&v))];
    case alt<uint64_t>():
      return &kCommon.unsignedInt[digitCount(*std::get_if<uint64_t>(&v))];
    case alt<std::string_view>(): {
      const std::size_t n = std::get_if<std::string_view>(&v)->size();
      if (n < kTextRecords && charset == kCommonCharset && collate == kCommonCollation) {
        return &kCommon.text[n];
      }
      return nullptr;
    }
    case alt<MyDecimal*>(): {
      const MyDecimal* d = *std::get_if<MyDecimal*>(&v);
      if (d == nullptr) return &kCommon.null;  // held as NULL by SetValue
      if (d->digitsFrac < 0 || static_cast<std::size_t>(d->digitsFrac) >= kDecimalFractions) {
        return nullptr;
      }
      const std::size_t n = d->StringLength();
      return n < kDecimalLengths ? &kCommon.decimal[n][d->digitsFrac] : nullptr;
    }
    default:
      return nullptr;
  }
}

bool IsDefaultLiteral(const Datum& d, const types::FieldType& tp, std::string_view charset,
                      std::string_view collate) {
  using namespace dbbase;
  if (d.ExtraIndex() != 0) return false;
  // What SetValue leaves untouched keeps a fresh Datum's zero.
  const bool noBytes = d.b.data() == nullptr && d.b.size() == 0;
  // The records made once for an integer or text of d's length are the
  // constructor's.
  if (noBytes && d.k == KindInt64 && &tp == &kCommon.signedInt[signedLength(d.i)]) return true;
  if (d.k == KindString && d.i == 0 && d.b.size() < kTextRecords &&
      &tp == &kCommon.text[d.b.size()] && charset == kCommonCharset &&
      collate == kCommonCollation) {
    return true;
  }
  if (!tp.HasOnlyBasicFields()) return false;
  // The record setBinary gives a fresh record, field for field.
  auto binary = [&tp](uint8_t code, int64_t decimal, uint64_t flags) {
    return tp.GetType() == code && tp.GetFlag() == flags && tp.GetDecimal() == decimal &&
           sameText(tp.GetCharset(), "binary") && sameText(tp.GetCollate(), "binary");
  };
  switch (d.k) {
    case KindNull:
      return d.i == 0 && noBytes && binary(TypeNull, 0, BinaryFlag) && tp.GetFlen() == 0;
    case KindInt64:
      return noBytes && binary(TypeLonglong, 0, BinaryFlag) && tp.GetFlen() == signedLength(d.i);
    case KindUint64:
      return noBytes && binary(TypeLonglong, 0, UnsignedFlag | BinaryFlag) &&
             tp.GetFlen() == digitCount(d.GetUint64());
    case KindFloat32: {
      const float f = d.GetFloat32();
      return noBytes && d.i == std::bit_cast<int64_t>(static_cast<double>(f)) &&
             binary(TypeFloat, -1, BinaryFlag) && tp.GetFlen() == plainFloatLength(f);
    }
    case KindFloat64:
      return noBytes && binary(TypeDouble, -1, BinaryFlag) &&
             tp.GetFlen() == plainFloatLength(d.GetFloat64());
    case KindString:
      return d.i == 0 && tp.GetType() == TypeVarString && tp.GetFlag() == 0 &&
             tp.GetFlen() == static_cast<int64_t>(d.b.size()) && tp.GetDecimal() == -1 &&
             sameText(tp.GetCharset(), charset) && sameText(tp.GetCollate(), collate);
    case KindBytes:
      return d.i == 0 && binary(TypeBlob, -1, BinaryFlag) &&
             tp.GetFlen() == static_cast<int64_t>(d.b.size());
    default:
      return false;
  }
}

}  // namespace quorin::common::valueop
