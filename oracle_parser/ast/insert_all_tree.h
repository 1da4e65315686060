// The Oracle-tree types of the shared INSERT ALL rewrite
// (common/convert/insert_all_with.h).
#pragma once

#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"

namespace quorin::oracle_parser::ast {

struct InsertAllWithTree {
  using SelectStmt = ast::SelectStmt;
  using SelectStmtOpts = ast::SelectStmtOpts;
  using FieldList = ast::FieldList;
  using SelectField = ast::SelectField;
  using WildCardField = ast::WildCardField;
  using TableSource = ast::TableSource;
  using Join = ast::Join;
  using TableRefsClause = ast::TableRefsClause;
  using SubqueryExpr = ast::SubqueryExpr;
  using CommonTableExpression = ast::CommonTableExpression;
  using WithClause = ast::WithClause;
  using SetOprSelectList = ast::SetOprSelectList;
  using SetOprStmt = ast::SetOprStmt;
  using InsertStmt = ast::InsertStmt;
  static constexpr auto UnionAll = ast::UnionAll;
  static constexpr auto ExceptAll = ast::ExceptAll;
  static constexpr auto SelectKind = ast::SelectStmtKindSelect;
};

}  // namespace quorin::oracle_parser::ast
