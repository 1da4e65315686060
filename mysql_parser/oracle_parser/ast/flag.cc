#include "mysql_parser/oracle_parser/ast/flag.h"

#include "common/ast/flag_rules.h"
#include "common/ast/shapes/flag.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

QUORIN_FLAG_NODES(MySql)

}  // namespace

QUORIN_FLAG_SETTER()

}  // namespace quorin::mysql_parser::oracle_parser::ast
