// DDL node shapes both parser trees have: key parts, references, index
// options, constraints, column definitions and options, table options, CREATE
// TABLE, CREATE INDEX, CREATE VIEW, LOCK TABLE and comments. Each tree derives
// its own types from them in its own namespace (adding its kind, its Restore,
// what it has beyond the shape and, where the walks differ, its slot list) and
// names its types in DdlShapeTypes (QUORIN_DDL_SHAPE_TYPES below).
// Enumerations start at their no-value member, so fields start at {}.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/model/model.h"

// Declares, in a tree's namespace, the tree's types the DDL shapes name and
// DdlShapeTypes, the traits struct naming them: each tree has them under the
// same names. SequenceOptionKey is class or struct (how the tree declares
// SequenceOption), KeyLengthType the type of a key part's prefix length.
// clang-format off
#define QUORIN_DDL_SHAPE_TYPES(SequenceOptionKey, KeyLengthType) \
  class IndexPartSpecification; \
  class OnDeleteOpt; \
  class OnUpdateOpt; \
  class ReferenceDef; \
  class IndexOption; \
  SequenceOptionKey SequenceOption; \
  class ColumnOption; \
  struct AutoRandomOption; \
  enum IndexVisibility : int64_t; \
  enum ConstraintDisbility : int64_t; \
  enum ConstraintType : int64_t; \
  enum ColumnOptionType : int64_t; \
  class TableOption; \
  class TimeUnitExpr; \
  class ColumnDef; \
  class Constraint; \
  class PartitionOptions; \
  class SelectStmt; \
  class TableOptimizerHint; \
  class LikeIncludingAll; \
  class TableSpaceOpt; \
  class IndexRelationClause; \
  class ColumnComment; \
  class CommentStmt; \
  class WaitOrNowaitClause; \
  struct LockTable; \
  class AlterOrderItem; \
  class ColumnPosition; \
  struct PartitionDefinition; \
  class AttributesSpec; \
  class AlterTableSpec; \
  enum TableOptionType : int64_t; \
  enum TableSpaceOptType : int64_t; \
  enum IndexRelationClauseKey : int64_t; \
  enum IndexKeyType : int64_t; \
  enum TemporaryKeyword : int64_t; \
  enum ForceOption : int64_t; \
  enum EditionOption : int64_t; \
  enum SubQueryRestriction : int64_t; \
  struct DdlShapeTypes { \
    using KeyLength = KeyLengthType; \
    using IndexPart = IndexPartSpecification; \
    using OnDelete = OnDeleteOpt; \
    using OnUpdate = OnUpdateOpt; \
    using Reference = ReferenceDef; \
    using IndexOption = ast::IndexOption; \
    using SequenceOption = ast::SequenceOption; \
    using ColumnOption = ast::ColumnOption; \
    using AutoRandomOption = ast::AutoRandomOption; \
    using IndexVisibility = ast::IndexVisibility; \
    using ConstraintDisbility = ast::ConstraintDisbility; \
    using ConstraintType = ast::ConstraintType; \
    using ColumnOptionType = ast::ColumnOptionType; \
    using TableOption = ast::TableOption; \
    using TableOptionType = ast::TableOptionType; \
    using TimeUnitExpr = ast::TimeUnitExpr; \
    using ColumnDef = ast::ColumnDef; \
    using Constraint = ast::Constraint; \
    using PartitionOptions = ast::PartitionOptions; \
    using SelectStmt = ast::SelectStmt; \
    using Hint = TableOptimizerHint; \
    using LikeIncludingAll = ast::LikeIncludingAll; \
    using TableSpaceOpt = ast::TableSpaceOpt; \
    using TableSpaceOptType = ast::TableSpaceOptType; \
    using IndexRelationClause = ast::IndexRelationClause; \
    using IndexRelationClauseKey = ast::IndexRelationClauseKey; \
    using IndexKeyType = ast::IndexKeyType; \
    using TemporaryKeyword = ast::TemporaryKeyword; \
    using ColumnComment = ast::ColumnComment; \
    using CommentStmt = ast::CommentStmt; \
    using ForceOption = ast::ForceOption; \
    using EditionOption = ast::EditionOption; \
    using SubQueryRestriction = ast::SubQueryRestriction; \
    using LockTable = ast::LockTable; \
    using WaitOrNowaitClause = ast::WaitOrNowaitClause; \
    using AlterOrderItem = ast::AlterOrderItem; \
    using ColumnPosition = ast::ColumnPosition; \
    using PartitionDefinition = ast::PartitionDefinition; \
    using AttributesSpec = ast::AttributesSpec; \
    using AlterTableSpec = ast::AlterTableSpec; \
  };
