// Query blocks, WITH clauses, set operations and the data-changing statements
// (INSERT, INSERT ALL, UPDATE, DELETE, MERGE) both parser trees have (shapes
// as in expr.h).
//
// Tree is the tree's DmlShapeTypes (QUORIN_DML_SHAPE_TYPES below). Shapes a
// tree adds fields or slots to give their slots in pieces the tree puts
// together. Definitions of the members: dml_restore.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/dbbase/privilege.h"

// Declares, in a tree's namespace, the tree's types the DML shapes name and
// DmlShapeTypes, the traits struct naming them. SelectHintType is the type of
// a query block's hints, SelectIntoType that of its INTO clause.
// clang-format off
#define QUORIN_DML_SHAPE_TYPES(SelectHintType, SelectIntoType) \
  struct PrintTraits; \
  class TableRefsClause; \
  class FieldList; \
  class GroupByClause; \
  class HavingClause; \
  class WindowSpec; \
  class OrderByClause; \
  class ByItem; \
  class Limit; \
  struct SelectLockInfo; \
  class SelectIntoOption; \
  enum SetOprType : uint8_t; \
  enum SelectStmtKind : uint8_t; \
  class RowExpr; \
  class WithClause; \
  class CommonTableExpression; \
  class SetOprSelectList; \
  class SelectStmt; \
  class SubqueryExpr; \
  class Assignment; \
  class Partition; \
  class TableOptimizerHint; \
  class InsertIntoClause; \
  class InsertAllWhenThenClause; \
  class InsertAllElseClause; \
  class MergeUpdateClause; \
  class MergeInsertClause; \
  class MergeClause; \
  class TableSource; \
  class Join; \
  class DeleteTableList; \
  class ReturningClause; \
  struct DmlShapeTypes { \
    using Print = PrintTraits; \
    using TableRefsClause = ast::TableRefsClause; \
    using FieldList = ast::FieldList; \
    using GroupByClause = ast::GroupByClause; \
    using HavingClause = ast::HavingClause; \
    using WindowSpec = ast::WindowSpec; \
    using OrderByClause = ast::OrderByClause; \
    using ByItem = ast::ByItem; \
    using Limit = ast::Limit; \
    using SelectLockInfo = ast::SelectLockInfo; \
    using SelectIntoOption = ast::SelectIntoOption; \
    using SetOprType = ast::SetOprType; \
    using SelectStmtKind = ast::SelectStmtKind; \
    using RowExpr = ast::RowExpr; \
    using WithClause = ast::WithClause; \
    using CommonTableExpression = ast::CommonTableExpression; \
    using SetOprSelectList = ast::SetOprSelectList; \
    using SelectStmt = ast::SelectStmt; \
    using SubqueryExpr = ast::SubqueryExpr; \
    using Assignment = ast::Assignment; \
    using Partition = ast::Partition; \
    using TableOptimizerHint = ast::TableOptimizerHint; \
    using InsertIntoClause = ast::InsertIntoClause; \
    using InsertAllWhenThenClause = ast::InsertAllWhenThenClause; \
    using InsertAllElseClause = ast::InsertAllElseClause; \
    using MergeUpdateClause = ast::MergeUpdateClause; \
    using MergeInsertClause = ast::MergeInsertClause; \
    using MergeClause = ast::MergeClause; \
    using TableSource = ast::TableSource; \
    using Join = ast::Join; \
    using DeleteTableList = ast::DeleteTableList; \
    using ReturningClause = ast::ReturningClause; \
    using SelectHint = SelectHintType; \
    using SelectInto = SelectIntoType; \
  };

// The shapes a tree takes as they are (see expr.h).
#define QUORIN_DML_SHAPES(X, ...) \
  X(CommonTableExpression, __VA_ARGS__) \
  X(WithClause, __VA_ARGS__) \
  X(SetOprSelectList, __VA_ARGS__) \
  X(SetOprStmt, __VA_ARGS__) \
  X(DeleteTableList, __VA_ARGS__) \
  X(InsertAllWhenThenClause, __VA_ARGS__) \
  X(InsertAllElseClause, __VA_ARGS__) \
  X(InsertAllStmt, __VA_ARGS__) \
  X(MergeUpdateClause, __VA_ARGS__) \
  X(MergeInsertClause, __VA_ARGS__) \
  X(MergeClause, __VA_ARGS__)
