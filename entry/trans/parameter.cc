#include "entry/trans/parameter.h"
#include "common/textutil/utf8.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/result.h"
#include "common/errors/errors.h"
#include "entry/trans/encoder.h"

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace errors = common::errors;
namespace strfmt = common::strfmt;

namespace {

using common::textutil::ValidSeqLen;

// ---- white space and numbers of the text form -------------------------------

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A signed decimal integer with an optional sign; none on anything else or overflow.
bool ParseInt(std::string_view s, int64_t& out) {
  bool neg = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    neg = s[0] == '-';
    s.remove_prefix(1);
  }
  if (!AllDigits(s)) return false;
  uint64_t mag = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), mag);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (neg) {
    if (mag > kMax + 1) return false;
    out = mag == kMax + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(mag);
  } else {
    if (mag > kMax) return false;
    out = static_cast<int64_t>(mag);
  }
  return true;
}

// An unsigned decimal 64-bit number: digits only.
bool ParseUint(std::string_view s, uint64_t& out) {
  if (!AllDigits(s)) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Fills name and code when the field holds a dialect code with a name; else
// leaves both as they are.
void DecodeDialect(std::string_view field, std::string& name, int64_t& code) {
  int64_t c = 0;
  if (ParseInt(common::textutil::TrimSpace(field), c) && constant::IsValidDbType(c) &&
      !constant::DbTypeNameArray[c - 1].empty()) {
    name = std::string(constant::DbTypeNameArray[c - 1]);
    code = c;
  }
}

// ---- query escaping ---------------------------------------------------------

constexpr char kUpperHex[] = "0123456789ABCDEF";

bool Unreserved(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
         b == '_' || b == '.' || b == '~';
}

size_t EscapedLen(std::string_view s) {
  size_t n = s.size();
  for (char c : s) {
    auto b = static_cast<unsigned char>(c);
    if (!Unreserved(b) && b != ' ') n += 2;
  }
  return n;
}

void AppendEscaped(std::string& out, std::string_view s) {
  for (char c : s) {
    auto b = static_cast<unsigned char>(c);
    if (Unreserved(b)) {
      out.push_back(c);
    } else if (b == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kUpperHex[b >> 4]);
      out.push_back(kUpperHex[b & 0xF]);
    }
  }
}

int HexVal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// ---- numbers of the answer --------------------------------------------------

void AppendPaddingLeft(std::string& out, int64_t n, int width) {
  int64_t limit = 1;
  for (int i = 1; i < width; ++i) {
    // 10^i; every int64 is below 10^19.
    bool below = i >= 19 || n < (limit *= 10);
    if (below) out.push_back(' ');
  }
  char digits[24];
  auto [p, ec] = std::to_chars(digits, digits + sizeof(digits), n);
  (void)ec;
  out.append(digits, p);
}

void AppendEscapedField(std::string& out, std::string_view s) {
  AppendPaddingLeft(out, static_cast<int64_t>(EscapedLen(s)), 8);
  AppendEscaped(out, s);
}

// ---- JSON -------------------------------------------------------------------

using common::textutil::AppendJsonString;

// ---- record formatting ------------------------------------------------------

class FieldWriter {
 public:
  FieldWriter(std::string& out, const strfmt::Spec& spec) : out_(out), spec_(spec) {
    out_.push_back('{');
  }
  ~FieldWriter() { out_.push_back('}'); }

  void Str(std::string_view name, std::string_view v) {
    Name(name);
    if (spec_.verb == 'q') {
      strfmt::AppendQuoted(out_, v);
    } else {
      out_.append(v);
    }
  }
  template <class T>
  void Num(std::string_view name, T v) {
    Name(name);
    out_.append(std::to_string(v));
  }
  void Bool(std::string_view name, bool v) {
    Name(name);
    out_.append(v ? "true" : "false");
  }
  void List(std::string_view name, const std::vector<int64_t>& v) {
    Name(name);
    out_.push_back('[');
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out_.push_back(' ');
      out_.append(std::to_string(v[i]));
    }
    out_.push_back(']');
  }

 private:
  void Name(std::string_view name) {
    if (!first_) out_.push_back(' ');
    first_ = false;
    if (spec_.plus) {
      out_.append(name);
      out_.push_back(':');
    }
  }

  std::string& out_;
  const strfmt::Spec& spec_;
  bool first_ = true;
};

