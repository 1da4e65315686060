// The value record of the Oracle grammar, shared by the scanner and the
// grammar actions: one per parse-stack cell and one for the look-ahead.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/valueop/datum.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::oracle_parser {

// Trivially copyable: a rule without an action passes its first symbol's
// whole record on, and the stack moves records by plain copies.
struct yySymType {
  // Byte offset of the symbol's first token in the source.
  int offset = 0;
  // Literal values, lists, option records and other generic values.
  common::valueop::Value item;
  // The token's text (a view into the source or the request arena) or a text
  // built by an action.
  std::string_view ident;
  common::ast::ExprNode* expr = nullptr;
  common::ast::StmtNode* statement = nullptr;
  // A data type, or the length, precision and flags of one being built.
  common::types::FieldType* fieldType = nullptr;
  // The identifier was written in double quotes.
  bool doubleQuoted = false;
  // Nesting depth of the expression tree built so far for this symbol.
  int depth = 0;
};

static_assert(std::is_trivially_copyable_v<yySymType>);

}  // namespace quorin::oracle_parser
