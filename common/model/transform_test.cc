#include "common/model/transform.h"

#include <gtest/gtest.h>

namespace quorin::common::model {
namespace {

TEST(ParseResult, RefusedEmptyRecord) {
  ParseResult r;
  r.ParseStatus = -1;
  EXPECT_EQ(r.ToString(),
            "parseStatus: -1, sourceType: 0, tableName: , existsWhere: false, setClause: [], "
            "whereClause: []");
}

TEST(ParseResult, PairListsKeepTheirQuotes) {
  ParseResult r;
  r.SourceType = SqlTypeInsert;
  r.TableName = "\"T\"";
  r.ExistsWhere = true;
  r.WhereClause = {{"\"A\"", "\"1\""}, {"\"B\"", "\"x\""}};
  EXPECT_EQ(r.ToString(),
            "parseStatus: 0, sourceType: 1, tableName: \"T\", existsWhere: true, setClause: [], "
            "whereClause: [{\"A\" \"1\"} {\"B\" \"x\"}]");

  ParseResult u;
  u.SourceType = SqlTypeUpdate;
  u.SetClause = {{"\"\"", "\"v\""}, {"\"C\"", "\"100%d %s\""}};
  EXPECT_EQ(u.ToString(),
            "parseStatus: 0, sourceType: 2, tableName: , existsWhere: false, "
            "setClause: [{\"\" \"v\"} {\"C\" \"100%d %s\"}], whereClause: []");
}

TEST(ParseResultInfo, ToString) {
  ParseResultInfo empty;
  EXPECT_EQ(empty.ToString(),
            "parseStatus: 0, multiTable: false, sourceType: 0, tableName: , existsWhere: false, "
            "insertKV: [], whereCondition: , whereBindParamPos: 0");

  ParseResultInfo r;
  r.ParseStatus = -1;
  r.MultiTable = true;
  r.SourceType = SqlTypeDelete;
  r.TableName = "\"EMP\"";
  r.ExistsWhere = true;
  r.InsertKV = {{"\"ID\"", "\"?\""}};
  r.WhereCondition = "\"ID = ? AND NAME = '%s'\"";
  r.WhereBindParamPos = 2;
  EXPECT_EQ(r.ToString(),
            "parseStatus: -1, multiTable: true, sourceType: 3, tableName: \"EMP\", "
            "existsWhere: true, insertKV: [{\"ID\" \"?\"}], "
            "whereCondition: \"ID = ? AND NAME = '%s'\", whereBindParamPos: 2");
  EXPECT_EQ(SqlTypeInvalid, 0);
  EXPECT_EQ(SqlTypeSelect, 4);
}

}  // namespace
}  // namespace quorin::common::model
