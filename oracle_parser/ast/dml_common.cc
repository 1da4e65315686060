#include "oracle_parser/ast/dml_common.h"

#include "common/errors/errors.h"

namespace quorin::oracle_parser::ast {

Status RestorePriority(RestoreCtx& ctx, common::dbbase::PriorityEnum p) {
  if (Status st = common::dbbase::Restore(&p, ctx); !st.ok()) return AddStack(std::move(st));
  if (p != common::dbbase::NoPriority) ctx.WritePlain(" ");
  return Status::OK();
}

Status RestoreRows(RestoreCtx& ctx, const List<List<ExprNode*>>& rows, std::size_t first,
                   std::size_t end, std::string_view where, std::string_view elemFormat) {
  for (std::size_t i = first; i < end && i < rows.size(); i++) {
    if (i > first) ctx.WritePlain(",");
    ctx.WritePlain("(");
    const List<ExprNode*>& row = rows[i];
    for (std::size_t j = 0; j < row.size(); j++) {
      if (j > 0) ctx.WritePlain(",");
      if (Status st = RestoreChild(row[j], ctx, where); !st.ok()) {
        return Status(common::errors::Annotatef(st.error(), elemFormat, static_cast<int64_t>(i),
                                                static_cast<int64_t>(j)));
      }
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

Status RestoreColumnList(RestoreCtx& ctx, const List<ColumnName*>& cols, std::string_view where,
                         std::string_view elemFormat) {
  ctx.WritePlain(" (");
  if (Status st = RestoreList(cols, ctx, ",", where, elemFormat); !st.ok()) return st;
  ctx.WritePlain(")");
  return Status::OK();
}

std::string_view ResultSetTypeName(const Node* n) {
  if (n == nullptr) return "<nil>";
  if (n->Kind() == common::ast::TableName::kKind) return "*ast.TableName";
  if (common::ast::TreeOf(n->Kind()) != TreeId::Oracle) return "ast.Node";
  switch (n->Kind() & 0x0FFF) {
    case kSelectStmt:
      return "*ast.SelectStmt";
    case kSetOprStmt:
      return "*ast.SetOprStmt";
    case kInsertStmt:
      return "*ast.InsertStmt";
    case kDeleteStmt:
      return "*ast.DeleteStmt";
    case kUpdateStmt:
      return "*ast.UpdateStmt";
    case kJoin:
      return "*ast.Join";
    case kTableSource:
      return "*ast.TableSource";
    case kSubqueryExpr:
      return "*ast.SubqueryExpr";
    default:
      return "ast.Node";
  }
}

}  // namespace quorin::oracle_parser::ast
