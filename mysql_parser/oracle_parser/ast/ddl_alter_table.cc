#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"

#include <optional>
#include <string>

#include "common/ast/alter_print.h"
#include "common/errors/errors.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

std::string unsupportedKind(int64_t kind) {
  std::string text("AlterTableType(");
  text.append(std::to_string(kind)).append(") is not supported");
  return text;
}

Status restoreAt(Status st, std::string_view format, std::size_t i) {
  return Annotatef(std::move(st), format, static_cast<int64_t>(i));
}

// The statement's own printing of its table (Absent when missing).
Status restoreTable(ast::TableName* t, RestoreCtx& ctx, std::string_view where) {
  return RestoreChild(t, ctx, where);
}

}  // namespace

Status ColumnPosition::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreColumnPosition(*this, ctx);
}

Status AlterOrderItem::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreAlterOrderItem(*this, ctx);
}

Status AlterTableSpec::restorePosition(RestoreCtx& ctx) {
  if (Position == nullptr) {
    return AnnotateRestore(Absent("AlterTableSpec.Position"), "AlterTableSpec.Position");
  }
  if (Position->Tp != ColumnPositionNone) ctx.WritePlain(" ");
  return AnnotateRestore(Position->Restore(ctx), "AlterTableSpec.Position");
}

Status AlterTableSpec::restoreOptions(RestoreCtx& ctx) {
  if (Options.empty()) return Absent("AlterTableSpec.Options");
  for (TableOption* o : Options) {
    if (o == nullptr) return Absent("AlterTableSpec.Options");
  }
  const TableOption* first = Options[0];
  auto charset = [&](const TableOption* o) -> Status {
    if (first->UintValue == TableOptionCharsetWithConvertTo) ctx.WriteKeyWord("CONVERT TO ");
    ctx.WriteKeyWord("CHARACTER SET ");
    if (o->Default) {
      ctx.WriteKeyWord("DEFAULT");
      return Status::OK();
    }
    if (Status st = CheckBareWord(o->StrValue, "AlterTableSpec.Options"); !st.ok()) return st;
    ctx.WriteKeyWord(o->StrValue);
    return Status::OK();
  };
  if (Options.size() == 2 && first->Tp == TableOptionCharset &&
      Options[1]->Tp == TableOptionCollate) {
    if (Status st = charset(first); !st.ok()) return st;
    if (Status st = CheckBareWord(Options[1]->StrValue, "AlterTableSpec.Options"); !st.ok()) {
      return st;
    }
    ctx.WriteKeyWord(" COLLATE ");
    ctx.WriteKeyWord(Options[1]->StrValue);
    return Status::OK();
  }
  if (first->Tp == TableOptionCharset && first->Default) return charset(first);
  return RestoreList(Options, ctx, " ", "AlterTableSpec.Options",
                     "An error occurred while restore AlterTableSpec.Options[%d]");
}

// Kinds 64 and 65: a rename when the name changes, then each definition,
// every later one in an ALTER TABLE statement of its own.
Status AlterTableSpec::restoreSplit(RestoreCtx& ctx) {
  const bool gauss = Tp == AlterTableModifyColumnGaussDBOracle;
  if (NewColumns.empty() || NewColumns[0] == nullptr || NewColumns[0]->Name == nullptr) {
    return Absent("AlterTableSpec.NewColumns");
  }
  auto nextStatement = [&]() -> Status {
    ctx.WriteKeyWord(";ALTER TABLE ");
    if (AlterTableIfExists) ctx.WriteKeyWord("IF EXISTS ");
    if (Status st = restoreTable(TableName, ctx, "AlterTableSpec.TableName"); !st.ok()) {
      return Annotate(std::move(st), "An error occurred while restore AlterTableStmt.TableName");
    }
    ctx.WriteKeyWord(" ");
    return Status::OK();
  };
  ColumnName* newName = NewColumns[0]->Name;
  if (OldColumnName != nullptr && OldColumnName->String() != newName->String()) {
    ctx.WriteKeyWord(gauss ? "RENAME " : "RENAME COLUMN ");
    if (Status st = OldColumnName->Restore(ctx); !st.ok()) return st;
    ctx.WriteKeyWord(" TO ");
    if (Status st = newName->Restore(ctx); !st.ok()) return st;
    if (Status st = nextStatement(); !st.ok()) return st;
  }
  // The definition forms read the switch when they open statements of their own.
  const bool saved = ctx.AlterTableIfExists;
  ctx.AlterTableIfExists = AlterTableIfExists;
  Status result = Status::OK();
  for (std::size_t i = 0; i < NewColumns.size() && result.ok(); i++) {
    if (i > 0) result = nextStatement();
    if (!result.ok()) break;
    ColumnDef* def = NewColumns[i];
    if (def == nullptr) {
      result = Absent("AlterTableSpec.NewColumns");
    } else {
      result = gauss ? def->RestoreGaussDBOracle(ctx) : def->RestoreOracle(ctx);
    }
    if (!result.ok()) {
      result =
          restoreAt(std::move(result),
                    gauss ? "An error occurred while RestoreGaussDBOracle "
                            "AlterTableSpec.NewColumns[%d]"
                          : "An error occurred while RestoreOracle AlterTableSpec.NewColumns[%d]",
                    i);
    }
  }
  ctx.AlterTableIfExists = saved;
  return result;
}

