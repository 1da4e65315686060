/*
 * Turns view, trigger and sequence statement nodes back into SQL text. Each Restore appends its
 * pieces in order to the caller's RestoreCtx and lets child nodes write themselves in between, so
 * call order is output order. The first failing child ends the method with its status, and nothing
 * here takes back the text already written.
 */
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"

#include <string>

#include "common/ast/view_print.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status CreateViewStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreCreateView<true>(*this, ctx);
}

Status CreateTriggerStmt::Restore(RestoreCtx& ctx) {
  // Checked before any output because the column is dereferenced directly below, without
  // RestoreChild.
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
  // With column c and Precision 6 the body reads, identifier quoting aside: IF NOT UPDATING('c')
  // THEN :NEW.c := CURRENT_TIMESTAMP(6); END IF; END;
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
  // Each option brings its own leading space, so an empty list leaves no trailing blank after the
  // name.
  for (std::size_t i = 0; i < SeqOptions.size(); i++) {
    ctx.WritePlain(" ");
    // A null entry becomes an error instead of a dereference; the reported index is zero-based, so
    // a bad second option shows as [1].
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
