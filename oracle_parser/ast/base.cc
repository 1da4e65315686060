#include "oracle_parser/ast/base.h"

#include <iterator>

namespace quorin::oracle_parser::ast {

namespace {

constexpr std::string_view kTypeNames[] = {"",
#define QUORIN_KIND_NAME(Name) #Name,
                                           QUORIN_ORACLE_NODE_TYPES(QUORIN_KIND_NAME)
#undef QUORIN_KIND_NAME
};
static_assert(std::size(kTypeNames) == kOracleKindEnd);

}  // namespace

std::string_view TypeNameOf(NodeKind kind) {
  if (common::ast::TreeOf(kind) != TreeId::Oracle) return {};
  const std::size_t i = kind & 0x0FFF;
  return i < std::size(kTypeNames) ? kTypeNames[i] : std::string_view();
}

void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id) {
  if (!id.DoubleQuoted) {
    ctx.WriteName(id.O);
    return;
  }
  ctx.WriteQuoted(id.O, '"');
}

}  // namespace quorin::oracle_parser::ast
