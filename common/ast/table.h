// Shared table and column nodes of the four syntax trees.
//
// Names print through RestoreCtx::WriteCiStr, so a name keeps its double
// quotes from the source and the target's quoting; the schema and table
// qualifiers follow RestoreWithoutSchemaName and RestoreWithoutTableName.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/pivot.h"
#include "common/cistr.h"

namespace quorin::common::model {
struct ColumnInfo;
struct TableInfo;
}  // namespace quorin::common::model

namespace quorin::common::ast {

// AS OF TIMESTAMP <TsExpr>.
class AsOfClause final : public NodeImpl<AsOfClause> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kAsOfClause);
  ExprNode* TsExpr = nullptr;  // always present

  static constexpr auto ChildSlots() { return Tuple(Req(&AsOfClause::TsExpr)); }
  Status Restore(format::RestoreCtx& ctx) override;
};

enum SampleMethodType : uint8_t {
  SampleMethodTypeNone = 0,
  SampleMethodTypeSystem = 1,
};

enum SampleClauseUnitType : uint8_t {
  SampleClauseUnitTypeDefault = 0,
  SampleClauseUnitTypeRow = 1,
  SampleClauseUnitTypePercent = 2,
};

// TABLESAMPLE [SYSTEM] (<Expr> ROWS|PERCENT) [REPEATABLE(<seed>)].
class TableSample final : public NodeImpl<TableSample> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kTableSample);
  SampleMethodType SampleMethod = SampleMethodTypeNone;
  ExprNode* Expr = nullptr;
  SampleClauseUnitType SampleClauseUnit = SampleClauseUnitTypeDefault;
  ExprNode* RepeatableSeed = nullptr;

  static constexpr auto ChildSlots() {
    return Tuple(Opt(&TableSample::Expr), Opt(&TableSample::RepeatableSeed));
  }
  Status Restore(format::RestoreCtx& ctx) override;
};

enum IndexHintType : int64_t {
  HintUse = 1,
  HintIgnore = 2,
  HintForce = 3,
  HintKeepOrder = 4,
  HintNoKeepOrder = 5,
};

enum IndexHintScope : int64_t {
  HintForScan = 1,
  HintForJoin = 2,
  HintForOrderBy = 3,
  HintForGroupBy = 4,
};

// USE INDEX (a, b) and the like; not a node (no text, handle or walk).
struct IndexHint {
  List<CIStrPro> IndexNames;
  IndexHintType HintType{};
  IndexHintScope HintScope{};

  // Fails on an unknown type or scope before writing anything.
  Status Restore(format::RestoreCtx& ctx) const;
};

// The members of a table name that most names leave empty; a name makes
// its record on the first write of one of them.
struct TableNameExtras {
  CIStrPro Schema;
  List<IndexHint*> IndexHints;
  // Partitions named in the source; only RestoreNameWithPartitions uses them.
  List<CIStrPro> PartitionNames;
  // The partition the table printers select.
  CIStrPro PartitionName;
  ast::TableSample* TableSample = nullptr;
  AsOfClause* AsOf = nullptr;
  ast::PivotClause* PivotClause = nullptr;
  ast::UnpivotClause* UnpivotClause = nullptr;
  // Neither printed nor walked.
  List<ast::TableName*> TableList;
  // Print the partition as table$partition.
  bool PartitionNameChangeFlag = false;
};

// A possibly schema-qualified table with its partition selection, index
// hints, sample, AS OF and PIVOT/UNPIVOT clauses. The members of
// TableNameExtras are read and set through the accessors of their names.
class TableName final : public NodeImpl<TableName, Node, kTraitResultSet> {
  using X = TableNameExtras;
  template <class T>
  static const List<T>& noItems() {
    static const List<T> empty;
    return empty;
  }

 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kTableName);
  CIStrPro Name;
  // Null until one of its members is set (the accessors below).
  X* Extras = nullptr;

  // The record of the rare members, made in a when there is none.
  X& MutableExtras(Arena& a) {
    if (Extras == nullptr) Extras = a.New<X>();
    return *Extras;
  }

#define QUORIN_TABLE_NAME_EXTRA_PTR(Name, Type)                             \
  Type* Name() const { return Extras != nullptr ? Extras->Name : nullptr; } \
  void Set##Name(Arena& a, Type* v) {                                       \
    if (v != nullptr || Extras != nullptr) MutableExtras(a).Name = v;       \
  }
