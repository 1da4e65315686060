// Quoted names whose text is SQL, in every place a name stands, through the
// translation entries and the images of QuorinGetDqlByDml for every target:
// an answer either refuses the statement or keeps each name between quotes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_api.h"
#include "hostile_names.h"
#include "quorin_environment.h"
#include "quorin_loader.h"
#include "text_request.h"

namespace {

QuorinApi api;

const auto* const env =
    ::testing::AddGlobalTestEnvironment(new QuorinLibrary(api, "quorin-c-interface-names"));

constexpr int kTargets = 24;

TEST(HostileNames, TranslationsKeepNamesQuoted) {
  int translated = 0;
  for (const hostile_names::Statement& s : hostile_names::Statements()) {
    for (int target = 1; target <= kTargets; target++) {
      SCOPED_TRACE(std::to_string(s.source) + " to " + std::to_string(target) + ": " + s.sql);
      std::string req = TextRequest(s.source, target, s.sql);
      TextAnswer a = ParseTextAnswer(Take(api, api.QuorinTransformPro(req.data())));
      if (a.state == "00000") {
        translated++;
        EXPECT_FALSE(hostile_names::StandsBare(a.targetSql, target)) << a.targetSql;
      }
      // The buffer entries print the same trees.
      std::vector<char> out(1 << 16);
      std::string sql = s.sql;
      for (auto* entry : {api.QuorinTransformSQL, api.TransferSQL}) {
        std::fill(out.begin(), out.end(), 0);
        if (entry(s.source, target, sql.data(), out.data(), static_cast<int>(out.size()),
                  nullptr) != 0) {
          continue;
        }
        EXPECT_FALSE(hostile_names::StandsBare(out.data(), target)) << out.data();
      }
    }
  }
  // Most statements translate for a few targets at least.
  EXPECT_GT(translated, 300);
}

TEST(HostileNames, ImagesKeepNamesQuoted) {
  int answered = 0;
  for (const hostile_names::Statement& s : hostile_names::Statements()) {
    const bool dml = s.sql.rfind("DELETE", 0) == 0 || s.sql.rfind("UPDATE", 0) == 0 ||
                     s.sql.rfind("INSERT", 0) == 0 || s.sql.rfind("MERGE", 0) == 0;
    if (!dml) continue;
    for (int target = 1; target <= kTargets; target++) {
      SCOPED_TRACE(std::to_string(s.source) + " to " + std::to_string(target) + ": " + s.sql);
      std::string req = TextRequest(s.source, target, s.sql);
      Images images = ParseImages(Take(api, api.QuorinGetDqlByDml(req.data())));
      if (images.state != "00000") continue;
      answered++;
      EXPECT_FALSE(hostile_names::StandsBare(images.before, target)) << images.before;
      EXPECT_FALSE(hostile_names::StandsBare(images.after, target)) << images.after;
    }
  }
  EXPECT_GT(answered, 20);
}

}  // namespace
