// INSERT ALL, MERGE and LOCK TABLE.
#include <string>

#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/insert_all_with.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/insert_all_tree.h"
#include "oracle_parser/ast/print_traits.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace valueop = common::valueop;

namespace {

// ---- INSERT ALL, clause by clause ----

Result<ast::InsertIntoClause*> ConvInsertIntoClause(FuncConverterVisitor& v,
                                                    ast::InsertIntoClause* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::InsertIntoClause>();
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, in->Table));
  ConvInsertColumns(v, in->Columns, out->Columns);
  out->ColumnsPresent = in->ColumnsPresent;
  for (core::ExprNode* e : in->Lists) {
    QUORIN_TRY(auto c, ConvExprNode(v, e));
    out->Lists.push_back(a, c);
  }
  return out;
}

Status convIntoList(FuncConverterVisitor& v, const core::List<ast::InsertIntoClause*>& in,
                    core::List<ast::InsertIntoClause*>& out) {
  for (ast::InsertIntoClause* c : in) {
    QUORIN_TRY(auto r, ConvInsertIntoClause(v, c));
    out.push_back(v.A(), r);
  }
  return Status();
}

Result<ast::InsertAllWhenThenClause*> ConvInsertAllWhenThen(FuncConverterVisitor& v,
                                                            ast::InsertAllWhenThenClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::InsertAllWhenThenClause>();
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  QUORIN_PASS(convIntoList(v, in->InsertIntoClauseList, out->InsertIntoClauseList));
  return out;
}

Result<ast::InsertAllElseClause*> ConvInsertAllElse(FuncConverterVisitor& v,
                                                    ast::InsertAllElseClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::InsertAllElseClause>();
  QUORIN_PASS(convIntoList(v, in->InsertIntoClauseList, out->InsertIntoClauseList));
  return out;
}

// ---- INSERT ALL on the GaussDB-Oracle targets: a WITH query ----

ast::TableRefsClause* refsOf(Arena& a, core::Node* source, std::string_view alias) {
  auto* ts = a.New<ast::TableSource>();
  ts->Source = source;
  if (!alias.empty()) ts->SetAsName(a, common::NewCIStrPro(a, alias, false));
  auto* j = a.New<ast::Join>();
  j->Left = ts;
  auto* refs = a.New<ast::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

core::TableName* tableNamed(Arena& a, std::string_view name) {
  auto* t = a.New<core::TableName>();
  t->Name = common::NewCIStrPro(a, name, false);
  return t;
}

// Finds a sequence's NEXTVAL or CURRVAL.
class SequenceValueVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    std::string_view name;
    std::string lower;
    if (auto* c = core::dyn_cast<core::ColumnName>(n)) name = lower = common::ToLower(c->Name.O());
    if (auto* f = core::dyn_cast<ast::FuncCallExpr>(n)) name = f->FnName.L;
    Found = Found || name == "nextval" || name == "currval";
    return {n, Found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool Found = false;
};

// The INTO clauses whose values read a sequence.
std::size_t sequenceClauses(const core::List<ast::InsertIntoClause*>& into) {
  std::size_t n = 0;
  for (ast::InsertIntoClause* c : into) {
    if (c == nullptr) continue;
    SequenceValueVisitor sv;
    for (core::ExprNode* e : c->Lists) {
      if (e != nullptr) (void)e->Accept(sv);
    }
    if (sv.Found) n++;
  }
  return n;
}

Result<ast::SelectStmt*> GaussDBOracleInsertAll(FuncConverterVisitor& v, ast::InsertAllStmt* in) {
  Arena& a = v.A();
  if (in->InsertAllWhenThenList.empty() && in->InsertIntoClauseList.empty()) {
    return fail<ast::SelectStmt>(
        NotSupport("InsertAllWhenThen and InsertIntoClause One of them can't be empty."));
  }
  // Oracle takes one sequence value per source row for all INTO clauses; one
  // insert per clause would take one each.
  std::size_t sequenced = sequenceClauses(in->InsertIntoClauseList);
  for (ast::InsertAllWhenThenClause* w : in->InsertAllWhenThenList) {
    if (w != nullptr) sequenced += sequenceClauses(w->InsertIntoClauseList);
  }
  if (in->InsertAllElse != nullptr) {
    sequenced += sequenceClauses(in->InsertAllElse->InsertIntoClauseList);
  }
  if (sequenced > 1) {
    return fail<ast::SelectStmt>(NotSupport(
        "不支持多个 INTO 子句使用序列的 NEXTVAL/CURRVAL，建议：在源查询中取一次序列值后在各 INTO "
        "子句中引用该列"));
  }
  // The one-row table of the main query is the target's name for DUAL.
  if (v.SelectStmtCtx == nullptr) v.SelectStmtCtx = a.New<SelectStmtContext>();
  v.SelectStmtCtx->fromDual = true;
  QUORIN_TRY(auto from, ConvTableRefsClause(v, refsOf(a, tableNamed(a, "dual"), "")));
  return common::convert::InsertAllAsWith<ast::InsertAllWithTree, ast::TableSource>(
      v, in, from, core::NewValueExpr(a, valueop::Value(int64_t{1}), "utf8mb4", "utf8mb4_bin"), {});
}

// ---- MERGE ----

Result<ast::TableSource*> ConvUsingSource(FuncConverterVisitor& v, ast::TableSource* in) {
  if (in == nullptr) return nullptr;
  if (core::isa<core::TableName>(in->Source)) return ConvTableSource(v, in);
  auto* out = v.A().New<ast::TableSource>();
  out->SetAsName(v.A(), in->AsName());
  if (in->Source == nullptr) return out;
  if (auto* s = core::dyn_cast<ast::SelectStmt>(in->Source)) {
    QUORIN_TRY(out->Source, ConvSelectStmt(v, s));
    return out;
  }
  if (auto* s = core::dyn_cast<ast::SetOprStmt>(in->Source)) {
    QUORIN_TRY(out->Source, ConvSetOprStmt(v, s));
    return out;
  }
  // The type name without its package.
  std::string_view type = ast::PrintTraits::ResultSetTypeName(in->Source);
  type = type.substr(type.rfind('.') + 1);
  return fail<ast::TableSource>(
      NotSupport(std::string("ConvMergeStmt usingSource.Source:").append(type)));
}

Result<ast::MergeUpdateClause*> ConvMergeUpdateClause(FuncConverterVisitor& v,
                                                      ast::MergeUpdateClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::MergeUpdateClause>();
  for (ast::Assignment* as : in->SetList) {
    QUORIN_TRY(auto c, ConvAssignmentForUpdate(v, as));
    out->SetList.push_back(v.A(), c);
  }
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  QUORIN_TRY(out->DeleteWhere, ConvExprNode(v, in->DeleteWhere));
  return out;
}

Result<ast::MergeInsertClause*> ConvMergeInsertClause(FuncConverterVisitor& v,
                                                      ast::MergeInsertClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::MergeInsertClause>();
  QUORIN_TRY(auto row, ConvExprNode(v, in->InsertValues));
  out->InsertValues = core::dyn_cast<ast::RowExpr>(row);
  if (out->InsertValues == nullptr && row != nullptr) {
    return fail<ast::MergeInsertClause>(UnsupportedExprType("", row));
  }
  for (core::ColumnName* c : in->InsertColumnNames)
    out->InsertColumnNames.push_back(v.A(), ConvColumnName(v, c));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  return out;
}

Result<ast::MergeClause*> ConvMergeUpdateInsert(FuncConverterVisitor& v, ast::MergeClause* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::MergeClause>();
  QUORIN_TRY(out->Update, ConvMergeUpdateClause(v, in->Update));
  QUORIN_TRY(out->Insert, ConvMergeInsertClause(v, in->Insert));
  return out;
}

// ---- LOCK TABLE ----

Result<ast::LockTable*> ConvLockTable(FuncConverterVisitor& v, ast::LockTable* in) {
  if (in == nullptr) return nullptr;
  QUORIN_TRY(auto t, ConvTableName(v, in->Table));
  auto* out = v.A().New<ast::LockTable>();
  out->Table = t;
  return out;
}

}  // namespace

