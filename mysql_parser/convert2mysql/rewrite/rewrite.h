// Before and after images of one MySQL DML statement of the legacy parser's
// tree: the SELECT that reads the rows the statement is about to change, and
// the SELECT of the same rows once it has run.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/rewrite/rewrite_ctx.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::mysql_parser::convert2mysql::rewrite {

using common::rewrite::RewriteCtx;

// An after image that could not read exactly the rows the statement wrote;
// answered with the not-supported state and Text, the before image kept.
struct ImageRefusal {
  std::string Text;
};

// The before image; sets IsBefore, and InsertOrDelete for INSERT and DELETE
// (whose after image is the same text).
Result<std::string> StmtNodeMysql2MysqlBeforeDml(common::Arena& arena, core::Node* stmt,
                                                 RewriteCtx& ctx);
// The after image of an UPDATE; clears IsBefore. Throws ImageRefusal when the
// rows it would read are not the rows the UPDATE wrote.
Result<std::string> StmtNodeMysql2MysqlAfterDml(common::Arena& arena, core::Node* stmt,
                                                RewriteCtx& ctx);
// For a DELETE, whose after image is its before text: throws ImageRefusal
// when that text, read after the DELETE, would find rows it did not delete.
void CheckMysql2MysqlDeleteAfterImage(core::Node* stmt);
// The node printed as images are, for the context's target.
Result<std::string> Restore2Sql(const RewriteCtx& ctx, core::Node* n);

// What one rewrite reads besides the statement.
struct RewriteEnv {
  common::Arena& Arena;
  RewriteCtx& Ctx;
  int64_t TargetCode = 0;
};

// The names and schemas of every table name below n, in walk order.
std::pair<std::vector<common::CIStrPro>, std::vector<common::CIStrPro>> ExtractFirstTableName(
    core::Node* n);

// The condition with each comparison on a column the registry declares
// ignored (and each IS NULL test of one) read as always true; changed in
// place. written: the right operands are values the statement writes, and a
// NULL there reads as IS NULL; else NULL comparisons stay as written.
core::ExprNode* RewriteWhereCondition(common::Arena& a, core::ExprNode* cond,
                                      const std::vector<common::CIStrPro>& tableNames,
                                      bool written);

// Equalities of columns and values joined by AND (right-nested); nothing
// when the lists differ in length or are empty.
core::ExprNode* ComposeColumnNameAndExpression(common::Arena& a,
                                               const std::vector<core::ColumnName*>& columns,
                                               const std::vector<core::ExprNode*>& values);

// Sets the ORDER BY of sel: the registry's key columns of its tables, else
// given, else the columns its condition names, else none. ctes: CTE name to
// the table it updates.
void orderByClauseHandler(const RewriteEnv& env, mysql_out::SelectStmt* sel,
                          mysql_out::OrderByClause* given,
                          const std::map<std::string, common::CIStrPro>* ctes);

mysql_out::SelectStmt* RewriteUpdateStmt(const RewriteEnv& env, mysql_out::UpdateStmt* stmt);
mysql_out::SelectStmt* RewriteDeleteStmt(const RewriteEnv& env, mysql_out::DeleteStmt* stmt);
Result<core::Node*> RewriteInsertStmt(const RewriteEnv& env, mysql_out::InsertStmt* stmt);

}  // namespace quorin::mysql_parser::convert2mysql::rewrite
