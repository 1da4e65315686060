// Every node type of the MySQL output tree, and the list of them (node_types.h) as
// types: what walk tests and fuzzers build from.
#pragma once

#include "common/ast/node_builder.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/alter_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_create_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_select.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"
#include "mysql_parser/mysql_parser_todo_del/ast/load_data.h"
#include "mysql_parser/mysql_parser_todo_del/ast/merge.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"
#include "mysql_parser/mysql_parser_todo_del/ast/query_clauses.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// Each listed type carries its own kind.
#define QUORIN_KIND_CHECK(Name) static_assert(Name::kKind == KindOf(k##Name));
QUORIN_MYSQL_OUTPUT_NODE_TYPES(QUORIN_KIND_CHECK)
#undef QUORIN_KIND_CHECK

#define QUORIN_KIND_TYPE(Name) , Name
using TreeNodeTypes =
    common::ast::NodeTypesAfter<void QUORIN_MYSQL_OUTPUT_NODE_TYPES(QUORIN_KIND_TYPE)>;
#undef QUORIN_KIND_TYPE
static_assert(TreeNodeTypes::kSize + 1 == kMySqlOutputKindEnd);

// The tree's types and the core types its nodes hold.
using AllNodeTypes = common::ast::JoinNodeTypes<TreeNodeTypes, common::ast::CoreNodeTypes>::type;

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
