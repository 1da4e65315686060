/*
 * Backs the syntax-tree core with the code that need not be inline: a node's source text, an
 * expression's type record, deep copies, and the error values that printers return. Text and type
 * records live in the arena the caller passes and may be shared by several nodes, so a setter
 * swaps in another record rather than writing into a shared one. Deep copies start from each
 * type's ShallowCopy and then replace the children that copy reports. The status helpers pass an
 * ok status through untouched and otherwise wrap its cause.
 */
#include "common/ast/node.h"

#include <atomic>
#include <optional>

#include "common/ast/column.h"
#include "common/ast/pivot.h"
#include "common/ast/table.h"
#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/types/field_type.h"

namespace quorin::common::ast {
namespace {

std::atomic<InfoLogFn> infoLogger{nullptr};

Status annotate(Status st, std::string_view prefix, std::string_view where) {
  if (st.ok()) return st;
  std::string msg;
  msg.reserve(prefix.size() + where.size());
  msg.append(prefix).append(where);
  return Status(errors::Annotate(st.error(), std::move(msg)));
}

}  // namespace

// Standard layout lets a pointer to Head be cast back to the whole record, which Text() relies on.
static_assert(std::is_standard_layout_v<DecodedNodeText>, "a decoded text starts with its head");
static_assert(sizeof(NodeText) == 16);
static_assert(sizeof(Node) == 24, "the node header is a vtable pointer and 16 bytes");

namespace detail {

void throwMisfit() { throw std::logic_error("visitor put a node that does not fit the field"); }
void throwEnteredType() {
  throw std::logic_error("visitor's Enter returned a node of another type");
}

Status copyWalkError(std::string_view type, std::string_view what) {
  return Status(errors::Errorf("WalkStmt of %s: the visitor answered %s", std::string(type),
                               std::string(what)));
}

// Up to 16 answers use the inline array; 17 or more go to the heap. Entries start uninitialised,
// so the deferred walk writes each one before reading it.
AnswerBuffer::AnswerBuffer(std::size_t n) : data_(n <= 16 ? local_ : new Node*[n]) {}
AnswerBuffer::~AnswerBuffer() {
  if (data_ != local_) delete[] data_;
}

}  // namespace detail

VisitResult Node::Accept(Visitor&) { return {nullptr, false}; }

void Node::SetText(Arena& arena, const TextDecoder* enc, std::string_view raw) {
  if (Immutable()) return;
  if (raw.empty()) {
    text_ = nullptr;
    return;
  }
  const NodeText head{raw.data(), static_cast<uint32_t>(raw.size()), false};
  std::string_view utf8 = enc != nullptr ? enc->DecodeReplace(raw) : raw;
  // The same address and length mean decoding changed nothing, so one view serves as both texts.
  if (utf8.data() == raw.data() && utf8.size() == raw.size()) {
    text_ = arena.New<NodeText>(head);
    return;
  }
  auto* both = arena.New<DecodedNodeText>(DecodedNodeText{head, utf8});
  both->Head.Decoded = true;
  text_ = &both->Head;
}

std::string_view Node::OriginalText() const {
  if (text_ == nullptr) return {};
  return {text_->Raw, text_->RawLen};
}

std::string_view Node::Text() const {
  if (text_ == nullptr) return {};
  // The flag must be tested before the cast: a plain NodeText has no Utf8 behind it.
  if (text_->Decoded) return reinterpret_cast<const DecodedNodeText*>(text_)->Utf8;
  return {text_->Raw, text_->RawLen};
}

bool Node::ForEachChild(FunctionRef<bool(ChildRef)>, ChildSet) { return true; }

Node* Node::ShallowCopy(Arena&) const {
  throw std::logic_error("node type without NodeImpl cannot be copied");
}

void ExprNode::Format(std::string&) const { throw std::logic_error("Not implemented"); }

// Constant initialisation makes this record usable by GetType even while other units' static
// initialisers run.
constinit const types::FieldType kUnspecifiedType;

namespace {

// A read-only record the same as t in the arena's shared slots (made there
// when none is). Texts compare by storage: a slot may outlive the text a
// record of an earlier statement points into, and a node must not take a
// record that points into another node's text.
types::FieldType* sharedType(Arena& arena, const types::FieldType& t) {
  Arena::SharedSlots& s = arena.Shared();
  for (void* p : s.slot) {
    if (p != nullptr && static_cast<const types::FieldType*>(p)->SameAs(t)) {
      return static_cast<types::FieldType*>(p);
    }
  }
  auto* r = arena.New<types::FieldType>(t);
  // Slots are replaced in rotation. A displaced record stays in the arena, so nodes already
  // pointing to it keep a valid type.
  s.slot[s.next] = r;
  s.next = static_cast<uint8_t>((s.next + 1) % Arena::SharedSlots::kSlots);
  return r;
}

}  // namespace

static_assert(
    sizeof(ExprNode) == 40,
    "an expression is its node header, the shared-record bit, the flag bits and its type");

types::FieldType& ExprNode::MutableType(Arena& arena) {
  if (Immutable()) return *arena.New<types::FieldType>(GetType());
  if (type_ == nullptr) {
    type_ = arena.New<types::FieldType>();
  } else if (typeShared_) {
    // Other nodes may read the shared record, so the change must go to a private copy.
    type_ = arena.New<types::FieldType>(*type_);
  }
  typeShared_ = false;
  return *type_;
}

void ExprNode::SetType(Arena& arena, const types::FieldType& t) {
  if (Immutable()) return;
  if (type_ != nullptr && !typeShared_) {
    // t may be this very record, as when a caller passes GetType() back in.
    if (type_ != &t) *type_ = t;
    return;
  }
  type_ = sharedType(arena, t);
  typeShared_ = true;
}

// Runs on a fresh copy whose type_ still points at the original's record; without it, changing one
// node's own record would change the other's. typeShared_ stays correct because a shared record is
// replaced by a shared one and an owned one by an owned one.
void ExprNode::cloneType(Arena& arena) {
  if (type_ == nullptr) return;
  type_ = typeShared_ ? sharedType(arena, *type_) : arena.New<types::FieldType>(*type_);
}

// For ((a + b) + c) + d the loop copies the three additions from the outside in, recursing only
// for d, then c, then a and b, so stack use does not grow with chain length.
Node* DeepCopy(Arena& arena, const Node* n) {
  if (n == nullptr) return nullptr;
  CheckStackDepth();
  // A left-deep chain is copied link by link: each link's left operand is
  // the next link, stored into the copy before it when that one is made.
  Node* top = nullptr;
  std::optional<ChildRef> hole;  // the last copy's left operand slot
  for (;;) {
    Node* c = n->ShallowCopy(arena);
    if (hole) {
      hole->set(c);
    } else {
      top = c;
    }
    // Going on would store copied children into a node that other trees share.
    if (c == n) return top;  // an immutable node
    const Node* next = n->ChainLeft();
    hole.reset();
    c->ForEachChild(
        [&](ChildRef ref) {
          // Only the first slot holding next is left open; a second slot with the same pointer
          // gets its own recursive copy.
          if (next != nullptr && !hole && ref.get() == next) {
            hole = ref;
          } else {
            ref.set(DeepCopy(arena, ref.get()));
          }
          return true;
        },
        ChildSet::Owned);
    if (!hole) return top;
    n = next;
  }
}

Status NotSupported(std::string detail) {
  return Status(
      common::constant::NewQuorinError(common::constant::NotSupportError, std::move(detail)));
}

Status CheckBareWord(std::string_view word, std::string_view where) {
  for (const char ch : word) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the range test below.
    const unsigned char c = static_cast<unsigned char>(ch);
    const bool ok = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                    (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c == '#' || c == '.' ||
                    c == '@';
    if (!ok) {
      std::string detail("不能原样输出的名称: ");
      detail.append(where);
      return NotSupported(std::move(detail));
    }
  }
  return Status::OK();
}

Status Absent(std::string_view where) {
  std::string detail("语法树缺少必需的部分: ");
  detail.append(where);
  return NotSupported(std::move(detail));
}

Status Annotate(Status st, std::string_view text) {
  if (st.ok()) return st;
  return Status(errors::Annotate(st.error(), std::string(text)));
}

Status Annotatef(Status st, std::string_view format, int64_t pos) {
  if (st.ok()) return st;
  return Status(errors::Annotatef(st.error(), format, pos));
}

Status AddStack(Status st) {
  if (st.ok()) return st;
  return Status(errors::AddStack(st.error()));
}

Status AnnotateRestore(Status st, std::string_view where) {
  return annotate(std::move(st), "An error occurred while restore ", where);
}

// With where "T.List" and i = 2 the text ends in "T.List[2]".
Status AnnotateRestoreAt(Status st, std::string_view where, std::size_t i) {
  if (st.ok()) return st;
  std::string at(where);
  at.append("[").append(std::to_string(i)).append("]");
  return annotate(std::move(st), "An error occurred while restore ", at);
}

Status AnnotateSplicing(Status st, std::string_view where) {
  return annotate(std::move(st), "An error occurred while splicing ", where);
}

// Release here pairs with acquire in LogInfo, so whatever was written before installing the logger
// is visible to the thread calling it.
void SetInfoLogger(InfoLogFn fn) { infoLogger.store(fn, std::memory_order_release); }

void LogInfo(std::string_view message) {
  // One load serves both the null test and the call; with no logger installed the message is
  // dropped.
  if (InfoLogFn fn = infoLogger.load(std::memory_order_acquire)) fn(message);
}

// Instantiation needs every listed type complete, hence the includes of column.h, pivot.h and
// table.h.
QUORIN_CORE_NODE_TYPES(QUORIN_INSTANTIATE_NODE_OPS)

}  // namespace quorin::common::ast
