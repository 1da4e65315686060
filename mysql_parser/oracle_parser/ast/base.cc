#include "mysql_parser/oracle_parser/ast/base.h"

#include <iterator>

#include "common/ast/type_names.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace {

constexpr std::string_view kTypeNames[] = QUORIN_TYPE_NAMES(QUORIN_MYSQL_NODE_TYPES);
static_assert(std::size(kTypeNames) == kMySqlKindEnd);

}  // namespace

std::string_view TypeNameOf(NodeKind kind) {
  return common::ast::TypeNameIn(TreeId::MySql, kTypeNames, kind);
}

Status CheckBareWord(std::string_view word, std::string_view where) {
  for (std::size_t i = 0; i < word.size(); i++) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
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

}  // namespace quorin::mysql_parser::oracle_parser::ast
