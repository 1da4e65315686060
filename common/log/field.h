// Typed key/value fields of a log entry.
//
// A field is a view: its key, texts and pointed-to values must stay valid
// until the logging call that takes it returns (temporaries of the call's
// full expression are fine).
#pragma once

#include <chrono>
#include <complex>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/errors/error.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::log {

class textEncoder;

// A value that writes itself as an array of elements (Append* calls).
class ArrayMarshaler {
 public:
  virtual ~ArrayMarshaler() = default;
  virtual quorin::Status MarshalLogArray(textEncoder& enc) const = 0;
};

// A value that writes itself as key/value pairs (Add* calls).
class ObjectMarshaler {
 public:
  virtual ~ObjectMarshaler() = default;
  virtual quorin::Status MarshalLogObject(textEncoder& enc) const = 0;
};

enum class FieldType : uint8_t {
  Skip,
  String,
  ByteString,
  Binary,
  Bool,
  Int64,
  Uint64,
  Uintptr,
  Float64,
  Float32,
  Complex128,
  Complex64,
  Duration,
  Time,
  Error,
  Stringer,
  Array,
  Object,
  Reflected,
  Namespace,
};

struct Field {
  std::string_view key{};
  FieldType type = FieldType::Skip;
  int32_t aux = 0;  // time fields: UTC offset in seconds
  int64_t integer = 0;
  double real = 0;
  double imag = 0;
  std::string_view str{};
  const void* ptr = nullptr;

  // Writes the field by the encoder's key/value operation of its kind.
  void AddTo(textEncoder& enc) const;
};

// An absent value: prints as an empty bracket pair.
inline Field Skip() { return Field{}; }
inline Field String(std::string_view key, std::string_view v) {
  return Field{.key = key, .type = FieldType::String, .str = v};
}
inline Field ByteString(std::string_view key, std::string_view bytes) {
  return Field{.key = key, .type = FieldType::ByteString, .str = bytes};
}
// Written in standard Base64.
inline Field Binary(std::string_view key, std::string_view bytes) {
  return Field{.key = key, .type = FieldType::Binary, .str = bytes};
}
inline Field Bool(std::string_view key, bool v) {
  return Field{.key = key, .type = FieldType::Bool, .integer = v ? 1 : 0};
}
inline Field Int64(std::string_view key, int64_t v) {
  return Field{.key = key, .type = FieldType::Int64, .integer = v};
}
inline Field Int(std::string_view key, int64_t v) { return Int64(key, v); }
inline Field Uint64(std::string_view key, uint64_t v) {
  return Field{.key = key, .type = FieldType::Uint64, .integer = static_cast<int64_t>(v)};
}
inline Field Uintptr(std::string_view key, uintptr_t v) {
  return Field{.key = key, .type = FieldType::Uintptr, .integer = static_cast<int64_t>(v)};
}
inline Field Float64(std::string_view key, double v) {
  return Field{.key = key, .type = FieldType::Float64, .real = v};
}
inline Field Float32(std::string_view key, float v) {
  return Field{.key = key, .type = FieldType::Float32, .real = v};
}
inline Field Complex128(std::string_view key, std::complex<double> v) {
  return Field{.key = key, .type = FieldType::Complex128, .real = v.real(), .imag = v.imag()};
}
inline Field Complex64(std::string_view key, std::complex<float> v) {
  return Field{.key = key, .type = FieldType::Complex64, .real = v.real(), .imag = v.imag()};
}
inline Field Duration(std::string_view key, std::chrono::nanoseconds d) {
  return Field{.key = key, .type = FieldType::Duration, .integer = d.count()};
}
// A time in the local zone of the process.
Field Time(std::string_view key, std::chrono::system_clock::time_point t);
// A time with an explicit UTC offset in seconds.
inline Field TimeWithOffset(std::string_view key, std::chrono::system_clock::time_point t,
                            int32_t utcOffsetSeconds) {
  return Field{
      .key = key,
      .type = FieldType::Time,
      .aux = utcOffsetSeconds,
      .integer =
          std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count()};
}
// An error under key k; no error is an absent field.
inline Field NamedError(std::string_view key, const quorin::Error& err) {
  if (!err) return Skip();
  return Field{.key = key, .type = FieldType::Error, .ptr = err.get()};
}
// An error under the key "error".
inline Field Err(const quorin::Error& err) { return NamedError("error", err); }
// A value that prints itself as text (its %v form).
inline Field Stringer(std::string_view key, const strfmt::Formattable& v) {
  return Field{.key = key, .type = FieldType::Stringer, .ptr = &v};
}
inline Field Array(std::string_view key, const ArrayMarshaler& v) {
  return Field{.key = key, .type = FieldType::Array, .ptr = &v};
}
inline Field Object(std::string_view key, const ObjectMarshaler& v) {
  return Field{.key = key, .type = FieldType::Object, .ptr = &v};
}
// Any other value, written as its JSON encoding.
inline Field Reflect(std::string_view key, const nlohmann::json& v) {
  return Field{.key = key, .type = FieldType::Reflected, .ptr = &v};
}
// Opens a namespace: the key and "{", closed at the end of the line.
inline Field Namespace(std::string_view key) {
  return Field{.key = key, .type = FieldType::Namespace};
}

}  // namespace quorin::common::log
