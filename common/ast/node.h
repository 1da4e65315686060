// Syntax-tree core: node interfaces, node bases and the walk protocol.
//
// Shape (every tree follows it)
// -----------------------------
// * Allocation. Nodes are made in the request arena (common/arena.h) with
//   `arena.New<T>()` and are never freed one by one; their destructors never
//   run. Members are therefore trivially destructible or arena-backed:
//   node pointers, ast::List (list.h), identifiers (CIStrPro, views),
//   std::string_view into the request text or arena memory, enums, numbers.
//   No std::string, std::vector or std::shared_ptr inside a node; Arena::New
//   refuses a type that is not trivially destructible at compile time.
//
// * Classes. `Node` holds the base state every node has (source text, text
//   position, session handle, kind tag, trait bits). `StmtNode`, `DdlNode`,
//   `DmlNode` are statement bases, `ExprNode` the expression base (type and
//   flag bits), `InternalFuncNode`, `ValueExpr`, `ParamMarkerExpr` below it.
//   Marker interfaces that cut across these (`ResultSetNode`,
//   `CteCrudStmtNode`) are trait bits; a field that must hold one is a
//   `Node*` whose slot names the interface (see slots).
//
// * Defining a node type. Derive from `NodeImpl<Self, Base, ExtraTraits>`,
//   give it a unique `static constexpr NodeKind kKind = MakeKind(tree, n)`,
//   its fields, `Restore`, and one list of its child slots in field order:
//
//     class AsOfClause final : public NodeImpl<AsOfClause> {
//      public:
//       static constexpr NodeKind kKind = MakeKind(TreeId::Core, kAsOfClause);
//       ExprNode* TsExpr = nullptr;
//       static constexpr auto ChildSlots() { return std::tuple(Req(&AsOfClause::TsExpr)); }
//       Status Restore(format::RestoreCtx& ctx) override;
//     };
//
//   `Opt(&T::f)` is a child that may be absent, `Req(&T::f)` one that is always
//   present (an absent one throws std::logic_error), `Each(&T::list)` a list
//   walked element by element; `Opt<ResultSetNode>(&T::f)` names the interface
//   a `Node*` field must keep. A leaf returns `NoChildren()`. NodeImpl
//   generates `Accept`, `ForEachChild` (used by copies and generic walks) and
//   `ShallowCopy` from that one list, so they cannot disagree.
//
// * Walk protocol (`Accept`). Enter(n) gives (m, skip). With skip set, the
//   result is Leave(m) and no child is visited (m may be of any type).
//   Otherwise m must be of n's type; its children are walked in slot order,
//   each replaced by the node its walk returns (which must fit the field); a
//   child answering not-ok makes the walk answer (m, false) at once, without
//   Leave(m) and without visiting later children; replacements already made
//   stay. Finally the result is Leave(m). A visitor that breaks the protocol
//   (wrong type from Enter, a replacement that does not fit) gets a
//   std::logic_error: a programming error, not an input error.
//
// * Printing (`Restore`). A node appends its SQL to ctx.In through the
//   writers of format::RestoreCtx and returns a Status. A failing child's
//   status is passed up annotated with the node and field where it arose:
//   `return AnnotateRestore(st, "AsOfClause.Expr")` gives "An error occurred
//   while restore AsOfClause.Expr: <cause>". What was written stays.
//
// * isa / dyn_cast / cast work on the kind tag (concrete types) and the trait
//   bits (interfaces): no RTTI.
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/errors/error.h"
#include "common/format/format.h"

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

// Decodes a node's raw text to UTF-8, "?" for each sequence it cannot decode,
// into memory that lives as long as the request. The text-encoding package
// supplies one per request and encoding (it knows the request arena).
class TextDecoder {
 public:
  virtual std::string_view DecodeReplace(std::string_view raw) const = 0;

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

class Node {
 public:
  static constexpr uint16_t kTraits = 0;
  static bool classof(const Node*) { return true; }

  NodeKind Kind() const { return kind_; }
  uint16_t Traits() const { return traits_; }

