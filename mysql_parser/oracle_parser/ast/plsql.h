// ALTER INDEX and the PL/SQL-side nodes of the MySQL tree: INTO lists,
// RETURNING clauses and the small values the grammar passes around.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/ast/shapes/utility.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_ALTER_INDEX_OPTION_TYPE_ENUM(int64_t)

// ALTER [hints] INDEX [IF EXISTS] [schema.]index [RENAME TO name] [option]; an
// option outside the enumeration prints nothing.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterIndexStmt, AlterIndexStmt, AlterIndexOptionType,
                                  TableOptimizerHint)

// INTO / BULK COLLECT INTO targets of a SELECT inside PL/SQL.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IntoClause, IntoClause, StmtNode, FieldList)

// This tree's types in the shared PL/SQL shapes; RETURNING|RETURN exprs
// [INTO targets] of INSERT, UPDATE and DELETE.
QUORIN_PLSQL_SHAPE_TYPES()

// [schema.]name[.column].
QUORIN_DECLARE_PRINTED_SHAPE_NODE(ObjectName, ObjectName)

QUORIN_DECLARE_OPT_DEFAULT_TYPE_ENUM()

// The default value of a declaration: DEFAULT v or := v.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(VariableValue, VariableValue, PlsqlShapeTypes)

enum AuthIdOption : int64_t {
  AuthIdOptionNone = 0,
  AuthIdCurrentUser,
  AuthIdDefiner,
};

// AUTHID CURRENT_USER | AUTHID DEFINER.
class InvokerRightsClause final : public NodeImpl<InvokerRightsClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kInvokerRightsClause);
  ast::AuthIdOption AuthIdOption{};

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
