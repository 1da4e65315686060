// The pieces of the before and after images of an Oracle-tree DML statement
// (the SELECT that reads the rows the statement is about to change, and the
// SELECT of the same rows once it has run), for the image rewrites of the
// converters to the Oracle family.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "common/rewrite/rewrite_ctx.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"

namespace quorin::family::to_oracle::images {

struct DmlImageRow;  // target_row.h

using common::rewrite::RewriteCtx;

// A failure raised with its message only; the caller answers it with the
// not-supported state.
struct MessageFailure {
  std::string Text;
};

// The node printed with the default flags and no default schema, for the
// target's row and the source of ctx.
Result<std::string> Restore2Sql(const common::convert::TargetRow& target, const RewriteCtx& ctx,
                                core::Node* n);

// Every table name met below the node, in walk order.
class ExtractTableNameVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override;
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  std::vector<core::TableName*> TableNames;
};

// What one rewrite reads besides the statement.
struct RewriteEnv {
  common::Arena& Arena;
  RewriteCtx& Ctx;
  const common::convert::TargetRow& Target;
  const DmlImageRow& Image;
  int64_t TargetCode = 0;
};

// The names and schemas of the table names below refs; throws MessageFailure
// unless exactly one is found or the target takes several.
std::pair<std::vector<common::CIStrPro>, std::vector<common::CIStrPro>> ExtractFirstTableName(
    const RewriteEnv& env, core::Node* refs);

// The condition rewritten for the image, changed in place: a column declared
// irrelevant reads as always true. written: the right operands are values the
// statement writes (NULL there reads as IS NULL).
core::ExprNode* RewriteWhereCondition(const RewriteEnv& env, core::ExprNode* cond,
                                      const std::vector<common::CIStrPro>& tableNames,
                                      bool written);

// c1 = e1 AND c2 = e2 ... (or OR), nested to the right; none for lists of
// other lengths or empty ones.
core::ExprNode* ComposeColumnNameAndExpression(common::Arena& arena,
                                               const std::vector<core::ColumnName*>& columns,
                                               const std::vector<core::ExprNode*>& values);
core::ExprNode* ComposeColumnNameOrExpression(common::Arena& arena,
                                              const std::vector<core::ColumnName*>& columns,
                                              const std::vector<core::ExprNode*>& values);

// Sets the ORDER BY of sel: the registry's key columns of its tables, else
// the fallback, else the columns its condition names, else none.
void orderByClauseHandler(const RewriteEnv& env, oracle::SelectStmt* sel,
                          oracle::OrderByClause* fallback);

// The after image keeps the condition, and throws MessageFailure when the
// condition reads an assigned column or the updated table in a subquery.
Result<oracle::SelectStmt*> RewriteUpdateStmt(const RewriteEnv& env, oracle::UpdateStmt* stmt);
Result<oracle::SelectStmt*> RewriteDeleteStmt(const RewriteEnv& env, oracle::DeleteStmt* stmt);
Result<oracle::SelectStmt*> RewriteMergeStmt(const RewriteEnv& env, oracle::MergeStmt* stmt);
Result<core::Node*> RewriteInsertStmt(const RewriteEnv& env, oracle::InsertStmt* stmt);
Result<core::Node*> RewriteInsertAllStmt(const RewriteEnv& env, oracle::InsertAllStmt* stmt);
Result<oracle::InsertStmt*> ConvertInsertAllStmtToInsertStmt(const RewriteEnv& env,
                                                             oracle::InsertAllStmt* stmt);

// A before image's query marked for the target (table aliases) and printed.
Result<std::string> FinishBefore(const RewriteEnv& env, core::Node* sel);

// A SELECT of all columns (one wildcard field) and no clauses.
oracle::SelectStmt* NewSelectAll(common::Arena& arena);

// The query of a before image by the statement's kind, built by env's
// rewrites (this tree's, or those of another converter found through env's
// namespace); sets InsertOrDelete for DELETE, INSERT and INSERT ALL (whose
// after image is the same text). insertAll answers an INSERT ALL; another
// statement fails with notDml().
template <class Env, class InsertAll, class NotDml>
Result<core::Node*> BeforeImageQuery(const Env& env, RewriteCtx& ctx, core::Node* stmt,
                                     InsertAll insertAll, NotDml notDml) {
  auto query = [](auto r) -> Result<core::Node*> {
    if (!r) return std::unexpected(r.error());
    return static_cast<core::Node*>(*r);
  };
  Result<core::Node*> sel = nullptr;
  bool insertOrDelete = true;
  if (auto* del = core::dyn_cast<oracle::DeleteStmt>(stmt)) {
    sel = query(RewriteDeleteStmt(env, del));
  } else if (auto* all = core::dyn_cast<oracle::InsertAllStmt>(stmt)) {
    sel = insertAll(all);
  } else if (auto* ins = core::dyn_cast<oracle::InsertStmt>(stmt)) {
    sel = query(RewriteInsertStmt(env, ins));
  } else if (auto* upd = core::dyn_cast<oracle::UpdateStmt>(stmt)) {
    sel = query(RewriteUpdateStmt(env, upd));
    insertOrDelete = false;
  } else if (auto* merge = core::dyn_cast<oracle::MergeStmt>(stmt)) {
    sel = query(RewriteMergeStmt(env, merge));
    insertOrDelete = false;
  } else {
    return std::unexpected(notDml());
  }
  if (sel && insertOrDelete) ctx.InsertOrDelete = true;
  return sel;
}

// The query of an after image, of an UPDATE or MERGE, built by env's
// rewrites; another statement fails with notDml().
template <class Env, class NotDml>
Result<core::Node*> AfterImageQuery(const Env& env, core::Node* stmt, NotDml notDml) {
  auto query = [](auto r) -> Result<core::Node*> {
    if (!r) return std::unexpected(r.error());
    return static_cast<core::Node*>(*r);
  };
  if (auto* upd = core::dyn_cast<oracle::UpdateStmt>(stmt))
    return query(RewriteUpdateStmt(env, upd));
  if (auto* merge = core::dyn_cast<oracle::MergeStmt>(stmt))
    return query(RewriteMergeStmt(env, merge));
  return std::unexpected(notDml());
}

}  // namespace quorin::family::to_oracle::images
