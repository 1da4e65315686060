// Before and after images of one Oracle-tree DML statement of an Oracle
// source: the SELECT that reads the rows the statement is about to change,
// and the SELECT of the same rows once it has run, printed for the target of
// the context. The pieces are the Oracle family's (family/to_oracle/images).
#pragma once

#include <string>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/errors/error.h"
#include "common/rewrite/rewrite_ctx.h"
#include "family/to_oracle/images/images.h"

namespace quorin::oracle_parser::convert2oracle::rewrite {

using common::rewrite::RewriteCtx;
using family::to_oracle::images::MessageFailure;
using family::to_oracle::images::Restore2Sql;

// The before image; sets IsBefore, and InsertOrDelete for DELETE, INSERT and
// INSERT ALL (whose after image is the same text).
Result<std::string> StmtNodeOracle2OracleBeforeDml(common::Arena& arena, core::Node* stmt,
                                                   RewriteCtx& ctx);
// The after image of an UPDATE or MERGE; clears IsBefore.
Result<std::string> StmtNodeOracle2OracleAfterDml(common::Arena& arena, core::Node* stmt,
                                                  RewriteCtx& ctx);

}  // namespace quorin::oracle_parser::convert2oracle::rewrite
