// The value record of the SQL grammars, shared by the scanners and the
// grammar actions: one per parse-stack cell and one for the look-ahead.
#pragma once

#include <string_view>
#include <type_traits>

#include "common/ast/node.h"
#include "common/valueop/datum.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::common::lexer {

// Trivially copyable: a rule without an action passes its first symbol's
// whole record on, and the stack moves records by plain copies.
struct yySymType {
  // Byte offset of the symbol's first token in the source.
  int offset = 0;
  // Literal values, lists, option records and other generic values.
  valueop::Value item;
  // The token's text (a view into the source or the request arena) or a text
  // built by an action.
  std::string_view ident;
  ast::ExprNode* expr = nullptr;
  ast::StmtNode* statement = nullptr;
  // A data type, or the length, precision and flags of one being built.
  types::FieldType* fieldType = nullptr;
  // The identifier was written in double quotes.
  bool doubleQuoted = false;
  // A flag value some actions pass on.
  bool boolean = false;
  // Nesting depth of the expression tree built so far for this symbol.
  int depth = 0;
};

static_assert(std::is_trivially_copyable_v<yySymType>);

}  // namespace quorin::common::lexer
