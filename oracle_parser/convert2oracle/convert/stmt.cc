// Queries and the clause converters the statement converters share.
#include <algorithm>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/ast/pivot.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/session.h"
#include "common/utils.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "common/visitor/upper_case_tables.h"
#include "family/shared/dual_in_join.h"
#include "family/to_oracle/dictionary_views.h"
#include "family/to_oracle/percentile.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace valueop = common::valueop;
using common::CIStrPro;

namespace {

// A WITH clause is marked recursive when a SELECT at any depth follows UNION ALL.
class WithClauseVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (auto* s = core::dyn_cast<ast::SelectStmt>(n)) {
      if (s->AfterSetOperator && *s->AfterSetOperator == ast::UnionAll) {
        unionAll = true;
        return {n, true};
      }
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool unionAll = false;
};

common::CIStr recomputedCI(Arena& a, const common::CIStr& in) {
  return common::CIStr{in.O, common::LowerIn(a, in.O)};
}

}  // namespace

Result<ast::TableOptimizerHint*> ConvTableHint(FuncConverterVisitor& v,
                                               ast::TableOptimizerHint* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::TableOptimizerHint>();
  out->HintName = recomputedCI(a, in->HintName);
  out->QBName = recomputedCI(a, in->QBName);
  for (const common::CIStr& idx : in->Indexes) out->Indexes.push_back(a, recomputedCI(a, idx));
  for (const ast::HintTable& t : in->Tables) {
    ast::HintTable nt;
    nt.DBName = recomputedCI(a, t.DBName);
    nt.TableName = recomputedCI(a, t.TableName);
    nt.QBName = recomputedCI(a, t.QBName);
    for (const common::CIStr& p : t.PartitionList)
      nt.PartitionList.push_back(a, recomputedCI(a, p));
    out->Tables.push_back(a, nt);
  }
  out->HintData = in->HintData;
  return out;
}

namespace {

Status ConvTableHints(FuncConverterVisitor& v, const core::List<core::Node*>& in,
                      core::List<core::Node*>& out) {
  for (core::Node* n : in) {
    auto* h = core::dyn_cast<ast::TableOptimizerHint>(n);
    if (h != nullptr && (h->HintName.L == "noskiptransform" || h->HintName.L == "skiptransform")) {
      continue;
    }
    QUORIN_TRY(auto c, ConvTableHint(v, h));
    if (c != nullptr) out.push_back(v.A(), c);
  }
  return Status();
}

Status percentileRewrite(FuncConverterVisitor& v, ast::SelectField* out, int position);

Result<ast::SelectField*> ConvSelectField(FuncConverterVisitor& v, ast::SelectField* in,
                                          int position) {
  if (in == nullptr) return nullptr;
  v.InitConvHandle->SelectFieldAsName(v, in);  // reads the alias, which the copy keeps
  QUORIN_TRY(core::ExprNode * expr, ConvExprNode(v, in->Expr));
  const bool percentile = v.Target().PercentileOverAsJoin && v.PercentileCountOver != nullptr;
  // A field whose expression converts to itself serves as it is.
  if (expr == in->Expr && in->WildCard() == nullptr && !percentile) return in;
  auto* out = v.A().New<ast::SelectField>();
  out->Offset = in->Offset;
  if (in->WildCard() != nullptr) {
    auto* w = v.A().New<ast::WildCardField>();
    w->Table = in->WildCard()->Table;
    w->Schema = in->WildCard()->Schema;
    out->SetWildCard(v.A(), w);
  }
  out->SetAsName(v.A(), in->AsName());
  out->Expr = expr;
  if (percentile) QUORIN_PASS(percentileRewrite(v, out, position));
  out->Auxiliary = in->Auxiliary;
  out->AuxiliaryColInAgg = in->AuxiliaryColInAgg;
  out->AuxiliaryColInOrderBy = in->AuxiliaryColInOrderBy;
  return out;
}

}  // namespace

// The alias as written and the expression after a table name; the alias
// follows a blank inside a CONNECT BY rewrite that asks for it.
Status RewriteTableSource(FuncConverterVisitor& v, ast::TableSource* in, ast::TableSource* out) {
  out->SetAsName(v.A(), in->AsName());
  if (in->Expr() != nullptr) {
    QUORIN_TRY(core::ExprNode * e, ConvExprNode(v, in->Expr()));
    out->SetExpr(v.A(), e);
  }
  if (v.ConnectByCtx != nullptr && v.ConnectByCtx->IgnoreAs) out->IgnoreAs = true;
  return Status();
}

Result<ast::TableSource*> ConvTableSource(FuncConverterVisitor& v, ast::TableSource* in) {
  return Clauses::TableSource(v, in);
}

