#include "oracle_parser/ast/show.h"

#include "common/ast/show_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

Node* ShowStmt::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<ShowStmt*>(NodeImpl::ShallowCopy(arena));
  if (c->User != nullptr) c->User = arena.New<common::auth::UserIdentity>(*c->User);
  return c;
}

Status ShowStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("SHOW ");
  switch (Tp) {
    case ShowCreateUser:
      ctx.WriteKeyWord("CREATE USER ");
      return Annotate(User == nullptr ? Absent("ShowStmt.User") : User->Restore(ctx),
                      "An error occurred while restore ShowStmt.User");
    case ShowCreateSequence:
      ctx.WriteKeyWord("CREATE SEQUENCE ");
      return print::RestoreShowTable(*this, ctx, "ShowStmt.SEQUENCE");
    case ShowTriggers:
      ctx.WriteKeyWord("TRIGGERS");
      print::RestoreShowInDatabase(*this, ctx);
      return print::RestoreShowFilter(*this, ctx);
    default:
      return print::RestoreShowForm<PrintTraits>(*this, ctx);
  }
}

}  // namespace quorin::oracle_parser::ast