// The shapes a tree may add fields or slots to: it declares them itself.
#define QUORIN_DML_PARTIAL_SHAPES(X, ...) \
  X(SelectStmt, __VA_ARGS__) \
  X(Assignment, __VA_ARGS__) \
  X(InsertStmt, __VA_ARGS__) \
  X(InsertIntoClause, __VA_ARGS__) \
  X(UpdateStmt, __VA_ARGS__) \
  X(DeleteStmt, __VA_ARGS__) \
  X(MergeStmt, __VA_ARGS__)
// A query block's option records under their names in a tree's namespace:
// SelectStmtOpts, FieldNameMapping and PercentileCountOver of Tree.
#define QUORIN_SELECT_OPTION_RECORDS(Tree) \
  using SelectStmtOpts = ::quorin::common::ast::SelectStmtOptsOf<Tree>; \
  using ::quorin::common::ast::FieldNameMapping; \
  using PercentileCountOver = ::quorin::common::ast::PercentileCountOverOf<Tree>;
// clang-format on

namespace quorin::common::ast {

// Options of a query block; neither printed nor walked.
template <class Tree>
struct SelectStmtOptsOf {
  bool Distinct = false;
  bool SQLBigResult = false;
  bool SQLBufferResult = false;
  bool SQLCache = false;
  bool SQLSmallResult = false;
  bool CalcFoundRows = false;
  bool StraightJoin = false;
  dbbase::PriorityEnum Priority{};
  List<typename Tree::SelectHint*> TableHints;
  bool ExplicitAll = false;
};

struct FieldNameMapping {
  std::string_view From;
  std::string_view To;
};

// Data converters attach to a query block; neither printed nor walked.
template <class Tree>
struct PercentileCountOverOf {
  typename Tree::FieldList* Fields = nullptr;
  bool PercentileCountOver = false;
  CIStrPro PercentileCountOverTableName;
  List<typename Tree::ByItem*> GroupBy;
  List<FieldNameMapping> FieldsNameMap;
};

// The members of a query block that most blocks leave empty; a block makes
// its record on the first write of one of them.
template <class Tree>
struct SelectStmtExtrasOf {
  typename Tree::HavingClause* Having = nullptr;
  // The WINDOW clause; printed when it has members.
  List<typename Tree::WindowSpec*> WindowSpecs;
  typename Tree::SelectLockInfo* LockInfo = nullptr;
  List<typename Tree::SelectHint*> TableHints;
  typename Tree::SelectIntoOption* SelectIntoOpt = nullptr;
  List<typename Tree::RowExpr*> Lists;
  typename Tree::WithClause* With = nullptr;
  PercentileCountOverOf<Tree>* PercentileCountOver = nullptr;
  typename Tree::SelectInto* IntoClause = nullptr;
  // The Oracle tree's hierarchical query clause (START WITH, CONNECT BY).
  Node* Hierarchy = nullptr;
  // The WINDOW clause was written: the MySQL trees print it also when
  // WindowSpecs is empty, which fails with the not-supported state.
  bool WindowSpecsPresent = false;
};

// One query block: SELECT, TABLE or VALUES form. Its field `Kind` hides
// Node::Kind(); reach the kind tag through a Node pointer. The members of
// SelectStmtExtrasOf are read and set through the accessors of their names.
template <class Self, class Tree>
class SelectStmtShape : public ShapeImpl<Self, DmlNode, kTraitResultSet> {
  using X = SelectStmtExtrasOf<Tree>;
  template <class T>
  static const List<T>& noItems() {
    static const List<T> empty;
    return empty;
  }

 public:
  SelectStmtOptsOf<Tree>* SelectStmtOpts = nullptr;
  // The FROM clause; the table of the TABLE form.
  typename Tree::TableRefsClause* From = nullptr;
  ExprNode* Where = nullptr;
  typename Tree::FieldList* Fields = nullptr;
  typename Tree::GroupByClause* GroupBy = nullptr;
  typename Tree::OrderByClause* OrderBy = nullptr;
  typename Tree::Limit* Limit = nullptr;
  // Null until one of its members is set (the accessors below).
  X* Extras = nullptr;
  // The operator joining this block to the operand before it.
  std::optional<typename Tree::SetOprType> AfterSetOperator;
  // The small fields last: a tree's own flag fills the padding after them.
  bool Distinct = false;
  bool IsInBraces = false;
  // The WITH clause goes before the opening parenthesis.
  bool WithBeforeBraces = false;
  bool AsViewSchema = false;
  bool IsDual = false;
  typename Tree::SelectStmtKind Kind{};