// clang-format on

// The index kinds (none, UNIQUE, BITMAP), the index attribute keys and the
// tablespace scopes of a tree whose indexes are the Oracle forms.
// clang-format off
#define QUORIN_INDEX_ENUMS() \
  enum IndexKeyType : int64_t { \
    IndexKeyTypeNone = 0, \
    IndexKeyTypeUnique, \
    IndexKeyTypeBitMap, \
  }; \
  enum IndexRelationClauseKey : int64_t { \
    IndexRelationClauseKeyDefault = 0, \
    IndexRelationClauseKeyLogging, \
    IndexRelationClauseKeyNoLogging, \
    IndexRelationClauseKeyLocal, \
    IndexRelationClauseKeyGlobal, \
    IndexRelationComputeStatistics, \
    IndexRelationUsable, \
    IndexRelationUnUsable, \
    IndexRelationDeferred, \
    IndexRelationImmediate, \
  }; \
  enum TableSpaceOptType : int64_t { \
    TableSpaceOptTypeNone = 0, \
    TableSpaceOptTypeLocal, \
    TableSpaceOptTypeGlobal, \
  };
// clang-format on

// The key part and the foreign-key actions, as a tree that prints them
// itself declares them (Restore in its source file).
// clang-format off
#define QUORIN_DDL_KEY_PART_NODES(Traits) \
  QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexPartSpecification, IndexPartSpecification, Traits) \
  QUORIN_DECLARE_PRINTED_SHAPE_NODE(OnDeleteOpt, ReferOpt) \
  QUORIN_DECLARE_PRINTED_SHAPE_NODE(OnUpdateOpt, ReferOpt)
// clang-format on

namespace quorin::common::types {
class FieldType;
}

namespace quorin::common::ast {

// One part of a key, index or reference column list: a column or an expression.
template <class Self, class Tree>
class IndexPartSpecificationShape : public ShapeImpl<Self> {
  using Shape = IndexPartSpecificationShape;

 public:
  ColumnName* Column = nullptr;         // used when Expr is not set
  typename Tree::KeyLength Length = 0;  // prefix length, printed when above 0
  bool Desc = false;
  ExprNode* Expr = nullptr;

  // Expr when set, otherwise Column.
  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::Expr),
                 WalkIf(Opt(&Shape::Column), [](const Shape& o) { return o.Expr == nullptr; }));
  }
  static constexpr auto DataMembers() {
    return Tuple(&IndexPartSpecificationShape::Length, &IndexPartSpecificationShape::Desc);
  }
};

// ON DELETE or ON UPDATE action of a foreign key; 0 is no clause.
template <class Self>
class ReferOptShape : public ShapeImpl<Self> {
 public:
  model::ReferOptionType ReferOpt = model::ReferOptionNoOption;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() { return Tuple(&ReferOptShape::ReferOpt); }
};

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...].
template <class Self, class Tree>
class ReferenceDefShape : public ShapeImpl<Self> {
  using Shape = ReferenceDefShape;

 public:
  TableName* Table = nullptr;
  List<typename Tree::IndexPart*> IndexPartSpecifications;
  typename Tree::OnDelete* OnDelete = nullptr;  // always set
  typename Tree::OnUpdate* OnUpdate = nullptr;  // always set

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::Table), Each(&Shape::IndexPartSpecifications), Opt(&Shape::OnDelete),
                 Opt(&Shape::OnUpdate));
  }
  static constexpr auto DataMembers() { return Tuple(); }
};

