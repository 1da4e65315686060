// Printing of the SHOW forms both parser trees have; each tree prints its own
// further forms and calls RestoreShowForm for the rest, after "SHOW ".
//
// As expr_print.h: the tree's PrintTraits say where the trees differ:
//   kShowRolesWhenListed     SHOW GRANTS ... USING prints for roles that are
//                            there even when the list was not written
//   kShowTableAbsentByForm   an absent table of SHOW CREATE VIEW is reported as
//                            "ShowStmt.VIEW" (else as "ShowStmt.Table")
#pragma once

#include <cstddef>
#include <string_view>

#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// " LIKE pattern" or " WHERE condition", when there is one.
template <class N>
Status RestoreShowFilter(N& n, RestoreCtx& ctx) {
  if (n.Pattern != nullptr && n.Pattern->Pattern != nullptr) {
    ctx.WriteKeyWord(" LIKE ");
    return AnnotateRestore(n.Pattern->Pattern->Restore(ctx), "ShowStmt.Pattern");
  }
  if (n.Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    return AnnotateRestore(n.Where->Restore(ctx), "ShowStmt.Where");
  }
  return Status::OK();
}

// The table, annotated with where ("ShowStmt.VIEW"); an absent one is
// Absent(absent).
template <class N>
Status RestoreShowTable(N& n, RestoreCtx& ctx, std::string_view where,
                        std::string_view absent = "ShowStmt.Table") {
  return AnnotateRestore(RestoreChild(n.Table, ctx, absent), where);
}

template <class N>
void RestoreShowInDatabase(const N& n, RestoreCtx& ctx) {
  if (!n.DBName.empty()) {
    ctx.WriteKeyWord(" IN ");
    ctx.WriteName(n.DBName);
  }
}

template <class Tree, class N>
Status RestoreShowForm(N& n, RestoreCtx& ctx) {
  using T = decltype(n.Tp);
  switch (n.Tp) {
    case T::ShowDatabases:
      ctx.WriteKeyWord("DATABASES");
      break;
    case T::ShowTables:
      if (n.Full) ctx.WriteKeyWord("FULL ");
      ctx.WriteKeyWord("TABLES");
      RestoreShowInDatabase(n, ctx);
      break;
    case T::ShowColumns:
      if (n.Full) ctx.WriteKeyWord("FULL ");
      ctx.WriteKeyWord("COLUMNS");
      if (n.Table != nullptr) {
        ctx.WriteKeyWord(" IN ");
        if (Status st = RestoreShowTable(n, ctx, "ShowStmt.Table"); !st.ok()) return st;
      }
      RestoreShowInDatabase(n, ctx);
      break;
    case T::ShowWarnings:
      ctx.WriteKeyWord("WARNINGS");
      break;
    case T::ShowCharset:
      ctx.WriteKeyWord("CHARSET");
      break;
    case T::ShowVariables:
    case T::ShowStatus:
      ctx.WriteKeyWord(n.GlobalScope ? "GLOBAL " : "SESSION ");
      ctx.WriteKeyWord(n.Tp == T::ShowVariables ? "VARIABLES" : "STATUS");
      break;
    case T::ShowCollation:
      ctx.WriteKeyWord("COLLATION");
      break;
    case T::ShowCreateTable:
      ctx.WriteKeyWord("CREATE TABLE ");
      return RestoreShowTable(n, ctx, "ShowStmt.Table");
    case T::ShowCreateView:
      ctx.WriteKeyWord("CREATE VIEW ");
      return RestoreShowTable(n, ctx, "ShowStmt.VIEW",
                              Tree::kShowTableAbsentByForm ? "ShowStmt.VIEW" : "ShowStmt.Table");
    case T::ShowGrants:
      ctx.WriteKeyWord("GRANTS");
      if (n.User != nullptr) {
        ctx.WriteKeyWord(" FOR ");
        if (Status st = n.User->Restore(ctx); !st.ok()) return AnnotateRestore(st, "ShowStmt.User");
      }
      if (n.RolesPresent || (Tree::kShowRolesWhenListed && !n.Roles.empty())) {
        ctx.WriteKeyWord(" USING ");
        for (std::size_t i = 0; i < n.Roles.size(); i++) {
          if (i > 0) ctx.WritePlain(", ");
          Status st = n.Roles[i] == nullptr ? Absent("ShowStmt.Roles") : n.Roles[i]->Restore(ctx);
          if (!st.ok()) return AnnotateRestore(std::move(st), "ShowStmt.User");
        }
      }
      return Status::OK();
    case T::ShowIndex:
      ctx.WriteKeyWord("INDEX IN ");
      if (Status st = RestoreShowTable(n, ctx, "ShowStmt.Table"); !st.ok()) return st;
      break;
    case T::ShowCreateDatabase:
      ctx.WriteKeyWord("CREATE DATABASE ");
      if (n.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
      ctx.WriteName(n.DBName);
      return Status::OK();
    case T::ShowPrivileges:
      ctx.WriteKeyWord("PRIVILEGES");
      return Status::OK();
    case T::ShowErrors:
      ctx.WriteKeyWord("ERRORS");
      break;
    default:
      return Status(errors::New("Unknown ShowStmt type"));
  }
  return RestoreShowFilter(n, ctx);
}

}  // namespace quorin::common::ast::print
