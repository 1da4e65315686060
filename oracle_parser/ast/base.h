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
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "oracle_parser/ast/node_types.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::ast {

using common::Arena;
using common::CIStr;
using common::CIStrPro;
using common::ast::ChildRef;
using common::ast::ChildSet;
using common::ast::ColumnName;
using common::ast::ColumnNameExpr;
using common::ast::Data;
using common::ast::DdlNode;
using common::ast::Deferred;
using common::ast::DmlNode;
using common::ast::Each;
using common::ast::EachIn;
using common::ast::EnterResult;
using common::ast::ExprNode;
using common::ast::FunctionRef;
using common::ast::In;
using common::ast::InternalFuncNode;
using common::ast::isa;
using common::ast::kTraitResultSet;
using common::ast::Lenient;
using common::ast::List;
using common::ast::MakeKind;
using common::ast::NoChildren;
using common::ast::Node;
using common::ast::NodeImpl;
using common::ast::NodeKind;
using common::ast::On;
using common::ast::Opt;
using common::ast::ParamMarkerExpr;
using common::ast::ResultField;
using common::ast::ResultSetNode;
using common::ast::StmtNode;
using common::ast::TableName;
using common::ast::TreeId;
using common::ast::Unstored;
using common::ast::Unwalked;
using common::ast::ValueExpr;
using common::ast::Visitor;
using common::ast::VisitResult;
using common::ast::WalkIf;
using common::ast::WalkOn;
using common::format::RestoreCtx;

// The node types of the Oracle tree (node_types.h), numbered from 1 in list order.
// clang-format off
enum OracleKind : uint16_t {
  kOracleKindNone = 0,
#define QUORIN_KIND_ENTRY(Name) k##Name,
  QUORIN_ORACLE_NODE_TYPES(QUORIN_KIND_ENTRY)
#undef QUORIN_KIND_ENTRY
  kOracleKindEnd,
};
// clang-format on

constexpr NodeKind KindOf(OracleKind k) { return MakeKind(TreeId::Oracle, k); }
// The type name of a kind of this tree ("SelectStmt"); empty for any other kind.
std::string_view TypeNameOf(NodeKind kind);

// The tree's own types the shared node shapes (common/ast/shapes/) name.
struct PrintTraits;
class ByItem;
class FrameBound;
class FrameClause;
class PartitionByClause;
struct FieldsClause;
struct FrameExtent;
struct LinesClause;
enum BoundType : int64_t;
enum FrameType : int64_t;
enum SelectIntoType : int64_t;
class JsonArgs;
class Join;
class OnCondition;
class OrderByClause;
class SelectField;
class TableSource;
class WhenClause;
class WildCardField;
class WindowSpec;
enum JoinType : int64_t;
enum OrderByNullsOption : int64_t;
enum CastFunctionType : int64_t;
enum FuncCallExprType : int8_t;
enum TrimDirectionType : int64_t;
class TrimFuncCallExpr;
struct OracleShapeTypes {
  using Op = opcode::Op;
  using Print = PrintTraits;
  using WhenClause = ast::WhenClause;
  using CastFunctionType = ast::CastFunctionType;
  using FuncCallExprType = ast::FuncCallExprType;
  using TrimDirectionType = ast::TrimDirectionType;
  using TrimFuncCallExpr = ast::TrimFuncCallExpr;
  using TimeUnitType = ast::TimeUnitType;
  using JsonArgs = ast::JsonArgs;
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

// Writes an alias, partition or qualifier: in double quotes as written when
// the identifier was double-quoted (an inner double quote doubled), else as
// a name.
void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id);

}  // namespace quorin::oracle_parser::ast