  // Walks the node (protocol above). A type without a walk of its own stops
  // every walk that reaches it: no node, not ok.
  virtual VisitResult Accept(Visitor& v);
  uint64_t GetDbTxHandler() const { return DbTxHandler; }
  int OriginTextPosition() const { return Offset; }
  // The raw source text given to SetText.
  std::string_view OriginalText() const { return text; }
  virtual Status Restore(format::RestoreCtx& ctx) = 0;
  void SetDbTxHandler(uint64_t h) { DbTxHandler = h; }
  void SetOriginTextPosition(int offset) { Offset = offset; }
  // Stores the raw text (a view into the request text) and its encoding; the
  // next Text call decodes it anew. No encoding means UTF-8 already.
  void SetText(const TextDecoder* enc, std::string_view raw);
  // The text as UTF-8, decoded at most once after SetText.
  std::string_view Text() const;

  // Calls fn for each present child in slot order until fn answers false;
  // answers whether it went through. A type without slots has no children.
  virtual bool ForEachChild(FunctionRef<bool(ChildRef)> fn);
  // A copy of this node in the arena, children shared, lists copied.
  virtual Node* ShallowCopy(Arena& arena) const;

 protected:
  Node() = default;
  Node(const Node& o)
      : Utf8Text(o.Utf8Text),
        Enc(o.Enc),
        Once(o.Once.load(std::memory_order_acquire) == 3 ? 3
             : o.Once.load() == 0                        ? 0
                                                         : 1),
        text(o.text),
        Offset(o.Offset),
        DbTxHandler(o.DbTxHandler),
        kind_(o.kind_),
        traits_(o.traits_) {}
  Node& operator=(const Node&) = delete;
  ~Node() = default;

  mutable std::string_view Utf8Text;
  const TextDecoder* Enc = nullptr;
  // 0: SetText never called; 1: not decoded; 2: decoding; 3: decoded.
  mutable std::atomic<uint8_t> Once{0};
  std::string_view text;
  int Offset = 0;
  uint64_t DbTxHandler = 0;

 private:
  template <class D, class B, uint16_t X>
  friend class NodeImpl;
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
};
using InternalStmtNode = StmtNode;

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

class ExprNode : public Node {
 public:
  static constexpr uint16_t kTraits = kTraitExpr;
  static bool classof(const Node* n) { return (n->Traits() & kTraitExpr) != 0; }

  // A compact text of the expression; the base throws std::logic_error("Not implemented").
  virtual void Format(std::string& out) const;
  uint64_t GetFlag() const { return flag; }
  // The expression's type record, arena memory owned by the node; null until SetType.
  types::FieldType* GetType() const { return Type; }
  void SetFlag(uint64_t f) { flag = f; }
  // Hands the node its type record (arena memory, from now on the node's own).
  void SetType(types::FieldType* t) { Type = t; }

 protected:
  ExprNode() = default;
  ExprNode(const ExprNode&) = default;