#define QUORIN_TABLE_NAME_EXTRA_LIST(Name, Type)                                                \
  const List<Type>& Name() const { return Extras != nullptr ? Extras->Name : noItems<Type>(); } \
  List<Type>& Mutable##Name(Arena& a) { return MutableExtras(a).Name; }                         \
  void Set##Name(Arena& a, const List<Type>& v) {                                               \
    if (!v.empty() || Extras != nullptr) MutableExtras(a).Name = v;                             \
  }
  QUORIN_TABLE_NAME_EXTRA_LIST(IndexHints, IndexHint*)
  QUORIN_TABLE_NAME_EXTRA_LIST(PartitionNames, CIStrPro)
  QUORIN_TABLE_NAME_EXTRA_PTR(TableSample, ast::TableSample)
  QUORIN_TABLE_NAME_EXTRA_PTR(AsOf, AsOfClause)
  QUORIN_TABLE_NAME_EXTRA_PTR(PivotClause, ast::PivotClause)
  QUORIN_TABLE_NAME_EXTRA_PTR(UnpivotClause, ast::UnpivotClause)
  QUORIN_TABLE_NAME_EXTRA_LIST(TableList, ast::TableName*)
#undef QUORIN_TABLE_NAME_EXTRA_PTR
#undef QUORIN_TABLE_NAME_EXTRA_LIST
#define QUORIN_TABLE_NAME_EXTRA_NAME(Name)                                                     \
  const CIStrPro& Name() const { return Extras != nullptr ? Extras->Name : CIStrPro::None(); } \
  void Set##Name(Arena& a, const CIStrPro& v) {                                                \
    if (Extras != nullptr || !v.IsDefault()) MutableExtras(a).Name = v;                        \
  }
  QUORIN_TABLE_NAME_EXTRA_NAME(Schema)
  QUORIN_TABLE_NAME_EXTRA_NAME(PartitionName)
#undef QUORIN_TABLE_NAME_EXTRA_NAME
  bool PartitionNameChangeFlag() const {
    return Extras != nullptr && Extras->PartitionNameChangeFlag;
  }
  void SetPartitionNameChangeFlag(Arena& a, bool on) {
    if (on || Extras != nullptr) MutableExtras(a).PartitionNameChangeFlag = on;
  }

  // Only the sample and AS OF clauses are walked; copies also clone the
  // PIVOT and UNPIVOT clauses.
  static constexpr auto ChildSlots() {
    return Tuple(In(&TableName::Extras, Opt(&X::TableSample)),
                 In(&TableName::Extras, Opt(&X::AsOf)),
                 In(&TableName::Extras, Unwalked(Opt(&X::PivotClause))),
                 In(&TableName::Extras, Unwalked(Opt(&X::UnpivotClause))),
                 In(&TableName::Extras, Data(&X::IndexHints)),
                 In(&TableName::Extras, Data(&X::PartitionNames)),
                 In(&TableName::Extras, Data(&X::TableList)));
  }

  // Name, partitions, index hints, then AS OF, PIVOT and UNPIVOT.
  Status Restore(format::RestoreCtx& ctx) override;
  // Schema prefix and table name.
  void RestoreName(format::RestoreCtx& ctx) const;
  void RestorePartitions(format::RestoreCtx& ctx) const;
  Status RestoreIndexHints(format::RestoreCtx& ctx) const;
  // Schema prefix, then the name merged with its single partition name.
  void RestoreNameWithPartitions(format::RestoreCtx& ctx) const;
  // Keyword, then Restore; the flag is true exactly when a failure is returned.
  std::pair<Status, bool> TruncateTable(format::RestoreCtx& ctx);
  std::pair<Status, bool> TruncatePartition(format::RestoreCtx& ctx);
  std::pair<Status, bool> DropTable(format::RestoreCtx& ctx);

 private:
  void restoreSchemaPrefix(format::RestoreCtx& ctx) const;
  std::pair<Status, bool> keywordThenRestore(format::RestoreCtx& ctx, std::string_view kw);
};

// A resolved column; converters only copy it along.
struct ResultField {
  model::ColumnInfo* Column = nullptr;
  CIStrPro ColumnAsName;
  model::TableInfo* Table = nullptr;
  CIStrPro TableAsName;
  CIStrPro TableNoneAsName;
  CIStrPro DBName;
  ExprNode* Expr = nullptr;
  ast::TableName* TableName = nullptr;
  bool Referenced = false;
};

// A column standing in an expression.
class ColumnNameExpr final : public NodeImpl<ColumnNameExpr, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kColumnNameExpr);
  ColumnName* Name = nullptr;  // always present
  ResultField* Refer = nullptr;

  static constexpr auto ChildSlots() { return Tuple(Req(&ColumnNameExpr::Name)); }
  Status Restore(format::RestoreCtx& ctx) override;
  // Each present part in lower case and back quotes, joined by dots.
  void Format(std::string& out) const override;
  // Table parts and column names equal by identifier equality; schemas not compared.
  bool Equal(const ColumnNameExpr& other) const;
};

}  // namespace quorin::common::ast
