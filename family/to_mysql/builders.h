// Builders of MySQL-family output calls, casts and operations, for every
// converter to the MySQL family.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::family::to_mysql {

// A new call of the keyword kind without schema.
mysql_out::FuncCallExpr* NewMyCall(common::Arena& a, std::string_view name);
mysql_out::BinaryOperationExpr* NewMyBinary(common::Arena& a, mysql_op::Op op, core::ExprNode* l,
                                            core::ExprNode* r);
// A cast of x to a new type of the code, length and decimals given.
mysql_out::FuncCastExpr* NewMyCast(common::Arena& a, core::ExprNode* x, uint8_t code, int64_t flen,
                                   int64_t decimal,
                                   mysql_out::CastFunctionType fn = mysql_out::CastFunction);
// if(cond, then, otherwise).
mysql_out::FuncCallExpr* NewMyIf(common::Arena& a, core::ExprNode* cond, core::ExprNode* then,
                                 core::ExprNode* otherwise);
// length(x).
mysql_out::FuncCallExpr* NewMyLength(common::Arena& a, core::ExprNode* x);
// date_add(last, date_format(d, '%H:%i:%s'), HOUR_SECOND): the day of last
// at the time of day of d.
mysql_out::FuncCallExpr* AtTimeOfDay(common::Arena& a, core::ExprNode* last, core::ExprNode* d);

}  // namespace quorin::family::to_mysql
