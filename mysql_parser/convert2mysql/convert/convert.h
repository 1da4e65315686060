// The entry of the MySQL to MySQL-family conversion.
#pragma once

#include "common/convert/entry.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// Converts one statement of the MySQL tree into the MySQL output tree for
// the request's target (its strategy record is the one registered for the
// target's name). The context is filled on every path, also with an error.
common::convert::ConvertOutput StmtNodeOra2Mysql(common::Arena& arena,
                                                 const common::convert::ConvertRequest& req,
                                                 common::ast::StmtNode* stmt);

// Edits one statement of the legacy MySQL parser (an output-tree statement)
// for the request's target; Ctx.ReturnSourceSql asks for the source text
// (every statement but INSERT, REPLACE and DELETE).
common::convert::ConvertOutput StmtNodeMySql2MySql(common::Arena& arena,
                                                   const common::convert::ConvertRequest& req,
                                                   common::ast::StmtNode* stmt);

}  // namespace quorin::mysql_parser::convert2mysql::convert
