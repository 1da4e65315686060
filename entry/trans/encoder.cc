/*
 * Writes and reads the binary message as little-endian words, whatever the byte order of the host.
 * An Encoder from NewEncoder starts with the version and a zero length; the Write methods append
 * values, and Bytes fills in the length last, when it is known. A Decoder walks the same layout
 * with a position that moves past what was read, so values must be read in the order they were
 * written and with the matching method. Both sides report trouble as an error result.
 */
#include "entry/trans/encoder.h"

#include <limits>
#include <new>
#include <stdexcept>

#include "common/convert/result.h"
#include "common/errors/errors.h"

namespace quorin::entry::trans {

namespace errors = common::errors;

namespace {

// The kind sits above the low 28 bits: kind 2 with length 5 gives 536870912 + 5 = 536870917. A
// longer length would spill into the kind, so callers check it against kMaxValueLength first.
uint32_t Tag(int32_t kind, uint32_t length) { return (static_cast<uint32_t>(kind) << 28) | length; }

}  // namespace

void Encoder::PutWord(uint32_t w) {
  // Byte by byte: GCC 12 at -O3 takes a range insert into an empty vector
  // for an overflow (-Wstringop-overflow, a false positive).
  for (int shift = 0; shift < 32; shift += 8) buf.push_back(static_cast<uint8_t>(w >> shift));
}

// Runs one write and turns the two exceptions a growing vector can raise into a Status. Nothing is
// rolled back, so after an error the buffer may end in part of a value.
template <class F>
Status Encoder::Append(F&& f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    return errors::New("encoder buffer cannot grow");
  } catch (const std::length_error&) {
    return errors::New("encoder buffer cannot grow");
  }
  return Status::OK();
}

// Writes no tag, so it has to be read back with readIntValue, not readInt.
Status Encoder::WriteIntValue(int32_t v) {
  return Append([&] { PutWord(static_cast<uint32_t>(v)); });
}

Status Encoder::WriteInt(int32_t v) {
  return Append([&] {
    PutWord(Tag(kKindInt, 0));
    PutWord(static_cast<uint32_t>(v));
  });
}

Status Encoder::WriteInt64(int64_t v) {
  return Append([&] {
    PutWord(Tag(kKindInt64, 0));
    auto u = static_cast<uint64_t>(v);
    // Low word first, as readInt64 expects: 4294967301, which is 2^32 + 5, becomes the words 5 and
    // 1.
    PutWord(static_cast<uint32_t>(u));
    PutWord(static_cast<uint32_t>(u >> 32));
  });
}

Status Encoder::WriteString(std::string_view s) {
  if (s.size() > kMaxValueLength) {
    return errors::Errorf("string length %d exceeds %d bytes", s.size(), kMaxValueLength);
  }
  return Append([&] {
    // Room for tag and text at once, so the buffer grows at most one time. The text is not padded,
    // and the next word may start at any offset.
    buf.reserve(buf.size() + 4 + s.size());
    PutWord(Tag(kKindString, static_cast<uint32_t>(s.size())));
    buf.insert(buf.end(), s.begin(), s.end());
  });
}

Status Encoder::WriteBool(bool b) {
  return Append([&] {
    PutWord(Tag(kKindBool, 0));
    // The value takes one byte, not a word, making a bool five bytes long with its tag.
    buf.push_back(b ? 1 : 0);
  });
}

Status Encoder::WriteNull() {
  return Append([&] { PutWord(Tag(kKindNull, 0)); });
}

Status Encoder::WriteIntArray(std::span<const int64_t> list) {
  if (list.size() > kMaxValueLength) {
    return errors::Errorf("int array length %d exceeds %d elements", list.size(), kMaxValueLength);
  }
  return Append([&] {
    buf.reserve(buf.size() + 4 + 4 * list.size());
    // The length counts elements, not bytes: a list of two has length 2 and takes 4 + 8 = 12
    // bytes.
    PutWord(Tag(kKindIntArray, static_cast<uint32_t>(list.size())));
    for (int64_t v : list) PutWord(static_cast<uint32_t>(v));
  });
}

