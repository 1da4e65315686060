// SELECT conversion: the query-level strategies in their fixed order, DUAL,
// TABLE(...) sources and the set operations.
#include <optional>

#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/convert/select_options.h"
#include "common/stack_depth.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

// The marks of the enclosing block, put back on every way out of a nested one.
class BlockMarks {
 public:
  explicit BlockMarks(FuncConverterVisitor& v)
      : v_(v),
        select_(v.SelectStmtCtx),
        rownum_(v.RownumCtx),
        pivot_(v.PivotCtx),
        connectBy_(v.ConnectByCtx) {
    v.SelectStmtCtx = nullptr;
    v.RownumCtx = nullptr;
    v.PivotCtx = nullptr;
    v.ConnectByCtx = nullptr;
    v.OpenBlocks++;
    nextvalsFrom_ = v.RowNextvalsFrom;
    nextvalsSize_ = v.RowNextvals.size();
    v.RowNextvalsFrom = nextvalsSize_;
  }
  ~BlockMarks() {
    v_.OpenBlocks--;
    v_.RowNextvals.resize(nextvalsSize_);
    v_.RowNextvalsFrom = nextvalsFrom_;
    v_.SelectStmtCtx = select_;
    v_.RownumCtx = rownum_;
    v_.PivotCtx = pivot_;
    v_.ConnectByCtx = connectBy_;
  }
  BlockMarks(const BlockMarks&) = delete;
  BlockMarks& operator=(const BlockMarks&) = delete;

  // The block's own contexts: they end with the block.
  SelectStmtContext Select;
  RownumContext Rownum;

 private:
  FuncConverterVisitor& v_;
  std::size_t nextvalsFrom_ = 0;
  std::size_t nextvalsSize_ = 0;
  SelectStmtContext* select_;
  RownumContext* rownum_;
  PivotContext* pivot_;
  ConnectByContext* connectBy_;
};

bool isSingleDual(const oracle::TableRefsClause* from) {
  const oracle::Join* j = from == nullptr ? nullptr : from->TableRefs;
  return j != nullptr && j->Left != nullptr && j->Right == nullptr && IsDualTableSource(j->Left);
}

// The one-row derived table standing for DUAL inside a join, with DUAL's
// column; named by the source's alias, else dual (when that name is free).
oracle::TableSource* buildTableSourceForDualInJoin(Arena& a, const oracle::TableSource* ts,
                                                   bool dualNameFree) {
  auto* field = a.New<oracle::SelectField>();
  field->Expr = common::convert::NewStringLiteral(a, "X");
  field->SetAsName(a, common::NewCIStrPro(a, "DUMMY", false));
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(a, field);
  auto* sel = a.New<oracle::SelectStmt>();
  sel->SelectStmtOpts = a.New<oracle::SelectStmtOpts>();
  sel->Fields = fields;
  auto* out = a.New<oracle::TableSource>();
  out->Source = sel;
  if (!ts->AsName().O.empty()) {
    out->SetAsName(a, ts->AsName());
  } else if (dualNameFree) {
    out->SetAsName(a, common::NewCIStrPro(a, "dual", false));
  }
  return out;
}

// Every table source of a block's join tree, derived tables not entered.
template <class F>
void eachTableSource(oracle::TableRefsClause* from, F&& fn) {
  if (from == nullptr || from->TableRefs == nullptr) return;
  core::ChainStack<oracle::Join*> joins;
  joins.push_back(from->TableRefs);
  while (!joins.empty()) {
    oracle::Join* j = joins.back();
    joins.pop_back();
    for (core::Node** side : {&j->Left, &j->Right}) {
      if (auto* nested = core::dyn_cast<oracle::Join>(*side)) {
        joins.push_back(nested);
      } else if (auto* ts = core::dyn_cast<oracle::TableSource>(*side)) {
        fn(*side, ts);
      }
    }
  }
}

pg::SetOprType convSetOpr(oracle::SetOprType t) {
  return t == oracle::SetOprMinus ? pg::Except : static_cast<pg::SetOprType>(t);
}

}  // namespace

