#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"

#include <string>

namespace quorin::mysql_parser::oracle_parser::ast {

Status CreateViewStmt::Restore(RestoreCtx& ctx) {
  static constexpr std::string_view kEditions[] = {"", "EDITIONING ", "EDITIONABLE ",
                                                   "EDITIONABLE EDITIONING ", "NONEDITIONABLE "};
  ctx.WriteKeyWord("CREATE ");
  if (OrReplace) ctx.WriteKeyWord("OR REPLACE ");
  if (ForceOption == YesForce) ctx.WriteKeyWord("FORCE ");
  if (ForceOption == NoForce) ctx.WriteKeyWord("NOFORCE ");
  if (EditionOption > EditionNone && EditionOption <= Noneditionable) {
    ctx.WriteKeyWord(kEditions[EditionOption]);
  }
  ctx.WriteKeyWord("VIEW ");
  if (Status st = RestoreChild(ViewName, ctx, "CreateViewStmt.ViewName"); !st.ok()) {
    return Annotate(std::move(st), "An error occurred while create CreateViewStmt.ViewName");
  }
  if (!Cols.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < Cols.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      ctx.WriteCiStr(Cols[i]);
    }
    ctx.WritePlain(")");
  }
  ctx.WriteKeyWord(" AS ");
  if (Status st = RestoreChild(Select, ctx, "CreateViewStmt.Select"); !st.ok()) {
    return Annotate(std::move(st), "An error occurred while create CreateViewStmt.Select");
  }
  if (SubQueryRestriction == WithReadOnly) ctx.WriteKeyWord(" WITH READ ONLY");
  if (SubQueryRestriction == WithCheckOption) ctx.WriteKeyWord(" WITH CHECK OPTION");
  return Status::OK();
}

Status CreateTriggerStmt::Restore(RestoreCtx& ctx) {
  if (FieldName == nullptr) return Absent("CreateTriggerStmt.FieldName");
  ctx.WriteKeyWord("CREATE TRIGGER ");
  if (Status st = RestoreChild(TriggerName, ctx, "CreateTriggerStmt.TriggerName"); !st.ok()) {
    return Annotate(std::move(st),
                    "An error occurred while restoring CreateTriggerStmt.TriggerName");
  }
  ctx.WriteKeyWord(" BEFORE UPDATE ON ");
  if (Status st = RestoreChild(TableName, ctx, "CreateTriggerStmt.TableName"); !st.ok()) {
    return Annotate(std::move(st), "An error occurred while restoring CreateTriggerStmt.TableName");
  }
  ctx.WriteKeyWord(" FOR EACH ROW BEGIN ");
  ctx.WriteKeyWord("IF NOT UPDATING(");
  // UPDATING takes the column's name as a single-quoted literal, whatever
  // the string flags.
  ctx.WriteQuoted(FieldName->Name.O(), '\'');
  ctx.WritePlain(") THEN :NEW.");
  if (Status st = FieldName->Restore(ctx); !st.ok()) return st;
  ctx.WriteKeyWord(" := CURRENT_TIMESTAMP(");
  ctx.WritePlain(std::to_string(Precision));
  ctx.WritePlain("); END IF; END;");
  return Status::OK();
}

Status DropTriggerStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP TRIGGER ");
  ctx.WriteKeyWord("IF EXISTS ");
  if (Status st = RestoreChild(TriggerName, ctx, "DropTriggerStmt.TriggerName"); !st.ok()) {
    return Annotate(std::move(st), "An error occurred while restoring DropTriggerStmt.TriggerName");
  }
  ctx.WritePlain(";");
  return Status::OK();
}

Status CreateSequenceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  ctx.WriteKeyWord("SEQUENCE ");
  if (Status st = RestoreChild(Name, ctx, "CreateSequenceStmt.Name"); !st.ok()) {
    return Annotate(std::move(st), "An error occurred while create CreateSequenceStmt.Name");
  }
  for (std::size_t i = 0; i < SeqOptions.size(); i++) {
    ctx.WritePlain(" ");
    Status st = SeqOptions[i] == nullptr ? Absent("CreateSequenceStmt.SeqOptions")
                                         : SeqOptions[i]->Restore(ctx);
    if (!st.ok()) {
      return Annotatef(std::move(st),
                       "An error occurred while splicing CreateSequenceStmt SequenceOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
