#include "common/model/transform.h"

#include "common/strfmt/strfmt.h"

namespace quorin::common::model {

namespace {

std::string pairList(const std::vector<UnitPair>& pairs) {
  std::string out = "[";
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (i > 0) out.push_back(' ');
    out.push_back('{');
    out.append(pairs[i].Name);
    out.push_back(' ');
    out.append(pairs[i].Value);
    out.push_back('}');
  }
  out.push_back(']');
  return out;
}

}  // namespace

std::string ParseResult::ToString() const {
  return strfmt::Sprintf(
      "parseStatus: %d, sourceType: %d, tableName: %s, existsWhere: %v, setClause: %s, "
      "whereClause: %s",
      ParseStatus, SourceType, TableName, ExistsWhere, pairList(SetClause), pairList(WhereClause));
}

std::string ParseResultInfo::ToString() const {
  return strfmt::Sprintf(
      "parseStatus: %d, multiTable: %v, sourceType: %d, tableName: %s, existsWhere: %v, "
      "insertKV: %s, whereCondition: %s, whereBindParamPos: %d",
      ParseStatus, MultiTable, SourceType, TableName, ExistsWhere, pairList(InsertKV),
      WhereCondition, WhereBindParamPos);
}

}  // namespace quorin::common::model
