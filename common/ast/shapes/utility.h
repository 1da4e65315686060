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

// The PL/SQL shapes' types in a tree's namespace, and its RETURNING clause
// (RETURNING|RETURN exprs [INTO targets]; its Restore the tree defines).
// clang-format off
#define QUORIN_PLSQL_SHAPE_TYPES() \
  enum DeclareOptDefaultType : int64_t; \
  struct PlsqlShapeTypes { \
    using FieldList = ast::FieldList; \
    using DeclareOptDefaultType = ast::DeclareOptDefaultType; \
  }; \
  QUORIN_DECLARE_PRINTED_SHAPE_NODE(ReturningClause, ReturningClause, PlsqlShapeTypes)
// The traits the SHOW shape reads, as struct Name in a tree's namespace,
// with the tree's further members.
#define QUORIN_SHOW_SHAPE_TYPES(Name, ...) \
  struct Name { \
    using ShowStmtType = ast::ShowStmtType; \
    using Limit = ast::Limit; \
    using PatternLikeExpr = ast::PatternLikeExpr; \
    __VA_ARGS__ \
  };
// BEGIN, COMMIT and ROLLBACK as a tree without members of its own declares
// them, each with the tree's Restore.
#define QUORIN_DECLARE_TRANSACTION_STMTS() \
  QUORIN_DECLARE_PRINTED_SHAPE_NODE(BeginStmt, BeginStmt) \
  QUORIN_DECLARE_PRINTED_SHAPE_NODE(CommitStmt, PlainStmt) \
  QUORIN_DECLARE_PRINTED_SHAPE_NODE(RollbackStmt, RollbackStmt)
// clang-format on

namespace quorin::common::ast {

// A statement without fields: COMMIT.
template <class Self>
class PlainStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() { return Tuple(); }
};

// SAVEPOINT name, RELEASE SAVEPOINT name.
template <class Self>
class SavepointStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  std::string_view Name;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() { return Tuple(&SavepointStmtShape::Name); }
};

// ROLLBACK [WORK] [TO [SAVEPOINT] name].
template <class Self>
class RollbackStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  bool HasWork = false;  // not printed
  bool HasSavePoint = false;
  // Empty when the statement has no TO part.
  std::string_view SavepointName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&RollbackStmtShape::HasWork, &RollbackStmtShape::HasSavePoint,
                 &RollbackStmtShape::SavepointName);
  }
};

template <class Self>
class UseStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  std::string_view DBName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() { return Tuple(&UseStmtShape::DBName); }
};

// A transaction start; the tree gives its slot list.
template <class Self>
class BeginStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  // A transaction-mode word printed after BEGIN; empty for none.
  std::string_view Mode;
  bool CausalConsistencyOnly = false;
  bool ReadOnly = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&BeginStmtShape::Mode, &BeginStmtShape::CausalConsistencyOnly,
                 &BeginStmtShape::ReadOnly);
  }
};

// One item of SET.
template <class Self>
class VariableAssignmentShape : public ShapeImpl<Self> {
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
    return Tuple(Opt(&Shape::Value), Unwalked(Opt(&Shape::ExtendValue)));
  }
  static constexpr auto DataMembers() {
    return Tuple(&VariableAssignmentShape::Name, &VariableAssignmentShape::IsGlobal,
                 &VariableAssignmentShape::IsSystem, &VariableAssignmentShape::IsGuassDB);
  }
};

template <class Self, class Tree>
class SetStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = SetStmtShape;

 public:
  List<typename Tree::VariableAssignment*> Variables;

  static constexpr auto ChildSlots() { return Tuple(Each(&Shape::Variables)); }
  static constexpr auto DataMembers() { return Tuple(); }
};

template <class Self>
class DoStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = DoStmtShape;

 public:
  List<ExprNode*> Exprs;

  static constexpr auto ChildSlots() { return Tuple(Each(&Shape::Exprs)); }
  static constexpr auto DataMembers() { return Tuple(); }
};

// SHOW ...; the LIMIT is walked last, a tree that walks more gives its own
// slot list.
template <class Self, class Tree>
class ShowStmtShape : public ShapeImpl<Self, DmlNode> {
  using Shape = ShowStmtShape;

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

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::Table), Opt(&Shape::Column), Opt(&Shape::Pattern), Opt(&Shape::Where),
                 Opt(&Shape::Limit));
  }
  static constexpr auto DataMembers() {
    return Tuple(&ShowStmtShape::Tp, &ShowStmtShape::DBName, &ShowStmtShape::Partition,
                 &ShowStmtShape::IndexName, &ShowStmtShape::Flag, &ShowStmtShape::Full,
                 &ShowStmtShape::User, &ShowStmtShape::RolesPresent, &ShowStmtShape::IfNotExists,
                 &ShowStmtShape::Extended, &ShowStmtShape::CountWarningsOrErrors,
                 &ShowStmtShape::GlobalScope);
  }
};

