// The value record of the Oracle grammar: the record the SQL grammars share.
#pragma once

#include "common/lexer/sym_type.h"

namespace quorin::oracle_parser {

using yySymType = common::lexer::yySymType;

}  // namespace quorin::oracle_parser
