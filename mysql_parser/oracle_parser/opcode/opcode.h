// Operator codes of the MySQL syntax tree (also stored by the MySQL output
// tree; the table is the core's).
#pragma once

#include <cstdint>

#include "common/ast/opcode.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::mysql_parser::oracle_parser::opcode {

using Op = common::ast::opcode::OpCodes<int64_t>::Op;
using enum common::ast::opcode::OpCodes<int64_t>::Op;

using common::ast::opcode::Format;
using common::ast::opcode::IsKeyword;
using common::ast::opcode::IsValid;
using common::ast::opcode::OpInfo;
using common::ast::opcode::ops;
using common::ast::opcode::String;

// Writes the operator as MySQL reads it: keywords by the keyword case flags,
// other texts unchanged. A code outside the table writes nothing and fails
// with the not-supported state.
Status RestoreOriMySQL(Op c, common::format::RestoreCtx& ctx);
// As RestoreOriMySQL for the targets 5, 6, 8 and 13 (from the context's
// dialect row); every other target gets one blank after "!=" and "||".
Status Restore(Op c, common::format::RestoreCtx& ctx);

}  // namespace quorin::mysql_parser::oracle_parser::opcode
