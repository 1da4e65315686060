// Every node type of the MySQL tree, and the list of them (node_types.h) as
// types: what walk tests and fuzzers build from.
#pragma once

#include "common/ast/node_builder.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"
#include "mysql_parser/oracle_parser/ast/true_expr.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// Each listed type carries its own kind.
#define QUORIN_KIND_CHECK(Name) static_assert(Name::kKind == KindOf(k##Name));
QUORIN_MYSQL_NODE_TYPES(QUORIN_KIND_CHECK)
#undef QUORIN_KIND_CHECK

#define QUORIN_KIND_TYPE(Name) , Name
using TreeNodeTypes = common::ast::NodeTypesAfter<void QUORIN_MYSQL_NODE_TYPES(QUORIN_KIND_TYPE)>;
#undef QUORIN_KIND_TYPE
static_assert(TreeNodeTypes::kSize + 1 == kMySqlKindEnd);

// The tree's types and the core types its nodes hold.
using AllNodeTypes = common::ast::JoinNodeTypes<TreeNodeTypes, common::ast::CoreNodeTypes>::type;

}  // namespace quorin::mysql_parser::oracle_parser::ast
