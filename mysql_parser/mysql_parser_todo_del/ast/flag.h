// The visitor that fills the expression flag words of a parsed statement.
#pragma once

#include "mysql_parser/mysql_parser_todo_del/ast/base.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// Sets each expression's flag word bottom-up from its own kind and its
// children's words (replacing what the word held). Never skips, never
// replaces a node, never stops a walk; holds nothing, so one value serves any
// number of walks on any threads.
class flagSetter final : public Visitor {
 public:
  EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override;
};

// Fills the flag words of every expression under n (a parsed statement).
void SetFlag(Node* n);

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