namespace {

Result<ast::HierarchicalQueryClause*> ConvHierarchicalQueryClause(
    FuncConverterVisitor& v, ast::HierarchicalQueryClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::HierarchicalQueryClause>();
  QUORIN_TRY(out->StartExpr, ConvExprNode(v, in->StartExpr));
  out->IsCycle = in->IsCycle;
  QUORIN_TRY(out->ConnectExpr, ConvExprNode(v, in->ConnectExpr));
  return out;
}

Result<ast::SelectLockInfo*> ConvSelectLockInfo(FuncConverterVisitor& v, ast::SelectLockInfo* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::SelectLockInfo>();
  out->LockType = in->LockType;
  out->WaitSec = in->WaitSec;
  for (core::TableName* t : in->Tables) {
    QUORIN_TRY(auto c, ConvTableName(v, t));
    out->Tables.push_back(v.A(), c);
  }
  return out;
}

Result<ast::IntoClause*> ConvSelectIntoClause(FuncConverterVisitor& v, core::Node* n) {
  auto* in = core::dyn_cast<ast::IntoClause>(n);
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::IntoClause>();
  out->IntoClauseTp = in->IntoClauseTp;
  QUORIN_TRY(out->IntoClauseFieldList, ConvFieldList(v, in->IntoClauseFieldList));
  return out;
}

Result<core::AsOfClause*> ConvAsOfClause(FuncConverterVisitor& v, core::AsOfClause* in) {
  auto* out = v.A().New<core::AsOfClause>();
  QUORIN_TRY(out->TsExpr, ConvExprNode(v, in->TsExpr));
  return out;
}

void convColumns(FuncConverterVisitor& v, const core::List<core::ColumnName*>& in,
                 core::List<core::ColumnName*>& out) {
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (core::ColumnName* c : in) out.push_back(v.A(), ConvColumnName(v, c));
}

Result<core::ExprOptAsName*> ConvExprOptAsName(FuncConverterVisitor& v, core::ExprOptAsName* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<core::ExprOptAsName>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->OptAs = in->OptAs;
  return out;
}

Result<core::PivotClause*> ConvPivotClause(FuncConverterVisitor& v, core::PivotClause* in) {
  auto* out = v.A().New<core::PivotClause>();
  for (core::ExprOptAsName* e : in->PivotAggList) {
    QUORIN_TRY(auto c, ConvExprOptAsName(v, e));
    out->PivotAggList.push_back(v.A(), c);
  }
  convColumns(v, in->ForColumnList, out->ForColumnList);
  for (core::ExprOptAsName* e : in->PivotInExprList) {
    QUORIN_TRY(auto c, ConvExprOptAsName(v, e));
    out->PivotInExprList.push_back(v.A(), c);
  }
  return out;
}

core::UnpivotClause* ConvUnpivotClause(FuncConverterVisitor& v, core::UnpivotClause* in) {
  auto* out = v.A().New<core::UnpivotClause>();
  convColumns(v, in->UnpivotColumnList, out->UnpivotColumnList);
  convColumns(v, in->ForColumnList, out->ForColumnList);
  convColumns(v, in->UnpivotInColumnList, out->UnpivotInColumnList);
  v.InitConvHandle->UnpivotRestoreHandle(v, out);
  return out;
}

// A PERCENTILE_CONT window is computed in an auxiliary grouped query that
// the SELECT joins back; the field reads the query's column.
Status percentileRewrite(FuncConverterVisitor& v, ast::SelectField* out, int position) {
  auto* agg = core::dyn_cast<ast::AggregateFuncExpr>(out->Expr);
  if (agg == nullptr || agg->F != "PERCENTILE_CONT" || agg->Spec == nullptr) return Status();
  Arena& a = v.A();
  ast::PercentileCountOver*& rec = v.PercentileCountOver->rec;
  if (rec == nullptr) {
    QUORIN_TRY(auto digits, common::RandomUniqueDigitString(10, v.DbTxHandler));
    rec = a.New<ast::PercentileCountOver>();
    rec->Fields = a.New<ast::FieldList>();
    rec->PercentileCountOverTableName =
        common::NewCIStrPro(a, std::string("quorin_right_").append(digits.first), false);
  }
  return family::to_oracle::PercentileWindowToQuery(v, out, agg, rec, position);
}

// Joins the auxiliary query of the PERCENTILE_CONT windows to the FROM clause.
Status percentileJoin(FuncConverterVisitor& v, ast::SelectStmt* out,
                      ast::PercentileCountOver* rec) {
  if (out->From == nullptr || out->From->TableRefs == nullptr) {
    return NotSupport(
        "暂不支持转换没有 FROM 子句的 PERCENTILE_CONT 窗口函数，建议：为查询补充 FROM 子句");
  }
  Arena& a = v.A();
  ast::TableSource* right = family::to_oracle::GroupedQuerySource(a, out, rec);
  ast::Join* top = out->From->TableRefs;
  // An unqualified column names the alias of a lone table; among several
  // tables it stays as written.
  CIStrPro leftAlias;
  if (auto* ts = core::dyn_cast<ast::TableSource>(top->Left);
      ts != nullptr && top->Right == nullptr) {
    leftAlias = ts->AsName();
  }
  core::ExprNode* on = nullptr;
  for (std::size_t i = 0; i < rec->GroupBy.size() && i < rec->FieldsNameMap.size(); i++) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(rec->GroupBy[i]->Expr);
    if (c == nullptr || c->Name == nullptr) continue;
    CIStrPro table = c->Name->Table;
    if (!table.NotBlank()) {
      bool quoted = table.DoubleQuoted;
      table = leftAlias;
      table.DoubleQuoted = quoted;
    }
    family::to_oracle::AddNullSafeKey(a, on, table, c->Name->Name,
                                      rec->PercentileCountOverTableName,
                                      common::NewCIStrPro(a, rec->FieldsNameMap[i].To, false));
  }
  family::to_oracle::JoinGroupedQuery(a, out, top, right, on);
  return Status();
}

}  // namespace