  // The record of the rare members, made in a when there is none.
  X& MutableExtras(Arena& a) {
    if (Extras == nullptr) Extras = a.template New<X>();
    return *Extras;
  }

#define QUORIN_SELECT_EXTRA_PTR(Name, Type)                                 \
  Type* Name() const { return Extras != nullptr ? Extras->Name : nullptr; } \
  void Set##Name(Arena& a, Type* v) {                                       \
    if (v != nullptr || Extras != nullptr) MutableExtras(a).Name = v;       \
  }
#define QUORIN_SELECT_EXTRA_LIST(Name, Type)                                                      \
  const List<Type*>& Name() const { return Extras != nullptr ? Extras->Name : noItems<Type*>(); } \
  List<Type*>& Mutable##Name(Arena& a) { return MutableExtras(a).Name; }                          \
  void Set##Name(Arena& a, const List<Type*>& v) {                                                \
    if (!v.empty() || Extras != nullptr) MutableExtras(a).Name = v;                               \
  }
  QUORIN_SELECT_EXTRA_PTR(Having, typename Tree::HavingClause)
  QUORIN_SELECT_EXTRA_LIST(WindowSpecs, typename Tree::WindowSpec)
  QUORIN_SELECT_EXTRA_PTR(LockInfo, typename Tree::SelectLockInfo)
  QUORIN_SELECT_EXTRA_LIST(TableHints, typename Tree::SelectHint)
  QUORIN_SELECT_EXTRA_PTR(SelectIntoOpt, typename Tree::SelectIntoOption)
  QUORIN_SELECT_EXTRA_LIST(Lists, typename Tree::RowExpr)
  QUORIN_SELECT_EXTRA_PTR(With, typename Tree::WithClause)
  QUORIN_SELECT_EXTRA_PTR(PercentileCountOver, PercentileCountOverOf<Tree>)
  QUORIN_SELECT_EXTRA_PTR(IntoClause, typename Tree::SelectInto)
#undef QUORIN_SELECT_EXTRA_PTR
#undef QUORIN_SELECT_EXTRA_LIST
  bool WindowSpecsPresent() const { return Extras != nullptr && Extras->WindowSpecsPresent; }
  void SetWindowSpecsPresent(Arena& a, bool on) {
    if (on || Extras != nullptr) MutableExtras(a).WindowSpecsPresent = on;
  }

  // The slots up to Where: the hints are replaced only after every hint was visited.
  static constexpr auto HeadSlots() {
    return Tuple(In(&SelectStmtShape::Extras, Opt(&X::With)),
                 In(&SelectStmtShape::Extras, Deferred(Each(&X::TableHints))),
                 Opt(&SelectStmtShape::Fields), In(&SelectStmtShape::Extras, Opt(&X::IntoClause)),
                 Opt(&SelectStmtShape::From), Opt(&SelectStmtShape::Where));
  }
  // GROUP BY to the tables of LockInfo (a copy owns a copy of LockInfo).
  static constexpr auto ClauseSlots() {
    using Lock = typename Tree::SelectLockInfo;
    return Tuple(Opt(&SelectStmtShape::GroupBy), In(&SelectStmtShape::Extras, Opt(&X::Having)),
                 In(&SelectStmtShape::Extras, Each(&X::Lists)),
                 In(&SelectStmtShape::Extras, Each(&X::WindowSpecs)),
                 Opt(&SelectStmtShape::OrderBy), Opt(&SelectStmtShape::Limit),
                 In(&SelectStmtShape::Extras, In(&X::LockInfo, Each(&Lock::Tables))));
  }
  // The INTO OUTFILE option: copied, not walked.
  static constexpr auto IntoOptionSlots() {
    return Tuple(In(&SelectStmtShape::Extras, Unwalked(Opt(&X::SelectIntoOpt))));
  }
  // SelectStmtOpts and PercentileCountOver: copied, their nodes not walked.
  static constexpr auto RecordSlots() {
    using Opts = SelectStmtOptsOf<Tree>;
    using Pco = PercentileCountOverOf<Tree>;
    return Tuple(
        In(&SelectStmtShape::SelectStmtOpts, Unwalked(Each(&Opts::TableHints))),
        In(&SelectStmtShape::Extras, In(&X::PercentileCountOver, Unwalked(Opt(&Pco::Fields)))),
        In(&SelectStmtShape::Extras, In(&X::PercentileCountOver, Unwalked(Each(&Pco::GroupBy)))),
        In(&SelectStmtShape::Extras, In(&X::PercentileCountOver, Data(&Pco::FieldsNameMap))));
  }
  Status Restore(format::RestoreCtx& ctx) override;

  static constexpr auto DataMembers() {
    return Tuple(&SelectStmtShape::Distinct, &SelectStmtShape::IsInBraces,
                 &SelectStmtShape::WithBeforeBraces, &SelectStmtShape::AsViewSchema,
                 &SelectStmtShape::IsDual, &SelectStmtShape::Kind,
                 &SelectStmtShape::AfterSetOperator);
  }

 private:
  Status restoreBody(format::RestoreCtx& ctx);
};

