#include "oracle_parser/ast/ddl_objects.h"

namespace quorin::oracle_parser::ast {

using common::ast::AnnotateSplicing;

namespace {

// DROP [hints] <kind> [schema.]name.
Status restoreRoutineDrop(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                          std::string_view type, std::string_view kind, const CIStrPro& schema,
                          const CIStrPro& name) {
  ctx.WriteKeyWord("DROP ");
  if (Status st = RestoreTableHints(ctx, hints, type); !st.ok()) return st;
  ctx.WriteKeyWord(kind);
  if (!schema.O.empty()) {
    ctx.WriteCiStr(schema);
    ctx.WritePlain(".");
  }
  ctx.WriteCiStr(name);
  return Status::OK();
}

}  // namespace

Status TruncateTableStmt::Restore(RestoreCtx& ctx) {
  if (Table == nullptr) return Absent("TruncateTableStmt.Table");
  if (Table->TableList().empty()) {
    ctx.WriteKeyWord("TRUNCATE ");
    if (Status st = RestoreTableHints(ctx, TableHints, "TruncateTableStmt"); !st.ok()) return st;
    return Table->TruncateTable(ctx).first;
  }
  for (TableName* part : Table->TableList()) {
    if (part == nullptr) return Absent("TruncateTableStmt.Table.TableList");
    if (ConcatPartitionName) {
      ctx.WriteKeyWord("TRUNCATE ");
      if (Status st = RestoreTableHints(ctx, TableHints, "TruncateTableStmt"); !st.ok()) {
        return st;
      }
      if (auto [st, failed] = part->TruncateTable(ctx); failed) return st;
    } else {
      ctx.WriteKeyWord("ALTER TABLE ");
      if (Status st = Annotate(Table->Restore(ctx),
                               "An error occurred while restore TruncateTableStmt.Table");
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(" ");
      ctx.WriteKeyWord("TRUNCATE ");
      if (Status st = RestoreTableHints(ctx, TableHints, "TruncateTableStmt"); !st.ok()) {
        return st;
      }
      if (auto [st, failed] = part->TruncatePartition(ctx); failed) return st;
    }
    ctx.WritePlain(";");
  }
  return Status::OK();
}

std::string_view String(SharingOption s) {
  switch (s) {
    case SharingMetadata:
      return " SHARING = METADATA ";
    case SharingNone:
      return "SHARING = NONE ";
    default:
      return "";
  }
}

Status CreateSynonymStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  if (OrReplace) ctx.WriteKeyWord("OR REPLACE ");
  if (EditionableOpt == Editionable) {
    ctx.WriteKeyWord("EDITIONABLE ");
  } else if (EditionableOpt == Noneditionable) {
    ctx.WriteKeyWord("NONEDITIONABLE ");
  }
  if (IsPublic) ctx.WriteKeyWord("PUBLIC ");
  ctx.WriteKeyWord("SYNONYM ");
  if (Status st = AnnotateSplicing(RestoreChild(SynonymName, ctx, "CreateSynonymStmt.SynonymName"),
                                   "CreateSynonymStmt.SynonymName");
      !st.ok()) {
    return st;
  }
  if (SharingOpt == SharingMetadata) {
    ctx.WriteKeyWord(" SHARING = METADATA");
  } else if (SharingOpt == SharingNone) {
    ctx.WriteKeyWord(" SHARING = NONE");
  }
  ctx.WriteKeyWord(" FOR ");
  return AnnotateSplicing(RestoreChild(ObjectName, ctx, "CreateSynonymStmt.ObjectName"),
                          "CreateSynonymStmt.SynonymForName");
}

Status DropSynonymStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP ");
  if (IsPublic) ctx.WriteKeyWord("PUBLIC ");
  ctx.WriteKeyWord("SYNONYM ");
  if (Status st = AnnotateSplicing(RestoreChild(SynonymName, ctx, "DropSynonymStmt.SynonymName"),
                                   "DropSynonymStmt.SynonymName");
      !st.ok()) {
    return st;
  }
  if (IsForce) ctx.WriteKeyWord(" FORCE");
  return Status::OK();
}

Status AlterSequenceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER SEQUENCE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (Status st = Annotate(RestoreChild(Name, ctx, "AlterSequenceStmt.Name"),
                           "An error occurred while restore AlterSequenceStmt.Table");
      !st.ok()) {
    return st;
  }
  for (std::size_t i = 0; i < SeqOptions.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(SeqOptions[i], ctx, "AlterSequenceStmt.SeqOptions"); !st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while splicing AlterSequenceStmt SequenceOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status CreateTableSpaceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE TABLESPACE ");
  ctx.WriteCiStr(TableSpaceName);
  return Status::OK();
}

Status DropTableSpaceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP TABLESPACE ");
  ctx.WriteCiStr(TableSpaceName);
  return Status::OK();
}

Status DropFunctionStmt::Restore(RestoreCtx& ctx) {
  return restoreRoutineDrop(ctx, TableHints, "DropFunctionStmt", "FUNCTION ", Schema, FuncName);
}

Status DropProcedureStmt::Restore(RestoreCtx& ctx) {
  return restoreRoutineDrop(ctx, TableHints, "DropProcedureStmt", "PROCEDURE ", Schema, ProcName);
}

Status DropPackageStmt::Restore(RestoreCtx& ctx) {
  return restoreRoutineDrop(ctx, TableHints, "DropPackageStmt", Body ? "PACKAGE BODY " : "PACKAGE ",
                            Schema, PackageName);
}

Status DropTriggerStmt::Restore(RestoreCtx& ctx) {
  return restoreRoutineDrop(ctx, TableHints, "DropTriggerStmt", "TRIGGER ", Schema, TriggerName);
}

}  // namespace quorin::oracle_parser::ast
