// The entry of the Oracle to PostgreSQL-family conversion.
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"

namespace quorin::oracle_parser::convert2postgres::convert {

struct Ora2PgResult {
  // The PostgreSQL-tree statement; absent on failure.
  common::ast::Node* Node = nullptr;
  Error Err;
};

// Converts one statement of the Oracle tree for the target of the row, whose
// strategy record is the one registered for targetDialect (an upper-case
// dialect name); new nodes are made in arena.
Ora2PgResult StmtNodeOra2Pg(common::Arena& arena, const common::convert::TargetRow& target,
                            std::string_view targetDialect, common::ast::StmtNode* stmt);
// The same with the row of targetDialect.
Ora2PgResult StmtNodeOra2Pg(common::Arena& arena, std::string_view targetDialect,
                            common::ast::StmtNode* stmt);

}  // namespace quorin::oracle_parser::convert2postgres::convert