Result<std::vector<uint8_t>> Encoder::Bytes() && {
  // The header alone is 8 bytes. Bytes 4 to 7 are overwritten below, so a buffer begun without
  // NewEncoder would lose data there.
  if (buf.size() < 8) return Unexpected(errors::New("encoder bytes length less than 8"));
  // readLength returns the total as a signed 32-bit number, so a larger one could not be read
  // back.
  if (buf.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return Unexpected(errors::Errorf("encoder bytes length %d exceeds %d", buf.size(),
                                     std::numeric_limits<int32_t>::max()));
  }
  auto n = static_cast<uint32_t>(buf.size());
  buf[4] = static_cast<uint8_t>(n);
  buf[5] = static_cast<uint8_t>(n >> 8);
  buf[6] = static_cast<uint8_t>(n >> 16);
  buf[7] = static_cast<uint8_t>(n >> 24);
  return std::move(buf);
}

Encoder NewEncoder() {
  Encoder e;
  (void)e.WriteIntValue(kFormatVersion);
  (void)e.WriteIntValue(0);
  return e;
}

Result<int32_t> Decoder::readIntValue() {
  // idx moves only after a check like this one, so it never passes the size and the subtraction
  // cannot wrap.
  if (buf.size() - idx < 4) return Unexpected(errors::New("EOF"));
  const uint8_t* p = buf.data() + idx;
  uint32_t w = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  idx += 4;
  return static_cast<int32_t>(w);
}

Result<int32_t> Decoder::readVersion() {
  // A successful read moves the position from 0 to 4, which is where readLength must start.
  if (idx != 0) return Unexpected(errors::New("not in start ,cannot read version"));
  return readIntValue();
}

Result<int32_t> Decoder::readLength() {
  if (idx != 4) return Unexpected(errors::New("not in start ,cannot read length"));
  return readIntValue();
}

// Drops the length bits, so readers that need them go back to the tag bytes.
Result<int32_t> Decoder::readKind() {
  QUORIN_TRY(int32_t tag, readIntValue());
  return tag >> 28;  // arithmetic: a tag with the top bit set has no kind
}

Result<int32_t> Decoder::readInt() {
  QUORIN_TRY(int32_t kind, readKind());
  if (kind != kKindInt) return Unexpected(errors::New("value is not int"));
  return readIntValue();
}

Result<std::string> Decoder::readString() {
  // Remembered because readKind returns the kind without the length.
  size_t tagAt = idx;
  QUORIN_TRY(int32_t kind, readKind());
  if (kind == kKindNull) return std::string();
  if (kind != kKindString) return Unexpected(errors::New("value is not string"));
  // Rebuilds the low 28 bits; the mask strips the kind from the top byte. Bytes 05 00 00 20 give
  // length 5.
  size_t length = static_cast<uint32_t>(buf[tagAt]) | static_cast<uint32_t>(buf[tagAt + 1]) << 8 |
                  static_cast<uint32_t>(buf[tagAt + 2]) << 16 |
                  static_cast<uint32_t>(buf[tagAt + 3] & 0x0F) << 24;
  if (buf.size() - idx < length) return Unexpected(errors::New("EOF"));
  std::string s(reinterpret_cast<const char*>(buf.data() + idx), length);
  idx += length;
  return s;
}

Result<int64_t> Decoder::readInt64() {
  QUORIN_TRY(int32_t kind, readKind());
  if (kind != kKindInt64) return Unexpected(errors::New("value is not int64"));
  if (buf.size() - idx < 8) return Unexpected(errors::New("EOF"));
  uint64_t v = 0;
  // Goes from the last byte to the first, so the first byte ends up lowest.
  for (int k = 7; k >= 0; --k) v = (v << 8) | buf[idx + k];
  idx += 8;
  return static_cast<int64_t>(v);
}

}  // namespace quorin::entry::trans
