// Helpers the grammar builders share to read and fill value cells.
#pragma once

#include "common/lexer/cells.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

using common::lexer::deeper;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;

}  // namespace quorin::oracle_parser
