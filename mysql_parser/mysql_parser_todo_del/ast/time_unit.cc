#include "mysql_parser/mysql_parser_todo_del/ast/time_unit.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

std::string_view String(TimeUnitType u) { return common::ast::TimeUnitName(u); }

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
