#include "mysql_parser/oracle_parser/ast/plsql.h"

#include <array>

#include "common/errors/errors.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

constexpr std::array<std::string_view, 16> alterIndexOptions = {
    "",
    " COMPILE",
    " UNUSABLE",
    " UNUSABLE ONLINE",
    " UNUSABLE DEFERRED INVALIDATION",
    " UNUSABLE IMMEDIATE INVALIDATION",
    " UNUSABLE ONLINE DEFERRED INVALIDATION",
    " UNUSABLE ONLINE IMMEDIATE INVALIDATION",
    " VISIBLE",
    " INVISIBLE",
    " MONITORING",
    " NOMONITORING",
    " UPDATE BLOCK REFERENCES",
    " ENABLE",
    " DISABLE",
    " REBUILD",
};

}  // namespace

Status AlterIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore AlterIndexStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WriteKeyWord("INDEX ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (!OldIndexName.O.empty()) ctx.WriteCiStr(OldIndexName);
  if (!NewIndexName.O.empty()) {
    ctx.WriteKeyWord(" RENAME TO ");
    ctx.WriteCiStr(NewIndexName);
  }
  if (AlterIndexOption >= 0 &&
      static_cast<std::size_t>(AlterIndexOption) < alterIndexOptions.size()) {
    ctx.WriteKeyWord(alterIndexOptions[static_cast<std::size_t>(AlterIndexOption)]);
  }
  return Status::OK();
}

Status IntoClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(IntoClauseTp ? " INTO " : " BULK COLLECT INTO ");
  return Annotate(RestoreChild(IntoClauseFieldList, ctx, "IntoClause.IntoClauseFieldList"),
                  "An error occurred while restore IntoClause.IntoClauseFieldList");
}

Status ReturningClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(Returning ? " RETURNING " : " RETURN ");
  if (Status st = RestoreList(ExprList, ctx, ",", "ReturningClause.ExprList",
                              "An error occurred when restore ReturningClause.ExprList[%v]");
      !st.ok()) {
    return st;
  }
  if (DataItemFieldList == nullptr || DataItemFieldList->Fields.empty()) return Status::OK();
  ctx.WriteKeyWord(" INTO ");
  return RestoreList(DataItemFieldList->Fields, ctx, ",", "ReturningClause.Fields",
                     "An error occurred when restore ReturningClause.Fields[%v]");
}

Status ObjectName::Restore(RestoreCtx& ctx) {
  if (!ctx.Flags.HasWithoutSchemaNameFlag() && !Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (!Name.O.empty() && !ctx.Flags.HasWithoutTableNameFlag()) ctx.WriteCiStr(Name);
  if (!ColumnName.O.empty()) {
    ctx.WritePlain(".");
    ctx.WriteCiStr(ColumnName);
  }
  return Status::OK();
}

Status VariableValue::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case DeclareOptDefaultTypeDefault:
      ctx.WriteKeyWord(" DEFAULT ");
      break;
    case DeclareOptDefaultTypeAssignmentEq:
      ctx.WriteKeyWord(" := ");
      break;
    default:
      return Status(common::errors::New("VariableValue has an error while matching"));
  }
  return Annotate(RestoreChild(Value, ctx, "VariableValue.Value"),
                  "An error occurred while restore VariableValue.Expr");
}

Status InvokerRightsClause::Restore(RestoreCtx& ctx) {
  if (AuthIdOption == AuthIdCurrentUser) {
    ctx.WriteKeyWord("AUTHID CURRENT_USER ");
  } else if (AuthIdOption == AuthIdDefiner) {
    ctx.WriteKeyWord("AUTHID DEFINER ");
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
