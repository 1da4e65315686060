// PostgreSQL output tree: kinds, shared names and the helpers every node uses.
//
// The Oracle to PostgreSQL converter builds these nodes; no parser does.
// Node types follow the core's pattern (common/ast/node.h): a shape the
// parser trees share is instantiated from common/ast/shapes/ with this tree's
// traits, a node of this tree alone derives from NodeImpl; every type lists
// its children once in ChildSlots() and prints with Restore. Printing reports
// an absent required child with the not-supported state (Absent), never
// dereferences it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/shapes/tree.h"
#include "common/ast/table.h"
#include "common/ast/time_unit.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "oracle_parser/convert2postgres/ast/node_types.h"
#include "oracle_parser/convert2postgres/opcode/opcode.h"

namespace quorin::oracle_parser::convert2postgres::ast {

QUORIN_TREE_NAMES()

// The node types of the tree (node_types.h), numbered from 1 in list order.
QUORIN_TREE_KINDS(PgKind, QUORIN_PG_NODE_TYPES, Postgres)

// Interval units: 1 MICROSECOND to 20 YEAR_MONTH.
struct PgTimeUnitTag {};
using TimeUnitType = common::ast::TimeUnits<PgTimeUnitTag>::TimeUnitType;
using enum common::ast::TimeUnits<PgTimeUnitTag>::TimeUnitType;
// The unit's word; empty for 0 and for codes outside 1 to 20.
std::string_view String(TimeUnitType u);

// The tree's own types the shared node shapes (common/ast/shapes/) name.
class TrimFuncCallExpr;
// clang-format off
QUORIN_TREE_SHAPE_TYPES(PgShapeTypes,
  using TrimFuncCallExpr = ast::TrimFuncCallExpr;
  // LIMIT walks the children of the node Enter answered.
  static constexpr auto kLimitWalk = WalkOn(On::Entered, On::Entered);
)
// clang-format on

// Words the printers write bare must stand as one token.
using common::ast::CheckBareWord;

}  // namespace quorin::oracle_parser::convert2postgres::ast

// The walk and copy operations of the listed types, instantiated in base.cc.
#define QUORIN_NODE_OPS_OF(Name) \
  QUORIN_EXTERN_NODE_OPS(::quorin::oracle_parser::convert2postgres::ast::Name)
QUORIN_PG_NODE_TYPES(QUORIN_NODE_OPS_OF)
#undef QUORIN_NODE_OPS_OF
