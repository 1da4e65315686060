// INSERT ALL (kept, or as a SELECT over data-changing WITH queries) and
// MERGE, converted part by part.
#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/insert_all_with.h"
#include "common/convert/literals.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"
#include "oracle_parser/ast/insert_all_tree.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

Result<oracle::InsertIntoClause*> convInsertIntoClause(FuncConverterVisitor& v,
                                                       mysql::InsertIntoClause* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<oracle::InsertIntoClause>();
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, in->Table));
  for (core::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  out->ColumnsPresent = !in->Columns.empty();
  for (core::ExprNode* e : in->Lists) {
    QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, e));
    out->Lists.push_back(a, c);
  }
  return out;
}

Status convIntoList(FuncConverterVisitor& v, const core::List<mysql::InsertIntoClause*>& in,
                    core::List<oracle::InsertIntoClause*>& out) {
  for (mysql::InsertIntoClause* c : in) {
    QUORIN_TRY(oracle::InsertIntoClause * r, convInsertIntoClause(v, c));
    out.push_back(v.A(), r);
  }
  return Status();
}

Result<oracle::TableSource*> convUsingSource(FuncConverterVisitor& v, mysql::TableSource* in) {
  if (in == nullptr) return nullptr;
  if (core::isa<core::TableName>(in->Source)) return ConvTableSource(v, in);
  auto* out = v.A().New<oracle::TableSource>();
  out->SetAsName(v.A(), in->AsName());
  out->IgnoreAs = v.Target().TableAliasWithoutAs;
  if (in->Source == nullptr) return out;
  if (auto* s = core::dyn_cast<mysql::SelectStmt>(in->Source)) {
    QUORIN_TRY(out->Source, ConvSelectStmt(v, s));
    return out;
  }
  if (auto* s = core::dyn_cast<mysql::SetOprStmt>(in->Source)) {
    QUORIN_TRY(out->Source, ConvSetOprStmt(v, s));
    return out;
  }
  // The type name without its package.
  std::string_view type = mysql::PrintTraits::ResultSetTypeName(in->Source);
  type = type.substr(type.rfind('.') + 1);
  return std::unexpected(NotSupport(std::string("ConvMergeStmt usingSource.Source:").append(type)));
}

Result<oracle::MergeClause*> convMergeClause(FuncConverterVisitor& v, mysql::MergeClause* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<oracle::MergeClause>();
  if (in->Update != nullptr) {
    out->Update = a.New<oracle::MergeUpdateClause>();
    for (mysql::Assignment* s : in->Update->SetList) {
      QUORIN_TRY(oracle::Assignment * c, ConvAssignment(v, s));
      out->Update->SetList.push_back(a, c);
    }
    QUORIN_TRY(out->Update->Where, ConvCondition(v, in->Update->Where));
    QUORIN_TRY(out->Update->DeleteWhere, ConvCondition(v, in->Update->DeleteWhere));
  }
  if (in->Insert != nullptr) {
    out->Insert = a.New<oracle::MergeInsertClause>();
    QUORIN_TRY(core::ExprNode * row, ConvExprNode(v, in->Insert->InsertValues));
    out->Insert->InsertValues = core::dyn_cast<oracle::RowExpr>(row);
    if (row != nullptr && out->Insert->InsertValues == nullptr) {
      return std::unexpected(NotSupport("MERGE 的 INSERT 子句只支持 VALUES 行"));
    }
    for (core::ColumnName* c : in->Insert->InsertColumnNames) {
      out->Insert->InsertColumnNames.push_back(a, ConvColumnName(v, c));
    }
    QUORIN_TRY(out->Insert->Where, ConvCondition(v, in->Insert->Where));
  }
  return out;
}

}  // namespace

Result<core::Node*> ConvInsertAllStmt(FuncConverterVisitor& v, mysql::InsertAllStmt* in) {
  Arena& a = v.A();
  if (v.Target().InsertAllAsWith) {
    // The main query reads the target's one-row table.
    mysql::TableRefsClause* refs = MyFromDual(a);
    if (v.Target().DualAsSysDummy) {
      if (v.SelectStmtCtx == nullptr) v.SelectStmtCtx = a.New<SelectStmtContext>();
      v.SelectStmtCtx->fromDual = true;
    }
    QUORIN_TRY(oracle::TableRefsClause * from, ConvTableRefsClause(v, refs));
    common::convert::InsertAllWithOptions opt;
    opt.IntoNeedsTableAndValues = true;
    QUORIN_TRY(oracle::SelectStmt * s,
               (common::convert::InsertAllAsWith<oracle::InsertAllWithTree, mysql::TableSource>(
                   v, in, from, common::convert::NewIntLiteral(a, 1), opt)));
    return s;
  }
  auto* out = a.New<oracle::InsertAllStmt>();
  for (mysql::InsertAllWhenThenClause* w : in->InsertAllWhenThenList) {
    if (w == nullptr) continue;
    auto* c = a.New<oracle::InsertAllWhenThenClause>();
    QUORIN_TRY(c->Expr, ConvExprNode(v, w->Expr));
    QUORIN_PASS(convIntoList(v, w->InsertIntoClauseList, c->InsertIntoClauseList));
    out->InsertAllWhenThenList.push_back(a, c);
  }
  if (in->InsertAllElse != nullptr) {
    out->InsertAllElse = a.New<oracle::InsertAllElseClause>();
    QUORIN_PASS(convIntoList(v, in->InsertAllElse->InsertIntoClauseList,
                             out->InsertAllElse->InsertIntoClauseList));
  }
  QUORIN_PASS(convIntoList(v, in->InsertIntoClauseList, out->InsertIntoClauseList));
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  return out;
}

Result<core::Node*> ConvMergeStmt(FuncConverterVisitor& v, mysql::MergeStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<oracle::MergeStmt>();
  QUORIN_TRY(out->InsertTarget, ConvTableSource(v, in->InsertTarget));
  QUORIN_TRY(out->UsingSource, convUsingSource(v, in->UsingSource));
  for (const core::List<core::ExprNode*>& row : in->UsingValuesLists) {
    core::List<core::ExprNode*> nr;
    for (core::ExprNode* e : row) {
      QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, e));
      nr.push_back(a, c);
    }
    out->UsingValuesLists.push_back(a, nr);
  }
  out->UsingAsName = in->UsingAsName;
  for (core::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  QUORIN_TRY(out->BracketsOn, ConvExprNode(v, in->BracketsOn));
  QUORIN_TRY(out->MergeUpdateInsert, convMergeClause(v, in->MergeUpdateInsert));
  return out;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
