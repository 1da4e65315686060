#include "mysql_parser/mysql_parser_todo_del/ast/alter_table.h"

#include <string>

#include "common/ast/alter_print.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace model = common::model;
namespace print = common::ast::print;

Status ColumnPosition::Restore(RestoreCtx& ctx) { return print::RestoreColumnPosition(*this, ctx); }

Status AlterOrderItem::Restore(RestoreCtx& ctx) { return print::RestoreAlterOrderItem(*this, ctx); }

Status AttributesSpec::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreAttributesSpec(*this, ctx);
}

namespace {

constexpr std::string_view kNewColumn0 =
    "An error occurred while restore AlterTableSpec.NewColumns[0]";

Status restoreFirstColumn(const AlterTableSpec& s, RestoreCtx& ctx) {
  if (s.NewColumns.empty()) return Annotate(Absent("AlterTableSpec.NewColumns"), kNewColumn0);
  return Annotate(RestoreChild(s.NewColumns[0], ctx, "AlterTableSpec.NewColumns"), kNewColumn0);
}

// The first partition name; an action that names one fails without it.
Status restoreFirstPartitionName(const AlterTableSpec& s, RestoreCtx& ctx) {
  if (s.PartitionNames.empty()) return Absent("AlterTableSpec.PartitionNames");
  ctx.WriteName(s.PartitionNames[0].O);
  return Status::OK();
}

Status restoreAttributes(const AlterTableSpec& s, RestoreCtx& ctx) {
  return Annotate(RestoreChild(s.AttributesSpec, ctx, "AlterTableSpec.AttributesSpec"),
                  "An error occurred while restore AlterTableSpec.AttributesSpec");
}

// FIRST/LAST PARTITION LESS THAN (the partitioning expression).
Status restoreRangeEnd(const AlterTableSpec& s, RestoreCtx& ctx, std::string_view kw,
                       std::string_view annot) {
  if (s.Partition == nullptr) return Annotate(Absent("AlterTableSpec.Partition"), annot);
  ctx.WriteKeyWord(kw);
  if (Status st = RestoreChild(s.Partition->Method.Expr, ctx, "PartitionMethod.Expr"); !st.ok()) {
    return Annotate(st, annot);
  }
  ctx.WriteKeyWord(")");
  return Status::OK();
}

}  // namespace

Status AlterTableSpec::restoreOptions(RestoreCtx& ctx) {
  if (Options.empty()) return Status::OK();
  for (TableOption* o : Options) {
    if (o == nullptr) return Absent("AlterTableSpec.Options");
  }
  return common::ast::print::RestoreAlterTableOptions<PrintTraits>(
      Options, TableOptionCharsetWithConvertTo, ctx);
}

Status AlterTableSpec::restorePosition(RestoreCtx& ctx, bool blank) {
  if (Position == nullptr || Position->Tp == ColumnPositionNone) return Status::OK();
  if (blank) ctx.WritePlain(" ");
  return Annotate(Position->Restore(ctx),
                  "An error occurred while restore AlterTableSpec.Position");
}

