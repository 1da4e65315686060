/*
 * Builds message texts and error objects from the state records, either by filling the message at
 * once or by storing state, message and detail in a QuorinError.
 */
#include "common/constant/sql_state.h"

#include "common/errors/biz_errors.h"
#include "common/errors/errors.h"

namespace quorin::common::constant {

std::string FormatStateMessage(const EnumName& state, std::string_view detail) {
  std::string out;
  auto pos = state.Message.find("%s");
  // Only the first placeholder is filled: "转换失败" has none, so detail "x" gives "转换失败 [x]".
  if (pos != std::string_view::npos) {
    out.append(state.Message.substr(0, pos));
    out.append(detail);
    out.append(state.Message.substr(pos + 2));
  } else {
    out.append(state.Message);
    out.append(" [");
    out.append(detail);
    out.push_back(']');
  }
  return out;
}

std::string SourceDialectNotSupported(std::string_view sourceDialect) {
  std::string detail = "不支持的转换，源端不支持[";
  detail.append(sourceDialect);
  detail.push_back(']');
  return FormatStateMessage(InvalidParameterError, detail);
}

quorin::Error NewInvalidParameterError(std::string_view param) {
  return errors::New(FormatStateMessage(InvalidParameterError, param));
}

quorin::Error NewQuorinError(const EnumName& state, quorin::Error detail) {
  // An empty error is replaced by one with empty text, so the QuorinError holds a detail in every
  // case.
  if (!detail) detail = errors::New("");
  // The message is stored with its "%s" unfilled, so Msg stays equal to the record's text.
  return quorin::Error(std::make_shared<errors::QuorinError>(
      std::string(state.State), std::string(state.Message), std::move(detail)));
}

quorin::Error NewQuorinError(const EnumName& state, std::string detail) {
  return NewQuorinError(state, errors::New(std::move(detail)));
}

}  // namespace quorin::common::constant
