/*
 * Turns a parsed PL/SQL statement into its form for a target dialect and, through
 * ConvertAndFormat, into text. Convert checks the context, prepares the shared visitor funcVis and
 * dispatches on the kind of the top statement; the converters below then recurse through blocks,
 * declarations and statement lists. They hand expressions and declared types to the convert
 * library, which reads funcVis, so they must not run before Convert has set it up. New nodes come
 * from the arena, but unchanged parts are reused, so the result can point into the input tree and
 * needs it to stay alive. Errors travel up as Result values and end the conversion.
 */
#include "oracle_parser/convert2oracle/plconvert/plconvert.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/result.h"
#include "common/convert/target_row.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/stack_depth.h"
#include "common/strfmt/strfmt.h"
#include "oracle_parser/convert2oracle/plconvert/target_row.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::convert2oracle::plconvert {

namespace constant = common::constant;
namespace log = common::log;
namespace strfmt = common::strfmt;
using common::ast::List;

namespace {

constexpr std::string_view kConvertName = "PL/SQL Convert";

// A new node of type T, with the BackSlash of in when asked.
template <class T>
T* freshLike(common::Arena& a, const tree::Statement& in, bool backSlash = false) {
  // Apart from BackSlash the new node holds T's defaults. The caller has to copy the other fields
  // itself, so a field added to a node type is lost in conversion until its converter copies it.
  T* out = a.New<T>();
  if (backSlash) out->BackSlash = in.BackSlash;
  return out;
}

// The statement for logs, with its field names; texts through the password mask.
std::string plStmtForLog(const tree::PLpgStatement& s) {
  // The tree appears by its tag alone, not its contents. Comments are joined by single spaces, so
  // two of them, A and B, read Comments:[A B].
  std::string out = "{AST:";
  out.append(s.AST == nullptr ? std::string_view("<nil>") : s.AST->PlpgSQLStatementTag());
  out.append(" Comments:[");
  for (size_t i = 0; i < s.Comments.size(); i++) {
    if (i > 0) out.push_back(' ');
    out.append(log::SQLForLog(s.Comments[i]));
  }
  out.append("] SQL:").append(log::SQLForLog(s.SQL));
  out.append(" NumPlaceholders:").append(std::to_string(s.NumPlaceholders));
  out.append(" NumAnnotations:").append(std::to_string(s.NumAnnotations)).push_back('}');
  return out;
}

// Logs the message and also returns it as the error, so the caller need not log again. The field
// name is spliced into the format string itself and must therefore contain no percent sign; both
// callers pass literals. A rejected source code of 99 reads SourceDialectCode:99 in the text.
Error unknownDbName(std::string_view field, int32_t code, const tree::PLpgStatement& s) {
  std::string text = strfmt::Sprintf(
      std::string("函数%s执行错误，找不到DbName，入参是[").append(field).append(":%+v;\n ast:%+v]"),
      kConvertName, std::to_string(code), plStmtForLog(s));
  if (log::IsErrorEnabled()) log::Error(text);
  return common::errors::New(std::move(text));
}

}  // namespace

// ---- entry ----