Status AlterTableSpec::restoreKind(RestoreCtx& ctx, bool& ended) {
  auto column = [&](ColumnName* c, std::string_view where) { return RestoreChild(c, ctx, where); };
  auto firstPartition = [&]() -> Status {
    if (PartitionNames.empty()) return Absent("AlterTableSpec.PartitionNames");
    ctx.WriteKeyWord("PARTITION ");
    ctx.WriteName(PartitionNames[0].O);
    ctx.WritePlain(" ");
    return Status::OK();
  };
  auto constraintName = [&](std::string_view keyword, bool ifExists) -> Status {
    if (Constraint == nullptr) return Absent("AlterTableSpec.Constraint");
    ctx.WriteKeyWord(keyword);
    if (ifExists) ctx.WriteKeyWord("IF EXISTS ");
    ctx.WriteName(Constraint->Name);
    return Status::OK();
  };
  if (std::optional<Status> st = common::ast::print::RestoreSharedAlterKind(*this, ctx, ended)) {
    return std::move(*st);
  }
  switch (Tp) {
    case AlterTableOption:
      return restoreOptions(ctx);
    case AlterTableAddColumns:
      return common::ast::print::RestoreAddColumns(*this, ctx,
                                                   [&] { return restorePosition(ctx); });
    case AlterTableAddConstraint:
      ctx.WriteKeyWord("ADD ");
      return AnnotateRestore(RestoreChild(Constraint, ctx, "AlterTableSpec.Constraint"),
                             "AlterTableSpec.Constraint");
    case AlterTableDropColumn:
      ctx.WriteKeyWord("DROP COLUMN ");
      if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
      return column(OldColumnName, "AlterTableSpec.OldColumnName");
    case AlterTableModifyColumn:
      if (NewColumns.size() == 1) {
        ctx.WriteKeyWord("MODIFY ");
        if (Status st = RestoreChild(NewColumns[0], ctx, "AlterTableSpec.NewColumns"); !st.ok()) {
          return Annotate(std::move(st),
                          "An error occurred while restore AlterTableSpec.NewColumns[0]");
        }
      } else if (!NewColumns.empty()) {
        ctx.WriteKeyWord("MODIFY(");
        for (std::size_t i = 0; i < NewColumns.size(); i++) {
          if (i > 0) ctx.WriteKeyWord(",");
          if (Status st = RestoreChild(NewColumns[i], ctx, "AlterTableSpec.NewColumns"); !st.ok()) {
            return restoreAt(std::move(st),
                             "An error occurred while restore AlterTableSpec.NewColumns[%d]", i);
          }
        }
        ctx.WriteKeyWord(")");
      }
      return restorePosition(ctx);
    case AlterTableChangeColumn:
      ctx.WriteKeyWord("CHANGE COLUMN ");
      if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
      if (Status st = column(OldColumnName, "AlterTableSpec.OldColumnName"); !st.ok()) return st;
      ctx.WritePlain(" ");
      if (Status st = RestoreChild(NewColumns.empty() ? nullptr : NewColumns[0], ctx,
                                   "AlterTableSpec.NewColumns");
          !st.ok()) {
        return Annotate(std::move(st),
                        "An error occurred while restore AlterTableSpec.NewColumns[0]");
      }
      return restorePosition(ctx);
    case AlterTableRenameColumn:
    case AlterTableRenameConstraint:
      ctx.WriteKeyWord(Tp == AlterTableRenameColumn ? "RENAME COLUMN " : "RENAME CONSTRAINT ");
      if (Status st = column(OldColumnName, "AlterTableSpec.OldColumnName"); !st.ok()) return st;
      ctx.WriteKeyWord(" TO ");
      return column(NewColumnName, "AlterTableSpec.NewColumnName");
    case AlterTableRenameTable:
      ctx.WriteKeyWord("RENAME TO ");
      return AnnotateRestore(RestoreChild(NewTable, ctx, "AlterTableSpec.NewTable"),
                             "AlterTableSpec.NewTable");
    case AlterTableLock: {
      // "LOCK = " without a word is no SQL.
      if (LockType < LockTypeNone || LockType > LockTypeExclusive) {
        return NotSupported("AlterTableSpec.LockType");
      }
      ctx.WriteKeyWord("LOCK ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord(String(LockType));
      return Status::OK();
    }
    case AlterTablePartitionOptions: {
      if (Status st = firstPartition(); !st.ok()) return st;
      for (std::size_t i = 0; i < Options.size(); i++) {
        if (i > 0) ctx.WritePlain(" ");
        if (Status st = RestoreChild(Options[i], ctx, "AlterTableSpec.Options"); !st.ok()) {
          std::string text("An error occurred while restore AlterTableSpec.Options[");
          text.append(std::to_string(i)).append("] for PARTITION `");
          text.append(PartitionNames[0].O).append("`");
          return Annotate(std::move(st), text);
        }
      }
      return Status::OK();
    }
    case AlterTableAlterCheck:
      return constraintName("ALTER CHECK ", false);
    case AlterTableDropCheck: {
      return constraintName("DROP CONSTRAINT ", IfExists && ctx.Dialect.DropKeepsIfExists);
    }
    case AlterTableDropUniqueKey:
      ctx.WriteKeyWord("DROP UNIQUE(");
      if (Status st =
              RestoreList(UniqueColumns, ctx, ", ", "AlterTableSpec.UniqueColumns",
                          "An error occurred while restore AlterTableSpec.UniqueColumns[%d]");
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
      return Status::OK();
    case AlterTableModifyColumnGaussDBOracle:
    case AlterTableModifyColumnOracle:
      return restoreSplit(ctx);
    default:
      // ALTER COLUMN (12) among them: no form that means what the source said.
      return NotSupported(unsupportedKind(Tp));
  }
}

Status AlterTableSpec::Restore(RestoreCtx& ctx) {
  bool ended = false;
  if (Status st = restoreKind(ctx, ended); !st.ok() || ended) return st;
  if (UpdateIndexType == UpdateIndexDefault) {
    ctx.WritePlain(" ");
    ctx.WriteKeyWord("UPDATE INDEX");
  }
  return Status::OK();
}

bool AlterTableStmt::HaveOnlyPlacementOptions() const {
  for (const AlterTableSpec* spec : Specs) {
    if (spec == nullptr || spec->Tp != AlterTablePartitionOptions) return false;
  }
  return true;
}

Status AlterTableStmt::RestoreAlterTableDropPartition(RestoreCtx& ctx) {
  if (Table == nullptr) {
    return Annotate(Absent("AlterTableStmt.Table"),
                    "An error occurred while restore AlterTableStmt.Table");
  }
  for (ast::TableName* entry : Table->TableList()) {
    ctx.WriteKeyWord("ALTER ");
    if (Status st = RestoreHints(ctx, TableHints,
                                 "An error occurred while restore AlterTableStmt.TableHints[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WriteKeyWord("TABLE ");
    if (Status st = Table->Restore(ctx); !st.ok()) {
      return Annotate(std::move(st), "An error occurred while restore AlterTableStmt.Table");
    }
    ctx.WritePlain(" ");
    ctx.WriteKeyWord("DROP PARTITION ");
    if (Status st = RestoreChild(entry, ctx, "AlterTableStmt.Table.TableList"); !st.ok()) return st;
    ctx.WritePlain(";");
  }
  return Status::OK();
}

Status AlterTableStmt::Restore(RestoreCtx& ctx) {
  constexpr std::string_view kTableWhere = "An error occurred while restore AlterTableStmt.Table";
  if (IfExecImmediate && !IfDisassembly) {
    return NotSupported("AlterTableStmt.IfExecImmediate");
  }
  if (Table == nullptr) return Annotate(Absent("AlterTableStmt.Table"), kTableWhere);
  for (std::size_t i = 0; i < Specs.size(); i++) {
    if (Specs[i] == nullptr) {
      return restoreAt(Absent("AlterTableStmt.Specs"),
                       "An error occurred while restore AlterTableStmt.Specs[%d]", i);
    }
  }
  if (!Table->TableList().empty()) {
    for (const AlterTableSpec* spec : Specs) {
      if (spec->Tp != AlterTableDropPartition) continue;
      // The per-partition form prints only the drops.
      if (Specs.size() > 1 || !Comment.empty()) {
        return NotSupported("AlterTableStmt.Specs: DROP PARTITION");
      }
      return RestoreAlterTableDropPartition(ctx);
    }
  }
  // The split form ends with its block.
  if (IfDisassembly && !Comment.empty()) return NotSupported("AlterTableStmt.Comment");

  if (IfDisassembly) ctx.WriteKeyWord("begin ");
  // With IfExecImmediate each statement is printed aside, then quoted.
  std::string text;
  std::optional<RestoreCtx> aside;
  if (IfExecImmediate) aside.emplace(ctx.NewSubCtx(&text));
  RestoreCtx& out = IfExecImmediate ? *aside : ctx;
  auto flush = [&] {
    if (!IfExecImmediate) return;
    ctx.WritePlain("EXECUTE IMMEDIATE ");
    ctx.WriteQuoted(text, '\'');
    text.clear();
  };
  if (IfExecImmediate) {
    out.WritePlain("ALTER ");
  } else {
    out.WriteKeyWord("ALTER ");
  }
  if (Status st = RestoreHints(out, TableHints,
                               "An error occurred while restore AlterTableStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  out.WriteKeyWord("TABLE ");
  if (IfExists) out.WriteKeyWord("IF EXISTS ");
  if (Status st = Table->Restore(out); !st.ok()) return Annotate(std::move(st), kTableWhere);
  for (std::size_t i = 0; i < Specs.size(); i++) {
    AlterTableSpec* spec = Specs[i];
    if (i > 0 && spec->Tp != AlterTablePartition && spec->Tp != AlterTableRemovePartitioning) {
      if (IfDisassembly) {
        flush();
        ctx.WritePlain("; ");
        out.WritePlain("ALTER TABLE ");
        if (Status st = Table->Restore(out); !st.ok()) return Annotate(std::move(st), kTableWhere);
        out.WritePlain(" ");
      } else {
        out.WritePlain(", ");
      }
    } else {
      out.WritePlain(" ");
    }
    if (Status st = spec->Restore(out); !st.ok()) {
      return restoreAt(std::move(st), "An error occurred while restore AlterTableStmt.Specs[%d]",
                       i);
    }
    if (IfDisassembly && i + 1 == Specs.size()) {
      flush();
      ctx.WritePlain("; ");
      ctx.WritePlain("end; ");
      return Status::OK();
    }
  }
  // A split statement without actions: its quote is closed all the same.
  flush();
  for (std::size_t i = 0; i < Comment.size(); i++) {
    ctx.WriteKeyWord(";");
    if (Status st = RestoreChild(Comment[i], ctx, "AlterTableStmt.Comment"); !st.ok()) {
      return restoreAt(std::move(st), "An error occurred while restore AlterTableStmt.Comment[%d]",
                       i);
    }
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