// A reference that knows whether its column list was written: an empty one
// then prints "()".
template <class Self, class Tree>
class ListedReferenceDefShape : public ReferenceDefShape<Self, Tree> {
 public:
  bool IndexPartSpecificationsPresent = false;

  static constexpr auto DataMembers() {
    return Tuple(&ListedReferenceDefShape::IndexPartSpecificationsPresent);
  }
};

// The options after a key or constraint column list.
template <class Self, class Tree>
class IndexOptionShape : public ShapeImpl<Self> {
 public:
  uint64_t KeyBlockSize = 0;
  model::IndexType Tp = model::IndexTypeInvalid;
  std::string_view Comment;
  typename Tree::IndexVisibility Visibility{};
  model::PrimaryKeyType PrimaryKeyTp = model::PrimaryKeyTypeDefault;
  CIStrPro IndexName;  // USING INDEX name
  typename Tree::ConstraintDisbility Disbility{};

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&IndexOptionShape::KeyBlockSize, &IndexOptionShape::Tp, &IndexOptionShape::Comment,
                 &IndexOptionShape::Visibility, &IndexOptionShape::PrimaryKeyTp,
                 &IndexOptionShape::IndexName, &IndexOptionShape::Disbility);
  }
};

// A table constraint or key.
template <class Self, class Tree>
class ConstraintShape : public ShapeImpl<Self> {
  using Shape = ConstraintShape;

 public:
  bool IfNotExists = false;
  typename Tree::ConstraintType Tp{};
  std::string_view Name;
  List<typename Tree::IndexPart*> Keys;
  typename Tree::Reference* Refer = nullptr;
  typename Tree::IndexOption* Option = nullptr;
  ExprNode* Expr = nullptr;  // the check condition; always set for kind 9
  bool InColumn = false;
  std::string_view InColumnName;
  // An INDEX definition: GAUSSDB_MYSQL prints the name position even when empty.
  bool IsEmptyIndex = false;

  static constexpr auto ChildSlots() {
    return Tuple(Each(&Shape::Keys), Opt(&Shape::Refer), Opt(&Shape::Option), Opt(&Shape::Expr));
  }
  static constexpr auto DataMembers() {
    return Tuple(&ConstraintShape::IfNotExists, &ConstraintShape::Tp, &ConstraintShape::Name,
                 &ConstraintShape::InColumn, &ConstraintShape::InColumnName,
                 &ConstraintShape::IsEmptyIndex);
  }
};

// One option of a column definition; the tree gives its slot list.
template <class Self, class Tree>
class ColumnOptionShape : public ShapeImpl<Self> {
 public:
  typename Tree::ColumnOptionType Tp{};
  // Default, ON UPDATE value, comment or check condition; always set for
  // kinds 4, 7, 9 and 13.
  ExprNode* Expr = nullptr;
  List<typename Tree::SequenceOption*> IdentityOptions;
  typename Tree::Reference* Refer = nullptr;
  std::string_view StrValue;  // collation name, storage text ...
  typename Tree::AutoRandomOption AutoRandOpt;
  bool Enforced = false;
  // Inline constraint name, printed by the column definition.
  std::string_view ConstraintName;
  model::PrimaryKeyType PrimaryKeyTp = model::PrimaryKeyTypeDefault;

  static constexpr auto DataMembers() {
    return Tuple(&ColumnOptionShape::Tp, &ColumnOptionShape::StrValue,
                 &ColumnOptionShape::AutoRandOpt, &ColumnOptionShape::Enforced,
                 &ColumnOptionShape::ConstraintName, &ColumnOptionShape::PrimaryKeyTp);
  }
};

namespace detail {
// The column type of a tree: Tree::ColumnType when it names one.
template <class Tree>
struct ColumnTypeOf {
  using type = types::FieldType;
};
template <class Tree>
requires requires { typename Tree::ColumnType; }
struct ColumnTypeOf<Tree> {
  using type = typename Tree::ColumnType;
};
}  // namespace detail

