// The entry of the Oracle to Oracle-family conversion.
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/convert/target_row.h"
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

// Converts one statement of the Oracle tree for the target of the row (its
// handler set is the one registered for targetDialect, an upper-case dialect
// name); sourceCode is the request's source dialect; new nodes are made in
// arena. Every target-specific branch reads the row.
Ora2OraResult StmtNodeOra2Ora(common::Arena& arena, const common::convert::TargetRow& target,
                              int32_t sourceCode, std::string_view targetDialect,
                              common::ast::StmtNode* stmt, bool inPlsql);
// The same for an Oracle-source statement and the row of targetDialect.
Ora2OraResult StmtNodeOra2Ora(common::Arena& arena, std::string_view targetDialect,
                              common::ast::StmtNode* stmt, bool inPlsql);

}  // namespace quorin::oracle_parser::convert2oracle::convert
