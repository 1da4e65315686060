#include "oracle_parser/convert2postgres/ast/base.h"

#include <iterator>
#include <string>
#include <utility>

#include "common/ast/type_names.h"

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

Status CheckBareWord(std::string_view word, std::string_view where) {
  for (const char ch : word) {
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool ok = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                    (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c == '#' || c == '.' ||
                    c == '@';
    if (!ok) {
      std::string detail("不能原样输出的名称: ");
      detail.append(where);
      return NotSupported(std::move(detail));
    }
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
