// Decodes the input into a small tree of the MySQL output tree: a node of any
// listed type with its child slots filled, then the scalar fields the
// printers branch on set from the input. Prints it for several targets under
// a few flag sets, walks it with a copying visitor and the flag setter, and
// checks that a deep copy and a walked copy print the same (or fail the same
// way). Any crash, hang or out-of-bounds read is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/ast/node_builder.h"
#include "common/cistr.h"
#include "common/format/format.h"
#include "common/valueop/datum.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "mysql_parser/mysql_parser_todo_del/ast/flag.h"

namespace {

namespace out = quorin::mysql_parser::mysql_parser_todo_del::ast;
namespace opcode = quorin::mysql_parser::oracle_parser::opcode;
using quorin::common::Arena;
using quorin::common::ast::dyn_cast;
using quorin::common::ast::ExprNode;
using quorin::common::ast::Node;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  bool flag() { return (byte() & 1) != 0; }
  // A short text of the input: names with quotes, "*/" and "--" included.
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

// Sets the fields the printers branch on from the input; Enter only, so
// every node of the tree is reached.
class FieldSetter final : public quorin::common::ast::Visitor {
 public:
  FieldSetter(Arena& arena, Reader& in) : arena_(arena), in_(in) {}

  quorin::common::ast::EnterResult Enter(Node* n) override {
    if (auto* b = dyn_cast<out::BinaryOperationExpr>(n)) {
      b->Op = op();
    } else if (auto* u = dyn_cast<out::UnaryOperationExpr>(n)) {
      u->Op = op();
    } else if (auto* c = dyn_cast<out::CompareSubqueryExpr>(n)) {
      c->Op = op();
      c->All = in_.flag();
    } else if (auto* l = dyn_cast<out::PatternLikeExpr>(n)) {
      l->Escape = in_.byte();
      l->Not = in_.flag();
    } else if (auto* m = dyn_cast<out::MatchAgainst>(n)) {
      m->Modifier = in_.byte() % 40;
    } else if (auto* v = dyn_cast<out::VariableExpr>(n)) {
      v->Name = in_.text();
      v->IsSystem = in_.flag();
      v->ExplicitScope = in_.flag();
      v->IsGlobal = in_.flag();
    } else if (auto* f = dyn_cast<out::FuncCallExpr>(n)) {
      static constexpr std::string_view names[] = {
          "trim",    "extract",       "date_add",      "position",
          "convert", "weight_string", "json_memberof", "'veza`.(dateliteral",
          "f"};
      f->FnName = quorin::common::NewCIStr(arena_, names[in_.byte() % std::size(names)]);
      f->Tp = static_cast<out::FuncCallExprType>(in_.byte() % 3);
      f->RestoreFuncWithoutParentheses = in_.byte() % 4 == 0;
      if (in_.flag()) f->Schema = quorin::common::NewCIStrPro(arena_, in_.text(), in_.flag());
    } else if (auto* a = dyn_cast<out::AggregateFuncExpr>(n)) {
      a->F = in_.flag() ? std::string_view("group_concat") : in_.text();
      a->Distinct = in_.flag();
    } else if (auto* w = dyn_cast<out::WindowFuncExpr>(n)) {
      w->F = in_.text();
      w->Distinct = in_.flag();
    } else if (auto* fr = dyn_cast<out::FrameClause>(n)) {
      fr->Type = static_cast<out::FrameType>(in_.byte() % 4);
    } else if (auto* fb = dyn_cast<out::FrameBound>(n)) {
      fb->Type = static_cast<out::BoundType>(in_.byte() % 4);
      fb->UnBounded = in_.flag();
      fb->Unit = static_cast<out::TimeUnitType>(in_.byte() % 24);
    } else if (auto* t = dyn_cast<out::TimeUnitExpr>(n)) {
      t->Unit = static_cast<out::TimeUnitType>(in_.byte() % 24);
    } else if (auto* d = dyn_cast<out::TrimDirectionExpr>(n)) {
      d->Direction = static_cast<out::TrimDirectionType>(in_.byte() % 6);
    } else if (auto* j = dyn_cast<out::Join>(n)) {
      j->Tp = static_cast<out::JoinType>(in_.byte() % 8);
      j->UseParentheses = in_.flag();
      j->NaturalJoin = in_.flag();
      j->StraightJoin = in_.flag();
    } else if (auto* ts = dyn_cast<out::TableSource>(n)) {
      ts->SetAsName(arena_, quorin::common::NewCIStrPro(arena_, in_.text(), in_.flag()));
    } else if (auto* s = dyn_cast<out::SelectStmt>(n)) {
      select(s);
    } else if (auto* so = dyn_cast<out::SetOprSelectList>(n)) {
      if (in_.flag()) so->AfterSetOperator = static_cast<out::SetOprType>(in_.byte() % 9);
    } else if (auto* h = dyn_cast<out::TableOptimizerHint>(n)) {
      hint(h);
    } else if (auto* sf = dyn_cast<out::SelectField>(n)) {
      sf->SetAsName(arena_, quorin::common::NewCIStrPro(arena_, in_.text(), in_.flag()));
    } else {
      definition(n);
    }
    return {n, false};
  }
  quorin::common::ast::VisitResult Leave(Node* n) override { return {n, true}; }

