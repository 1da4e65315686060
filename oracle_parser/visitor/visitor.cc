#include "oracle_parser/visitor/visitor.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/constant/dialect_state.h"
#include "common/constant/sql_state.h"
#include "common/dbbase/type.h"
#include "common/log/log.h"
#include "common/session.h"
#include "common/types/etc.h"
#include "oracle_parser/ast/ddl_columns.h"

namespace quorin::oracle_parser::visitor {

namespace constant = common::constant;
namespace log = common::log;
using common::types::FieldType;

namespace {

// The whole text as a floating-point number.
bool parseFactor(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace

Result<FieldType*> TypeLenScaleChange(uint64_t dbTxHandler, FieldType* t) {
  if (t == nullptr) return t;
  auto [factor, found] =
      common::ConfigOf(dbTxHandler)->TypelenScaleValue(common::types::GetType2Str(t->GetType()));
  if (!found || t->GetFlen() == -1 || (t->GetFlag() & common::dbbase::CharFlag) != 0) return t;
  double f = 0;
  if (!parseFactor(factor, f)) {
    constexpr std::string_view detail = "转换失败，缩放参数格式有误";
    if (log::IsErrorEnabled()) log::Error(std::string(detail));
    return std::unexpected(constant::NewQuorinError(constant::ConvertError, std::string(detail)));
  }
  const constant::DialectState& d = constant::CurrentDialectState();
  if (d.SourceDialectCode == constant::ORACLE && d.TargetDialectCode == constant::GAUSSDB_ORACLE &&
      !(f > 0 && f <= 10)) {
    return std::unexpected(constant::NewQuorinError(
        constant::ConvertError, std::string("转换失败，缩放参数值不满足(0,10]限制")));
  }
  t->SetFlen(static_cast<int64_t>(std::ceil(static_cast<double>(t->GetFlen()) * f)));
  return t;
}

common::ast::EnterResult DateTypeExtendVisitor::Enter(common::ast::Node* n) {
  if (Err) return {n, true};
  if (auto* col = common::ast::dyn_cast<ast::ColumnDef>(n)) {
    auto r = TypeLenScaleChange(DbTxHandler, col->Tp);
    if (!r) {
      Err = r.error();
      return {n, true};
    }
  }
  return {n, false};
}

}  // namespace quorin::oracle_parser::visitor
