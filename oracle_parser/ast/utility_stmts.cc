#include "oracle_parser/ast/utility_stmts.h"

namespace quorin::oracle_parser::ast {

namespace {

// A savepoint name as written when it is a plain name, else in double quotes,
// so that no text of the name can end the statement or open a comment.
void writeSavepointName(RestoreCtx& ctx, std::string_view name) {
  bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) {
    auto b = static_cast<unsigned char>(c);
    bool word = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                b == '_' || b == '$' || b >= 0x80;
    if (!word) {
      plain = false;
      break;
    }
  }
  if (plain) {
    ctx.WritePlain(name);
  } else {
    ctx.WriteQuoted(name, '"');
  }
}

}  // namespace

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

Status CommitStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("COMMIT");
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

}  // namespace quorin::oracle_parser::ast
