// The Restore of the utility statement shapes (utility.h) that the trees
// print alike, in a source file of the tree's namespace: COMMIT, USE, SET and
// DO; and BEGIN / START TRANSACTION and SAVEPOINT of the MySQL trees.
#pragma once

#include "common/ast/shapes/utility.h"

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