// ---- queries ----

namespace {

// The rows the LATERAL VALUES form of UNPIVOT gives keep their NULL values,
// which Oracle leaves out, and * would also list the unpivoted columns: the
// NULL rows are filtered in WHERE, a wildcard is refused.
Status unpivotExcludesNulls(FuncConverterVisitor& v, ast::SelectStmt* out) {
  if (out->From == nullptr) return Status();
  // No UNPIVOT of the statement so far is written as LATERAL VALUES: the
  // walk below would find none (and its alias marks are all there).
  if (v.UnpivotRewrites == 0) return Status();
  Arena& a = v.A();
  TableSourceVisitor tv(a, v.Target());
  (void)out->From->Accept(tv);
  int rewritten = 0;
  core::ExprNode* kept = nullptr;
  for (ast::TableSource* ts : tv.Tables) {
    auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr || t->UnpivotClause() == nullptr ||
        !t->UnpivotClause()->UnpivotRestoreChangeFlag) {
      continue;
    }
    rewritten++;
    // A row is left out when all its values are NULL.
    for (core::ColumnName* c : t->UnpivotClause()->UnpivotColumnList) {
      auto* col = a.New<core::ColumnName>();
      col->Table = common::NewCIStrPro(a, "un_pivot", false);
      col->Name = c->Name;
      auto* ref = a.New<core::ColumnNameExpr>();
      ref->Name = col;
      auto* notNull = a.New<ast::IsNullExpr>();
      notNull->Expr = ref;
      notNull->Not = true;
      if (kept == nullptr) {
        kept = notNull;
        continue;
      }
      auto* any = a.New<ast::BinaryOperationExpr>();
      any->Op = opcode::LogicOr;
      any->L = kept;
      any->R = notNull;
      kept = any;
    }
  }
  if (rewritten == 0) return Status();
  constexpr std::string_view kUnpivotRewrite =
      "UNPIVOT 改写为 LATERAL VALUES 时不支持 SELECT * 或多个 UNPIVOT，建议：列出所需的列并"
      "将每个 UNPIVOT 放入单独的子查询";
  if (rewritten > 1) return NotSupport(std::string(kUnpivotRewrite));
  if (out->Fields != nullptr) {
    for (ast::SelectField* f : out->Fields->Fields) {
      if (f != nullptr && f->WildCard() != nullptr) return NotSupport(std::string(kUnpivotRewrite));
    }
  }
  if (kept == nullptr) return Status();
  auto* p = a.New<ast::ParenthesesExpr>();
  p->Expr = kept;
  if (out->Where == nullptr) {
    out->Where = p;
    return Status();
  }
  auto* both = a.New<ast::BinaryOperationExpr>();
  both->Op = opcode::LogicAnd;
  both->L = out->Where;
  if (auto* b = core::dyn_cast<ast::BinaryOperationExpr>(out->Where);
      b != nullptr && (b->Op == opcode::LogicOr || b->Op == opcode::LogicXor)) {
    auto* w = a.New<ast::ParenthesesExpr>();
    w->Expr = out->Where;
    both->L = w;
  }
  both->R = p;
  out->Where = both;
  return Status();
}

// Whether out, the conversion of in, holds nothing but what in holds: every
// child the same node, the options shared, and nothing printed that the
// conversion leaves out (INTO options, VALUES rows) or keeps only on the
// source (the statement's session handle).
bool sameBlock(const ast::SelectStmt& in, const ast::SelectStmt& out) {
  return out.SelectStmtOpts == in.SelectStmtOpts && out.Fields == in.Fields &&
         out.IntoClause() == in.IntoClause() && out.From == in.From && out.Where == in.Where &&
         out.HierarchicalQueryClause() == in.HierarchicalQueryClause() &&
         out.GroupBy == in.GroupBy && out.Having() == in.Having() && out.OrderBy == in.OrderBy &&
         out.Limit == in.Limit && out.LockInfo() == in.LockInfo() && out.With() == in.With() &&
         out.PercentileCountOver() == in.PercentileCountOver() && in.TableHints().empty() &&
         out.TableHints().empty() && in.WindowSpecs().empty() && out.WindowSpecs().empty() &&
         in.SelectIntoOpt() == nullptr && in.Lists().empty() && in.Kind == out.Kind &&
         in.GetDbTxHandler() == 0;
}

// Whether the input block or a block nested in it reads a table with
// columns that compare without letter case; the answers are kept per block.
bool readsUpperCaseTable(FuncConverterVisitor& v, ast::SelectStmt* in) {
  using Known = std::pmr::unordered_map<const core::Node*, bool>;
  if (v.UpperCaseTables == nullptr) {
    Arena& a = v.A();
    // Its memory is all the arena's: it goes with the request.
    v.UpperCaseTables = ::new (a.Allocate(sizeof(Known), alignof(Known))) Known(a.Resource());
  }
  return common::visitor::ReadsUpperCaseTable<ast::SelectStmt, ast::TableSource>(
      in, *v.UpperCaseTables);
}

