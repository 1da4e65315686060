// Printing of the ALTER TABLE and index pieces both parser trees have: the
// column position, the ORDER BY item, the LOCK / ALGORITHM clauses, partition
// name and definition lists, the column list of ADD and an index's
// tablespace.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/ast/node.h"
#include "common/ast/shapes/enums.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/model/model.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// The ALTER TABLE kinds by name; every tree numbers them alike.
namespace alter_kind {
QUORIN_ALTER_TABLE_TYPE_ENUM()
}  // namespace alter_kind

// Nothing (0), FIRST (1) or AFTER column (2); another kind fails with
// kindError formatted with the kind.
template <class P>
Status RestoreColumnPosition(const P& p, RestoreCtx& ctx,
                             std::string_view kindError = "无效的 ColumnPositionType: %d") {
  switch (static_cast<int64_t>(p.Tp)) {
    case 0:
      return Status::OK();
    case 1:
      ctx.WriteKeyWord("FIRST");
      return Status::OK();
    case 2:
      ctx.WriteKeyWord("AFTER ");
      return Annotate(RestoreChild(p.RelativeColumn, ctx, "ColumnPosition.RelativeColumn"),
                      "An error occurred while restore ColumnPosition.RelativeColumn");
    default:
      return errors::Errorf(kindError, static_cast<int64_t>(p.Tp));
  }
}

// The column, then " DESC".
template <class I>
Status RestoreAlterOrderItem(const I& item, RestoreCtx& ctx) {
  if (Status st = RestoreChild(item.Column, ctx, "AlterOrderItem.Column"); !st.ok()) {
    return Annotate(st, "An error occurred while restore AlterOrderItem.Column");
  }
  if (item.Desc) ctx.WriteKeyWord(" DESC");
  return Status::OK();
}

// ATTRIBUTES=DEFAULT or ATTRIBUTES='text'.
template <class A>
Status RestoreAttributesSpec(const A& a, RestoreCtx& ctx) {
  ctx.WriteKeyWord("ATTRIBUTES");
  ctx.WritePlain("=");
  if (a.Default) {
    ctx.WriteKeyWord("DEFAULT");
  } else {
    ctx.WriteString(a.Attributes);
  }
  return Status::OK();
}

// ALGORITHM = x (unless DEFAULT), then LOCK = y (unless DEFAULT). A lock
// type without a word ("LOCK = " alone) is not supported; nothing is written.
inline Status RestoreLockAndAlgorithm(model::LockType lockTp, model::AlgorithmType algorithmTp,
                                      RestoreCtx& ctx) {
  std::string_view lock = model::String(lockTp);
  if (lockTp != model::LockTypeDefault && lock.empty()) {
    return NotSupported("不支持的 LockType: " + std::to_string(lockTp));
  }
  const bool algorithm = algorithmTp != model::AlgorithmTypeDefault;
  if (algorithm) {
    ctx.WriteKeyWord("ALGORITHM");
    ctx.WritePlain(" = ");
    ctx.WriteKeyWord(model::String(algorithmTp));
  }
  if (lockTp != model::LockTypeDefault) {
    if (algorithm) ctx.WritePlain(" ");
    ctx.WriteKeyWord("LOCK");
    ctx.WritePlain(" = ");
    ctx.WriteKeyWord(lock);
  }
  return Status::OK();
}

// " TABLESPACE name [LOCAL | GLOBAL]"; nothing when the name is empty.
template <class T>
Status RestoreTableSpaceOpt(const T& t, RestoreCtx& ctx) {
  if (t.Name.O.empty()) return Status::OK();
  ctx.WriteKeyWord(" TABLESPACE ");
  ctx.WriteCiStr(t.Name);
  if (static_cast<int64_t>(t.TP) == 1) ctx.WriteKeyWord(" LOCAL");
  if (static_cast<int64_t>(t.TP) == 2) ctx.WriteKeyWord(" GLOBAL");
  return Status::OK();
}

// The written names separated by sep, each as a name.
template <class Names>
void RestorePartitionNames(RestoreCtx& ctx, const Names& names, std::string_view sep) {
  for (std::size_t i = 0; i < names.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    ctx.WriteName(names[i].O);
  }
}

