#include "oracle_parser/convert2postgres/ast/ddl_alter.h"

#include <cstdint>
#include <string_view>

#include "common/ast/alter_print.h"
#include "common/errors/errors.h"
#include "oracle_parser/convert2postgres/ast/expressions.h"

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;

namespace {

// The failure of a kind without a position, with the kinds that have one.
constexpr std::string_view kPgColumnPositionKindError =
    "无效的 ColumnPositionType（列位置类型）: %d\n"
    "建议: 使用以下合法的列位置类型（适用于新增/修改列时指定位置）：\n"
    "  1. ColumnPositionNone —— 不指定位置（默认将列添加到表的最后）\n"
    "  2. ColumnPositionFirst —— 置于表的第一列（对应 SQL 关键字 'FIRST'，如 'ADD COLUMN col "
    "INT FIRST'）\n"
    "  3. ColumnPositionAfter —— 置于指定列之后（对应 SQL 关键字 'AFTER'，如 'ADD COLUMN col "
    "INT AFTER other_col'）\n";

constexpr std::string_view kPgNewColumnsAt =
    "An error occurred while restore AlterTableSpec.NewColumns[%d]";

// The partition names joined by ",", or ALL.
void restorePgPartitionNames(const AlterTableSpec& s, RestoreCtx& ctx, bool all) {
  if (all) {
    ctx.WriteKeyWord("ALL");
    return;
  }
  for (std::size_t i = 0; i < s.PartitionNames.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    ctx.WriteName(s.PartitionNames[i].O);
  }
}

Status restorePgPosition(const AlterTableSpec& s, RestoreCtx& ctx) {
  if (s.Position->Tp != ColumnPositionNone) ctx.WritePlain(" ");
  return Annotate(s.Position->Restore(ctx),
                  "An error occurred while restore AlterTableSpec.Position");
}

// The new columns (each after head, the ones after the first also after
// ", "), then the new constraints.
Status restorePgNewColumns(AlterTableSpec& s, RestoreCtx& ctx, bool addColumn) {
  auto head = [&] {
    if (!addColumn) return;
    ctx.WriteKeyWord("ADD COLUMN ");
    if (s.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  };
  if (s.Position != nullptr && s.NewColumns.size() == 1) {
    head();
    if (Status st = RestoreChild(s.NewColumns[0], ctx, "AlterTableSpec.NewColumns"); !st.ok()) {
      return Annotatef(st, kPgNewColumnsAt, 0);
    }
    return restorePgPosition(s, ctx);
  }
  for (std::size_t i = 0; i < s.NewColumns.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    head();
    if (Status st = RestoreChild(s.NewColumns[i], ctx, "AlterTableSpec.NewColumns"); !st.ok()) {
      return Annotatef(st, kPgNewColumnsAt, static_cast<int64_t>(i));
    }
  }
  for (std::size_t i = 0; i < s.NewConstraints.size(); i++) {
    if (i > 0 || !s.NewColumns.empty()) ctx.WritePlain(", ");
    if (Status st = RestoreChild(s.NewConstraints[i], ctx, "AlterTableSpec.NewConstraints");
        !st.ok()) {
      return Annotatef(st, "An error occurred while restore AlterTableSpec.NewConstraints[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// FIRST / LAST PARTITION LESS THAN (expr).
Status restorePgEdgePartition(const AlterTableSpec& s, RestoreCtx& ctx, std::string_view kw,
                              std::string_view annot) {
  if (s.Partition == nullptr || s.Partition->Method.Expr == nullptr) {
    return Absent("AlterTableSpec.Partition");
  }
  ctx.WriteKeyWord(kw);
  ctx.WritePlain("(");
  if (Status st = s.Partition->Method.Expr->Restore(ctx); !st.ok()) return Annotate(st, annot);
  ctx.WritePlain(")");
  return Status::OK();
}

// ALTER COLUMN c SET DEFAULT v (a literal bare, anything else in
// parentheses) when the column has exactly one option, else DROP DEFAULT.
Status restorePgAlterColumnDefault(AlterTableSpec& s, RestoreCtx& ctx) {
  if (s.NewColumns.empty() || s.NewColumns[0] == nullptr)
    return Absent("AlterTableSpec.NewColumns");
  ColumnDef* c = s.NewColumns[0];
  ctx.WriteKeyWord("ALTER COLUMN ");
  if (Status st = c->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore AlterTableSpec.NewColumns[0]");
  }
  if (c->Options.size() != 1) {
    ctx.WriteKeyWord(" DROP DEFAULT");
    return Status::OK();
  }
  constexpr std::string_view annot =
      "An error occurred while restore AlterTableSpec.NewColumns[0].Options[0].Expr";
  ExprNode* e = c->Options[0] == nullptr ? nullptr : c->Options[0]->Expr;
  if (e == nullptr) return Annotate(Absent("ColumnOption.Expr"), annot);
  // The kind-0 option left its blank.
  ctx.WriteKeyWord("SET DEFAULT ");
  const bool literal = isa<common::ast::ValueExpr>(e);
  if (!literal) ctx.WritePlain("(");
  if (Status st = e->Restore(ctx); !st.ok()) return Annotate(st, annot);
  if (!literal) ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace

Status ColumnPosition::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnPosition(*this, ctx, kPgColumnPositionKindError);
}

Status AlterTableSpec::Restore(RestoreCtx& ctx) {
  // A key that takes an existing unique index over: no column list.
  if (Tp == AlterTableAddConstraint && !IndexName.O.empty() && Constraint != nullptr &&
      (Constraint->Tp == ConstraintPrimaryKey || Constraint->Tp == ConstraintUniq ||
       Constraint->Tp == ConstraintUniqKey || Constraint->Tp == ConstraintUniqIndex)) {
    ctx.WriteKeyWord("ADD CONSTRAINT ");
    ctx.WriteName(Constraint->Name);
    ctx.WriteKeyWord(Constraint->Tp == ConstraintPrimaryKey ? " PRIMARY KEY" : " UNIQUE");
    ctx.WriteKeyWord(" USING INDEX ");
    ctx.WriteCiStr(IndexName);
    return Status::OK();
  }
  if (std::optional<Status> st = print::RestorePlainAlterKind(*this, ctx)) return *st;
  switch (Tp) {
    case AlterTableOption:
      return Status::OK();
    case AlterTableAddColumns:
      return restorePgNewColumns(*this, ctx, true);
    case AlterTableModifyColumn:
      for (ColumnDef* c : NewColumns) {
        if (c != nullptr) c->AlterColumn = true;
      }
      return restorePgNewColumns(*this, ctx, false);
    case AlterTableChangeColumn:
      ctx.WriteKeyWord("CHANGE COLUMN ");
      if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
      if (Status st = print::RestoreAlterOldColumn(*this, ctx); !st.ok()) return st;
      ctx.WritePlain(" ");
      if (Status st = RestoreChild(NewColumns.empty() ? nullptr : NewColumns[0], ctx,
                                   "AlterTableSpec.NewColumns");
          !st.ok()) {
        return Annotate(st, "An error occurred while restore AlterTableSpec.NewColumns[0]");
      }
      return Position == nullptr ? Status::OK() : restorePgPosition(*this, ctx);
    case AlterTableRenameTable:
      ctx.WriteKeyWord("RENAME TO ");
      return Annotate(RestoreChild(NewTable, ctx, "AlterTableSpec.NewTable"),
                      "An error occurred while restore AlterTableSpec.NewTable");
    case AlterTableAlterColumn:
      return restorePgAlterColumnDefault(*this, ctx);
    case AlterTableLock:
      ctx.WriteKeyWord("LOCK ");
      ctx.WriteKeyWord("= ");
      if (LockType == LockTypeNone) ctx.WriteKeyWord("NONE");
      if (LockType == LockTypeDefault) ctx.WriteKeyWord("DEFAULT");
      if (LockType == LockTypeShared) ctx.WriteKeyWord("SHARED");
      if (LockType == LockTypeExclusive) ctx.WriteKeyWord("EXCLUSIVE");
      return Status::OK();
    case AlterTableAddPartitions:
      return print::RestoreAddPartitions(
          *this, ctx, !PartDefinitions.empty(),
          [](PartitionDefinition& d, RestoreCtx& c) { return d.Restore(c); });
    case AlterTablePartitionOptions:
      if (PartitionNames.empty()) return Absent("AlterTableSpec.PartitionNames");
      ctx.WriteKeyWord("PARTITION ");
      ctx.WriteName(PartitionNames[0].O);
      ctx.WritePlain(" ");
      return Status::OK();
    case AlterTableDropPartition:
      ctx.WriteKeyWord("DETACH PARTITION ");
      if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
      restorePgPartitionNames(*this, ctx, false);
      return Status::OK();
    case AlterTableTruncatePartition:
    case AlterTableRebuildPartition:
    case AlterTableCheckPartitions:
    case AlterTableOptimizePartition: {
      std::string_view kw = Tp == AlterTableTruncatePartition  ? "TRUNCATE PARTITION "
                            : Tp == AlterTableRebuildPartition ? "REBUILD PARTITION "
                            : Tp == AlterTableCheckPartitions  ? "CHECK PARTITION "
                                                               : "OPTIMIZE PARTITION ";
      ctx.WriteKeyWord(kw);
      restorePgPartitionNames(*this, ctx, OnAllPartitions);
      return Status::OK();
    }
    case AlterTablePartition:
      ctx.WriteKeyWord("MODIFY ");
      return Annotate(RestoreChild(Partition, ctx, "AlterTableSpec.Partition"),
                      "An error occurred while restore AlterTableSpec.Partition");
    case AlterTableExchangePartition:
      if (PartitionNames.empty()) return Absent("AlterTableSpec.PartitionNames");
      ctx.WriteKeyWord("EXCHANGE PARTITION ");
      ctx.WriteName(PartitionNames[0].O);
      ctx.WriteKeyWord(" WITH TABLE ");
      if (NewTable != nullptr) (void)NewTable->Restore(ctx);
      return Status::OK();
    case AlterTableDropCheck:
      return print::RestoreAlterConstraintName(*this, ctx, "DROP CONSTRAINT ");
    case AlterTableDropFirstPartition:
      return restorePgEdgePartition(
          *this, ctx, "FIRST PARTITION LESS THAN ",
          "An error occurred while restore AlterTableDropFirstPartition Exprs");
    case AlterTableAddLastPartition:
      return restorePgEdgePartition(
          *this, ctx, "LAST PARTITION LESS THAN ",
          "An error occurred while restore AlterTableAddLastPartition Exprs");
    default:
      ctx.WritePlainf(" /* AlterTableType(%d) is not supported */ ", static_cast<int64_t>(Tp));
      return Status::OK();
  }
}

Status AlterTableStmt::Restore(RestoreCtx& ctx) { return print::RestoreAlterTableStmt(*this, ctx); }

}  // namespace quorin::oracle_parser::convert2postgres::ast
