// INSERT, UPDATE, DELETE and CALL conversion.
#include <string>

#include "common/constant/db_type.h"
#include "common/textutil/utf8.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace valueop = common::valueop;

namespace {

constexpr std::string_view kOnDuplicateNothing = "ON DUPLICATE KEY UPDATE NOTHING";

// The VALUES rows of an INSERT whose query is SELECT * over a set operation
// of single-row SELECTs from DUAL (GAUSSDB_ORACLE); none when it does not apply.
cast::List<cast::List<cast::ExprNode*>> convBatchAddition(FuncConverterVisitor& v,
                                                          ast::InsertStmt* in) {
  cast::List<cast::List<cast::ExprNode*>> none;
  if (v.TargetCode() != common::constant::GAUSSDB_ORACLE) return none;
  auto* sel = cast::dyn_cast<ast::SelectStmt>(in->Select);
  if (sel == nullptr || sel->Fields == nullptr || sel->Fields->Fields.size() != 1 ||
      sel->Fields->Fields[0] == nullptr || sel->Fields->Fields[0]->WildCard == nullptr) {
    return none;
  }
  if (sel->From == nullptr || sel->From->TableRefs == nullptr) return none;
  auto* ts = cast::dyn_cast<ast::TableSource>(sel->From->TableRefs->Left);
  if (ts == nullptr) return none;
  auto* set = cast::dyn_cast<ast::SetOprStmt>(ts->Source);
  if (set == nullptr || set->SelectList == nullptr || set->SelectList->Selects.empty()) {
    return none;
  }
  size_t width = 0;
  for (cast::Node* n : set->SelectList->Selects) {
    auto* b = cast::dyn_cast<ast::SelectStmt>(n);
    if (b == nullptr || b->Fields == nullptr || b->Fields->Fields.empty() || b->From == nullptr ||
        b->From->TableRefs == nullptr || b->From->TableRefs->Right != nullptr) {
      return none;
    }
    auto* bts = cast::dyn_cast<ast::TableSource>(b->From->TableRefs->Left);
    auto* t = bts == nullptr ? nullptr : cast::dyn_cast<cast::TableName>(bts->Source);
    if (t == nullptr || common::ToLower(t->Name.O) != "dual") return none;
    if (width == 0) width = b->Fields->Fields.size();
    if (b->Fields->Fields.size() != width) return none;
  }
  cast::List<cast::List<cast::ExprNode*>> rows;
  for (cast::Node* n : set->SelectList->Selects) {
    cast::List<cast::ExprNode*> row;
    for (ast::SelectField* f : static_cast<ast::SelectStmt*>(n)->Fields->Fields) {
      if (f == nullptr) return none;
      auto c = ConvExprNode(v, f->Expr);
      if (!c || *c == nullptr) return none;
      row.push_back(v.A(), *c);
    }
    rows.push_back(v.A(), row);
  }
  return rows;
}

Status convAssignments(FuncConverterVisitor& v, const cast::List<ast::Assignment*>& in,
                       cast::List<ast::Assignment*>& out, bool forUpdate) {
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (ast::Assignment* a : in) {
    auto c = forUpdate ? ConvAssignmentForUpdate(v, a) : ConvAssignment(v, a);
    if (!c) return c.error();
    out.push_back(v.A(), *c);
  }
  return Status();
}

// Looks for mysql.user and the two conditions that answer its DELETE with
// the replacement SQL.
class DeleteMysqlUserVisitor final : public cast::Visitor {
 public:
  cast::EnterResult Enter(cast::Node* n) override {
    if (auto* t = cast::dyn_cast<cast::TableName>(n)) {
      if (common::ToLower(t->Schema.O) == "mysql" && common::ToLower(t->Name.O) == "user") {
        tableNameIsUser = true;
      }
      return {n, false};
    }
    if (!tableNameIsUser) return {n, false};
    if (auto* is = cast::dyn_cast<ast::IsNullExpr>(n)) {
      if (!is->Not && isUserColumn(is->Expr)) {
        UseGlobalReplaceSql = true;
        return {n, true};
      }
    }
    if (auto* b = cast::dyn_cast<ast::BinaryOperationExpr>(n)) {
      if (b->Op == opcode::EQ && isUserColumn(b->L) && blankLiteral(b->R)) {
        UseGlobalReplaceSql = true;
        return {n, true};
      }
    }
    return {n, false};
  }
  cast::VisitResult Leave(cast::Node* n) override { return {n, true}; }