// One column definition.
template <class Self, class Tree>
class ColumnDefShape : public ShapeImpl<Self> {
  using Shape = ColumnDefShape;

 public:
  ColumnName* Name = nullptr;                               // always set
  typename detail::ColumnTypeOf<Tree>::type* Tp = nullptr;  // absent when only options change
  List<typename Tree::ColumnOption*> Options;
  // The table of an ALTER TABLE column; printed by the ALTER COLUMN forms only.
  ast::TableName* TableName = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::Name), Each(&Shape::Options), Unwalked(Opt(&Shape::TableName)));
  }
  static constexpr auto DataMembers() { return Tuple(&ColumnDefShape::Tp); }
};

// One table option; Tp says which fields count.
template <class Self, class Tree>
class TableOptionShape : public ShapeImpl<Self> {
  using Shape = TableOptionShape;

 public:
  typename Tree::TableOptionType Tp{};
  // The value is the word DEFAULT.
  bool Default = false;
  std::string_view StrValue;
  uint64_t UintValue = 0;
  bool BoolValue = false;
  typename Tree::TimeUnitExpr* TimeUnitValue = nullptr;  // not printed
  ValueExpr* Value = nullptr;                            // not printed
  List<TableName*> TableNames;
  ast::ColumnName* ColumnName = nullptr;  // not printed

  // Value, then TimeUnitValue; the tables and the column are not walked.
  static constexpr auto ChildSlots() {
    return Tuple(Opt(&Shape::Value), Opt(&Shape::TimeUnitValue), Unwalked(Each(&Shape::TableNames)),
                 Unwalked(Opt(&Shape::ColumnName)));
  }
  static constexpr auto DataMembers() {
    return Tuple(&TableOptionShape::Tp, &TableOptionShape::Default, &TableOptionShape::StrValue,
                 &TableOptionShape::UintValue, &TableOptionShape::BoolValue);
  }
};

// ATTRIBUTES=DEFAULT or ATTRIBUTES='text'.
template <class Self>
class AttributesSpecShape : public ShapeImpl<Self> {
 public:
  std::string_view Attributes;
  bool Default = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&AttributesSpecShape::Attributes, &AttributesSpecShape::Default);
  }
};

// The LIKE ... INCLUDING ALL form of a copied table. It has no walk of its own.
template <class Self>
class LikeIncludingAllShape : public ShapeImpl<Self> {
 public:
  CIStrPro Schema;  // not printed
  CIStrPro Name;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&LikeIncludingAllShape::Schema, &LikeIncludingAllShape::Name);
  }
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
};

// TABLESPACE name [LOCAL|GLOBAL] of an index; nothing when the name is empty.
template <class Self, class Tree>
class TableSpaceOptShape : public ShapeImpl<Self> {
 public:
  CIStrPro Name;
  typename Tree::TableSpaceOptType TP{};

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&TableSpaceOptShape::Name, &TableSpaceOptShape::TP);
  }
};

// The Oracle attributes after an index's column list, and its tablespace.
template <class Self, class Tree>
class IndexRelationClauseShape : public ShapeImpl<Self, DdlNode> {
  using Shape = IndexRelationClauseShape;

 public:
  List<typename Tree::IndexRelationClauseKey> IndexRelationClauseKeyOpt;  // printed in order
  typename Tree::TableSpaceOpt* TableSpace = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Data(&Shape::IndexRelationClauseKeyOpt), Unwalked(Opt(&Shape::TableSpace)));
  }
  static constexpr auto DataMembers() { return Tuple(); }
};

// The LOCK and ALGORITHM clauses of an index statement.
template <class Self>
class IndexLockAndAlgorithmShape : public ShapeImpl<Self> {
 public:
  model::LockType LockTp = model::LockTypeDefault;
  model::AlgorithmType AlgorithmTp = model::AlgorithmTypeDefault;

