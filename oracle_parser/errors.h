// The coded errors the Oracle scanner, grammar and hint parser raise: the
// set the SQL parsers share.
#pragma once

#include "common/lexer/errors.h"

namespace quorin::oracle_parser {

using namespace common::lexer::parse_errors;

}  // namespace quorin::oracle_parser