Result<tree::PLpgStatement> PlSqlConvertor::Convert(const tree::PLpgStatement& stmt) {
  // Tested ahead of the context, so a statement without a tree succeeds even when no Context was
  // given.
  if (stmt.AST == nullptr) return stmt;
  if (Context == nullptr) {
    constexpr std::string_view text = "PL/SQL Convert失败，未初始化转换Context";
    if (log::IsErrorEnabled()) log::Error(text);
    return Unexpected(common::errors::New(std::string(text)));
  }
  // Both codes are checked before they are cast to DbType and looked up by name below; an unknown
  // code ends here with an error.
  if (!constant::IsValidDbType(Context->SourceDialectCode)) {
    return Unexpected(unknownDbName("SourceDialectCode", Context->SourceDialectCode, stmt));
  }
  if (!constant::IsValidDbType(Context->TargetDialectCode)) {
    return Unexpected(unknownDbName("targetDialectCode", Context->TargetDialectCode, stmt));
  }
  std::string_view source =
      constant::GetDbTypeName(static_cast<constant::DbType>(Context->SourceDialectCode));
  std::string_view target =
      constant::GetDbTypeName(static_cast<constant::DbType>(Context->TargetDialectCode));
  // The resolved names are written into the caller's context, and they stay there even if a later
  // step fails.
  Context->TargetDialect = std::string(target);
  Context->SourceDialect = std::string(source);

  const common::convert::TargetRow& row = common::convert::TargetRowOf(Context->TargetDialectCode);
  // A visitor left by an earlier Convert is replaced, so no state carries over from one statement
  // to the next. The final true is the InPLSQL setting that the debug line reports.
  funcVis.emplace(*arena_, row, Context->SourceDialectCode, target, Context->DbTxHandler, true);
  if (log::IsDebugEnabled()) {
    log::Debugf("PLConvert funcVis: %+v", std::string("{TargetDialect:")
                                              .append(target)
                                              .append(" InPLSQL:true DbTxHandler:")
                                              .append(std::to_string(Context->DbTxHandler))
                                              .append("}"));
  }
  // Has to succeed before the dispatch below, since the converters work through this visitor. The
  // error is logged with the statement and returned unchanged.
  if (Status st = funcVis->InitHandle(target); !st.ok()) {
    if (log::IsErrorEnabled()) {
      log::Errorf("函数%s执行错误，入参是[targetDialect:%+v;\n ast:%+v],错误信息:[%s]",
                  kConvertName, target, plStmtForLog(stmt), st.error().Text());
    }
    return Unexpected(st.error());
  }

  tree::Statement* ast = stmt.AST;
  tree::Statement* out = nullptr;
  switch (ast->Kind()) {
    case tree::StmtKind::kBlock: {
      QUORIN_TRY(out, convertBlock(static_cast<tree::Block*>(ast)));
      break;
    }
    case tree::StmtKind::kCreateFunctionStmt: {
      QUORIN_TRY(out, convertCreateFunction(static_cast<tree::CreateFunctionStmt*>(ast)));
      break;
    }
    case tree::StmtKind::kCreateTriggerStmt: {
      QUORIN_TRY(out, convertCreateTrigger(static_cast<tree::CreateTriggerStmt*>(ast)));
      break;
    }
    case tree::StmtKind::kCreatePackageStmt: {
      // Only the wrapper node is new: the package source is carried over unconverted, unlike the
      // package body in the next case.
      auto* in = static_cast<tree::CreatePackageStmt*>(ast);
      auto* p = freshLike<tree::CreatePackageStmt>(*arena_, *in, true);
      p->OrReplace = in->OrReplace;
      p->PlsqlPackageSource = in->PlsqlPackageSource;
      out = p;
      break;
    }
    case tree::StmtKind::kCreatePackageBodyStmt: {
      auto* in = static_cast<tree::CreatePackageBodyStmt*>(ast);
      auto* p = freshLike<tree::CreatePackageBodyStmt>(*arena_, *in, true);
      p->OrReplace = in->OrReplace;
      QUORIN_TRY(p->PlsqlPackageBodySource, convertPackageBody(in->PlsqlPackageBodySource));
      out = p;
      break;
    }
    default:
      // Other kinds go out as the very node that came in.
      out = ast;
      break;
  }
  // SQL and the counts are those of the input, so SQL still holds the source text; the converted
  // text exists only once AST is printed.
  tree::PLpgStatement result;
  result.AST = out;
  result.Comments = stmt.Comments.Clone(*arena_);
  result.SQL = stmt.SQL;
  result.NumPlaceholders = stmt.NumPlaceholders;
  result.NumAnnotations = stmt.NumAnnotations;
  return result;
}

// ---- units ----