Status AlterTableSpec::Restore(RestoreCtx& ctx) {
  auto keyword = [&](std::string_view kw) {
    ctx.WriteKeyWord(kw);
    return Status::OK();
  };
  auto ifExists = [&] {
    if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  };
  // A comment in place of the action would report success for SQL that does
  // nothing.
  auto unsupported = [&] {
    return NotSupported(
        common::strfmt::Sprintf("AlterTableType(%d) is not supported", static_cast<int64_t>(Tp)));
  };
  if (Tp == AlterTableAlterCheck) {
    if (Status st = print::RestoreAlterConstraintName(*this, ctx, "ALTER CHECK "); !st.ok()) {
      return st;
    }
    return keyword(Constraint->NotEnforced ? " NOT ENFORCED" : " ENFORCED");
  }
  if (std::optional<Status> st = print::RestorePlainAlterKind(*this, ctx)) return *st;
  switch (Tp) {
    case AlterTableOption:
      return restoreOptions(ctx);
    case AlterTableAddColumns:
      ctx.WriteKeyWord("ADD COLUMN ");
      if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
      if (Position != nullptr && NewColumns.size() == 1) {
        if (Status st = restoreFirstColumn(*this, ctx); !st.ok()) return st;
        return restorePosition(ctx, true);
      }
      ctx.WritePlain("(");
      if (Status st = RestoreList(NewColumns, ctx, ", ", "AlterTableSpec.NewColumns",
                                  "An error occurred while restore AlterTableSpec.NewColumns[%d]");
          !st.ok()) {
        return st;
      }
      if (Status st = print::RestoreNewConstraints(*this, ctx, ", "); !st.ok()) return st;
      ctx.WritePlain(")");
      return Status::OK();
    case AlterTableModifyColumn:
      if (NewColumns.empty()) return Annotate(Absent("AlterTableSpec.NewColumns"), kNewColumn0);
      for (std::size_t i = 0; i < NewColumns.size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        ctx.WriteKeyWord("MODIFY COLUMN ");
        ifExists();
        if (Status st = RestoreChild(NewColumns[i], ctx, "AlterTableSpec.NewColumns"); !st.ok()) {
          return Annotate(st, kNewColumn0);
        }
      }
      return restorePosition(ctx, true);
    case AlterTableChangeColumn:
      ctx.WriteKeyWord("CHANGE COLUMN ");
      ifExists();
      if (Status st = print::RestoreAlterOldColumn(*this, ctx); !st.ok()) return st;
      ctx.WritePlain(" ");
      if (Status st = restoreFirstColumn(*this, ctx); !st.ok()) return st;
      return restorePosition(ctx, true);
    case AlterTableRenameTable:
      ctx.WriteKeyWord("RENAME AS ");
      return Annotate(RestoreChild(NewTable, ctx, "AlterTableSpec.NewTable"),
                      "An error occurred while restore AlterTableSpec.NewTable");
    case AlterTableAlterColumn: {
      ctx.WriteKeyWord("ALTER COLUMN ");
      if (Status st = restoreFirstColumn(*this, ctx); !st.ok()) return st;
      const ColumnDef* c = NewColumns[0];
      if (c->Options.size() != 1) return keyword(" DROP DEFAULT");
      constexpr std::string_view annot =
          "An error occurred while restore AlterTableSpec.NewColumns[0].Options[0].Expr";
      const ColumnOption* o = c->Options[0];
      if (o == nullptr || o->Expr == nullptr) {
        return Annotate(Absent("ColumnOption.Expr"), annot);
      }
      ctx.WriteKeyWord("SET DEFAULT ");
      const bool bare = isa<ValueExpr>(o->Expr);
      if (!bare) ctx.WritePlain("(");
      if (Status st = o->Expr->Restore(ctx); !st.ok()) return Annotate(st, annot);
      if (!bare) ctx.WritePlain(")");
      return Status::OK();
    }
    case AlterTableLock: {
      std::string_view word = model::String(LockType);
      if (word.empty()) return NotSupported("不支持的 LockType: " + std::to_string(LockType));
      ctx.WriteKeyWord("LOCK ");
      ctx.WritePlain("= ");
      return keyword(word);
    }
    case AlterTableAddPartitions:
      return print::RestoreAddPartitions(
          *this, ctx, PartDefinitionsPresent || !PartDefinitions.empty(),
          [](PartitionDefinition& d, RestoreCtx& c) { return d.RestoreOutput(c); });
    case AlterTablePartitionAttributes:
      ctx.WriteKeyWord("PARTITION ");
      if (Status st = restoreFirstPartitionName(*this, ctx); !st.ok()) return st;
      ctx.WritePlain(" ");
      return restoreAttributes(*this, ctx);
    case AlterTablePartitionOptions: {
      ctx.WriteKeyWord("PARTITION ");
      if (Status st = restoreFirstPartitionName(*this, ctx); !st.ok()) return st;
      ctx.WritePlain(" ");
      for (std::size_t i = 0; i < Options.size(); i++) {
        if (i > 0) ctx.WritePlain(" ");
        if (Status st = RestoreChild(Options[i], ctx, "AlterTableSpec.Options"); !st.ok()) {
          return Annotate(st, common::strfmt::Sprintf(
                                  "An error occurred while restore AlterTableSpec.Options[%d] for "
                                  "PARTITION `%s`",
                                  static_cast<int64_t>(i), PartitionNames[0].O));
        }
      }
      return Status::OK();
    }
    case AlterTableDropPartition:
      ctx.WriteKeyWord("DROP PARTITION ");
      ifExists();
      print::RestorePartitionNames(ctx, PartitionNames, ",");
      return Status::OK();
    case AlterTableTruncatePartition:
      ctx.WriteKeyWord("TRUNCATE PARTITION ");
      if (OnAllPartitions) return keyword("ALL");
      print::RestorePartitionNames(ctx, PartitionNames, ",");
      return Status::OK();
    case AlterTablePartition:
      return Annotate(RestoreChild(Partition, ctx, "AlterTableSpec.Partition"),
                      "An error occurred while restore AlterTableSpec.Partition");
    case AlterTableWithValidation:
      return keyword("WITH VALIDATION");
    case AlterTableWithoutValidation:
      return keyword("WITHOUT VALIDATION");
    case AlterTableExchangePartition:
      ctx.WriteKeyWord("EXCHANGE PARTITION ");
      if (Status st = restoreFirstPartitionName(*this, ctx); !st.ok()) return st;
      ctx.WriteKeyWord(" WITH TABLE ");
      if (Status st = RestoreChild(NewTable, ctx, "AlterTableSpec.NewTable"); !st.ok()) {
        return Annotate(st, "An error occurred while restore AlterTableSpec.NewTable");
      }
      if (!WithValidation) ctx.WriteKeyWord(" WITHOUT VALIDATION");
      return Status::OK();
    case AlterTableDropCheck:
      return print::RestoreAlterConstraintName(*this, ctx, "DROP CHECK ");
    case AlterTableIndexInvisible:
      ctx.WriteKeyWord("ALTER INDEX ");
      ctx.WriteName(IndexName.O);
      if (Visibility == IndexVisibilityVisible) ctx.WriteKeyWord(" VISIBLE");
      if (Visibility == IndexVisibilityInvisible) ctx.WriteKeyWord(" INVISIBLE");
      return Status::OK();
    case AlterTableOrderByColumns:
      ctx.WriteKeyWord("ORDER BY ");
      return RestoreList(OrderByList, ctx, ",", "AlterTableSpec.OrderByList",
                         "An error occurred while restore AlterTableSpec.OrderByList[%d]");
    case AlterTableAttributes:
      return restoreAttributes(*this, ctx);
    case AlterTableCache:
      return keyword("CACHE");
    case AlterTableNoCache:
      return keyword("NOCACHE");
    case AlterTableDropFirstPartition:
      if (Status st =
              restoreRangeEnd(*this, ctx, "FIRST PARTITION LESS THAN (",
                              "An error occurred while restore AlterTableDropFirstPartition Exprs");
          !st.ok()) {
        return st;
      }
      if (IfExists) ctx.WriteKeyWord(" IF EXISTS");
      return Status::OK();
    case AlterTableAddLastPartition:
      return restoreRangeEnd(*this, ctx, "LAST PARTITION LESS THAN (",
                             "An error occurred while restore AlterTableAddLastPartition Exprs");
    case AlterTableReorganizeLastPartition:
      return restoreRangeEnd(
          *this, ctx, "SPLIT MAXVALUE PARTITION LESS THAN (",
          "An error occurred while restore AlterTableReorganizeLastPartition Exprs");
    case AlterTableReorganizeFirstPartition:
      return restoreRangeEnd(
          *this, ctx, "MERGE FIRST PARTITION LESS THAN (",
          "An error occurred while restore AlterTableReorganizeFirstPartition Exprs");
    case AlterTableRenameIndex:
      // A producer that sets no names has no index to name.
      if (FromKey.O.empty() || ToKey.O.empty()) return unsupported();
      ctx.WriteKeyWord("RENAME INDEX ");
      ctx.WriteName(FromKey.O);
      ctx.WriteKeyWord(" TO ");
      ctx.WriteName(ToKey.O);
      return Status::OK();
    case AlterTableCheckPartitions:
      if (!OnAllPartitions && PartitionNames.empty()) return unsupported();
      ctx.WriteKeyWord("CHECK PARTITION ");
      if (OnAllPartitions) return keyword("ALL");
      print::RestorePartitionNames(ctx, PartitionNames, ",");
      return Status::OK();
    default:
      return unsupported();
  }
}

// The actions that only the end of the statement holds follow a blank, not a
// comma: a comma before them would not parse again.
Status AlterTableStmt::Restore(RestoreCtx& ctx) {
  return print::RestoreAlterTableStmt(*this, ctx, [](const AlterTableSpec& s) {
    switch (s.Tp) {
      case AlterTablePartition:
      case AlterTableRemovePartitioning:
      case AlterTableReorganizeLastPartition:
      case AlterTableReorganizeFirstPartition:
      case AlterTablePartitionAttributes:
      case AlterTablePartitionOptions:
        return true;
      default:
        return false;
    }
  });
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
