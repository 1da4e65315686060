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

// MergeUpdateClause, MergeInsertClause, MergeClause (the WHEN branches):
// the shapes of common/ast/shapes/dml.h as they are.
QUORIN_DECLARE_SHAPE_NODE(MergeUpdateClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(MergeInsertClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(MergeClause, DmlShapeTypes)

// MERGE (common/ast/shapes/dml.h) with its cursor-loop block form.
class MergeStmt final : public common::ast::MergeStmtShape<MergeStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeStmt);
  // The column list was written (printed also when empty).
  bool ColumnsPresent = false;
  // Print the cursor-loop block form.
  bool ConvertToAnonymousBlock = false;
  // In the block form, the query standing in for the source rows.
  SelectStmt* ReplacerSelectStmt = nullptr;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return common::ast::TupleCat(MergeStmtShape::ChildSlots(),
                                 common::ast::Tuple(Unwalked(Opt(&MergeStmt::ReplacerSelectStmt))));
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

QUORIN_EXTERN_SHAPE(MergeUpdateClause, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(MergeInsertClause, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(MergeClause, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(MergeStmt, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
