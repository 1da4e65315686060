#include "mysql_parser/oracle_parser/ast/base.h"

#include <iterator>

#include "common/ast/type_names.h"
#include "mysql_parser/oracle_parser/ast/all_nodes.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace {

constexpr std::string_view kTypeNames[] = QUORIN_TYPE_NAMES(QUORIN_MYSQL_NODE_TYPES);
static_assert(std::size(kTypeNames) == kMySqlKindEnd);

}  // namespace

std::string_view TypeNameOf(NodeKind kind) {
  return common::ast::TypeNameIn(TreeId::MySql, kTypeNames, kind);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast

#define QUORIN_NODE_OPS_OF(Name) \
  QUORIN_INSTANTIATE_NODE_OPS(::quorin::mysql_parser::oracle_parser::ast::Name)
QUORIN_MYSQL_NODE_TYPES(QUORIN_NODE_OPS_OF)
#undef QUORIN_NODE_OPS_OF
