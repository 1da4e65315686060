// Syntax-tree core: node interfaces, node bases and the walk protocol.
//
// Shape (every tree follows it)
// -----------------------------
// * Allocation. Nodes are made in the request arena with `arena.New<T>()`
//   and never freed one by one; their destructors never run, so members are
//   trivially destructible: node pointers, ast::List handles, identifiers,
//   views into the request text or arena memory, enums, numbers.
//
// * Node header. `Node` is 24 bytes with its vtable: the text (a record in
//   the arena made by SetText, null for the many nodes without one: a view
//   into the request's source, decoded once when the source is not UTF-8),
//   the text position, the kind tag and trait bits. No atomic: a tree belongs
//   to one request. The session handle lives on statements (`StmtNode`), not
//   on every node. `ExprNode` (40 bytes) adds the flag bits and its
//   type record: GetType always answers a
//   record, SetType copies, copies clone it; nodes may read one shared
//   read-only record, which MutableType replaces by the node's own.
//
// * Lists (list.h). `List<T>` is a trivially copyable handle (data, size,
//   capacity): copying shares the elements, `Clone(arena)` copies them; every
//   growing operation takes the arena, so a list made without one is empty
//   and never fails. `$$ = $1; $$.push_back(arena, x)` is linear.
//
// * Declaring a node type. Derive from `NodeImpl<Self, Base, ExtraTraits>`,
//   give it `static constexpr NodeKind kKind = MakeKind(tree, n)`, its fields,
//   `Restore`, and ONE slot list in field order:
//
//     class AsOfClause final : public NodeImpl<AsOfClause> {
//      public:
//       static constexpr NodeKind kKind = MakeKind(TreeId::Core, kAsOfClause);
//       ExprNode* TsExpr = nullptr;
//       static constexpr auto ChildSlots() { return Tuple(Req(&AsOfClause::TsExpr)); }
//       Status Restore(format::RestoreCtx& ctx) override;
//     };
//
//   Entries: `Opt(&T::f)` a child that may be absent, `Req(&T::f)` one that
//   must be present (printing reports its absence), `Each(&T::list)` a list
//   of children, `Data(&T::list)` a list of records that copies clone and
//   walks pass over, `In(&T::rec, slot)` a slot of a record held in a member
//   (by value or pointer; copies clone the record), `EachIn(&T::recs,
//   slots...)` slots of each record of a list of record pointers (copies
//   clone every record), `Rows(&T::rows)` a list
//   of rows of children (VALUES rows: walked row by row, member by member;
//   copies clone every row), `OwnedRecord(&T::rec)` a record without
//   children reached through a pointer (copies clone it), `Opt<Iface>(&T::f)` a
//   `Node*` field that must keep an interface; for copy-on-write walks (see
//   WalkNode) `EachRecord(&T::list)` and `EachCopy(&T::list)` lists whose
//   elements copies copy too, `InPlace(&T::f)` a child stored into the node
//   the visitor answered. How a slot deviates from the
//   plain rule is data on the entry: `Unwalked(s)` owned but not walked,
//   `Unstored(s)` walked but the answer dropped, `Deferred(s)` a list whose
//   answers are stored only after every element was visited, `Lenient(s)` an
//   answer that does not fit leaves the field unset, `Strict(s)` every child
//   present and answering a node that fits, else the node's walk answers not
//   ok with no node (so does an Enter answer of another type), `WalkIf(s, pred)` walked
//   only when pred holds; `WalkOn(children, leave)` says whether children
//   and Leave work on the node Enter answered or on the node itself. NodeImpl
//   derives `Accept`, `ForEachChild` (ChildSet::Walked: what Accept visits;
//   ChildSet::Owned: what copies follow) and `ShallowCopy` from that list; no
//   tree writes a walk of its own. `kTraitImmutable` (TRUE_EXPR) makes the
//   core setters no-ops, a walk answer the node untouched and a copy answer
//   the node itself.
//
// * Walk protocol (`Accept`). Enter(n) gives (m, skip). With skip set, the
//   result is Leave(m) and no child is visited. Otherwise m must be of n's
//   type; its children are walked in slot order, each replaced by the node
//   its walk returns (which must fit the field); a child answering not-ok
//   makes the walk answer (m, false) at once, without Leave(m); replacements
//   already made stay. Finally the result is Leave(m). A visitor breaking the
//   protocol gets a std::logic_error (a programming error). The tree walked
//   copy on write (PL/SQL statements) takes the same slot lists through the
//   core's other WalkNode (copy-on-write walks, below).
//
// * Printing (`Restore`). A node appends its SQL to ctx.In through the
//   writers of format::RestoreCtx (every identifier and literal through them;
//   they never let two tokens fuse into a comment opener) and returns a
//   Status. The context carries the target's `format::DialectRow` (quote
//   character, backslash escaping, DUAL rule, default flags), so writers read
//   no thread-local state; keyword filters are computed when the keyword
//   settings are installed. Print helpers: `RestoreChild` (an absent required
//   child is `Absent(where)`: an error value with the not-supported state),
//   `RestoreChildAnnotated`, `RestoreList`, and the annotations
//   `AnnotateRestore(st, "Type.Field")` -> "An error occurred while restore
//   Type.Field: <cause>", `AnnotateRestoreAt`, `AnnotateSplicing`. Exceptions
//   are only for broken invariants and never carry a business state.
//
// * Literal hooks (hooks.h) are plain functions declared in the core and
//   defined by the literal package: the linker binds them.
//
// * isa / dyn_cast / cast work on the kind tag and the trait bits: no RTTI.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/ast/chain_stack.h"
#include "common/ast/list.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "common/stack_depth.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::common::ast {

using common::Arena;

// The kind tag of a node type: the tree in the top four bits, the type's
// number within its tree in the other twelve. Each tree numbers its types in
// one enumeration, so two types of one tree cannot share a kind.
using NodeKind = uint16_t;

enum class TreeId : uint16_t {
  Core = 0,
  Oracle = 1,
  MySql = 2,
  MySqlOutput = 3,
  Postgres = 4,
  PlSql = 5,
  Test = 15,
};

constexpr NodeKind MakeKind(TreeId tree, uint16_t index) {
  return static_cast<NodeKind>((static_cast<uint16_t>(tree) << 12) | (index & 0x0FFF));
}
constexpr TreeId TreeOf(NodeKind kind) { return static_cast<TreeId>(kind >> 12); }

// Numbers of the shared node types of this package.
enum CoreKind : uint16_t {
  kDummyExprNode = 1,
  kTableName,
  kColumnName,
  kColumnNameExpr,
  kExprOptAsName,
  kAsOfClause,
  kTableSample,
  kPivotClause,
  kUnpivotClause,
  // Numbers the literal package (common/valueop) gives its two node types.
  kValueExprReserved = 0x0F00,
  kParamMarkerExprReserved = 0x0F01,
};

// Interface bits of a node type.
enum Trait : uint16_t {
  kTraitStmt = 1 << 0,
  kTraitDdl = 1 << 1,
  kTraitDml = 1 << 2,
  kTraitCteCrud = 1 << 3,
  kTraitResultSet = 1 << 4,
  kTraitExpr = 1 << 5,
  kTraitFunc = 1 << 6,
  kTraitValue = 1 << 7,
  kTraitParamMarker = 1 << 8,
  // A node shared by every request: the core setters leave it unchanged, a
  // walk passes over it (it answers itself, ok, without calling the visitor)
  // and a copy answers the node itself.
  kTraitImmutable = 1 << 15,
};

