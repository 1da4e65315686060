// Print forms of exception handlers, RAISE, cursors and embedded SQL.
#include <string>

#include "common/errors/errors.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

using sql::sem::tree::FmtHideConstants;

// The text, or "_" under FmtHideConstants.
void formatString(FmtCtx& ctx, std::string_view s) {
  if (ctx.HasFlags(FmtHideConstants)) {
    ctx.WriteByte('_');
  } else {
    ctx.WriteString(s);
  }
}

// formatString between single quotes, an inner single quote doubled.
void formatStringQuotes(FmtCtx& ctx, std::string_view s) {
  ctx.WriteByte('\'');
  if (ctx.HasFlags(FmtHideConstants)) {
    ctx.WriteByte('_');
  } else {
    for (char c : s) {
      if (c == '\'') ctx.WriteByte('\'');
      ctx.WriteByte(c);
    }
  }
  ctx.WriteByte('\'');
}

void Exception::Format(FmtCtx& ctx) const {
  ctx.WriteString("WHEN ");
  for (size_t i = 0; i < Conditions.size(); i++) {
    if (i > 0) ctx.WriteString(" OR ");
    const Condition& c = Conditions[i];
    if (!c.SqlErrState.empty()) {
      ctx.WriteString("SQLSTATE ");
      formatStringQuotes(ctx, c.SqlErrState);
    } else if (ctx.HasFlags(FmtHideConstants)) {
      ctx.WriteByte('_');
    } else {
      ctx.FormatName(c.SqlErrName);
    }
  }
  ctx.WriteString(" THEN\n");
  for (const Statement* s : Action) ctx.FormatNodeP(s, "Exception.Action");
}

void RaiseException::Format(FmtCtx& ctx) const {
  ctx.WriteString("RAISE ");
  if (!Name.Text.empty()) ctx.FormatNode(Name);
  ctx.WriteString(";\n");
}

void Execute::Format(FmtCtx& ctx) const {
  if (ctx.Row().Print.PlsqlExecutePrintsTree) {
    ctx.FormatOracleNode(SqlStmt);
  } else {
    ctx.WriteString(SqlStr);
  }
  ctx.WriteString(";\n");
}

void DynamicExecute::Format(FmtCtx& ctx) const {
  ctx.WriteString("EXECUTE IMMEDIATE ");
  ctx.WriteRaw(Query);
  if (Into) {
    ctx.WriteString(" INTO ");
    ctx.WriteRaw(IntoStr);
  }
  if (Params.Present) {
    ctx.WriteString(" USING ");
    for (size_t i = 0; i < Params.size(); i++) {
      if (i > 0) ctx.WriteString(", ");
      ctx.FormatOracleNode(Params[i]);
    }
  }
  if (ReturningInto) {
    ctx.WriteString(" RETURNING INTO ");
    ctx.WriteRaw(ReturningIntoStr);
  }
  ctx.WriteString(";\n");
}

void Open::Format(FmtCtx& ctx) const {
  ctx.WriteString("OPEN ");
  ctx.FormatNode(CurVar);
  if (Args.Present) {
    ctx.WriteByte('(');
    for (size_t i = 0; i < Args.size(); i++) {
      if (i > 0) ctx.WriteString(", ");
      ctx.FormatNode(Args[i]);
    }
    ctx.WriteString(") ");
  }
  if (Scroll == CursorScrollOption::Scroll) ctx.WriteString(" SCROLL");
  if (Scroll == CursorScrollOption::NoScroll) ctx.WriteString(" NO SCROLL");
  if (Query != nullptr) {
    ctx.WriteString(" FOR ");
    ctx.FormatOracleNode(Query);
  }
  ctx.WriteString(";\n");
}

void Fetch::Format(FmtCtx& ctx) const {
  ctx.WriteString(IsMove ? "MOVE " : "FETCH ");
  ctx.WriteRaw(BeforeInto);
  if (Target.Present) {
    ctx.WriteString(" INTO ");
    for (size_t i = 0; i < Target.size(); i++) {
      if (i > 0) ctx.WriteString(", ");
      ctx.FormatNode(Target[i]);
    }
  }
  ctx.WriteString(";\n");
}

void Close::Format(FmtCtx& ctx) const {
  ctx.WriteString("CLOSE ");
  ctx.FormatNode(CurVar);
  ctx.WriteString(";\n");
}

void ParameterValue::Format(FmtCtx& ctx) const { ctx.WriteString(Value); }

void RaiseOption::Format(FmtCtx& ctx) const {
  std::string upper(OptType);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  ctx.Printf("%s = ", upper);
  ctx.FormatOracleNode(Expr);
}

Result<std::string_view> String(GetDiagnosticsKind k) {
  static constexpr std::string_view kNames[] = {
      "ROW_COUNT",         "PG_CONTEXT",        "PG_EXCEPTION_CONTEXT", "PG_EXCEPTION_DETAIL",
      "PG_EXCEPTION_HINT", "RETURNED_SQLSTATE", "COLUMN_NAME",          "CONSTRAINT_NAME",
      "PG_DATATYPE_NAME",  "MESSAGE_TEXT",      "TABLE_NAME",           "SCHEMA_NAME",
  };
  if (k < 0 || k > GetDiagnosticsSchemaName) {
    return Unexpected(common::errors::New("unknown diagnostics kind"));
  }
  return kNames[k];
}

void GetDiagnosticsItem::Format(FmtCtx& ctx) const {
  Result<std::string_view> kind = String(Kind);
  if (!kind) {
    ctx.RecordFailure(Status(kind.error()));
    return;
  }
  ctx.FormatName(TargetName);
  ctx.WriteString(" := ");
  ctx.WriteString(*kind);
}

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