bool IsDualTableSource(const core::Node* n) {
  auto* ts = core::dyn_cast<oracle::TableSource>(n);
  if (ts == nullptr) return false;
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  return t != nullptr && t->Name.L == "dual";
}

void HandleDualInJoin(FuncConverterVisitor& v, oracle::SelectStmt* in) {
  bool dualNameFree = true;
  eachTableSource(in->From, [&](core::Node*&, oracle::TableSource* ts) {
    if (ts->AsName().L == "dual") dualNameFree = false;
  });
  eachTableSource(in->From, [&](core::Node*& side, oracle::TableSource* ts) {
    if (!IsDualTableSource(ts)) return;
    side = buildTableSourceForDualInJoin(v.A(), ts, dualNameFree);
    if (ts->AsName().O.empty()) dualNameFree = false;
  });
}

// ---- strategies ----

Result<pg::SelectField*> PgFieldFromDualHandler(FuncConverterVisitor& v, oracle::SelectField* in) {
  auto* out = v.A().New<pg::SelectField>();
  out->Offset = in->Offset;
  out->Expr = common::convert::NewStringLiteral(v.A(), "X");
  out->SetAsName(v.A(), common::NewCIStrPro(v.A(), "DUMMY", false));
  return out;
}

bool PgFromFromDualHandler() { return true; }

Status PgTableFuncByHandler(FuncConverterVisitor& v, oracle::SelectStmt* in) {
  eachTableSource(in->From, [&](core::Node*&, oracle::TableSource* ts) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t != nullptr && t->Name.L == "table") t->Name = common::NewCIStrPro(v.A(), "UNNEST", false);
  });
  return Status();
}

// ---- query blocks ----

namespace {

// Steps 1 to 8 of a block: the query-level strategies, the options and the
// select list. handled: a strategy answered for the whole block.
[[gnu::noinline]] Result<pg::SelectStmt*> convBlockHead(FuncConverterVisitor& v,
                                                        oracle::SelectStmt* in, bool& handled,
                                                        BlockMarks& marks) {
  const ConvHandle& h = *v.InitConvHandle;
  if (in->HierarchicalQueryClause() != nullptr) {
    auto r = h.ConnectBy(v, in, handled);
    if (!r || handled) return r;
  }
  if (in->From != nullptr) {
    if (isSingleDual(in->From)) {
      v.SelectStmtCtx = &marks.Select;
      v.SelectStmtCtx->fromDual = true;
    } else {
      HandleDualInJoin(v, in);
    }
    QUORIN_PASS(h.TableFunc(v, in));
  }
  if (in->Where != nullptr) {
    auto r = h.PlusOuterJoin(v, in, handled);
    if (!r || handled) return r;
  }
  Arena& a = v.A();
  auto* out = a.New<pg::SelectStmt>();
  out->IsDual = in->IsDual;
  out->Distinct = in->Distinct;
  if (in->SelectStmtOpts == nullptr) return fail<pg::SelectStmt>(NotSupport("不支持table xxx"));
  const oracle::SelectStmtOpts& o = *in->SelectStmtOpts;
  const auto opts = common::convert::SelectOptionFlags<pg::SelectStmtOpts>(o);
  // Blocks without options share one record while it keeps its values.
  const bool plain = common::convert::PlainSelectOptionFlags(opts);
  if (plain && v.PlainOptsOut != nullptr &&
      common::convert::PlainSelectOptionFlags(*v.PlainOptsOut)) {
    out->SelectStmtOpts = v.PlainOptsOut;
  } else {
    out->SelectStmtOpts = a.New<pg::SelectStmtOpts>(opts);
    if (plain) v.PlainOptsOut = out->SelectStmtOpts;
  }
  if (HasPivotSource(in)) {
    QUORIN_PASS(ConvTableReferencePivot(v, in, out));
  } else {
    QUORIN_TRY(out->Fields, ConvFieldList(v, in->Fields));
  }
  return out;
}

// Names the derived tables of a block's FROM clause as pg::AppendAsNameVisitor
// does, without entering again the FROM clause of a nested block that named
// its own (NamedFroms): it holds no unnamed one, and a walk into every level
// would make nested blocks cost the square of their depth.
class DerivedTableNamer final : public core::Visitor {
 public:
  DerivedTableNamer(FuncConverterVisitor& v, const pg::TableRefsClause* from)
      : names_(v.A()), named_(v.NamedFroms), from_(from) {}

