#include "oracle_parser/ast/utility_stmts.h"

#include "common/ast/ddl_print.h"
#include "common/ast/shapes/utility_restore.h"

namespace quorin::oracle_parser::ast {

using common::ast::AnnotateRestore;
using common::ast::RestoreChildAnnotated;

namespace {

// A savepoint name through the name writer, which quotes one that is no
// plain identifier of the target; the empty name in double quotes.
void writeSavepointName(RestoreCtx& ctx, std::string_view name) {
  if (name.empty() && !ctx.Flags.HasNameDoubleQuotesFlag() && !ctx.Flags.HasNameBackQuotesFlag()) {
    ctx.WriteQuoted(name, '"');
  } else {
    ctx.WriteName(name);
  }
}

}  // namespace

Status ExplainStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreExplainStmt(*this, ctx);
}

Status BeginStmt::Restore(RestoreCtx& ctx) {
  if (!Mode.empty()) {
    ctx.WriteKeyWord("BEGIN ");
    ctx.WriteKeyWord(Mode);
    return Status::OK();
  }
  if (ReadOnly) {
    ctx.WriteKeyWord("START TRANSACTION READ ONLY");
    if (AsOf != nullptr) {
      ctx.WriteKeyWord(" ");
      return AsOf->Restore(ctx);
    }
    return Status::OK();
  }
  if (CausalConsistencyOnly) {
    ctx.WriteKeyWord("START TRANSACTION WITH CAUSAL CONSISTENCY ONLY");
    return Status::OK();
  }
  ctx.WriteKeyWord("START TRANSACTION");
  return Status::OK();
}

QUORIN_UTILITY_PRINTERS()

Status RollbackStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ROLLBACK");
  if (!SavepointName.empty()) {
    ctx.WriteKeyWord(" TO ");
    if (HasSavePoint) ctx.WriteKeyWord("SAVEPOINT ");
    writeSavepointName(ctx, SavepointName);
  }
  return Status::OK();
}

Status SavepointStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("SAVEPOINT ");
  writeSavepointName(ctx, Name);
  return Status::OK();
}

Status ReleaseSavepointStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("RELEASE SAVEPOINT ");
  writeSavepointName(ctx, Name);
  return Status::OK();
}

Status VariableAssignment::Restore(RestoreCtx& ctx) {
  if (IsGuassDB) {
    ctx.WritePlain("SCHEMA ");
    ctx.WriteQuoted(Name, '\'');
    return Status::OK();
  }
  return common::ast::print::RestoreSetVariable(*this, ctx);
}

Status AlterIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER ");
  if (Status st = RestoreTableHints(ctx, TableHints, "AlterIndexStmt"); !st.ok()) return st;
  ctx.WriteKeyWord("INDEX ");
  common::ast::print::RestoreAlterIndexTarget(*this, ctx);
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