  static constexpr auto ChildSlots() { return NoChildren(); }
  static constexpr auto DataMembers() {
    return Tuple(&IndexLockAndAlgorithmShape::LockTp, &IndexLockAndAlgorithmShape::AlgorithmTp);
  }
};

// CREATE [UNIQUE|BITMAP] INDEX [schema.]name ON table [alias] (parts)
// attributes; the tree gives its slot list.
template <class Self, class Tree>
class CreateIndexStmtShape : public ShapeImpl<Self, DdlNode> {
 public:
  CIStrPro IndexName;
  CIStrPro Schema;
  TableName* Table = nullptr;  // always set
  CIStrPro AsName;             // printed in lower case
  List<typename Tree::IndexPart*> IndexPartSpecifications;
  typename Tree::IndexKeyType KeyType{};
  typename Tree::IndexRelationClause* IndexRelationClause = nullptr;
  List<typename Tree::Hint*> TableHints;

  static constexpr auto DataMembers() {
    return Tuple(&CreateIndexStmtShape::IndexName, &CreateIndexStmtShape::Schema,
                 &CreateIndexStmtShape::AsName, &CreateIndexStmtShape::KeyType);
  }
};

// CREATE TABLE; the tree gives its slot list and what it carries beyond these.
template <class Self, class Tree>
class CreateTableStmtShape : public ShapeImpl<Self, DdlNode> {
 public:
  bool IfNotExists = false;
  typename Tree::TemporaryKeyword TemporaryKeyword{};
  // ON COMMIT DELETE ROWS, else PRESERVE ROWS (when an ON COMMIT was given).
  bool OnCommitDelete = false;
  bool TemporaryOnCommitExist = false;
  TableName* Table = nullptr;  // always set
  TableName* ReferTable = nullptr;
  List<typename Tree::ColumnDef*> Cols;
  List<typename Tree::Constraint*> Constraints;
  List<typename Tree::TableOption*> Options;
  typename Tree::PartitionOptions* Partition = nullptr;
  Node* Select = nullptr;  // a result set
  typename Tree::LikeIncludingAll* LikeIncludingAll = nullptr;
  typename Tree::SelectStmt* SelectSetValStmt = nullptr;
  List<typename Tree::Hint*> TableHints;

  static constexpr auto DataMembers() {
    return Tuple(&CreateTableStmtShape::IfNotExists, &CreateTableStmtShape::TemporaryKeyword,
                 &CreateTableStmtShape::OnCommitDelete,
                 &CreateTableStmtShape::TemporaryOnCommitExist);
  }
};

// CREATE [OR REPLACE] VIEW; the tree gives its slot list.
template <class Self, class Tree>
class CreateViewStmtShape : public ShapeImpl<Self, DdlNode> {
 public:
  bool OrReplace = false;
  TableName* ViewName = nullptr;  // always set
  List<CIStrPro> Cols;
  StmtNode* Select = nullptr;  // the query; always set
  typename Tree::ForceOption ForceOption{};
  typename Tree::EditionOption EditionOption{};
  typename Tree::SubQueryRestriction SubQueryRestriction{};

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&CreateViewStmtShape::ViewName), Data(&CreateViewStmtShape::Cols),
                 Opt(&CreateViewStmtShape::Select));
  }
  static constexpr auto DataMembers() {
    return Tuple(&CreateViewStmtShape::OrReplace, &CreateViewStmtShape::ForceOption,
                 &CreateViewStmtShape::EditionOption, &CreateViewStmtShape::SubQueryRestriction);
  }
};

// Oracle's LOCK TABLE t, ... IN mode MODE [NOWAIT]; the tree gives its slot list.
template <class Self, class Tree>
class LockTableStmtShape : public ShapeImpl<Self, DdlNode> {
 public:
  List<typename Tree::LockTable*> LockTables;
  model::LockTableMode Mode = model::LockTableRowShare;
  typename Tree::WaitOrNowaitClause* WaitOrNot = nullptr;  // neither printed nor walked
  bool Nowait = false;
  List<typename Tree::Hint*> TableHints;

