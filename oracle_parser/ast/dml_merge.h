// MERGE of the Oracle tree.
#pragma once

#include <tuple>

#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/hints.h"

namespace quorin::oracle_parser::ast {

// MergeUpdateClause, MergeInsertClause, MergeClause, MergeStmt: the shapes
// of common/ast/shapes/dml.h as they are.
QUORIN_DECLARE_SHAPE_NODE(MergeUpdateClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(MergeInsertClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(MergeClause, DmlShapeTypes)
QUORIN_DECLARE_SHAPE_NODE(MergeStmt, DmlShapeTypes)

}  // namespace quorin::oracle_parser::ast

QUORIN_EXTERN_SHAPE(MergeUpdateClause, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(MergeInsertClause, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(MergeClause, quorin::oracle_parser::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(MergeStmt, quorin::oracle_parser::ast, DmlShapeTypes)
