#include "oracle_parser/ast/base.h"

#include <iterator>

#include "common/ast/type_names.h"
#include "oracle_parser/ast/all_nodes.h"

namespace quorin::oracle_parser::ast {

namespace {

constexpr std::string_view kTypeNames[] = QUORIN_TYPE_NAMES(QUORIN_ORACLE_NODE_TYPES);
static_assert(std::size(kTypeNames) == kOracleKindEnd);

}  // namespace

std::string_view TypeNameOf(NodeKind kind) {
  return common::ast::TypeNameIn(TreeId::Oracle, kTypeNames, kind);
}

void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id) {
  if (!id.DoubleQuoted) {
    ctx.WriteName(id.O);
    return;
  }
  ctx.WriteQuotedName(id.O);
}

}  // namespace quorin::oracle_parser::ast

#define QUORIN_NODE_OPS_OF(Name) QUORIN_INSTANTIATE_NODE_OPS(::quorin::oracle_parser::ast::Name)
QUORIN_ORACLE_NODE_TYPES(QUORIN_NODE_OPS_OF)
#undef QUORIN_NODE_OPS_OF
