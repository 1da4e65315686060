// Operator codes of the Oracle syntax tree (the table is the core's).
#pragma once

#include <cstdint>

#include "common/ast/opcode.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::oracle_parser::opcode {

using Op = common::ast::opcode::OpCodes<int>::Op;
using enum common::ast::opcode::OpCodes<int>::Op;

using common::ast::opcode::Format;
using common::ast::opcode::IsKeyword;
using common::ast::opcode::IsValid;
using common::ast::opcode::OpInfo;
using common::ast::opcode::ops;
using common::ast::opcode::String;

// Writes the operator: keywords by the keyword case flags, other texts
// unchanged, "!=" and "||" followed by one blank. A code outside the table
// writes nothing and fails with the not-supported state.
Status Restore(Op c, common::format::RestoreCtx& ctx);

}  // namespace quorin::oracle_parser::opcode