  core::EnterResult Enter(core::Node* n) override {
    if (auto* c = core::dyn_cast<pg::TableRefsClause>(n); c != nullptr && c != from_) {
      if (named_.contains(c)) return {n, true};
    }
    return names_.Enter(n);
  }
  core::VisitResult Leave(core::Node* n) override { return names_.Leave(n); }

 private:
  pg::AppendAsNameVisitor names_;
  const std::pmr::unordered_set<const pg::TableRefsClause*>& named_;
  const pg::TableRefsClause* from_;
};

// Whether the FROM clause is a join tree of plain tables without ON
// conditions: the namer's walk would find no derived table in it.
[[gnu::noinline]] bool onlyPlainTables(const pg::TableRefsClause* from) {
  core::ChainStack<core::Node*> pending;
  pending.push_back(from->TableRefs);
  while (!pending.empty()) {
    core::Node* n = pending.back();
    pending.pop_back();
    if (n == nullptr) continue;
    if (auto* j = core::dyn_cast<pg::Join>(n)) {
      if (j->On() != nullptr) return false;
      pending.push_back(j->Right);
      pending.push_back(j->Left);
    } else if (auto* ts = core::dyn_cast<pg::TableSource>(n)) {
      auto* t = core::dyn_cast<core::TableName>(ts->Source);
      if (t == nullptr || t->TableSample() != nullptr || t->AsOf() != nullptr) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Steps 10 to 21: WHERE and the clauses after it.
[[gnu::noinline]] Status convBlockTail(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                       pg::SelectStmt* out, BlockMarks& marks) {
  Arena& a = v.A();
  v.RownumCtx = &marks.Rownum;
  v.RownumCtx->Bound = FindRownumBound(in->Where);
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  QUORIN_PASS(AppendUnpivotNotNull(v, in, out));
  QUORIN_PASS(ExpandUnpivotStar(v, in, out));
  // A PIVOT block has its GROUP BY already.
  if (out->GroupBy == nullptr) {
    QUORIN_TRY(out->GroupBy, Clauses::Clause<pg::GroupByClause>(v, in->GroupBy));
  }
  QUORIN_TRY(pg::HavingClause * having, Clauses::Clause<pg::HavingClause>(v, in->Having()));
  out->SetHaving(a, having);
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  QUORIN_PASS(v.InitConvHandle->RowNumWhere(v, out, in));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  QUORIN_TRY(pg::SelectLockInfo * lock, ConvSelectLockInfo(v, in));
  out->SetLockInfo(a, lock);
  if (in->AfterSetOperator) out->AfterSetOperator = convSetOpr(*in->AfterSetOperator);
  QUORIN_TRY(pg::WithClause * with, ConvWithClause(v, in->With()));
  out->SetWith(a, with);
  out->AsViewSchema = in->AsViewSchema;
  // A parenthesised block keeps its parentheses (and a LIMIT its operand).
  out->IsInBraces = in->IsInBraces;
  if (v.SelectStmtCtx != nullptr) v.SelectStmtCtx->Reset();
  if (out->From != nullptr) {
    if (!onlyPlainTables(out->From)) {
      DerivedTableNamer names(v, out->From);
      out->From->Accept(names);
    }
    // The outermost block's clause is walked by no enclosing namer.
    if (v.OpenBlocks > 1) v.NamedFroms.insert(out->From);
  }
  return Status();
}

}  // namespace

// Kept small: the FROM clause recurses into nested blocks from this frame.
Result<pg::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, oracle::SelectStmt* in) {
  if (in == nullptr) return nullptr;
  if (common::StackRunsShort()) return fail<pg::SelectStmt>(common::StackDepthError());
  BlockMarks marks(v);
  bool handled = false;
  Result<pg::SelectStmt*> out = convBlockHead(v, in, handled, marks);
  if (!out || handled) return out;
  auto from = ConvTableRefsClause(v, in->From);
  if (!from) return std::unexpected(std::move(from).error());
  (*out)->From = *from;
  if (Status st = convBlockTail(v, in, *out, marks); !st.ok()) return std::unexpected(st.error());
  return out;
}

Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n) {
  if (n == nullptr) return nullptr;
  if (common::StackRunsShort()) return fail<core::Node>(common::StackDepthError());
  if (auto* s = core::dyn_cast<oracle::SetOprStmt>(n)) return ConvSetOprStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::SubqueryExpr>(n)) return ConvSubqueryExpr(v, s);
  if (auto* s = core::dyn_cast<core::TableName>(n)) return ConvTableName(v, s);
  if (auto* s = core::dyn_cast<oracle::Join>(n)) return Clauses::Join(v, s);
  if (auto* s = core::dyn_cast<oracle::SelectStmt>(n)) return ConvSelectStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::TableSource>(n)) return ConvTableSource(v, s);
  return std::unexpected(NotSupport("ConvResultSetNode"));
}

Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<core::ResultField>();
  out->ColumnAsName = in->ColumnAsName;
  out->TableAsName = in->TableAsName;
  out->TableNoneAsName = in->TableNoneAsName;
  out->DBName = in->DBName;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  if (in->TableName != nullptr) {
    QUORIN_TRY(out->TableName, ConvTableName(v, in->TableName));
  }
  return out;
}

