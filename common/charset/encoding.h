// Text encodings: how the bytes of a charset are cut into characters,
// whether they are valid, and how they convert to and from UTF-8.
//
// Five shared instances exist from load on (UTF-8 serving utf8 and utf8mb4,
// latin1, ASCII, binary and GBK); they hold no per-call state and are used by
// any number of threads at once. Only GBK converts bytes; the others validate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/errors/coded_error.h"
#include "common/errors/error.h"

namespace quorin::common::charset {

// What Foreach and Transform do, as bits.
using Op = int16_t;
// Convert from UTF-8 into the charset; units are cut as UTF-8 characters.
inline constexpr Op opFromUTF8 = 1;
// Convert from the charset into UTF-8; a unit decoding to U+FFFD is invalid.
inline constexpr Op opToUTF8 = 2;
// Stop at the first invalid unit.
inline constexpr Op opTruncateTrim = 4;
// Write "?" in place of each invalid unit.
inline constexpr Op opTruncateReplace = 8;
// Write the source bytes of each unit.
inline constexpr Op opCollectFrom = 16;
// Write the converted bytes of each unit.
inline constexpr Op opCollectTo = 32;
// Report no error.
inline constexpr Op opSkipError = 64;

inline constexpr Op OpReplaceNoErr = opFromUTF8 | opTruncateReplace | opCollectFrom | opSkipError;
inline constexpr Op OpReplace = opFromUTF8 | opTruncateReplace | opCollectFrom;
inline constexpr Op OpEncode = opFromUTF8 | opTruncateTrim | opCollectTo;
inline constexpr Op OpEncodeNoErr = OpEncode | opSkipError;
inline constexpr Op OpEncodeReplace = opFromUTF8 | opTruncateReplace | opCollectTo;
inline constexpr Op OpDecode = opToUTF8 | opTruncateTrim | opCollectTo;
inline constexpr Op OpDecodeNoErr = OpDecode | opSkipError;
inline constexpr Op OpDecodeReplace = opToUTF8 | opTruncateReplace | opCollectTo;

enum EncodingTp : int8_t {
  EncodingTpNone = 0,
  EncodingTpUTF8 = 1,
  EncodingTpUTF8MB3Strict = 2,
  EncodingTpASCII = 3,
  EncodingTpLatin1 = 4,
  EncodingTpBin = 5,
  EncodingTpGBK = 6,
};

// A non-owning reference to the per-unit callback of Foreach: called with the
// unit's source bytes, its converted bytes and whether it is valid; answering
// false stops the walk.
class ForeachFn {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, ForeachFn> &&
           std::is_invocable_r_v<bool, F&, std::string_view, std::string_view, bool>)
      ForeachFn(F&& f)  // NOLINT: implicit, like a function reference
      : obj_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* o, std::string_view from, std::string_view to, bool ok) {
          return (*static_cast<std::remove_reference_t<F>*>(o))(from, to, ok);
        }) {}

  bool operator()(std::string_view from, std::string_view to, bool ok) const {
    return call_(obj_, from, to, ok);
  }

 private:
  void* obj_;
  bool (*call_)(void*, std::string_view, std::string_view, bool);
};

// Transform's answer when the caller passes no buffer: the input itself when
// nothing had to change, else a buffer of its own.
class Transformed {
 public:
  Transformed() = default;
  static Transformed Input(std::string_view src) {
    Transformed t;
    t.input_ = src;
    return t;
  }
  static Transformed Own(std::string buf) {
    Transformed t;
    t.buf_ = std::move(buf);
    t.owned_ = true;
    return t;
  }

  std::string_view bytes() const { return owned_ ? std::string_view(buf_) : input_; }
  // Whether bytes() is the caller's input (no copy was made).
  bool IsInput() const { return !owned_; }
  std::string str() const { return std::string(bytes()); }

 private:
  std::string_view input_;
  std::string buf_;
  bool owned_ = false;
};

class Encoding {
 public:
  constexpr Encoding() = default;
  Encoding(const Encoding&) = delete;
  Encoding& operator=(const Encoding&) = delete;

  // Calls fn once per unit of src until it answers false.
  virtual void Foreach(std::string_view src, Op op, ForeachFn fn) const = 0;
  virtual bool IsValid(std::string_view src) const = 0;
  // Byte length of the multi-byte character at the start of text, 0 for none.
  virtual int MbLen(std::string_view text) const = 0;
  virtual std::string_view Name() const = 0;
  // The first unit of src (a prefix of it).
  virtual std::string_view Peek(std::string_view src) const = 0;
  virtual std::string ToLower(std::string_view text) const = 0;
  virtual std::string ToUpper(std::string_view text) const = 0;
  virtual EncodingTp Tp() const = 0;
  // Converts src as op says into dest (emptied first). The answer is either
  // src itself (dest untouched) or the bytes of dest, and the error of the
  // first invalid unit (none with opSkipError).
  virtual std::pair<std::string_view, quorin::Error> Transform(std::string& dest,
                                                               std::string_view src,
                                                               Op op) const = 0;
  // The same without a caller buffer.
  std::pair<Transformed, quorin::Error> Transform(std::string_view src, Op op) const;

 protected:
  constexpr ~Encoding() = default;
};

// The shared instances.
extern const Encoding& EncodingUTF8Impl;
extern const Encoding& EncodingLatin1Impl;
extern const Encoding& EncodingASCIIImpl;
extern const Encoding& EncodingBinImpl;
extern const Encoding& EncodingGBKImpl;

// The encoding of a charset name, matched exactly: utf8mb4, utf8, gbk,
// latin1, binary, ascii. Any other name gives the binary encoding.
const Encoding* FindEncoding(std::string_view name);

// parser:1300 "Invalid %s character string: '%.64s'".
extern const errors::Error v_ErrInvalidCharacterString;

}  // namespace quorin::common::charset
