// The entry of the Oracle to Oracle-family conversion.
#pragma once

#include "common/convert/entry.h"

namespace quorin::oracle_parser::convert2oracle::convert {

// Converts one statement of the Oracle tree for the request's target (its
// handler set is the one registered for the target's name). The context is
// filled on every path, also with an error. Every target-specific branch
// reads the row.
common::convert::ConvertOutput StmtNodeOra2Ora(common::Arena& arena,
                                               const common::convert::ConvertRequest& req,
                                               common::ast::StmtNode* stmt);

}  // namespace quorin::oracle_parser::convert2oracle::convert