// The IndexScan hints of the FORCE INDEX lists of the block's table
// sources, those of nested blocks included, by alias (else table name). A
// block found without one is kept in v.NoForcedIndex: the walk of a nested
// block, made when it converts, does not enter it again.
core::List<core::Node*> forcedIndexHints(FuncConverterVisitor& v, ast::SelectStmt* in) {
  using Blocks = std::pmr::unordered_set<const core::Node*>;
  Arena& a = v.A();
  if (v.NoForcedIndex == nullptr) {
    // Its memory is all the arena's: it goes with the request.
    v.NoForcedIndex = ::new (a.Allocate(sizeof(Blocks), alignof(Blocks))) Blocks(a.Resource());
  }
  struct Frame {
    const core::Node* Block;
    std::size_t Hints;
  };
  struct Walk final : core::Visitor {
    Walk(Arena& arena, Blocks& c) : a(arena), clean(c) {}
    core::EnterResult Enter(core::Node* n) override {
      if (core::isa<ast::SelectStmt>(n)) {
        if (!clean.empty() && clean.contains(n)) return {n, true};
        frames.push_back(Frame{n, Hints.size()});
      } else if (auto* ts = core::dyn_cast<ast::TableSource>(n)) {
        auto* t = core::dyn_cast<core::TableName>(ts->Source);
        if (t != nullptr && !ts->ForceIndexNameList().empty()) {
          const common::CIStrPro& table = ts->AsName().NotBlank() ? ts->AsName() : t->Name;
          for (const common::CIStrPro& idx : ts->ForceIndexNameList()) {
            Hints.push_back(a, ast::NewPgIndexHint(a, table, idx));
          }
        }
      }
      return {n, false};
    }
    core::VisitResult Leave(core::Node* n) override {
      if (!frames.empty() && frames.back().Block == n) {
        if (frames.back().Hints == Hints.size()) clean.insert(n);
        frames.pop_back();
      }
      return {n, true};
    }
    Arena& a;
    Blocks& clean;
    core::ChainStack<Frame, 8> frames;
    core::List<core::Node*> Hints;
  } walk(a, *v.NoForcedIndex);
  (void)in->Accept(walk);
  return walk.Hints;
}

}  // namespace

namespace {

// Records the one table refs names (none for a join, a subquery or no FROM).
void setOnlyFromTable(FuncConverterVisitor& v, ast::TableRefsClause* refs) {
  v.OnlyFromTable = nullptr;
  v.OnlyFromAlias = {};
  if (refs == nullptr) return;
  auto* join = core::dyn_cast<ast::Join>(refs->TableRefs);
  core::Node* only = join != nullptr && join->Right == nullptr ? join->Left : refs->TableRefs;
  auto* ts = core::dyn_cast<ast::TableSource>(only);
  if (ts == nullptr) return;
  v.OnlyFromTable = core::dyn_cast<core::TableName>(ts->Source);
  if (v.OnlyFromTable != nullptr) v.OnlyFromAlias = ts->AsName();
}

// The FROM clause's table sources (its joins and parenthesised joins, not
// its subqueries): DUAL beside other tables becomes, where the target takes
// no DUAL inside a join, the one-row table of Oracle's DUAL ('X' AS dummy)
// with the alias as written, else named dual (so that dual.dummy still
// reads it) while no other source of the clause has that name. The derived
// tables the join conversion names (those on the left of a join) and the
// other DUAL ones take quo_sub, quo_sub2, ..., each a name no other source
// of the clause uses.
void dualAndDerivedNames(Arena& a, const Ora2OraRow& row, ast::SelectStmt* in) {
  if (in->From == nullptr || in->From->TableRefs == nullptr) return;
  const bool replaceDual =
      row.DualInJoinAsDerivedTable && !family::shared::LoneDual<family::shared::OracleTreeRow>(in);
  // Slots in text order: a join's left side before its right side.
  struct Slot {
    core::Node** node;
    bool left;
  };
  core::ChainStack<Slot> todo;
  core::ChainStack<ast::TableSource*> sources;
  struct Unnamed {
    ast::TableSource* source;
    bool dual;
  };
  core::ChainStack<Unnamed> unnamed;
  auto pushSides = [&](ast::Join* j) {
    if (j->Right != nullptr) todo.push_back({&j->Right, false});
    if (j->Left != nullptr) todo.push_back({&j->Left, true});
  };
  pushSides(in->From->TableRefs);
  while (!todo.empty()) {
    Slot s = todo.back();
    todo.pop_back();
    if (auto* j = core::dyn_cast<ast::Join>(*s.node)) {
      pushSides(j);
      continue;
    }
    auto* ts = core::dyn_cast<ast::TableSource>(*s.node);
    if (ts == nullptr) continue;
    if (replaceDual && family::shared::IsDualTableSource(ts)) {
      const bool named = ts->AsName().NotBlank();
      ts = family::shared::BuildTableSourceForDualInJoin(a, ts, family::shared::DualColumn::Dummy);
      *s.node = ts;
      if (!named) {
        ts->SetAsName(a, CIStrPro{});
        unnamed.push_back({ts, true});
      }
    } else if (s.left && core::isa<ast::SelectStmt>(ts->Source) && !ts->AsName().NotBlank()) {
      unnamed.push_back({ts, false});
    }
    sources.push_back(ts);
    if (auto* j = core::dyn_cast<ast::Join>(ts->Source)) pushSides(j);
  }
  if (unnamed.empty()) return;
  auto used = [&](std::string_view name) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
      const ast::TableSource* ts = sources[i];
      if (ts->AsName().NotBlank()) {
        if (ts->AsName().L == name) return true;
      } else if (auto* t = core::dyn_cast<core::TableName>(ts->Source); t != nullptr) {
        if (t->Name.L == name) return true;
      }
    }
    return false;
  };
  int next = 1;
  for (std::size_t i = 0; i < unnamed.size(); ++i) {
    if (unnamed[i].dual && !used("dual")) {
      unnamed[i].source->SetAsName(a, common::NewCIStrPro(a, "dual", false));
      continue;
    }
    std::string name;
    do {
      name = next == 1 ? std::string("quo_sub") : "quo_sub" + std::to_string(next);
      ++next;
    } while (used(name));
    unnamed[i].source->SetAsName(a, common::NewCIStrPro(a, name, false));
  }
}

}  // namespace