// Expression flag bits (SetFlag / GetFlag).
inline constexpr uint64_t FlagConstant = 0;
inline constexpr uint64_t FlagHasParamMarker = 0x2;
inline constexpr uint64_t FlagHasFunc = 0x4;
inline constexpr uint64_t FlagHasReference = 0x8;
inline constexpr uint64_t FlagHasAggregateFunc = 0x10;
inline constexpr uint64_t FlagHasSubquery = 0x20;
inline constexpr uint64_t FlagHasVariable = 0x40;
inline constexpr uint64_t FlagHasDefault = 0x80;
inline constexpr uint64_t FlagPreEvaluated = 0x100;
inline constexpr uint64_t FlagHasWindowFunc = 0x200;

// Decodes a node's raw text to UTF-8, "?" for each sequence it cannot decode.
// The text-encoding package supplies one per request and encoding; both the
// answer and what the node keeps live in the request arena.
class TextDecoder {
 public:
  virtual std::string_view DecodeReplace(std::string_view raw) const = 0;
  virtual Arena& RequestArena() const = 0;

 protected:
  ~TextDecoder() = default;
};

class Node;
class Visitor;

struct EnterResult {
  Node* node;
  bool skipChildren;
};

struct VisitResult {
  Node* node;
  bool ok;
};

// The callbacks of a walk.
class Visitor {
 public:
  virtual ~Visitor() = default;
  virtual EnterResult Enter(Node* n) = 0;
  // ok false stops the whole walk.
  virtual VisitResult Leave(Node* n) = 0;
};

// A non-owning reference to a callable.
template <class Sig>
class FunctionRef;
template <class R, class... A>
class FunctionRef<R(A...)> {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>) FunctionRef(F&& f)
      : obj_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, A... a) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<A>(a)...);
        }) {}
  R operator()(A... a) const { return call_(obj_, std::forward<A>(a)...); }

 private:
  void* obj_;
  R (*call_)(void*, A...);
};

// One child slot of a node as generic code sees it (copies, generic walks).
class ChildRef {
 public:
  Node* get() const { return get_(field_); }
  // Stores n; throws std::logic_error when n does not fit the field.
  void set(Node* n) const { set_(field_, n); }

  ChildRef(void* field, Node* (*get)(void*), void (*set)(void*, Node*))
      : field_(field), get_(get), set_(set) {}

 private:
  void* field_;
  Node* (*get_)(void*);
  void (*set_)(void*, Node*);
};

// Which children ForEachChild reports: those a walk visits, or every child
// the node owns (also those a walk passes over; what copies follow).
enum class ChildSet : uint8_t { Walked, Owned };

// A node's source text, in the arena: the raw text (a view into the request
// text) and, where the source was not UTF-8, its decoded form after it.
struct NodeText {
  const char* Raw;
  uint32_t RawLen;
  bool Decoded;
};
struct DecodedNodeText {
  NodeText Head;
  std::string_view Utf8;
};

class Node {
 public:
  static constexpr uint16_t kTraits = 0;
  static bool classof(const Node*) { return true; }

  NodeKind Kind() const { return kind_; }
  uint16_t Traits() const { return traits_; }
  bool Immutable() const { return (traits_ & kTraitImmutable) != 0; }

  // Walks the node (protocol above). A type without a walk of its own stops
  // every walk that reaches it: no node, not ok.
  virtual VisitResult Accept(Visitor& v);
  // The session handle of the statement; 0 for a node that is no statement
  // (its statement or request holds the handle).
  uint64_t GetDbTxHandler() const;
  int OriginTextPosition() const { return offset_; }
  // The raw source text given to SetText.
  std::string_view OriginalText() const;
  virtual Status Restore(format::RestoreCtx& ctx) = 0;
  // Stores the handle on a statement; other nodes keep none.
  void SetDbTxHandler(uint64_t h);
  void SetOriginTextPosition(int offset) {
    if (!Immutable()) offset_ = offset;
  }
  // Stores the raw text (a view into the request text) in a record made in
  // arena; with an encoding it is decoded here, once, and both texts are
  // kept. No encoding: UTF-8.
  void SetText(Arena& arena, const TextDecoder* enc, std::string_view raw);
  // The text as UTF-8.
  std::string_view Text() const;

  // Calls fn for each present child of the set in slot order until fn
  // answers false; answers whether it went through. A type without slots has
  // no children.
  virtual bool ForEachChild(FunctionRef<bool(ChildRef)> fn, ChildSet set = ChildSet::Walked);
  // A copy of this node in the arena: children shared, the lists, nested
  // records and type record it owns cloned.
  virtual Node* ShallowCopy(Arena& arena) const;
  // A node type that chains on its left operand (a OR b OR c, a + b + c) is
  // walked and copied in a loop down that chain: the left operand when it is
  // of this node's own type, else null.
  virtual Node* ChainLeft() const { return nullptr; }

 protected:
  Node() = default;
  Node(const Node&) = default;
  Node& operator=(const Node&) = delete;
  ~Node() = default;

 private:
  template <class D, class B, uint16_t X>
  friend class NodeImpl;
  friend class StmtNode;

  // Null while the node has no text; copies share the record.
  const NodeText* text_ = nullptr;
  int32_t offset_ = 0;
  NodeKind kind_ = 0;
  uint16_t traits_ = 0;
};

template <class T>
bool isa(const Node* n) {
  return n != nullptr && T::classof(n);
}
template <class T>
T* dyn_cast(Node* n) {
  static_assert(std::is_base_of_v<Node, T>, "a marker interface has no class: use isa");
  return isa<T>(n) ? static_cast<T*>(n) : nullptr;
}
template <class T>
const T* dyn_cast(const Node* n) {
  static_assert(std::is_base_of_v<Node, T>, "a marker interface has no class: use isa");
  return isa<T>(n) ? static_cast<const T*>(n) : nullptr;
}
// As dyn_cast, but a node of another type is a broken invariant.
template <class T>
T* cast(Node* n) {
  T* t = dyn_cast<T>(n);
  if (t == nullptr) throw std::logic_error("ast::cast to a type the node does not have");
  return t;
}

class StmtNode : public Node {
 public:
  static constexpr uint16_t kTraits = kTraitStmt;
  static bool classof(const Node* n) { return (n->Traits() & kTraitStmt) != 0; }

 protected:
  StmtNode() = default;
  StmtNode(const StmtNode&) = default;

 private:
  friend class Node;
  uint64_t dbTxHandler_ = 0;
};
using InternalStmtNode = StmtNode;

inline uint64_t Node::GetDbTxHandler() const {
  if ((traits_ & kTraitStmt) == 0) return 0;
  return static_cast<const StmtNode*>(this)->dbTxHandler_;
}
inline void Node::SetDbTxHandler(uint64_t h) {
  if ((traits_ & kTraitStmt) != 0 && !Immutable()) static_cast<StmtNode*>(this)->dbTxHandler_ = h;
}

class DdlNode : public StmtNode {
 public:
  static constexpr uint16_t kTraits = kTraitStmt | kTraitDdl;
  static bool classof(const Node* n) { return (n->Traits() & kTraitDdl) != 0; }

 protected:
  DdlNode() = default;
  DdlNode(const DdlNode&) = default;
};

class DmlNode : public StmtNode {
 public:
  static constexpr uint16_t kTraits = kTraitStmt | kTraitDml;
  static bool classof(const Node* n) { return (n->Traits() & kTraitDml) != 0; }

