// Gathers the names of the common table expressions of a statement.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "common/ast/node.h"

namespace quorin::oracle_parser::convert2oracle::convert {

// Records the name of every WITH entry, as written; never skips children.
class ExcludeTableSourceVisitor final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }
  // Whether that exact text was recorded.
  bool ContainsTable(std::string_view name) const { return Tables.find(name) != Tables.end(); }

  std::set<std::string, std::less<>> Tables;
};

}  // namespace quorin::oracle_parser::convert2oracle::convert
