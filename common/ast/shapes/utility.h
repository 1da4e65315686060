// Shapes of the utility, SHOW and PL/SQL nodes both parser trees have. Each
// tree derives its own types from them in its own namespace (adding its kind,
// its Restore and what it has beyond the shape); where a shape names a tree
// type it takes it from the traits struct Tree:
//   VariableAssignment  the tree's SET item node
//   FieldList           the tree's select-field list node
//   DeclareOptDefaultType, ShowStmtType, Limit, PatternLikeExpr  the tree's
//                       enumerations and nodes
#pragma once

#include <string_view>
#include <tuple>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/auth/auth.h"
#include "common/cistr.h"

namespace quorin::common::ast {

// A statement without fields: COMMIT.
template <class Self>
class PlainStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  static constexpr auto ChildSlots() { return NoChildren(); }
};

// SAVEPOINT name, RELEASE SAVEPOINT name.
template <class Self>
class SavepointStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  std::string_view Name;

  static constexpr auto ChildSlots() { return NoChildren(); }
};

// ROLLBACK [WORK] [TO [SAVEPOINT] name].
template <class Self>
class RollbackStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  bool HasWork = false;  // not printed
  bool HasSavePoint = false;
  // Empty when the statement has no TO part.
  std::string_view SavepointName;

  static constexpr auto ChildSlots() { return NoChildren(); }
};

template <class Self>
class UseStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  std::string_view DBName;

  static constexpr auto ChildSlots() { return NoChildren(); }
};

// A transaction start; the tree gives its slot list.
template <class Self>
class BeginStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  // A transaction-mode word printed after BEGIN; empty for none.
  std::string_view Mode;
  bool CausalConsistencyOnly = false;
  bool ReadOnly = false;
};

// One item of SET.
template <class Self>
class VariableAssignmentShape : public NodeImpl<Self> {
  using Shape = VariableAssignmentShape;

 public:
  std::string_view Name;
  ExprNode* Value = nullptr;  // set for every form but the schema forms
  bool IsGlobal = false;
  bool IsSystem = false;
  // The schema form SCHEMA 'name'.
  bool IsGuassDB = false;
  // The collation after COLLATE; owned but not walked.
  ValueExpr* ExtendValue = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&Shape::Value), Unwalked(Opt(&Shape::ExtendValue)));
  }
};

template <class Self, class Tree>
class SetStmtShape : public NodeImpl<Self, StmtNode> {
  using Shape = SetStmtShape;

 public:
  List<typename Tree::VariableAssignment*> Variables;

  static constexpr auto ChildSlots() { return std::tuple(Each(&Shape::Variables)); }
};

template <class Self>
class DoStmtShape : public NodeImpl<Self, StmtNode> {
  using Shape = DoStmtShape;

 public:
  List<ExprNode*> Exprs;

  static constexpr auto ChildSlots() { return std::tuple(Each(&Shape::Exprs)); }
};

// SHOW ...; the tree gives its slot list.
template <class Self, class Tree>
class ShowStmtShape : public NodeImpl<Self, DmlNode> {
 public:
  typename Tree::ShowStmtType Tp{};
  std::string_view DBName;
  TableName* Table = nullptr;
  CIStr Partition;               // not printed
  ColumnName* Column = nullptr;  // not printed; walked
  CIStr IndexName;               // not printed
  int64_t Flag = 0;              // not printed
  bool Full = false;
  auth::UserIdentity* User = nullptr;
  List<auth::RoleIdentity*> Roles;
  // Roles was written (GRANTS ... USING), also when empty.
  bool RolesPresent = false;
  bool IfNotExists = false;
  bool Extended = false;                  // not printed
  typename Tree::Limit* Limit = nullptr;  // not printed; walked
  bool CountWarningsOrErrors = false;     // not printed
  bool GlobalScope = false;
  typename Tree::PatternLikeExpr* Pattern = nullptr;  // LIKE; its Pattern is printed
  ExprNode* Where = nullptr;
};

// RETURNING (or RETURN) expressions [INTO targets] of INSERT, UPDATE, DELETE.
template <class Self, class Tree>
class ReturningClauseShape : public NodeImpl<Self> {
  using Shape = ReturningClauseShape;

 public:
  // RETURNING when set, else RETURN.
  bool Returning = false;
  List<ExprNode*> ExprList;
  // Target names as parsed; never printed.
  List<CIStr> DataItemList;
  // The INTO targets that print.
  typename Tree::FieldList* DataItemFieldList = nullptr;

  // A walk visits the clause only; copies still own the expressions and the
  // targets.
  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Each(&Shape::ExprList)), Data(&Shape::DataItemList),
                      Unwalked(Opt(&Shape::DataItemFieldList)));
  }
};

// The default of a declared variable: DEFAULT v or := v.
template <class Self, class Tree>
class VariableValueShape : public NodeImpl<Self> {
  using Shape = VariableValueShape;

 public:
  typename Tree::DeclareOptDefaultType Tp{};
  ExprNode* Value = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&Shape::Value)); }
};

// [schema.]name[.column].
template <class Self>
class ObjectNameShape : public NodeImpl<Self> {
 public:
  CIStrPro Schema;
  CIStrPro Name;
  CIStrPro ColumnName;

  static constexpr auto ChildSlots() { return NoChildren(); }
};

// EXPLAIN [ANALYZE] [FORMAT = ...] statement, or DESC table [column].
template <class Self>
class ExplainStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  Node* Stmt = nullptr;  // a statement, always set
  std::string_view Format;
  bool Analyze = false;

  static constexpr auto ChildSlots() { return std::tuple(Opt<StmtNode>(&ExplainStmtShape::Stmt)); }
};

// PREPARE name FROM 'text' | @var; Var is the tree's variable node.
template <class Self, class Var>
class PrepareStmtShape : public NodeImpl<Self, StmtNode> {
 public:
  std::string_view Name;
  std::string_view SQLText;
  Var* SQLVar = nullptr;

  static constexpr auto ChildSlots() { return std::tuple(Opt(&PrepareStmtShape::SQLVar)); }
};

// FLUSH TABLES | PRIVILEGES | STATUS; Type and Log are the tree's kind and
// log enumerations. The tables are not walked.
template <class Self, class Type, class Log>
class FlushStmtShape : public NodeImpl<Self, StmtNode> {
  using Shape = FlushStmtShape;

 public:
  Type Tp{};
  Log LogType{};  // not printed
  List<TableName*> Tables;
  bool ReadLock = false;
  List<std::string_view> Plugins;  // not printed

  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Each(&Shape::Tables)), Data(&Shape::Plugins));
  }
};

// A column or a user variable of a LOAD DATA target list; Var is the tree's
// variable node. One of the two is set.
template <class Self, class Var>
class ColumnNameOrUserVarShape : public NodeImpl<Self> {
  using Shape = ColumnNameOrUserVarShape;

 public:
  ast::ColumnName* ColumnName = nullptr;
  Var* UserVar = nullptr;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&Shape::ColumnName), Opt(&Shape::UserVar));
  }
};

}  // namespace quorin::common::ast
