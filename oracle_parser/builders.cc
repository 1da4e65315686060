#include "oracle_parser/builders.h"

#include "common/ast/table.h"
#include "common/cistr.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/builders_dml.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

void NoNodeToBuild(Parser& p) { p.Lexer().AppendError(ErrSyntax.GenWithStackByArgs()); }

common::ast::StmtNode* NewBeginStmt(Parser& p, bool readOnly) {
  return common::lexer::NewBeginStmt<ast::BeginStmt>(p, readOnly);
}

common::ast::StmtNode* NewBeginStmtAsOf(Parser& p, const yySymType& ts) {
  auto* n = p.GetArena().New<ast::BeginStmt>();
  n->ReadOnly = true;
  n->AsOf = p.GetArena().New<common::ast::AsOfClause>();
  n->AsOf->TsExpr = ts.expr;
  return n;
}

common::ast::StmtNode* NewCommitStmt(Parser& p) { return p.GetArena().New<ast::CommitStmt>(); }

common::ast::StmtNode* NewSavepointStmt(Parser& p, std::string_view name) {
  return common::lexer::NewNamedStmt<ast::SavepointStmt>(p, name);
}

common::ast::StmtNode* NewReleaseSavepointStmt(Parser& p, std::string_view name) {
  return common::lexer::NewNamedStmt<ast::ReleaseSavepointStmt>(p, name);
}

common::ast::StmtNode* NewExplainStmt(Parser& p, const yySymType& stmt, std::string_view format) {
  auto* n = p.GetArena().New<ast::ExplainStmt>();
  n->Stmt = stmt.statement;
  n->Format = format;
  return n;
}

common::ast::StmtNode* NewRenameTableStmt(Parser& p, const yySymType& hints,
                                          const yySymType& oldName, const yySymType& newName) {
  auto* n = p.GetArena().New<ast::RenameTableStmt>();
  n->TableHints = HintsIn(hints);
  n->OldName = common::CIStrProIn(p.GetArena(), oldName.ident, oldName.doubleQuoted);
  n->NewName = common::CIStrProIn(p.GetArena(), newName.ident, newName.doubleQuoted);
  return n;
}

}  // namespace quorin::oracle_parser
