#include "mysql_parser/mysql_parser_todo_del/ast/flag.h"

#include "common/ast/flag_rules.h"
#include "common/ast/shapes/flag.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {
namespace {

QUORIN_FLAG_NODES(MySqlOutput)

}  // namespace

QUORIN_FLAG_SETTER()

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