 protected:
  DmlNode() = default;
  DmlNode(const DmlNode&) = default;
};

// Marker interfaces: trait bits only (pass them as ExtraTraits of NodeImpl).
struct ResultSetNode {
  static constexpr uint16_t kTrait = kTraitResultSet;
  static bool classof(const Node* n) { return (n->Traits() & kTraitResultSet) != 0; }
};
struct CteCrudStmtNode {
  static constexpr uint16_t kTrait = kTraitCteCrud;
  static bool classof(const Node* n) {
    return (n->Traits() & (kTraitCteCrud | kTraitStmt)) == (kTraitCteCrud | kTraitStmt);
  }
};

// The record of a node that was never given one (an unspecified type).
extern const types::FieldType kUnspecifiedType;

class ExprNode : public Node {
 public:
  static constexpr uint16_t kTraits = kTraitExpr;
  static bool classof(const Node* n) { return (n->Traits() & kTraitExpr) != 0; }

  // A compact text of the expression; the base throws std::logic_error("Not implemented").
  virtual void Format(std::string& out) const;
  uint64_t GetFlag() const { return flag_; }
  // The expression's type record; a node that was never given one answers
  // the record of an unspecified type.
  const types::FieldType& GetType() const {
    if (type_ != nullptr) return *type_;
    return kUnspecifiedType;
  }
  // The node's own record, to change in place (made in the arena on first
  // use). An immutable node answers a fresh record that it does not keep.
  types::FieldType& MutableType(Arena& arena);
  void SetFlag(uint64_t f) {
    if (!Immutable()) flag_ = static_cast<uint16_t>(f);
  }
  // Copies t into the node's record: later changes of t do not reach it.
  // A node without a record of its own takes a read-only one that other
  // nodes of the arena with an equal record share (MutableType makes it
  // the node's own before any change).
  void SetType(Arena& arena, const types::FieldType& t);
  // Takes t itself as the node's read-only record, as SetType takes a shared
  // one: t must live as long as the program and never change.
  void SetSharedType(const types::FieldType& t) {
    if (Immutable()) return;
    type_ = const_cast<types::FieldType*>(&t);
    typeShared_ = true;
  }

 protected:
  ExprNode() = default;
  ExprNode(const ExprNode&) = default;

 private:
  template <class D, class B, uint16_t X>
  friend class NodeImpl;
  template <class D>
  friend struct NodeOps;
  // The record of a copy is the copy's own, or shared in the copy's arena.
  void cloneType(Arena& arena);

  // Set while type_ is a shared read-only record; the flag bits are all
  // below 1 << 16.
  bool typeShared_ = false;
  uint16_t flag_ = 0;
  types::FieldType* type_ = nullptr;
};
using InternalExprNode = ExprNode;

class InternalFuncNode : public ExprNode {
 public:
  static constexpr uint16_t kTraits = kTraitExpr | kTraitFunc;
  static bool classof(const Node* n) { return (n->Traits() & kTraitFunc) != 0; }

 protected:
  InternalFuncNode() = default;
  InternalFuncNode(const InternalFuncNode&) = default;
};

// The literal interface (implemented by the literal package).
class ValueExpr : public ExprNode {
 public:
  static constexpr uint16_t kTraits = kTraitExpr | kTraitValue;
  static bool classof(const Node* n) { return (n->Traits() & kTraitValue) != 0; }

  virtual std::string GetDatumString() const = 0;
  virtual int GetProjectionOffset() const = 0;
  virtual std::string GetString() const = 0;
  virtual void SetProjectionOffset(int offset) = 0;

 protected:
  ValueExpr() = default;
  ValueExpr(const ValueExpr&) = default;
};

class ParamMarkerExpr : public ValueExpr {
 public:
  static constexpr uint16_t kTraits = kTraitExpr | kTraitValue | kTraitParamMarker;
  static bool classof(const Node* n) { return (n->Traits() & kTraitParamMarker) != 0; }

  virtual void SetOrder(int order) = 0;

 protected:
  ParamMarkerExpr() = default;
  ParamMarkerExpr(const ParamMarkerExpr&) = default;
};

// ---- child slots ----

// Which node a walk works on: the one Enter answered, or the one Accept was
// called on.
enum class On : uint8_t { Entered, Self };

// How a slot deviates from the plain rule (bits).
enum SlotMode : uint8_t {
  // A child the node owns (copies follow it) that a walk passes over.
  kSlotUnwalked = 1 << 0,
  // Walked, but the answer is not stored.
  kSlotUnstored = 1 << 1,
  // A list whose answers are stored only after every element was visited
  // (none when one answers not-ok).
  kSlotDeferred = 1 << 2,
  // An answer that does not fit the field leaves the field unset.
  kSlotLenient = 1 << 3,
  // Every child must be present and its walk answer ok with a node that
  // fits; otherwise the node's walk answers not ok with no node. Copies and
  // ForEachChild take any node of the list's element type.
  kSlotStrict = 1 << 4,
};

// The node a walk works on and the node Leave receives; a slot-list entry
// (default: both the entered node).
struct WalkShape {
  On children = On::Entered;
  On leave = On::Entered;
};
constexpr WalkShape WalkOn(On children, On leave) { return {children, leave}; }

template <class D, class T, class Fit, bool Required>
struct PtrSlot {
  using Owner = D;
  T* D::*member;
  uint8_t mode = 0;
  // Walked only when this answers true for the owner.
  bool (*when)(const D&) = nullptr;
};
template <class D, class T, class Fit>
struct ListSlot {
  using Owner = D;
  List<T*> D::*member;
  uint8_t mode = 0;
  bool (*when)(const D&) = nullptr;
};
// A list that is no child: copies clone it, walks pass over it.
template <class D, class E>
struct DataSlot {
  using Owner = D;
  List<E> D::*member;
};
// A record reached through a pointer that holds no children: copies clone
// it, walks pass over it.
template <class D, class R>
struct RecordSlot {
  using Owner = D;
  R* D::*member;
};
// A slot of a record held in member M of D (by value or through a pointer,
// which a copy clones).
template <class D, class M, class Inner>
struct NestedSlot {
  using Owner = D;
  M D::*member;
  Inner inner;
};

// A child that may be absent.
template <class Fit = void, class D, class T>
constexpr auto Opt(T* D::*m) {
  return PtrSlot<D, T, std::conditional_t<std::is_void_v<Fit>, T, Fit>, false>{m};
}
// A child that is always present (printing reports its absence; a walk passes over it).
template <class Fit = void, class D, class T>
constexpr auto Req(T* D::*m) {
  return PtrSlot<D, T, std::conditional_t<std::is_void_v<Fit>, T, Fit>, true>{m};
}
// A list of children, element by element.
template <class Fit = void, class D, class T>
constexpr auto Each(List<T*> D::*m) {
  return ListSlot<D, T, std::conditional_t<std::is_void_v<Fit>, T, Fit>>{m};
}
// A slot's fit for a type that may still be incomplete where the slot list
// is declared: the node of kind K.
template <NodeKind K>
struct KindFit {
  static constexpr NodeKind kFitKind = K;
  static bool classof(const Node* n) { return n->Kind() == K; }
};
template <class D, class E>
constexpr auto Data(List<E> D::*m) {
  return DataSlot<D, E>{m};
}
template <class D, class R>
constexpr auto OwnedRecord(R* D::*m) {
  return RecordSlot<D, R>{m};
}
// The slot `inner` of the record in member m.
template <class D, class M, class Inner>
constexpr auto In(M D::*m, Inner inner) {
  return NestedSlot<D, M, Inner>{m, inner};
}
// Rows of children, each row a list.
template <class D, class T, class Fit>
struct RowsSlot {
  using Owner = D;
  List<List<T*>> D::*member;
  uint8_t mode = 0;
  bool (*when)(const D&) = nullptr;
};
template <class Fit = void, class D, class T>
constexpr auto Rows(List<List<T*>> D::*m) {
  return RowsSlot<D, T, std::conditional_t<std::is_void_v<Fit>, T, Fit>>{m};
}
namespace detail {
template <std::size_t I, class T>
struct TupleLeaf {
  T value;
};
template <class Seq, class... T>
struct TupleBase;
template <std::size_t... I, class... T>
struct TupleBase<std::index_sequence<I...>, T...> : TupleLeaf<I, T>... {};
}  // namespace detail

