// The (+) marks of column names: shared by the converters that rewrite
// Oracle outer joins, of either family.
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::family::shared {

// Mark and table qualifier of the column name met last; optionally clears
// every mark it meets.
class BracketsPlusVisitor final : public core::Visitor {
 public:
  explicit BracketsPlusVisitor(bool clear) : ClearBracketsPlus(clear) {}
  core::EnterResult Enter(core::Node* n) override;
  core::VisitResult Leave(core::Node* n) override;

  bool HasBracketsPlus = false;
  bool MetColumn = false;
  common::CIStrPro Table;
  bool ClearBracketsPlus = false;
};

// l joined to r by tp, ON on when on is set, in the Oracle tree.
oracle::Join* NewJoinWithOn(common::Arena& a, core::Node* l, core::Node* r, oracle::JoinType tp,
                            core::ExprNode* on);

// The refusal of a rewrite that would reorder the columns of SELECT *.
inline constexpr std::string_view kPlusRewriteStarOrder =
    "(+) 改写会改变 SELECT * 的列顺序，建议：列出所需的列或改写为 ANSI JOIN 语法";

}  // namespace quorin::family::shared
