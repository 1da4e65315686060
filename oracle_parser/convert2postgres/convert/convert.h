// The entry of the Oracle to PostgreSQL-family conversion.
#pragma once

#include "common/convert/entry.h"

namespace quorin::oracle_parser::convert2postgres::convert {

// Converts one statement of the Oracle tree into the PostgreSQL output tree
// for the request's target, whose strategy record is the one registered for
// the target's name. It has no context wishes.
common::convert::ConvertOutput StmtNodeOra2Pg(common::Arena& arena,
                                              const common::convert::ConvertRequest& req,
                                              common::ast::StmtNode* stmt);

}  // namespace quorin::oracle_parser::convert2postgres::convert
