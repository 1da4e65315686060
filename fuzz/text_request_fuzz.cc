// Any text request decodes or is refused with an answer naming the fault; the
// answer's text and JSON forms carry the decoded texts back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "entry/trans/parameter.h"

namespace {

using quorin::entry::trans::FormatErrorResult;
using quorin::entry::trans::QueryEscape;
using quorin::entry::trans::QueryUnescape;
using quorin::entry::trans::ReturnParameter;
using quorin::entry::trans::returnParameterJson;
using quorin::entry::trans::VariableParameter;

void Check(bool ok) {
  if (!ok) abort();
}

bool ValidUtf8(const std::string& s) {
  try {
    (void)nlohmann::json(s).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

void CheckJson(const ReturnParameter& r) {
  auto j = nlohmann::json::parse(returnParameterJson(r));
  if (ValidUtf8(r.TargetSql)) Check(j["targetSql"].get<std::string>() == r.TargetSql);
  if (ValidUtf8(r.Message)) Check(j["message"].get<std::string>() == r.Message);
  Check(j["columnCountSum"].get<int64_t>() == r.ColumnCountSum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  VariableParameter p;
  quorin::Status st = p.Decode(text);
  ReturnParameter r;
  if (st.ok()) {
    Check(QueryUnescape(QueryEscape(p.SourceSql)) == p.SourceSql);
    r.State = "00000";
    r.TargetSql = p.SourceSql;
    r.Message = p.bizSql;
    r.ColumnCountSum = p.SourceDialectCode - p.TargetDialectCode;
    r.AutoIncrementColumnIndex = p.Mode;
    r.BindVariableOrder = {static_cast<int64_t>(p.DbTxHandler), -1};
    std::string answer = r.Encode();
    std::string want = QueryEscape(p.SourceSql);
    Check(answer.find(want) != std::string::npos);
  } else {
    Check(!st.error().Text().empty());
    r = FormatErrorResult("BVQ00005", "输入参数错误 [%s]", st.error().Text());
    Check(r.Encode().starts_with(" 8BVQ00005       0"));
  }
  CheckJson(r);
  (void)quorin::common::strfmt::Sprintf("%+v %v", p, r);
  return 0;
}
