// The entry of the Oracle to Oracle-family conversion.
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::oracle_parser::convert2oracle::convert {

struct Ora2OraResult {
  // The tree to print; absent on failure, and when the caller is asked for
  // the replacement SQL.
  common::ast::Node* Node = nullptr;
  // Always present: ReturnSourceSql asks for the source text,
  // UseGlobalReplaceSql for the text of quorin.global.replace.sql.
  common::format::ConvertCtx Ctx;
  Error Err;
};

// Converts one statement of the Oracle tree for targetDialect (an upper-case
// dialect name); new nodes are made in arena. The target-specific branches
// read the thread's dialect state.
Ora2OraResult StmtNodeOra2Ora(common::Arena& arena, std::string_view targetDialect,
                              common::ast::StmtNode* stmt, bool inPlsql);

}  // namespace quorin::oracle_parser::convert2oracle::convert
