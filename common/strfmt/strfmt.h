// printf-style formatting of the library's message, state and log texts.
//
// Verbs: %s %d %v %+v %q %w %T %x %X %t %c %f and %%. Flags '-', '+', '0',
// ' ', '#', widths and precisions ("%-.64s"); widths and precisions of texts
// count characters (UTF-8 code points), not bytes. A missing argument, an
// argument of the wrong kind or an extra argument shows up as a marker in the
// text ("%!s(MISSING)", "%!d(string=x)", "%!(EXTRA int=1)"); formatting never
// fails.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorin::common::strfmt {

// One parsed conversion: the verb and its flags.
struct Spec {
  char verb = 'v';
  bool plus = false;
  bool minus = false;
  bool zero = false;
  bool space = false;
  bool sharp = false;
  int width = -1;
  int prec = -1;
};

// A value that formats itself: records, errors and nodes.
class Formattable {
 public:
  virtual ~Formattable() = default;
  // Appends the value for the verbs s, v (spec.plus for %+v) and q.
  virtual void FormatValue(std::string& out, const Spec& spec) const = 0;
  // The type name that %T and the wrong-kind markers show.
  virtual std::string_view TypeName() const { return "object"; }
  // Whether %w accepts the value.
  virtual bool IsError() const { return false; }
};

// One argument of a format call.
class Arg {
 public:
  enum class Kind { Nil, Bool, Int, Uint, Float, Str, Obj };

  Arg() = default;
  Arg(std::nullptr_t) {}
  Arg(bool b) : v_(b) {}
  Arg(char c) : v_(std::string(1, c)) {}
  template <class T>
    requires(std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, char>)
  Arg(T i) : v_(static_cast<int64_t>(i)) {}
  template <class T>
    requires(std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>)
  Arg(T u) : v_(static_cast<uint64_t>(u)) {}
  Arg(double d) : v_(d) {}
  Arg(float d) : v_(static_cast<double>(d)) {}
  Arg(const char* s) : v_(std::string(s ? s : "")) {}
  Arg(std::string_view s) : v_(std::string(s)) {}
  Arg(const std::string& s) : v_(s) {}
  Arg(std::string&& s) : v_(std::move(s)) {}
  Arg(std::shared_ptr<const Formattable> o) {
    if (o) v_ = std::move(o);
  }
  template <class T>
    requires std::is_base_of_v<Formattable, T>
  Arg(std::shared_ptr<T> o) : Arg(std::shared_ptr<const Formattable>(std::move(o))) {}
  // Any type that offers ToFmtArg() (the error handle, records).
  template <class T>
    requires requires(const T& t) {
      { t.ToFmtArg() } -> std::same_as<Arg>;
    }
  Arg(const T& t) : Arg(t.ToFmtArg()) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool AsBool() const { return std::get<bool>(v_); }
  int64_t AsInt() const { return std::get<int64_t>(v_); }
  uint64_t AsUint() const { return std::get<uint64_t>(v_); }
  double AsFloat() const { return std::get<double>(v_); }
  const std::string& AsStr() const { return std::get<std::string>(v_); }
  const Formattable& AsObj() const { return *std::get<std::shared_ptr<const Formattable>>(v_); }
  std::string_view TypeName() const;

 private:
  std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string,
               std::shared_ptr<const Formattable>>
      v_;
};

// Appends fmt formatted with args to out.
void AppendFormat(std::string& out, std::string_view fmt, std::span<const Arg> args);

// Appends one value as %v (or %+v with plus) would.
void AppendValue(std::string& out, const Arg& arg, bool plus = false);

// fmt formatted with args.
std::string Format(std::string_view fmt, std::span<const Arg> args);

template <class... A>
std::string Sprintf(std::string_view fmt, A&&... a) {
  if constexpr (sizeof...(A) == 0) {
    return Format(fmt, {});
  } else {
    const Arg arr[] = {Arg(std::forward<A>(a))...};
    return Format(fmt, arr);
  }
}

// A double-quoted text with Go-style escapes (\" \\ \n \t \xNN \uNNNN).
std::string Quote(std::string_view s);
void AppendQuoted(std::string& out, std::string_view s);

// Shortest text of a float in the %v form ("1.5", "1e+06", "1.23456789e+08").
void AppendFloatV(std::string& out, double d);

// Number of UTF-8 code points in s (an invalid byte counts as one).
size_t CountChars(std::string_view s);

}  // namespace quorin::common::strfmt