Result<ast::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, ast::SelectStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  if (v.Target().DictionaryNamesMapped) {
    if (v.SelectStmtCtx == nullptr) v.SelectStmtCtx = a.New<SelectStmtContext>();
    v.SelectStmtCtx->fromDual = true;
  }
  if (v.Target().ForceIndexAsHint) {
    for (core::Node* h : forcedIndexHints(v, in)) in->MutableTableHints(a).push_back(a, h);
  }
  // This SELECT's PERCENTILE_CONT record; a nested SELECT gives the outer one back.
  FuncConverterVisitor::PercentileSlot slot;
  struct Restore {
    FuncConverterVisitor& v;
    FuncConverterVisitor::PercentileSlot* saved;
    ~Restore() { v.PercentileCountOver = saved; }
  } restore{v, v.PercentileCountOver};
  v.PercentileCountOver = v.Target().PercentileOverAsJoin ? &slot : nullptr;
  // This SELECT's only table; a nested SELECT gives the outer one back.
  struct RestoreFrom {
    FuncConverterVisitor& v;
    core::TableName* table;
    common::CIStrPro alias;
    ~RestoreFrom() {
      v.OnlyFromTable = table;
      v.OnlyFromAlias = alias;
    }
  } restoreFrom{v, v.OnlyFromTable, v.OnlyFromAlias};
  setOnlyFromTable(v, in->From);
  dualAndDerivedNames(a, v.Target(), in);
  ast::SelectStmt* out = v.NewSelectStmt();
  out->Distinct = in->Distinct;
  // The parentheses of a block with its own ORDER BY or limit are part of
  // its meaning.
  out->IsInBraces = in->IsInBraces;
  out->WithBeforeBraces = in->WithBeforeBraces;
  if (in->SelectStmtOpts == nullptr || in->Kind == ast::SelectStmtKindTable) {
    return fail<ast::SelectStmt>(
        NotSupport("不支持转换 TABLE xxx 语法，建议：改写为显式 SELECT 或使用子查询"));
  }
  // The rows of a VALUES statement have no SELECT form here: refused, never
  // turned into a SELECT * without them.
  if (in->Kind == ast::SelectStmtKindValues) {
    return fail<ast::SelectStmt>(
        NotSupport("不支持转换 VALUES ROW(...) 语法，建议：改写为 SELECT ... FROM dual 并用 UNION "
                   "ALL 连接各行"));
  }
  const ast::SelectStmtOpts& io = *in->SelectStmtOpts;
  if (io.Priority == ast::SelectStmtOpts{}.Priority && io.TableHints.empty()) {
    // Nothing the copy leaves out: the source's options serve (read only).
    out->SelectStmtOpts = in->SelectStmtOpts;
  } else {
    auto* opts = a.New<ast::SelectStmtOpts>();
    opts->Distinct = io.Distinct;
    opts->SQLBigResult = io.SQLBigResult;
    opts->SQLBufferResult = io.SQLBufferResult;
    opts->SQLCache = io.SQLCache;
    opts->SQLSmallResult = io.SQLSmallResult;
    opts->CalcFoundRows = io.CalcFoundRows;
    opts->StraightJoin = io.StraightJoin;
    opts->ExplicitAll = io.ExplicitAll;
    out->SelectStmtOpts = opts;
  }
  if (!in->TableHints().empty())
    QUORIN_PASS(ConvTableHints(v, in->TableHints(), out->MutableTableHints(a)));
  QUORIN_TRY(out->Fields, ConvFieldList(v, in->Fields));
  out->SetPercentileCountOver(a, slot.rec);
  if (v.Target().SelectIntoOutsidePlsql || v.InPLSQL) {
    QUORIN_TRY(auto* convertedIntoClause, ConvSelectIntoClause(v, in->IntoClause()));
    out->SetIntoClause(a, convertedIntoClause);
  }
  // The (+) rewrite converts FROM and WHERE itself: a nested block is
  // converted once, before its own marks are taken.
  bool outerJoins = false;
  if (in->Where != nullptr && v.Target().PlusJoinsAsOnJoins) {
    QUORIN_TRY(outerJoins, PlusOuterJoinHandler(v, in, out));
  }
  if (!outerJoins) {
    if (in->From != nullptr) {
      QUORIN_TRY(out->From, ConvTableRefsClause(v, in->From));
    }
    if (in->Where != nullptr) {
      QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
    }
  }
  if (!outerJoins)
    // A converted text converts to itself: an upper() call stays.
    out->Where = family::to_oracle::MakeConditionUpper<family::shared::OracleTreeRow>(
        a, v.Target(), in, out->Where, true);
  if (v.UnpivotRewrites != 0) QUORIN_PASS(unpivotExcludesNulls(v, out));
  // Absent clauses are not passed on: each converter gives none for none.
  if (in->HierarchicalQueryClause() != nullptr) {
    QUORIN_TRY(auto* h, ConvHierarchicalQueryClause(v, in->HierarchicalQueryClause()));
    out->SetHierarchicalQueryClause(v.A(), h);
  }
  if (in->GroupBy != nullptr) {
    QUORIN_TRY(out->GroupBy, Clauses::Clause<ast::GroupByClause>(v, in->GroupBy));
  }
  if (in->Having() != nullptr) {
    QUORIN_TRY(auto* convertedHaving, Clauses::Clause<ast::HavingClause>(v, in->Having()));
    out->SetHaving(a, convertedHaving);
  }
  // Named windows stay: an OVER w without its WINDOW clause names nothing.
  for (ast::WindowSpec* ws : in->WindowSpecs()) {
    QUORIN_TRY(auto cw, ConvWindowSpec(v, ws));
    out->MutableWindowSpecs(a).push_back(a, cw);
  }
  if (in->OrderBy != nullptr) {
    QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  }
  if (in->Limit != nullptr) {
    QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  }
  if (in->LockInfo() != nullptr) {
    QUORIN_TRY(auto* convertedLockInfo, ConvSelectLockInfo(v, in->LockInfo()));
    out->SetLockInfo(a, convertedLockInfo);
  }
  out->AfterSetOperator = in->AfterSetOperator;
  if (in->With() != nullptr) {
    QUORIN_TRY(auto* convertedWith, ConvWithClause(v, in->With()));
    out->SetWith(a, convertedWith);
  }
  out->AsViewSchema = in->AsViewSchema;
  // MySQL text for the GaussDB-Oracle targets: the configured columns of the
  // statement's tables compare without letter case.
  if (out->Where != nullptr && v.Target().ConfiguredColumnsUpperCased &&
      v.Source().UpperCasesConfiguredColumns && readsUpperCaseTable(v, in)) {
    TableSourceVisitor tv(a, v.Target());
    (void)in->Accept(tv);
    visitor::TableColumnUpperCaseVisitor upper(a);
    upper.Tables = tv.Tables;
    (void)out->Accept(upper);
  }
  if (slot.rec != nullptr && slot.rec->PercentileCountOver) {
    QUORIN_PASS(percentileJoin(v, out, slot.rec));
  }
  // A block converted to what it was serves as it is (a long chain of
  // queries holds one node per block, not two).
  if (!v.Target().NodesChangedInPlace && sameBlock(*in, *out)) {
    v.SpareSelectStmt(out);
    return in;
  }
  return out;
}

