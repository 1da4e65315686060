// The PL/SQL converter: a parsed PL/SQL unit rebuilt for an Oracle-family
// target. Expressions, types and embedded SQL go through the Oracle to
// Oracle-family converter; the skeleton is rebuilt node by node in the
// request arena. The first failure ends the conversion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/plconvert/remove_tablespace.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"
#include "oracle_parser/plsql/plpgsqltree/plpgstatement.h"

namespace quorin::oracle_parser::convert2oracle::plconvert {

namespace tree = oracle_parser::plsql::plpgsqltree;
using common::ast::List;
using convert::FuncConverterVisitor;

// How deep dynamic PL/SQL may nest inside dynamic PL/SQL (the top unit is
// level 0); one level more fails the conversion.
inline constexpr int kMaxDynamicSqlDepth = 8;

struct ConvertorContext {
  int32_t SourceDialectCode = 0;
  int32_t TargetDialectCode = 0;
  uint64_t DbTxHandler = 0;
  // Filled in by Convert.
  std::string SourceDialect;
  std::string TargetDialect;
};

class PlSqlConvertor {
 public:
  // New nodes and texts are made in arena; context may be null (Convert then fails).
  PlSqlConvertor(common::Arena& arena, ConvertorContext* context)
      : arena_(&arena), Context(context) {}

  // The converted unit; a statement without AST comes back as it is.
  Result<tree::PLpgStatement> Convert(const tree::PLpgStatement& stmt);

  // ---- units and statements ----
  Result<tree::Block*> convertBlock(tree::Block* b);
  Result<tree::Statement*> convertCreateFunction(tree::CreateFunctionStmt* f);
  Result<tree::PlsqlPackageBodySource*> convertPackageBody(tree::PlsqlPackageBodySource* src);
  Result<tree::CreateTriggerStmt*> convertCreateTrigger(tree::CreateTriggerStmt* t);
  Result<tree::Statement*> convertDecls(tree::Statement* d);
  Result<tree::Declaration*> convertDeclaration(tree::Declaration* d);
  Result<common::ast::ExprNode*> convertDeclarationExpr(common::ast::ExprNode* e);
  Result<tree::CursorDeclaration*> convertCursorDeclaration(tree::CursorDeclaration* d);
  Result<tree::Statement*> convertPLStmt(tree::Statement* s);
  Result<tree::ForLoopControl*> convertForLoopControl(tree::ForLoopControl* c);
  Result<tree::Exception*> convertException(tree::Exception* e);

  // ---- embedded and dynamic SQL ----
  Result<common::ast::Node*> convertStmt(common::ast::Node* n);
  Result<tree::Execute*> convertExecute(tree::Execute* e);
  // The converted text; it lives in the request arena.
  Result<std::string_view> convertStmtStr(std::string_view sql);
  Result<std::string_view> convertStmtPLStr(std::string_view plsql);
  Result<tree::DynamicExecute*> convertDynamicExecute(tree::DynamicExecute* e);
  // An expression kept as text (a CASE branch, a call argument) converted
  // and printed for the target; a text that is no SQL expression stays.
  Result<std::string_view> convertExprText(std::string_view text);

  common::Arena& A() const { return *arena_; }
  FuncConverterVisitor& Vis() { return *funcVis; }

 private:
  Result<common::ast::ExprNode*> expr(common::ast::ExprNode* e);
  Result<List<tree::Statement*>> stmts(const List<tree::Statement*>& in);
  template <class T>
  Result<T*> stmtsInto(T* out, List<tree::Statement*> T::*member, const List<tree::Statement*>& in);
  // Kept out of convertPLStmt so that its frame, one per nesting level, stays small.
  [[gnu::noinline]] Result<tree::Statement*> convertControl(tree::Statement* s);
  [[gnu::noinline]] Result<tree::Statement*> convertLoops(tree::Statement* s);
  [[gnu::noinline]] Result<tree::Statement*> convertSimple(tree::Statement* s);
  [[gnu::noinline]] Result<tree::Statement*> convertLeaf(tree::Statement* s);

  common::Arena* arena_;

 public:
  ConvertorContext* Context;
  // The conversion state; made by Convert (a nested Convert replaces it).
  std::optional<FuncConverterVisitor> funcVis;

 private:
  int dynamicDepth_ = 0;
};

// The PL/SQL text with the passwords of the SQL inside its single-quoted
// literals (EXECUTE IMMEDIATE texts) masked as well as those outside them.
std::string MaskPlsqlPasswords(std::string_view plsql);
// text (a message that quotes pieces of plsql, such as a parse error) with
// every password of plsql masked wherever it stands in text, those of the
// SQL inside its single-quoted literals too.
std::string MaskPlsqlSecretsOf(std::string_view text, std::string_view plsql);

// conv2DBString: the text as a single-quoted SQL string literal.
std::string conv2DBString(std::string_view text);

// The driver's entry: converts stmt for the context's target and prints the
// converted unit into a new, empty printing context.
Result<std::string> ConvertAndFormat(common::Arena& arena, ConvertorContext& ctx,
                                     const tree::PLpgStatement& stmt);

}  // namespace quorin::oracle_parser::convert2oracle::plconvert
