#include "oracle_parser/convert2postgres/ast/base.h"

#include <iterator>

#include "common/ast/type_names.h"
#include "oracle_parser/convert2postgres/ast/all_nodes.h"

namespace quorin::oracle_parser::convert2postgres::ast {

namespace {

constexpr std::string_view kPgTypeNames[] = QUORIN_TYPE_NAMES(QUORIN_PG_NODE_TYPES);
static_assert(std::size(kPgTypeNames) == kPgKindEnd);

}  // namespace

std::string_view TypeNameOf(NodeKind kind) {
  return common::ast::TypeNameIn(TreeId::Postgres, kPgTypeNames, kind);
}

std::string_view String(TimeUnitType u) {
  if (u < TimeUnitMicrosecond || u > TimeUnitYearMonth) return {};
  return common::ast::TimeUnitName(u);
}

}  // namespace quorin::oracle_parser::convert2postgres::ast

#define QUORIN_NODE_OPS_OF(Name) \
  QUORIN_INSTANTIATE_NODE_OPS(::quorin::oracle_parser::convert2postgres::ast::Name)
QUORIN_PG_NODE_TYPES(QUORIN_NODE_OPS_OF)
#undef QUORIN_NODE_OPS_OF
