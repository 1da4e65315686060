// MERGE of the Oracle tree.
#pragma once

#include <tuple>

#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/hints.h"

namespace quorin::oracle_parser::ast {

// WHEN MATCHED THEN UPDATE SET items [WHERE c] [DELETE WHERE c].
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

// WHEN NOT MATCHED THEN INSERT [(columns)] VALUES (row) [WHERE c].
class MergeInsertClause final : public NodeImpl<MergeInsertClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeInsertClause);
  RowExpr* InsertValues = nullptr;  // always set
  List<ColumnName*> InsertColumnNames;
  ExprNode* Where = nullptr;

  // The column names before the row.
  static constexpr auto ChildSlots() {
    return std::tuple(Each(&MergeInsertClause::InsertColumnNames),
                      Opt(&MergeInsertClause::InsertValues), Opt(&MergeInsertClause::Where));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The two branches; the matched one always prints first.
class MergeClause final : public NodeImpl<MergeClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeClause);
  MergeUpdateClause* Update = nullptr;
  MergeInsertClause* Insert = nullptr;

  // Works on this node whatever Enter answers; Leave receives it.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Self), Opt(&MergeClause::Update),
                      Opt(&MergeClause::Insert));
  }
  // Without either branch it fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

class MergeStmt final : public NodeImpl<MergeStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeStmt);
  TableSource* InsertTarget = nullptr;  // always set
  // The source; absent in the VALUES form.
  TableSource* UsingSource = nullptr;
  ExprNode* BracketsOn = nullptr;            // always set
  MergeClause* MergeUpdateInsert = nullptr;  // always set
  List<TableOptimizerHint*> TableHints;
  // The VALUES source rows, used when UsingSource is absent.
  List<List<ExprNode*>> UsingValuesLists;
  CIStrPro UsingAsName;
  List<ColumnName*> Columns;

  static constexpr auto ChildSlots() {
    return std::tuple(HintSlot(&MergeStmt::TableHints), Opt(&MergeStmt::InsertTarget),
                      Opt(&MergeStmt::UsingSource), common::ast::Rows(&MergeStmt::UsingValuesLists),
                      Each(&MergeStmt::Columns), Opt(&MergeStmt::BracketsOn),
                      Opt(&MergeStmt::MergeUpdateInsert));
  }
  // Without a source or VALUES rows it fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
