// MySQL syntax tree: kinds, shared names and the helpers every node uses.
//
// Node types follow the core's pattern (common/ast/node.h): derive from
// NodeImpl<Self, Base[, kTraitResultSet]>, take a kind from MySqlKind with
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
#include "mysql_parser/oracle_parser/ast/node_types.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser::ast {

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

// The node types of the MySQL tree (node_types.h), numbered from 1 in list order.
// clang-format off
enum MySqlKind : uint16_t {
  kMySqlKindNone = 0,
#define QUORIN_KIND_ENTRY(Name) k##Name,
  QUORIN_MYSQL_NODE_TYPES(QUORIN_KIND_ENTRY)
#undef QUORIN_KIND_ENTRY
  kMySqlKindEnd,
};
// clang-format on

constexpr NodeKind KindOf(MySqlKind k) { return MakeKind(TreeId::MySql, k); }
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
struct MySqlShapeTypes {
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
using common::ast::AnnotateRestore;
using common::ast::AnnotateRestoreAt;
using common::ast::NotSupported;
using common::ast::RestoreChild;
using common::ast::RestoreList;

// Words the printers write bare (function and variable names, collations):
// one that could not stand as a single token (blank, quote, semicolon,
// parenthesis, comment opener or closer) fails with the not-supported state.
Status CheckBareWord(std::string_view word, std::string_view where);

}  // namespace quorin::mysql_parser::oracle_parser::ast
