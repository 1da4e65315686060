#include "mysql_parser/mysql_parser_todo_del/ast/base.h"

#include <iterator>

#include "common/ast/type_names.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace {

constexpr std::string_view kTypeNames[] = QUORIN_TYPE_NAMES(QUORIN_MYSQL_OUTPUT_NODE_TYPES);
static_assert(std::size(kTypeNames) == kMySqlOutputKindEnd);

}  // namespace

std::string_view TypeNameOf(NodeKind kind) {
  return common::ast::TypeNameIn(TreeId::MySqlOutput, kTypeNames, kind);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

#define QUORIN_NODE_OPS_OF(Name) \
  QUORIN_INSTANTIATE_NODE_OPS(::quorin::mysql_parser::mysql_parser_todo_del::ast::Name)
QUORIN_MYSQL_OUTPUT_NODE_TYPES(QUORIN_NODE_OPS_OF)
#undef QUORIN_NODE_OPS_OF