// ---- set operations ----

Error SetOprOperandRefused(FuncConverterVisitor&) {
  return NotSupport("ConvSetOprSelectList Selects");
}

namespace {

std::optional<pg::SetOprType> operatorBefore(const core::Node* n) {
  if (auto* s = core::dyn_cast<pg::SelectStmt>(n)) return s->AfterSetOperator;
  if (auto* l = core::dyn_cast<pg::SetOprSelectList>(n)) return l->AfterSetOperator;
  return std::nullopt;
}

bool isIntersect(std::optional<pg::SetOprType> op) {
  return op && (*op == pg::Intersect || *op == pg::IntersectAll);
}

// Oracle applies the operators left to right: where the target binds an
// INTERSECT tighter, the operands before one that follows another operator
// go in parentheses, (a UNION b) INTERSECT c.
void applyLeftToRight(FuncConverterVisitor& v, pg::SetOprSelectList* out) {
  if (!v.Target().IntersectBindsTighter) return;
  bool otherBefore = false;
  for (uint32_t i = 1; i < out->Selects.size(); i++) {
    std::optional<pg::SetOprType> op = operatorBefore(out->Selects[i]);
    if (!isIntersect(op)) {
      otherBefore = true;
      continue;
    }
    if (!otherBefore) continue;
    auto* left = v.A().New<pg::SetOprSelectList>();
    left->Selects.reserve(v.A(), i);
    for (uint32_t j = 0; j < i; j++) left->Selects.push_back(v.A(), out->Selects[j]);
    core::List<core::Node*> rest;
    rest.reserve(v.A(), out->Selects.size() - i + 1);
    rest.push_back(v.A(), left);
    for (uint32_t j = i; j < out->Selects.size(); j++) rest.push_back(v.A(), out->Selects[j]);
    out->Selects = rest;
    i = 1;
    otherBefore = false;
  }
}

}  // namespace

Status RewriteSetOprSelectList(FuncConverterVisitor& v, oracle::SetOprSelectList* in,
                               pg::SetOprSelectList* out) {
  if (in->AfterSetOperator) out->AfterSetOperator = convSetOpr(*in->AfterSetOperator);
  // A row limit (a ROWNUM bound) belongs to its operand, not to the whole set
  // operation; so does a WITH clause (a hierarchical query's).
  for (core::Node* n : out->Selects) {
    auto* c = core::dyn_cast<pg::SelectStmt>(n);
    if (c != nullptr && (c->Limit != nullptr || c->With() != nullptr)) c->IsInBraces = true;
  }
  applyLeftToRight(v, out);
  return Status();
}

Result<pg::SetOprStmt*> ConvSetOprStmt(FuncConverterVisitor& v, oracle::SetOprStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<pg::SetOprStmt>();
  out->IsInBraces = in->IsInBraces;
  QUORIN_TRY(out->SelectList, Clauses::SetOprSelectList(v, in->SelectList));
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
