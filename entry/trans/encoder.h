// The binary message of requests and answers: 32-bit little-endian words, a
// header of the format version and the total length, then tagged values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors/error.h"

namespace quorin::entry::trans {

inline constexpr int32_t kFormatVersion = 250201;

// Value kinds, the top four bits of a tag word.
inline constexpr int32_t kKindInt = 1;
inline constexpr int32_t kKindString = 2;
inline constexpr int32_t kKindBool = 3;
inline constexpr int32_t kKindNull = 4;
inline constexpr int32_t kKindIntArray = 5;
inline constexpr int32_t kKindInt64 = 6;

// Longest string (bytes) or int array (elements): the low 28 bits of a tag.
inline constexpr uint32_t kMaxValueLength = (1u << 28) - 1;

// Appends values to a growable buffer. Writes fail only when the buffer
// cannot grow or a length does not fit its tag.
class Encoder {
 public:
  // An empty buffer, without header; see NewEncoder.
  Encoder() = default;

  Status WriteIntValue(int32_t v);
  Status WriteInt(int32_t v);
  Status WriteInt64(int64_t v);
  Status WriteString(std::string_view s);
  Status WriteBool(bool b);
  Status WriteNull();
  // Keeps the low 32 bits of each element.
  Status WriteIntArray(std::span<const int64_t> list);

  // Puts the buffer's length into bytes 4 to 7 and hands the buffer over.
  Result<std::vector<uint8_t>> Bytes() &&;

 private:
  template <class F>
  Status Append(F&& f);
  void PutWord(uint32_t w);

  std::vector<uint8_t> buf;
};

// A writer whose buffer holds the version word and a length word 0.
Encoder NewEncoder();

// Reads values from message bytes; never reads outside them.
class Decoder {
 public:
  explicit Decoder(std::span<const uint8_t> bytes) : buf(bytes) {}

  Result<int32_t> readIntValue();
  // The words at positions 0 and 4.
  Result<int32_t> readVersion();
  Result<int32_t> readLength();
  Result<int32_t> readInt();
  // A string value, or the empty text for a null value.
  Result<std::string> readString();
  Result<int64_t> readInt64();

  size_t Position() const { return idx; }

 private:
  // The kind of the tag word read next.
  Result<int32_t> readKind();

  std::span<const uint8_t> buf;
  size_t idx = 0;
};

}  // namespace quorin::entry::trans
