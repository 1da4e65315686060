// The optimizer-hint adapter: the hint lexer and grammar shared with the
// Oracle parser read a "/*+ ... */" comment into neutral records, which
// become hint nodes of the MySQL tree here. Unusable tokens are named by
// their MySQL token numbers in the 8062 warning.
#pragma once

#include <span>
#include <string_view>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/dbbase/mysql_mode.h"
#include "common/errors/error.h"
#include "common/lexer/scanner.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::oracle_parser {
class hintParser;
}

namespace quorin::mysql_parser::oracle_parser {

struct HintResult {
  common::ast::List<ast::TableOptimizerHint*> hints;
  // The errors, or the warnings when there are none; valid until the next
  // hint parse of the same parser.
  std::span<const quorin::Error> errs;
};

// Parses one hint comment (with "/*+" and "*/") with hp, in arena; mode is
// the statement scanner's SQL mode, pos the comment's start.
HintResult parseHintWith(quorin::oracle_parser::hintParser& hp, std::string_view comment,
                         common::dbbase::SQLMode mode, common::lexer::Pos pos,
                         common::Arena& arena);

}  // namespace quorin::mysql_parser::oracle_parser
