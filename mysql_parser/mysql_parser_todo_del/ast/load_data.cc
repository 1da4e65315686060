#include "mysql_parser/mysql_parser_todo_del/ast/load_data.h"

#include "common/ast/clause_print.h"
#include "common/ast/dml_print.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

Status ColumnNameOrUserVar::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnNameOrUserVar<PrintTraits>(*this, ctx);
}

FieldsClause MakeFieldsClause(const List<FieldItem*>& items) {
  FieldsClause f;
  for (const FieldItem* item : items) {
    if (item == nullptr) continue;
    const uint8_t first = item->Value.empty() ? 0 : static_cast<uint8_t>(item->Value[0]);
    switch (item->Type) {
      case Terminated:
        f.Terminated = item->Value;
        break;
      case Enclosed:
        f.Enclosed = first;
        if (item->OptEnclosed) f.OptEnclosed = true;
        break;
      case Escaped:
        f.Escaped = first;
        break;
    }
  }
  return f;
}

Status LoadDataStmt::Restore(RestoreCtx& ctx) {
  if (FieldsInfo == nullptr) return Absent("LoadDataStmt.FieldsInfo");
  if (LinesInfo == nullptr) return Absent("LoadDataStmt.LinesInfo");
  std::string_view duplicate;
  switch (OnDuplicate) {
    case OnDuplicateKeyHandlingError:
      break;
    case OnDuplicateKeyHandlingIgnore:
      duplicate = " IGNORE";
      break;
    case OnDuplicateKeyHandlingReplace:
      duplicate = " REPLACE";
      break;
    default:
      return NotSupported("不支持的 OnDuplicateKeyHandlingType: " + std::to_string(OnDuplicate));
  }
  ctx.WriteKeyWord("LOAD DATA ");
  if (IsLocal) ctx.WriteKeyWord("LOCAL ");
  ctx.WriteKeyWord("INFILE ");
  ctx.WriteString(Path);
  ctx.WriteKeyWord(duplicate);
  ctx.WriteKeyWord(" INTO TABLE ");
  if (Status st = RestoreChild(Table, ctx, "LoadDataStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore LoadDataStmt.Table");
  }
  const FieldsClause& f = *FieldsInfo;
  if (f.Enclosed != 0 && f.Terminated == "\t" && f.Escaped == '\\') {
    // The file's own form prints an enclosing character standing alone.
    ctx.WriteKeyWord(" FIELDS");
    if (f.OptEnclosed) ctx.WriteKeyWord(" OPTIONALLY");
    ctx.WriteKeyWord(" ENCLOSED BY ");
    print::WriteCharString(ctx, f.Enclosed);
  } else {
    f.Restore(ctx);
  }
  LinesInfo->Restore(ctx);
  if (IgnoreLines != 0) {
    ctx.WriteKeyWord(" IGNORE ");
    ctx.WritePlainf("%d", IgnoreLines);
    ctx.WriteKeyWord(" LINES");
  }
  if (!ColumnsAndUserVars.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < ColumnsAndUserVars.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      if (Status st = RestoreChild(ColumnsAndUserVars[i], ctx, "LoadDataStmt.ColumnsAndUserVars");
          !st.ok()) {
        return Annotate(st, "An error occurred while restore LoadDataStmt.ColumnsAndUserVars");
      }
    }
    ctx.WritePlain(")");
  }
  if (ColumnAssignmentsPresent || !ColumnAssignments.empty()) {
    ctx.WriteKeyWord(" SET");
    for (std::size_t i = 0; i < ColumnAssignments.size(); i++) {
      ctx.WritePlain(i > 0 ? ", " : " ");
      if (Status st = RestoreChild(ColumnAssignments[i], ctx, "LoadDataStmt.ColumnAssignments");
          !st.ok()) {
        return Annotate(st, "An error occurred while restore LoadDataStmt.ColumnAssignments");
      }
    }
  }
  return Status::OK();
}

namespace {

bool onTarget(const ExprNode* e, std::string_view asName) {
  const auto* c = common::ast::dyn_cast<ColumnNameExpr>(e);
  return c != nullptr && c->Name != nullptr && c->Name->Table.L() == asName;
}

}  // namespace

EnterResult MysqlMergeInsertPrimaryVisitor::Enter(Node* n) {
  auto* b = common::ast::dyn_cast<oracle_parser::ast::BinaryOperationExpr>(n);
  if (b == nullptr) return {n, false};
  ExprNode* operand = onTarget(b->L, AsName) ? b->L : onTarget(b->R, AsName) ? b->R : nullptr;
  if (operand == nullptr) return {n, false};
  auto* isNull = arena_.New<oracle_parser::ast::IsNullExpr>();
  isNull->Expr = operand;
  isNull->Not = false;
  return {isNull, true};
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
