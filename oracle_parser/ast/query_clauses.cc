#include "oracle_parser/ast/query_clauses.h"

#include "common/ast/shapes/query_restore.h"
#include "oracle_parser/ast/print_traits.h"

QUORIN_QUERY_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

// ---- hierarchical queries ----

Status HierarchicalQueryClause::Restore(RestoreCtx& ctx) {
  if (StartExpr != nullptr) {
    ctx.WriteKeyWord(" START WITH ");
    if (Status st = StartExpr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore HierarchicalQueryClause.StartExpr");
    }
  }
  if (ConnectExpr != nullptr) {
    ctx.WriteKeyWord(" CONNECT BY ");
    if (IsCycle) ctx.WriteKeyWord("NOCYCLE ");
    if (Status st = ConnectExpr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore HierarchicalQueryClause.ConnectExpr");
    }
  }
  return Status::OK();
}

Status WaitOrNowaitClause::Restore(RestoreCtx& ctx) {
  switch (WaitOrNotType) {
    case common::model::WaitOrNowaitNone:
      return Status::OK();
    case common::model::WaitOrNowaitNowait:
      ctx.WriteKeyWord(" NOWAIT");
      return Status::OK();
    case common::model::WaitOrNowaitWait:
      ctx.WriteKeyWord(" WAIT");
      ctx.WritePlainf(" %d", WaitSec);
      return Status::OK();
  }
  return Status(common::errors::New("WaitOrNowaitClause has an error while matching"));
}

QUORIN_SELECT_LOCK_PRINTERS()

QUORIN_SELECT_INTO_PRINTERS()

}  // namespace quorin::oracle_parser::ast