// A shared pointer that refers to obj without owning it.
std::shared_ptr<const strfmt::Formattable> Borrow(const strfmt::Formattable* obj) {
  return std::shared_ptr<const strfmt::Formattable>(std::shared_ptr<void>(), obj);
}

}  // namespace

// ---- VariableParameter ------------------------------------------------------

Status VariableParameter::Decode(std::string_view text) {
  const size_t size = text.size();
  if (size < 13) {
    return errors::Errorf("请求报文长度为%d字节，不足13字节", size);
  }
  DecodeDialect(text.substr(0, 2), SourceDialect, SourceDialectCode);
  DecodeDialect(text.substr(2, 2), TargetDialect, TargetDialectCode);
  if (text[4] >= '0' && text[4] <= '9') Mode = text[4] - '0';

  size_t pos = 5;
  int64_t n = 0;
  if (ParseInt(common::textutil::TrimSpace(text.substr(5, 8)), n)) {
    if (n < 0) return errors::Errorf("源SQL长度[%d]为负数", n);
    if (static_cast<uint64_t>(n) > size - 13) {
      return errors::Errorf("源SQL长度[%d]超出请求报文剩余的%d字节", n, size - 13);
    }
    SourceSql = QueryUnescape(text.substr(13, static_cast<size_t>(n)));
    pos = 13 + static_cast<size_t>(n);
  }

  if (size - pos < 8) {
    return errors::Errorf("缺少业务SQL长度字段，第%d字节起只剩%d字节", pos, size - pos);
  }
  int64_t b = 0;
  if (ParseInt(common::textutil::TrimSpace(text.substr(pos, 8)), b)) {
    if (b < 0) return errors::Errorf("业务SQL长度[%d]为负数", b);
    if (static_cast<uint64_t>(b) > size - pos - 8) {
      return errors::Errorf("业务SQL长度[%d]超出请求报文剩余的%d字节", b, size - pos - 8);
    }
    bizSql = QueryUnescape(text.substr(pos + 8, static_cast<size_t>(b)));
    pos += 8 + static_cast<size_t>(b);
  }

  if (uint64_t handle = 0; ParseUint(text.substr(pos), handle)) DbTxHandler = handle;
  return Status::OK();
}

Status VariableParameter::DecodeFromBytes(std::span<const uint8_t> bytes) {
  Decoder d(bytes);
  QUORIN_TRY(auto version, d.readVersion());
  if (version != kFormatVersion) return errors::New("version not match");
  QUORIN_TRY(auto length, d.readLength());
  if (static_cast<uint32_t>(length) != static_cast<uint32_t>(bytes.size())) {
    return errors::New("length not match");
  }

  auto source = d.readInt();
  if (!source) return errors::Errorf("read source dialect code failed: %w", source.error());
  SourceDialectCode = *source;
  if (!constant::IsValidDbType(*source) || constant::DbTypeNameArray[*source - 1].empty()) {
    return errors::Errorf("source dialect code  %d not found ", *source);
  }
  SourceDialect = std::string(constant::DbTypeNameArray[*source - 1]);

  auto target = d.readInt();
  if (!target) return errors::Errorf("read target dialect code failed: %w", target.error());
  TargetDialectCode = *target;
  if (!constant::IsValidDbType(*target) || constant::DbTypeNameArray[*target - 1].empty()) {
    return errors::Errorf("target dialect code %d not found", *target);
  }
  TargetDialect = std::string(constant::DbTypeNameArray[*target - 1]);

  auto mode = d.readInt();
  if (!mode) return errors::Errorf("read mode failed: %w", mode.error());
  Mode = *mode;

  auto sql = d.readString();
  if (!sql) return errors::Errorf("read source sql failed: %w", sql.error());
  SourceSql = std::move(*sql);

  auto biz = d.readString();
  if (!biz) return errors::Errorf("read biz sql failed: %w", biz.error());
  bizSql = std::move(*biz);

  auto session = d.readInt64();
  if (!session) return errors::Errorf("read session id failed: %w", session.error());
  DbTxHandler = static_cast<uint64_t>(*session);
  return Status::OK();
}

