// LOAD DATA INFILE of the MySQL output tree, and the visitor that turns the
// comparisons of a MERGE condition on the target table into IS NULL tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/utility.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_create_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// With neither set it fails through Absent.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ColumnNameOrUserVar, ColumnNameOrUserVar, VariableExpr)

// The kinds of a FIELDS option the grammar collects.
enum FieldItemType : int64_t {
  Terminated = 0,
  Enclosed,
  Escaped,
};

struct FieldItem {
  FieldItemType Type = Terminated;
  std::string_view Value;
  bool OptEnclosed = false;
};

// The FIELDS clause made of the items in order, from the defaults.
FieldsClause MakeFieldsClause(const List<FieldItem*>& items);

class LoadDataStmt final : public NodeImpl<LoadDataStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kLoadDataStmt);
  bool IsLocal = false;
  std::string_view Path;
  OnDuplicateKeyHandlingType OnDuplicate = OnDuplicateKeyHandlingError;
  TableName* Table = nullptr;  // always set
  // The column entries of ColumnsAndUserVars; never printed.
  List<ColumnName*> Columns;
  FieldsClause* FieldsInfo = nullptr;  // always set
  LinesClause* LinesInfo = nullptr;    // always set
  uint64_t IgnoreLines = 0;
  List<Assignment*> ColumnAssignments;
  // A SET clause was written: an empty list still prints " SET".
  bool ColumnAssignmentsPresent = false;
  List<ColumnNameOrUserVar*> ColumnsAndUserVars;

  static constexpr auto ChildSlots() {
    using S = LoadDataStmt;
    return common::ast::Tuple(Opt(&S::Table), Each(&S::Columns), Each(&S::ColumnAssignments),
                              Each(&S::ColumnsAndUserVars));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// Walked over a MERGE condition of the MySQL tree: a binary operation with
// an operand on a column of the table AsName (lower-case qualifier, byte for
// byte) becomes that operand IS NULL, left operand first.
class MysqlMergeInsertPrimaryVisitor final : public Visitor {
 public:
  MysqlMergeInsertPrimaryVisitor(Arena& arena, std::string_view asName)
      : AsName(asName), arena_(arena) {}
  std::string_view AsName;

  EnterResult Enter(Node* n) override;
  VisitResult Leave(Node* n) override { return {n, true}; }

 private:
  Arena& arena_;
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
