#include "oracle_parser/ast/time_unit.h"

namespace quorin::oracle_parser::ast {

std::string_view String(TimeUnitType u) { return common::ast::TimeUnitName(u); }

}  // namespace quorin::oracle_parser::ast
