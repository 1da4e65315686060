// INSERT, UPDATE, DELETE and CALL conversion.
#include <string>

#include "common/constant/db_type.h"
#include "common/convert/dml_fields.h"
#include "common/textutil/utf8.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace valueop = common::valueop;

namespace {

constexpr std::string_view kOnDuplicateNothing = "ON DUPLICATE KEY UPDATE NOTHING";

// A SELECT with no clause but its list and FROM.
bool onlyFromClause(const ast::SelectStmt* s) {
  return s->Where == nullptr && !s->Distinct &&
         (s->SelectStmtOpts == nullptr || !s->SelectStmtOpts->Distinct) && s->GroupBy == nullptr &&
         s->Having() == nullptr && s->OrderBy == nullptr && s->Limit == nullptr &&
         s->HierarchicalQueryClause() == nullptr && s->With() == nullptr &&
         s->LockInfo() == nullptr && s->WindowSpecs().empty() && s->IntoClause() == nullptr &&
         !s->IsInBraces;
}

// The VALUES rows of an INSERT whose query is SELECT * over a set operation
// of single-row SELECTs from DUAL (GAUSSDB_ORACLE); none when it does not apply.
core::List<core::List<core::ExprNode*>> convBatchAddition(FuncConverterVisitor& v,
                                                          ast::InsertStmt* in) {
  core::List<core::List<core::ExprNode*>> none;
  if (!v.Target().InsertSelectDualAsValues) return none;
  auto* sel = core::dyn_cast<ast::SelectStmt>(in->Select);
  if (sel == nullptr || sel->Fields == nullptr || sel->Fields->Fields.size() != 1 ||
      sel->Fields->Fields[0] == nullptr || sel->Fields->Fields[0]->WildCard() == nullptr) {
    return none;
  }
  // The outer query only reads the set operation's rows.
  if (!onlyFromClause(sel) || sel->From == nullptr || sel->From->TableRefs == nullptr ||
      sel->From->TableRefs->Right != nullptr) {
    return none;
  }
  auto* ts = core::dyn_cast<ast::TableSource>(sel->From->TableRefs->Left);
  if (ts == nullptr) return none;
  auto* set = core::dyn_cast<ast::SetOprStmt>(ts->Source);
  if (set == nullptr || set->SelectList == nullptr || set->SelectList->Selects.empty() ||
      set->OrderBy != nullptr || set->Limit != nullptr || set->With != nullptr) {
    return none;
  }
  size_t width = 0;
  for (size_t i = 0; i < set->SelectList->Selects.size(); ++i) {
    auto* b = core::dyn_cast<ast::SelectStmt>(set->SelectList->Selects[i]);
    // Each operand gives its one row, kept by UNION ALL.
    if (b == nullptr || b->Fields == nullptr || b->Fields->Fields.empty() || b->From == nullptr ||
        b->From->TableRefs == nullptr || b->From->TableRefs->Right != nullptr ||
        !onlyFromClause(b) || (i > 0 && b->AfterSetOperator != ast::UnionAll)) {
      return none;
    }
    auto* bts = core::dyn_cast<ast::TableSource>(b->From->TableRefs->Left);
    auto* t = bts == nullptr ? nullptr : core::dyn_cast<core::TableName>(bts->Source);
    if (t == nullptr || common::ToLower(t->Name.O) != "dual") return none;
    if (width == 0) width = b->Fields->Fields.size();
    if (b->Fields->Fields.size() != width) return none;
  }
  core::List<core::List<core::ExprNode*>> rows;
  for (core::Node* n : set->SelectList->Selects) {
    core::List<core::ExprNode*> row;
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

Status convAssignments(FuncConverterVisitor& v, const core::List<ast::Assignment*>& in,
                       core::List<ast::Assignment*>& out, bool forUpdate) {
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (ast::Assignment* a : in) {
    QUORIN_TRY(auto c, forUpdate ? ConvAssignmentForUpdate(v, a) : ConvAssignment(v, a));
    out.push_back(v.A(), c);
  }
  return Status();
}

// Looks for mysql.user and the two conditions that answer its DELETE with
// the replacement SQL.
class DeleteMysqlUserVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    if (auto* t = core::dyn_cast<core::TableName>(n)) {
      if (common::ToLower(t->Schema().O) == "mysql" && common::ToLower(t->Name.O) == "user") {
        tableNameIsUser = true;
      }
      return {n, false};
    }
    if (!tableNameIsUser) return {n, false};
    if (auto* is = core::dyn_cast<ast::IsNullExpr>(n)) {
      if (!is->Not && isUserColumn(is->Expr)) {
        UseGlobalReplaceSql = true;
        return {n, true};
      }
    }
    if (auto* b = core::dyn_cast<ast::BinaryOperationExpr>(n)) {
      if (b->Op == opcode::EQ && isUserColumn(b->L) && blankLiteral(b->R)) {
        UseGlobalReplaceSql = true;
        return {n, true};
      }
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  bool tableNameIsUser = false;
  bool UseGlobalReplaceSql = false;

 private:
  static bool isUserColumn(core::ExprNode* e) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
    return c != nullptr && c->Name != nullptr && common::ToLower(c->Name->Name.O()) == "user";
  }
  static bool blankLiteral(core::ExprNode* e) {
    auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
    if (lit == nullptr) return false;
    return common::textutil::TrimSpace(lit->datum.GetString()).empty();
  }
};

}  // namespace

Result<ast::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, ast::InsertStmt* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<ast::InsertStmt>();
  out->IsReplace = in->IsReplace;
  out->IgnoreErr = in->IgnoreErr;
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, in->Table));
  ConvInsertColumns(v, in->Columns, out->Columns);
  out->ColumnsPresent = in->ColumnsPresent;
  for (const core::List<core::ExprNode*>& row : in->Lists) {
    core::List<core::ExprNode*> nr;
    nr.reserve(a, static_cast<uint32_t>(row.size()));
    for (core::ExprNode* e : row) {
      QUORIN_TRY(auto c, ConvExprNode(v, e));
      nr.push_back(a, c);
    }
    out->Lists.push_back(a, nr);
  }
  QUORIN_PASS(convAssignments(v, in->Setlist, out->Setlist, false));
  out->Priority = in->Priority;
  QUORIN_PASS(convAssignments(v, in->OnDuplicate, out->OnDuplicate, false));
  core::List<core::List<core::ExprNode*>> batch = convBatchAddition(v, in);
  if (!batch.empty()) {
    out->Lists = batch;
    in->Select = nullptr;
  }
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  out->Partition = ConvPartitionName(v, in->Partition);
  if (v.Target().InsertIgnoreAsDoNothing) {
    if (in->IgnoreErr) {
      out->IgnoreErr = false;
      if (in->OnDuplicate.empty()) {
        auto* nothing = a.New<ast::Assignment>();
        nothing->Action = "NOTHING";
        out->OnDuplicate.push_back(a, nothing);
      }
    }
    if (in->Lists.size() > 1) out->IsMultiInsert = true;
    if (!in->TableHints.empty() && out->Select == nullptr && !out->Lists.empty() &&
        in->Table != nullptr && in->Table->TableRefs != nullptr) {
      auto* ts = core::dyn_cast<ast::TableSource>(in->Table->TableRefs->Left);
      auto* target = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
      if (target != nullptr) {
        for (ast::TableOptimizerHint* h : in->TableHints) {
          if (h == nullptr || h->HintName.L != "ignore_row_on_dupkey_index" ||
              h->Tables.size() != 1) {
            continue;
          }
          if (common::ToLower(h->Tables[0].TableName.O()) == common::ToLower(target->Name.O)) {
            out->AdditionalContent = kOnDuplicateNothing;
            break;
          }
        }
      }
    }
  }
  // Oracle's own IGNORE_ROW_ON_DUPKEY_INDEX decides which rows are written:
  // kept with its table and index, or skipping duplicates as above, never
  // dropped.
  for (ast::TableOptimizerHint* h : in->TableHints) {
    if (h == nullptr || h->HintName.L != "ignore_row_on_dupkey_index") continue;
    const bool kept =
        v.Target().IgnoreRowOnDupkeyIndexKept && h->Tables.size() == 1 && h->Indexes.size() == 1;
    if (!kept && out->AdditionalContent != kOnDuplicateNothing) {
      if (!v.ConvertCtx.ReturnSourceSql) return fail<ast::InsertStmt>(DupkeyHintLost());
      v.DupkeyHintDropped = true;
    }
    if (!kept) continue;
    QUORIN_TRY(auto c, ConvTableHint(v, h));
    out->TableHints.push_back(a, c);
  }
  QUORIN_TRY(out->Returning, ConvReturningClause(v, in->Returning));
  return out;
}