void VariableParameter::FormatValue(std::string& out, const strfmt::Spec& spec) const {
  FieldWriter w(out, spec);
  w.Str("SourceSql", SourceSql);
  w.Str("SourceDialect", SourceDialect);
  w.Str("TargetDialect", TargetDialect);
  w.Num("SourceDialectCode", SourceDialectCode);
  w.Num("TargetDialectCode", TargetDialectCode);
  w.Num("RestoreFmt", RestoreFmt);
  w.Bool("ReturnSourceSql", ReturnSourceSql);
  w.Str("DbName", DbName);
  w.Str("SqlParameters", SqlParameters);
  w.Num("IsPrecompiled", IsPrecompiled);
  w.Num("IsC", IsC);
  w.Str("CurrentTraceId", CurrentTraceId);
  w.Str("AppName", AppName);
  w.Str("FunctionId", FunctionId);
  w.Num("SqlSequence", SqlSequence);
  w.Num("Mode", Mode);
  w.Num("TargetDatabaseVersion", TargetDatabaseVersion);
  w.Str("bizSql", bizSql);
  w.Num("DbTxHandler", DbTxHandler);
}

strfmt::Arg VariableParameter::ToFmtArg() const { return strfmt::Arg(Borrow(this)); }

// ---- ReturnParameter --------------------------------------------------------

std::string ReturnParameter::Encode() const {
  const size_t sqlLen = EscapedLen(TargetSql), messageLen = EscapedLen(Message),
               beforeLen = EscapedLen(Before), afterLen = EscapedLen(After);
  // A text longer than its 8-digit length field can state is refused whole:
  // a cut or overflowing field would be misread by the host.
  constexpr size_t kMaxFieldLen = 99'999'999;
  if (std::max({sqlLen, messageLen, beforeLen, afterLen}) > kMaxFieldLen) {
    ReturnParameter refused;
    refused.State = std::string(constant::NotSupportError.State);
    refused.Message =
        "转换结果超出应答报文的长度字段（8 "
        "位）所能表示的长度，建议：拆分语句或减少其中重复的表达式";
    return refused.Encode();
  }
  std::string out;
  out.reserve(64 + sqlLen + messageLen + beforeLen + afterLen + State.size() + SqlType.size());
  AppendPaddingLeft(out, static_cast<int64_t>(State.size()), 2);
  out.append(State);
  AppendEscapedField(out, TargetSql);
  AppendEscapedField(out, Message);
  AppendPaddingLeft(out, AutoIncrementColumnIndex, 2);
  AppendPaddingLeft(out, ColumnCountSum, 2);
  AppendEscapedField(out, Before);
  AppendEscapedField(out, After);
  AppendPaddingLeft(out, static_cast<int64_t>(SqlType.size()), 2);
  out.append(SqlType);
  if (!BindVariableOrder.empty()) {
    std::string joined;
    for (size_t i = 0; i < BindVariableOrder.size(); ++i) {
      if (i) joined.push_back(',');
      joined.append(std::to_string(BindVariableOrder[i]));
    }
    AppendPaddingLeft(out, static_cast<int64_t>(joined.size()), 8);
    out.append(joined);
  }
  return out;
}

