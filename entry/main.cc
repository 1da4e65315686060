#include "entry/main.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/session.h"
#include "common/thread_lease.h"
#include "entry/trans/encoder.h"
#include "entry/trans/init.h"
#include "entry/trans/metadata.h"
#include "entry/trans/parameter.h"
#include "entry/trans/reload.h"
#include "entry/trans/routes.h"
#include "entry/trans/trans.h"

namespace quorin::entry {

namespace constant = common::constant;
namespace log = common::log;
using trans::ReturnParameter;
using trans::VariableParameter;

namespace {

// Largest declared length of a binary request.
constexpr int64_t kMaxBinaryRequest = int64_t{1} << 30;

std::string_view DialectName(int code) {
  if (!constant::IsValidDbType(code)) return {};
  return constant::DbTypeNameArray[static_cast<size_t>(code - 1)];
}

std::vector<uint8_t> EncodeOrFallback(const ReturnParameter& answer) {
  auto bytes = answer.EncodeToBytes();
  if (bytes) return std::move(*bytes);
  log::Error("序列化返回字段失败", {log::Err(bytes.error())});
  ReturnParameter fallback;
  fallback.State = std::string(constant::InvalidParameterError.State);
  fallback.Message = bytes.error().Text();
  if (auto again = fallback.EncodeToBytes()) return std::move(*again);
  // A header alone: version and length 8.
  std::vector<uint8_t> header(8, 0);
  const uint32_t words[2] = {static_cast<uint32_t>(trans::kFormatVersion), 8};
  for (int w = 0; w < 2; ++w)
    for (int b = 0; b < 4; ++b) header[w * 4 + b] = static_cast<uint8_t>(words[w] >> (8 * b));
  return header;
}

// The calling thread's buffer for the texts of its C-entry requests, kept
// from request to request so that a text takes no heap block of its own.
struct KeptText {
  void Reset() {}
  void Release() {}
  std::string buf;
};

// Largest buffer kept for the thread's next request.
constexpr size_t kKeptTextBytes = 16 * 1024;

// Puts sql into into (an empty text) in the thread's kept buffer for as long
// as it lives; a request inside a request gets a buffer of its own. When it
// ends the bytes written are wiped, so no text outlives its request, and the
// buffer goes back unless the request replaced it or it grew too large.
class RequestText {
 public:
  RequestText(std::string& into, std::string_view sql) : text_(into) {
    text_ = std::move(kept_->buf);
    text_.append(sql);
    data_ = text_.data();
    written_ = text_.size();
  }
  ~RequestText() {
    const bool same = text_.data() == data_;
    std::memset(text_.data(), 0, same ? std::max(written_, text_.size()) : text_.size());
    text_.clear();
    if (same && text_.capacity() <= kKeptTextBytes) kept_->buf = std::move(text_);
  }
  RequestText(const RequestText&) = delete;
  RequestText& operator=(const RequestText&) = delete;

