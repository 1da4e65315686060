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

// col = expr, (c1, c2) = expr, or a ready text (common/ast/shapes/dml.h).
class Assignment final : public common::ast::AssignmentShape<Assignment, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kAssignment);
  // The column list was written (printed also when empty).
  bool ColumnsPresent = false;
};

// The targets of a multi-table DELETE (common/ast/shapes/dml.h).
QUORIN_DECLARE_SHAPE_NODE(DeleteTableList, DmlShapeTypes)

// DELETE (common/ast/shapes/dml.h) with its cursor-loop form.
class DeleteStmt final : public common::ast::DeleteStmtShape<DeleteStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteStmt);
  // Print the cursor-loop form (Oracle-family targets).
  bool IsOracleMulti = false;
  // Every table source of TableRefs: where the cursor-loop form finds the
  // table behind each target name.
  List<TableSource*> MultiTableRefs;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return common::ast::TupleCat(DeleteStmtShape::ChildSlots(),
                                 common::ast::Tuple(Unwalked(Each(&DeleteStmt::MultiTableRefs))));
  }
  Status Restore(RestoreCtx& ctx) override;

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

// UPDATE (common/ast/shapes/dml.h) with its cursor-loop form.
class UpdateStmt final : public common::ast::UpdateStmtShape<UpdateStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kUpdateStmt);
  // Not empty: print the cursor-loop form.
  common::ast::List<TableUpdateInfo*> UpdateMultiTableInfo;
  SelectStmt* CursorSelectStmt = nullptr;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return common::ast::TupleCat(
        UpdateStmtShape::ChildSlots(),
        common::ast::Tuple(
            EachIn(&UpdateStmt::UpdateMultiTableInfo, Unwalked(Opt(&TableUpdateInfo::Table)),
                   Unwalked(Each(&TableUpdateInfo::SetList)),
                   Unwalked(Opt(&TableUpdateInfo::NotExistExpr))),
            Unwalked(Opt(&UpdateStmt::CursorSelectStmt))));
  }
  Status Restore(RestoreCtx& ctx) override;
  // The cursor-loop form.
  Status RestoreUpdateMultiTable(RestoreCtx& ctx);

  std::pair<Join*, bool> TableRefsJoin() const;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_EXTERN_SHAPE(DeleteTableList, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(Assignment, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(UpdateStmt, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(DeleteStmt, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
