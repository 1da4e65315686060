// UPDATE of the Oracle tree.
#pragma once

#include <tuple>
#include <utility>

#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::oracle_parser::ast {

class UpdateStmt final : public NodeImpl<UpdateStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kUpdateStmt);
  TableRefsClause* TableRefs = nullptr;  // always set
  ast::List<Assignment*> List;
  ExprNode* Where = nullptr;
  OrderByClause* Order = nullptr;
  ast::Limit* Limit = nullptr;
  common::dbbase::PriorityEnum Priority{};
  bool IgnoreErr = false;
  // Several tables are updated; not printed.
  bool MultipleTable = false;
  ast::List<TableOptimizerHint*> TableHints;
  WithClause* With = nullptr;
  // Further sources after the SET items.
  TableRefsClause* From = nullptr;
  ReturningClause* Returning = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&UpdateStmt::With), HintSlot(&UpdateStmt::TableHints),
                      Opt(&UpdateStmt::TableRefs), Each(&UpdateStmt::List), Opt(&UpdateStmt::From),
                      Opt(&UpdateStmt::Where), Opt(&UpdateStmt::Order), Opt(&UpdateStmt::Limit),
                      Opt(&UpdateStmt::Returning));
  }
  // The CTE names of With are known only while the statement prints.
  Status Restore(RestoreCtx& ctx) override;

  ExprNode* WhereExpr() const { return Where; }
  void SetWhereExpr(ExprNode* e) { Where = e; }
  std::pair<Join*, bool> TableRefsJoin() const;
};

}  // namespace quorin::oracle_parser::ast
