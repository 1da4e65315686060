// Literal values: the tagged value holder Datum, the byte-literal kinds and
// the value type that literal constructors take.
//
// Everything here is trivially copyable and destructible, so it lives inside
// arena nodes. Byte strings are views: their bytes must live as long as the
// request (the request text, static text or arena memory).
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/types/field_type.h"
#include "common/valueop/my_decimal.h"

namespace quorin::common::valueop {

// Datum kinds.
inline constexpr uint8_t KindNull = 0;
inline constexpr uint8_t KindInt64 = 1;
inline constexpr uint8_t KindUint64 = 2;
inline constexpr uint8_t KindFloat32 = 3;
inline constexpr uint8_t KindFloat64 = 4;
inline constexpr uint8_t KindString = 5;
inline constexpr uint8_t KindBytes = 6;
inline constexpr uint8_t KindBinaryLiteral = 7;
inline constexpr uint8_t KindMysqlDecimal = 8;
inline constexpr uint8_t KindMysqlTime = 13;
inline constexpr uint8_t KindInterface = 14;
inline constexpr uint8_t KindMinNotNull = 15;
inline constexpr uint8_t KindMaxValue = 16;
inline constexpr uint8_t KindRaw = 17;
inline constexpr uint8_t KindMysqlJSON = 18;

// The bytes of a bit, hexadecimal or binary literal.
struct BinaryLiteral {
  std::string_view bytes;

  // "0x" and two lower-case hex digits per byte; empty for no bytes.
  std::string String() const;
  std::string_view ToString() const { return bytes; }
  // b'..' with eight binary digits per byte, most significant first; with
  // trimLeadingZeros the leading zeros go (leaving "0"). b'' for no bytes.
  std::string ToBitLiteralString(bool trimLeadingZeros) const;
};

// Made from x'..' or 0x.. text.
struct HexLiteral {
  std::string_view bytes;
  std::string_view ToString() const { return bytes; }
};

// Made from b'..' or 0b.. text.
struct BitLiteral {
  std::string_view bytes;
  std::string_view ToString() const { return bytes; }
};

inline constexpr BinaryLiteral ZeroBinaryLiteral{};

// A byte string (not text).
struct Bytes {
  std::string_view data;
};

// A value of a type no other kind holds: integers of other widths, an opaque
// node, or a field type (the target of CONVERT(x, type)).
struct Interface {
  std::variant<int8_t, int16_t, int32_t, uint8_t, uint16_t, uint32_t, const ast::Node*,
               const types::FieldType*>
      v;
};

// A value handed to SetValue or a literal constructor. The alternative decides
// the kind: none 0, bool 1 (0 or 1), int64 1, uint64 2, float 3, double 4,
// text 5, Bytes 6, the three byte literals 7, decimal 8, anything else 14. A
// literal node is taken as it is by the literal constructor.
class Value {
 public:
  using Variant =
      std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string_view, Bytes,
                   HexLiteral, BitLiteral, BinaryLiteral, MyDecimal*, ast::ValueExpr*, Interface>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v(b) {}
  // Machine-sized and 64-bit signed integers.
  Value(int n) : v(int64_t{n}) {}
  Value(long n) : v(int64_t{n}) {}
  Value(long long n) : v(int64_t{n}) {}
  Value(unsigned long n) : v(uint64_t{n}) {}
  Value(unsigned long long n) : v(uint64_t{n}) {}
  Value(float f) : v(f) {}
  Value(double d) : v(d) {}
  Value(std::string_view s) : v(s) {}
  Value(const char* s) : v(std::string_view(s)) {}
  Value(Bytes b) : v(b) {}
  Value(HexLiteral h) : v(h) {}
  Value(BitLiteral b) : v(b) {}
  Value(BinaryLiteral b) : v(b) {}
  Value(MyDecimal* d) : v(d) {}
  Value(ast::ValueExpr* node) : v(node) {}
  Value(Interface i) : v(i) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(v); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T& As() const {
    return std::get<T>(v);
  }

  Variant v;
};

class Datum {
 public:
  uint8_t Kind() const { return k; }