Error DupkeyHintLost() {
  return NotSupport(
      "IGNORE_ROW_ON_DUPKEY_INDEX 提示的表和索引不能保留，建议：改写为 MERGE "
      "语句，或在目标库上为该 INSERT 手工加上此提示");
}

Result<ast::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, ast::UpdateStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::UpdateStmt>();
  QUORIN_TRY(out->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  QUORIN_PASS(convAssignments(v, in->List, out->List, true));
  QUORIN_TRY(out->From, ConvTableRefsClause(v, in->From));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  out->IgnoreErr = in->IgnoreErr;
  out->MultipleTable = in->MultipleTable;
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  QUORIN_TRY(out->Returning, ConvReturningClause(v, in->Returning));
  return out;
}

namespace {

// Whether target (the one name of a multi-table DELETE's list) names the
// only table source of refs, by its alias or, without one, by its name.
bool namesTheOnlySource(core::TableName* target, ast::TableRefsClause* refs) {
  if (target == nullptr || refs == nullptr) return false;
  auto* join = core::dyn_cast<ast::Join>(refs->TableRefs);
  core::Node* only = join != nullptr && join->Right == nullptr ? join->Left : refs->TableRefs;
  auto* ts = core::dyn_cast<ast::TableSource>(only);
  if (ts == nullptr) return false;
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr) return false;
  const std::string want = common::ToLower(target->Name.O);
  if (ts->AsName().NotBlank())
    return common::ToLower(ts->AsName().O) == want && target->Schema().O.empty();
  return common::ToLower(t->Name.O) == want &&
         (target->Schema().O.empty() ||
          common::ToLower(target->Schema().O) == common::ToLower(t->Schema().O));
}

}  // namespace

