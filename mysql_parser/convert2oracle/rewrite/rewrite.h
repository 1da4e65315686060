// Before and after images of one converted MySQL DML statement for the
// Oracle-family targets: the SELECT that reads the rows the statement is
// about to change, and the SELECT of the same rows once it has run. The
// converter builds Oracle-tree statements, so the pieces the Oracle route
// shares with this one are used as they are.
#pragma once

#include <string>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/rewrite/image_nodes.h"
#include "common/rewrite/rewrite_ctx.h"
#include "family/to_oracle/images/images.h"
#include "mysql_parser/convert2oracle/rewrite/target_row.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_update.h"

namespace quorin::mysql_parser::convert2oracle::rewrite {

namespace images = family::to_oracle::images;
using common::rewrite::RewriteCtx;
// A builder's failure with its message only, answered with the not-supported
// state; raised also for an after image that would read other rows than the
// statement changed (the before image still answers).
using images::MessageFailure;

// The before image; sets IsBefore, and InsertOrDelete for DELETE, INSERT and
// INSERT ALL (whose after image is the same text).
Result<std::string> StmtNodeOracle2OracleBeforeDml(common::Arena& arena, core::Node* stmt,
                                                   RewriteCtx& ctx);
// The after image of an UPDATE or MERGE; clears IsBefore.
Result<std::string> StmtNodeOracle2OracleAfterDml(common::Arena& arena, core::Node* stmt,
                                                  RewriteCtx& ctx);
// For a DELETE, whose after image is its before text: throws MessageFailure
// when that text, read after the DELETE, would find rows it did not delete.
void CheckDeleteAfterImage(core::Node* stmt);

// What one rewrite reads besides the statement.
struct Env {
  images::RewriteEnv Base;
  const MysqlImageRow& Row;
};

Result<oracle::SelectStmt*> RewriteUpdateStmt(const Env& env, oracle::UpdateStmt* stmt);
Result<oracle::SelectStmt*> RewriteDeleteStmt(const Env& env, oracle::DeleteStmt* stmt);
Result<core::Node*> RewriteInsertStmt(const Env& env, oracle::InsertStmt* stmt);
Result<core::Node*> RewriteMergeStmt(const Env& env, oracle::MergeStmt* stmt);

// Shared by the INSERT and MERGE images.
// The rows that meet row on a key (AND within a key, OR between keys), or
// without keys those that equal it in every column.
Result<oracle::SelectStmt*> insertToSelect(const Env& env, oracle::TableRefsClause* from,
                                           const std::vector<core::ColumnName*>& columns,
                                           const std::vector<common::CIStrPro>& tableNames,
                                           const std::vector<common::rewrite::KeyPositions>& keys,
                                           const std::vector<core::ExprNode*>& row);
oracle::OrderByClause* insertToSelectOrder(const Env& env,
                                           const std::vector<core::ColumnName*>& columns,
                                           const common::CIStrPro& table, bool multipleRows,
                                           const common::CIStrPro& schema);
Result<std::vector<core::ColumnName*>> TryFindColumnNames(const Env& env,
                                                          oracle::TableRefsClause* refs);
// Narrows the query's fields to those at the key positions, its ORDER BY dropped.
Status pkColumnNameInSubSelect(const Env& env, const std::vector<int>& positions,
                               oracle::SelectStmt* sel);
// The keys of the table among columns.
std::vector<common::rewrite::KeyPositions> keysOf(const Env& env,
                                                  const std::vector<core::ColumnName*>& columns,
                                                  const common::CIStrPro& table,
                                                  const common::CIStrPro& schema);
// (k1, k2, ...) IN (query) for each key, joined by OR: the query's members
// narrowed to the key's fields and a WITH of a single query moved to sel.
Status keysInQuery(const Env& env, oracle::SelectStmt* sel, core::Node* query,
                   const std::vector<core::ColumnName*>& columns,
                   const std::vector<common::rewrite::KeyPositions>& keys);

Error NotSupported(std::string_view detail);
Error Unexpected(std::string_view detail);

}  // namespace quorin::mysql_parser::convert2oracle::rewrite
