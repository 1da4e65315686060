#include "common/convert/errors.h"

#include "common/constant/sql_state.h"
#include "common/log/log.h"
#include "common/log/mask.h"

namespace quorin::common::convert {

namespace constant = common::constant;
namespace log = common::log;

Error NotSupport(std::string detail) {
  return constant::NewQuorinError(constant::NotSupportError, std::move(detail));
}

Error SelectIntoOutsideBlock() {
  return NotSupport(
      "不支持 PL/SQL 块之外的 SELECT ... INTO（目标库在存储过程之外没有可赋值的变量，"
      "转换后 INTO 的赋值会丢失或指向未声明的变量）,建议：去掉 INTO "
      "直接查询，或把语句放入存储过程.");
}

Error UnexpectedErr(std::string detail) {
  return constant::NewQuorinError(constant::UnexpectedError, std::move(detail));
}

Error FuncParams(std::string detail) {
  return constant::NewQuorinError(constant::FuncParamsError, std::move(detail));
}

Error FuncArgCount(std::string_view name, std::string_view suffix) {
  return FuncParams(std::string("函数 ").append(name).append(suffix));
}

Error TypeParams(std::string detail) {
  return constant::NewQuorinError(constant::DataTypeParamsError, std::move(detail));
}

void LogFailure(std::string_view fn, std::string_view target, std::string_view stmtText,
                const Error& err) {
  if (!log::IsErrorEnabled()) return;
  log::Errorf("函数%s执行错误，入参是[targetDialect:%+v;\noracleAst:%+v],错误信息:[%s]", fn, target,
              log::SQLForLog(stmtText), log::SQLForLog(err.Text()));
}

}  // namespace quorin::common::convert
