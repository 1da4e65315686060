// MySQL output syntax tree: kinds, shared names and the helpers every node uses.
//
// Node types follow the core's pattern (common/ast/node.h): derive from
// NodeImpl<Self, Base[, kTraitResultSet]>, take a kind from MySqlOutputKind with
// KindOf(), list the children once in ChildSlots() and print with Restore.
// Children a walk may find absent are Opt slots: printing reports an absent
// required child with the not-supported state (Absent), never dereferences it.
// Walks that differ from the plain rule say so on the slot list (WalkOn,
// Deferred, Unstored, Lenient, WalkIf, In); no node writes its own Accept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/shapes/tree.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "mysql_parser/mysql_parser_todo_del/ast/node_types.h"
#include "mysql_parser/mysql_parser_todo_del/ast/time_unit.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// The operator codes are the MySQL tree's.
namespace opcode = oracle_parser::opcode;

QUORIN_TREE_NAMES()

// The node types of the MySQL output tree (node_types.h), numbered from 1 in list order.
QUORIN_TREE_KINDS(MySqlOutputKind, QUORIN_MYSQL_OUTPUT_NODE_TYPES, MySqlOutput)

// The tree's own types the shared node shapes (common/ast/shapes/) name.
// clang-format off
QUORIN_TREE_SHAPE_TYPES(MySqlOutputShapeTypes,
  // This tree has no JSON key/value arguments; the shape's list stays empty.
  using JsonArgs = common::ast::Node;
)
// clang-format on

// Words the printers write bare must stand as one token.
using common::ast::CheckBareWord;

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

// The walk and copy operations of the listed types, instantiated in base.cc.
#define QUORIN_NODE_OPS_OF(Name) \
  QUORIN_EXTERN_NODE_OPS(::quorin::mysql_parser::mysql_parser_todo_del::ast::Name)
QUORIN_MYSQL_OUTPUT_NODE_TYPES(QUORIN_NODE_OPS_OF)
#undef QUORIN_NODE_OPS_OF
