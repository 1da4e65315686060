// Oracle syntax tree: kinds, shared names and the helpers every node uses.
//
// Node types follow the core's pattern (common/ast/node.h): derive from
// NodeImpl<Self, Base[, kTraitResultSet]>, take a kind from OracleKind with
// KindOf(), list the children once in ChildSlots() and print with Restore.
// Children a walk may find absent are Opt slots: printing reports an absent
// required child with the not-supported state (Absent), never dereferences it.
//
// Walks whose Accept differs from the core rule (Leave receives the node
// Accept was called on, children of the original node, values copied back)
// use walk::Walk with the two choices spelled out, so ChildSlots stays the one
// list of children that Accept, ForEachChild and copies read.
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

namespace quorin::oracle_parser::ast {

using common::Arena;
using common::CIStr;
using common::CIStrPro;
using common::ast::ChildRef;
using common::ast::ColumnName;
using common::ast::ColumnNameExpr;
using common::ast::DdlNode;
using common::ast::DmlNode;
using common::ast::Each;
using common::ast::EnterResult;
using common::ast::ExprNode;
using common::ast::FunctionRef;
using common::ast::InternalFuncNode;
using common::ast::isa;
using common::ast::kTraitResultSet;
using common::ast::List;
using common::ast::MakeKind;
using common::ast::NoChildren;
using common::ast::Node;
using common::ast::NodeImpl;
using common::ast::NodeKind;
using common::ast::Opt;
using common::ast::ParamMarkerExpr;
using common::ast::ResultField;
using common::ast::ResultSetNode;
using common::ast::StmtNode;
using common::ast::TableName;
using common::ast::TreeId;
using common::ast::ValueExpr;
using common::ast::Visitor;
using common::ast::VisitResult;
using common::format::RestoreCtx;

// The node types of the Oracle tree, one number each.
enum OracleKind : uint16_t {
  kAggregateFuncExpr = 1,
  kAlterIndexStmt,
  kAlterOrderItem,
  kAlterSequenceStmt,
  kAlterTableSpec,
  kAlterTableStmt,
  kAlterUserStmt,
  kAssignment,
  kAttributesSpec,
  kBeginStmt,
  kBetweenExpr,
  kBinaryOperationExpr,
  kByItem,
  kCallStmt,
  kCaseExpr,
  kColumnComment,
  kColumnDef,
  kColumnNameOrUserVar,
  kColumnOption,
  kColumnPosition,
  kComment,
  kCommentStmt,
  kCommitStmt,
  kCommonTableExpression,
  kCompareSubqueryExpr,
  kConstraint,
  kCreateIndexStmt,
  kCreateSequenceStmt,
  kCreateSynonymStmt,
  kCreateTableSpaceStmt,
  kCreateTableStmt,
  kCreateUserStmt,
  kCreateViewStmt,
  kCursorExpr,
  kDefaultExpr,
  kDeleteStmt,
  kDeleteTableList,
  kDirectFuncCallExpr,
  kDoStmt,
  kDropFunctionStmt,
  kDropIndexStmt,
  kDropPackageStmt,
  kDropProcedureStmt,
  kDropSequenceStmt,
  kDropSynonymStmt,
  kDropTableSpaceStmt,
  kDropTableStmt,
  kDropTriggerStmt,
  kDropUserStmt,
  kExistsSubqueryExpr,
  kExplainStmt,
  kFieldList,
  kFrameBound,
  kFrameClause,
  kFuncCallExpr,
  kFuncCastExpr,
  kFunctionCallStmt,
  kGrantRoleStmt,
  kGrantStmt,
  kGroupByClause,
  kHavingClause,
  kHierarchicalQueryClause,
  kIndexLockAndAlgorithm,
  kIndexOption,
  kIndexPartSpecification,
  kIndexRelationClause,
  kInsertAllElseClause,
  kInsertAllStmt,
  kInsertAllWhenThenClause,
  kInsertIntoClause,
  kInsertStmt,
  kIntervalFuncCallExpr,
  kIntoClause,
  kIsNullExpr,
  kIsTruthExpr,
  kJoin,
  kJsonArgs,
  kLikeIncludingAll,
  kLimit,
  kLockTableStmt,
  kLockTablesStmt,
  kMaxValueExpr,
  kMergeClause,
  kMergeInsertClause,
  kMergeStmt,
  kMergeUpdateClause,
  kObjectName,
  kOnCondition,
  kOnDeleteOpt,
  kOnUpdateOpt,
  kOrderByClause,
  kParenthesesExpr,
  kPartition,
  kPartitionByClause,
  kPartitionInterval,
  kPartitionMethod,
  kPartitionOptions,
  kPatternInExpr,
  kPatternLikeExpr,
  kPatternRegexpExpr,
  kPositionExpr,
  kPriorExpr,
  kPrivElem,
  kReferenceDef,
  kReleaseSavepointStmt,
  kRenameTableStmt,
  kReturnStatement,
  kReturningClause,
  kRevokeRoleStmt,
  kRevokeStmt,
  kRollbackStmt,
  kRowExpr,
  kSavepointStmt,
  kSelectField,
  kSelectIntoOption,
  kSelectStmt,
  kSequenceOption,
  kSetCollationExpr,
  kSetDefaultRoleStmt,
  kSetIdentityInsertStmt,
  kSetOprSelectList,
  kSetOprStmt,
  kSetRoleStmt,
  kSetStmt,
  kShowStmt,
  kSqlPlusStatement,
  kStatsOptionsSpec,
  kSubqueryExpr,
  kTableNameExpr,
  kTableOptimizerHint,
  kTableOption,
  kTableRefsClause,
  kTableSource,
  kTableSpaceOpt,
  kTimeUnitExpr,
  kTrimDirectionExpr,
  kTrimFuncCallExpr,
  kTrueExpr,
  kTruncateTableStmt,
  kUnaryOperationExpr,
  kUnlockTablesStmt,
  kUpdateStmt,
  kUseStmt,
  kUserToUser,
  kValuesExpr,
  kVariableAssignment,
  kVariableExpr,
  kVariableValue,
  kWaitOrNowaitClause,
  kWhenClause,
  kWildCardField,
  kWindowFuncExpr,
  kWindowSpec,
  kWithClause,
};

constexpr NodeKind KindOf(OracleKind k) { return MakeKind(TreeId::Oracle, k); }

// ---- printing failures ----

// The not-supported business state with a detail text.
Status NotSupported(std::string detail);
// A required child (where: "Type.Field") is absent: not supported.
Status Absent(std::string_view where);
// The status wrapped with the whole context text; ok stays ok.
Status Annotate(Status st, std::string_view text);
// The same with the text formatted from a printf pattern and a position.
Status Annotatef(Status st, std::string_view format, int64_t pos);
// The status with the caller's stack added, no text.
Status AddStack(Status st);

// Restore of a child that must be present (Absent(where) otherwise); the
// caller annotates.
inline Status RestoreChild(Node* n, RestoreCtx& ctx, std::string_view where) {
  if (n == nullptr) return Absent(where);
  return n->Restore(ctx);
}

// Writes an alias, partition or qualifier: in double quotes as written when
// the identifier was double-quoted (an inner double quote doubled), else as
// a name.
void WriteQuotedIdent(RestoreCtx& ctx, const CIStrPro& id);

// ---- walking ----

namespace walk {

// Which node a deviating walk works on: the one Enter answered, or the one
// Accept was called on.
enum class On { Entered, Self };

template <class T, class Fit>
using FitOf = std::conditional_t<std::is_void_v<Fit>, T, Fit>;

// Walks the child in ref when present and stores the answer (which must fit).
// False: the walk stops.
template <class Fit = void, class T>
bool Child(T*& ref, Visitor& v) {
  if (ref == nullptr) return true;
  VisitResult r = ref->Accept(v);
  if (!r.ok) return false;
  ref = common::ast::detail::fitChild<T, FitOf<T, Fit>>(r.node);
  return true;
}

// The same for each element of a list, over its length when the walk began.
template <class Fit = void, class T>
bool Children(List<T*>& list, Visitor& v) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; i++) {
    if (!Child<Fit>(list[i], v)) return false;
  }
  return true;
}

