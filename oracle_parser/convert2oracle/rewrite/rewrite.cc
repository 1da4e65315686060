#include "oracle_parser/convert2oracle/rewrite/rewrite.h"

#include <string_view>

#include "common/constant/sql_state.h"
#include "common/convert/target_row.h"
#include "family/to_oracle/images/target_row.h"

namespace quorin::oracle_parser::convert2oracle::rewrite {

namespace {

namespace images = family::to_oracle::images;

constexpr std::string_view kNotDml =
    "不支持该 DML 类型转换，建议：确认语句是否在支持列表内或改用等价的 INSERT/UPDATE 语法";

Error notDml() {
  return common::constant::NewQuorinError(common::constant::NotSupportError, std::string(kNotDml));
}

images::RewriteEnv envOf(common::Arena& arena, RewriteCtx& ctx) {
  const common::convert::TargetRow& row = common::convert::TargetRowOf(ctx.TargetDialect);
  return images::RewriteEnv{arena, ctx, row, images::DmlImageRowOf(row.Code), row.Code};
}

}  // namespace

Result<std::string> StmtNodeOracle2OracleBeforeDml(common::Arena& arena, core::Node* stmt,
                                                   RewriteCtx& ctx) {
  ctx.IsBefore = true;
  images::RewriteEnv env = envOf(arena, ctx);
  Result<core::Node*> sel = images::BeforeImageQuery(
      env, ctx, stmt,
      [&](oracle::InsertAllStmt* all) { return images::RewriteInsertAllStmt(env, all); }, notDml);
  if (!sel) return std::unexpected(sel.error());
  return images::FinishBefore(env, *sel);
}

Result<std::string> StmtNodeOracle2OracleAfterDml(common::Arena& arena, core::Node* stmt,
                                                  RewriteCtx& ctx) {
  ctx.IsBefore = false;
  images::RewriteEnv env = envOf(arena, ctx);
  Result<core::Node*> r = images::AfterImageQuery(env, stmt, notDml);
  if (!r) return std::unexpected(r.error());
  return images::Restore2Sql(env.Target, env.Ctx, *r);
}

}  // namespace quorin::oracle_parser::convert2oracle::rewrite
