// The PL/SQL statement tree: the statement interface and the walk visitor.
//
// Nodes live in the request arena and are never freed one by one: members
// are trivially destructible (views, ast::List handles, pointers). SQL inside
// the tree is held as Oracle syntax-tree nodes or as text.
//
// Each node kind lists its child statements once, in walk order, with the
// core's slot kinds (common/ast/node.h): `Each` a list of statements,
// `EachRecord` / `EachCopy` a list of typed child statements whose elements
// copies copy too (field by field / by their own CopyNode), `Data` and
// `In(..., Data(...))` lists that copies renew but walks pass over,
// `InPlace` a body block stored into the node the visitor answered,
// `WalkIf(slot, pred)` a slot walked only when pred holds. WalkStmt is the
// core's copy-on-write walk over that list and CopyNode its copy.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/errors/error.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

using common::Arena;
using common::ast::Data;
using common::ast::Each;
using common::ast::EachCopy;
using common::ast::EachRecord;
using common::ast::In;
using common::ast::InPlace;
using common::ast::List;
using common::ast::NoChildren;
using common::ast::WalkIf;
using sql::sem::tree::FmtCtx;
using sql::sem::tree::Name;

// A list that keeps an absent list apart from a present empty one.
template <class T>
struct OptList {
  List<T> Items;
  bool Present = false;

  static OptList Of(List<T> items) { return OptList{items, true}; }
  size_t size() const { return Items.size(); }
  bool empty() const { return Items.empty(); }
  const T& operator[](size_t i) const { return Items[i]; }
  T& operator[](size_t i) { return Items[i]; }
  const T* begin() const { return Items.begin(); }
  const T* end() const { return Items.end(); }
  OptList Clone(Arena& arena) const { return OptList{Items.Clone(arena), Present}; }
};

inline constexpr int32_t BACKSLASH_NONE = 0;
inline constexpr int32_t BACKSLASH_ONLY = 1;

// Every statement kind of the tree, in one list.
// clang-format off
#define QUORIN_PLSQL_STMT_TYPES(X) \
  X(Block) \
  X(Exception) \
  X(Declaration) \
  X(CursorDeclaration) \
  X(ExceptionDeclaration) \
  X(RaiseException) \
  X(ExceptionInitPragma) \
  X(CallFuncOrPorc) \
  X(Assignment) \
  X(If) \
  X(ElseIf) \
  X(Case) \
  X(CaseWhen) \
  X(Loop) \
  X(While) \
  X(ForLoop) \
  X(Exit) \
  X(Continue) \
  X(Return) \
  X(Execute) \
  X(DynamicExecute) \
  X(Call) \
  X(Open) \
  X(Fetch) \
  X(Close) \
  X(TransactionControl) \
  X(Null) \
  X(CreateFunctionStmt) \
  X(CreateTriggerStmt) \
  X(CreatePackageStmt) \
  X(CreatePackageBodyStmt) \
  X(RecordTypeDefinition) \
  X(CollectionTypeDefinition) \
  X(RefCursorTypeDefinition)
// clang-format on

enum class StmtKind : uint8_t {
#define QUORIN_PLSQL_KIND(N) k##N,
  QUORIN_PLSQL_STMT_TYPES(QUORIN_PLSQL_KIND)
#undef QUORIN_PLSQL_KIND
};

// The kind's type name.
std::string_view KindName(StmtKind k);

class Statement;
#define QUORIN_PLSQL_DECLARE(N) class N;
QUORIN_PLSQL_STMT_TYPES(QUORIN_PLSQL_DECLARE)
#undef QUORIN_PLSQL_DECLARE

struct VisitResult {
  Statement* Stmt;
  // Whether the walk goes on into the children.
  bool Descend;
};

class StatementVisitor {
 public:
  virtual ~StatementVisitor() = default;
  virtual VisitResult Visit(Statement* s) = 0;
};

class Statement {
 public:
  static bool classof(const Statement*) { return true; }
  StmtKind Kind() const { return kind_; }
  virtual void Format(FmtCtx& ctx) const = 0;
  virtual std::string_view PlpgSQLStatementTag() const = 0;
  // The statement standing for this one after the walk, or a failure.
  virtual Result<Statement*> WalkStmt(Arena& arena, StatementVisitor& v) = 0;

  int32_t GetBackSlash() const { return BackSlash; }
  // No parse sets a statement's line number or id: both read 0.
  int64_t GetLineNo() const { return 0; }
  uint64_t GetStmtID() const { return 0; }
  void SetBackSlash(int32_t b) { BackSlash = b; }
  // "/\n" when BackSlash is BACKSLASH_ONLY.
  void WriteBackSlash(FmtCtx& ctx) const {
    if (BackSlash == BACKSLASH_ONLY) ctx.WriteString("/\n");
  }
  void plpgsqlStmt() const {}

  // The common part of every statement.
  int32_t BackSlash = BACKSLASH_NONE;

 protected:
  explicit Statement(StmtKind k) : kind_(k) {}
  Statement(const Statement&) = default;
  Statement& operator=(const Statement&) = default;
  ~Statement() = default;

 private:
  StmtKind kind_;
};

template <class T>
bool isa(const Statement* s) {
  return s != nullptr && T::classof(s);
}
template <class T>
T* dyn_cast(Statement* s) {
  return isa<T>(s) ? static_cast<T*>(s) : nullptr;
}

// Base of every statement type: kind, walk and (when Copy) CopyNode from D's
// slots, by the core's copy-on-write walk and copy.
template <class D, bool Copy = true>
class StmtImpl : public Statement {
 public:
  static bool classof(const Statement* s) { return s->Kind() == D::kKind; }

  StmtImpl() : Statement(D::kKind) {}
  Result<Statement*> WalkStmt(Arena& arena, StatementVisitor& v) override {
    return common::ast::WalkNode<Statement>(static_cast<D*>(this), arena, v);
  }
  D* CopyNode(Arena& arena) const requires Copy {
    return common::ast::CopyBySlots(static_cast<const D&>(*this), arena);
  }

 protected:
  StmtImpl(const StmtImpl&) = default;
};

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
