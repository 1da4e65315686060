// The PL/SQL statement tree: the statement interface, the walk visitor and
// the child-slot lists from which every node kind's WalkStmt and CopyNode
// are derived.
//
// Nodes live in the request arena and are never freed one by one: members
// are trivially destructible (views, ast::List handles, pointers). SQL inside
// the tree is held as Oracle syntax-tree nodes or as text.
//
// Slot list. Each node kind lists its child statements once, in walk order:
//   EachStmt(&T::list)         a list of statements: walked; copies get a new list
//   EachRecord(&T::list)     a list of typed child statements: walked; copies get
//                            a new list of shallow copies of the elements
//                            (their own lists shared)
//   EachCopy(&T::list)       the same, the elements copied by their CopyNode
//   Copied(&T::list)         a list that copies renew but walks pass over
//   InPlace(&T::BlockStmt)   a body block: walked, its answer stored into the
//                            node the visitor answered, never copied
//   WalkWhen(slot, pred)     the slot is walked only when pred holds
// WalkStmt is copy on write: a child answering another node makes the node a
// CopyNode copy (once) and the answer is stored into the copy; a walk that
// changes nothing returns the same tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/errors/error.h"
#include "common/errors/errors.h"
#include "common/stack_depth.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

using common::Arena;
using common::ast::List;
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
  StmtKind Kind() const { return kind_; }
  virtual void Format(FmtCtx& ctx) const = 0;
  virtual std::string_view PlpgSQLStatementTag() const = 0;
  // The statement standing for this one after the walk, or a failure.
  virtual Result<Statement*> WalkStmt(Arena& arena, StatementVisitor& v) = 0;

  int32_t GetBackSlash() const { return BackSlash; }
  int64_t GetLineNo() const { return LineNo; }
  uint64_t GetStmtID() const { return StmtID; }
  void SetBackSlash(int32_t b) { BackSlash = b; }
  // "/\n" when BackSlash is BACKSLASH_ONLY.
  void WriteBackSlash(FmtCtx& ctx) const {
    if (BackSlash == BACKSLASH_ONLY) ctx.WriteString("/\n");
  }
  void plpgsqlStmt() const {}

  // The common part of every statement.
  int64_t LineNo = 0;
  uint64_t StmtID = 0;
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
  if (s == nullptr) return false;
  if constexpr (std::is_same_v<T, Statement>) {
    return true;
  } else {
    return s->Kind() == T::kKind;
  }
}
template <class T>
T* dyn_cast(Statement* s) {
  return isa<T>(s) ? static_cast<T*>(s) : nullptr;
}

// ---- slots ----

namespace detail {

enum class ElemCopy : uint8_t { Shared, Record, Node };

template <class D, class E, ElemCopy C>
struct ListSlot {
  List<E*> D::*member;
  bool (*when)(const D&) = nullptr;
};
template <class D, class L>
struct CopiedSlot {
  L D::*member;
};
template <class D, class B>
struct InPlaceSlot {
  B* D::*member;
};

}  // namespace detail

template <class D, class E>
constexpr auto EachStmt(List<E*> D::*m) {
  static_assert(std::is_same_v<E, Statement>);
  return detail::ListSlot<D, E, detail::ElemCopy::Shared>{m};
}
template <class D, class E>
constexpr auto EachRecord(List<E*> D::*m) {
  return detail::ListSlot<D, E, detail::ElemCopy::Record>{m};
}
template <class D, class E>
constexpr auto EachCopy(List<E*> D::*m) {
  return detail::ListSlot<D, E, detail::ElemCopy::Node>{m};
}
template <class D, class L>
constexpr auto Copied(L D::*m) {
  return detail::CopiedSlot<D, L>{m};
}
template <class D, class B>
constexpr auto InPlace(B* D::*m) {
  return detail::InPlaceSlot<D, B>{m};
}
template <class D, class E, detail::ElemCopy C>
constexpr auto WalkWhen(detail::ListSlot<D, E, C> s, bool (*pred)(const D&)) {
  s.when = pred;
  return s;
}
constexpr std::tuple<> NoChildren() { return {}; }

