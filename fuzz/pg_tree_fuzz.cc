// Decodes the input into a small PostgreSQL output tree (node types, child
// slots and the codes of operators, casts, joins, frames, locks, kinds and
// units), prints it under several flag sets, walks it with a replacing
// visitor, and checks that a deep copy and the walked tree print the same text
// (or fail the same way). Any crash, hang or out-of-bounds read is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/ast/node_builder.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "common/valueop/datum.h"
#include "oracle_parser/convert2postgres/ast/all_nodes.h"

namespace {

namespace pg = quorin::oracle_parser::convert2postgres::ast;
namespace core = quorin::common::ast;
namespace pgtypes = quorin::oracle_parser::convert2postgres::types;
using core::ExprNode;
using core::Node;
using quorin::common::Arena;

class PgReader {
 public:
  PgReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  bool flag() { return (byte() & 1) != 0; }
  // A short text of the input: names and literals with quotes, "*/" and "--".
  std::string_view text() {
    size_t n = byte() % 8;
    if (static_cast<size_t>(end_ - p_) < n) n = static_cast<size_t>(end_ - p_);
    std::string_view s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// Sets the codes and flags of the nodes it enters from the input, codes
// outside their enumerations included.
class PgScrambler final : public core::Visitor {
 public:
  PgScrambler(Arena& arena, PgReader& in) : arena_(arena), in_(in) {}

  core::EnterResult Enter(Node* n) override {
    if (auto* b = core::dyn_cast<pg::BinaryOperationExpr>(n)) {
      b->Op = op();
    } else if (auto* u = core::dyn_cast<pg::UnaryOperationExpr>(n)) {
      u->Op = op();
    } else if (auto* c = core::dyn_cast<pg::CompareSubqueryExpr>(n)) {
      c->Op = op();
      c->All = in_.flag();
    } else if (auto* f = core::dyn_cast<pg::FuncCallExpr>(n)) {
      static constexpr std::string_view kNames[] = {"localtimestamp", "'veza`.(dateliteral",
                                                    "upper", "f", "count"};
      f->FnName = quorin::common::NewCIStr(arena_, kNames[in_.byte() % std::size(kNames)]);
      f->Tp = static_cast<pg::FuncCallExprType>(in_.byte() % 3);
      if (in_.flag()) f->Schema = id();
    } else if (auto* cast = core::dyn_cast<pg::FuncCastExpr>(n)) {
      cast->FunctionType = static_cast<pg::CastFunctionType>(in_.byte() % 5);
      if (in_.flag()) {
        cast->Tp = arena_.New<pgtypes::FieldType>();
        cast->Tp->Init(in_.byte());
        cast->Tp->SetFlen(static_cast<int8_t>(in_.byte()));
        cast->Tp->SetFlag(in_.byte());
        cast->Tp->SetCharset(in_.text());
        cast->Tp->SetArray(in_.flag());
      }
    } else if (auto* s = core::dyn_cast<pg::SelectStmt>(n)) {
      s->Kind = static_cast<pg::SelectStmtKind>(in_.byte() % 4);
      s->IsDual = in_.flag();
      s->IsInBraces = in_.flag();
      s->WithBeforeBraces = in_.flag();
      s->AfterSetOperator = setOpr();
      if (in_.flag()) {
        s->SetLockInfo(arena_, arena_.New<pg::SelectLockInfo>());
        s->LockInfo()->LockType = static_cast<pg::SelectLockType>(in_.byte() % 10);
        s->LockInfo()->WaitSec = in_.byte();
      }
    } else if (auto* l = core::dyn_cast<pg::SetOprSelectList>(n)) {
      l->AfterSetOperator = setOpr();
    } else if (auto* j = core::dyn_cast<pg::Join>(n)) {
      j->Tp = static_cast<pg::JoinType>(in_.byte() % 8);
      j->NaturalJoin = in_.flag();
    } else if (auto* fc = core::dyn_cast<pg::FrameClause>(n)) {
      fc->Type = static_cast<pg::FrameType>(in_.byte() % 4);
    } else if (auto* fb = core::dyn_cast<pg::FrameBound>(n)) {
      fb->Type = static_cast<pg::BoundType>(in_.byte() % 4);
      fb->UnBounded = in_.flag();
      fb->Unit = unit();
    } else if (auto* t = core::dyn_cast<pg::TimeUnitExpr>(n)) {
      t->Unit = unit();
    } else if (auto* like = core::dyn_cast<pg::PatternLikeExpr>(n)) {
      like->Escape = in_.byte();
    } else if (auto* agg = core::dyn_cast<pg::ListAggFuncExpr>(n)) {
      agg->WithinGroup = in_.flag();
      agg->Distinct = in_.flag();
      if (in_.flag()) agg->ArgsArena = &arena_;
    } else if (auto* dir = core::dyn_cast<pg::TrimDirectionExpr>(n)) {
      dir->Direction = static_cast<pg::TrimDirectionType>(in_.byte() % 5);
    } else if (auto* ins = core::dyn_cast<pg::InsertStmt>(n)) {
      ins->Priority = static_cast<pg::PriorityEnum>(in_.byte() % 5);
    } else if (auto* del = core::dyn_cast<pg::DeleteStmt>(n)) {
      del->IsMultiTable = in_.flag();
      del->BeforeFrom = in_.flag();
    } else if (auto* iv = core::dyn_cast<pg::IntervalExpr>(n)) {
      iv->IntervalType = in_.text();
    } else if (auto* var = core::dyn_cast<pg::VariableExpr>(n)) {
      var->Name = in_.text();
    } else if (auto* cte = core::dyn_cast<pg::CommonTableExpression>(n)) {
      cte->Name = id();
      cte->IsRecursive = in_.flag();
    } else if (auto* pcte = core::dyn_cast<pg::PgCommonTableExpression>(n)) {
      pcte->Name = quorin::common::NewCIStr(arena_, in_.text());
      pcte->IsRecursive = in_.flag();
    } else if (auto* ts = core::dyn_cast<pg::TableSource>(n)) {
      if (in_.flag()) ts->SetAsName(arena_, id());
    }
    return {n, false};
  }
  core::VisitResult Leave(Node* n) override { return {n, true}; }

 private:
  quorin::common::CIStrPro id() {
    return quorin::common::NewCIStrPro(arena_, in_.text(), in_.flag());
  }
  quorin::oracle_parser::convert2postgres::opcode::Op op() {
    return static_cast<quorin::oracle_parser::convert2postgres::opcode::Op>(
        static_cast<int8_t>(in_.byte()) % 40);
  }
  pg::TimeUnitType unit() { return static_cast<pg::TimeUnitType>(in_.byte() % 24); }
  std::optional<pg::SetOprType> setOpr() {
    if (in_.flag()) return std::nullopt;
    return static_cast<pg::SetOprType>(in_.byte() % 8);
  }

  Arena& arena_;
  PgReader& in_;
};

// Answers a shallow copy of every node it leaves.
class PgCopier final : public core::Visitor {
 public:
  explicit PgCopier(Arena& arena) : arena_(arena) {}
  core::EnterResult Enter(Node* n) override { return {n, false}; }
  core::VisitResult Leave(Node* n) override { return {n->ShallowCopy(arena_), true}; }

 private:
  Arena& arena_;
};

std::string printPgTree(Node* n, uint64_t flags) {
  std::string out;
  quorin::common::format::RestoreCtx ctx(
      flags, &out, quorin::common::format::DialectRowOf(quorin::common::constant::POSTGRESQL));
  quorin::Status st = n->Restore(ctx);
  if (!st.ok()) out.append("\n!").append(st.error().Text());
  // Every printer that opens a WITH clause closes its names again; a bare CTE
  // or WITH clause leaves them to its statement.
  const bool opensNames = core::isa<pg::CommonTableExpression>(n) ||
                          core::isa<pg::PgCommonTableExpression>(n) ||
                          core::isa<pg::WithClause>(n) || core::isa<pg::PgWithClause>(n);
  if (!opensNames && !ctx.CTENames.empty()) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  PgReader in(data, size);
  Arena arena;
  core::NodeBuilder<pg::AllNodeTypes> builder(
      arena, [&in] { return in.byte(); },
      [&]() -> ExprNode* {
        if (in.flag()) {
          return core::NewValueExpr(arena, quorin::common::valueop::Value(in.text()), "utf8mb4",
                                    "utf8mb4_bin");
        }
        return core::NewValueExpr(
            arena, quorin::common::valueop::Value(int64_t{static_cast<int8_t>(in.byte())}),
            "utf8mb4", "utf8mb4_bin");
      });
  Node* root = builder.Make(in.byte() % pg::AllNodeTypes::kSize, 1 + in.byte() % 4);
  if (root == nullptr) return 0;
  PgScrambler scrambler(arena, in);
  if (!root->Accept(scrambler).ok) return 0;

  // The first print may add a STRING_AGG separator; the later ones are stable.
  for (uint64_t flags : {uint64_t{2049}, uint64_t{2049 | 0x200 | 0x400},
                         uint64_t{2049 | 0x8 | 0x80}, uint64_t{0x2 | 0x4 | 0x10 | 0x40 | 0x100}}) {
    printPgTree(root, flags);
  }
  const std::string before = printPgTree(root, 2049);
  Node* copy = core::DeepCopy(arena, root);
  if (printPgTree(copy, 2049) != before) std::abort();
  PgCopier copier(arena);
  core::VisitResult walked = root->Accept(copier);
  if (walked.ok && (walked.node == nullptr || printPgTree(walked.node, 2049) != before)) {
    std::abort();
  }
  return 0;
}
