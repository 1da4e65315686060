// Oracle syntax tree: kinds, shared names and the helpers every node uses.
//
// Node types follow the core's pattern (common/ast/node.h): derive from
// NodeImpl<Self, Base[, kTraitResultSet]>, take a kind from OracleKind with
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
#include "oracle_parser/ast/node_types.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::ast {

QUORIN_TREE_NAMES()

// The node types of the Oracle tree (node_types.h), numbered from 1 in list order.
QUORIN_TREE_KINDS(OracleKind, QUORIN_ORACLE_NODE_TYPES, Oracle)

// The tree's own types the shared node shapes (common/ast/shapes/) name.
class JsonArgs;
class TrimFuncCallExpr;
// clang-format off
QUORIN_TREE_SHAPE_TYPES(OracleShapeTypes,
  using TrimFuncCallExpr = ast::TrimFuncCallExpr;
  using JsonArgs = ast::JsonArgs;
)
// clang-format on

// Writes an alias, partition or qualifier: between the target's quotes as
// written when the identifier was double-quoted (an inner quote doubled),
// else as a name.
void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id);

}  // namespace quorin::oracle_parser::ast

// The walk and copy operations of the listed types, instantiated in base.cc.
#define QUORIN_NODE_OPS_OF(Name) QUORIN_EXTERN_NODE_OPS(::quorin::oracle_parser::ast::Name)
QUORIN_ORACLE_NODE_TYPES(QUORIN_NODE_OPS_OF)
#undef QUORIN_NODE_OPS_OF