  int64_t GetInt64() const { return i; }
  void SetInt64(int64_t n) {
    k = KindInt64;
    setBits(n);
  }
  uint64_t GetUint64() const { return static_cast<uint64_t>(i); }
  void SetUint64(uint64_t n) {
    k = KindUint64;
    setBits(static_cast<int64_t>(n));
  }
  // Kept widened to 64 bits.
  float GetFloat32() const { return static_cast<float>(GetFloat64()); }
  void SetFloat32(float f) {
    setBits(std::bit_cast<int64_t>(static_cast<double>(f)));
    k = KindFloat32;
  }
  double GetFloat64() const { return std::bit_cast<double>(i); }
  void SetFloat64(double d) {
    k = KindFloat64;
    setBits(std::bit_cast<int64_t>(d));
  }
  std::string_view GetString() const { return b; }
  void SetString(std::string_view s) {
    k = KindString;
    b = s;
  }
  void SetBytesAsString(std::string_view bytes) { SetString(bytes); }
  std::string_view GetBytes() const { return b; }
  void SetBytes(std::string_view bytes) {
    k = KindBytes;
    b = bytes;
  }
  BinaryLiteral GetBinaryLiteral() const { return BinaryLiteral{b}; }
  void SetBinaryLiteral(BinaryLiteral lit) {
    k = KindBinaryLiteral;
    b = lit.bytes;
  }
  // Null unless the kind is KindMysqlDecimal.
  MyDecimal* GetMysqlDecimal() const {
    return xTag_ == kExtraDecimal ? std::bit_cast<MyDecimal*>(i) : nullptr;
  }
  void SetMysqlDecimal(MyDecimal* d) {
    k = KindMysqlDecimal;
    xTag_ = kExtraDecimal;
    i = std::bit_cast<int64_t>(d);
  }
  Interface GetInterface() const;
  void SetInterface(Interface v);
  void SetNull() {
    k = KindNull;
    if (xTag_ != kExtraNone) i = 0;
    xTag_ = kExtraNone;
  }
  // What is held in the integer's place: 0 nothing, 1 a decimal, 2 an
  // Interface value (kept across kind changes that leave the integer alone,
  // until SetNull).
  uint8_t ExtraIndex() const { return xTag_; }

  // Chooses the kind from the value's type (see Value). A literal node is kept
  // as an opaque value (kind 14).
  void SetValue(const Value& v);
  // By kind: the integer, float, text, byte string, BinaryLiteral (for every
  // byte literal) or decimal; for other kinds the value held beside (none).
  Value GetValue() const;

  // The kind, the integer or float bits (or the decimal or Interface value,
  // with its alternative in the kind's word), the bytes.
  uint8_t k = KindNull;

 private:
  static constexpr uint8_t kExtraNone = 0;
  static constexpr uint8_t kExtraDecimal = 1;
  static constexpr uint8_t kExtraInterface = 2;
  uint8_t xTag_ = kExtraNone;
  // The alternative of an Interface value.
  uint8_t xAlt_ = 0;

 public:
  // Four bytes that travel with the value for its holder (a literal node
  // keeps its projection offset here, in the padding of the kind's word).
  int32_t HolderWord = 0;
  // The integer or float bits; the decimal pointer or the Interface value's
  // bits while ExtraIndex is not 0.
  int64_t i = 0;
  std::string_view b;

 private:
  // An integer in i: whatever was held there is gone.
  void setBits(int64_t n) {
    xTag_ = kExtraNone;
    i = n;
  }
};
static_assert(sizeof(Datum) == 32);

// The datum of a literal node, in one word. NULL and the integers of 32 bits
// (with a holder word of 24 bits) are held in the word itself; any other datum
// lives in the arena, held by the node alone (a copy of the node clones it).
// It reads as the Datum it holds; writes that may need room take the arena.
class LiteralDatum {
 public:
  uint8_t Kind() const {
    return inWord() ? static_cast<uint8_t>((w_ >> 1) & 0x7F) : held()->Kind();
  }
  int64_t GetInt64() const { return inWord() ? wordValue() : held()->GetInt64(); }
  uint64_t GetUint64() const { return static_cast<uint64_t>(GetInt64()); }
  float GetFloat32() const { return Get().GetFloat32(); }
  double GetFloat64() const { return Get().GetFloat64(); }
  std::string_view GetString() const { return inWord() ? std::string_view() : held()->b; }
  std::string_view GetBytes() const { return GetString(); }
  BinaryLiteral GetBinaryLiteral() const { return BinaryLiteral{GetString()}; }
  MyDecimal* GetMysqlDecimal() const { return inWord() ? nullptr : held()->GetMysqlDecimal(); }
  Interface GetInterface() const { return Get().GetInterface(); }
  uint8_t ExtraIndex() const { return inWord() ? 0 : held()->ExtraIndex(); }
  Value GetValue() const { return Get().GetValue(); }
  int32_t HolderWord() const {
    return inWord() ? static_cast<int32_t>(static_cast<uint32_t>(w_) & 0xFFFFFF00) >> 8
                    : held()->HolderWord;
  }

