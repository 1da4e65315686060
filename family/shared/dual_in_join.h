// DUAL inside a join: shared by the converters that read a query tree of
// the Oracle or the MySQL parser. Tree is a tree's clause row
// (QUORIN_SAME_SHAPE_CLAUSE_ROW), the Oracle tree's by default.
#pragma once

#include <type_traits>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/convert/clause_cases.h"
#include "common/convert/literals.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::family::shared {

struct OracleTreeRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(::quorin::oracle_parser::ast)
};

// A table source over a table named dual (any case, any schema).
template <class Tree = OracleTreeRow>
bool IsDualTableSource(common::ast::Node* n) {
  auto* ts = common::ast::dyn_cast<typename Tree::TableSource>(n);
  auto* t = ts == nullptr ? nullptr : common::ast::dyn_cast<common::ast::TableName>(ts->Source);
  return t != nullptr && t->Name.L == "dual";
}

// A FROM clause of a single table named dual.
template <class Tree = OracleTreeRow>
bool LoneDual(typename Tree::SelectStmt* s) {
  if (s->From == nullptr || s->From->TableRefs == nullptr) return false;
  typename Tree::Join* j = s->From->TableRefs;
  return j->Right == nullptr && IsDualTableSource<Tree>(j->Left);
}

// The column of the one-row derived table: 1 AS dual, or Oracle's DUAL
// column ('X' AS dummy).
enum class DualColumn { One, Dummy };

// The one-row derived table (SELECT 1 AS dual) with dual's alias, or quo_sub.
template <class Tree = OracleTreeRow>
typename Tree::TableSource* BuildTableSourceForDualInJoin(common::Arena& a,
                                                          typename Tree::TableSource* dual,
                                                          DualColumn column = DualColumn::One) {
  using Select = typename Tree::SelectStmt;
  using Opts = std::remove_pointer_t<decltype(Select::SelectStmtOpts)>;
  auto* field = a.New<typename Tree::SelectField>();
  const bool dummy = column == DualColumn::Dummy;
  field->Expr =
      dummy ? common::convert::NewStringLiteral(a, "X") : common::convert::NewIntLiteral(a, 1);
  field->SetAsName(a, common::NewCIStrPro(a, dummy ? "dummy" : "dual", false));
  auto* fields = a.New<typename Tree::FieldList>();
  fields->Fields.push_back(a, field);
  auto* sel = a.New<Select>();
  sel->SelectStmtOpts = a.New<Opts>();
  sel->Fields = fields;
  auto* out = a.New<typename Tree::TableSource>();
  out->Source = sel;
  out->SetAsName(
      a, common::NewCIStrPro(a, dual->AsName().NotBlank() ? dual->AsName().O : "quo_sub", false));
  return out;
}

// A DUAL operand of the top join of in's FROM clause becomes the one-row
// derived table (SELECT 1 AS dual), keeping its alias or taking quo_sub:
// the left one, else the right one; a DUAL deeper in the join stays.
template <class Tree = OracleTreeRow>
void ReplaceDualInJoin(common::Arena& a, typename Tree::SelectStmt* in,
                       DualColumn column = DualColumn::One) {
  if (in->From == nullptr || in->From->TableRefs == nullptr) return;
  typename Tree::Join* j = in->From->TableRefs;
  if (j->Left == nullptr || j->Right == nullptr) return;
  using TableSource = typename Tree::TableSource;
  if (IsDualTableSource<Tree>(j->Left)) {
    j->Left = BuildTableSourceForDualInJoin<Tree>(a, static_cast<TableSource*>(j->Left), column);
  } else if (IsDualTableSource<Tree>(j->Right)) {
    j->Right = BuildTableSourceForDualInJoin<Tree>(a, static_cast<TableSource*>(j->Right), column);
  }
}

// ReplaceDualInJoin before a SELECT converts, where the route's row says
// the target takes no DUAL inside a join; a lone FROM DUAL is the SELECT
// converter's own.
template <class Tree, class Row>
void HandleDualInJoin(common::Arena& a, const Row& row, typename Tree::SelectStmt* in) {
  if (!row.DualInJoinAsDerivedTable || in->From == nullptr || LoneDual<Tree>(in)) return;
  ReplaceDualInJoin<Tree>(a, in);
}

}  // namespace quorin::family::shared