Error SetOprOperandRefused(FuncConverterVisitor&) {
  return NotSupport(
      "暂不支持转换集合运算中的 SELECT 列列表，建议：调整语句为目标库支持的 "
      "UNION/INTERSECT 列结构");
}

Result<core::Node*> ConvSetOprStmt(FuncConverterVisitor& v, ast::SetOprStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::SetOprStmt>();
  out->IsInBraces = in->IsInBraces;
  QUORIN_TRY(out->SelectList, Clauses::SetOprSelectList(v, in->SelectList));
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  return out;
}

namespace {

// A table of a query that its conversion would copy field for field (no
// clause, hint or partition the copy converts or leaves out, no rewrite of
// the name): the source node serves, and a long chain of queries holds one
// node per table, not two.
bool tableAsWritten(FuncConverterVisitor& v, const core::TableName& t) {
  return !v.Target().NodesChangedInPlace && t.IndexHints().empty() && t.PartitionNames().empty() &&
         !t.PartitionName().NotBlank() && t.TableSample() == nullptr && t.AsOf() == nullptr &&
         t.PivotClause() == nullptr && t.UnpivotClause() == nullptr &&
         !t.PartitionNameChangeFlag() && t.TableList().empty();
}

// A table source over such a table, with nothing of its own the
// conversion changes.
bool tableSourceAsWritten(FuncConverterVisitor& v, const ast::TableSource& ts) {
  const bool ignoreAs = v.ConnectByCtx != nullptr && v.ConnectByCtx->IgnoreAs;
  auto* t = core::dyn_cast<core::TableName>(ts.Source);
  return t != nullptr && ts.Expr() == nullptr && ts.ForceIndexNameList().empty() &&
         !ts.TableSourcePivot && ts.IgnoreAs == ignoreAs && tableAsWritten(v, *t);
}

}  // namespace

Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n) {
  if (n == nullptr) return nullptr;
  // A table source kept as written converts nothing: no stack test.
  auto* ts = core::dyn_cast<ast::TableSource>(n);
  if (ts != nullptr && tableSourceAsWritten(v, *ts)) return ts;
  if (common::StackRunsShort()) return std::unexpected(common::StackDepthError());
  auto up = [](auto r) -> Result<core::Node*> {
    if (!r) return std::unexpected(r.error());
    return static_cast<core::Node*>(*r);
  };
  if (ts != nullptr) return up(ConvTableSource(v, ts));
  if (auto* s = core::dyn_cast<ast::SelectStmt>(n)) return up(ConvSelectStmt(v, s));
  if (auto* s = core::dyn_cast<ast::SetOprStmt>(n)) return ConvSetOprStmt(v, s);
  if (auto* s = core::dyn_cast<ast::SubqueryExpr>(n)) return up(ConvSubqueryExpr(v, s));
  if (auto* s = core::dyn_cast<ast::UpdateStmt>(n)) return up(ConvUpdateStmt(v, s));
  if (auto* s = core::dyn_cast<core::TableName>(n)) {
    if (tableAsWritten(v, *s)) return s;
    return up(ConvTableName(v, s));
  }
  if (auto* s = core::dyn_cast<ast::Join>(n)) return up(Clauses::Join(v, s));
  return std::unexpected(
      NotSupport("暂不支持当前 ResultSet 节点类型，建议：简化查询或使用目标库已支持的子查询结构"));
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

// ---- table references ----

namespace {

// The alias mark of a converted join operand, where the target writes
// aliases without AS. Every table source of a FROM clause is an operand of
// one of its joins, and a nested query marks its own FROM clause when it
// converts: the marks a walk of the converted clause would leave.
void markAlias(FuncConverterVisitor& v, core::Node* operand) {
  if (!v.Target().TableAliasWithoutAs) return;
  if (auto* ts = core::dyn_cast<ast::TableSource>(operand)) ts->IgnoreAs = true;
}

}  // namespace

namespace {

// Whether the FROM clause of j is one table source that its conversion would
// keep as written, join and all; then its alias mark is set as RewriteJoin sets it.
[[gnu::noinline]] bool singleSourceAsWritten(FuncConverterVisitor& v, ast::Join* j) {
  if (j == nullptr || j->Right != nullptr || j->On() != nullptr || !j->Using().empty() ||
      j->TableReferencePivot || j->Index != 0) {
    return false;
  }
  auto* ts = core::dyn_cast<ast::TableSource>(j->Left);
  if (ts == nullptr || !tableSourceAsWritten(v, *ts)) return false;
  if (v.InitConvHandle->CrossJoinConv(v, j->Tp) != j->Tp) return false;
  markAlias(v, ts);
  return true;
}

}  // namespace

Result<ast::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                  ast::TableRefsClause* in) {
  if (in == nullptr || singleSourceAsWritten(v, in->TableRefs)) return in;
  // The joins mark the table sources on the way (see markAlias).
  QUORIN_TRY(ast::TableRefsClause * out, Clauses::Clause<ast::TableRefsClause>(v, in));
  // Joins that come back as they were leave the source clause standing.
  return out->TableRefs == in->TableRefs ? in : out;
}