  // The datum held.
  Datum Get() const {
    if (!inWord()) return *held();
    Datum d;
    d.k = Kind();
    d.i = wordValue();
    d.HolderWord = HolderWord();
    return d;
  }
  operator Datum() const { return Get(); }
  // The arena's datum when the value is not held in the word, else null.
  const Datum* Held() const { return inWord() ? nullptr : held(); }

  // Holds d.
  void Set(Arena& arena, const Datum& d) {
    uint64_t w = 0;
    if (toWord(d, w)) {
      w_ = w;
    } else {
      setHeld(arena, d);
    }
  }
  // As Datum::SetValue on the datum held.
  void SetValue(Arena& arena, const Value& v);
  void SetString(Arena& arena, std::string_view s);
  // As Datum::SetNull; keeps the holder word.
  void SetNull();
  // A value beyond 24 bits in a datum held in the word is a broken invariant
  // (std::length_error): only literals held in the arena carry such words.
  void SetHolderWord(int32_t h);
  // After a copy of its node: the arena's datum becomes the copy's own.
  void CloneHeld(Arena& arena);

 private:
  // Bit 0 set: the datum is in the word (bits 1-7 the kind, 8-31 the holder
  // word, 32-63 the integer); else the word is the arena datum's address.
  static constexpr uint64_t kInWord = 1;

  bool inWord() const { return (w_ & kInWord) != 0; }
  Datum* held() const { return std::bit_cast<Datum*>(w_); }
  int64_t wordValue() const {
    const uint32_t v = static_cast<uint32_t>(w_ >> 32);
    return ((w_ >> 1) & 0x7F) == KindUint64 ? int64_t{v} : int64_t{static_cast<int32_t>(v)};
  }
  // Whether d fits the word; its word then.
  static bool toWord(const Datum& d, uint64_t& w) {
    if (d.ExtraIndex() != 0 || !d.b.empty() || d.HolderWord < -(1 << 23) ||
        d.HolderWord >= (1 << 23)) {
      return false;
    }
    uint64_t value = 0;
    switch (d.Kind()) {
      case KindNull:
      case KindInt64:
        if (d.i < INT32_MIN || d.i > INT32_MAX) return false;
        value = static_cast<uint32_t>(static_cast<int32_t>(d.i));
        break;
      case KindUint64:
        if (static_cast<uint64_t>(d.i) > UINT32_MAX) return false;
        value = static_cast<uint64_t>(d.i);
        break;
      default:
        return false;
    }
    w = kInWord | (uint64_t{d.Kind()} << 1) |
        (uint64_t{static_cast<uint32_t>(d.HolderWord) & 0xFFFFFF} << 8) | (value << 32);
    return true;
  }
  // Holds d in the arena (in the datum held already, if any).
  void setHeld(Arena& arena, const Datum& d);

  uint64_t w_ = kInWord;
};
static_assert(sizeof(LiteralDatum) == 8);

// Decodes x'..', X'..' (an even number of digits) or 0x.. (odd counts get a
// leading 0) text into bytes in the arena.
Result<std::string_view> ParseHexStr(Arena& arena, std::string_view s);
// Decodes b'..', B'..' or 0b.. text into bytes in the arena, the digits padded
// on the left to whole bytes.
Result<std::string_view> ParseBitStr(Arena& arena, std::string_view s);

// Fills tp for value: type code, length, decimals, charset and collation
// (charset and collate for text values) and adds the value's flags.
void DefaultTypeForValue(const Value& value, types::FieldType* tp, std::string_view charset,
                         std::string_view collate);

// The record DefaultTypeForValue gives a fresh record for value when it is
// one of the records made once for the commonest literals (NULL, booleans,
// integers, short decimals, short text in utf8mb4 / utf8mb4_bin), else null. The record is
// read-only and lives as long as the program.
const types::FieldType* CommonDefaultType(const Value& value, std::string_view charset,
                                          std::string_view collate);

// Whether a literal node holding d and typed tp is what the literal
// constructor makes of d's value (the datum SetValue leaves in a fresh Datum,
// the record DefaultTypeForValue gives a fresh record), for null, integer,
// float, text and byte-string datums; false for the other kinds.
bool IsDefaultLiteral(const Datum& d, const types::FieldType& tp, std::string_view charset,
                      std::string_view collate);

}  // namespace quorin::common::valueop
