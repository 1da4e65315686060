#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"

#include "common/ast/shapes/hint_restore.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

QUORIN_DEFINE_HINT_NODES(quorin::mysql_parser::mysql_parser_todo_del::ast)
