// Conversions to the MySQL-family output tree that the Oracle and the MySQL
// converters share: templates over the input tree's nodes, whose shapes the
// two trees share, and builders of output nodes. The converters the
// templates call (ConvExprNode, ConvTableName, ConvColumnName,
// ConvIndexPartSpecification, ConvReferenceDef, ConvSelectStmt,
// ConvSetOprStmt) are found beside the visitor's type.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/convert/result.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::family::to_mysql {

// A column option of a kind the output tree numbers alike.
template <class V, class In>
Result<mysql_out::ColumnOption*> CopyColumnOption(V& v, In* in) {
  auto* out = v.A().template New<mysql_out::ColumnOption>();
  out->Tp = static_cast<mysql_out::ColumnOptionType>(in->Tp);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->Stored = false;
  out->StrValue = in->StrValue;
  out->Enforced = in->Enforced;
  out->ConstraintName = in->ConstraintName;
  return out;
}

template <class V, class In>
Result<mysql_out::Constraint*> CopyConstraint(V& v, In* in) {
  common::Arena& a = v.A();
  auto* out = a.New<mysql_out::Constraint>();
  out->IfNotExists = in->IfNotExists;
  out->Tp = static_cast<mysql_out::ConstraintType>(in->Tp);
  out->Name = in->Name;
  out->Keys.reserve(a, static_cast<uint32_t>(in->Keys.size()));
  for (auto* k : in->Keys) {
    QUORIN_TRY(mysql_out::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->Keys.push_back(a, key);
  }
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  if (in->Option != nullptr) {
    auto* o = a.New<mysql_out::IndexOption>();
    o->KeyBlockSize = in->Option->KeyBlockSize;
    o->Tp = in->Option->Tp;
    o->Comment = in->Option->Comment;
    o->Visibility = static_cast<mysql_out::IndexVisibility>(in->Option->Visibility);
    o->PrimaryKeyTp = in->Option->PrimaryKeyTp;
    out->Option = o;
  }
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->InColumn = in->InColumn;
  out->InColumnName = in->InColumnName;
  out->IsEmptyIndex = in->IsEmptyIndex;
  return out;
}

template <class V, class In>
Result<mysql_out::ReferenceDef*> CopyReferenceDef(V& v, In* in) {
  common::Arena& a = v.A();
  auto* out = a.New<mysql_out::ReferenceDef>();
  out->Table = ConvTableName(v, in->Table);
  for (auto* k : in->IndexPartSpecifications) {
    QUORIN_TRY(mysql_out::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->IndexPartSpecifications.push_back(a, key);
  }
  out->OnDelete = a.New<mysql_out::OnDeleteOpt>();
  out->OnDelete->ReferOpt =
      in->OnDelete == nullptr ? common::model::ReferOptionNoOption : in->OnDelete->ReferOpt;
  out->OnUpdate = a.New<mysql_out::OnUpdateOpt>();
  out->OnUpdate->ReferOpt =
      in->OnUpdate == nullptr ? common::model::ReferOptionNoOption : in->OnUpdate->ReferOpt;
  return out;
}

template <class V, class In>
Result<mysql_out::IndexPartSpecification*> CopyIndexPart(V& v, In* in) {
  auto* out = v.A().template New<mysql_out::IndexPartSpecification>();
  out->Column = ConvColumnName(v, in->Column);
  out->Length = in->Length;
  out->Desc = in->Desc;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

template <class V, class In>
Result<mysql_out::DeleteTableList*> CopyDeleteTableList(V& v, In* in) {
  common::Arena& a = v.A();
  auto* out = a.New<mysql_out::DeleteTableList>();
  out->Tables.reserve(a, static_cast<uint32_t>(in->Tables.size()));
  for (core::TableName* t : in->Tables) {
    auto* ts = a.New<mysql_out::TableSource>();
    ts->Source = ConvTableName(v, t);
    out->Tables.push_back(a, ts);
  }
  return out;
}

// CREATE INDEX with its table checked by the caller; check(k) may refuse a
// key before it is converted.
template <class V, class In, class Check>
Result<mysql_out::CreateIndexStmt*> CopyCreateIndex(V& v, In* in, Check check) {
  common::Arena& a = v.A();
  auto* out = a.New<mysql_out::CreateIndexStmt>();
  out->IndexName = in->IndexName.L;
  out->Table = ConvTableName(v, in->Table);
  out->IndexPartSpecifications.reserve(a,
                                       static_cast<uint32_t>(in->IndexPartSpecifications.size()));
  for (auto* k : in->IndexPartSpecifications) {
    QUORIN_PASS(check(k));
    QUORIN_TRY(mysql_out::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->IndexPartSpecifications.push_back(a, key);
  }
  out->KeyType = in->KeyType == decltype(in->KeyType)::IndexKeyTypeUnique
                     ? mysql_out::IndexKeyTypeUnique
                     : mysql_out::IndexKeyTypeNone;
  return out;
}

// DELETE alias FROM ...: the multi-table form deleting from the table the
// alias names.
inline void DeleteThroughAlias(common::Arena& a, mysql_out::DeleteStmt* out,
                               std::string_view alias) {
  auto* name = a.New<core::TableName>();
  name->Name = common::NewCIStrPro(a, alias, false);
  auto* ts = a.New<mysql_out::TableSource>();
  ts->Source = name;
  out->Tables = a.New<mysql_out::DeleteTableList>();
  out->Tables->Tables.push_back(a, ts);
  out->IsMultiTable = true;
  out->BeforeFrom = true;
}

// CREATE VIEW with its name and query checked by the caller; a null Select
// when the query is neither a query block (Select) nor a set operation
// (SetOpr).
template <class SetOpr, class Select, class V, class In>
Result<mysql_out::CreateViewStmt*> CopyCreateView(V& v, In* in) {
  common::Arena& a = v.A();
  auto* out = a.New<mysql_out::CreateViewStmt>();
  out->OrReplace = in->OrReplace;
  out->ViewName = ConvTableName(v, in->ViewName);
  out->CheckOption = common::model::CheckOptionCascaded;
  for (const common::CIStrPro& c : in->Cols) {
    out->Cols.push_back(a, common::NewCIStrPro(a, c.O, false));
  }
  if (auto* s = core::dyn_cast<SetOpr>(in->Select)) {
    QUORIN_TRY(core::Node * q, ConvSetOprStmt(v, s));
    out->Select = core::dyn_cast<core::StmtNode>(q);
  } else if (auto* q = core::dyn_cast<Select>(in->Select)) {
    QUORIN_TRY(out->Select, ConvSelectStmt(v, q));
  }
  return out;
}

// ALTER TABLE table COMMENT comment: a table's COMMENT ON.
inline mysql_out::AlterTableStmt* TableCommentAlter(common::Arena& a, core::TableName* table,
                                                    std::string_view comment) {
  auto* option = a.New<mysql_out::TableOption>();
  option->Tp = mysql_out::TableOptionComment;
  option->StrValue = comment;
  auto* spec = a.New<mysql_out::AlterTableSpec>();
  spec->Tp = mysql_out::AlterTableOption;
  spec->Options.push_back(a, option);
  auto* out = a.New<mysql_out::AlterTableStmt>();
  out->Table = table;
  out->Specs.push_back(a, spec);
  return out;
}

// ---- query blocks ----

// The row-lock forms by lock type, as a refusal names them.
inline constexpr std::string_view kLockNames[] = {
    "none",
    "for update",
    "for share",
    "for update nowait",
    "for update wait",
    "for share nowait",
    "for update skip locked",
    "for share skip locked",
};

// The DUAL flag of one query block (a Ctx), the outer one put back after it.
template <class V, class Ctx>
class DualScope {
 public:
  explicit DualScope(V& v) : v_(v), saved_(v.SelectStmtCtx) { v.SelectStmtCtx = nullptr; }
  ~DualScope() { v_.SelectStmtCtx = saved_; }
  // The block's flag is made in the request's arena, which outlives the
  // conversion: the state never points into a frame that has ended.
  void Set() {
    Ctx* ctx = v_.A().template New<Ctx>();
    ctx->fromDual = true;
    v_.SelectStmtCtx = ctx;
  }
  DualScope(const DualScope&) = delete;
  DualScope& operator=(const DualScope&) = delete;

 private:
  V& v_;
  Ctx* saved_;
};

// A query block whose GROUP BY rolls up and that has an ORDER BY.
inline bool RollsUpWithOrderBy(const mysql_out::SelectStmt* s) {
  if (s->GroupBy == nullptr || s->OrderBy == nullptr) return false;
  for (mysql_out::ByItem* b : s->GroupBy->Items) {
    if (b != nullptr && core::isa<mysql_out::WithRollupExpr>(b->Expr)) return true;
  }
  return false;
}

// 'X' AS DUMMY at the place of in: DUAL's one column.
template <class In>
mysql_out::SelectField* DualDummyField(common::Arena& a, In* in) {
  auto* out = a.New<mysql_out::SelectField>();
  out->Offset = in->Offset;
  out->Expr = common::convert::NewStringLiteral(a, "X");
  out->SetAsName(a, common::NewCIStrPro(a, "DUMMY", false));
  return out;
}

}  // namespace quorin::family::to_mysql
