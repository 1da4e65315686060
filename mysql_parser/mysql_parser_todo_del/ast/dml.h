// INSERT, UPDATE and DELETE of the MySQL output tree, their assignments and
// RETURNING, and the visitor that collects SET lists.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "common/dbbase/privilege.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

class OnConflictClause;

// Column=Expr of a SET list.
class Assignment final : public NodeImpl<Assignment> {
 public:
  static constexpr NodeKind kKind = KindOf(kAssignment);
  ColumnName* Column = nullptr;  // always set
  ExprNode* Expr = nullptr;      // always set

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&Assignment::Column), Opt(&Assignment::Expr));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// RETURNING fields [INTO targets].
class ReturningClause final : public NodeImpl<ReturningClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kReturningClause);
  List<SelectField*> Fields;
  FieldList* DataItemFieldList = nullptr;

  // The INTO targets are not walked.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&ReturningClause::Fields),
                              Unwalked(Opt(&ReturningClause::DataItemFieldList)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// INSERT or REPLACE in the VALUES, SELECT and SET forms.
class InsertStmt final : public NodeImpl<InsertStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertStmt);
  bool IsReplace = false;
  bool IgnoreErr = false;
  TableRefsClause* Table = nullptr;  // always set
  // Printed in parentheses when present, also empty.
  List<ColumnName*> Columns;
  bool ColumnsPresent = false;
  // " VALUES " is printed when present, also empty.
  List<List<ExprNode*>> Lists;
  bool ListsPresent = false;
  List<Assignment*> Setlist;
  bool SetlistPresent = false;
  common::dbbase::PriorityEnum Priority{};
  List<Assignment*> OnDuplicate;
  bool OnDuplicatePresent = false;
  ast::OnConflictClause* OnConflictClause = nullptr;
  Node* Select = nullptr;
  List<TableOptimizerHint*> TableHints;
  List<CIStrPro> PartitionNames;
  ReturningClause* Returning = nullptr;

  // The query source first; hints, ON CONFLICT and RETURNING are not walked.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(
        Opt<ResultSetNode>(&InsertStmt::Select), Opt(&InsertStmt::Table),
        Each(&InsertStmt::Columns), common::ast::Rows(&InsertStmt::Lists),
        Each(&InsertStmt::Setlist), Each(&InsertStmt::OnDuplicate),
        Unwalked(Each(&InsertStmt::TableHints)), Unwalked(Opt<Node>(&InsertStmt::OnConflictClause)),
        Unwalked(Opt(&InsertStmt::Returning)), Data(&InsertStmt::PartitionNames));
  }
  // A query source other than a query fails.
  Status Restore(RestoreCtx& ctx) override;
};

// UPDATE (common/ast/shapes/dml.h); FROM, RETURNING and the hints are not
// walked.
class UpdateStmt final : public common::ast::UpdateStmtShape<UpdateStmt, QueryShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kUpdateStmt);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(
        Opt(&UpdateStmt::With), Opt(&UpdateStmt::TableRefs), Each(&UpdateStmt::List),
        Opt(&UpdateStmt::Where), Opt(&UpdateStmt::Order), Opt(&UpdateStmt::Limit),
        Unwalked(Opt(&UpdateStmt::From)), Unwalked(Opt(&UpdateStmt::Returning)),
        Unwalked(Each(&UpdateStmt::TableHints)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The tables a multi-table DELETE removes rows from.
class DeleteTableList final : public NodeImpl<DeleteTableList> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteTableList);
  List<TableSource*> Tables;

  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&DeleteTableList::Tables)); }
  Status Restore(RestoreCtx& ctx) override;
};

// DELETE (common/ast/shapes/dml.h); the hints are not walked and the
// partition stays empty.
class DeleteStmt final : public common::ast::DeleteStmtShape<DeleteStmt, QueryShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteStmt);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&DeleteStmt::With), Opt(&DeleteStmt::TableRefs),
                              Opt(&DeleteStmt::Tables), Opt(&DeleteStmt::Where),
                              Opt(&DeleteStmt::Order), Opt(&DeleteStmt::Limit),
                              Opt(&DeleteStmt::Returning), Unwalked(Each(&DeleteStmt::TableHints)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// One optional clause of a statement: lead (a keyword or plain text) and the
// node, a failure annotated with annotation.
struct ClausePart {
  Node* node;
  std::string_view lead;
  bool keyword;
  std::string_view annotation;
};
// The present parts in order.
Status RestoreClauses(RestoreCtx& ctx, std::initializer_list<ClausePart> parts);

// Collects the SET items it walks over: the lower-case [schema.][table.]column
// of each assignment to its value; an assignment of a column to itself is
// left out and a later assignment of a column replaces an earlier one.
class AssignmentVisitor final : public Visitor {
 public:
  std::map<std::string, ExprNode*> AssignmentMap;

  EnterResult Enter(Node* n) override;
  VisitResult Leave(Node* n) override { return {n, true}; }
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_EXTERN_SHAPE(UpdateStmt, quorin::mysql_parser::mysql_parser_todo_del::ast, QueryShapeTypes)
QUORIN_EXTERN_SHAPE(DeleteStmt, quorin::mysql_parser::mysql_parser_todo_del::ast, QueryShapeTypes)