// A named subquery of a WITH clause.
template <class Self, class Tree>
class CommonTableExpressionShape : public ShapeImpl<Self> {
 public:
  CIStrPro Name;
  typename Tree::SubqueryExpr* Query = nullptr;
  List<CIStrPro> ColNameList;
  // The name is visible inside its own query.
  bool IsRecursive = false;
  int ConsumerCount = 0;

  // Works on this node; Leave receives it.
  static constexpr auto ChildSlots() {
    return Tuple(WalkOn(On::Self, On::Self), Opt(&CommonTableExpressionShape::Query),
                 Data(&CommonTableExpressionShape::ColNameList));
  }
  static constexpr auto DataMembers() {
    return Tuple(&CommonTableExpressionShape::Name, &CommonTableExpressionShape::IsRecursive,
                 &CommonTableExpressionShape::ConsumerCount);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// WITH [RECURSIVE] cte, ... followed by one blank.
template <class Self, class Tree>
class WithClauseShape : public ShapeImpl<Self> {
 public:
  bool IsRecursive = false;
  List<typename Tree::CommonTableExpression*> CTEs;

  // Walks this node's CTEs without storing their answers; Leave receives it.
  static constexpr auto ChildSlots() {
    return Tuple(WalkOn(On::Self, On::Self), Unstored(Each(&WithClauseShape::CTEs)));
  }
  static constexpr auto DataMembers() { return Tuple(&WithClauseShape::IsRecursive); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// The operands of a set operation.
template <class Self, class Tree>
class SetOprSelectListShape : public ShapeImpl<Self> {
 public:
  typename Tree::WithClause* With = nullptr;
  std::optional<typename Tree::SetOprType> AfterSetOperator;
  // SelectStmt or nested SetOprSelectList operands.
  List<Node*> Selects;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&SetOprSelectListShape::With), Each(&SetOprSelectListShape::Selects));
  }
  static constexpr auto DataMembers() { return Tuple(&SetOprSelectListShape::AfterSetOperator); }
  // An operand of another type is skipped, or fails with the not-supported
  // state under Print::kOtherOperandFails.
  Status Restore(format::RestoreCtx& ctx) override;
};

// A query made of set operations.
template <class Self, class Tree>
class SetOprStmtShape : public ShapeImpl<Self, DmlNode, kTraitResultSet> {
 public:
  bool IsInBraces = false;
  typename Tree::SetOprSelectList* SelectList = nullptr;  // always set
  typename Tree::OrderByClause* OrderBy = nullptr;
  typename Tree::Limit* Limit = nullptr;
  typename Tree::WithClause* With = nullptr;