  static constexpr auto DataMembers() {
    return Tuple(&LockTableStmtShape::Mode, &LockTableStmtShape::Nowait);
  }
};

// The COMMENT statements printed after a CREATE TABLE, each opened by ";";
// the tree gives its slot list.
template <class Self, class Tree>
class CommentShape : public ShapeImpl<Self> {
 public:
  ast::TableName* TableName = nullptr;                 // always set
  typename Tree::TableOption* TableComment = nullptr;  // its StrValue is the text
  List<typename Tree::ColumnComment*> ColumnComment;
  List<typename Tree::CommentStmt*> ConstraintComment;

  static constexpr auto DataMembers() { return Tuple(); }
};

// A column comment moved out of its column definition; the tree gives its
// slot list.
template <class Self, class Tree>
class ColumnCommentShape : public ShapeImpl<Self> {
 public:
  ast::ColumnName* ColumnName = nullptr;           // always set
  typename Tree::ColumnOption* Comment = nullptr;  // its Expr is the comment

  static constexpr auto DataMembers() { return Tuple(); }
};

// COMMENT ON <type> <name> [ON <table>] IS '<comment>'; the tree gives the
// object type and its slot list.
template <class Self, class Tree>
class CommentStmtShape : public ShapeImpl<Self, DdlNode> {
 public:
  ExprNode* Node = nullptr;  // the object's name; always set
  // The table of a constraint; printed only for ObjectTypeConstraint.
  ast::TableName* TableName = nullptr;
  std::string_view Comment;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&CommentStmtShape::Node), Unwalked(Opt(&CommentStmtShape::TableName)));
  }
  static constexpr auto DataMembers() { return Tuple(&CommentStmtShape::Comment); }
};

// FIRST or AFTER column of an added or changed column; Type is the tree's
// position enumeration (0 none, 1 FIRST, 2 AFTER).
template <class Self, class Type>
class ColumnPositionShape : public ShapeImpl<Self> {
 public:
  Type Tp{};
  ColumnName* RelativeColumn = nullptr;  // for AFTER

  static constexpr auto ChildSlots() { return Tuple(Opt(&ColumnPositionShape::RelativeColumn)); }
  static constexpr auto DataMembers() { return Tuple(&ColumnPositionShape::Tp); }
};

// An ORDER BY item of ALTER TABLE. It has no walk of its own.
template <class Self>
class AlterOrderItemShape : public ShapeImpl<Self> {
 public:
  ColumnName* Column = nullptr;
  bool Desc = false;

  static constexpr auto ChildSlots() { return Tuple(Unwalked(Opt(&AlterOrderItemShape::Column))); }
  static constexpr auto DataMembers() { return Tuple(&AlterOrderItemShape::Desc); }
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
};

// One action of ALTER TABLE; the tree gives its kind field, its lock field and
// its slot list.
template <class Self, class Tree>
class AlterTableSpecShape : public ShapeImpl<Self> {
 public:
  bool IfExists = false;
  bool IfNotExists = false;
  // The GaussDB Oracle-mode form of ADD PARTITION (without parentheses).
  bool IsGuassDb = false;
  // ALL in place of partition names.
  bool OnAllPartitions = false;
  // IF EXISTS in the statement heads of the GaussDB column changes.
  bool AlterTableIfExists = false;
  std::string_view Name;
  CIStrPro IndexName;
  typename Tree::Constraint* Constraint = nullptr;
  List<typename Tree::TableOption*> Options;
  List<typename Tree::AlterOrderItem*> OrderByList;
  ast::TableName* NewTable = nullptr;
  List<typename Tree::ColumnDef*> NewColumns;
  List<typename Tree::Constraint*> NewConstraints;
  ColumnName* OldColumnName = nullptr;
  ColumnName* NewColumnName = nullptr;
  typename Tree::ColumnPosition* Position = nullptr;
  model::AlgorithmType Algorithm = model::AlgorithmTypeDefault;
  std::string_view Comment;  // not printed
  CIStr FromKey;
  CIStr ToKey;
  typename Tree::PartitionOptions* Partition = nullptr;
  List<CIStrPro> PartitionNames;
  List<typename Tree::PartitionDefinition*> PartDefinitions;
  // PartDefinitions was written: an empty list still prints its parentheses.
  bool PartDefinitionsPresent = false;
  bool WithValidation = false;
  uint64_t Num = 0;
  typename Tree::IndexVisibility Visibility{};
  bool Writeable = false;
  typename Tree::AttributesSpec* AttributesSpec = nullptr;
  List<ColumnName*> UniqueColumns;
  model::UpdateIndexType UpdateIndexType = model::UpdateIndexNone;
  CIStrPro NewTablespaceName;
  // The table of the extra statement heads of the GaussDB column changes.
  ast::TableName* TableName = nullptr;

