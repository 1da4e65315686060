// DELETE of the Oracle tree.
#pragma once

#include <tuple>
#include <utility>

#include "common/dbbase/privilege.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"

namespace quorin::oracle_parser::ast {

// The single-table form, or a multi-table form: tables FROM sources, or
// FROM tables USING sources.
class DeleteStmt final : public NodeImpl<DeleteStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteStmt);
  TableRefsClause* TableRefs = nullptr;  // always set
  DeleteTableList* Tables = nullptr;
  ExprNode* Where = nullptr;
  OrderByClause* Order = nullptr;
  ast::Limit* Limit = nullptr;
  common::dbbase::PriorityEnum Priority{};
  bool IgnoreErr = false;
  bool Quick = false;
  bool IsMultiTable = false;
  bool BeforeFrom = false;
  List<TableOptimizerHint*> TableHints;
  WithClause* With = nullptr;
  ast::Partition* Partition = nullptr;
  ReturningClause* Returning = nullptr;

  // Partition and Returning are owned but not walked.
  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&DeleteStmt::With), HintSlot(&DeleteStmt::TableHints),
                      Opt(&DeleteStmt::TableRefs), Opt(&DeleteStmt::Tables),
                      Opt(&DeleteStmt::Where), Opt(&DeleteStmt::Order), Opt(&DeleteStmt::Limit),
                      Unwalked(Opt(&DeleteStmt::Partition)), Unwalked(Opt(&DeleteStmt::Returning)));
  }
  // The CTE names of With are known only while the statement prints.
  Status Restore(RestoreCtx& ctx) override;

  ExprNode* WhereExpr() const { return Where; }
  void SetWhereExpr(ExprNode* e) { Where = e; }
  std::pair<Join*, bool> TableRefsJoin() const;
};

}  // namespace quorin::oracle_parser::ast