Result<tree::Block*> PlSqlConvertor::convertBlock(tree::Block* b) {
  // Null is an accepted input: functions and triggers pass their BlockStmt here without testing
  // it.
  if (b == nullptr) return nullptr;
  // Blocks nest through stmts and convertPLStmt back to this method, so deep input becomes an
  // error here instead of exhausting the stack.
  if (common::StackRunsShort()) return Unexpected(common::StackDepthError());
  auto* out = freshLike<tree::Block>(*arena_, *b, true);
  out->Label = b->Label;
  out->EndName = b->EndName;
  out->IsAnonymousBlockTopBlock = b->IsAnonymousBlockTopBlock;
  out->InFuncOrProc = b->InFuncOrProc;
  // Declarations, body and handlers convert in that order, and the first failure abandons the
  // block. Decls and Exceptions are built as new lists, while Body may end up being the input's
  // own list.
  for (tree::Statement* d : b->Decls) {
    QUORIN_TRY(tree::Statement * c, convertDecls(d));
    out->Decls.push_back(*arena_, c);
  }
  QUORIN_TRY(out->Body, stmts(b->Body));
  for (tree::Exception* e : b->Exceptions) {
    QUORIN_TRY(tree::Exception * c, convertException(e));
    out->Exceptions.push_back(*arena_, c);
  }
  return out;
}

Result<tree::Statement*> PlSqlConvertor::convertCreateFunction(tree::CreateFunctionStmt* f) {
  if (f == nullptr) return nullptr;
  auto* copy = freshLike<tree::CreateFunctionStmt>(*arena_, *f, true);
  // The signature is carried over as parsed, argument and return types included; the body is the
  // one part converted here.
  copy->FuncName = f->FuncName;
  copy->FuncArgs = f->FuncArgs;
  copy->ReturnType = f->ReturnType;
  copy->IsRepalce = f->IsRepalce;
  copy->IsProcedure = f->IsProcedure;
  copy->InPackage = f->InPackage;
  QUORIN_TRY(copy->BlockStmt, convertBlock(f->BlockStmt));
  // Else the copy only reports the body's failures: the unit goes out as parsed.
  if (!PlConvertRowOf(funcVis->SharedTarget().Code).PlsqlUnitsConverted) return f;
  return copy;
}

Result<tree::PlsqlPackageBodySource*> PlSqlConvertor::convertPackageBody(
    tree::PlsqlPackageBodySource* src) {
  // The flag is tested before any item is visited, so with it off a package body reports no
  // conversion errors. A standalone function differs: its body is converted first and the flag
  // decides afterwards which node goes out.
  if (src == nullptr) return nullptr;
  if (!PlConvertRowOf(funcVis->SharedTarget().Code).PlsqlUnitsConverted) return src;
  auto* out = arena_->New<tree::PlsqlPackageBodySource>(*src);
  // The copy above also took the item list. Without this reset the converted items would follow
  // the originals, and a package of two items would come out with four.
  out->PackageItemList = {};
  for (tree::PackageItem* item : src->PackageItemList) {
    tree::PackageItem* c = item;
    if (item != nullptr) {
      // The new item starts empty and receives just the parts the old one has. A null item is kept
      // as null, so the list keeps its length and order.
      c = arena_->New<tree::PackageItem>();
      if (item->Others != nullptr) {
        QUORIN_TRY(c->Others, convertDecls(item->Others));
      }
      if (item->PackageFunctionDeclaration != nullptr) {
        QUORIN_TRY(tree::Statement * fn, convertCreateFunction(item->PackageFunctionDeclaration));
        // The cast holds because convertCreateFunction returns either its argument or a copy of
        // the same type, merely typed as Statement.
        c->PackageFunctionDeclaration = static_cast<tree::CreateFunctionStmt*>(fn);
      }
    }
    out->PackageItemList.push_back(*arena_, c);
  }
  return out;
}

Result<tree::CreateTriggerStmt*> PlSqlConvertor::convertCreateTrigger(tree::CreateTriggerStmt* t) {
  if (t == nullptr) return nullptr;
  auto* out = freshLike<tree::CreateTriggerStmt>(*arena_, *t, true);
  out->OrReplace = t->OrReplace;
  // The trigger source goes over unconverted. The body is converted and used whatever
  // PlsqlUnitsConverted says, as this method does not consult that flag.
  out->PlsqlTriggerSource = t->PlsqlTriggerSource;
  QUORIN_TRY(out->BlockStmt, convertBlock(t->BlockStmt));
  return out;
}

// ---- declarations ----

Result<tree::Statement*> PlSqlConvertor::convertDecls(tree::Statement* d) {
  // Serves both block declarations and the Others part of package items. A declaration of another
  // kind comes back as the same node.
  if (auto* decl = tree::dyn_cast<tree::Declaration>(d)) return convertDeclaration(decl);
  if (auto* cur = tree::dyn_cast<tree::CursorDeclaration>(d)) return convertCursorDeclaration(cur);
  return d;
}

