#include "common/ast/node.h"

#include "common/errors/errors.h"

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

namespace detail {
void throwAbsentChild() { throw std::logic_error("a child that is always present is absent"); }
}  // namespace detail

VisitResult Node::Accept(Visitor&) { return {nullptr, false}; }

void Node::SetText(const TextDecoder* enc, std::string_view raw) {
  Enc = enc;
  text = raw;
  Utf8Text = {};
  Once.store(1, std::memory_order_release);
}

std::string_view Node::Text() const {
  uint8_t state = Once.load(std::memory_order_acquire);
  if (state == 0) return text;
  if (state == 3) return Utf8Text;
  uint8_t expected = 1;
  if (Once.compare_exchange_strong(expected, 2, std::memory_order_acq_rel)) {
    Utf8Text = Enc == nullptr ? text : Enc->DecodeReplace(text);
    Once.store(3, std::memory_order_release);
    Once.notify_all();
    return Utf8Text;
  }
  while ((state = Once.load(std::memory_order_acquire)) == 2) Once.wait(2);
  return Utf8Text;
}

bool Node::ForEachChild(FunctionRef<bool(ChildRef)>) { return true; }

Node* Node::ShallowCopy(Arena&) const {
  throw std::logic_error("node type without NodeImpl cannot be copied");
}

void ExprNode::Format(std::string&) const { throw std::logic_error("Not implemented"); }

Node* DeepCopy(Arena& arena, const Node* n) {
  if (n == nullptr) return nullptr;
  Node* c = n->ShallowCopy(arena);
  c->ForEachChild([&](ChildRef ref) {
    ref.set(DeepCopy(arena, ref.get()));
    return true;
  });
  return c;
}

Status AnnotateRestore(Status st, std::string_view where) {
  return annotate(std::move(st), "An error occurred while restore ", where);
}

Status AnnotateRestoreAt(Status st, std::string_view where, std::size_t i) {
  if (st.ok()) return st;
  std::string at(where);
  at.append("[").append(std::to_string(i)).append("]");
  return annotate(std::move(st), "An error occurred while restore ", at);
}

Status AnnotateSplicing(Status st, std::string_view where) {
  return annotate(std::move(st), "An error occurred while splicing ", where);
}

void SetInfoLogger(InfoLogFn fn) { infoLogger.store(fn, std::memory_order_release); }

void LogInfo(std::string_view message) {
  if (InfoLogFn fn = infoLogger.load(std::memory_order_acquire)) fn(message);
}

}  // namespace quorin::common::ast
