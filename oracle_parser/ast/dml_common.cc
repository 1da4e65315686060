// What the Oracle tree's data-changing statements print their own way.
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

Status PrintTraits::RestoreStmtHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                                     std::string_view stmt, std::string_view) {
  return RestoreTableHints(ctx, hints, stmt);
}

// The Go-style type name of a node that can stand where rows come from
// ("*ast.DeleteStmt").
std::string_view PrintTraits::ResultSetTypeName(const Node* n) {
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