Result<tree::Declaration*> PlSqlConvertor::convertDeclaration(tree::Declaration* d) {
  if (d == nullptr) return nullptr;
  auto* out = freshLike<tree::Declaration>(*arena_, *d);
  out->Var = d->Var;
  out->Constant = d->Constant;
  out->Collate = d->Collate;
  out->NotNull = d->NotNull;
  // The declared type is converted where it stands.
  QUORIN_TRY(out->Typ,
             convert::ConvFieldType(*funcVis, const_cast<common::types::FieldType*>(d->Typ)));
  // A declaration without an initial value has a null Expr, which comes back as null.
  QUORIN_TRY(out->Expr, convertDeclarationExpr(d->Expr));
  return out;
}

Result<core::ExprNode*> PlSqlConvertor::convertDeclarationExpr(core::ExprNode* e) {
  return expr(e);
}

Result<tree::CursorDeclaration*> PlSqlConvertor::convertCursorDeclaration(
    tree::CursorDeclaration* d) {
  if (d == nullptr) return nullptr;
  auto* out = freshLike<tree::CursorDeclaration>(*arena_, *d);
  // Name, parameters and return type are carried over unconverted. The query, if there is one,
  // goes through convertStmt like the query of an OPEN.
  out->Name = d->Name;
  out->Parameters = d->Parameters;
  out->Return = d->Return;
  if (d->Query != nullptr) {
    QUORIN_TRY(out->Query, convertStmt(d->Query));
  }
  return out;
}

// ---- statements ----

namespace {

// The copies take each part as it is: the same views and flags.
bool samePart(const common::ast::PackedCIStr& a, const common::ast::PackedCIStr& b) {
  // Equal text held at two different addresses compares as different. That merely makes sameExpr
  // answer false, which costs the memory of a copy but does not alter the result.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameColumn(const core::ColumnName* a, const core::ColumnName* b) {
  // Also covers two null names; a single null falls through to a mismatch.
  if (a == b) return true;
  return a != nullptr && b != nullptr && a->BracketsPlus == b->BracketsPlus &&
         a->Excluded == b->Excluded && samePart(a->Schema, b->Schema) &&
         samePart(a->Table, b->Table) && samePart(a->Name, b->Name);
}

// Whether out, the conversion of e, repeats e node for node: operations,
// parentheses and column references as e has them, the same literals. The
// flag words are left out: no printer reads them. A tree that keeps more
// pending pairs than the walk holds counts as changed.
bool sameExpr(const core::ExprNode* out, const core::ExprNode* e) {
  // Left uninitialised: only the first n are read.
  struct Pair {
    const core::ExprNode* out;
    const core::ExprNode* e;
  } pending[32];
  std::size_t n = 0;
  // For (a + b) + c without the parentheses nodes, the root stores the left pair and moves on to
  // c. When c matches, the pair for a + b is taken back, a is stored, b is compared, then a, and
  // with nothing pending the answer is true.
  for (;;) {
    // One pointer on both sides means the conversion reused that subtree, so it needs no walk.
    // Literals have to match this way, as a literal in a new node reaches the final else and
    // counts as changed.
    if (out != e) {
      // The kinds must agree before the static_casts below are valid. Types are compared by
      // address, so an equal type held in another object counts as a change.
      if (out == nullptr || e == nullptr || out->Kind() != e->Kind() ||
          &out->GetType() != &e->GetType()) {
        return false;
      }
      if (const auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
        const auto* o = static_cast<const core::ColumnNameExpr*>(out);
        // A column with Refer set on either side is treated as changed, without looking at what it
        // refers to.
        if (c->Refer != nullptr || o->Refer != nullptr || !sameColumn(o->Name, c->Name)) {
          return false;
        }
      } else if (const auto* b = core::dyn_cast<ast::BinaryOperationExpr>(e)) {
        const auto* o = static_cast<const ast::BinaryOperationExpr*>(out);
        // A right-nested chain stores one pair per level: the 32nd operation fills the array and
        // the 33rd finds n equal to 32 and gives up. The size test must stay ahead of the store
        // below.
        if (o->Op != b->Op || o->BracketsPlus != b->BracketsPlus ||
            o->OracleRowNum != b->OracleRowNum || n == std::size(pending)) {
          return false;
        }
        // The left operand waits: a left-deep chain keeps one pair pending.
        pending[n++] = {o->L, b->L};
        out = o->R;
        e = b->R;
        continue;
      } else if (const auto* p = core::dyn_cast<ast::ParenthesesExpr>(e)) {
        out = static_cast<const ast::ParenthesesExpr*>(out)->Expr;
        e = p->Expr;
        continue;
      } else {
        // A new node of any other kind, such as a function call, counts as changed even if its
        // contents are equal. False is the cautious answer, because expr then keeps the converted
        // tree.
        return false;
      }
    }
    if (n == 0) return true;
    --n;
    out = pending[n].out;
    e = pending[n].e;
  }
}

}  // namespace