namespace detail {

Status walkTypeError(StmtKind walked, std::string_view what);

template <class D>
concept Copyable = requires(const D& d, Arena& a) {
  d.CopyNode(a);
};

// R as the walked node's type, copying the walked node first while R is
// still that node.
template <class D>
Result<D*> ownReplacement(D* self, Statement*& r, Arena& arena) {
  if (r == self) {
    if constexpr (Copyable<D>) {
      r = self->CopyNode(arena);
    } else {
      return Unexpected(walkTypeError(D::kKind, "a node without copies").error());
    }
  }
  if (!isa<D>(r)) {
    return Unexpected(walkTypeError(D::kKind, "a replacement of another type").error());
  }
  return static_cast<D*>(r);
}

template <class D, class E, ElemCopy C>
Status walkSlot(D* self, Statement*& r, const ListSlot<D, E, C>& s, Arena& arena,
                StatementVisitor& v) {
  if (s.when != nullptr && !s.when(*self)) return Status::OK();
  const List<E*> children = self->*s.member;
  for (size_t i = 0; i < children.size(); i++) {
    E* child = children[i];
    if (child == nullptr) continue;
    Result<Statement*> got = child->WalkStmt(arena, v);
    if (!got) return Status(got.error());
    if (*got == child) continue;
    if (!isa<E>(*got)) return walkTypeError(D::kKind, "a child of another type");
    Result<D*> rd = ownReplacement(self, r, arena);
    if (!rd) return Status(rd.error());
    List<E*>& dst = (*rd)->*s.member;
    if (i >= dst.size()) return walkTypeError(D::kKind, "a replacement with fewer children");
    dst[i] = static_cast<E*>(*got);
  }
  return Status::OK();
}

template <class D, class L>
Status walkSlot(D*, Statement*&, const CopiedSlot<D, L>&, Arena&, StatementVisitor&) {
  return Status::OK();
}

template <class D, class B>
Status walkSlot(D* self, Statement*& r, const InPlaceSlot<D, B>& s, Arena& arena,
                StatementVisitor& v) {
  B* body = self->*s.member;
  if (body == nullptr) return Status::OK();
  if (!isa<D>(r)) return walkTypeError(D::kKind, "a replacement of another type");
  Result<Statement*> got = body->WalkStmt(arena, v);
  if (!got) return Status(got.error());
  if (!isa<B>(*got)) return walkTypeError(D::kKind, "a body of another type");
  static_cast<D*>(r)->*s.member = static_cast<B*>(*got);
  return Status::OK();
}

template <class D, class E, ElemCopy C>
void cloneSlot(D& c, const ListSlot<D, E, C>& s, Arena& arena) {
  List<E*>& l = c.*s.member;
  l = l.Clone(arena);
  if constexpr (C == ElemCopy::Record) {
    for (E*& e : l) {
      if (e != nullptr) e = arena.New<E>(*e);
    }
  } else if constexpr (C == ElemCopy::Node) {
    for (E*& e : l) {
      if (e != nullptr) e = e->CopyNode(arena);
    }
  }
}
template <class D, class L>
void cloneSlot(D& c, const CopiedSlot<D, L>& s, Arena& arena) {
  c.*s.member = (c.*s.member).Clone(arena);
}
template <class D, class B>
void cloneSlot(D&, const InPlaceSlot<D, B>&, Arena&) {}

}  // namespace detail

// The walk of a node of type D by its slot list.
template <class D>
Result<Statement*> WalkBySlots(D* self, Arena& arena, StatementVisitor& v) {
  if (common::StackRunsShort()) return Unexpected(common::StackDepthError());
  VisitResult vr = v.Visit(self);
  Statement* r = vr.Stmt;
  if (!vr.Descend) return r;
  Status st;
  std::apply(
      [&](const auto&... s) {
        ((st.ok() ? (void)(st = detail::walkSlot(self, r, s, arena, v)) : (void)0), ...);
      },
      D::ChildSlots());
  if (!st.ok()) return Unexpected(st.error());
  return r;
}

// A field-by-field copy with the lists of the slot list renewed.
template <class D>
D* CopyBySlots(const D& self, Arena& arena) {
  D* c = arena.New<D>(self);
  std::apply([&](const auto&... s) { (detail::cloneSlot(*c, s, arena), ...); }, D::ChildSlots());
  return c;
}

// Base of every statement type: kind, walk and (when Copy) CopyNode from D's slots.
template <class D, bool Copy = true>
class StmtImpl : public Statement {
 public:
  StmtImpl() : Statement(D::kKind) {}
  Result<Statement*> WalkStmt(Arena& arena, StatementVisitor& v) override {
    return WalkBySlots(static_cast<D*>(this), arena, v);
  }
  D* CopyNode(Arena& arena) const requires Copy {
    return CopyBySlots(static_cast<const D&>(*this), arena);
  }

 protected:
  StmtImpl(const StmtImpl&) = default;
};

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
