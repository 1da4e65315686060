// The (+) marks of column names: shared by the converters that rewrite
// Oracle outer joins.
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::oracle_parser::convert2oracle::convert {

// Mark and table qualifier of the column name met last; optionally clears
// every mark it meets.
class BracketsPlusVisitor final : public common::ast::Visitor {
 public:
  explicit BracketsPlusVisitor(bool clear) : ClearBracketsPlus(clear) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override;

  bool HasBracketsPlus = false;
  bool MetColumn = false;
  common::CIStrPro Table;
  bool ClearBracketsPlus = false;
};

// l joined to r by tp, ON on when on is set, in the Oracle tree.
oracle_parser::ast::Join* NewJoinWithOn(common::Arena& a, common::ast::Node* l,
                                        common::ast::Node* r, oracle_parser::ast::JoinType tp,
                                        common::ast::ExprNode* on);

// The refusal of a rewrite that would reorder the columns of SELECT *.
inline constexpr std::string_view kPlusRewriteStarOrder =
    "(+) 改写会改变 SELECT * 的列顺序，建议：列出所需的列或改写为 ANSI JOIN 语法";

}  // namespace quorin::oracle_parser::convert2oracle::convert