  bool tableNameIsUser = false;
  bool UseGlobalReplaceSql = false;

 private:
  static bool isUserColumn(cast::ExprNode* e) {
    auto* c = cast::dyn_cast<cast::ColumnNameExpr>(e);
    return c != nullptr && c->Name != nullptr && common::ToLower(c->Name->Name.O()) == "user";
  }
  static bool blankLiteral(cast::ExprNode* e) {
    auto* lit = cast::dyn_cast<valueop::ValueExpr>(e);
    if (lit == nullptr) return false;
    return common::textutil::TrimSpace(lit->datum.b).empty();
  }
};

}  // namespace

Result<ast::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, ast::InsertStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::InsertStmt>();
  out->IsReplace = in->IsReplace;
  out->IgnoreErr = in->IgnoreErr;
  auto t = ConvTableRefsClause(v, in->Table);
  if (!t) return fail<ast::InsertStmt>(t.error());
  out->Table = *t;
  for (cast::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  out->ColumnsPresent = in->ColumnsPresent;
  for (const cast::List<cast::ExprNode*>& row : in->Lists) {
    cast::List<cast::ExprNode*> nr;
    nr.reserve(a, static_cast<uint32_t>(row.size()));
    for (cast::ExprNode* e : row) {
      auto c = ConvExprNode(v, e);
      if (!c) return fail<ast::InsertStmt>(c.error());
      nr.push_back(a, *c);
    }
    out->Lists.push_back(a, nr);
  }
  if (Status st = convAssignments(v, in->Setlist, out->Setlist, false); !st.ok()) {
    return fail<ast::InsertStmt>(st.error());
  }
  out->Priority = in->Priority;
  if (Status st = convAssignments(v, in->OnDuplicate, out->OnDuplicate, false); !st.ok()) {
    return fail<ast::InsertStmt>(st.error());
  }
  cast::List<cast::List<cast::ExprNode*>> batch = convBatchAddition(v, in);
  if (!batch.empty()) {
    out->Lists = batch;
    in->Select = nullptr;
  }
  auto s = ConvResultSetNode(v, in->Select);
  if (!s) return fail<ast::InsertStmt>(s.error());
  out->Select = *s;
  out->Partition = ConvPartitionName(v, in->Partition);
  if (v.GaussOracle()) {
    if (in->IgnoreErr) {
      out->IgnoreErr = false;
      if (in->OnDuplicate.empty()) {
        auto* nothing = a.New<ast::Assignment>();
        nothing->Action = "NOTHING";
        out->OnDuplicate.push_back(a, nothing);
      }
    }
    if (in->Lists.size() > 1) out->IsMultiInsert = true;
    if (!in->TableHints.empty() && out->Lists.size() == 1 && in->Table != nullptr &&
        in->Table->TableRefs != nullptr) {
      auto* ts = cast::dyn_cast<ast::TableSource>(in->Table->TableRefs->Left);
      auto* target = ts == nullptr ? nullptr : cast::dyn_cast<cast::TableName>(ts->Source);
      if (target != nullptr) {
        for (ast::TableOptimizerHint* h : in->TableHints) {
          if (h == nullptr || h->HintName.L != "ignore_row_on_dupkey_index" ||
              h->Tables.size() != 1) {
            continue;
          }
          if (common::ToLower(h->Tables[0].TableName.O) == common::ToLower(target->Name.O)) {
            out->AdditionalContent = kOnDuplicateNothing;
            break;
          }
        }
      }
    }
  }
  auto r = ConvReturningClause(v, in->Returning);
  if (!r) return fail<ast::InsertStmt>(r.error());
  out->Returning = *r;
  return out;
}