// A target's conversion may copy every column and operation (for rewrites
// that change converted nodes in place); no rewrite reaches a PL/SQL
// expression after it converts, so a copy that repeats the expression goes
// back to the arena and the expression serves as its own conversion.
Result<core::ExprNode*> PlSqlConvertor::expr(core::ExprNode* e) {
  if (e == nullptr) return nullptr;
  // A one-byte allocation records where the arena stands before the conversion, so that what is
  // allocated afterwards can be given back from this point.
  const char* mark = static_cast<const char*>(arena_->Allocate(1, 1));
  QUORIN_TRY(core::ExprNode * out, convert::ConvExprNode(*funcVis, e));
  if (out == e) {
    (void)arena_->GiveBackSince(mark, mark + 1);
    return e;
  }
  // The order matters: sameExpr reads out, whose nodes may lie in the memory that GiveBackSince
  // releases. If the arena declines, out is still intact and is returned below.
  if (sameExpr(out, e) && arena_->GiveBackSince(mark)) return e;
  return out;
}

namespace {

// A new list of the first n statements of in, with room for all of them.
[[gnu::noinline]] List<tree::Statement*> firstOf(common::Arena& a, const List<tree::Statement*>& in,
                                                 uint32_t n) {
  List<tree::Statement*> out;
  // The reservation does more than save growth. It gives the list storage even when n is 0, and
  // stmts relies on a non-null data() to know that the new list has been started.
  out.reserve(a, static_cast<uint32_t>(in.size()));
  for (uint32_t j = 0; j < n; ++j) out.push_back(a, in[j]);
  return out;
}

}  // namespace

// The list itself while each statement converts to itself; a new list from
// the first one that does not.
Result<List<tree::Statement*>> PlSqlConvertor::stmts(const List<tree::Statement*>& in) {
  List<tree::Statement*> out;
  for (uint32_t i = 0; i < in.size(); ++i) {
    QUORIN_TRY(tree::Statement * c, convertPLStmt(in[i]));
    // Null data() means that nothing has changed so far. With three statements of which the second
    // changes, the first is skipped, the second makes firstOf copy the first and is then appended,
    // and the third is appended whether it changed or not.
    if (out.data() == nullptr) {
      if (c == in[i]) continue;
      out = firstOf(*arena_, in, i);
    }
    out.push_back(*arena_, c);
  }
  // Reached with no list when nothing changed or the input is empty. The result then shares the
  // input's storage, so a caller must not edit it in place.
  if (out.data() == nullptr) out = in;
  return out;
}

Result<tree::Statement*> PlSqlConvertor::convertPLStmt(tree::Statement* s) {
  if (s == nullptr) return nullptr;
  // Each level of nested IF, CASE, loop or block passes through here again by way of stmts, which
  // makes this the place to stop runaway depth.
  if (common::StackRunsShort()) return Unexpected(common::StackDepthError());
  // The groups must agree with the helpers they call. convertLeaf, convertControl and convertLoops
  // treat any kind they do not name as DynamicExecute, Return and Continue, so a kind added to a
  // group here without its own branch there would be cast to the wrong type.
  switch (s->Kind()) {
    case tree::StmtKind::kBlock: {
      QUORIN_TRY(tree::Block * b, convertBlock(static_cast<tree::Block*>(s)));
      return b;
    }
    case tree::StmtKind::kExecute:
    case tree::StmtKind::kDynamicExecute:
      return convertLeaf(s);
    case tree::StmtKind::kIf:
    case tree::StmtKind::kCase:
    case tree::StmtKind::kAssignment:
    case tree::StmtKind::kReturn:
      return convertControl(s);
    case tree::StmtKind::kLoop:
    case tree::StmtKind::kWhile:
    case tree::StmtKind::kForLoop:
    case tree::StmtKind::kExit:
    case tree::StmtKind::kContinue:
      return convertLoops(s);
    default:
      return convertSimple(s);
  }
}

