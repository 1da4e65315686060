#include "common/visitor/type_len_scale.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/config/config.h"
#include "common/constant/sql_state.h"
#include "common/dbbase/type.h"
#include "common/errors/propagate.h"
#include "common/log/log.h"
#include "common/session.h"
#include "common/types/etc.h"

namespace quorin::common::visitor {

namespace log = common::log;
using types::FieldType;

namespace {

// The whole text as a finite floating-point number (a leading "+" allowed).
bool parseScale(std::string_view text, double& out) {
  if (text.starts_with('+')) text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

Error scaleError(std::string_view detail) {
  return constant::NewQuorinError(constant::ConvertError, std::string(detail));
}

}  // namespace

Status CheckTypeLenScale(const ScaleRange& range, double scale) {
  if (!range.Checked || (scale > 0 && scale <= 10)) return Status();
  if (log::IsDebugEnabled()) {
    log::Debugf("源库%s,目标库%s的类型缩放值区间为(0,10]，而当前值为%f", range.Source, range.Target,
                scale);
  }
  return Status(scaleError("转换失败，缩放参数值不满足(0,10]限制"));
}

Result<FieldType*> ScaleTypeLength(const ScaleRange& range, uint64_t dbTxHandler, FieldType* t) {
  if (t == nullptr) return t;
  const std::string_view name = types::GetType2Str(t->Array ? dbbase::TypeJSON : t->GetType());
  auto cfg = ConfigOf(dbTxHandler);
  auto [text, found] = cfg->TypelenScaleValue(name);
  if (!found || t->GetFlen() == -1 || (t->GetFlag() & dbbase::CharFlag) != 0) return t;
  const int64_t before = t->GetFlen();
  double scale = 0;
  bool ok = parseScale(text, scale);
  if (ok) {
    QUORIN_PASS(CheckTypeLenScale(range, scale));
  }
  const double scaled = ok ? std::ceil(static_cast<double>(before) * scale) : 0;
  // A length beyond the integer range is refused like a malformed scale.
  if (!ok || !(std::fabs(scaled) < 9.0e18)) {
    if (log::IsErrorEnabled()) {
      log::Errorf("依赖配置项[%s], 类型[%s], 值[%s]", cfg->TypelenScaleStr(), name, text);
    }
    return std::unexpected(scaleError("转换失败，缩放参数格式有误"));
  }
  t->SetFlen(static_cast<int64_t>(scaled));
  if (log::IsDebugEnabled()) {
    log::Debugf("类型%s, 根据配置从长度%d 缩放为 %d", name, before, t->GetFlen());
  }
  return t;
}

}  // namespace quorin::common::visitor
