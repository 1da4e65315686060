// Query blocks, WITH clauses and set operations of the MySQL tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/records.h"
#include "common/dbbase/privilege.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_SELECT_ENUMS(SetOprMinus)

// Options of a query block and the data converters attach to it; neither
// printed nor walked (common/ast/shapes/dml.h).
QUORIN_SELECT_OPTION_RECORDS(DmlShapeTypes)

// One query block (common/ast/shapes/dml.h). A copy owns copies of LockInfo,
// the INTO OUTFILE option, SelectStmtOpts and PercentileCountOver.
class SelectStmt final : public common::ast::SelectStmtShape<SelectStmt, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kSelectStmt);
  static constexpr auto ChildSlots() {
    return common::ast::TupleCat(HeadSlots(), ClauseSlots(), IntoOptionSlots(), RecordSlots());
  }
};

// CommonTableExpression, WithClause, SetOprSelectList, SetOprStmt: the
// shapes of common/ast/shapes/dml.h as they are.
QUORIN_DECLARE_SHAPE_NODE(CommonTableExpression, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(WithClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SetOprSelectList, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(SetOprStmt, DmlShapeTypes)

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_EXTERN_SHAPE(CommonTableExpression, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(WithClause, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(SetOprSelectList, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(SetOprStmt, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(SelectStmt, quorin::mysql_parser::oracle_parser::ast, DmlShapeTypes)