// EXECUTE and EXECUTE IMMEDIATE.
Result<tree::Statement*> PlSqlConvertor::convertLeaf(tree::Statement* s) {
  if (s->Kind() == tree::StmtKind::kExecute) {
    QUORIN_TRY(tree::Execute * e, convertExecute(static_cast<tree::Execute*>(s)));
    return e;
  }
  QUORIN_TRY(tree::DynamicExecute * e,
             convertDynamicExecute(static_cast<tree::DynamicExecute*>(s)));
  return e;
}

template <class T>
Result<T*> PlSqlConvertor::stmtsInto(T* out, List<tree::Statement*> T::*member,
                                     const List<tree::Statement*>& in) {
  // The member pointer lets one function fill the body of any node type. Handing out back allows a
  // converter whose statement list comes last to return this call directly.
  QUORIN_TRY(out->*member, stmts(in));
  return out;
}

// Assignment, IF, CASE and RETURN.
Result<tree::Statement*> PlSqlConvertor::convertControl(tree::Statement* s) {
  common::Arena& a = *arena_;
  switch (s->Kind()) {
    case tree::StmtKind::kAssignment: {
      auto* in = static_cast<tree::Assignment*>(s);
      // Converted before any node is allocated, so that an unchanged assignment costs nothing and
      // lets stmts keep its list.
      QUORIN_TRY(core::ExprNode * value, expr(in->Value));
      // An assignment whose value converts to itself stays as it is.
      if (value == in->Value && in->BackSlash == tree::BACKSLASH_NONE) return in;
      // The copy leaves BackSlash at its default, as for the other statements in this switch. That
      // is why an assignment with a value other than BACKSLASH_NONE is copied even if its
      // expression did not change.
      auto* out = freshLike<tree::Assignment>(a, *in);
      out->Var = in->Var;
      out->Indirection = in->Indirection;
      out->Value = value;
      return out;
    }
    case tree::StmtKind::kIf: {
      auto* in = static_cast<tree::If*>(s);
      auto* out = freshLike<tree::If>(a, *in);
      QUORIN_TRY(out->Condition, expr(in->Condition));
      QUORIN_PASS(stmtsInto(out, &tree::If::ThenBody, in->ThenBody));
      for (tree::ElseIf* ei : in->ElseIfList) {
        // A null entry stays null in the new list, so the branches keep their number and order.
        // The WHEN list of CASE is handled alike.
        tree::ElseIf* c = nullptr;
        if (ei != nullptr) {
          c = freshLike<tree::ElseIf>(a, *ei);
          QUORIN_TRY(c->Condition, expr(ei->Condition));
          QUORIN_PASS(stmtsInto(c, &tree::ElseIf::Stmts, ei->Stmts));
        }
        out->ElseIfList.push_back(a, c);
      }
      QUORIN_PASS(stmtsInto(out, &tree::If::ElseBody, in->ElseBody));
      return out;
    }
    case tree::StmtKind::kCase: {
      auto* in = static_cast<tree::Case*>(s);
      auto* out = freshLike<tree::Case>(a, *in);
      // The tested expression and those of the WHEN branches are held as text, not as nodes, so
      // they go through convertExprText instead of expr.
      QUORIN_TRY(out->TestExpr, convertExprText(in->TestExpr));
      out->Var = in->Var;
      for (tree::CaseWhen* w : in->CaseWhenList) {
        tree::CaseWhen* c = nullptr;
        if (w != nullptr) {
          c = freshLike<tree::CaseWhen>(a, *w);
          QUORIN_TRY(c->Expr, convertExprText(w->Expr));
          QUORIN_PASS(stmtsInto(c, &tree::CaseWhen::Stmts, w->Stmts));
        }
        out->CaseWhenList.push_back(a, c);
      }
      out->HaveElse = in->HaveElse;
      QUORIN_PASS(stmtsInto(out, &tree::Case::ElseStmts, in->ElseStmts));
      return out;
    }
    default: {
      auto* in = static_cast<tree::Return*>(s);
      auto* out = freshLike<tree::Return>(a, *in);
      // Null passes through expr, so a RETURN without a value stays without one.
      QUORIN_TRY(out->Expr, expr(in->Expr));
      return out;
    }
  }
}

