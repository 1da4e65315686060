// Builders of the CALL, LOCK TABLE, UNLOCK TABLES and ALTER INDEX rules that
// both SQL grammars share, over a tree-traits row T (the tree's node types
// and the reader of its hint cells) and the grammar's parser object P. Each
// grammar instantiates UtilityBuilders once and names its members for its
// actions.
#pragma once

#include <cstdint>
#include <variant>

#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/lexer/cells.h"
#include "common/lexer/sym_type.h"
#include "common/model/model.h"

// The tree-traits row of a tree whose node types live in namespace ns: the
// body of the row struct (the tree defines HintsIn, the hint list of a
// TableOptimizerHintsOpt cell).
#define QUORIN_UTILITY_TREE_ROW(ns)                                                 \
  using FuncCallExpr = ns::FuncCallExpr;                                            \
  using RowExpr = ns::RowExpr;                                                      \
  using CallStmt = ns::CallStmt;                                                    \
  using LockTable = ns::LockTable;                                                  \
  using LockTableStmt = ns::LockTableStmt;                                          \
  using WaitOrNowaitClause = ns::WaitOrNowaitClause;                                \
  using UnlockTablesStmt = ns::UnlockTablesStmt;                                    \
  using AlterIndexStmt = ns::AlterIndexStmt;                                        \
  using AlterIndexOptionType = ns::AlterIndexOptionType;                            \
  static constexpr ns::FuncCallExprType kGenericCall = ns::FuncCallExprTypeGeneric; \
  static ::quorin::common::ast::List<ns::TableOptimizerHint*> HintsIn(              \
      const ::quorin::common::lexer::yySymType& v);

// The builders under their own names in a grammar's namespace, for its
// actions; U is the grammar's UtilityBuilders instance.
#define QUORIN_UTILITY_BUILDER_NAMES(U)                                \
  inline constexpr auto NewProcedureCall = &U::NewProcedureCall;       \
  inline constexpr auto NewCallStmt = &U::NewCallStmt;                 \
  inline constexpr auto NewLockTableList = &U::NewLockTableList;       \
  inline constexpr auto NewWaitClause = &U::NewWaitClause;             \
  inline constexpr auto NewLockTableStmt = &U::NewLockTableStmt;       \
  inline constexpr auto NewUnlockTablesStmt = &U::NewUnlockTablesStmt; \
  inline constexpr auto NewAlterIndexStmt = &U::NewAlterIndexStmt;

namespace quorin::common::lexer {

template <class T, class P>
struct UtilityBuilders {
  static void setStatement(yySymType& out, ast::StmtNode* s) {
    reset(out);
    out.statement = s;
  }

  static CIStrPro nameOf(P& p, const yySymType& id) {
    return CIStrProIn(p.GetArena(), id.ident, id.doubleQuoted);
  }

  static int64_t numberIn(const yySymType& v) {
    const auto* i = std::get_if<int64_t>(&v.item.v);
    return i ? *i : 0;
  }

  // ---- CALL ----

  // A procedure by name, in a schema when written, each keeping its quoting;
  // args is the list in parentheses, when written (none gives no arguments).
  static void NewProcedureCall(P& p, yySymType& out, const yySymType* schema, const yySymType& name,
                               const yySymType* args) {
    Arena& a = p.GetArena();
    auto* f = a.template New<typename T::FuncCallExpr>();
    f->Tp = T::kGenericCall;
    if (schema != nullptr) f->Schema = nameOf(p, *schema);
    f->FnName = CIStrIn(a, name.ident);
    f->FnNameQuoted = name.doubleQuoted;
    if (args != nullptr) {
      if (auto* row = NodeIn<typename T::RowExpr>(*args)) f->Args = row->Values;
    }
    int d = args ? args->depth : 0;
    reset(out);
    out.expr = f;
    out.depth = d;
  }

  static void NewCallStmt(P& p, yySymType& out, const yySymType& call) {
    auto* s = p.GetArena().template New<typename T::CallStmt>();
    s->Procedure = static_cast<typename T::FuncCallExpr*>(call.expr);
    setStatement(out, s);
  }

  // ---- LOCK TABLE and UNLOCK TABLES ----

  // The tables, carried in a bare LOCK TABLE; list is null for the first.
  static void NewLockTableList(P& p, yySymType& out, const yySymType* list, const yySymType& name) {
    Arena& a = p.GetArena();
    typename T::LockTableStmt* c = list ? NodeIn<typename T::LockTableStmt>(*list) : nullptr;
    if (c == nullptr) c = a.template New<typename T::LockTableStmt>();
    auto* t = a.template New<typename T::LockTable>();
    t->Table = NodeIn<ast::TableName>(name);
    c->LockTables.push_back(a, t);
    reset(out);
    out.item = ItemOf(c);
  }

  // NOWAIT, WAIT secs (its number taken as unsigned) or neither.
  static void NewWaitClause(P& p, yySymType& out, model::WaitOrNowaitType t,
                            const yySymType* secs) {
    auto* w = p.GetArena().template New<typename T::WaitOrNowaitClause>();
    w->WaitOrNotType = t;
    if (secs != nullptr) {
      if (const auto* i = std::get_if<int64_t>(&secs->item.v))
        w->WaitSec = static_cast<uint64_t>(*i);
      if (const auto* u = std::get_if<uint64_t>(&secs->item.v)) w->WaitSec = *u;
    }
    reset(out);
    out.item = ItemOf(w);
  }

  static void NewLockTableStmt(P& p, yySymType& out, const yySymType& hints,
                               const yySymType& tables, const yySymType& mode,
                               const yySymType& wait) {
    auto* s = p.GetArena().template New<typename T::LockTableStmt>();
    s->TableHints = T::HintsIn(hints);
    if (auto* c = NodeIn<typename T::LockTableStmt>(tables)) s->LockTables = c->LockTables;
    s->Mode = static_cast<model::LockTableMode>(numberIn(mode));
    s->WaitOrNot = NodeIn<typename T::WaitOrNowaitClause>(wait);
    setStatement(out, s);
  }

  static void NewUnlockTablesStmt(P& p, yySymType& out) {
    setStatement(out, p.GetArena().template New<typename T::UnlockTablesStmt>());
  }

  // ---- ALTER INDEX ----

  // RENAME TO newName (given) or the option the option cell carries (null
  // for none).
  static void NewAlterIndexStmt(P& p, yySymType& out, const yySymType& hints,
                                const yySymType* schema, const yySymType& name,
                                const yySymType* newName, const yySymType* option) {
    auto* s = p.GetArena().template New<typename T::AlterIndexStmt>();
    s->TableHints = T::HintsIn(hints);
    if (schema != nullptr) s->Schema = nameOf(p, *schema);
    s->OldIndexName = nameOf(p, name);
    if (newName != nullptr) s->NewIndexName = nameOf(p, *newName);
    if (option != nullptr) {
      s->AlterIndexOption = static_cast<typename T::AlterIndexOptionType>(numberIn(*option));
    }
    setStatement(out, s);
  }
};

}  // namespace quorin::common::lexer
