#include "oracle_parser/ast/accounts.h"

#include "common/ast/account_print.h"
#include "common/errors/errors.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;
using common::errors::Errorf;
using common::errors::New;

void CloneUserSpecs(Arena& arena, List<UserSpec*>& specs) {
  for (UserSpec* s : specs) {
    if (s == nullptr) continue;
    CloneOwned(arena, s->User);
    CloneOwned(arena, s->AuthOpt);
  }
}

Node* CreateUserStmt::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<CreateUserStmt*>(NodeImpl::ShallowCopy(arena));
  CloneUserSpecs(arena, c->Specs);
  CloneOwned(arena, c->CommentOrAttributeOption);
  return c;
}

Node* AlterUserStmt::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<AlterUserStmt*>(NodeImpl::ShallowCopy(arena));
  CloneOwned(arena, c->CurrentAuth);
  CloneUserSpecs(arena, c->Specs);
  CloneOwned(arena, c->CommentOrAttributeOption);
  return c;
}

Node* GrantStmt::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<GrantStmt*>(NodeImpl::ShallowCopy(arena));
  CloneOwned(arena, c->Level);
  CloneUserSpecs(arena, c->Users);
  return c;
}

Node* RevokeStmt::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<RevokeStmt*>(NodeImpl::ShallowCopy(arena));
  CloneOwned(arena, c->Level);
  CloneUserSpecs(arena, c->Users);
  return c;
}

Node* UserToUser::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<UserToUser*>(NodeImpl::ShallowCopy(arena));
  CloneOwned(arena, c->OldUser);
  CloneOwned(arena, c->NewUser);
  return c;
}

std::string_view CutBeforeIdentified(std::string_view text) {
  return print::CutBeforeIdentified(text);
}

Status AuthOption::Restore(RestoreCtx& ctx) const {
  print::WriteIdentifiedWith(*this, ctx);
  if (ByAuthString) {
    ctx.WriteKeyWord(" BY ");
    ctx.WriteCiStr(AuthString);
  } else if (ByHashString) {
    ctx.WriteKeyWord(" AS ");
    ctx.WriteString(HashString);
  }
  return Status::OK();
}

QUORIN_USER_PRINTERS()

std::string UserSpec::SecurityString() const {
  std::string user = common::auth::String(User);
  if (AuthOpt == nullptr || (AuthOpt->AuthString.O.empty() && AuthOpt->HashString.empty())) {
    return user;
  }
  std::string out("{");
  out.append(user).append(" password = ***}");
  return out;
}

std::string_view String(AuthTokenOrTLSOptionType t) {
  return common::ast::print::RequireItemName(t, SAN + 1);
}

QUORIN_USER_OPTION_PRINTERS()

Status ResourceOption::Restore(RestoreCtx&) const {
  return Errorf("不支持 ResourceOption.Type %d", static_cast<int64_t>(Type));
}

static_assert(print::SameOptionNumbers(PasswordExpire, PasswordLockTimeUnbounded, UserCommentType,
                                       UserAttributeType));

Status PrivElem::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestorePrivName<PrintTraits>(*this, ctx); !st.ok()) return st;
  if (ColsPresent) {
    ctx.WritePlain(" (");
    if (Status st = RestoreList(Cols, ctx, ",", "PrivElem.Cols",
                                "An error occurred while restore PrivElem.Cols[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

Result<RoleIdentity*> RoleOrPriv::ToRole(Arena& arena) const {
  if (auto* const* role = std::get_if<RoleIdentity*>(&Node)) return *role;
  if (std::holds_alternative<std::monostate>(Node)) {
    auto* r = arena.New<RoleIdentity>();
    r->Username = Symbols;
    r->Hostname = "%";
    return r;
  }
  return std::unexpected(Errorf("无法转换为 RoleIdentity，类型 %s", "PrivElem"));
}

Result<PrivElem*> RoleOrPriv::ToPriv(Arena& arena) const {
  if (auto* const* priv = std::get_if<PrivElem*>(&Node)) return *priv;
  if (std::holds_alternative<std::monostate>(Node)) {
    if (Symbols.empty()) return std::unexpected(New("symbols should not be length 0"));
    auto* p = arena.New<PrivElem>();
    p->Priv = common::dbbase::ExtendedPriv;
    p->Name = Symbols;
    return p;
  }
  return std::unexpected(Errorf("无法转换为 PrivElem, 类型 %s", "RoleIdentity"));
}

QUORIN_GRANT_PRINTERS()

}  // namespace quorin::oracle_parser::ast
