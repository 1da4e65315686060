// INSERT, UPDATE, DELETE and CALL, converted field by field.
#include "common/convert/column.h"
#include "common/convert/dml_fields.h"
#include "family/shared/inline_view.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

Status convDmlAssignments(FuncConverterVisitor& v, const core::List<oracle::Assignment*>& in,
                          core::List<pg::Assignment*>& out,
                          Result<pg::Assignment*> (*conv)(FuncConverterVisitor&,
                                                          oracle::Assignment*)) {
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (oracle::Assignment* a : in) {
    QUORIN_TRY(pg::Assignment * c, conv(v, a));
    out.push_back(v.A(), c);
  }
  return Status();
}

}  // namespace

core::ColumnName* ConvInsertColumnName(FuncConverterVisitor& v, core::ColumnName* n) {
  core::ColumnName* out = ConvColumnName(v, n);
  if (out == nullptr) return nullptr;
  common::convert::DropColumnQualifiers(out);
  return out;
}

core::ColumnName* ConvColumnNameForUpdate(FuncConverterVisitor& v, core::ColumnName* n) {
  core::ColumnName* out = common::convert::ColumnNameForUpdate(v, n);
  if (out != nullptr) out->Name = OracleNormalName(v.A(), out->Name.Get());
  return out;
}

Result<pg::Assignment*> ConvAssignment(FuncConverterVisitor& v, oracle::Assignment* in) {
  if (in == nullptr) return fail<pg::Assignment>(NotSupport("ConvAssignment"));
  auto* out = v.A().New<pg::Assignment>();
  out->Column = ConvColumnName(v, in->Column);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<pg::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v, oracle::Assignment* in) {
  if (in == nullptr) return fail<pg::Assignment>(NotSupport("ConvAssignmentForUpdate"));
  auto* out = v.A().New<pg::Assignment>();
  out->Column = ConvColumnNameForUpdate(v, in->Column);
  out->Columns.reserve(v.A(), static_cast<uint32_t>(in->Columns.size()));
  for (core::ColumnName* c : in->Columns) {
    out->Columns.push_back(v.A(), ConvColumnNameForUpdate(v, c));
  }
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<pg::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v,
                                                 oracle::DeleteTableList* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<pg::DeleteTableList>();
  out->Tables.reserve(v.A(), static_cast<uint32_t>(in->Tables.size()));
  for (core::TableName* t : in->Tables) {
    QUORIN_TRY(core::TableName * c, ConvTableName(v, t));
    out->Tables.push_back(v.A(), c);
  }
  return out;
}

Result<pg::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, oracle::InsertStmt* in) {
  // The PostgreSQL statement has no place for these; dropping them would
  // change what the statement does.
  if (in->Returning != nullptr) return fail<pg::InsertStmt>(FormNotSupported("RETURNING"));
  if (in->Partition != nullptr) return fail<pg::InsertStmt>(FormNotSupported("PARTITION"));
  if (in->IgnoreErr) return fail<pg::InsertStmt>(FormNotSupported("INSERT IGNORE"));
  if (!in->OnDuplicate.empty()) {
    return fail<pg::InsertStmt>(FormNotSupported("ON DUPLICATE KEY UPDATE"));
  }
  Arena& a = v.A();
  auto* out = a.New<pg::InsertStmt>();
  out->IsReplace = in->IsReplace;
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, in->Table));
  out->Columns.reserve(a, static_cast<uint32_t>(in->Columns.size()));
  for (core::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvInsertColumnName(v, c));
  out->Lists.reserve(a, static_cast<uint32_t>(in->Lists.size()));
  for (const core::List<core::ExprNode*>& row : in->Lists) {
    core::List<core::ExprNode*> converted;
    converted.reserve(a, static_cast<uint32_t>(row.size()));
    for (core::ExprNode* e : row) {
      QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, e));
      converted.push_back(a, c);
    }
    out->Lists.push_back(a, converted);
  }
  QUORIN_PASS(convDmlAssignments(v, in->Setlist, out->Setlist, ConvAssignment));
  out->Priority = in->Priority;
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  return out;
}

Result<pg::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, oracle::UpdateStmt* in) {
  if (in->Returning != nullptr) return fail<pg::UpdateStmt>(FormNotSupported("RETURNING"));
  if (in->From != nullptr) return fail<pg::UpdateStmt>(FormNotSupported("UPDATE ... FROM"));
  if (in->TableRefs != nullptr && family::shared::ChangesInlineView(in->TableRefs->TableRefs)) {
    return fail<pg::UpdateStmt>(family::shared::InlineViewTarget("UPDATE"));
  }
  auto* out = v.A().New<pg::UpdateStmt>();
  QUORIN_TRY(out->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  QUORIN_PASS(convDmlAssignments(v, in->List, out->List, ConvAssignmentForUpdate));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  out->IgnoreErr = in->IgnoreErr;
  out->MultipleTable = in->MultipleTable;
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  return out;
}

Result<pg::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, oracle::DeleteStmt* in) {
  if (in->Returning != nullptr) return fail<pg::DeleteStmt>(FormNotSupported("RETURNING"));
  if (in->Partition != nullptr) return fail<pg::DeleteStmt>(FormNotSupported("PARTITION"));
  if (in->Limit != nullptr) return fail<pg::DeleteStmt>(FormNotSupported("DELETE ... LIMIT"));
  auto* out = v.A().New<pg::DeleteStmt>();
  // LIMIT was refused above, so the shared copy converts none.
  QUORIN_PASS(common::convert::ConvDeleteFields(v, in, out));
  return out;
}

Result<pg::CallStmt*> ConvCallStmt(FuncConverterVisitor& v, oracle::CallStmt* in) {
  if (in->Procedure == nullptr) return fail<pg::CallStmt>(NotSupport("ConvCallStmt"));
  in->Procedure->Tp = oracle::FuncCallExprTypeKeyword;
  auto* out = v.A().New<pg::CallStmt>();
  QUORIN_TRY(out->Procedure, ConvFuncCallExpr(v, in->Procedure));
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
