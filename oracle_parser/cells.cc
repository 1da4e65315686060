/*
 * Caps grammar nesting: stores a depth one above the given one, then reports failure past the
 * limit.
 */
#include "oracle_parser/cells.h"

#include "common/stack_depth.h"

#include "oracle_parser/builders_query.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

bool deeper(Parser& p, yySymType& out, int d) {
  out.depth = d + 1;
  if (out.depth <= kMaxExprDepth && !common::StackRunsShort()) return true;
  // Low stack space also lands here, even at a permitted depth.
  p.Lexer().AppendError(
      ErrSyntax.GenWithStack("the expression nests deeper than %d levels", {kMaxExprDepth}));
  return false;
}

}  // namespace quorin::oracle_parser
