// The text encoder: one log entry becomes one bracketed line.
//
//   [2025/03/14 09:26:53.123 +08:00] [WARN] [parser.cc:88] ["parser warning"] [sql=x]
//
// Parts are bracketed in a fixed order (time, level, caller, message, context,
// fields, stack); a value is quoted only when it holds a byte that would break
// the bracket form, and control bytes are escaped so an entry stays one line.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/log/field.h"

namespace quorin::common::log {

enum class Level : int8_t { Debug = -1, Info = 0, Warn = 1, Error = 2 };

// "DEBUG", "INFO", "WARN", "ERROR".
std::string_view LevelName(Level l);

// One entry as the logger hands it to the encoder.
struct Entry {
  Level level = Level::Info;
  std::chrono::system_clock::time_point time;
  int32_t utcOffset = 0;  // seconds east of UTC of the entry's zone
  bool callerDefined = false;
  std::string_view callerFile;
  int callerLine = 0;
  std::string_view message;
  std::string_view stack;  // empty unless the entry is at error level
};

// Appends the line time form "2025/03/14 09:26:53.123 +08:00" (milliseconds
// truncated) of t in the zone utcOffset seconds east of UTC.
void DefaultTimeEncoder(std::string& out, std::chrono::system_clock::time_point t,
                        int32_t utcOffset);
// The short caller: the file name after its last "/", reduced to ASCII
// letters, digits, "-", "." and "_", then ":" and the line.
std::string getCallerString(std::string_view file, int line);
// Appends a duration in its text form (1h2m3.5s, 1.5ms, 0s).
void AppendDurationText(std::string& out, std::chrono::nanoseconds d);
// The UTC offset in seconds of the process's local zone at t.
int32_t LocalUtcOffset(std::chrono::system_clock::time_point t);

class textEncoder {
 public:
  // NewTextEncoder: an encoder with an empty buffer.
  explicit textEncoder(bool disableErrorVerbose = false)
      : disableErrorVerbose_(disableErrorVerbose) {}

  // The whole line of an entry, ending in "\n", built in buf (emptied
  // first; its capacity is reused). Never fails.
  std::string EncodeEntry(const Entry& ent, std::span<const Field> fields,
                          std::string buf = {}) const;
  // A copy whose buffer holds this encoder's bytes (its context fields).
  textEncoder Clone() const;
  // Appends fields in bracket form (context of a clone).
  void addFields(std::span<const Field> fields);

  // Key/value operations.
  void AddString(std::string_view key, std::string_view v);
  void AddByteString(std::string_view key, std::string_view v);
  void AddBinary(std::string_view key, std::string_view v);
  void AddBool(std::string_view key, bool v);
  void AddInt64(std::string_view key, int64_t v);
  void AddUint64(std::string_view key, uint64_t v);
  void AddUintptr(std::string_view key, uintptr_t v);
  void AddFloat64(std::string_view key, double v);
  void AddFloat32(std::string_view key, float v);
  void AddComplex128(std::string_view key, double re, double im);
  void AddComplex64(std::string_view key, float re, float im);
  void AddDuration(std::string_view key, std::chrono::nanoseconds d);
  void AddTime(std::string_view key, std::chrono::system_clock::time_point t, int32_t utcOffset);
  quorin::Status AddArray(std::string_view key, const ArrayMarshaler& v);
  quorin::Status AddObject(std::string_view key, const ObjectMarshaler& v);
  quorin::Status AddReflected(std::string_view key, const nlohmann::json& v);
  void OpenNamespace(std::string_view key);

  // Element operations.
  void AppendString(std::string_view v);
  void AppendByteString(std::string_view v);
  void AppendBool(bool v);
  void AppendInt64(int64_t v);
  void AppendUint64(uint64_t v);
  void AppendUintptr(uintptr_t v);
  void AppendFloat64(double v);
  void AppendFloat32(float v);
  void AppendComplex128(double re, double im);
  void AppendComplex64(float re, float im);
  void AppendDuration(std::chrono::nanoseconds d);
  void AppendTime(std::chrono::system_clock::time_point t, int32_t utcOffset);
  quorin::Status AppendArray(const ArrayMarshaler& v);
  quorin::Status AppendObject(const ObjectMarshaler& v);
  quorin::Status AppendReflected(const nlohmann::json& v);

  const std::string& buf() const { return buf_; }
  void truncate() { buf_.clear(); }

 private:
  textEncoder cloned() const;
  void addKey(std::string_view key);
  void addElementSeparator();
  void beginQuoteFiled();
  void endQuoteFiled();
  void encodeError(std::string_view key, const quorin::ErrorBase& err);
  void appendFloat(double v, int bits);
  void safeAddString(std::string_view s);
  void safeAddStringWithQuote(std::string_view s);
  void closeOpenNamespaces();

  std::string buf_;
  int openNamespaces_ = 0;
  bool disableErrorVerbose_ = false;
};

inline textEncoder NewTextEncoder(bool disableErrorVerbose) {
  return textEncoder(disableErrorVerbose);
}

}  // namespace quorin::common::log