// LOOP, WHILE, FOR, EXIT and CONTINUE.
Result<tree::Statement*> PlSqlConvertor::convertLoops(tree::Statement* s) {
  common::Arena& a = *arena_;
  switch (s->Kind()) {
    case tree::StmtKind::kLoop: {
      auto* in = static_cast<tree::Loop*>(s);
      auto* out = freshLike<tree::Loop>(a, *in);
      out->Label = in->Label;
      return stmtsInto(out, &tree::Loop::Body, in->Body);
    }
    case tree::StmtKind::kWhile: {
      auto* in = static_cast<tree::While*>(s);
      auto* out = freshLike<tree::While>(a, *in);
      out->Label = in->Label;
      // The condition is converted ahead of the body, so if both would fail, the condition's error
      // is the one reported.
      QUORIN_TRY(out->Condition, expr(in->Condition));
      return stmtsInto(out, &tree::While::Body, in->Body);
    }
    case tree::StmtKind::kForLoop: {
      auto* in = static_cast<tree::ForLoop*>(s);
      auto* out = freshLike<tree::ForLoop>(a, *in);
      out->Label = in->Label;
      out->Target = in->Target.Clone(a);
      // The control may come back as the input's own node, for targets that take it as written.
      if (in->Control != nullptr) {
        QUORIN_TRY(out->Control, convertForLoopControl(in->Control));
      }
      return stmtsInto(out, &tree::ForLoop::Body, in->Body);
    }
    case tree::StmtKind::kExit: {
      auto* in = static_cast<tree::Exit*>(s);
      auto* out = freshLike<tree::Exit>(a, *in);
      out->Label = in->Label;
      // An EXIT without WHEN has a null condition and keeps it; CONTINUE below works the same way.
      QUORIN_TRY(out->Condition, expr(in->Condition));
      return out;
    }
    default: {
      auto* in = static_cast<tree::Continue*>(s);
      auto* out = freshLike<tree::Continue>(a, *in);
      out->Label = in->Label;
      QUORIN_TRY(out->Condition, expr(in->Condition));
      return out;
    }
  }
}

// The statements that hold no SQL to convert but OPEN's query.
Result<tree::Statement*> PlSqlConvertor::convertSimple(tree::Statement* s) {
  common::Arena& a = *arena_;
  switch (s->Kind()) {
    case tree::StmtKind::kOpen: {
      auto* in = static_cast<tree::Open*>(s);
      auto* out = freshLike<tree::Open>(a, *in);
      out->CurVar = in->CurVar;
      out->Scroll = in->Scroll;
      out->Args = in->Args;
      // OPEN of a declared cursor carries no query; the field then stays at its default and
      // convertStmt is not called.
      if (in->Query != nullptr) {
        QUORIN_TRY(out->Query, convertStmt(in->Query));
      }
      return out;
    }
    case tree::StmtKind::kFetch: {
      auto* in = static_cast<tree::Fetch*>(s);
      auto* out = freshLike<tree::Fetch>(a, *in);
      out->BeforeInto = in->BeforeInto;
      out->Target = in->Target.Clone(a);
      out->IsMove = in->IsMove;
      return out;
    }
    case tree::StmtKind::kClose: {
      auto* out = freshLike<tree::Close>(a, *s);
      out->CurVar = static_cast<tree::Close*>(s)->CurVar;
      return out;
    }
    case tree::StmtKind::kCall: {
      auto* out = freshLike<tree::Call>(a, *s);
      out->Proc = static_cast<tree::Call*>(s)->Proc;
      return out;
    }
    case tree::StmtKind::kCallFuncOrPorc: {
      auto* in = static_cast<tree::CallFuncOrPorc*>(s);
      auto* out = freshLike<tree::CallFuncOrPorc>(a, *in);
      out->Name = in->Name;
      out->Indirection = in->Indirection;
      // Copied separately because an empty Items list cannot tell an absent argument list from an
      // empty one.
      out->Args.Present = in->Args.Present;
      for (const tree::ParameterValue& arg : in->Args.Items) {
        // Arguments are text and convert one by one in order; the first that fails ends the whole
        // call.
        QUORIN_TRY(std::string_view text, convertExprText(arg.Value));
        out->Args.Items.push_back(a, tree::ParameterValue{text});
      }
      return out;
    }
    case tree::StmtKind::kNull:
      return freshLike<tree::Null>(a, *s);
    case tree::StmtKind::kTransactionControl: {
      auto* in = static_cast<tree::TransactionControl*>(s);
      auto* out = freshLike<tree::TransactionControl>(a, *in);
      out->Rollback = in->Rollback;
      out->Chain = in->Chain;
      return out;
    }
    default:
      // Returning the same node marks the statement as unchanged for stmts, so such kinds do not
      // force a new list.
      return s;
  }
}

