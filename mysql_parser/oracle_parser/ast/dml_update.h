// UPDATE and DELETE of the MySQL tree with their cursor-loop forms, and the
// col = expr item that UPDATE, INSERT and MERGE share.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/dbbase/privilege.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"

namespace quorin::mysql_parser::oracle_parser::ast {

using common::dbbase::PriorityEnum;

// col = expr, (c1, c2) = expr, or a ready text (Action).
class Assignment final : public NodeImpl<Assignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kAssignment);
  ast::ColumnName* Column = nullptr;
  ExprNode* Expr = nullptr;  // always set unless Action is
  // Printed instead of the whole item when not empty.
  std::string_view Action;
  List<ast::ColumnName*> Columns;
  // The column list was written (printed also when empty).
  bool ColumnsPresent = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&Assignment::Column), Each(&Assignment::Columns), Opt(&Assignment::Expr));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The targets of a multi-table DELETE, each with the alias.
class DeleteTableList final : public NodeImpl<DeleteTableList> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteTableList);
  List<TableName*> Tables;
  CIStrPro AsName;
  bool IgnoreAs = false;

  static constexpr auto ChildSlots() { return std::tuple(Each(&DeleteTableList::Tables)); }
  Status Restore(RestoreCtx& ctx) override;
};

class DeleteStmt final : public NodeImpl<DeleteStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteStmt);
  TableRefsClause* TableRefs = nullptr;  // always set
  DeleteTableList* Tables = nullptr;
  ExprNode* Where = nullptr;
  OrderByClause* Order = nullptr;
  ast::Limit* Limit = nullptr;
  PriorityEnum Priority = common::dbbase::NoPriority;
  bool IgnoreErr = false;
  bool Quick = false;
  bool IsMultiTable = false;
  // DELETE t1, t2 FROM ... rather than DELETE FROM t1, t2 USING ...
  bool BeforeFrom = false;
  List<TableOptimizerHint*> TableHints;
  WithClause* With = nullptr;
  ast::Partition* Partition = nullptr;
  ReturningClause* Returning = nullptr;
  // Print the cursor-loop form (Oracle-family targets).
  bool IsOracleMulti = false;
  // Every table source of TableRefs: where the cursor-loop form finds the
  // table behind each target name.
  List<TableSource*> MultiTableRefs;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&DeleteStmt::With), Deferred(Each(&DeleteStmt::TableHints)),
                      Opt(&DeleteStmt::TableRefs), Opt(&DeleteStmt::Tables),
                      Opt(&DeleteStmt::Where), Opt(&DeleteStmt::Order), Opt(&DeleteStmt::Limit),
                      Unwalked(Opt(&DeleteStmt::Partition)), Unwalked(Opt(&DeleteStmt::Returning)),
                      Unwalked(Each(&DeleteStmt::MultiTableRefs)));
  }
  Status Restore(RestoreCtx& ctx) override;

  ExprNode* WhereExpr() const { return Where; }
  void SetWhereExpr(ExprNode* e) { Where = e; }
  std::pair<Join*, bool> TableRefsJoin() const;
};

// The cursor-loop form of a multi-table DELETE. ORDER BY or LIMIT, which
// the form cannot keep, fail with the not-supported state.
Status RestoreForMultiDelete(RestoreCtx& ctx, DeleteStmt* d);

// The table behind a DELETE target name: the source aliased so, else the
// unaliased table of that name. No match, or a match that is no table,
// fails with the not-supported state.
Result<TableName*> GetRealTableNameForMultiDelete(const CIStrPro& name,
                                                  const List<TableSource*>& sources);

// One table of the cursor-loop UPDATE.
struct TableUpdateInfo {
  TableName* Table = nullptr;  // always set
  CIStrPro AsName;
  List<Assignment*> SetList;
  ExprNode* NotExistExpr = nullptr;
};

class UpdateStmt final : public NodeImpl<UpdateStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kUpdateStmt);
  TableRefsClause* TableRefs = nullptr;  // always set
  common::ast::List<Assignment*> List;
  ExprNode* Where = nullptr;
  OrderByClause* Order = nullptr;
  ast::Limit* Limit = nullptr;
  PriorityEnum Priority = common::dbbase::NoPriority;
  bool IgnoreErr = false;
  bool MultipleTable = false;  // not printed
  common::ast::List<TableOptimizerHint*> TableHints;
  WithClause* With = nullptr;
  TableRefsClause* From = nullptr;
  ReturningClause* Returning = nullptr;
  // Not empty: print the cursor-loop form.
  common::ast::List<TableUpdateInfo*> UpdateMultiTableInfo;
  SelectStmt* CursorSelectStmt = nullptr;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return std::tuple(
        Opt(&UpdateStmt::With), Deferred(Each(&UpdateStmt::TableHints)),
        Opt(&UpdateStmt::TableRefs), Each(&UpdateStmt::List), Opt(&UpdateStmt::From),
        Opt(&UpdateStmt::Where), Opt(&UpdateStmt::Order), Opt(&UpdateStmt::Limit),
        Opt(&UpdateStmt::Returning),
        EachIn(&UpdateStmt::UpdateMultiTableInfo, Unwalked(Opt(&TableUpdateInfo::Table)),
               Unwalked(Each(&TableUpdateInfo::SetList)),
               Unwalked(Opt(&TableUpdateInfo::NotExistExpr))),
        Unwalked(Opt(&UpdateStmt::CursorSelectStmt)));
  }
  Status Restore(RestoreCtx& ctx) override;
  // The cursor-loop form.
  Status RestoreUpdateMultiTable(RestoreCtx& ctx);

  ExprNode* WhereExpr() const { return Where; }
  void SetWhereExpr(ExprNode* e) { Where = e; }
  std::pair<Join*, bool> TableRefsJoin() const;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
