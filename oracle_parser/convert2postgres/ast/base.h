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
#include "common/ast/table.h"
#include "common/ast/time_unit.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "oracle_parser/convert2postgres/ast/node_types.h"
#include "oracle_parser/convert2postgres/opcode/opcode.h"

namespace quorin::oracle_parser::convert2postgres::ast {

using common::Arena;
using common::CIStr;
using common::CIStrPro;
using common::ast::ColumnName;
using common::ast::ColumnNameExpr;
using common::ast::CteCrudStmtNode;
using common::ast::Data;
using common::ast::DmlNode;
using common::ast::Each;
using common::ast::EnterResult;
using common::ast::ExprNode;
using common::ast::In;
using common::ast::InternalFuncNode;
using common::ast::isa;
using common::ast::kTraitCteCrud;
using common::ast::kTraitResultSet;
using common::ast::List;
using common::ast::MakeKind;
using common::ast::NoChildren;
using common::ast::Node;
using common::ast::NodeImpl;
using common::ast::NodeKind;
using common::ast::On;
using common::ast::Opt;
using common::ast::ResultField;
using common::ast::ResultSetNode;
using common::ast::StmtNode;
using common::ast::TableName;
using common::ast::TreeId;
using common::ast::Unwalked;
using common::ast::Visitor;
using common::ast::VisitResult;
using common::ast::WalkIf;
using common::ast::WalkOn;
using common::format::RestoreCtx;

// The node types of the tree (node_types.h), numbered from 1 in list order.
// clang-format off
enum PgKind : uint16_t {
  kPgKindNone = 0,
#define QUORIN_KIND_ENTRY(Name) k##Name,
  QUORIN_PG_NODE_TYPES(QUORIN_KIND_ENTRY)
#undef QUORIN_KIND_ENTRY
  kPgKindEnd,
};
// clang-format on

constexpr NodeKind KindOf(PgKind k) { return MakeKind(TreeId::Postgres, k); }
// The type name of a kind of this tree ("SelectStmt"); empty for any other kind.
std::string_view TypeNameOf(NodeKind kind);

// Interval units: 1 MICROSECOND to 20 YEAR_MONTH.
struct PgTimeUnitTag {};
using TimeUnitType = common::ast::TimeUnits<PgTimeUnitTag>::TimeUnitType;
using enum common::ast::TimeUnits<PgTimeUnitTag>::TimeUnitType;
// The unit's word; empty for 0 and for codes outside 1 to 20.
std::string_view String(TimeUnitType u);

// The tree's own types the shared node shapes (common/ast/shapes/) name.
struct PrintTraits;
class ByItem;
class FrameBound;
class FrameClause;
class Join;
class OnCondition;
class OrderByClause;
class PartitionByClause;
class SelectField;
class TableSource;
class WhenClause;
class WildCardField;
class WindowSpec;
struct FieldsClause;
struct FrameExtent;
struct LinesClause;
enum BoundType : int64_t;
enum CastFunctionType : int64_t;
enum FrameType : int64_t;
enum FuncCallExprType : int8_t;
enum JoinType : int64_t;
enum OrderByNullsOption : int64_t;
enum SelectIntoType : int64_t;
enum TrimDirectionType : int64_t;
class TrimFuncCallExpr;
struct PgShapeTypes {
  using Op = opcode::Op;
  using TrimFuncCallExpr = ast::TrimFuncCallExpr;
  using Print = PrintTraits;
  using WhenClause = ast::WhenClause;
  using CastFunctionType = ast::CastFunctionType;
  using FuncCallExprType = ast::FuncCallExprType;
  using TrimDirectionType = ast::TrimDirectionType;
  using TimeUnitType = ast::TimeUnitType;
  using OrderByClause = ast::OrderByClause;
  using WindowSpec = ast::WindowSpec;
  using ByItem = ast::ByItem;
  using Join = ast::Join;
  using JoinType = ast::JoinType;
  using OnCondition = ast::OnCondition;
  using OrderByNullsOption = ast::OrderByNullsOption;
  using SelectField = ast::SelectField;
  using TableSource = ast::TableSource;
  using WildCardField = ast::WildCardField;
  using BoundType = ast::BoundType;
  using FieldsClause = ast::FieldsClause;
  using FrameBound = ast::FrameBound;
  using FrameClause = ast::FrameClause;
  using FrameExtent = ast::FrameExtent;
  using FrameType = ast::FrameType;
  using LinesClause = ast::LinesClause;
  using PartitionByClause = ast::PartitionByClause;
  using SelectIntoType = ast::SelectIntoType;
};

// ---- printing failures (the core's helpers) ----

using common::ast::Absent;
using common::ast::AddStack;
using common::ast::Annotate;
using common::ast::Annotatef;
using common::ast::NotSupported;
using common::ast::RestoreChild;
using common::ast::RestoreList;

// Words the printers write bare (function names, joining words, collations):
// one that could not stand as a single token fails with the not-supported state.
Status CheckBareWord(std::string_view word, std::string_view where);

}  // namespace quorin::oracle_parser::convert2postgres::ast