// RETURNING (or RETURN) expressions [INTO targets] of INSERT, UPDATE, DELETE.
template <class Self, class Tree>
class ReturningClauseShape : public ShapeImpl<Self> {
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
    return Tuple(Unwalked(Each(&Shape::ExprList)), Data(&Shape::DataItemList),
                 Unwalked(Opt(&Shape::DataItemFieldList)));
  }
  static constexpr auto DataMembers() { return Tuple(&ReturningClauseShape::Returning); }
};

// The default of a declared variable: DEFAULT v or := v.
template <class Self, class Tree>
class VariableValueShape : public ShapeImpl<Self> {
  using Shape = VariableValueShape;

 public:
  typename Tree::DeclareOptDefaultType Tp{};
  ExprNode* Value = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&Shape::Value)); }
  static constexpr auto DataMembers() { return Tuple(&VariableValueShape::Tp); }
};

// [schema.]name[.column].
template <class Self>
class ObjectNameShape : public ShapeImpl<Self> {
 public:
  CIStrPro Schema;
  CIStrPro Name;
  CIStrPro ColumnName;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&ObjectNameShape::Schema, &ObjectNameShape::Name, &ObjectNameShape::ColumnName);
  }
};

// EXPLAIN [ANALYZE] [FORMAT = ...] statement, or DESC table [column].
template <class Self>
class ExplainStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  Node* Stmt = nullptr;  // a statement, always set
  std::string_view Format;
  bool Analyze = false;

  static constexpr auto ChildSlots() { return Tuple(Opt<StmtNode>(&ExplainStmtShape::Stmt)); }
  static constexpr auto DataMembers() {
    return Tuple(&ExplainStmtShape::Format, &ExplainStmtShape::Analyze);
  }
};

// PREPARE name FROM 'text' | @var; Var is the tree's variable node.
template <class Self, class Var>
class PrepareStmtShape : public ShapeImpl<Self, StmtNode> {
 public:
  std::string_view Name;
  std::string_view SQLText;
  Var* SQLVar = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&PrepareStmtShape::SQLVar)); }
  static constexpr auto DataMembers() {
    return Tuple(&PrepareStmtShape::Name, &PrepareStmtShape::SQLText);
  }
};

// FLUSH TABLES | PRIVILEGES | STATUS; Type and Log are the tree's kind and
// log enumerations. The tables are not walked.
template <class Self, class Type, class Log>
class FlushStmtShape : public ShapeImpl<Self, StmtNode> {
  using Shape = FlushStmtShape;

 public:
  Type Tp{};
  Log LogType{};  // not printed
  List<TableName*> Tables;
  bool ReadLock = false;
  List<std::string_view> Plugins;  // not printed

  static constexpr auto ChildSlots() {
    return Tuple(Unwalked(Each(&Shape::Tables)), Data(&Shape::Plugins));
  }
  static constexpr auto DataMembers() {
    return Tuple(&FlushStmtShape::Tp, &FlushStmtShape::LogType, &FlushStmtShape::ReadLock);
  }
};

// A column or a user variable of a LOAD DATA target list; Var is the tree's
// variable node. One of the two is set.
template <class Self, class Var>
class ColumnNameOrUserVarShape : public ShapeImpl<Self> {
  using Shape = ColumnNameOrUserVarShape;

 public:
  ast::ColumnName* ColumnName = nullptr;
  Var* UserVar = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::ColumnName), Opt(&Shape::UserVar));
  }
  static constexpr auto DataMembers() { return Tuple(); }
};

// CALL procedure(args); FuncCall is the tree's function call node.
template <class Self, class FuncCall>
class CallStmtShape : public ShapeImpl<Self, DmlNode> {
 public:
  FuncCall* Procedure = nullptr;  // always set

  static constexpr auto ChildSlots() { return Tuple(Opt(&CallStmtShape::Procedure)); }
  static constexpr auto DataMembers() { return Tuple(); }
};

// [BULK COLLECT] INTO targets of a SELECT inside PL/SQL; Base is the tree's
// node base for it, FieldList its select-field list node.
template <class Self, class Base, class FieldList>
class IntoClauseShape : public ShapeImpl<Self, Base> {
  using Shape = IntoClauseShape;

 public:
  // INTO when set, else BULK COLLECT INTO.
  bool IntoClauseTp = false;
  FieldList* IntoClauseFieldList = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Opt(&Shape::IntoClauseFieldList)); }
  static constexpr auto DataMembers() { return Tuple(&Shape::IntoClauseTp); }
};

}  // namespace quorin::common::ast
