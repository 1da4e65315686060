// Every node type of the PostgreSQL tree, and the list of them (node_types.h)
// as types: what walk tests and fuzzers build from.
#pragma once

#include "common/ast/node_builder.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/ast/ddl_alter.h"
#include "oracle_parser/convert2postgres/ast/ddl_other.h"
#include "oracle_parser/convert2postgres/ast/dml.h"
#include "oracle_parser/convert2postgres/ast/expressions.h"
#include "oracle_parser/convert2postgres/ast/functions.h"
#include "oracle_parser/convert2postgres/ast/query.h"
#include "oracle_parser/convert2postgres/ast/tables.h"
#include "oracle_parser/convert2postgres/ast/windows.h"

namespace quorin::oracle_parser::convert2postgres::ast {

// Each listed type carries its own kind.
#define QUORIN_KIND_CHECK(Name) static_assert(Name::kKind == KindOf(k##Name));
QUORIN_PG_NODE_TYPES(QUORIN_KIND_CHECK)
#undef QUORIN_KIND_CHECK

#define QUORIN_KIND_TYPE(Name) , Name
using TreeNodeTypes = common::ast::NodeTypesAfter<void QUORIN_PG_NODE_TYPES(QUORIN_KIND_TYPE)>;
#undef QUORIN_KIND_TYPE
static_assert(TreeNodeTypes::kSize + 1 == kPgKindEnd);

// The tree's types and the core types its nodes hold.
using AllNodeTypes = common::ast::JoinNodeTypes<TreeNodeTypes, common::ast::CoreNodeTypes>::type;

}  // namespace quorin::oracle_parser::convert2postgres::ast
