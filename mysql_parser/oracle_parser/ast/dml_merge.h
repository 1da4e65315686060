// MERGE of the MySQL tree, printed in the Oracle form, and its cursor-loop
// block form.
#pragma once

#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

class MergeUpdateClause final : public NodeImpl<MergeUpdateClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeUpdateClause);
  List<Assignment*> SetList;
  ExprNode* Where = nullptr;
  ExprNode* DeleteWhere = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&MergeUpdateClause::SetList), Opt(&MergeUpdateClause::Where),
                      Opt(&MergeUpdateClause::DeleteWhere));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class MergeInsertClause final : public NodeImpl<MergeInsertClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeInsertClause);
  RowExpr* InsertValues = nullptr;  // always set
  List<ColumnName*> InsertColumnNames;
  ExprNode* Where = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Each(&MergeInsertClause::InsertColumnNames),
                      Opt(&MergeInsertClause::InsertValues), Opt(&MergeInsertClause::Where));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The WHEN branches.
class MergeClause final : public NodeImpl<MergeClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeClause);
  MergeUpdateClause* Update = nullptr;
  MergeInsertClause* Insert = nullptr;

  // Works on this node; Leave receives it.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Self), Opt(&MergeClause::Update),
                      Opt(&MergeClause::Insert));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class MergeStmt final : public NodeImpl<MergeStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeStmt);
  TableSource* InsertTarget = nullptr;  // always set
  TableSource* UsingSource = nullptr;
  ExprNode* BracketsOn = nullptr;            // always set
  MergeClause* MergeUpdateInsert = nullptr;  // always set
  List<TableOptimizerHint*> TableHints;
  // A VALUES source used without UsingSource.
  List<List<ExprNode*>> UsingValuesLists;
  CIStrPro UsingAsName;
  List<ColumnName*> Columns;
  // The column list was written (printed also when empty).
  bool ColumnsPresent = false;
  // Print the cursor-loop block form.
  bool ConvertToAnonymousBlock = false;
  // In the block form, the query standing in for the source rows.
  SelectStmt* ReplacerSelectStmt = nullptr;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Deferred(Each(&MergeStmt::TableHints)), Opt(&MergeStmt::InsertTarget),
                      Opt(&MergeStmt::UsingSource), common::ast::Rows(&MergeStmt::UsingValuesLists),
                      Each(&MergeStmt::Columns), Opt(&MergeStmt::BracketsOn),
                      Opt(&MergeStmt::MergeUpdateInsert),
                      Unwalked(Opt(&MergeStmt::ReplacerSelectStmt)));
  }
  // A MERGE with neither UsingSource nor VALUES rows fails with the
  // not-supported state.
  Status Restore(RestoreCtx& ctx) override;
  // The block form: UsingSource must be a SelectStmt whose FROM join has a
  // TableSource on its right (else Absent). The query there is replaced by
  // ReplacerSelectStmt while the loop body prints and put back on every way out.
  Status RestoreToAnonymousBlock(RestoreCtx& ctx);
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
