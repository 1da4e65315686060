// SHOW TABLES as a query of the target's catalogue, and the rewrite of its
// condition from MySQL's result columns to the catalogue's.
#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/chain.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace valueop = common::valueop;
using common::CIStrPro;

constexpr std::string_view kOtherShow = "SHOW STATEMENT。建议：通过查询MYSQL系统表实现";

// What the last column rename found.
enum class Renamed : uint8_t { None, TableName, TableType };

valueop::ValueExpr* textLiteral(core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  if (lit == nullptr || lit->GetType().GetType() != common::dbbase::TypeVarString) return nullptr;
  return lit;
}

oracle::FuncCallExpr* upperOf(Arena& a, core::ExprNode* x) {
  auto* call = a.New<oracle::FuncCallExpr>();
  call->Tp = oracle::FuncCallExprTypeGeneric;
  call->FnName = common::CIStr{"upper", "upper"};
  call->Args.push_back(a, x);
  return call;
}

class ShowTablesExprColConvVisitor final : public core::Visitor {
 public:
  ShowTablesExprColConvVisitor(Arena& a, const CIStrPro& tableName, const CIStrPro& tableType)
      : a_(a), tableName_(tableName), tableType_(tableType) {}

  core::EnterResult Enter(core::Node* n) override {
    if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(n)) {
      if (b->Op != oracle_op::EQ && b->Op != oracle_op::NE) return {n, false};
      if (auto* c = core::dyn_cast<core::ColumnNameExpr>(b->L)) {
        rename(c);
        processOperand(b->R);
      } else if (auto* c = core::dyn_cast<core::ColumnNameExpr>(b->R)) {
        rename(c);
        processOperand(b->L);
      } else {
        return {n, false};
      }
      return {n, renamed_ != Renamed::None};
    }
    if (auto* in = core::dyn_cast<oracle::PatternInExpr>(n)) {
      auto* c = core::dyn_cast<core::ColumnNameExpr>(in->Expr);
      if (c == nullptr) return {n, false};
      rename(c);
      if (renamed_ == Renamed::None) return {n, false};
      for (core::ExprNode*& e : in->List) processOperand(e);
      if (in->Sel != nullptr) processOperand(in->Sel);
      return {n, true};
    }
    if (auto* like = core::dyn_cast<oracle::PatternLikeExpr>(n)) {
      auto* c = core::dyn_cast<core::ColumnNameExpr>(like->Expr);
      if (c == nullptr) return {n, false};
      rename(c);
      if (renamed_ == Renamed::None) return {n, false};
      processOperand(like->Pattern);
      return {n, true};
    }
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      rename(c);
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  void rename(core::ColumnNameExpr* c) {
    renamed_ = Renamed::None;
    if (c->Name == nullptr) return;
    const std::string name = common::ToLower(c->Name->Name.O());
    if (name.size() > 9 && name.starts_with("tables_in_")) {
      c->Name->Name = tableName_;
      renamed_ = Renamed::TableName;
    } else if (name == "table_type") {
      c->Name->Name = tableType_;
      renamed_ = Renamed::TableType;
    }
  }

  // The value compared with a renamed column: MySQL's names are the
  // catalogue's upper-cased, its BASE TABLE the catalogue's TABLE.
  void processOperand(core::ExprNode*& e) {
    if (renamed_ == Renamed::None || e == nullptr) return;
    if (valueop::ValueExpr* lit = textLiteral(e)) {
      std::string text = common::ToUpper(lit->datum.GetString());
      if (renamed_ == Renamed::TableType && text == "BASE TABLE") text = "TABLE";
      lit->SetValue(a_, valueop::Value(a_.CopyText(text)));
      return;
    }
    // Numbers and bind parameters stand.
    if (core::isa<core::ValueExpr>(e)) return;
    core::ExprNode* up = upperOf(a_, e);
    if (renamed_ == Renamed::TableName) {
      e = up;
      return;
    }
    auto* when = a_.New<oracle::WhenClause>();
    when->Expr =
        Compare(a_, oracle_op::EQ, up, common::convert::NewStringLiteral(a_, "BASE TABLE"));
    when->Result = common::convert::NewStringLiteral(a_, "TABLE");
    auto* c = a_.New<oracle::CaseExpr>();
    c->WhenClauses.push_back(a_, when);
    c->ElseClause = up;
    e = c;
  }

  Arena& a_;
  CIStrPro tableName_;
  CIStrPro tableType_;
  Renamed renamed_ = Renamed::None;
};

core::TableName* plainTable(Arena& a, std::string_view name) {
  auto* t = a.New<core::TableName>();
  t->Name = common::NewCIStrPro(a, name, false);
  return t;
}

oracle::TableRefsClause* fromTable(Arena& a, std::string_view name) {
  auto* j = a.New<oracle::Join>();
  j->Left = OraTableSource(a, plainTable(a, name), {}, false);
  auto* c = a.New<oracle::TableRefsClause>();
  c->TableRefs = j;
  return c;
}

oracle::FuncCallExpr* call(Arena& a, std::string_view name) {
  auto* f = a.New<oracle::FuncCallExpr>();
  f->Tp = oracle::FuncCallExprTypeGeneric;
  f->FnName = common::CIStr{name, name};
  return f;
}

// c1 AND (c2) AND (c3) ...
core::ExprNode* andTree(Arena& a, const core::List<core::ExprNode*>& conds) {
  core::List<core::ExprNode*> parts;
  for (std::size_t i = 0; i < conds.size(); i++) {
    parts.push_back(a, i == 0 ? conds[i] : Parens(a, conds[i]));
  }
  return common::convert::CreateOnlyAndConditionTree<oracle::BinaryOperationExpr>(a, parts);
}

