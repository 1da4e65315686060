// Printing of the PL/SQL-side nodes both parser trees have: INTO, RETURNING,
// declared defaults and object names.
//
// As expr_print.h: each tree's node calls the template here with itself and
// its PrintTraits, which say where the trees print differently:
//   kObjectNameNeedsName  a schema or column without the name part fails
#pragma once

#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

template <class N>
Status RestoreIntoClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord(n.IntoClauseTp ? " INTO " : " BULK COLLECT INTO ");
  return Annotate(RestoreChild(n.IntoClauseFieldList, ctx, "IntoClause.IntoClauseFieldList"),
                  "An error occurred while restore IntoClause.IntoClauseFieldList");
}

template <class N>
Status RestoreReturningClause(N& n, RestoreCtx& ctx) {
  ctx.WriteKeyWord(n.Returning ? " RETURNING " : " RETURN ");
  if (Status st = RestoreList(n.ExprList, ctx, ",", "ReturningClause.ExprList",
                              "An error occurred when restore ReturningClause.ExprList[%v]");
      !st.ok()) {
    return st;
  }
  if (n.DataItemFieldList == nullptr || n.DataItemFieldList->Fields.empty()) return Status::OK();
  ctx.WriteKeyWord(" INTO ");
  return RestoreList(n.DataItemFieldList->Fields, ctx, ",", "ReturningClause.Fields",
                     "An error occurred when restore ReturningClause.Fields[%v]");
}

template <class N>
Status RestoreVariableValue(N& n, RestoreCtx& ctx) {
  using T = decltype(n.Tp);
  switch (n.Tp) {
    case T::DeclareOptDefaultTypeDefault:
      ctx.WriteKeyWord(" DEFAULT ");
      break;
    case T::DeclareOptDefaultTypeAssignmentEq:
      ctx.WriteKeyWord(" := ");
      break;
    default:
      return Status(errors::New("VariableValue has an error while matching"));
  }
  return Annotate(RestoreChild(n.Value, ctx, "VariableValue.Value"),
                  "An error occurred while restore VariableValue.Expr");
}

template <class Tree, class N>
Status RestoreObjectName(N& n, RestoreCtx& ctx) {
  const bool schema = !ctx.Flags.HasWithoutSchemaNameFlag() && !n.Schema.O.empty();
  const bool name = !n.Name.O.empty() && !ctx.Flags.HasWithoutTableNameFlag();
  const bool column = !n.ColumnName.O.empty();
  if constexpr (Tree::kObjectNameNeedsName) {
    if ((schema || column) && !name) return NotSupported("对象名的名称部分为空");
  }
  if (schema) {
    ctx.WriteCiStr(n.Schema);
    ctx.WritePlain(".");
  }
  if (name) ctx.WriteCiStr(n.Name);
  if (column) {
    ctx.WritePlain(".");
    ctx.WriteCiStr(n.ColumnName);
  }
  return Status::OK();
}

}  // namespace quorin::common::ast::print