// Hands a present child to a ForEachChild callback.
template <class Fit = void, class T>
bool Ref(T*& ref, FunctionRef<bool(ChildRef)> fn) {
  if (ref == nullptr) return true;
  return fn(common::ast::detail::makeRef<T, FitOf<T, Fit>>(&ref));
}

template <class D>
bool slots(D* m, Visitor& v) {
  return std::apply(
      [&](const auto&... s) { return (common::ast::detail::walkSlot(m, s, v) && ...); },
      D::ChildSlots());
}

// The walk of D with body(m) visiting the children of m, where m is the
// node Enter answered (children On::Entered) or self, and Leave receiving
// m (leave On::Entered) or self.
template <class D, class Body>
VisitResult Walk(D* self, Visitor& v, On children, On leave, Body&& body) {
  EnterResult e = v.Enter(self);
  if (e.skipChildren) return v.Leave(e.node);
  D* entered = nullptr;
  if (children == On::Entered || leave == On::Entered) {
    if (e.node == nullptr || !D::classof(e.node)) {
      throw std::logic_error("visitor's Enter returned a node of another type");
    }
    entered = static_cast<D*>(e.node);
  }
  D* m = children == On::Entered ? entered : self;
  if (!body(m)) return {m, false};
  return v.Leave(leave == On::Entered ? entered : self);
}

// Walk over D's child slots.
template <class D>
VisitResult Walk(D* self, Visitor& v, On children, On leave) {
  return Walk(self, v, children, leave, [&](D* m) { return slots(m, v); });
}

}  // namespace walk

}  // namespace quorin::oracle_parser::ast
