#include "oracle_parser/convert2postgres/ast/tables.h"

#include <string>

#include "common/ast/shapes/tables_restore.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

QUORIN_PG_TABLE_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::convert2postgres::ast,
                       PgShapeTypes)

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;

namespace {

void writePgAlias(RestoreCtx& ctx, const CIStrPro& alias) {
  if (alias.O.empty()) return;
  ctx.WriteKeyWord(" AS ");
  ctx.WriteCiStr(alias);
}

Status restorePgTableNameSource(TableSource& n, RestoreCtx& ctx, TableName* t) {
  t->RestoreNameWithPartitions(ctx);
  if (n.Expr() != nullptr) {
    ctx.WritePlain("(");
    if (Status st = n.Expr()->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectField.Expr");
    }
    ctx.WritePlain(")");
  }
  writePgAlias(ctx, n.AsName());
  if (Status st = common::ast::print::RestoreTableAsOf(t, ctx); !st.ok()) return st;
  if (Status st = common::ast::print::RestoreTableSourceIndexHints(t, ctx); !st.ok()) return st;
  if (Status st = common::ast::print::RestoreTableSampleOf(t, ctx, false); !st.ok()) return st;
  if (t->UnpivotClause() != nullptr) {
    if (Status st = t->UnpivotClause()->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore TableName.UnpivotClause");
    }
  }
  return Status::OK();
}

}  // namespace

Status TableSource::Restore(RestoreCtx& ctx) {
  if (Source == nullptr) return Absent("TableSource.Source");
  if (auto* t = common::ast::dyn_cast<TableName>(Source)) {
    return restorePgTableNameSource(*this, ctx, t);
  }
  const bool parens = print::IsQuery<PrintTraits>(Source);
  if (parens) ctx.WritePlain("(");
  if (Status st = Source->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore TableSource.Source");
  }
  if (parens) ctx.WritePlain(")");
  writePgAlias(ctx, AsName());
  return Status::OK();
}

EnterResult AppendAsNameVisitor::Enter(Node* n) {
  auto* ts = common::ast::dyn_cast<TableSource>(n);
  if (ts != nullptr && print::IsQuery<PrintTraits>(ts->Source) && ts->AsName().O.empty()) {
    index++;
    std::string name("quo_sub_");
    name.append(std::to_string(index));
    ts->SetAsName(arena_, common::NewCIStrPro(arena_, name, false));
  }
  return {n, false};
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
