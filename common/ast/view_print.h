// Printing of CREATE VIEW, which the parser trees and the PostgreSQL tree
// share.
#pragma once

#include <cstddef>

#include "common/ast/node.h"
#include "common/errors/errors.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// CREATE [OR REPLACE] [options] VIEW name [(columns)] AS query [WITH READ
// ONLY | WITH CHECK OPTION] of a node of the view shape; the options
// (FORCE or NOFORCE, then the edition words) only for a tree that prints them
// (WithOptions).
template <bool WithOptions, class V>
Status RestoreCreateView(const V& s, RestoreCtx& ctx) {
  using Restriction = decltype(s.SubQueryRestriction);
  ctx.WriteKeyWord("CREATE ");
  if (s.OrReplace) ctx.WriteKeyWord("OR REPLACE ");
  if constexpr (WithOptions) {
    using Force = decltype(s.ForceOption);
    using Edition = decltype(s.EditionOption);
    if (s.ForceOption == Force::YesForce) ctx.WriteKeyWord("FORCE ");
    if (s.ForceOption == Force::NoForce) ctx.WriteKeyWord("NOFORCE ");
    switch (s.EditionOption) {
      case Edition::Editioning:
        ctx.WriteKeyWord("EDITIONING ");
        break;
      case Edition::Editionable:
        ctx.WriteKeyWord("EDITIONABLE ");
        break;
      case Edition::EditionableEditioning:
        ctx.WriteKeyWord("EDITIONABLE EDITIONING ");
        break;
      case Edition::Noneditionable:
        ctx.WriteKeyWord("NONEDITIONABLE ");
        break;
      default:
        break;
    }
  }
  ctx.WriteKeyWord("VIEW ");
  if (Status st = RestoreChild(s.ViewName, ctx, "CreateViewStmt.ViewName"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateViewStmt.ViewName");
  }
  for (std::size_t i = 0; i < s.Cols.size(); i++) {
    ctx.WritePlain(i == 0 ? " (" : ",");
    ctx.WriteCiStr(s.Cols[i]);
  }
  if (!s.Cols.empty()) ctx.WritePlain(")");
  ctx.WriteKeyWord(" AS ");
  if (Status st = RestoreChild(s.Select, ctx, "CreateViewStmt.Select"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateViewStmt.Select");
  }
  if (s.SubQueryRestriction == Restriction::WithReadOnly) ctx.WriteKeyWord(" WITH READ ONLY");
  if (s.SubQueryRestriction == Restriction::WithCheckOption) {
    ctx.WriteKeyWord(" WITH CHECK OPTION");
  }
  return Status::OK();
}

}  // namespace quorin::common::ast::print
