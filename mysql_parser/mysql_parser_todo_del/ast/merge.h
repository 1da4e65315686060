// MERGE, ON CONFLICT and CALL of the MySQL output tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/utility.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// WHEN MATCHED THEN UPDATE SET ... [WHERE ...] [DELETE WHERE ...].
class MergeUpdateClause final : public NodeImpl<MergeUpdateClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeUpdateClause);
  List<Assignment*> SetList;
  ExprNode* Where = nullptr;
  ExprNode* DeleteWhere = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&MergeUpdateClause::SetList), Opt(&MergeUpdateClause::Where),
                              Opt(&MergeUpdateClause::DeleteWhere));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// WHEN NOT MATCHED THEN INSERT [(columns)] VALUES (...) [WHERE ...].
class MergeInsertClause final : public NodeImpl<MergeInsertClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeInsertClause);
  RowExpr* InsertValues = nullptr;  // always set
  List<ColumnName*> InsertColumnNames;
  ExprNode* Where = nullptr;

  // The column names are walked before the values.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&MergeInsertClause::InsertColumnNames),
                              Opt(&MergeInsertClause::InsertValues),
                              Opt(&MergeInsertClause::Where));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The matched and not-matched branches of a MERGE.
class MergeClause final : public NodeImpl<MergeClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeClause);
  MergeUpdateClause* Update = nullptr;
  MergeInsertClause* Insert = nullptr;

  // Works on this node; Leave receives it.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(WalkOn(On::Self, On::Self), Opt(&MergeClause::Update),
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
  // A literal row source, used when UsingSource is absent.
  List<List<ExprNode*>> UsingValuesLists;
  CIStr UsingAsName;
  // The columns the update branch assigns; walked, not printed.
  List<ColumnName*> Columns;

  // The rows and Columns are walked before the condition; hints are not walked.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&MergeStmt::InsertTarget), Opt(&MergeStmt::UsingSource),
                              common::ast::Rows(&MergeStmt::UsingValuesLists),
                              Each(&MergeStmt::Columns), Opt(&MergeStmt::BracketsOn),
                              Opt(&MergeStmt::MergeUpdateInsert),
                              Unwalked(Each(&MergeStmt::TableHints)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

enum OnConflictDoAction : int64_t {
  OnConflictDoUpdate = 1,
  OnConflictDoNothing,
};

// ON CONFLICT [(columns)] DO UPDATE SET ... | DO NOTHING.
class OnConflictClause final : public NodeImpl<OnConflictClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kOnConflictClause);
  // Printed in parentheses when present, also empty.
  List<ColumnName*> Columns;
  bool ColumnsPresent = false;
  List<Assignment*> SetList;
  OnConflictDoAction Action{};

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&OnConflictClause::Columns), Each(&OnConflictClause::SetList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// CALL procedure(args).
QUORIN_DECLARE_PRINTED_SHAPE_NODE(CallStmt, CallStmt, FuncCallExpr)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
