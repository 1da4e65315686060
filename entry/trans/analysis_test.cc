// The table names of MySQL text, with and without the target's metadata.
#include "entry/trans/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/constant/db_type.h"
#include "common/rewrite/metas_base.h"

namespace quorin::entry::trans {
namespace {

namespace rewrite = common::rewrite;

std::vector<std::string> names(std::string_view target, std::string_view sql) {
  VariableParameter req;
  req.SourceSql = std::string(sql);
  req.SourceDialect = "MYSQL";
  req.TargetDialect = std::string(target);
  req.SourceDialectCode = common::constant::MYSQL;
  std::string text = GetTableName(req);
  std::vector<std::string> out;
  for (std::size_t at = 0; !text.empty() && at <= text.size();) {
    std::size_t comma = std::min(text.find(',', at), text.size());
    out.push_back(text.substr(at, comma - at));
    at = comma + 1;
  }
  std::sort(out.begin(), out.end());
  return out;
}

using Names = std::vector<std::string>;

TEST(MysqlTableNames, EveryTableTheTextNames) {
  EXPECT_EQ(names("MYSQL", "select * from t1, t2"), (Names{"t1", "t2"}));
  EXPECT_EQ(names("ORACLE_19C", "select * from t1, t2"), (Names{"t1", "t2"}));
  // Lower case; a WITH name is no table, a subquery's tables are.
  EXPECT_EQ(names("DM",
                  "with w as (select a from `T1`) select * from w, s.T2 x "
                  "where x.a in (select a from t3)"),
            (Names{"t1", "t2", "t3"}));
  EXPECT_EQ(names("DM", "update t set a = (select b from u) where c = 1"), (Names{"t", "u"}));
  EXPECT_EQ(names("DM", "insert into t select * from u"), (Names{"t", "u"}));
  EXPECT_EQ(names("DM", "delete from t where a in (select a from u)"), (Names{"t", "u"}));
  EXPECT_EQ(names("DM", "select 1"), Names{});
  EXPECT_EQ(names("DM", "select from where"), Names{});
}

// With the target's metadata loaded, only the tables it knows, by their
// names in the target's form; when it knows none of them, all.
TEST(MysqlTableNames, OnlyTheTablesTheMetadataKnows) {
  rewrite::EntityBuilder b(common::constant::DM, "app");
  rewrite::MetaRow row;
  row.TableName = "KNOWN";
  row.ColumnName = "A";
  row.DataType = "INT";
  rewrite::applyRow(b, row);
  rewrite::CacheEntitys.AddOrReplace(common::constant::DM, "app", std::move(b).Build());
  EXPECT_EQ(names("DM", "select * from app.known k join app.other o on k.a = o.a"), Names{"known"});
  EXPECT_EQ(names("DM", "select * from app.Known, app.other"), Names{"known"});
  EXPECT_EQ(names("DM", "select * from app.other, app.more"), (Names{"more", "other"}));
  // Another target's metadata plays no part.
  EXPECT_EQ(names("ORACLE_19C", "select * from app.known, app.other"), (Names{"known", "other"}));
}

}  // namespace
}  // namespace quorin::entry::trans