// SELECT OBJECT_NAME AS TABLE_NAME [, type] FROM ALL_OBJECTS WHERE ...
// ORDER BY TABLE_NAME.
Result<core::Node*> allObjectsQuery(FuncConverterVisitor& v, mysql::ShowStmt* in) {
  if (in->Tp != mysql::ShowTables) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "当前只支持转换SHOW TABLES,不支持其他SHOW命令[%s]。建议：通过查询MYSQL系统表实现",
        v.TargetDialect)));
  }
  if (in->Pattern != nullptr) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "带like表达式的SHOW TABLES当前不支持转换[%s]。建议：使用where实现相同功能",
        v.TargetDialect)));
  }
  Arena& a = v.A();
  const CIStrPro objectName = common::NewCIStrPro(a, "OBJECT_NAME", false);
  const CIStrPro objectType = common::NewCIStrPro(a, "OBJECT_TYPE", false);
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(
      a, OraField(a, ColumnRef(a, {}, objectName), common::NewCIStrPro(a, "TABLE_NAME", false)));
  if (in->Full) {
    auto* when = a.New<oracle::WhenClause>();
    when->Expr = Compare(a, oracle_op::EQ, ColumnRef(a, {}, objectType),
                         common::convert::NewStringLiteral(a, "TABLE"));
    when->Result = common::convert::NewStringLiteral(a, "BASE TABLE");
    auto* c = a.New<oracle::CaseExpr>();
    c->WhenClauses.push_back(a, when);
    c->ElseClause = ColumnRef(a, {}, objectType);
    fields->Fields.push_back(a, OraField(a, c, common::NewCIStrPro(a, "TABLE_TYPE", false)));
  }
  core::List<core::ExprNode*> conds;
  core::ExprNode* owner = nullptr;
  if (!in->DBName.empty()) {
    owner = common::convert::NewStringLiteral(a, common::ToUpper(in->DBName));
  } else {
    oracle::FuncCallExpr* ctx = call(a, "sys_context");
    ctx->Args.push_back(a, common::convert::NewStringLiteral(a, "USERENV"));
    ctx->Args.push_back(a, common::convert::NewStringLiteral(a, "CURRENT_SCHEMA"));
    owner = ctx;
  }
  conds.push_back(a, Compare(a, oracle_op::EQ, ColumnRef(a, {}, "OWNER"), owner));
  auto* kinds = a.New<oracle::PatternInExpr>();
  kinds->Expr = ColumnRef(a, {}, objectType);
  for (std::string_view k : {"TABLE", "VIEW", "SEQUENCE"}) {
    kinds->List.push_back(a, common::convert::NewStringLiteral(a, k));
  }
  conds.push_back(a, kinds);
  if (in->Where != nullptr) {
    if (v.Target().ShowTablesLikeMarked) {
      mysql::PatternLikeExprVisitor mark;
      (void)in->Where->Accept(mark);
    }
    QUORIN_TRY(core::ExprNode * where, ConvExprNode(v, in->Where));
    ShowTablesCondition(a, where, objectName, objectType);
    conds.push_back(a, where);
  }
  oracle::SelectStmt* s = OraSelect(a, fields, fromTable(a, "ALL_OBJECTS"));
  s->Where = andTree(a, conds);
  auto* by = a.New<oracle::ByItem>();
  by->Expr = ColumnRef(a, {}, "TABLE_NAME");
  s->OrderBy = a.New<oracle::OrderByClause>();
  s->OrderBy->Items.push_back(a, by);
  return s;
}

// SELECT tablename FROM pg_tables WHERE schemaname = current_schema().
Result<core::Node*> pgTablesQuery(FuncConverterVisitor& v, mysql::ShowStmt* in) {
  if (in->Tp != mysql::ShowTables || in->Full) {
    return std::unexpected(NotSupport(std::string(kOtherShow)));
  }
  // The query lists the current schema's tables only.
  if (!in->DBName.empty() || in->Pattern != nullptr || in->Where != nullptr) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(
        "带FROM、LIKE或WHERE的SHOW TABLES当前不支持转换[%s]", v.TargetDialect)));
  }
  Arena& a = v.A();
  auto* fields = a.New<oracle::FieldList>();
  fields->Fields.push_back(a, OraField(a, ColumnRef(a, {}, "tablename"), CIStrPro{}));
  oracle::SelectStmt* s = OraSelect(a, fields, fromTable(a, "pg_tables"));
  s->Where = Compare(a, oracle_op::EQ, ColumnRef(a, {}, "schemaname"), call(a, "current_schema"));
  return s;
}

}  // namespace

void ShowTablesCondition(Arena& a, core::ExprNode*& cond, const CIStrPro& tableName,
                         const CIStrPro& tableType) {
  ShowTablesExprColConvVisitor walk(a, tableName, tableType);
  core::VisitResult r = cond->Accept(walk);
  if (r.ok && r.node != nullptr) cond = static_cast<core::ExprNode*>(r.node);
}

Result<core::Node*> ConvShowStmt(FuncConverterVisitor& v, mysql::ShowStmt* in) {
  switch (v.Target().ShowTables) {
    case ShowTablesForm::AllObjects:
      return allObjectsQuery(v, in);
    case ShowTablesForm::PgTables:
      return pgTablesQuery(v, in);
    case ShowTablesForm::Refused:
      break;
  }
  return std::unexpected(NotSupport(std::string(kOtherShow)));
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