  // Works on this node; Leave receives it.
  static constexpr auto ChildSlots() {
    return Tuple(WalkOn(On::Self, On::Self), Opt(&SetOprStmtShape::With),
                 Opt(&SetOprStmtShape::SelectList), Opt(&SetOprStmtShape::OrderBy),
                 Opt(&SetOprStmtShape::Limit));
  }
  static constexpr auto DataMembers() { return Tuple(&SetOprStmtShape::IsInBraces); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// column=value, (c1,c2)=value, or a fixed Action text.
template <class Self, class Tree>
class AssignmentShape : public ShapeImpl<Self> {
 public:
  ColumnName* Column = nullptr;
  ExprNode* Expr = nullptr;  // set whenever Action is empty
  // Printed in place of the whole item when not empty ("NOTHING").
  std::string_view Action;
  List<ColumnName*> Columns;

  // Columns before Expr.
  static constexpr auto ChildSlots() {
    return Tuple(Opt(&AssignmentShape::Column), Each(&AssignmentShape::Columns),
                 Opt(&AssignmentShape::Expr));
  }
  static constexpr auto DataMembers() { return Tuple(&AssignmentShape::Action); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// A single-table INSERT or REPLACE.
template <class Self, class Tree>
class InsertStmtShape : public ShapeImpl<Self, DmlNode, kTraitResultSet> {
 public:
  bool IsReplace = false;
  bool IgnoreErr = false;
  typename Tree::TableRefsClause* Table = nullptr;  // always set
  List<ColumnName*> Columns;
  // The column list prints (also when empty).
  bool ColumnsPresent = false;
  // The VALUES rows.
  List<List<ExprNode*>> Lists;
  List<typename Tree::Assignment*> Setlist;
  dbbase::PriorityEnum Priority{};
  List<typename Tree::Assignment*> OnDuplicate;
  // A SelectStmt or SetOprStmt.
  Node* Select = nullptr;
  List<typename Tree::TableOptimizerHint*> TableHints;
  typename Tree::Partition* Partition = nullptr;  // owned, not walked
  // One complete statement per VALUES row, joined by ";".
  bool IsMultiInsert = false;
  // Printed after a blank at the end of each statement.
  std::string_view AdditionalContent;

  // The hints (replaced only after every hint was visited) to Partition.
  static constexpr auto BodySlots() {
    return Tuple(Deferred(Each(&InsertStmtShape::TableHints)),
                 Opt<ResultSetNode>(&InsertStmtShape::Select), Opt(&InsertStmtShape::Table),
                 Each(&InsertStmtShape::Columns), Rows(&InsertStmtShape::Lists),
                 Each(&InsertStmtShape::Setlist), Each(&InsertStmtShape::OnDuplicate),
                 Unwalked(Opt(&InsertStmtShape::Partition)));
  }
  // Rows are read by position; printing leaves the tree as it is.
  Status Restore(format::RestoreCtx& ctx) override;

  // The WHERE of a SelectStmt source, else none.
  ExprNode* WhereExpr() const;
  void SetWhereExpr(ExprNode* e);
  // The FROM join of a SelectStmt source.
  std::pair<typename Tree::Join*, bool> TableRefsJoin() const;

  static constexpr auto DataMembers() {
    return Tuple(&InsertStmtShape::IsReplace, &InsertStmtShape::IgnoreErr,
                 &InsertStmtShape::ColumnsPresent, &InsertStmtShape::Priority,
                 &InsertStmtShape::IsMultiInsert, &InsertStmtShape::AdditionalContent);
  }
};

// One INTO target of INSERT ALL.
template <class Self, class Tree>
class InsertIntoClauseShape : public ShapeImpl<Self> {
 public:
  typename Tree::TableRefsClause* Table = nullptr;  // always set
  List<ColumnName*> Columns;
  // The one VALUES row.
  List<ExprNode*> Lists;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&InsertIntoClauseShape::Table), Each(&InsertIntoClauseShape::Columns),
                 Each(&InsertIntoClauseShape::Lists));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// WHEN Expr THEN INTO ...
template <class Self, class Tree>
class InsertAllWhenThenClauseShape : public ShapeImpl<Self> {
 public:
  ExprNode* Expr = nullptr;  // always set
  List<typename Tree::InsertIntoClause*> InsertIntoClauseList;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&InsertAllWhenThenClauseShape::Expr),
                 Each(&InsertAllWhenThenClauseShape::InsertIntoClauseList));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// ELSE INTO ...
template <class Self, class Tree>
class InsertAllElseClauseShape : public ShapeImpl<Self> {
 public:
  List<typename Tree::InsertIntoClause*> InsertIntoClauseList;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&InsertAllElseClauseShape::InsertIntoClauseList));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// INSERT ALL [WHEN c THEN INTO ...] [ELSE INTO ...] [INTO ...] query.
template <class Self, class Tree>
class InsertAllStmtShape : public ShapeImpl<Self, DmlNode> {
 public:
  List<typename Tree::TableOptimizerHint*> TableHints;
  List<typename Tree::InsertAllWhenThenClause*> InsertAllWhenThenList;
  typename Tree::InsertAllElseClause* InsertAllElse = nullptr;
  List<typename Tree::InsertIntoClause*> InsertIntoClauseList;
  // A SelectStmt or SetOprStmt.
  Node* Select = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Deferred(Each(&InsertAllStmtShape::TableHints)),
                 Each(&InsertAllStmtShape::InsertAllWhenThenList),
                 Opt(&InsertAllStmtShape::InsertAllElse),
                 Each(&InsertAllStmtShape::InsertIntoClauseList),
                 Opt<ResultSetNode>(&InsertAllStmtShape::Select));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class UpdateStmtShape : public ShapeImpl<Self, DmlNode, kTraitResultSet> {
 public:
  typename Tree::TableRefsClause* TableRefs = nullptr;  // always set
  common::ast::List<typename Tree::Assignment*> List;
  ExprNode* Where = nullptr;
  typename Tree::OrderByClause* Order = nullptr;
  typename Tree::Limit* Limit = nullptr;
  dbbase::PriorityEnum Priority{};
  bool IgnoreErr = false;
  // Several tables are updated; not printed.
  bool MultipleTable = false;
  common::ast::List<typename Tree::TableOptimizerHint*> TableHints;
  typename Tree::WithClause* With = nullptr;
  // Further sources after the SET items.
  typename Tree::TableRefsClause* From = nullptr;
  typename Tree::ReturningClause* Returning = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&UpdateStmtShape::With), Deferred(Each(&UpdateStmtShape::TableHints)),
                 Opt(&UpdateStmtShape::TableRefs), Each(&UpdateStmtShape::List),
                 Opt(&UpdateStmtShape::From), Opt(&UpdateStmtShape::Where),
                 Opt(&UpdateStmtShape::Order), Opt(&UpdateStmtShape::Limit),
                 Opt(&UpdateStmtShape::Returning));
  }
  static constexpr auto DataMembers() {
    return Tuple(&UpdateStmtShape::Priority, &UpdateStmtShape::IgnoreErr,
                 &UpdateStmtShape::MultipleTable);
  }
  // The CTE names of With are known only while the statement prints.
  Status Restore(format::RestoreCtx& ctx) override;

  ExprNode* WhereExpr() const { return Where; }
  void SetWhereExpr(ExprNode* e) { Where = e; }
};

