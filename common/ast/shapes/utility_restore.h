// The Restore of the utility statement shapes (utility.h) that the trees
// print alike, in a source file of the tree's namespace: COMMIT, USE, SET and
// DO; and BEGIN / START TRANSACTION and SAVEPOINT of the MySQL trees.
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/ast/shapes/utility.h"

namespace quorin::common::ast::print {

// One SET item: [@@GLOBAL. | @@SESSION. | @]name=value, NAMES value or
// CHARSET value (names are the markers "SetNAMES" and "SetCharset"), then
// [COLLATE x].
template <class N>
Status RestoreSetVariable(const N& n, format::RestoreCtx& ctx) {
  const bool names = n.Name == "SetNAMES";
  const bool charset = n.Name == "SetCharset";
  if (n.IsSystem) {
    ctx.WritePlain("@@");
    ctx.WriteKeyWord(n.IsGlobal ? "GLOBAL" : "SESSION");
    ctx.WritePlain(".");
  } else if (!names && !charset) {
    ctx.WriteKeyWord("@");
  }
  if (names) {
    ctx.WriteKeyWord("NAMES ");
  } else if (charset) {
    ctx.WriteKeyWord("CHARSET ");
  } else {
    ctx.WriteName(n.Name);
    ctx.WritePlain("=");
  }
  if (Status st = RestoreChildAnnotated(n.Value, ctx, "VariableAssignment.Value"); !st.ok()) {
    return st;
  }
  if (n.ExtendValue == nullptr) return Status::OK();
  ctx.WriteKeyWord(" COLLATE ");
  return AnnotateRestore(n.ExtendValue->Restore(ctx), "VariableAssignment.ExtendValue");
}

// EXPLAIN [ANALYZE] [FORMAT = 'f'] statement; FORMAT is left out only for
// ANALYZE with the ROW format (any letter case).
template <class N>
Status RestoreExplainStmt(const N& n, format::RestoreCtx& ctx) {
  auto rowFormat = [](std::string_view f) {
    if (f.size() != 3) return false;
    for (std::size_t i = 0; i < 3; i++) {
      char c = f[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != "row"[i]) return false;
    }
    return true;
  };
  ctx.WriteKeyWord("EXPLAIN ");
  if (n.Analyze) ctx.WriteKeyWord("ANALYZE ");
  if (!n.Analyze || !rowFormat(n.Format)) {
    ctx.WriteKeyWord("FORMAT ");
    ctx.WritePlain("= ");
    ctx.WriteString(n.Format);
    ctx.WritePlain(" ");
  }
  return AnnotateRestore(RestoreChild(n.Stmt, ctx, "ExplainStmt.Stmt"), "ExplainStmt.Stmt");
}

}  // namespace quorin::common::ast::print

// clang-format off
#define QUORIN_UTILITY_PRINTERS() \
  Status CommitStmt::Restore(RestoreCtx& ctx) { \
    ctx.WriteKeyWord("COMMIT"); \
    return Status::OK(); \
  } \
  Status UseStmt::Restore(RestoreCtx& ctx) { \
    ctx.WriteKeyWord("USE "); \
    ctx.WriteName(DBName); \
    return Status::OK(); \
  } \
  Status SetStmt::Restore(RestoreCtx& ctx) { \
    ctx.WriteKeyWord("SET "); \
    return RestoreList(Variables, ctx, ", ", "SetStmt.Variables", \
                       "An error occurred while restore SetStmt.Variables[%d]"); \
  } \
  Status DoStmt::Restore(RestoreCtx& ctx) { \
    ctx.WriteKeyWord("DO "); \
    return RestoreList(Exprs, ctx, ", ", "DoStmt.Exprs", \
                       "An error occurred while restore DoStmt.Exprs[%d]"); \
  }
#define QUORIN_MYSQL_TRANSACTION_PRINTERS() \
  Status BeginStmt::Restore(RestoreCtx& ctx) { \
    if (!Mode.empty()) { \
      if (Status st = CheckBareWord(Mode, "BeginStmt.Mode"); !st.ok()) return st; \
      ctx.WriteKeyWord("BEGIN "); \
      ctx.WriteKeyWord(Mode); \
    } else { \
      ctx.WriteKeyWord(ReadOnly ? "START TRANSACTION READ ONLY" : "START TRANSACTION"); \
    } \
    return Status::OK(); \
  } \
  Status SavepointStmt::Restore(RestoreCtx& ctx) { \
    ctx.WriteKeyWord("SAVEPOINT "); \
    ctx.WriteName(Name); \
    return Status::OK(); \
  }
// clang-format on
