// Helpers the grammar builders share to read and fill value cells.
#pragma once

#include "common/lexer/cells.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

using common::lexer::deeper;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::NumIn;
using common::lexer::reset;
using common::lexer::SetNode;
using common::lexer::UnsignedIn;

}  // namespace quorin::oracle_parser