// A derived table without an alias is named quo_sub.
Status CheckJoin(FuncConverterVisitor& v, ast::Join* in) {
  if (auto* ts = core::dyn_cast<ast::TableSource>(in->Left)) {
    if (core::isa<ast::SelectStmt>(ts->Source) && !ts->AsName().NotBlank()) {
      ts->SetAsName(v.A(), common::NewCIStrPro(v.A(), "quo_sub", false));
    }
  }
  return Status();
}

Result<ast::Join*> RewriteJoin(FuncConverterVisitor& v, ast::Join* in, ast::Join* out) {
  markAlias(v, out->Left);
  markAlias(v, out->Right);
  out->Tp = v.InitConvHandle->CrossJoinConv(v, in->Tp);
  // Operands kept as written and nothing else to convert or leave out: the
  // join is kept too.
  if (out->Left == in->Left && out->Right == in->Right && out->Tp == in->Tp &&
      in->On() == nullptr && in->Using().empty() && !in->TableReferencePivot && in->Index == 0) {
    return in;
  }
  return out;
}

Result<core::TableName*> ConvTableName(FuncConverterVisitor& v, core::TableName* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<core::TableName>();
  CIStrPro schema = in->Schema();
  CIStrPro name = in->Name;
  if (v.Target().DictionaryNamesMapped) {
    if (v.SelectStmtCtx != nullptr && v.SelectStmtCtx->fromDual) {
      bool mapName = false;
      if (!schema.NotBlank()) {
        mapName = true;
      } else if (schema.DoubleQuoted) {
        if (schema.O == "SYS") {
          schema = common::NewCIStrPro(a, common::ToLower(schema.O), true);
          mapName = true;
        }
      } else if (common::ToUpper(schema.O) == "SYS") {
        mapName = true;
      }
      if (mapName && name.OracleRealString() == "DUAL") {
        name = common::NewCIStrPro(a, "sys_dummy", name.DoubleQuoted);
      }
    }
    if (!schema.NotBlank() && !name.DoubleQuoted) {
      std::string_view l = name.L;
      if (l == "tabs" || l == "user_tables" || l == "cols" || l == "user_tab_columns" ||
          l == "user_users") {
        schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(),
                                     in->Schema().DoubleQuoted);
      }
    }
    if (common::ToLower(schema.O) == "information_schema" &&
        common::ToLower(name.O) == "partitions") {
      schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false);
      name = common::NewCIStrPro(a, "information_schema_partitions", false);
    }
  }
  out->SetSchema(a, schema);
  out->Name = name;
  out->SetPartitionName(a, in->PartitionName());
  v.InitConvHandle->PartitionNameRenameHandle(v, *in, *out);
  if (in->AsOf() != nullptr) {
    QUORIN_TRY(core::AsOfClause * asOf, ConvAsOfClause(v, in->AsOf()));
    out->SetAsOf(a, asOf);
  }
  if (in->PivotClause() != nullptr) {
    QUORIN_TRY(core::PivotClause * pivot, ConvPivotClause(v, in->PivotClause()));
    out->SetPivotClause(a, pivot);
  }
  if (in->UnpivotClause() != nullptr) {
    out->SetUnpivotClause(a, ConvUnpivotClause(v, in->UnpivotClause()));
  }
  return out;
}

