// The entry of the Oracle to MySQL-family conversion.
#pragma once

#include "common/convert/entry.h"

namespace quorin::oracle_parser::convert2mysql::convert {

// Converts one statement of the Oracle tree into a statement of the MySQL
// output tree for the request's target, with the strategy record registered
// for the target's name. It has no context wishes.
common::convert::ConvertOutput StmtNodeOra2Mysql(common::Arena& arena,
                                                 const common::convert::ConvertRequest& req,
                                                 common::ast::StmtNode* stmt);

}  // namespace quorin::oracle_parser::convert2mysql::convert