// The tuple of a node type's slots or member pointers. std::tuple's
// constructor checks cost thousands of instantiations over a tree's node
// types; this one is an aggregate of its elements behind one constructor.
template <class... T>
struct Tuple : detail::TupleBase<std::index_sequence_for<T...>, T...> {
  constexpr Tuple(const T&... v) : detail::TupleBase<std::index_sequence_for<T...>, T...>{{v}...} {}
};
template <class... T>
Tuple(T...) -> Tuple<T...>;

}  // namespace quorin::common::ast

template <class... T>
struct std::tuple_size<quorin::common::ast::Tuple<T...>>
    : std::integral_constant<std::size_t, sizeof...(T)> {};
template <std::size_t I, class... T>
struct std::tuple_element<I, quorin::common::ast::Tuple<T...>> {
  using type = std::tuple_element_t<I, std::tuple<T...>>;
};

namespace quorin::common::ast {

template <std::size_t I, class T>
constexpr const T& TupleGet(const detail::TupleLeaf<I, T>& leaf) {
  return leaf.value;
}

template <class... A, class... B, std::size_t... I, std::size_t... J>
constexpr Tuple<A..., B...> TupleCatAt(const Tuple<A...>& a, const Tuple<B...>& b,
                                       std::index_sequence<I...>, std::index_sequence<J...>) {
  return Tuple<A..., B...>(TupleGet<I>(a)..., TupleGet<J>(b)...);
}
template <class... A>
constexpr Tuple<A...> TupleCat(const Tuple<A...>& a) {
  return a;
}
template <class... A, class... B, class... Rest>
constexpr auto TupleCat(const Tuple<A...>& a, const Tuple<B...>& b, const Rest&... rest) {
  return TupleCat(
      TupleCatAt(a, b, std::index_sequence_for<A...>{}, std::index_sequence_for<B...>{}), rest...);
}

// A list of records reached through pointers; inner are slots of the record
// type, taken record by record (copies clone the list and every record).
template <class D, class R, class... Inner>
struct RecordsSlot {
  using Owner = D;
  List<R*> D::*member;
  Tuple<Inner...> inner;
};
template <class D, class R, class... Inner>
constexpr auto EachIn(List<R*> D::*m, Inner... inner) {
  return RecordsSlot<D, R, Inner...>{m, Tuple<Inner...>(inner...)};
}
constexpr Tuple<> NoChildren() { return {}; }

// f(slots...) for a tuple of slots, without std::apply's invoke and noexcept
// checks.
template <class F, class Slots, std::size_t... I>
constexpr decltype(auto) ApplySlotsAt(F& f, const Slots& slots, std::index_sequence<I...>) {
  return f(TupleGet<I>(slots)...);
}
template <class F, class... S>
constexpr decltype(auto) ApplySlots(F&& f, const Tuple<S...>& slots) {
  return ApplySlotsAt(f, slots, std::index_sequence_for<S...>{});
}

// Lists whose elements copies copy too: field by field (`EachRecord`: an
// element's own lists stay shared) or as their own type's copy by its slot
// list (`EachCopy`). Copy-on-write walks take them element by element as Each.
enum class ElemCopy : uint8_t { Record, BySlots };
template <class D, class T, ElemCopy C>
struct CopiedListSlot {
  using Owner = D;
  List<T*> D::*member;
  uint8_t mode = 0;
  bool (*when)(const D&) = nullptr;
};
template <class D, class T>
constexpr auto EachRecord(List<T*> D::*m) {
  return CopiedListSlot<D, T, ElemCopy::Record>{m};
}
template <class D, class T>
constexpr auto EachCopy(List<T*> D::*m) {
  return CopiedListSlot<D, T, ElemCopy::BySlots>{m};
}
// A child that a copy-on-write walk stores into the node the visitor
// answered, never into a copy of the walked node; copies share it.
template <class D, class T>
struct InPlaceSlot {
  using Owner = D;
  T* D::*member;
};
template <class D, class T>
constexpr auto InPlace(T* D::*m) {
  return InPlaceSlot<D, T>{m};
}

// A field-by-field copy of self in the arena, with the lists and records its
// slots own cloned.
template <class D>
D* CopyBySlots(const D& self, Arena& arena);

namespace detail {

template <class O, class D, class T, ElemCopy C>
void cloneSlot(O& copy, const CopiedListSlot<D, T, C>& s, Arena& arena) {
  List<T*>& list = copy.*s.member;
  list = list.Clone(arena);
  for (T*& e : list) {
    if (e == nullptr) continue;
    if constexpr (C == ElemCopy::Record) {
      e = arena.New<T>(*e);
    } else {
      e = CopyBySlots(*e, arena);
    }
  }
}
template <class O, class D, class T>
void cloneSlot(O&, const InPlaceSlot<D, T>&, Arena&) {}

}  // namespace detail

// Slot modifiers: Unwalked(s) and the like answer s with their mode bit set.
template <uint8_t Bit>
struct SlotModifier {
  template <class S>
  constexpr S operator()(S s) const {
    s.mode |= Bit;
    return s;
  }
};
inline constexpr SlotModifier<kSlotUnwalked> Unwalked{};
inline constexpr SlotModifier<kSlotUnstored> Unstored{};
inline constexpr SlotModifier<kSlotDeferred> Deferred{};
inline constexpr SlotModifier<kSlotLenient> Lenient{};
inline constexpr SlotModifier<kSlotStrict> Strict{};

template <class S>
constexpr S WalkIf(S s, bool (*when)(const typename S::Owner&)) {
  s.when = when;
  return s;
}

namespace detail {

template <class O, class D, class T, class Fit>
bool walkSlot(O& o, const RowsSlot<D, T, Fit>& s, Visitor& v);
template <class O, class D, class R, class... Inner>
bool walkSlot(O& o, const RecordsSlot<D, R, Inner...>& s, Visitor& v);
template <class O, class D, class T, class Fit, class F>
bool eachSlot(O& o, const RowsSlot<D, T, Fit>& s, F& fn, ChildSet set);
template <class O, class D, class R, class... Inner, class F>
bool eachSlot(O& o, const RecordsSlot<D, R, Inner...>& s, F& fn, ChildSet set);
template <class O, class D, class T, class Fit>
void cloneSlot(O& copy, const RowsSlot<D, T, Fit>& s, Arena& arena);
template <class O, class D, class M, class Inner>
void cloneSlot(O& copy, const NestedSlot<D, M, Inner>& s, Arena& arena);
template <class O, class D, class R, class... Inner>
void cloneSlot(O& copy, const RecordsSlot<D, R, Inner...>& s, Arena& arena);

[[noreturn]] void throwMisfit();
[[noreturn]] void throwEnteredType();

template <class T, class Fit>
T* fitChild(Node* n) {
  if (n == nullptr || !Fit::classof(n)) throwMisfit();
  return static_cast<T*>(n);
}
template <class T, class Fit>
T* fitOrNull(Node* n) {
  return n != nullptr && Fit::classof(n) ? static_cast<T*>(n) : nullptr;
}

template <class T, class Fit, bool Lenient>
ChildRef makeRef(T** field) {
  return ChildRef(
      field, [](void* f) -> Node* { return *static_cast<T**>(f); },
      [](void* f, Node* n) {
        *static_cast<T**>(f) = Lenient ? fitOrNull<T, Fit>(n) : fitChild<T, Fit>(n);
      });
}

// Walks one child in ref; false: the walk stops.
template <class T, class Fit>
bool walkChild(T*& ref, Visitor& v, uint8_t mode) {
  const bool strict = (mode & kSlotStrict) != 0;
  if (ref == nullptr) return !strict;
  VisitResult r = ref->Accept(v);
  if (!r.ok) return false;
  if (strict && (r.node == nullptr || !Fit::classof(r.node))) return false;
  if ((mode & kSlotUnstored) != 0) return true;
  ref = (mode & kSlotLenient) != 0 ? fitOrNull<T, Fit>(r.node) : fitChild<T, Fit>(r.node);
  return true;
}

// Deferred list walks keep their answers here until the last one.
class AnswerBuffer {
 public:
  explicit AnswerBuffer(std::size_t n);
  ~AnswerBuffer();
  AnswerBuffer(const AnswerBuffer&) = delete;
  AnswerBuffer& operator=(const AnswerBuffer&) = delete;
  Node*& operator[](std::size_t i) { return data_[i]; }

