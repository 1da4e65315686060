// INSERT, REPLACE and INSERT ALL of the MySQL tree, and the col = expr item
// that INSERT, UPDATE and MERGE share.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// A single-table INSERT or REPLACE (common/ast/shapes/dml.h) with the
// forms the MySQL-to-Oracle conversion prints.
class InsertStmt final : public common::ast::InsertStmtShape<InsertStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertStmt);
  SelectStmt* LastInsertIdStmt = nullptr;  // not printed or walked
  // Printed once before the INSERT, followed by "; ".
  DeleteStmt* DeleteStmtBeforeInsert = nullptr;
  // Wrap in begin ... end; (with WithSlash a line holding "/").
  bool Transform2AnonymousBlock = false;
  bool WithSlash = false;

  static constexpr auto ChildSlots() {
    return common::ast::TupleCat(common::ast::Tuple(Opt(&InsertStmt::DeleteStmtBeforeInsert)),
                                 BodySlots(),
                                 common::ast::Tuple(Unwalked(Opt(&InsertStmt::LastInsertIdStmt))));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// One INTO target of INSERT ALL (common/ast/shapes/dml.h).
QUORIN_DECLARE_SHAPE_NODE(InsertIntoClause, DmlShapeTypes)

// InsertAllWhenThenClause, InsertAllElseClause, InsertAllStmt: the shapes of
// common/ast/shapes/dml.h as they are.
QUORIN_DECLARE_SHAPE_NODE(InsertAllWhenThenClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(InsertAllElseClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(InsertAllStmt, DmlShapeTypes)

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_EXTERN_SHAPE(InsertAllWhenThenClause, quorin::mysql_parser::oracle_parser::ast,
                    DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertAllElseClause, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertAllStmt, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertStmt, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(InsertIntoClause, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