Result<tree::ForLoopControl*> PlSqlConvertor::convertForLoopControl(tree::ForLoopControl* c) {
  const PlConvertRow& row = PlConvertRowOf(funcVis->SharedTarget().Code);
  // This exit comes before the type test, so a control that is not an integer range is refused
  // only for targets that do not take controls as written.
  if (c == nullptr || row.PlsqlForControlAsWritten) return c;
  if (!c->IsIntForLoopControl()) {
    return Unexpected(constant::NewQuorinError(
        constant::NotSupportError,
        "不支持的 ForLoopControl 类型，建议：改写为目标库支持的 FOR 循环语法或使用 WHILE 替代"));
  }
  auto* in = static_cast<tree::IntForLoopControl*>(c);
  auto* out = arena_->New<tree::IntForLoopControl>();
  out->Reverse = in->Reverse;
  QUORIN_TRY(out->Lower, expr(in->Lower));
  QUORIN_TRY(out->Upper, expr(in->Upper));
  QUORIN_TRY(out->Step, expr(in->Step));
  // The bounds trade places after conversion, and on the copy, so the input keeps its order. For
  // REVERSE with 1 and 10, Lower becomes 10 and Upper 1, while Reverse stays set.
  if (out->Reverse && row.PlsqlReverseSwapsBounds) std::swap(out->Lower, out->Upper);
  return out;
}

Result<tree::Exception*> PlSqlConvertor::convertException(tree::Exception* e) {
  if (e == nullptr) return nullptr;
  auto* out = freshLike<tree::Exception>(*arena_, *e);
  // The conditions are cloned without conversion; the handler's statements go through stmts like
  // any other body.
  out->Conditions = e->Conditions.Clone(*arena_);
  return stmtsInto(out, &tree::Exception::Action, e->Action);
}

// ---- the driver's entry ----

Result<std::string> ConvertAndFormat(common::Arena& arena, ConvertorContext& ctx,
                                     const tree::PLpgStatement& stmt) {
  PlSqlConvertor c(arena, &ctx);
  // Convert also fills in the dialect names in ctx, so the caller's context is changed by this
  // call.
  QUORIN_TRY(tree::PLpgStatement out, c.Convert(stmt));
  const common::convert::TargetRow& row = common::convert::TargetRowOf(ctx.TargetDialectCode);
  plsql::sql::sem::tree::FmtCtx fmt(row);
  // The text prints about as long as it was written: one buffer, not the
  // doublings up to it.
  fmt.Buffer.reserve(stmt.SQL.size());
  // A statement without a tree prints as an empty string.
  if (out.AST != nullptr) fmt.FormatNode(*out.AST);
  // FormatNode's failures are collected in fmt, so they have to be looked at before the buffer is
  // handed out; otherwise partial text could pass for a result.
  if (!fmt.Err().ok()) return Unexpected(fmt.Err().error());
  // Buffer is a member, which a plain return would copy; the explicit move hands over its storage.
  return std::move(fmt.Buffer);
}

}  // namespace quorin::oracle_parser::convert2oracle::plconvert