Result<ast::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, ast::UpdateStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::UpdateStmt>();
  auto t = ConvTableRefsClause(v, in->TableRefs);
  if (!t) return fail<ast::UpdateStmt>(t.error());
  out->TableRefs = *t;
  if (Status st = convAssignments(v, in->List, out->List, true); !st.ok()) {
    return fail<ast::UpdateStmt>(st.error());
  }
  auto f = ConvTableRefsClause(v, in->From);
  if (!f) return fail<ast::UpdateStmt>(f.error());
  out->From = *f;
  auto w = ConvExprNode(v, in->Where);
  if (!w) return fail<ast::UpdateStmt>(w.error());
  out->Where = *w;
  auto o = ConvOrderByClause(v, in->Order);
  if (!o) return fail<ast::UpdateStmt>(o.error());
  out->Order = *o;
  auto l = ConvLimit(v, in->Limit);
  if (!l) return fail<ast::UpdateStmt>(l.error());
  out->Limit = *l;
  out->IgnoreErr = in->IgnoreErr;
  out->MultipleTable = in->MultipleTable;
  auto with = ConvWithClause(v, in->With);
  if (!with) return fail<ast::UpdateStmt>(with.error());
  out->With = *with;
  auto r = ConvReturningClause(v, in->Returning);
  if (!r) return fail<ast::UpdateStmt>(r.error());
  out->Returning = *r;
  return out;
}

Result<ast::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, ast::DeleteStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::DeleteStmt>();
  auto t = ConvTableRefsClause(v, in->TableRefs);
  if (!t) return fail<ast::DeleteStmt>(t.error());
  out->TableRefs = *t;
  auto tl = ConvDeleteTableList(v, in->Tables);
  if (!tl) return fail<ast::DeleteStmt>(tl.error());
  out->Tables = *tl;
  // Without its partition the statement would delete from the whole table,
  // and the partition's alias would name nothing.
  out->Partition = ConvPartitionName(v, in->Partition);
  auto w = ConvExprNode(v, in->Where);
  if (!w) return fail<ast::DeleteStmt>(w.error());
  out->Where = *w;
  if (in->Returning != nullptr) {
    auto r = ConvReturningClause(v, in->Returning);
    if (!r) return fail<ast::DeleteStmt>(r.error());
    out->Returning = *r;
  }
  auto o = ConvOrderByClause(v, in->Order);
  if (!o) return fail<ast::DeleteStmt>(o.error());
  out->Order = *o;
  auto l = ConvLimit(v, in->Limit);
  if (!l) return fail<ast::DeleteStmt>(l.error());
  out->Limit = *l;
  out->IgnoreErr = in->IgnoreErr;
  out->Quick = in->Quick;
  out->IsMultiTable = in->IsMultiTable;
  out->BeforeFrom = in->BeforeFrom;
  auto with = ConvWithClause(v, in->With);
  if (!with) return fail<ast::DeleteStmt>(with.error());
  out->With = *with;
  if (!v.GaussOracle()) return out;
  DeleteMysqlUserVisitor mv;
  (void)out->Accept(mv);
  if (mv.UseGlobalReplaceSql) {
    v.ConvertCtx.UseGlobalReplaceSql = true;
    return nullptr;
  }
  if (mv.tableNameIsUser) {
    return fail<ast::DeleteStmt>(
        NotSupport("不支持删除 mysql.user 表，建议：忽略该语句或改用授权管理命令"));
  }
  return out;
}

Result<ast::CallStmt*> ConvCallStmt(FuncConverterVisitor& v, ast::CallStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::CallStmt>();
  if (in->Procedure != nullptr) {
    in->Procedure->Tp = ast::FuncCallExprTypeKeyword;
    auto p = ConvFuncCallExpr(v, in->Procedure);
    if (!p) return fail<ast::CallStmt>(p.error());
    out->Procedure = *p;
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
