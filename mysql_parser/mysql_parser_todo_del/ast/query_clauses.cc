#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

#include "common/ast/shapes/query_restore.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

QUORIN_QUERY_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::mysql_parser::mysql_parser_todo_del::ast,
                    MySqlOutputShapeTypes)

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_SELECT_LOCK_PRINTERS()

QUORIN_SELECT_INTO_PRINTERS()

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