Result<std::vector<uint8_t>> ReturnParameter::EncodeToBytes() const {
  Encoder e = NewEncoder();
  auto wrap = [](std::string_view what, const Status& st) {
    return Unexpected(errors::Errorf("write %s failed: %w", what, st.error()));
  };
  if (Status st = e.WriteString(State); !st.ok()) return wrap("state", st);
  if (Status st = e.WriteString(TargetSql); !st.ok()) return wrap("target sql", st);
  if (Status st = e.WriteString(Message); !st.ok()) return wrap("message", st);
  if (Status st = e.WriteInt(static_cast<int32_t>(AutoIncrementColumnIndex)); !st.ok()) {
    return wrap("auto increment column index", st);
  }
  if (Status st = e.WriteInt(static_cast<int32_t>(ColumnCountSum)); !st.ok()) {
    return wrap("column count sum", st);
  }
  if (Status st = e.WriteString(Before); !st.ok()) return wrap("before", st);
  if (Status st = e.WriteString(After); !st.ok()) return wrap("after", st);
  if (Status st = e.WriteString(SqlType); !st.ok()) return wrap("sql type", st);
  if (Status st = e.WriteIntArray(BindVariableOrder); !st.ok()) {
    return wrap("bind variable order", st);
  }
  if (Status st = e.WriteBool(DontCache); !st.ok()) return wrap("dont cache", st);
  return std::move(e).Bytes();
}

void ReturnParameter::AppendBindVariableOrder(std::span<const int64_t> order) {
  BindVariableOrder.insert(BindVariableOrder.end(), order.begin(), order.end());
}

void ReturnParameter::FormatValue(std::string& out, const strfmt::Spec& spec) const {
  FieldWriter w(out, spec);
  w.Str("TargetSql", TargetSql);
  w.Str("State", State);
  w.Str("Message", Message);
  w.Str("Before", Before);
  w.Str("After", After);
  w.Num("ColumnCountSum", ColumnCountSum);
  w.Num("AutoIncrementColumnIndex", AutoIncrementColumnIndex);
  w.List("BindVariableOrder", BindVariableOrder);
  w.Str("SqlType", SqlType);
  w.Bool("DontCache", DontCache);
}

strfmt::Arg ReturnParameter::ToFmtArg() const { return strfmt::Arg(Borrow(this)); }

// ---- helpers ----------------------------------------------------------------

std::string PaddingLeft(int64_t n, int width) {
  std::string out;
  AppendPaddingLeft(out, n, width);
  return out;
}

ReturnParameter FormatErrorResult(std::string_view state, std::string_view msgTemplate,
                                  std::string_view input) {
  ReturnParameter r;
  r.State = std::string(state);
  r.Message = constant::FormatStateMessage(constant::EnumName{state, msgTemplate}, input);
  return r;
}

std::string returnParameterJson(const ReturnParameter& a) {
  std::string out;
  out.reserve(160 + a.TargetSql.size() + a.Message.size() + a.Before.size() + a.After.size());
  out.append("{\"targetSql\":");
  AppendJsonString(out, a.TargetSql);
  out.append(",\"state\":");
  AppendJsonString(out, a.State);
  out.append(",\"message\":");
  AppendJsonString(out, a.Message);
  out.append(",\"before\":");
  AppendJsonString(out, a.Before);
  out.append(",\"after\":");
  AppendJsonString(out, a.After);
  out.append(",\"columnCountSum\":");
  out.append(std::to_string(a.ColumnCountSum));
  out.append(",\"autoIncrementColumnIndex\":");
  out.append(std::to_string(a.AutoIncrementColumnIndex));
  out.append(",\"bindVariableOrder\":");
  if (a.BindVariableOrder.empty()) {
    out.append("null");
  } else {
    out.push_back('[');
    for (size_t i = 0; i < a.BindVariableOrder.size(); ++i) {
      if (i) out.push_back(',');
      out.append(std::to_string(a.BindVariableOrder[i]));
    }
    out.push_back(']');
  }
  out.append(",\"sqlType\":");
  AppendJsonString(out, a.SqlType);
  out.append(",\"dontCache\":");
  out.append(a.DontCache ? "true" : "false");
  out.push_back('}');
  return out;
}

std::string QueryEscape(std::string_view s) {
  std::string out;
  out.reserve(EscapedLen(s));
  AppendEscaped(out, s);
  return out;
}

std::string QueryUnescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      int hi = i + 2 < s.size() ? HexVal(s[i + 1]) : -1;
      int lo = hi >= 0 ? HexVal(s[i + 2]) : -1;
      if (lo < 0) return std::string();
      out.push_back(static_cast<char>(hi << 4 | lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace quorin::entry::trans