Result<ast::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, ast::DeleteStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::DeleteStmt>();
  QUORIN_PASS(common::convert::ConvDeleteTables(v, in, out));
  // Without its partition the statement would delete from the whole table,
  // and the partition's alias would name nothing.
  out->Partition = ConvPartitionName(v, in->Partition);
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  if (in->Returning != nullptr) {
    QUORIN_TRY(out->Returning, ConvReturningClause(v, in->Returning));
  }
  QUORIN_PASS(common::convert::ConvDeleteTail(v, in, out));
  if (v.Target().SingleDeleteTableListDropped && out->Tables != nullptr &&
      out->Tables->Tables.empty() && in->Tables != nullptr && in->Tables->Tables.size() == 1) {
    // Without its list the statement deletes from its one FROM table: sound
    // only where the list named that table.
    if (!namesTheOnlySource(in->Tables->Tables[0], in->TableRefs)) {
      return fail<ast::DeleteStmt>(
          NotSupport("DELETE 的删除表不是 FROM 中唯一的表，建议：改写为单表 DELETE 语句"));
    }
    out->Tables = nullptr;
    out->IsMultiTable = false;
    out->BeforeFrom = false;
  }
  if (!v.Target().MysqlUserDeleteRefused) return out;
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
    QUORIN_TRY(out->Procedure, ConvFuncCallExpr(v, in->Procedure));
  }
  return out;
}

Result<ast::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                      ast::TruncateTableStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::TruncateTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