 private:
  common::ThreadLease<KeptText> kept_;
  std::string& text_;
  const char* data_;
  size_t written_;
};

}  // namespace

std::string StartupFailure() { return trans::InitWithNoPanic(""); }

bool StartupFailed() {
  const quorin::Error& err = trans::ProcessStartup().Run("");
  return err && !err.Text().empty();
}

void SetParamIntImpl(std::string_view name, int64_t value, uint64_t handle) {
  if (log::IsInfoEnabled())
    log::Infof("执行SetParamInt函数, 参数名:%s 参数值:%d 会话标识:%d", log::CutForLog(name), value,
               handle);
  (void)trans::SetParamInt(name, value, handle);
}

void SetParamStrImpl(std::string_view name, std::string_view value, uint64_t handle) {
  if (log::IsInfoEnabled())
    log::Infof("执行SetParamStr函数, 参数名:%s 参数值:%s 会话标识:%d", log::CutForLog(name),
               log::SettingForLog(name, value), handle);
  trans::SetParamStr(name, value, handle);
}

void SetParamBoolImpl(std::string_view name, bool value, uint64_t handle) {
  if (log::IsInfoEnabled())
    log::Infof("执行setParamBool函数，参数名:%s 参数值:%s 会话标识:%d", log::CutForLog(name),
               std::string_view(value ? "true" : "false"), handle);
  (void)trans::SetParamBool(name, value, handle);
}

void SetGlobalStaticParameterImpl(std::string_view json) {
  (void)trans::SetGlobalStaticParameter(json);
}

std::string TransformImpl(std::string_view sql, std::string_view source, std::string_view target) {
  log::CallLogScope logBudget;
  log::SecretsScope secrets(sql);
  VariableParameter req;
  req.SourceSql = std::string(sql);
  req.SourceDialect = std::string(source);
  req.TargetDialect = std::string(target);
  return trans::TransformPro(req).TargetSql;
}

std::string TransformProImpl(std::string_view encoded) {
  log::CallLogScope logBudget;
  VariableParameter req;
  if (Status st = req.Decode(encoded); !st.ok()) {
    return trans::FormatErrorResult(constant::InvalidParameterError.State,
                                    constant::InvalidParameterError.Message, st.error().Text())
        .Encode();
  }
  log::SecretsScope secrets(req.SourceSql);
  ReturnParameter answer = trans::TransformPro(req);
  answer.Message = log::MaskScopeSecrets(answer.Message);
  return answer.Encode();
}

std::vector<uint8_t> TransformInternelImpl(const void* encoded) {
  log::CallLogScope logBudget;
  const auto* p = static_cast<const uint8_t*>(encoded);
  ReturnParameter answer;
  if (p == nullptr) {
    answer = trans::FormatErrorResult(constant::InvalidParameterError.State,
                                      constant::InvalidParameterError.Message, "请求报文为空");
    return EncodeOrFallback(answer);
  }
  const uint32_t raw =
      uint32_t{p[4]} | uint32_t{p[5]} << 8 | uint32_t{p[6]} << 16 | uint32_t{p[7]} << 24;
  const int64_t length = static_cast<int32_t>(raw);
  if (length < 0 || length > kMaxBinaryRequest) {
    answer = trans::FormatErrorResult(constant::InvalidParameterError.State,
                                      constant::InvalidParameterError.Message,
                                      common::strfmt::Sprintf("请求报文长度[%d]无效", length));
    return EncodeOrFallback(answer);
  }
  VariableParameter req;
  if (Status st = req.DecodeFromBytes({p, static_cast<size_t>(length)}); !st.ok()) {
    log::Error("反序列化参数失败", {log::Err(st.error())});
    answer.State = std::string(constant::InvalidParameterError.State);
    answer.Message = st.error().Text();
    return EncodeOrFallback(answer);
  }
  log::SecretsScope secrets(req.SourceSql);
  log::Debug("开始执行转换");
  ReturnParameter done = trans::TransformPro(req);
  done.Message = log::MaskScopeSecrets(done.Message);
  return EncodeOrFallback(done);
}

int TransformSQLImpl(int sourceCode, int targetCode, std::string_view sql, char* target,
                     int targetLen, std::string_view extendParam, bool* dontCache) {
  log::CallLogScope logBudget;
  log::SecretsScope secrets(sql);
  const std::string_view source = DialectName(sourceCode);
  const std::string_view targetName = DialectName(targetCode);
  if (source.empty() || targetName.empty()) {
    log::Info("根据整数编码获取数据库方言名称失败");
    return -1;
  }
  if (log::IsDebugEnabled()) {
    log::Debugf("TransferSQL入参：[%s] [%s] [%s] [%s]", source, targetName, log::SQLForLog(sql),
                log::JSONForLog(extendParam));
  }
  VariableParameter req;
  RequestText text(req.SourceSql, sql);
  // Appending to a new, empty text is its cheapest copy.
  req.SourceDialect.append(source);
  req.TargetDialect.append(targetName);
  req.SourceDialectCode = sourceCode;
  req.TargetDialectCode = targetCode;
  req.DialectNamesOfCodes = true;
  req.IsC = 1;
  // A failure answers -1: its message is only read for the error log.
  const bool logFailure = log::IsErrorEnabled();
  req.MessageUnread = !logFailure;
  ReturnParameter answer = trans::TransformPro(req);
  if (dontCache != nullptr) *dontCache = answer.DontCache;
  if (answer.State != constant::SUCCESS.State) {
    if (logFailure) {
      log::Errorf("Dravik转换失败,错误信息:%s, 入参：[%s] [%s] [%s] [%s]",
                  log::SQLForLog(answer.Message), source, targetName, log::SQLForLog(sql),
                  log::JSONForLog(extendParam));
    }
    return -1;
  }
  const int64_t needed = static_cast<int64_t>(answer.TargetSql.size()) + 1;
  if (needed > INT32_MAX) return -1;  // not expressible as a return code
  if (targetLen < needed || target == nullptr) {
    if (log::IsInfoEnabled()) {
      log::Infof(
          "转换后实际SQL长度超过用户指定SQL长度，返回实际长度,转换后SQL长度为: "
          "%d,用户指定长度为:%d",
          needed, targetLen);
    }
    return static_cast<int>(needed);
  }
  std::memcpy(target, answer.TargetSql.c_str(), static_cast<size_t>(needed));
  trans::KeepAnswerBuffer(answer.TargetSql);
  return 0;
}

uint64_t CreateSessionImpl() {
  common::SessionManager* sm = common::SM();
  if (sm == nullptr) {
    log::Error("会话创建失败", {log::String("error", "session table not started")});
    return UINT64_MAX;
  }
  auto s = sm->CreateSession();
  if (!s) {
    log::Error("会话创建失败", {log::Err(s.error())});
    return UINT64_MAX;
  }
  return static_cast<uint64_t>((*s)->SessionID);
}

void FreeSessionImpl(uint64_t handle) {
  if (handle == UINT64_MAX) {
    log::Error("会话ID非法，无法释放");
    return;
  }
  if (common::SessionManager* sm = common::SM()) {
    (void)sm->FreeSession(handle);
  }
}

std::string ParamStrImpl(std::string_view name, uint64_t handle) {
  auto value = common::ConfigOf(handle)->GetString(name);
  if (!value) {
    log::Error("获取参数失败", {log::String("name", log::CutForLog(name)),
                                log::Uint64("session", handle), log::Err(value.error())});
    return std::string();
  }
  return std::move(*value);
}

std::string InitTableMetasImpl(std::string_view json) { return trans::InitTableMetas(json); }

std::string InitTableColumnMetasImpl(std::string_view json) {
  return trans::InitTableColumnMetas(json);
}

std::string StartupFailureJson(const std::string& failure) {
  ReturnParameter a;
  a.State = std::string(constant::InitError.State);
  a.Message = failure;
  return trans::returnParameterJson(a);
}

}  // namespace quorin::entry
