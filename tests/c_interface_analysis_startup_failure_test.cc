// After a failed start-up the analyses do no work and answer their failure forms.
#include <gtest/gtest.h>

#include <string>

#include "analysis_api.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

TEST(AnalysisStartupFailure, EachExportAnswersItsFailureForm) {
  QuorinApi api = LoadQuorin();
  const std::string missing =
      "quorin_conf_dir=/nonexistent/quorin-conf-" + std::to_string(getpid());
  const std::string failure = Take(api, api.QuorinInit(const_cast<char*>(missing.c_str())));
  ASSERT_NE(failure, "");
  std::string req = TextRequest(11, 16, "select a from t");

  std::string raw = Take(api, api.QuorinIdentifySQLType(req.data()));
  TextAnswer a = ParseTextAnswer(raw);
  EXPECT_EQ(a.state, "BVQ00007");
  EXPECT_EQ(a.message, failure);
  EXPECT_EQ(SqlTypeOf(raw), "");
  for (auto* images : {api.QuorinGetDqlByDml, api.GetDqlByDml}) {
    std::string del = TextRequest(11, 16, "delete from t where a = 1");
    TextAnswer d = ParseTextAnswer(Take(api, images(del.data())));
    EXPECT_EQ(d.state, "BVQ00007");
    EXPECT_EQ(d.message, failure);
  }

  std::string json = R"({"bitAnd":0,"state":"BVQ00007","message":")" + failure + R"("})";
  EXPECT_EQ(Take(api, api.QuorinCheckCompatibleScanSql(req.data())), json);
  EXPECT_EQ(Take(api, api.QuorinVeskParse(const_cast<char*>("delete from t where a = 1"), nullptr)),
            R"({"state":"BVQ00007","message":")" + failure +
                R"(","tableName":"","scene":"","whereCondition":""})");
  EXPECT_EQ(Take(api, api.QuorinGetTableName(req.data())), failure);
  EXPECT_EQ(Take(api, api.QuorinCheckIterationVersion(const_cast<char*>("25.3.1"))), failure);
  EXPECT_EQ(Take(api, api.QuorinParseSimpleStatement(const_cast<char*>("select a from t"))),
            failure);
  EXPECT_EQ(Take(api, api.QuorinParseSimpleStatementInfo(const_cast<char*>("select a from t"))),
            failure);
  char f[] = "f";
  char* names[] = {f};
  EXPECT_EQ(api.QuorinCreateUserDefinedFunctionNameSetMap(QuorinStringList{names, 1, 1}), 0);
}

}  // namespace
