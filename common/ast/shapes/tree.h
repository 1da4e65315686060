// What every tree's base.h declares alike, in the tree's namespace (one whose
// last name is `ast`):
//   QUORIN_TREE_NAMES()  the core's names the tree's nodes use unqualified;
//   QUORIN_TREE_KINDS(Kind, List, Tree)  the kind enum Kind of the node types
//       of List (X(Name) each), numbered from 1 in list order between
//       k##Kind##None and k##Kind##End, KindOf under TreeId::Tree and the
//       declaration of TypeNameOf;
//   QUORIN_TREE_SHAPE_TYPES(Traits, ...)  the tree's types the shared node
//       shapes name and Traits, the traits struct naming them; the arguments
//       after Traits are the members the tree adds (it declares their types).
// The tree declares its TimeUnitType and opcode::Op before the traits.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/format/format.h"

// clang-format off
#define QUORIN_TREE_NAMES() \
  using ::quorin::common::Arena; \
  using ::quorin::common::CIStr; \
  using ::quorin::common::CIStrPro; \
  using ::quorin::common::ast::ChildRef; \
  using ::quorin::common::ast::ChildSet; \
  using ::quorin::common::ast::ColumnName; \
  using ::quorin::common::ast::ColumnNameExpr; \
  using ::quorin::common::ast::CteCrudStmtNode; \
  using ::quorin::common::ast::Data; \
  using ::quorin::common::ast::DdlNode; \
  using ::quorin::common::ast::Deferred; \
  using ::quorin::common::ast::DmlNode; \
  using ::quorin::common::ast::Each; \
  using ::quorin::common::ast::EachIn; \
  using ::quorin::common::ast::EnterResult; \
  using ::quorin::common::ast::ExprNode; \
  using ::quorin::common::ast::FunctionRef; \
  using ::quorin::common::ast::In; \
  using ::quorin::common::ast::InternalFuncNode; \
  using ::quorin::common::ast::isa; \
  using ::quorin::common::ast::KindFit; \
  using ::quorin::common::ast::kTraitCteCrud; \
  using ::quorin::common::ast::kTraitResultSet; \
  using ::quorin::common::ast::Lenient; \
  using ::quorin::common::ast::List; \
  using ::quorin::common::ast::MakeKind; \
  using ::quorin::common::ast::NoChildren; \
  using ::quorin::common::ast::Node; \
  using ::quorin::common::ast::NodeImpl; \
  using ::quorin::common::ast::NodeKind; \
  using ::quorin::common::ast::On; \
  using ::quorin::common::ast::Opt; \
  using ::quorin::common::ast::ParamMarkerExpr; \
  using ::quorin::common::ast::ResultField; \
  using ::quorin::common::ast::ResultSetNode; \
  using ::quorin::common::ast::StmtNode; \
  using ::quorin::common::ast::Strict; \
  using ::quorin::common::ast::TableName; \
  using ::quorin::common::ast::TreeId; \
  using ::quorin::common::ast::Unstored; \
  using ::quorin::common::ast::Unwalked; \
  using ::quorin::common::ast::ValueExpr; \
  using ::quorin::common::ast::Visitor; \
  using ::quorin::common::ast::VisitResult; \
  using ::quorin::common::ast::WalkIf; \
  using ::quorin::common::ast::WalkOn; \
  using ::quorin::common::format::RestoreCtx; \
  /* printing failures */ \
  using ::quorin::common::ast::Absent; \
  using ::quorin::common::ast::AddStack; \
  using ::quorin::common::ast::Annotate; \
  using ::quorin::common::ast::Annotatef; \
  using ::quorin::common::ast::AnnotateRestore; \
  using ::quorin::common::ast::AnnotateRestoreAt; \
  using ::quorin::common::ast::NotSupported; \
  using ::quorin::common::ast::RestoreChild; \
  using ::quorin::common::ast::RestoreList;

#define QUORIN_TREE_KIND_ENTRY(Name) k##Name,
#define QUORIN_TREE_KINDS(Kind, List, Tree) \
  enum Kind : uint16_t { \
    k##Kind##None = 0, \
    List(QUORIN_TREE_KIND_ENTRY) \
    k##Kind##End, \
  }; \
  constexpr NodeKind KindOf(Kind k) { return MakeKind(TreeId::Tree, k); } \
  List(QUORIN_NODE_CLASS) \
  /* The type name of a kind of this tree ("SelectStmt"); empty for any other kind. */ \
  std::string_view TypeNameOf(NodeKind kind);

#define QUORIN_TREE_SHAPE_TYPES(Traits, ...) \
  struct PrintTraits; \
  class ByItem; \
  class FrameBound; \
  class FrameClause; \
  class Join; \
  class OnCondition; \
  class OrderByClause; \
  class PartitionByClause; \
  class SelectField; \
  class TableSource; \
  class WhenClause; \
  class WildCardField; \
  class WindowSpec; \
  struct FieldsClause; \
  struct FrameExtent; \
  struct LinesClause; \
  enum BoundType : int64_t; \
  enum CastFunctionType : int64_t; \
  enum FrameType : int64_t; \
  enum FuncCallExprType : int8_t; \
  enum JoinType : int8_t; \
  enum OrderByNullsOption : int64_t; \
  enum SelectIntoType : int64_t; \
  enum TrimDirectionType : int64_t; \
  struct Traits { \
    using Op = opcode::Op; \
    using Print = PrintTraits; \
    using WhenClause = ast::WhenClause; \
    using CastFunctionType = ast::CastFunctionType; \
    using FuncCallExprType = ast::FuncCallExprType; \
    using TrimDirectionType = ast::TrimDirectionType; \
    using TimeUnitType = ast::TimeUnitType; \
    using OrderByClause = ast::OrderByClause; \
    using WindowSpec = ast::WindowSpec; \
    using ByItem = ast::ByItem; \
    using Join = ast::Join; \
    using JoinType = ast::JoinType; \
    using OnCondition = ast::OnCondition; \
    using OrderByNullsOption = ast::OrderByNullsOption; \
    using SelectField = ast::SelectField; \
    using TableSource = ast::TableSource; \
    using WildCardField = ast::WildCardField; \
    using BoundType = ast::BoundType; \
    using FieldsClause = ast::FieldsClause; \
    using FrameBound = ast::FrameBound; \
    using FrameClause = ast::FrameClause; \
    using FrameExtent = ast::FrameExtent; \
    using FrameType = ast::FrameType; \
    using LinesClause = ast::LinesClause; \
    using PartitionByClause = ast::PartitionByClause; \
    using SelectIntoType = ast::SelectIntoType; \
    __VA_ARGS__ \
  };
// clang-format on
