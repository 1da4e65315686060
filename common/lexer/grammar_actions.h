// Grammar-action helpers both SQL grammars share. They are templates over the
// dialect's parser object, tree node types and token kinds, so each grammar
// builds its own tree with one copy of the code.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "common/ast/node.h"
#include "common/lexer/errors.h"
#include "common/lexer/sym_type.h"

namespace quorin::common::lexer {

// The first syntax error: the scanner's positional message with no detail,
// or the shared error without text when the caller reads no message.
template <class P>
void SyntaxError(P& p) {
  auto& lexer = p.Lexer();
  lexer.AppendError(lexer.MessageUnread() ? parse_errors::UnreadSyntaxError() : lexer.Errorf(""));
}

// Stores the cell's offset as the origin position of its expression, unless
// position recording is off.
template <class P>
void SetOffset(P& p, yySymType& v) {
  if (v.expr != nullptr && !p.Lexer().SkipPositionRecording()) {
    v.expr->SetOriginTextPosition(v.offset);
  }
}

// Gives a parsed statement its source text and appends it to the result; a
// cell without a statement appends nothing and takes no text.
template <class P>
void AppendStatement(P& p, const yySymType& stmt) {
  if (stmt.statement == nullptr) return;
  // The client encoding is UTF-8, so the text needs no decoder.
  stmt.statement->SetText(p.GetArena(), nullptr, p.Lexer().stmtText());
  p.AppendResult(stmt.statement);
}

// BEGIN or START TRANSACTION [READ ONLY | READ WRITE].
template <class BeginStmt, class P>
ast::StmtNode* NewBeginStmt(P& p, bool readOnly) {
  auto* n = p.GetArena().template New<BeginStmt>();
  n->ReadOnly = readOnly;
  return n;
}

// ROLLBACK [TO [SAVEPOINT] name]: hasSavePoint says whether SAVEPOINT was written.
template <class RollbackStmt, class P>
ast::StmtNode* NewRollbackStmt(P& p, bool hasSavePoint, std::string_view name) {
  auto* n = p.GetArena().template New<RollbackStmt>();
  n->HasSavePoint = hasSavePoint;
  n->SavepointName = name;
  return n;
}

// SAVEPOINT name or RELEASE SAVEPOINT name: a node of type T that keeps name.
template <class T, class P>
ast::StmtNode* NewNamedStmt(P& p, std::string_view name) {
  auto* n = p.GetArena().template New<T>();
  n->Name = name;
  return n;
}

// The transaction and savepoint statements of tree T (its BeginStmt,
// CommitStmt, RollbackStmt, SavepointStmt and ReleaseSavepointStmt), for
// parser P.
template <class T, class P>
struct TransactionBuilders {
  static ast::StmtNode* NewBeginStmt(P& p, bool readOnly) {
    return lexer::NewBeginStmt<typename T::BeginStmt>(p, readOnly);
  }
  static ast::StmtNode* NewCommitStmt(P& p) {
    return p.GetArena().template New<typename T::CommitStmt>();
  }
  static ast::StmtNode* NewRollbackStmt(P& p, bool hasSavePoint, std::string_view name) {
    return lexer::NewRollbackStmt<typename T::RollbackStmt>(p, hasSavePoint, name);
  }
  static ast::StmtNode* NewSavepointStmt(P& p, std::string_view name) {
    return NewNamedStmt<typename T::SavepointStmt>(p, name);
  }
  static ast::StmtNode* NewReleaseSavepointStmt(P& p, std::string_view name) {
    return NewNamedStmt<typename T::ReleaseSavepointStmt>(p, name);
  }
};

// The builders' names in a grammar's namespace, for TransactionBuilders B.
#define QUORIN_TRANSACTION_BUILDER_NAMES(B)                      \
  inline constexpr auto NewBeginStmt = &B::NewBeginStmt;         \
  inline constexpr auto NewCommitStmt = &B::NewCommitStmt;       \
  inline constexpr auto NewRollbackStmt = &B::NewRollbackStmt;   \
  inline constexpr auto NewSavepointStmt = &B::NewSavepointStmt; \
  inline constexpr auto NewReleaseSavepointStmt = &B::NewReleaseSavepointStmt;

// The statement keywords after which a /*+ ... */ comment holds hints; T is
// the grammar's token kinds.
template <class T>
bool IsHintedToken(int token) {
  switch (token) {
    case T::selectKwd:
    case T::insert:
    case T::replace:
    case T::update:
    case T::deleteKwd:
    case T::create:
    case T::partition:
    case T::rename:
    case T::drop:
    case T::merge:
    case T::alter:
    case T::truncate:
    case T::lock:
      return true;
    default:
      return false;
  }
}

inline int startOffset(const yySymType& v) { return v.offset; }

// The end of the text before the symbol: its offset stepped back over ASCII
// white space, never below 0.
inline int endOffset(std::string_view src, const yySymType& v) {
  int at = std::min<int>(v.offset, static_cast<int>(src.size()));
  while (at > 0) {
    char c = src[at - 1];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') break;
    at--;
  }
  return at;
}

// Which last select fields setLastSelectFieldText cuts.
enum class LastFieldRule {
  // A field whose text runs to (about) the end of the source.
  NearSourceEnd,
  // An expression field without an alias.
  UnaliasedExpr,
};

// The last field of a plain SELECT (isPlain) that the rule picks gets the
// source text from its offset up to end, so what follows the query stays out
// of it. Select is the tree's SELECT node, with its field list in
// Fields->Fields.
template <class Select>
void setLastSelectFieldText(Arena& arena, std::string_view src, Select* s, bool isPlain, int end,
                            LastFieldRule rule) {
  if (s == nullptr || !isPlain || s->Fields == nullptr || s->Fields->Fields.empty()) return;
  auto* f = s->Fields->Fields.back();
  if (rule == LastFieldRule::NearSourceEnd) {
    std::size_t reach = static_cast<std::size_t>(f->Offset) + f->OriginalText().size();
    if (reach + 1 < src.size()) return;
  } else if (f->Expr == nullptr || !f->AsName().O.empty()) {
    return;
  }
  std::size_t from = std::min<std::size_t>(f->Offset, src.size());
  std::size_t to = std::clamp<std::size_t>(end < 0 ? 0 : end, from, src.size());
  f->SetText(arena, nullptr, src.substr(from, to - from));
}

}  // namespace quorin::common::lexer
