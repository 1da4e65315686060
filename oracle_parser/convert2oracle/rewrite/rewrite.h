// Before and after images of one Oracle-tree DML statement: the SELECT that
// reads the rows the statement is about to change, and the SELECT of the
// same rows once it has run, printed for the target of the context.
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

namespace quorin::oracle_parser::convert2oracle::convert {
struct Ora2OraRow;
}  // namespace quorin::oracle_parser::convert2oracle::convert

namespace quorin::oracle_parser::convert2oracle::rewrite {

struct DmlImageRow;  // target_row.h

namespace ast = oracle_parser::ast;
using common::rewrite::RewriteCtx;

// A failure raised with its message only; the caller answers it with the
// not-supported state.
struct MessageFailure {
  std::string Text;
};

// The before image; sets IsBefore, and InsertOrDelete for DELETE, INSERT and
// INSERT ALL (whose after image is the same text).
Result<std::string> StmtNodeOracle2OracleBeforeDml(common::Arena& arena, core::Node* stmt,
                                                   RewriteCtx& ctx);
// The after image of an UPDATE or MERGE; clears IsBefore.
Result<std::string> StmtNodeOracle2OracleAfterDml(common::Arena& arena, core::Node* stmt,
                                                  RewriteCtx& ctx);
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
  // The converter's row, for the converter's walks.
  const convert::Ora2OraRow& Converter;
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
// the fallback, else the positions 1, 2, 3.
void orderByClauseHandler(const RewriteEnv& env, ast::SelectStmt* sel,
                          ast::OrderByClause* fallback);

// The after image keeps the condition, and throws MessageFailure when the
// condition reads an assigned column or the updated table in a subquery.
Result<ast::SelectStmt*> RewriteUpdateStmt(const RewriteEnv& env, ast::UpdateStmt* stmt);
Result<ast::SelectStmt*> RewriteDeleteStmt(const RewriteEnv& env, ast::DeleteStmt* stmt);
Result<ast::SelectStmt*> RewriteMergeStmt(const RewriteEnv& env, ast::MergeStmt* stmt);
Result<core::Node*> RewriteInsertStmt(const RewriteEnv& env, ast::InsertStmt* stmt);
Result<core::Node*> RewriteInsertAllStmt(const RewriteEnv& env, ast::InsertAllStmt* stmt);
Result<ast::InsertStmt*> ConvertInsertAllStmtToInsertStmt(const RewriteEnv& env,
                                                          ast::InsertAllStmt* stmt);

// A SELECT of all columns (one wildcard field) and no clauses.
ast::SelectStmt* NewSelectAll(common::Arena& arena);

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
  if (auto* del = core::dyn_cast<ast::DeleteStmt>(stmt)) {
    sel = query(RewriteDeleteStmt(env, del));
  } else if (auto* all = core::dyn_cast<ast::InsertAllStmt>(stmt)) {
    sel = insertAll(all);
  } else if (auto* ins = core::dyn_cast<ast::InsertStmt>(stmt)) {
    sel = query(RewriteInsertStmt(env, ins));
  } else if (auto* upd = core::dyn_cast<ast::UpdateStmt>(stmt)) {
    sel = query(RewriteUpdateStmt(env, upd));
    insertOrDelete = false;
  } else if (auto* merge = core::dyn_cast<ast::MergeStmt>(stmt)) {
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
  if (auto* upd = core::dyn_cast<ast::UpdateStmt>(stmt)) return query(RewriteUpdateStmt(env, upd));
  if (auto* merge = core::dyn_cast<ast::MergeStmt>(stmt))
    return query(RewriteMergeStmt(env, merge));
  return std::unexpected(notDml());
}

}  // namespace quorin::oracle_parser::convert2oracle::rewrite