 private:
  opcode::Op op() { return static_cast<opcode::Op>(static_cast<int8_t>(in_.byte()) % 40); }

  // The kinds the table, partition, ALTER, utility and account printers
  // branch on, a few values past each enumeration included.
  void definition(Node* n) {
    if (auto* co = dyn_cast<out::ColumnOption>(n)) {
      co->Tp = static_cast<out::ColumnOptionType>(in_.byte() % 17);
      co->StrValue = in_.text();
      co->ConstraintName = in_.text();
    } else if (auto* c = dyn_cast<out::Constraint>(n)) {
      c->Tp = static_cast<out::ConstraintType>(in_.byte() % 12);
      c->Name = in_.text();
      c->IsEmptyIndex = in_.flag();
    } else if (auto* o = dyn_cast<out::TableOption>(n)) {
      o->Tp = static_cast<out::TableOptionType>(in_.byte() % 26);
      o->UintValue = in_.byte() % 18;
      o->StrValue = in_.text();
      o->Default = in_.flag();
    } else if (auto* io = dyn_cast<out::IndexOption>(n)) {
      io->Tp = static_cast<quorin::common::model::IndexType>(in_.byte() % 5);
      io->ReverseFlag = in_.flag();
      io->KeyBlockSize = in_.byte() % 3;
      io->Comment = in_.text();
      io->Visibility = static_cast<out::IndexVisibility>(in_.byte() % 4);
    } else if (auto* ci = dyn_cast<out::CreateIndexStmt>(n)) {
      ci->KeyType = static_cast<out::IndexKeyType>(in_.byte() % 5);
      ci->IndexName = in_.text();
    } else if (auto* la = dyn_cast<out::IndexLockAndAlgorithm>(n)) {
      la->LockTp = static_cast<quorin::common::model::LockType>(in_.byte() % 6);
      la->AlgorithmTp = static_cast<quorin::common::model::AlgorithmType>(in_.byte() % 5);
    } else if (auto* ct = dyn_cast<out::CreateTableStmt>(n)) {
      ct->TemporaryKeyword = static_cast<out::TemporaryKeyword>(in_.byte() % 4);
      ct->OnDuplicate = static_cast<out::OnDuplicateKeyHandlingType>(in_.byte() % 4);
    } else if (auto* po = dyn_cast<out::PartitionOptions>(n)) {
      po->Method.Tp = static_cast<quorin::common::model::PartitionType>(in_.byte() % 7);
      po->Method.Num = in_.byte() % 4;
      po->Method.Unit = static_cast<out::TimeUnitType>(in_.byte() % 24);
    } else if (auto* as = dyn_cast<out::AlterTableSpec>(n)) {
      as->Tp = static_cast<out::AlterTableType>(in_.byte() % 62);
      as->Name = in_.text();
      as->Num = in_.byte() % 3;
      as->LockType = static_cast<quorin::common::model::LockType>(in_.byte() % 6);
      if (in_.flag())
        as->PartitionNames.push_back(arena_,
                                     quorin::common::NewCIStrPro(arena_, in_.text(), in_.flag()));
    } else if (auto* cp = dyn_cast<out::ColumnPosition>(n)) {
      cp->Tp = static_cast<out::ColumnPositionType>(in_.byte() % 4);
    } else if (auto* f = dyn_cast<out::FlushStmt>(n)) {
      f->Tp = static_cast<out::FlushStmtType>(in_.byte() % 5);
    } else if (auto* e = dyn_cast<out::ExplainStmt>(n)) {
      e->Analyze = in_.flag();
      e->Format = in_.text();
    } else if (auto* pe = dyn_cast<out::PrivElem>(n)) {
      pe->Priv =
          static_cast<quorin::common::dbbase::PrivilegeType>(uint64_t{1} << (in_.byte() % 27));
      pe->Name = in_.text();
    } else if (auto* g = dyn_cast<out::GrantStmt>(n)) {
      g->ObjectType = static_cast<out::ObjectTypeType>(in_.byte() % 6);
      if (in_.flag()) g->Level = arena_.New<out::GrantLevel>();
    } else if (auto* cu = dyn_cast<out::CreateUserStmt>(n)) {
      cu->PasswordOrLockOptions.push_back(
          arena_, out::PasswordOrLockOption{.Type = in_.byte() % 17, .Count = in_.byte()});
    }
  }