// The partition definitions of an action separated by ", "; an absent one
// fails through Absent.
template <class Defs>
Status RestorePartDefinitions(RestoreCtx& ctx, const Defs& defs) {
  for (std::size_t i = 0; i < defs.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    Status st =
        defs[i] == nullptr ? Absent("AlterTableSpec.PartDefinitions") : defs[i]->Restore(ctx);
    if (!st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while restore AlterTableSpec.PartDefinitions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// The constraints of a column list, each after sep (the first one only
// after a column).
template <class S>
Status RestoreNewConstraints(const S& s, RestoreCtx& ctx, std::string_view sep) {
  for (std::size_t i = 0; i < s.NewConstraints.size(); i++) {
    if (i > 0 || !s.NewColumns.empty()) ctx.WritePlain(sep);
    if (Status st = RestoreChild(s.NewConstraints[i], ctx, "AlterTableSpec.NewConstraints");
        !st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while restore AlterTableSpec.NewConstraints[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// ADD [IF NOT EXISTS]: one column and its position (position prints it), or
// "(" the columns, then the constraints, ")".
template <class S, class Position>
Status RestoreAddColumns(const S& s, RestoreCtx& ctx, Position position) {
  ctx.WriteKeyWord("ADD ");
  if (s.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (s.Position != nullptr && s.NewColumns.size() == 1) {
    if (Status st = RestoreChild(s.NewColumns[0], ctx, "AlterTableSpec.NewColumns"); !st.ok()) {
      return Annotate(std::move(st),
                      "An error occurred while restore AlterTableSpec.NewColumns[0]");
    }
    return position();
  }
  ctx.WritePlain("(");
  if (Status st = RestoreList(s.NewColumns, ctx, ", ", "AlterTableSpec.NewColumns",
                              "An error occurred while restore AlterTableSpec.NewColumns[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st = RestoreNewConstraints(s, ctx, ", "); !st.ok()) return st;
  ctx.WritePlain(")");
  return Status::OK();
}

// ALTER TABLE t action, ...: actions after ", ", those for which
// afterBlank(spec) holds after a blank.
template <class S, class AfterBlank>
Status RestoreAlterTableStmt(const S& s, RestoreCtx& ctx, AfterBlank afterBlank) {
  ctx.WriteKeyWord("ALTER TABLE ");
  if (Status st = RestoreChild(s.Table, ctx, "AlterTableStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore AlterTableStmt.Table");
  }
  for (std::size_t i = 0; i < s.Specs.size(); i++) {
    const auto* spec = s.Specs[i];
    const bool blank = i == 0 || (spec != nullptr && afterBlank(*spec));
    ctx.WritePlain(blank ? " " : ", ");
    if (Status st = RestoreChild(s.Specs[i], ctx, "AlterTableStmt.Specs"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore AlterTableStmt.Specs[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// ALTER TABLE t action, ...: a partitioning or REMOVE PARTITIONING after a
// blank.
template <class S>
Status RestoreAlterTableStmt(const S& s, RestoreCtx& ctx) {
  return RestoreAlterTableStmt(s, ctx, [](const auto& spec) {
    using Kind = decltype(spec.Tp);
    return spec.Tp == Kind::AlterTablePartition || spec.Tp == Kind::AlterTableRemovePartitioning;
  });
}

// The column an action names first (DROP, CHANGE, RENAME COLUMN).
template <class S>
Status RestoreAlterOldColumn(const S& s, RestoreCtx& ctx) {
  return Annotate(RestoreChild(s.OldColumnName, ctx, "AlterTableSpec.OldColumnName"),
                  "An error occurred while restore AlterTableSpec.OldColumnName");
}

// kw, then the name of the action's constraint.
template <class S>
Status RestoreAlterConstraintName(const S& s, RestoreCtx& ctx, std::string_view kw) {
  if (s.Constraint == nullptr) return Absent("AlterTableSpec.Constraint");
  ctx.WriteKeyWord(kw);
  ctx.WriteName(s.Constraint->Name);
  return Status::OK();
}

// ADD PARTITION [IF NOT EXISTS], then the definitions in parentheses (each
// through restoreDef) when listed, else PARTITIONS n unless n is 0.
template <class S, class RestoreDef>
Status RestoreAddPartitions(const S& s, RestoreCtx& ctx, bool listed, RestoreDef restoreDef) {
  ctx.WriteKeyWord("ADD PARTITION");
  if (s.IfNotExists) ctx.WriteKeyWord(" IF NOT EXISTS");
  if (listed) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < s.PartDefinitions.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      Status st = s.PartDefinitions[i] == nullptr ? Absent("AlterTableSpec.PartDefinitions")
                                                  : restoreDef(*s.PartDefinitions[i], ctx);
      if (!st.ok()) {
        return Annotatef(st, "An error occurred while restore AlterTableSpec.PartDefinitions[%d]",
                         static_cast<int64_t>(i));
      }
    }
    ctx.WritePlain(")");
  } else if (s.Num != 0) {
    ctx.WriteKeyWord(" PARTITIONS ");
    ctx.WritePlainf("%d", s.Num);
  }
  return Status::OK();
}

// The ALTER TABLE actions of the trees that call this, printed alike there:
// nullopt for another kind.
template <class S>
std::optional<Status> RestorePlainAlterKind(const S& s, RestoreCtx& ctx) {
  using namespace alter_kind;
  auto keyword = [&](std::string_view k) -> std::optional<Status> {
    ctx.WriteKeyWord(k);
    return Status::OK();
  };
  switch (static_cast<int64_t>(s.Tp)) {
    case AlterTableAddConstraint:
      ctx.WriteKeyWord("ADD ");
      return Annotate(RestoreChild(s.Constraint, ctx, "AlterTableSpec.Constraint"),
                      "An error occurred while restore AlterTableSpec.Constraint");
    case AlterTableDropColumn:
      ctx.WriteKeyWord("DROP COLUMN ");
      if (s.IfExists) ctx.WriteKeyWord("IF EXISTS ");
      return RestoreAlterOldColumn(s, ctx);
    case AlterTableDropPrimaryKey:
      return keyword("DROP PRIMARY KEY");
    case AlterTableDropIndex:
    case AlterTableDropForeignKey:
      ctx.WriteKeyWord(static_cast<int64_t>(s.Tp) == AlterTableDropIndex ? "DROP INDEX "
                                                                         : "DROP FOREIGN KEY ");
      if (s.IfExists) ctx.WriteKeyWord("IF EXISTS ");
      ctx.WriteName(s.Name);
      return Status::OK();
    case AlterTableRenameColumn:
      ctx.WriteKeyWord("RENAME COLUMN ");
      if (Status st = RestoreAlterOldColumn(s, ctx); !st.ok()) return st;
      ctx.WriteKeyWord(" TO ");
      return Annotate(RestoreChild(s.NewColumnName, ctx, "AlterTableSpec.NewColumnName"),
                      "An error occurred while restore AlterTableSpec.NewColumnName");
    case AlterTableWriteable:
      ctx.WriteKeyWord("READ ");
      return keyword(s.Writeable ? "WRITE" : "ONLY");
    case AlterTableCoalescePartitions:
      ctx.WriteKeyWord("COALESCE PARTITION ");
      ctx.WritePlainf("%d", s.Num);
      return Status::OK();
    case AlterTableEnableKeys:
      return keyword("ENABLE KEYS");
    case AlterTableDisableKeys:
      return keyword("DISABLE KEYS");
    case AlterTableRemovePartitioning:
      return keyword("REMOVE PARTITIONING");
    case AlterTableAlterCheck:
      return RestoreAlterConstraintName(s, ctx, "ALTER CHECK ");
    default:
      return std::nullopt;
  }
}

// The ALTER TABLE actions both trees print alike (the kind numbers are
// shared): nullopt for another kind. ended: the action prints no UPDATE
// INDEX after it.
template <class S>
std::optional<Status> RestoreSharedAlterKind(const S& s, RestoreCtx& ctx, bool& ended) {
  auto keyword = [&](std::string_view k) -> std::optional<Status> {
    ctx.WriteKeyWord(k);
    return Status::OK();
  };
  auto child = [&](Node* n, std::string_view where) -> std::optional<Status> {
    return AnnotateRestore(RestoreChild(n, ctx, where), where);
  };
  auto firstPartition = [&]() -> Status {
    if (s.PartitionNames.empty()) return Absent("AlterTableSpec.PartitionNames");
    ctx.WriteKeyWord("PARTITION ");
    ctx.WriteName(s.PartitionNames[0].O);
    ctx.WritePlain(" ");
    return Status::OK();
  };
  auto namesOrAll = [&](std::string_view head) -> std::optional<Status> {
    ctx.WriteKeyWord(head);
    if (s.OnAllPartitions) {
      ctx.WriteKeyWord("ALL");
      ended = true;
    } else {
      RestorePartitionNames(ctx, s.PartitionNames, ",");
    }
    return Status::OK();
  };
  switch (static_cast<int64_t>(s.Tp)) {
    case 5:
      return keyword("DROP PRIMARY KEY");
    case 6:
    case 7:
      ctx.WriteKeyWord(s.Tp == 6 ? "DROP INDEX " : "DROP FOREIGN KEY ");
      if (s.IfExists) ctx.WriteKeyWord("IF EXISTS ");
      ctx.WriteName(s.Name);
      return Status::OK();
    case 16:
      ctx.WriteKeyWord("RENAME INDEX ");
      ctx.WriteName(s.FromKey.O);
      ctx.WriteKeyWord(" TO ");
      ctx.WriteName(s.ToKey.O);
      return Status::OK();
    case 17:
      ctx.WriteKeyWord("FORCE");
      ctx.WritePlain(" /* AlterTableForce is not supported */ ");
      return Status::OK();
    case 18:
      ctx.WriteKeyWord("ADD PARTITION");
      if (s.IfNotExists) ctx.WriteKeyWord(" IF NOT EXISTS");
      if (s.PartDefinitionsPresent) {
        ctx.WritePlain(s.IsGuassDb ? " " : " (");
        if (Status st = RestorePartDefinitions(ctx, s.PartDefinitions); !st.ok()) return st;
        if (!s.IsGuassDb) ctx.WritePlain(")");
      } else if (s.Num > 0) {
        ctx.WriteKeyWord(" PARTITIONS ");
        ctx.WritePlainf("%d", s.Num);
      }
      return Status::OK();
    case 20:
      if (Status st = firstPartition(); !st.ok()) return st;
      return child(s.AttributesSpec, "AlterTableSpec.AttributesSpec");
    case 22:
      ctx.WriteKeyWord("COALESCE PARTITION ");
      ctx.WritePlainf("%d", s.Num);
      return Status::OK();
    case 23:
      ctx.WriteKeyWord("DROP PARTITION ");
      if (s.IfExists) ctx.WriteKeyWord("IF EXISTS ");
      RestorePartitionNames(ctx, s.PartitionNames, ",");
      return Status::OK();
    case 24:
      return namesOrAll("TRUNCATE PARTITION ");
    case 25:
      ctx.WriteKeyWord("MODIFY ");
      return child(s.Partition, "AlterTableSpec.Partition");
    case 26:
      return keyword("ENABLE KEYS");
    case 27:
      return keyword("DISABLE KEYS");
    case 28:
      return keyword("REMOVE PARTITIONING");
    case 29:
      return keyword("WITH VALIDATION");
    case 30:
      return keyword("WITHOUT VALIDATION");
    case 34:
      ctx.WriteKeyWord("REORGANIZE PARTITION");
      if (s.OnAllPartitions) {
        ended = true;
        return Status::OK();
      }
      if (!s.PartitionNames.empty()) ctx.WritePlain(" ");
      RestorePartitionNames(ctx, s.PartitionNames, ",");
      ctx.WriteKeyWord(" INTO ");
      if (s.PartDefinitionsPresent) {
        ctx.WritePlain("(");
        if (Status st = RestorePartDefinitions(ctx, s.PartDefinitions); !st.ok()) return st;
        ctx.WritePlain(")");
      }
      return Status::OK();
    case 35:
      return namesOrAll("CHECK PARTITION ");
    case 36:
      if (s.PartitionNames.empty()) return Absent("AlterTableSpec.PartitionNames");
      ctx.WriteKeyWord("EXCHANGE PARTITION ");
      ctx.WriteName(s.PartitionNames[0].O);
      ctx.WriteKeyWord(" WITH TABLE ");
      if (Status st = AnnotateRestore(RestoreChild(s.NewTable, ctx, "AlterTableSpec.NewTable"),
                                      "AlterTableSpec.NewTable");
          !st.ok()) {
        return st;
      }
      if (!s.WithValidation) ctx.WriteKeyWord(" WITHOUT VALIDATION");
      return Status::OK();
    case 45:
      ctx.WriteKeyWord("ALTER INDEX ");
      ctx.WriteName(s.IndexName.O);
      if (static_cast<int64_t>(s.Visibility) == 1) ctx.WriteKeyWord(" VISIBLE");
      if (static_cast<int64_t>(s.Visibility) == 2) ctx.WriteKeyWord(" INVISIBLE");
      return Status::OK();
    case 46:
      ctx.WriteKeyWord("ORDER BY ");
      return RestoreList(s.OrderByList, ctx, ",", "AlterTableSpec.OrderByList",
                         "An error occurred while restore AlterTableSpec.OrderByList[%d]");
    case 51:
      return child(s.AttributesSpec, "AlterTableSpec.AttributesSpec");
    case 52:
      return keyword("CACHE");
    case 53:
      return keyword("NOCACHE");
    case 61:
      for (std::size_t i = 0; i < s.NewColumns.size(); i++) {
        if (i > 0) ctx.WritePlain(",");
        Status st = s.NewColumns[i] == nullptr ? Absent("AlterTableSpec.NewColumns")
                                               : s.NewColumns[i]->RestorePG(ctx);
        if (!st.ok()) {
          return Annotatef(std::move(st),
                           "An error occurred while restore AlterTableSpec.NewColumns[%d]",
                           static_cast<int64_t>(i));
        }
      }
      return Status::OK();
    case 62:
      ctx.WriteKeyWord("SET TABLESPACE ");
      ctx.WriteName(s.NewTablespaceName.O);
      return Status::OK();
    default:
      return std::nullopt;
  }
}

// The table options of ALTER TABLE, none absent: CHARACTER SET x COLLATE y
// (CONVERT TO first where the charset's UintValue is convertTo), CHARACTER
// SET DEFAULT, or the options one after another; charset and collation names
// go through Tree::CheckBareWord.
template <class Tree, class O>
Status RestoreAlterTableOptions(const List<O*>& options, uint64_t convertTo, RestoreCtx& ctx) {
  const O* first = options[0];
  using E = decltype(first->Tp);
  if (options.size() == 2 && first->Tp == E::TableOptionCharset &&
      options[1]->Tp == E::TableOptionCollate) {
    if (!first->Default) {
      if (Status st = Tree::CheckBareWord(first->StrValue, "TableOption.Charset"); !st.ok()) {
        return st;
      }
    }
    if (Status st = Tree::CheckBareWord(options[1]->StrValue, "TableOption.Collate"); !st.ok()) {
      return st;
    }
    if (first->UintValue == convertTo) ctx.WriteKeyWord("CONVERT TO ");
    ctx.WriteKeyWord("CHARACTER SET ");
    ctx.WriteKeyWord(first->Default ? std::string_view("DEFAULT") : first->StrValue);
    ctx.WriteKeyWord(" COLLATE ");
    ctx.WriteKeyWord(options[1]->StrValue);
    return Status::OK();
  }
  if (first->Tp == E::TableOptionCharset && first->Default) {
    if (first->UintValue == convertTo) ctx.WriteKeyWord("CONVERT TO ");
    ctx.WriteKeyWord("CHARACTER SET DEFAULT");
    return Status::OK();
  }
  return RestoreList(options, ctx, " ", "AlterTableSpec.Options",
                     "An error occurred while restore AlterTableSpec.Options[%d]");
}

}  // namespace quorin::common::ast::print