// The single-table form, or a multi-table form: tables FROM sources, or
// FROM tables USING sources.
template <class Self, class Tree>
class DeleteStmtShape : public ShapeImpl<Self, DmlNode, kTraitResultSet> {
 public:
  typename Tree::TableRefsClause* TableRefs = nullptr;  // always set
  typename Tree::DeleteTableList* Tables = nullptr;
  ExprNode* Where = nullptr;
  typename Tree::OrderByClause* Order = nullptr;
  typename Tree::Limit* Limit = nullptr;
  dbbase::PriorityEnum Priority{};
  bool IgnoreErr = false;
  bool Quick = false;
  bool IsMultiTable = false;
  // DELETE t1, t2 FROM ... rather than DELETE FROM t1, t2 USING ...
  bool BeforeFrom = false;
  List<typename Tree::TableOptimizerHint*> TableHints;
  typename Tree::WithClause* With = nullptr;
  typename Tree::Partition* Partition = nullptr;
  typename Tree::ReturningClause* Returning = nullptr;

  // Partition and Returning are owned but not walked.
  static constexpr auto ChildSlots() {
    return Tuple(Opt(&DeleteStmtShape::With), Deferred(Each(&DeleteStmtShape::TableHints)),
                 Opt(&DeleteStmtShape::TableRefs), Opt(&DeleteStmtShape::Tables),
                 Opt(&DeleteStmtShape::Where), Opt(&DeleteStmtShape::Order),
                 Opt(&DeleteStmtShape::Limit), Unwalked(Opt(&DeleteStmtShape::Partition)),
                 Unwalked(Opt(&DeleteStmtShape::Returning)));
  }
  static constexpr auto DataMembers() {
    return Tuple(&DeleteStmtShape::Priority, &DeleteStmtShape::IgnoreErr, &DeleteStmtShape::Quick,
                 &DeleteStmtShape::IsMultiTable, &DeleteStmtShape::BeforeFrom);
  }
  // The CTE names of With are known only while the statement prints.
  Status Restore(format::RestoreCtx& ctx) override;