  types::FieldType* Type = nullptr;
  uint64_t flag = 0;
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

namespace detail {

template <class T, class Fit>
T* fitChild(Node* n) {
  if (n == nullptr || !Fit::classof(n)) {
    throw std::logic_error("visitor put a node that does not fit the field");
  }
  return static_cast<T*>(n);
}

template <class T, class Fit>
ChildRef makeRef(T** field) {
  return ChildRef(
      field, [](void* f) -> Node* { return *static_cast<T**>(f); },
      [](void* f, Node* n) { *static_cast<T**>(f) = fitChild<T, Fit>(n); });
}

[[noreturn]] void throwAbsentChild();

}  // namespace detail

template <class D, class T, class Fit, bool Required>
struct PtrSlot {
  T* D::*member;
};
template <class D, class T, class Fit>
struct ListSlot {
  List<T*> D::*member;
};

// A child that may be absent.
template <class Fit = void, class D, class T>
constexpr auto Opt(T* D::*m) {
  return PtrSlot<D, T, std::conditional_t<std::is_void_v<Fit>, T, Fit>, false>{m};
}
// A child that is always present.
template <class Fit = void, class D, class T>
constexpr auto Req(T* D::*m) {
  return PtrSlot<D, T, std::conditional_t<std::is_void_v<Fit>, T, Fit>, true>{m};
}
// A list of children, element by element.
template <class Fit = void, class D, class T>
constexpr auto Each(List<T*> D::*m) {
  return ListSlot<D, T, std::conditional_t<std::is_void_v<Fit>, T, Fit>>{m};
}
constexpr std::tuple<> NoChildren() { return {}; }

namespace detail {

template <class Self, class D, class T, class Fit, bool R>
bool walkSlot(Self* d, const PtrSlot<D, T, Fit, R>& s, Visitor& v) {
  T*& ref = d->*s.member;
  if (ref == nullptr) {
    if constexpr (R) throwAbsentChild();
    return true;
  }
  VisitResult r = ref->Accept(v);
  if (!r.ok) return false;
  ref = fitChild<T, Fit>(r.node);
  return true;
}

template <class Self, class D, class T, class Fit>
bool walkSlot(Self* d, const ListSlot<D, T, Fit>& s, Visitor& v) {
  List<T*>& list = d->*s.member;
  for (std::size_t i = 0; i < list.size(); i++) {
    if (list[i] == nullptr) continue;
    VisitResult r = list[i]->Accept(v);
    if (!r.ok) return false;
    list[i] = fitChild<T, Fit>(r.node);
  }
  return true;
}

template <class Self, class D, class T, class Fit, bool R, class F>
bool eachSlot(Self* d, const PtrSlot<D, T, Fit, R>& s, F& fn) {
  T*& ref = d->*s.member;
  if (ref == nullptr) {
    if constexpr (R) throwAbsentChild();
    return true;
  }
  return fn(makeRef<T, Fit>(&ref));
}

template <class Self, class D, class T, class Fit, class F>
bool eachSlot(Self* d, const ListSlot<D, T, Fit>& s, F& fn) {
  List<T*>& list = d->*s.member;
  for (std::size_t i = 0; i < list.size(); i++) {
    if (list[i] != nullptr && !fn(makeRef<T, Fit>(&list[i]))) return false;
  }
  return true;
}

}  // namespace detail

// The walk of a node of type D by its child slots.
template <class D>
VisitResult WalkNode(D* self, Visitor& v) {
  EnterResult e = v.Enter(self);
  if (e.skipChildren) return v.Leave(e.node);
  if (e.node == nullptr || !D::classof(e.node)) {
    throw std::logic_error("visitor's Enter returned a node of another type");
  }
  D* m = static_cast<D*>(e.node);
  bool ok = std::apply([&](const auto&... s) { return (detail::walkSlot(m, s, v) && ...); },
                       D::ChildSlots());
  if (!ok) return {m, false};
  return v.Leave(m);
}

// Base of every concrete node type: D the type itself, Base its node base,
// ExtraTraits marker interfaces it implements (kTraitResultSet, kTraitCteCrud).
template <class D, class Base = Node, uint16_t ExtraTraits = 0>
class NodeImpl : public Base {
 public:
  static constexpr uint16_t kTraits = Base::kTraits | ExtraTraits;
  static bool classof(const Node* n) { return n->Kind() == D::kKind; }

  VisitResult Accept(Visitor& v) override { return WalkNode(static_cast<D*>(this), v); }

  bool ForEachChild(FunctionRef<bool(ChildRef)> fn) override {
    D* d = static_cast<D*>(this);
    return std::apply([&](const auto&... s) { return (detail::eachSlot(d, s, fn) && ...); },
                      D::ChildSlots());
  }

  Node* ShallowCopy(Arena& arena) const override {
    return arena.New<D>(static_cast<const D&>(*this));
  }

 protected:
  NodeImpl() {
    this->kind_ = D::kKind;
    this->traits_ = kTraits;
  }
  NodeImpl(const NodeImpl&) = default;
};

// A copy of the subtree under n in the arena: n and, recursively, every child
// reached through its slots. Fields that are not slots are shared.
Node* DeepCopy(Arena& arena, const Node* n);
template <class T>
T* DeepCopyOf(Arena& arena, const T* n) {
  return static_cast<T*>(DeepCopy(arena, n));
}

// The status annotated with where a printing failure arose: "An error
// occurred while restore " + where; an ok status is returned as it is.
Status AnnotateRestore(Status st, std::string_view where);
// The same for element i of a list: where + "[i]".
Status AnnotateRestoreAt(Status st, std::string_view where, std::size_t i);
// The same with "An error occurred while splicing " for parts of a table reference.
Status AnnotateSplicing(Status st, std::string_view where);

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

// The BINARY attribute and character-set name of a column or literal type.
struct OptBinary {
  bool IsBinary = false;
  std::string_view Charset;
};

// Info-level log line of the printers; installed by the logger at load time.
using InfoLogFn = void (*)(std::string_view message);
void SetInfoLogger(InfoLogFn fn);
void LogInfo(std::string_view message);

}  // namespace quorin::common::ast