  void select(out::SelectStmt* s) {
    s->Kind = static_cast<out::SelectStmtKind>(in_.byte() % 4);
    if (in_.byte() % 4 != 0) s->SelectStmtOpts = arena_.New<out::SelectStmtOpts>();
    s->IsInBraces = in_.flag();
    s->WithBeforeBraces = s->With() != nullptr && in_.flag();
    s->SetWindowSpecsPresent(arena_, in_.flag());
    if (in_.flag()) s->AfterSetOperator = static_cast<out::SetOprType>(in_.byte() % 9);
    if (in_.flag()) {
      s->SetLockInfo(arena_, arena_.New<out::SelectLockInfo>());
      s->LockInfo()->LockType = static_cast<out::SelectLockType>(in_.byte() % 10);
      s->LockInfo()->WaitSec = in_.byte();
    }
  }

  void hint(out::TableOptimizerHint* h) {
    static constexpr std::string_view names[] = {
        "merge",      "hash_join",          "use_index",    "qb_name",
        "nth_plan",   "max_execution_time", "memory_quota", "use_toja",
        "query_type", "read_from_storage",  "set_var",      "time_range",
        "other"};
    h->HintName = quorin::common::NewCIStr(arena_, names[in_.byte() % std::size(names)]);
    h->QBName = quorin::common::NewCIStr(arena_, in_.text());
    h->HintData.Tp = static_cast<out::HintData::Type>(in_.byte() % 7);
    h->HintData.Int64 = static_cast<int8_t>(in_.byte()) * 1048576;
    h->HintData.Str = quorin::common::NewCIStr(arena_, in_.text());
    h->HintData.Var = {in_.text(), in_.text()};
    for (int i = in_.byte() % 3; i > 0; i--) {
      out::HintTable t;
      t.TableName = quorin::common::NewCIStr(arena_, in_.text());
      t.DBName = quorin::common::NewCIStr(arena_, in_.text());
      h->Tables.push_back(arena_, t);
    }
    if (in_.flag()) h->Indexes.push_back(arena_, quorin::common::NewCIStr(arena_, in_.text()));
  }

  Arena& arena_;
  Reader& in_;
};

class CopyVisitor final : public quorin::common::ast::Visitor {
 public:
  explicit CopyVisitor(Arena& arena) : arena_(arena) {}
  quorin::common::ast::EnterResult Enter(Node* n) override { return {n, false}; }
  quorin::common::ast::VisitResult Leave(Node* n) override {
    return {n->ShallowCopy(arena_), true};
  }

 private:
  Arena& arena_;
};

// The text, or the failure's text after a marker.
std::string print(Node* n, uint64_t flags, int32_t target) {
  std::string text;
  quorin::common::format::RestoreCtx ctx(flags, &text,
                                         quorin::common::format::DialectRowOf(target));
  quorin::Status st = n->Restore(ctx);
  // The CTE scope closes on every way out; a WITH clause or a CTE printed on
  // its own names its CTEs for the statement that would hold it.
  if (!ctx.CTENames.empty() && !quorin::common::ast::isa<out::WithClause>(n) &&
      !quorin::common::ast::isa<out::CommonTableExpression>(n)) {
    abort();
  }
  if (!st.ok()) return "\x01" + st.error().Text();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arena arena;
  Reader in(data, size);
  quorin::common::ast::NodeBuilder<out::AllNodeTypes> builder(
      arena, [&in] { return in.byte(); },
      [&arena, &in]() -> ExprNode* {
        switch (in.byte() % 4) {
          case 0:
            return quorin::common::ast::NewValueExpr(arena, int64_t{in.byte()}, "", "");
          case 1:
            return quorin::common::ast::NewValueExpr(
                arena, quorin::common::valueop::Value(in.text()), "", "");
          case 2:
            return quorin::common::ast::NewParamMarkerExpr(arena, in.byte());
          default: {
            auto* c = arena.New<quorin::common::ast::ColumnName>();
            c->Name = quorin::common::NewCIStrPro(arena, in.text(), in.flag());
            auto* e = arena.New<quorin::common::ast::ColumnNameExpr>();
            e->Name = c;
            return e;
          }
        }
      });
  Node* root = builder.Make(in.byte() % out::AllNodeTypes::kSize, 1 + in.byte() % 3);
  FieldSetter setter(arena, in);
  root->Accept(setter);

  static constexpr uint64_t flagSets[] = {2049, 2049 | 0x8 | 0x200 | 0x400, 0x4 | 0x10 | 0x80,
                                          2305 | 0x10000};
  static constexpr int32_t targets[] = {5, 15, 20, 23};
  Node* copy = quorin::common::ast::DeepCopy(arena, root);
  std::string before[std::size(flagSets)][std::size(targets)];
  for (size_t f = 0; f < std::size(flagSets); f++) {
    for (size_t t = 0; t < std::size(targets); t++) {
      before[f][t] = print(root, flagSets[f], targets[t]);
      if (print(copy, flagSets[f], targets[t]) != before[f][t]) abort();
    }
  }
  CopyVisitor v(arena);
  quorin::common::ast::VisitResult r = root->Accept(v);
  if (r.ok && r.node != nullptr && print(r.node, 2049, 20) != before[0][2]) abort();
  out::SetFlag(copy);
  if (print(copy, 2049, 5) != before[0][0]) abort();
  return 0;
}
