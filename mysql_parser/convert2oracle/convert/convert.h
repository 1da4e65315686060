// The entry of the MySQL to Oracle-family conversion.
#pragma once

#include "common/convert/entry.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// Converts one statement of the MySQL tree into the Oracle tree for the
// request's target (its handler set is the one registered for the target's
// name). The context is filled on every path, also with an error; a
// statement kind the target reads as MySQL writes it comes back unchanged.
common::convert::ConvertOutput StmtNodeOra2Ora(common::Arena& arena,
                                               const common::convert::ConvertRequest& req,
                                               common::ast::StmtNode* stmt);

}  // namespace quorin::mysql_parser::convert2oracle::convert
