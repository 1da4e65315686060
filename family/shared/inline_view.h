// A DML statement whose target is a query (an inline view): the targets
// change no rows through a query, so the converters refuse it.
#pragma once

#include <string>
#include <string_view>

#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/convert/errors.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::family::shared {

// Whether a source of the join tree is a query rather than a table.
inline bool ChangesInlineView(const common::ast::Node* n, int depth = 0) {
  namespace oracle = ::quorin::oracle_parser::ast;
  if (n == nullptr || depth > 64) return false;
  if (auto* j = common::ast::dyn_cast<oracle::Join>(n)) {
    return ChangesInlineView(j->Left, depth + 1) || ChangesInlineView(j->Right, depth + 1);
  }
  auto* t = common::ast::dyn_cast<oracle::TableSource>(n);
  if (t == nullptr) return false;
  if (common::ast::isa<oracle::Join>(t->Source)) return ChangesInlineView(t->Source, depth + 1);
  return !common::ast::isa<common::ast::TableName>(t->Source);
}

// The refusal of such a statement (stmt: its keyword, UPDATE).
inline Error InlineViewTarget(std::string_view stmt) {
  return common::convert::NotSupport(
      std::string(stmt)
          .append(
              " 的目标是子查询（内联视图），目标库不能通过子查询修改数据，建议：改写为对基表的 ")
          .append(stmt)
          .append("，把子查询的条件并入 WHERE 子句"));
}

}  // namespace quorin::family::shared