 private:
  Node* local_[16];
  Node** data_;
};

template <class O, class D, class T, class Fit, bool R>
bool walkSlot(O& o, const PtrSlot<D, T, Fit, R>& s, Visitor& v) {
  if ((s.mode & kSlotUnwalked) != 0 || (s.when != nullptr && !s.when(o))) return true;
  return walkChild<T, Fit>(o.*s.member, v, s.mode);
}

template <class O, class D, class T, class Fit>
bool walkSlot(O& o, const ListSlot<D, T, Fit>& s, Visitor& v) {
  if ((s.mode & kSlotUnwalked) != 0 || (s.when != nullptr && !s.when(o))) return true;
  List<T*>& list = o.*s.member;
  const std::size_t n = list.size();
  if ((s.mode & kSlotDeferred) != 0) {
    AnswerBuffer answers(n);
    for (std::size_t i = 0; i < n; i++) {
      answers[i] = list[i];
      if (!walkChild<Node, Node>(answers[i], v, kSlotLenient)) return false;
    }
    if ((s.mode & kSlotUnstored) != 0) return true;
    for (std::size_t i = 0; i < n && i < list.size(); i++) {
      if (list[i] == nullptr) continue;
      list[i] = (s.mode & kSlotLenient) != 0 ? fitOrNull<T, Fit>(answers[i])
                                             : fitChild<T, Fit>(answers[i]);
    }
    return true;
  }
  for (std::size_t i = 0; i < n && i < list.size(); i++) {
    if (!walkChild<T, Fit>(list[i], v, s.mode)) return false;
  }
  return true;
}

template <class O, class D, class E>
bool walkSlot(O&, const DataSlot<D, E>&, Visitor&) {
  return true;
}

template <class O, class D, class R>
bool walkSlot(O&, const RecordSlot<D, R>&, Visitor&) {
  return true;
}

template <class M>
auto* nestedRecord(M& m) {
  if constexpr (std::is_pointer_v<M>) {
    return m;
  } else {
    return &m;
  }
}

template <class O, class D, class M, class Inner>
bool walkSlot(O& o, const NestedSlot<D, M, Inner>& s, Visitor& v) {
  auto* rec = nestedRecord(o.*s.member);
  return rec == nullptr || walkSlot(*rec, s.inner, v);
}

template <class O, class D, class T, class Fit>
bool walkSlot(O& o, const RowsSlot<D, T, Fit>& s, Visitor& v) {
  if ((s.mode & kSlotUnwalked) != 0 || (s.when != nullptr && !s.when(o))) return true;
  List<List<T*>>& rows = o.*s.member;
  const std::size_t n = rows.size();
  for (std::size_t i = 0; i < n && i < rows.size(); i++) {
    List<T*>& row = rows[i];
    const std::size_t m = row.size();
    for (std::size_t j = 0; j < m && j < row.size(); j++) {
      if (!walkChild<T, Fit>(row[j], v, s.mode)) return false;
    }
  }
  return true;
}

inline bool walkSlot(auto&, const WalkShape&, Visitor&) { return true; }

template <class O, class D, class T, class Fit, bool R, class F>
bool eachSlot(O& o, const PtrSlot<D, T, Fit, R>& s, F& fn, ChildSet set) {
  if (set == ChildSet::Walked &&
      ((s.mode & kSlotUnwalked) != 0 || (s.when != nullptr && !s.when(o)))) {
    return true;
  }
  T*& ref = o.*s.member;
  if (ref == nullptr) return true;
  return fn(s.mode & kSlotLenient ? makeRef<T, Fit, true>(&ref) : makeRef<T, Fit, false>(&ref));
}

template <class O, class D, class T, class Fit, class F>
bool eachSlot(O& o, const ListSlot<D, T, Fit>& s, F& fn, ChildSet set) {
  if (set == ChildSet::Walked &&
      ((s.mode & kSlotUnwalked) != 0 || (s.when != nullptr && !s.when(o)))) {
    return true;
  }
  List<T*>& list = o.*s.member;
  for (std::size_t i = 0; i < list.size(); i++) {
    if (list[i] == nullptr) continue;
    // A strict slot's fit binds the walk's answers; the list holds any T.
    ChildRef ref = (s.mode & kSlotStrict) != 0    ? makeRef<T, T, false>(&list[i])
                   : (s.mode & kSlotLenient) != 0 ? makeRef<T, Fit, true>(&list[i])
                                                  : makeRef<T, Fit, false>(&list[i]);
    if (!fn(ref)) return false;
  }
  return true;
}

template <class O, class D, class E, class F>
bool eachSlot(O&, const DataSlot<D, E>&, F&, ChildSet) {
  return true;
}

template <class O, class D, class R, class F>
bool eachSlot(O&, const RecordSlot<D, R>&, F&, ChildSet) {
  return true;
}

template <class O, class D, class M, class Inner, class F>
bool eachSlot(O& o, const NestedSlot<D, M, Inner>& s, F& fn, ChildSet set) {
  auto* rec = nestedRecord(o.*s.member);
  return rec == nullptr || eachSlot(*rec, s.inner, fn, set);
}

template <class O, class D, class T, class Fit, class F>
bool eachSlot(O& o, const RowsSlot<D, T, Fit>& s, F& fn, ChildSet set) {
  if (set == ChildSet::Walked &&
      ((s.mode & kSlotUnwalked) != 0 || (s.when != nullptr && !s.when(o)))) {
    return true;
  }
  for (List<T*>& row : o.*s.member) {
    for (std::size_t j = 0; j < row.size(); j++) {
      if (row[j] == nullptr) continue;
      ChildRef ref =
          s.mode & kSlotLenient ? makeRef<T, Fit, true>(&row[j]) : makeRef<T, Fit, false>(&row[j]);
      if (!fn(ref)) return false;
    }
  }
  return true;
}

template <class F>
bool eachSlot(auto&, const WalkShape&, F&, ChildSet) {
  return true;
}

// Clones in copy what the slot owns besides child nodes: lists and records.
template <class O, class D, class T, class Fit, bool R>
void cloneSlot(O&, const PtrSlot<D, T, Fit, R>&, Arena&) {}

template <class O, class D, class T, class Fit>
void cloneSlot(O& copy, const ListSlot<D, T, Fit>& s, Arena& arena) {
  copy.*s.member = (copy.*s.member).Clone(arena);
}

template <class O, class D, class E>
void cloneSlot(O& copy, const DataSlot<D, E>& s, Arena& arena) {
  copy.*s.member = (copy.*s.member).Clone(arena);
}

template <class O, class D, class R>
void cloneSlot(O& copy, const RecordSlot<D, R>& s, Arena& arena) {
  R*& r = copy.*s.member;
  if (r != nullptr) r = arena.New<R>(*r);
}

template <class O, class D, class M, class Inner>
void cloneSlot(O& copy, const NestedSlot<D, M, Inner>& s, Arena& arena, const O& orig) {
  M& m = copy.*s.member;
  if constexpr (std::is_pointer_v<M>) {
    if (m == nullptr) return;
    // Several slots may reach one record: clone it once.
    if (m == orig.*s.member) m = arena.New<std::remove_pointer_t<M>>(*m);
    cloneSlot(*m, s.inner, arena);
  } else {
    cloneSlot(m, s.inner, arena);
  }
}

template <class O, class D, class M, class Inner>
void cloneSlot(O& copy, const NestedSlot<D, M, Inner>& s, Arena& arena) {
  // A record reached inside another nested record: that one was cloned already.
  M& m = copy.*s.member;
  if constexpr (std::is_pointer_v<M>) {
    if (m == nullptr) return;
    m = arena.New<std::remove_pointer_t<M>>(*m);
    cloneSlot(*m, s.inner, arena);
  } else {
    cloneSlot(m, s.inner, arena);
  }
}

template <class O, class D, class T, class Fit>
void cloneSlot(O& copy, const RowsSlot<D, T, Fit>& s, Arena& arena) {
  List<List<T*>>& rows = copy.*s.member;
  rows = rows.Clone(arena);
  for (List<T*>& row : rows) row = row.Clone(arena);
}

inline void cloneSlot(auto&, const WalkShape&, Arena&) {}

template <class O, class S>
void cloneTop(O& copy, const S& s, Arena& arena, const O&) {
  cloneSlot(copy, s, arena);
}
template <class O, class D, class M, class Inner>
void cloneTop(O& copy, const NestedSlot<D, M, Inner>& s, Arena& arena, const O& orig) {
  cloneSlot(copy, s, arena, orig);
}

template <class O, class D, class R, class... Inner>
bool walkSlot(O& o, const RecordsSlot<D, R, Inner...>& s, Visitor& v) {
  List<R*>& recs = o.*s.member;
  const std::size_t n = recs.size();
  for (std::size_t i = 0; i < n && i < recs.size(); i++) {
    R* rec = recs[i];
    if (rec == nullptr) continue;
    bool ok =
        ApplySlots([&](const auto&... in) { return (walkSlot(*rec, in, v) && ...); }, s.inner);
    if (!ok) return false;
  }
  return true;
}

template <class O, class D, class R, class... Inner, class F>
bool eachSlot(O& o, const RecordsSlot<D, R, Inner...>& s, F& fn, ChildSet set) {
  for (R* rec : o.*s.member) {
    if (rec == nullptr) continue;
    bool ok = ApplySlots([&](const auto&... in) { return (eachSlot(*rec, in, fn, set) && ...); },
                         s.inner);
    if (!ok) return false;
  }
  return true;
}

template <class O, class D, class R, class... Inner>
void cloneSlot(O& copy, const RecordsSlot<D, R, Inner...>& s, Arena& arena) {
  List<R*>& recs = copy.*s.member;
  recs = recs.Clone(arena);
  for (R*& rec : recs) {
    if (rec == nullptr) continue;
    const R& orig = *rec;
    rec = arena.New<R>(orig);
    ApplySlots([&](const auto&... in) { (cloneTop(*rec, in, arena, orig), ...); }, s.inner);
  }
}

template <class S>
constexpr void shapeOf(WalkShape&, const S&) {}
constexpr void shapeOf(WalkShape& out, const WalkShape& s) { out = s; }

template <class S>
constexpr bool strictSlot(const S& s) {
  if constexpr (requires { s.mode; }) {
    return (s.mode & kSlotStrict) != 0;
  } else {
    return false;
  }
}

// A node with a Strict slot answers no node whenever its walk fails, and
// not ok for an Enter answer of another type.
template <class D>
constexpr bool strictWalk() {
  return ApplySlots([](const auto&... s) { return (strictSlot(s) || ...); }, D::ChildSlots());
}

template <class D>
constexpr WalkShape walkShape() {
  WalkShape shape;
  ApplySlots([&](const auto&... s) { (shapeOf(shape, s), ...); }, D::ChildSlots());
  return shape;
}

}  // namespace detail

namespace detail {

// A node type chaining on its first child slot (the left operand of
// a OR b OR c, the left side of a join): a left-deep chain of it is walked in
// a loop (walkLeftChain), recursing only into its other children.
template <class D>
concept LeftChained = requires {
  requires D::kLeftChained;
};

// The first child of a chain link: the next link when it is of the link's
// own type.
template <class D>
D* chainNext(const D& d) {
  constexpr auto first = TupleGet<0>(D::ChildSlots());
  static_assert(first.mode == 0 && first.when == nullptr, "a chain slot is always walked");
  Node* n = d.*first.member;
  return n != nullptr && D::classof(n) ? static_cast<D*>(n) : nullptr;
}

template <class O, class D, class T, class Fit, bool R>
void storeChainChild(O& o, const PtrSlot<D, T, Fit, R>& s, Node* n) {
  o.*s.member = fitChild<T, Fit>(n);
}

template <class D, std::size_t... I>
bool walkChainRest(D& m, Visitor& v, std::index_sequence<I...>) {
  constexpr auto slots = D::ChildSlots();
  return (walkSlot(m, TupleGet<I + 1>(slots), v) && ...);
}

// The walk of a left-deep chain of D: the same Enter/Leave calls, in the same
// order, as the recursive walk of its slots (the first, then the others),
// without a stack frame per link.
template <class D>
VisitResult walkLeftChain(D* self, Visitor& v) {
  constexpr auto slots = D::ChildSlots();
  constexpr auto rest = std::make_index_sequence<std::tuple_size_v<decltype(slots)> - 1>{};
  ChainStack<D*> links;  // entered links whose first child is being walked
  D* cur = self;
  VisitResult r{nullptr, true};
  for (;;) {
    if (cur->Immutable()) {
      r = {cur, true};
      break;
    }
    EnterResult e = v.Enter(cur);
    if (e.skipChildren) {
      r = v.Leave(e.node);
      break;
    }
    if (e.node == nullptr || !D::classof(e.node)) throwEnteredType();
    D* m = static_cast<D*>(e.node);
    if (D* next = chainNext(*m)) {
      links.push_back(m);
      cur = next;
      continue;
    }
    if (!walkSlot(*m, TupleGet<0>(slots), v) || !walkChainRest(*m, v, rest)) {
      r = {m, false};
    } else {
      r = v.Leave(m);
    }
    break;
  }
  while (!links.empty()) {
    D* m = links.back();
    links.pop_back();
    if (!r.ok) return {links.empty() ? m : links.front(), false};
    storeChainChild(*m, TupleGet<0>(slots), r.node);
    r = walkChainRest(*m, v, rest) ? v.Leave(m) : VisitResult{m, false};
  }
  return r;
}

}  // namespace detail

// The walk of a node of type D by its child slots.
template <class D>
VisitResult WalkNode(D* self, Visitor& v) {
  if (self->Immutable()) return {self, true};
  CheckStackDepth();
  if constexpr (detail::LeftChained<D>) return detail::walkLeftChain(self, v);
  constexpr WalkShape shape = detail::walkShape<D>();
  EnterResult e = v.Enter(self);
  if (e.skipChildren) return v.Leave(e.node);
  constexpr bool strict = detail::strictWalk<D>();
  D* entered = nullptr;
  if (shape.children == On::Entered || shape.leave == On::Entered) {
    if (e.node == nullptr || !D::classof(e.node)) {
      if constexpr (strict) return {nullptr, false};
      detail::throwEnteredType();
    }
    entered = static_cast<D*>(e.node);
  }
  D* m = shape.children == On::Entered ? entered : self;
  bool ok = ApplySlots([&](const auto&... s) { return (detail::walkSlot(*m, s, v) && ...); },
                       D::ChildSlots());
  if (!ok) return {strict ? nullptr : m, false};
  return v.Leave(shape.leave == On::Entered ? entered : self);
}

// ---- copy-on-write walks ----
//
// A node family whose walk answers a new tree and leaves the walked one as it
// is (the PL/SQL statement tree) has a base B that declares
// `Result<B*> WalkStmt(Arena&, V&)` for its visitor type V, answered by every
// node type with WalkNode<B>; V's `Visit(n)` answers a replacement R and
// whether to descend. Without descend the walk answers R. Otherwise n's
// children are walked in slot order (Each, EachRecord, EachCopy, WalkIf of
// them and InPlace; Data and In of Data are passed over): a child answering
// another node makes R a copy of n (once; CopyNode, which a type without
// copies lacks) and the answer is stored at the child's place in R; an
// InPlace child's answer is stored into R itself, also when R is n. A
// changed child must keep its slot's type and R n's type; anything else, and
// a stack running short, fails the walk. `KindName(D::kKind)` names a type in
// the failure.

namespace detail {

template <class D>
concept HasCopyNode = requires(const D& d, Arena& a) {
  d.CopyNode(a);
};

Status copyWalkError(std::string_view type, std::string_view what);

template <class D>
Status copyWalkFailure(std::string_view what) {
  return copyWalkError(KindName(D::kKind), what);
}

// The walk of one node: R so far.
template <class B, class V>
struct CopyWalk {
  Arena& arena;
  V& visitor;
  B* answer;
};

// R as a node of type D, the walked node copied first while R is still it.
template <class D, class B, class V>
Result<D*> ownAnswer(D& self, CopyWalk<B, V>& w) {
  if (w.answer == &self) {
    if constexpr (HasCopyNode<D>) {
      w.answer = self.CopyNode(w.arena);
    } else {
      return Unexpected(copyWalkFailure<D>("a node without copies").error());
    }
  }
  if (w.answer == nullptr || !D::classof(w.answer)) {
    return Unexpected(copyWalkFailure<D>("a replacement of another type").error());
  }
  return static_cast<D*>(w.answer);
}

template <class Fit, class D, class T, class B, class V>
Status walkCopyList(D& self, List<T*> D::*member, uint8_t mode, bool (*when)(const D&),
                    CopyWalk<B, V>& w) {
  if ((mode & kSlotUnwalked) != 0 || (when != nullptr && !when(self))) return Status::OK();
  const List<T*> children = self.*member;
  for (std::size_t i = 0; i < children.size(); i++) {
    T* child = children[i];
    if (child == nullptr) continue;
    Result<B*> got = child->WalkStmt(w.arena, w.visitor);
    if (!got) return Status(got.error());
    if (*got == child) continue;
    if (*got == nullptr || !Fit::classof(*got)) {
      return copyWalkFailure<D>("a child of another type");
    }
    Result<D*> owner = ownAnswer(self, w);
    if (!owner) return Status(owner.error());
    List<T*>& dst = (*owner)->*member;
    if (i >= dst.size()) return copyWalkFailure<D>("a replacement with fewer children");
    dst[i] = static_cast<T*>(*got);
  }
  return Status::OK();
}

template <class D, class T, class Fit, class B, class V>
Status walkSlot(D& self, const ListSlot<D, T, Fit>& s, CopyWalk<B, V>& w) {
  return walkCopyList<Fit>(self, s.member, s.mode, s.when, w);
}

template <class D, class T, ElemCopy C, class B, class V>
Status walkSlot(D& self, const CopiedListSlot<D, T, C>& s, CopyWalk<B, V>& w) {
  return walkCopyList<T>(self, s.member, s.mode, s.when, w);
}

template <class D, class T, class B, class V>
Status walkSlot(D& self, const InPlaceSlot<D, T>& s, CopyWalk<B, V>& w) {
  T* child = self.*s.member;
  if (child == nullptr) return Status::OK();
  if (w.answer == nullptr || !D::classof(w.answer)) {
    return copyWalkFailure<D>("a replacement of another type");
  }
  Result<B*> got = child->WalkStmt(w.arena, w.visitor);
  if (!got) return Status(got.error());
  if (*got == nullptr || !T::classof(*got)) return copyWalkFailure<D>("a body of another type");
  static_cast<D*>(w.answer)->*s.member = static_cast<T*>(*got);
  return Status::OK();
}

template <class D, class E, class B, class V>
Status walkSlot(D&, const DataSlot<D, E>&, CopyWalk<B, V>&) {
  return Status::OK();
}

template <class D, class M, class R, class E, class B, class V>
Status walkSlot(D&, const NestedSlot<D, M, DataSlot<R, E>>&, CopyWalk<B, V>&) {
  return Status::OK();
}

template <class D, class R, class B, class V>
Status walkSlot(D&, const RecordSlot<D, R>&, CopyWalk<B, V>&) {
  return Status::OK();
}

}  // namespace detail

// The copy-on-write walk of a node of type D of the family with base B.
template <class B, class D, class V>
Result<B*> WalkNode(D* self, Arena& arena, V& v) {
  if (StackRunsShort()) return Unexpected(StackDepthError());
  auto [answer, descend] = v.Visit(self);
  if (!descend) return answer;
  detail::CopyWalk<B, V> w{arena, v, answer};
  Status st;
  ApplySlots(
      [&](const auto&... s) {
        ((st.ok() ? (void)(st = detail::walkSlot(*self, s, w)) : (void)0), ...);
      },
      D::ChildSlots());
  if (!st.ok()) return Unexpected(st.error());
  return w.answer;
}

template <class D>
D* CopyBySlots(const D& self, Arena& arena) {
  D* c = arena.New<D>(self);
  ApplySlots([&](const auto&... s) { (detail::cloneTop(*c, s, arena, self), ...); },
             D::ChildSlots());
  return c;
}

// The walk, child, chain and copy operations of node type D, which NodeImpl's
// overrides call. A tree may instantiate them once for the types of its
// list, so that a unit building nodes does not compile them again.
template <class D>
struct NodeOps {
  static VisitResult Accept(D* self, Visitor& v);
  static bool ForEachChild(D* self, FunctionRef<bool(ChildRef)> fn, ChildSet set);
  static Node* ChainLeft(const D& self);
  static Node* ShallowCopy(const D& self, Arena& arena);
};

template <class D>
VisitResult NodeOps<D>::Accept(D* self, Visitor& v) {
  return WalkNode(self, v);
}

template <class D>
bool NodeOps<D>::ForEachChild(D* self, FunctionRef<bool(ChildRef)> fn, ChildSet set) {
  return ApplySlots([&](const auto&... s) { return (detail::eachSlot(*self, s, fn, set) && ...); },
                    D::ChildSlots());
}

template <class D>
Node* NodeOps<D>::ChainLeft(const D& self) {
  if constexpr (detail::LeftChained<D>) {
    return detail::chainNext(self);
  } else {
    return nullptr;
  }
}

template <class D>
Node* NodeOps<D>::ShallowCopy(const D& self, Arena& arena) {
  if (self.Immutable()) return const_cast<D*>(&self);
  D* c = CopyBySlots(self, arena);
  if constexpr (std::is_base_of_v<ExprNode, D>) static_cast<ExprNode*>(c)->cloneType(arena);
  return c;
}

// Base of every concrete node type: D the type itself, Base its node base,
// ExtraTraits marker interfaces it implements (kTraitResultSet, kTraitCteCrud,
// kTraitImmutable).
template <class D, class Base = Node, uint16_t ExtraTraits = 0>
class NodeImpl : public Base {
 public:
  static constexpr uint16_t kTraits = Base::kTraits | ExtraTraits;
  static bool classof(const Node* n) { return n->Kind() == D::kKind; }

