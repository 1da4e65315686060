// Optimizer hints of the MySQL output tree (common/ast/shapes/hint.h) and the one
// printer of a hint comment.
#pragma once

#include "common/ast/shapes/hint.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_HINT_NODES()

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_EXTERN_HINT_NODES(quorin::mysql_parser::mysql_parser_todo_del::ast)
