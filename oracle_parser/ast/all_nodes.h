// Every node type of the Oracle tree, and the list of them (node_types.h) as
// types: what walk tests and fuzzers build from.
#pragma once

#include "common/ast/node_builder.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/partition.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/show.h"
#include "oracle_parser/ast/table_options.h"
#include "oracle_parser/ast/true_expr.h"
#include "oracle_parser/ast/utility_stmts.h"

namespace quorin::oracle_parser::ast {

// Each listed type carries its own kind.
#define QUORIN_KIND_CHECK(Name) static_assert(Name::kKind == KindOf(k##Name));
QUORIN_ORACLE_NODE_TYPES(QUORIN_KIND_CHECK)
#undef QUORIN_KIND_CHECK

#define QUORIN_KIND_TYPE(Name) , Name
using TreeNodeTypes = common::ast::NodeTypesAfter<void QUORIN_ORACLE_NODE_TYPES(QUORIN_KIND_TYPE)>;
#undef QUORIN_KIND_TYPE
static_assert(TreeNodeTypes::kSize + 1 == kOracleKindEnd);

// The tree's types and the core types its nodes hold.
using AllNodeTypes = common::ast::JoinNodeTypes<TreeNodeTypes, common::ast::CoreNodeTypes>::type;

}  // namespace quorin::oracle_parser::ast