  VisitResult Accept(Visitor& v) override { return NodeOps<D>::Accept(static_cast<D*>(this), v); }

  bool ForEachChild(FunctionRef<bool(ChildRef)> fn, ChildSet set = ChildSet::Walked) override {
    return NodeOps<D>::ForEachChild(static_cast<D*>(this), fn, set);
  }

  Node* ChainLeft() const override { return NodeOps<D>::ChainLeft(static_cast<const D&>(*this)); }

  Node* ShallowCopy(Arena& arena) const override {
    return NodeOps<D>::ShallowCopy(static_cast<const D&>(*this), arena);
  }

 protected:
  NodeImpl() {
    this->kind_ = D::kKind;
    this->traits_ = kTraits;
  }
  NodeImpl(const NodeImpl&) = default;
};

// NodeOps of a listed type: declared extern beside the tree's kinds and
// instantiated in one unit of its package (both at namespace scope enclosing
// this one), so that each node type's walk and copy code compiles once per
// tree, not in every unit that builds such nodes (NodeImpl's overrides call
// them).
#define QUORIN_EXTERN_NODE_OPS(Type) extern template struct ::quorin::common::ast::NodeOps<Type>;
#define QUORIN_INSTANTIATE_NODE_OPS(Type) template struct ::quorin::common::ast::NodeOps<Type>;

// A copy of the subtree under n in the arena: n and, recursively, every child
// it owns (ChildSet::Owned). Fields that are no slots are shared.
Node* DeepCopy(Arena& arena, const Node* n);
template <class T>
T* DeepCopyOf(Arena& arena, const T* n) {
  return static_cast<T*>(DeepCopy(arena, n));
}

// ---- printing failures ----

// The not-supported business state with a detail text.
Status NotSupported(std::string detail);
// A required child (where: "Type.Field") is absent: not supported.
Status Absent(std::string_view where);
// Words a printer writes bare (function and variable names, joining words,
// collations): one that could not stand as a single token (blank, quote,
// semicolon, parenthesis, comment opener or closer) is not supported.
Status CheckBareWord(std::string_view word, std::string_view where);
// The status wrapped with the whole context text; ok stays ok.
Status Annotate(Status st, std::string_view text);
// The same with the text formatted from a printf pattern and a position.
Status Annotatef(Status st, std::string_view format, int64_t pos);
// The status with the caller's stack added, no text.
Status AddStack(Status st);
// The status annotated with where a printing failure arose: "An error
// occurred while restore " + where; an ok status is returned as it is.
Status AnnotateRestore(Status st, std::string_view where);
// The same for element i of a list: where + "[i]".
Status AnnotateRestoreAt(Status st, std::string_view where, std::size_t i);
// The same with "An error occurred while splicing " for parts of a table reference.
Status AnnotateSplicing(Status st, std::string_view where);

// Prints a child that must be present: Absent(where) when it is not. The
// caller annotates (its texts differ by site).
inline Status RestoreChild(Node* n, format::RestoreCtx& ctx, std::string_view where) {
  if (n == nullptr) return Absent(where);
  if (StackRunsShort()) return StackDepthError();
  return n->Restore(ctx);
}
// Prints a required child; a failure is annotated with AnnotateRestore(where).
inline Status RestoreChildAnnotated(Node* n, format::RestoreCtx& ctx, std::string_view where) {
  return AnnotateRestore(RestoreChild(n, ctx, where), where);
}
// Prints the elements of a list with sep before every element but the first;
// an absent element is Absent(where), a failure of element i is annotated
// with Annotatef(elemFormat, i) (a printf pattern with one position).
template <class T>
Status RestoreList(const List<T*>& list, format::RestoreCtx& ctx, std::string_view sep,
                   std::string_view where, std::string_view elemFormat) {
  for (std::size_t i = 0; i < list.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    if (Status st = RestoreChild(list[i], ctx, where); !st.ok()) {
      return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// Ready SQL text standing where no node type fits.
class DummyExprNode final : public NodeImpl<DummyExprNode, ExprNode> {
 public:
  static constexpr NodeKind kKind = MakeKind(TreeId::Core, kDummyExprNode);
  static constexpr auto ChildSlots() { return NoChildren(); }

  std::string_view ExprPlain;

  Status Restore(format::RestoreCtx& ctx) override {
    ctx.WritePlain(ExprPlain);
    return Status::OK();
  }
};

// The node types of this package (column.h, table.h, pivot.h and above).
#define QUORIN_CORE_NODE_TYPES(X) \
  X(TableName)                    \
  X(ColumnName)                   \
  X(ColumnNameExpr)               \
  X(ExprOptAsName)                \
  X(AsOfClause)                   \
  X(TableSample)                  \
  X(PivotClause)                  \
  X(UnpivotClause)                \
  X(DummyExprNode)
#define QUORIN_NODE_CLASS(Name) class Name;
QUORIN_CORE_NODE_TYPES(QUORIN_NODE_CLASS)
QUORIN_CORE_NODE_TYPES(QUORIN_EXTERN_NODE_OPS)  // instantiated in node.cc

// The BINARY attribute and character-set name of a column or literal type.
struct OptBinary {
  bool IsBinary = false;
  std::string_view Charset;
};

// Info-level log line of the printers; the logger installs it at start-up.
using InfoLogFn = void (*)(std::string_view message);
void SetInfoLogger(InfoLogFn fn);
void LogInfo(std::string_view message);

}  // namespace quorin::common::ast
