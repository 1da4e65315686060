#include "oracle_parser/ast/ddl_alter_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/ast/alter_print.h"
#include "common/ast/ddl_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

using common::ast::isa;

namespace {

// The detail of a kind without an Oracle text.
Status unsupportedKind(int64_t tp) {
  std::string detail(" /* AlterTableType(");
  detail.append(std::to_string(tp)).append(") is not supported */ ");
  return NotSupported(std::move(detail));
}

// Puts a context value back when the scope ends.
template <class T>
class Restorer {
 public:
  explicit Restorer(T& at) : at_(at), saved_(at) {}
  ~Restorer() { at_ = saved_; }
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

 private:
  T& at_;
  T saved_;
};

Status annotated(Status st, std::string_view text) { return Annotate(std::move(st), text); }

// A required child printed and annotated with text; absent is Absent(where).
Status child(Node* n, RestoreCtx& ctx, std::string_view where, std::string_view text) {
  return annotated(RestoreChild(n, ctx, where), text);
}

// The bound of kinds 55 to 58: the expression of the partition method.
Status restoreBound(RestoreCtx& ctx, PartitionOptions* partition, std::string_view head,
                    std::string_view text) {
  ctx.WriteKeyWord(head);
  ExprNode* bound = partition != nullptr ? partition->Method.Expr : nullptr;
  if (Status st = child(bound, ctx, "AlterTableSpec.Partition.Expr", text); !st.ok()) return st;
  ctx.WriteKeyWord(")");
  return Status::OK();
}

}  // namespace

Status AttributesSpec::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreAttributesSpec(*this, ctx);
}

Status StatsOptionsSpec::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("STATS_OPTIONS");
  ctx.WritePlain("=");
  if (Default) {
    ctx.WriteKeyWord("DEFAULT");
  } else {
    ctx.WriteString(StatsOptions);
  }
  return Status::OK();
}

Status AlterTableSpec::Restore(RestoreCtx& ctx) {
  bool suffix = true;
  if (Status st = restoreKind(ctx, suffix); !st.ok()) return st;
  if (suffix && UpdateIndexType == UpdateIndexDefault) {
    ctx.WritePlain(" ");
    // Oracle reads only the plural form.
    ctx.WriteKeyWord("UPDATE INDEXES");
  }
  return Status::OK();
}

Status AlterTableSpec::restoreOptions(RestoreCtx& ctx) {
  if (Options.empty()) return Absent("AlterTableSpec.Options");
  for (TableOption* o : Options) {
    if (o == nullptr) return Absent("AlterTableSpec.Options");
  }
  // Options that carry nothing (PARALLEL, INMEMORY) would leave the action empty.
  if (std::all_of(Options.begin(), Options.end(),
                  [](const TableOption* o) { return o->Tp == TableOptionNone; })) {
    return NotSupported("不支持的 ALTER TABLE 表选项");
  }
  return common::ast::print::RestoreAlterTableOptions<PrintTraits>(
      Options, TableOptionCharsetWithConvertTo, ctx);
}

Status AlterTableSpec::restorePartitionOptions(RestoreCtx& ctx) {
  Restorer flags(ctx.Flags);
  if (PartitionNames.empty()) return Absent("AlterTableSpec.PartitionNames");
  std::string_view name = PartitionNames[0].O;
  ctx.WriteKeyWord("PARTITION ");
  ctx.WriteName(name);
  ctx.WritePlain(" ");
  // The name goes into the pattern; a per cent sign in it stays literal.
  std::string pattern("An error occurred while restore AlterTableSpec.Options[%d] for PARTITION `");
  for (char c : name) {
    if (c == '%') pattern.push_back('%');
    pattern.push_back(c);
  }
  pattern.push_back('`');
  return RestoreList(Options, ctx, " ", "AlterTableSpec.Options", pattern);
}