Result<core::Node*> ConvInsertAllStmt(FuncConverterVisitor& v, ast::InsertAllStmt* in) {
  if (in == nullptr) return nullptr;
  if (v.Target().InsertAllAsInserts) {
    QUORIN_TRY(auto s, GaussDBOracleInsertAll(v, in));
    return static_cast<core::Node*>(s);
  }
  Arena& a = v.A();
  auto* out = a.New<ast::InsertAllStmt>();
  for (ast::InsertAllWhenThenClause* w : in->InsertAllWhenThenList) {
    QUORIN_TRY(auto c, ConvInsertAllWhenThen(v, w));
    out->InsertAllWhenThenList.push_back(a, c);
  }
  QUORIN_TRY(out->InsertAllElse, ConvInsertAllElse(v, in->InsertAllElse));
  QUORIN_PASS(convIntoList(v, in->InsertIntoClauseList, out->InsertIntoClauseList));
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  return out;
}

Result<ast::MergeStmt*> ConvMergeStmt(FuncConverterVisitor& v, ast::MergeStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::MergeStmt>();
  QUORIN_TRY(out->InsertTarget, ConvTableSource(v, in->InsertTarget));
  QUORIN_TRY(out->UsingSource, ConvUsingSource(v, in->UsingSource));
  for (const core::List<core::ExprNode*>& row : in->UsingValuesLists) {
    core::List<core::ExprNode*> nr;
    for (core::ExprNode* e : row) {
      QUORIN_TRY(auto c, ConvExprNode(v, e));
      nr.push_back(a, c);
    }
    out->UsingValuesLists.push_back(a, nr);
  }
  out->UsingAsName = in->UsingAsName;
  for (core::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  QUORIN_TRY(out->BracketsOn, ConvExprNode(v, in->BracketsOn));
  QUORIN_TRY(out->MergeUpdateInsert, ConvMergeUpdateInsert(v, in->MergeUpdateInsert));
  // Table aliases without AS where the target wants them so.
  TableSourceVisitor tv(a, v.Target());
  (void)out->Accept(tv);
  return out;
}

Result<ast::LockTableStmt*> ConvLockTableStmt(FuncConverterVisitor& v, ast::LockTableStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::LockTableStmt>();
  for (ast::LockTable* l : in->LockTables) {
    QUORIN_TRY(auto c, ConvLockTable(v, l));
    out->LockTables.push_back(v.A(), c);
  }
  out->Mode = in->Mode;
  if (in->WaitOrNot != nullptr) {
    if (in->WaitOrNot->WaitOrNotType == common::model::WaitOrNowaitWait) {
      return fail<ast::LockTableStmt>(common::constant::NewQuorinError(
          common::constant::LockTableError,
          "不支持 LOCK TABLE ... WAIT n 语法，建议：改写为目标库支持的锁表语句或移除 WAIT 子句"));
    }
    out->Nowait = in->WaitOrNot->WaitOrNotType == common::model::WaitOrNowaitNowait;
  } else {
    out->Nowait = in->Nowait;
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
