// The entry of the Oracle to MySQL-family conversion.
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"

namespace quorin::oracle_parser::convert2mysql::convert {

struct Ora2MysqlResult {
  // The MySQL output tree to print; absent on failure.
  common::ast::StmtNode* Node = nullptr;
  Error Err;
};

// Converts one statement of the Oracle tree for the target of the row, with
// the strategy record registered for targetDialect (an upper-case dialect
// name); new nodes are made in arena.
Ora2MysqlResult StmtNodeOra2Mysql(common::Arena& arena, const common::convert::TargetRow& target,
                                  std::string_view targetDialect, common::ast::StmtNode* stmt);
// The same for the row of targetDialect.
Ora2MysqlResult StmtNodeOra2Mysql(common::Arena& arena, std::string_view targetDialect,
                                  common::ast::StmtNode* stmt);

}  // namespace quorin::oracle_parser::convert2mysql::convert