// ";ALTER TABLE [IF EXISTS] <table> " before a further GaussDB clause.
Status AlterTableSpec::restoreStatementHead(RestoreCtx& ctx) {
  ctx.WriteKeyWord(";ALTER TABLE ");
  if (AlterTableIfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (Status st = child(TableName, ctx, "AlterTableSpec.TableName",
                        "An error occurred while restore AlterTableStmt.TableName");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord(" ");
  return Status::OK();
}

Status AlterTableSpec::restoreGaussDBColumns(RestoreCtx& ctx) {
  Restorer ifExists(ctx.AlterTableIfExists);
  if (OldColumnName != nullptr) {
    if (NewColumns.empty() || NewColumns[0] == nullptr || NewColumns[0]->Name == nullptr) {
      return Absent("AlterTableSpec.NewColumns");
    }
    ColumnName* renamed = NewColumns[0]->Name;
    if (OldColumnName->String() != renamed->String()) {
      ctx.WriteKeyWord("RENAME ");
      if (Status st = annotated(OldColumnName->Restore(ctx),
                                "An error occurred while restore AlterTableSpec.OldColumnName");
          !st.ok()) {
        return st;
      }
      ctx.WriteKeyWord(" TO ");
      if (Status st = annotated(renamed->Restore(ctx),
                                "An error occurred while restore AlterTableSpec.NewColumnName");
          !st.ok()) {
        return st;
      }
      if (Status st = restoreStatementHead(ctx); !st.ok()) return st;
    }
  }
  ctx.AlterTableIfExists = AlterTableIfExists;
  for (std::size_t i = 0; i < NewColumns.size(); i++) {
    if (i > 0) {
      if (Status st = restoreStatementHead(ctx); !st.ok()) return st;
    }
    Status st = NewColumns[i] == nullptr ? Absent("AlterTableSpec.NewColumns")
                                         : NewColumns[i]->RestoreGaussDBOracle(ctx);
    if (!st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while RestoreGaussDBOracle AlterTableSpec.NewColumns[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status AlterTableSpec::restoreKind(RestoreCtx& ctx, bool& suffix) {
  static constexpr std::string_view kColumn0 =
      "An error occurred while restore AlterTableSpec.NewColumns[0]";
  static constexpr std::string_view kPosition =
      "An error occurred while restore AlterTableSpec.Position";
  static constexpr std::string_view kOldColumn =
      "An error occurred while restore AlterTableSpec.OldColumnName";
  auto firstColumn = [&]() -> Node* { return NewColumns.empty() ? nullptr : NewColumns[0]; };
  auto position = [&]() -> Status {
    if (Position->Tp != ColumnPositionNone) ctx.WritePlain(" ");
    return annotated(Position->Restore(ctx), kPosition);
  };
  auto namesOrAll = [&](std::string_view head) {
    ctx.WriteKeyWord(head);
    if (OnAllPartitions) {
      ctx.WriteKeyWord("ALL");
      suffix = false;
    } else {
      common::ast::print::RestorePartitionNames(ctx, PartitionNames, ",");
    }
    return Status::OK();
  };
  bool ended = false;
  std::optional<Status> shared = common::ast::print::RestoreSharedAlterKind(*this, ctx, ended);
  if (shared.has_value()) {
    if (ended) suffix = false;
    return std::move(*shared);
  }
  switch (Tp) {
    case AlterTableOption:
      return restoreOptions(ctx);
    case AlterTableAddColumns:
      return common::ast::print::RestoreAddColumns(*this, ctx, position);
    case AlterTableAddConstraint:
      ctx.WriteKeyWord("ADD ");
      return child(Constraint, ctx, "AlterTableSpec.Constraint",
                   "An error occurred while restore AlterTableSpec.Constraint");
    case AlterTableDropColumn:
      ctx.WriteKeyWord("DROP COLUMN ");
      if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
      return child(OldColumnName, ctx, "AlterTableSpec.OldColumnName", kOldColumn);
    case AlterTableModifyColumn: {
      if (Position == nullptr) return Absent("AlterTableSpec.Position");
      if (NewColumns.size() == 1 && NewConstraints.empty()) {
        ctx.WriteKeyWord("MODIFY ");
        if (Status st = child(NewColumns[0], ctx, "AlterTableSpec.NewColumns", kColumn0);
            !st.ok()) {
          return st;
        }
      } else if (NewColumns.size() > 1 || !NewConstraints.empty()) {
        ctx.WriteKeyWord("MODIFY(");
        for (std::size_t i = 0; i < NewColumns.size(); i++) {
          if (i > 0) ctx.WriteKeyWord(",");
          if (Status st = child(NewColumns[i], ctx, "AlterTableSpec.NewColumns", kColumn0);
              !st.ok()) {
            return st;
          }
        }
        // The constraints of the list are not lost.
        if (Status st = common::ast::print::RestoreNewConstraints(*this, ctx, ","); !st.ok()) {
          return st;
        }
        ctx.WriteKeyWord(")");
      }
      return position();
    }
    case AlterTableChangeColumn: {
      ctx.WriteKeyWord("CHANGE COLUMN ");
      if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
      if (Status st = child(OldColumnName, ctx, "AlterTableSpec.OldColumnName", kOldColumn);
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(" ");
      if (Status st = child(firstColumn(), ctx, "AlterTableSpec.NewColumns", kColumn0); !st.ok()) {
        return st;
      }
      return Position != nullptr ? position() : Status::OK();
    }
    case AlterTableRenameColumn: {
      ctx.WriteKeyWord("RENAME COLUMN ");
      if (Status st = child(OldColumnName, ctx, "AlterTableSpec.OldColumnName", kOldColumn);
          !st.ok()) {
        return st;
      }
      ctx.WriteKeyWord(" TO ");
      return child(NewColumnName, ctx, "AlterTableSpec.NewColumnName",
                   "An error occurred while restore AlterTableSpec.NewColumnName");
    }
    case AlterTableRenameTable:
      ctx.WriteKeyWord("RENAME TO ");
      return child(NewTable, ctx, "AlterTableSpec.NewTable",
                   "An error occurred while restore AlterTableSpec.NewTable");
    case AlterTableAlterColumn: {
      ctx.WriteKeyWord("ALTER COLUMN ");
      // Only the column's name: its options are the SET DEFAULT part.
      if (NewColumns.empty() || NewColumns[0] == nullptr) {
        return Absent("AlterTableSpec.NewColumns");
      }
      if (Status st = child(NewColumns[0]->Name, ctx, "AlterTableSpec.NewColumns.Name", kColumn0);
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(" ");
      const List<ColumnOption*>& options = NewColumns[0]->Options;
      if (options.size() != 1) {
        ctx.WriteKeyWord("DROP DEFAULT");
        return Status::OK();
      }
      ctx.WriteKeyWord("SET DEFAULT ");
      static constexpr std::string_view kExpr =
          "An error occurred while restore AlterTableSpec.NewColumns[0].Options[0].Expr";
      ExprNode* e = options[0] != nullptr ? options[0]->Expr : nullptr;
      if (e != nullptr && isa<ValueExpr>(e)) return annotated(e->Restore(ctx), kExpr);
      ctx.WritePlain("(");
      if (Status st = child(e, ctx, "AlterTableSpec.NewColumns.Options.Expr", kExpr); !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
      return Status::OK();
    }
    case AlterTableLock: {
      std::string_view lock = String(LockType);
      if (lock.empty()) return unsupportedKind(Tp);
      ctx.WriteKeyWord("LOCK ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord(lock);
      return Status::OK();
    }
    case AlterTableWriteable:
      ctx.WriteKeyWord("READ ");
      ctx.WriteKeyWord(Writeable ? "WRITE" : "ONLY");
      return Status::OK();
    case AlterTableAlgorithm:
      ctx.WriteKeyWord("ALGORITHM ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord(String(Algorithm));
      return Status::OK();
    case AlterTablePartitionOptions:
      return restorePartitionOptions(ctx);
    case AlterTableOptimizePartition:
      return namesOrAll("OPTIMIZE PARTITION ");
    case AlterTableAlterCheck:
    case AlterTableDropCheck:
      if (Constraint == nullptr) return Absent("AlterTableSpec.Constraint");
      ctx.WriteKeyWord(Tp == AlterTableAlterCheck ? "ALTER CHECK " : "DROP CONSTRAINT ");
      common::ast::print::WriteConstraintName(Constraint->Name, Constraint->NameQuoted, ctx);
      return Status::OK();
    case AlterTableStatsOptions:
      return child(StatsOptionsSpec, ctx, "AlterTableSpec.StatsOptionsSpec",
                   "An error occurred while restore AlterTableSpec.StatsOptionsSpec");
    case AlterTableDropFirstPartition:
      return restoreBound(ctx, Partition, "FIRST PARTITION LESS THAN (",
                          "An error occurred while restore AlterTableDropFirstPartition Exprs");
    case AlterTableAddLastPartition:
      return restoreBound(ctx, Partition, "LAST PARTITION LESS THAN (",
                          "An error occurred while restore AlterTableAddLastPartition Exprs");
    case AlterTableReorganizeLastPartition:
      return restoreBound(
          ctx, Partition, "SPLIT MAXVALUE PARTITION LESS THAN (",
          "An error occurred while restore AlterTableReorganizeLastPartition Exprs");
    case AlterTableReorganizeFirstPartition:
      return restoreBound(
          ctx, Partition, "MERGE FIRST PARTITION LESS THAN (",
          "An error occurred while restore AlterTableReorganizeFirstPartition Exprs");
    case AlterTableDropUniqueKey: {
      ctx.WriteKeyWord("DROP UNIQUE(");
      if (Status st = RestoreList(UniqueColumns, ctx, ", ", "AlterTableSpec.UniqueColumns",
                                  "An error occurred while restore UniqueColumns.Columns: [%v]");
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
      return Status::OK();
    }
    case AlterTableRenameConstraint: {
      ctx.WriteKeyWord("RENAME CONSTRAINT ");
      if (Status st = child(OldColumnName, ctx, "AlterTableSpec.OldColumnName",
                            "An error occurred while restore AlterTableSpec.OldConstraintName");
          !st.ok()) {
        return st;
      }
      ctx.WriteKeyWord(" TO ");
      return child(NewColumnName, ctx, "AlterTableSpec.NewColumnName",
                   "An error occurred while restore AlterTableSpec.NewConstraintName");
    }
    case AlterTableModifyColumnGaussDBOracle:
      return restoreGaussDBColumns(ctx);
    default:
      return unsupportedKind(Tp);
  }
}

Status AlterTableStmt::restoreTable(RestoreCtx& ctx) {
  return child(Table, ctx, "AlterTableStmt.Table",
               "An error occurred while restore AlterTableStmt.Table");
}

Status AlterTableStmt::Restore(RestoreCtx& ctx) {
  if (Table != nullptr && !Table->TableList().empty()) {
    for (AlterTableSpec* s : Specs) {
      if (s != nullptr && s->Tp == AlterTableDropPartition) {
        return RestoreAlterTableDropPartition(ctx);
      }
    }
  }
  if (IfDisassembly) ctx.WriteKeyWord("begin ");
  ctx.WriteKeyWord("ALTER ");
  if (Status st = RestoreTableHints(ctx, TableHints, "AlterTableStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("TABLE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (Status st = restoreTable(ctx); !st.ok()) return st;
  for (std::size_t i = 0; i < Specs.size(); i++) {
    AlterTableSpec* spec = Specs[i];
    if (i == 0) {
      ctx.WritePlain(" ");
    } else if (spec != nullptr &&
               (spec->Tp == AlterTablePartition || spec->Tp == AlterTableRemovePartitioning ||
                spec->Tp == AlterTableImportTablespace ||
                spec->Tp == AlterTableDiscardTablespace)) {
      ctx.WritePlain(" ");
    } else if (IfDisassembly) {
      ctx.WritePlain("; ");
      ctx.WritePlain("ALTER TABLE ");
      if (Status st = restoreTable(ctx); !st.ok()) return st;
      ctx.WritePlain(" ");
    } else {
      ctx.WritePlain(", ");
    }
    if (Status st = RestoreChild(spec, ctx, "AlterTableStmt.Specs"); !st.ok()) {
      return Annotatef(std::move(st), "An error occurred while restore AlterTableStmt.Specs[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (IfDisassembly) {
    ctx.WritePlain("; ");
    ctx.WritePlain("end; ");
  }
  for (std::size_t i = 0; i < Comment.size(); i++) {
    ctx.WriteKeyWord(";");
    if (Status st = RestoreChild(Comment[i], ctx, "AlterTableStmt.Comment"); !st.ok()) {
      return Annotatef(std::move(st), "An error occurred while restore AlterTableStmt.Comment[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status AlterTableStmt::RestoreAlterTableDropPartition(RestoreCtx& ctx) {
  if (Table == nullptr) return Absent("AlterTableStmt.Table");
  if (Table->TableList().empty()) return Table->DropTable(ctx).first;
  for (TableName* part : Table->TableList()) {
    if (part == nullptr) return Absent("AlterTableStmt.Table.TableList");
    ctx.WriteKeyWord("ALTER ");
    if (Status st = RestoreTableHints(ctx, TableHints, "AlterTableStmt"); !st.ok()) return st;
    ctx.WriteKeyWord("TABLE ");
    if (Status st = restoreTable(ctx); !st.ok()) return st;
    ctx.WritePlain(" ");
    if (auto [st, failed] = part->DropTable(ctx); failed) return st;
    ctx.WritePlain(";");
  }
  return Status::OK();
}

bool AlterTableStmt::HaveOnlyPlacementOptions() const {
  for (const AlterTableSpec* s : Specs) {
    if (s == nullptr || s->Tp != AlterTablePartitionOptions) return false;
  }
  return true;
}

}  // namespace quorin::oracle_parser::ast