  ExprNode* WhereExpr() const { return Where; }
  void SetWhereExpr(ExprNode* e) { Where = e; }
};

// The target tables of a multi-table DELETE, each with the alias.
template <class Self, class Tree>
class DeleteTableListShape : public ShapeImpl<Self> {
 public:
  List<TableName*> Tables;
  CIStrPro AsName;
  bool IgnoreAs = false;

  static constexpr auto ChildSlots() { return Tuple(Each(&DeleteTableListShape::Tables)); }
  static constexpr auto DataMembers() {
    return Tuple(&DeleteTableListShape::AsName, &DeleteTableListShape::IgnoreAs);
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

// WHEN MATCHED THEN UPDATE SET items [WHERE c] [DELETE WHERE c].
template <class Self, class Tree>
class MergeUpdateClauseShape : public ShapeImpl<Self> {
 public:
  List<typename Tree::Assignment*> SetList;
  ExprNode* Where = nullptr;
  ExprNode* DeleteWhere = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&MergeUpdateClauseShape::SetList), Opt(&MergeUpdateClauseShape::Where),
                 Opt(&MergeUpdateClauseShape::DeleteWhere));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// WHEN NOT MATCHED THEN INSERT [(columns)] VALUES (row) [WHERE c].
template <class Self, class Tree>
class MergeInsertClauseShape : public ShapeImpl<Self> {
 public:
  typename Tree::RowExpr* InsertValues = nullptr;  // always set
  List<ColumnName*> InsertColumnNames;
  ExprNode* Where = nullptr;

  // The column names before the row.
  static constexpr auto ChildSlots() {
    return Tuple(Each(&MergeInsertClauseShape::InsertColumnNames),
                 Opt(&MergeInsertClauseShape::InsertValues), Opt(&MergeInsertClauseShape::Where));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  Status Restore(format::RestoreCtx& ctx) override;
};

// The two branches; the matched one always prints first.
template <class Self, class Tree>
class MergeClauseShape : public ShapeImpl<Self> {
 public:
  typename Tree::MergeUpdateClause* Update = nullptr;
  typename Tree::MergeInsertClause* Insert = nullptr;

  // Works on this node whatever Enter answers; Leave receives it.
  static constexpr auto ChildSlots() {
    return Tuple(WalkOn(On::Self, On::Self), Opt(&MergeClauseShape::Update),
                 Opt(&MergeClauseShape::Insert));
  }
  static constexpr auto DataMembers() { return Tuple(); }
  // Without either branch it fails with the not-supported state.
  Status Restore(format::RestoreCtx& ctx) override;
};

template <class Self, class Tree>
class MergeStmtShape : public ShapeImpl<Self, DmlNode> {
 public:
  typename Tree::TableSource* InsertTarget = nullptr;  // always set
  // The source; absent in the VALUES form.
  typename Tree::TableSource* UsingSource = nullptr;
  ExprNode* BracketsOn = nullptr;                           // always set
  typename Tree::MergeClause* MergeUpdateInsert = nullptr;  // always set
  List<typename Tree::TableOptimizerHint*> TableHints;
  // The VALUES source rows, used when UsingSource is absent.
  List<List<ExprNode*>> UsingValuesLists;
  CIStrPro UsingAsName;
  List<ColumnName*> Columns;

  static constexpr auto ChildSlots() {
    return Tuple(Deferred(Each(&MergeStmtShape::TableHints)), Opt(&MergeStmtShape::InsertTarget),
                 Opt(&MergeStmtShape::UsingSource), Rows(&MergeStmtShape::UsingValuesLists),
                 Each(&MergeStmtShape::Columns), Opt(&MergeStmtShape::BracketsOn),
                 Opt(&MergeStmtShape::MergeUpdateInsert));
  }
  static constexpr auto DataMembers() { return Tuple(&MergeStmtShape::UsingAsName); }
  // Without a source or VALUES rows it fails with the not-supported state.
  Status Restore(format::RestoreCtx& ctx) override;
};

}  // namespace quorin::common::ast