// ---- select lists and clauses ----

Result<ast::SelectField*> ConvListField(FuncConverterVisitor& v, ast::SelectField* in,
                                        std::size_t i) {
  return ConvSelectField(v, in, static_cast<int>(i));
}

Result<ast::FieldList*> ConvFieldList(FuncConverterVisitor& v, ast::FieldList* in) {
  return Clauses::FieldList(v, in);
}

Result<ast::WithClause*> ConvWithClause(FuncConverterVisitor& v, ast::WithClause* in) {
  QUORIN_TRY(ast::WithClause * out, Clauses::Clause<ast::WithClause>(v, in));
  if (out == nullptr) return nullptr;
  // RECURSIVE where a SELECT follows UNION ALL; ORACLE_19C has no WITH RECURSIVE.
  out->IsRecursive = false;
  if (v.Target().WithRecursive) {
    WithClauseVisitor wv;
    (void)in->Accept(wv);
    out->IsRecursive = wv.unionAll;
  }
  return out;
}

Result<ast::Limit*> ConvLimit(FuncConverterVisitor& v, ast::Limit* in) {
  QUORIN_TRY(ast::Limit * out, Clauses::Clause<ast::Limit>(v, in));
  // LIMIT has no form for an offset alone: OFFSET n ROWS stays.
  if (out != nullptr) out->RestoreLimit = v.Target().LimitPrintedAsLimit && out->Count != nullptr;
  return out;
}

Result<ast::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v, ast::OrderByClause* in) {
  return Clauses::OrderBy(v, in);
}

Result<ast::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                      ast::PartitionByClause* in) {
  return Clauses::Clause<ast::PartitionByClause>(v, in);
}

Result<ast::ReturningClause*> ConvReturningClause(FuncConverterVisitor& v,
                                                  ast::ReturningClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::ReturningClause>();
  out->Returning = in->Returning || v.Target().ReturningAlwaysPrinted;
  for (core::ExprNode* e : in->ExprList) {
    QUORIN_TRY(auto c, ConvExprNode(v, e));
    out->ExprList.push_back(v.A(), c);
  }
  // A target list that does not convert fails the statement.
  QUORIN_TRY(out->DataItemFieldList, ConvFieldList(v, in->DataItemFieldList));
  return out;
}

Result<ast::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v, ast::Assignment* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::Assignment>();
  out->Column = ConvColumnName(v, in->Column);
  if (!in->Columns.empty()) convColumns(v, in->Columns, out->Columns);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<ast::Assignment*> ConvAssignment(FuncConverterVisitor& v, ast::Assignment* in) {
  auto r = ConvAssignmentForUpdate(v, in);
  if (r && *r != nullptr) (*r)->Action = in->Action;
  return r;
}

ast::Partition* ConvPartitionName(FuncConverterVisitor& v, ast::Partition* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::Partition>();
  out->PartitionName = in->PartitionName;
  out->AsName = in->AsName;
  return out;
}

Result<ast::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v,
                                                  ast::DeleteTableList* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::DeleteTableList>();
  for (core::TableName* t : in->Tables) {
    QUORIN_TRY(auto c, ConvTableName(v, t));
    out->Tables.push_back(v.A(), c);
  }
  if (v.Target().SingleDeleteTableListDropped && out->Tables.size() == 1) out->Tables.clear();
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