  // The slots every tree walks first.
  static constexpr auto HeadSlots() {
    using S = AlterTableSpecShape;
    return Tuple(Opt(&S::Constraint), Opt(&S::NewTable), Each(&S::NewColumns),
                 Each(&S::NewConstraints), Opt(&S::OldColumnName), Opt(&S::Position),
                 Opt(&S::Partition));
  }
  // The partition definitions: each one's value clause, then the slots more.
  template <class... More>
  static constexpr auto DefinitionsSlot(More... more) {
    using Def = typename Tree::PartitionDefinition;
    using C = std::remove_pointer_t<decltype(Def::Clause)>;
    return EachIn(&AlterTableSpecShape::PartDefinitions, In(&Def::Clause, Each(&C::Exprs)),
                  In(&Def::Clause, Rows(&C::Values)), more...);
  }
  // The same with each definition's options and subpartitions' options, which
  // are not walked.
  static constexpr auto DefinitionsWithOptionsSlot() {
    using Def = typename Tree::PartitionDefinition;
    using SubDef = std::remove_pointer_t<typename decltype(Def::Sub)::value_type>;
    return DefinitionsSlot(Unwalked(Each(&Def::Options)),
                           EachIn(&Def::Sub, Unwalked(Each(&SubDef::Options))));
  }
  static constexpr auto DataMembers() {
    return Tuple(&AlterTableSpecShape::IfExists, &AlterTableSpecShape::IfNotExists,
                 &AlterTableSpecShape::IsGuassDb, &AlterTableSpecShape::OnAllPartitions,
                 &AlterTableSpecShape::AlterTableIfExists, &AlterTableSpecShape::Name,
                 &AlterTableSpecShape::IndexName, &AlterTableSpecShape::Algorithm,
                 &AlterTableSpecShape::Comment, &AlterTableSpecShape::FromKey,
                 &AlterTableSpecShape::ToKey, &AlterTableSpecShape::PartDefinitionsPresent,
                 &AlterTableSpecShape::WithValidation, &AlterTableSpecShape::Num,
                 &AlterTableSpecShape::Visibility, &AlterTableSpecShape::Writeable,
                 &AlterTableSpecShape::UpdateIndexType, &AlterTableSpecShape::NewTablespaceName);
  }
};

// ALTER TABLE t action, ... [;COMMENT ON ...]; the tree gives its slot list.
template <class Self, class Tree>
class AlterTableStmtShape : public ShapeImpl<Self, DdlNode> {
 public:
  TableName* Table = nullptr;  // always set
  List<typename Tree::AlterTableSpec*> Specs;
  List<typename Tree::CommentStmt*> Comment;  // printed after the actions; not walked
  bool IfExists = false;
  // One ALTER TABLE statement per action inside begin ... end;.
  bool IfDisassembly = false;
  List<typename Tree::Hint*> TableHints;

  // The table and the actions; a tree with hints or comments to walk gives
  // its own slot list.
  static constexpr auto ChildSlots() {
    return Tuple(Opt(&AlterTableStmtShape::Table), Each(&AlterTableStmtShape::Specs));
  }
  static constexpr auto DataMembers() {
    return Tuple(&AlterTableStmtShape::IfExists, &AlterTableStmtShape::IfDisassembly);
  }
};

}  // namespace quorin::common::ast
