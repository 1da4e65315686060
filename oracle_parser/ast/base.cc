#include "oracle_parser/ast/base.h"

#include <iterator>

#include "common/ast/type_names.h"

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
  ctx.WriteQuoted(id.O, '"');
}

}  // namespace quorin::oracle_parser::ast
