#include "oracle_parser/ast/ddl_comments.h"

#include "common/ast/ddl_print.h"

namespace quorin::oracle_parser::ast {

Status Restore(ObjectTypeType t, RestoreCtx& ctx) {
  return common::ast::print::RestoreObjectType(t, ObjectTypeConstraint, ctx);
}

Status CommentStmt::Restore(RestoreCtx& ctx) {
  return common::ast::print::RestoreCommentStmt<true>(
      *this, ctx, "An error occurred while restore CommentStmt.ast.Node");
}

Status ColumnComment::Restore(RestoreCtx&) { return Status::OK(); }

Status Comment::Restore(RestoreCtx& ctx) {
  constexpr std::string_view tableAnnot =
      "An error occurred while restore CreateTableStmt.TableName";
  if (TableComment != nullptr) {
    ctx.WriteKeyWord(";COMMENT ON TABLE ");
    if (Status st = RestoreChild(TableName, ctx, "Comment.TableName"); !st.ok()) {
      return Annotate(st, tableAnnot);
    }
    ctx.WriteKeyWord(" IS ");
    ctx.WriteString(TableComment->StrValue);
  }
  for (ast::ColumnComment* c : ColumnComment) {
    if (c == nullptr) return Absent("Comment.ColumnComment");
    ctx.WriteKeyWord(";COMMENT ON COLUMN ");
    if (Status st = RestoreChild(TableName, ctx, "Comment.TableName"); !st.ok()) {
      return Annotate(st, tableAnnot);
    }
    ctx.WriteKeyWord(".");
    if (Status st = RestoreChild(c->ColumnName, ctx, "ColumnComment.ColumnName"); !st.ok()) {
      return Annotate(st, "An error occurred while restore CreateTableStmt ColumnName");
    }
    ctx.WriteKeyWord(" IS ");
    ExprNode* text = c->Comment == nullptr ? nullptr : c->Comment->Expr;
    if (Status st = RestoreChild(text, ctx, "ColumnComment.Comment.Expr"); !st.ok()) {
      return Annotate(st, "An error occurred while restore ColumnName COMMENT Expr");
    }
  }
  for (CommentStmt* c : ConstraintComment) {
    ctx.WriteKeyWord(";");
    if (Status st = RestoreChild(c, ctx, "Comment.ConstraintComment"); !st.ok()) {
      return Annotate(st, "An error occurred while restore CreateTableStmt.ConstraintComment");
    }
  }
  return Status::OK();
}

Status SetIdentityInsertStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("SET IDENTITY_INSERT ");
  if (Table == nullptr) return common::errors::New("SetIdentityInsertStmt.Table is nil");
  if (Status st = Table->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restoring SetIdentityInsertStmt.Table");
  }
  ctx.WritePlain(" ");
  if (IdentityOn) {
    ctx.WriteKeyWord("ON");
    if (ReplaceNull) ctx.WriteKeyWord(" WITH REPLACE NULL");
  } else {
    ctx.WriteKeyWord("OFF");
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
