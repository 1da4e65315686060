// Builders of the SET, account and privilege rules both SQL grammars share:
// variable assignments over a tree row T (its SetStmt and VariableAssignment)
// and the grammar's parser object P, the host of an account name, signed
// day counts, and the conversion of an undecided GRANT / REVOKE list into
// privileges or roles (over the tree's RoleOrPriv item).
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/auth/auth.h"
#include "common/cistr.h"
#include "common/dbbase/privilege.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "common/lexer/cells.h"
#include "common/lexer/sym_type.h"
#include "common/valueop/datum.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"

namespace quorin::common::lexer {

// ---- numbers and names ----

// A signed 64-bit literal value and an empty message; any other value gives
// -1 and "<value> is out of range [–9223372036854775808,9223372036854775807]".
inline std::pair<int64_t, std::string> getInt64FromNUM(const valueop::Value& v) {
  if (const auto* n = std::get_if<int64_t>(&v.v)) return {*n, std::string()};
  std::string text;
  if (const auto* u = std::get_if<uint64_t>(&v.v)) {
    text = std::to_string(*u);
  } else if (const auto* d = std::get_if<valueop::MyDecimal*>(&v.v); d && *d) {
    text = (*d)->ToString();
  }
  return {-1, text + " is out of range [\u20139223372036854775808,9223372036854775807]"};
}

// A NUM as a signed 64-bit value; a larger one records the out-of-range text
// at the scanner's position and answers false.
template <class P>
bool Int64NumOf(P& p, yySymType& out, const yySymType& num) {
  auto [v, msg] = getInt64FromNUM(num.item);
  if (!msg.empty()) {
    p.Lexer().AppendError(p.Lexer().Errorf("%s", msg));
    return false;
  }
  reset(out);
  out.item = v;
  return true;
}

// The host of an account name in lower case, a singleAtIdentifier's "@"
// dropped; "%" when none is written.
inline std::string_view HostOf(Arena& arena, const yySymType* host) {
  if (host == nullptr) return "%";
  std::string_view h = host->ident;
  if (!h.empty() && h.front() == '@') h.remove_prefix(1);
  return CIStrIn(arena, h).L;
}

// The words of an extended privilege so far with the next one, one blank
// between them (list is null for the first word).
inline void JoinPrivWords(Arena& arena, yySymType& out, const yySymType* list,
                          const yySymType& word) {
  std::string_view text = word.ident;
  if (list != nullptr) {
    std::string joined(list->ident);
    joined.append(" ").append(word.ident);
    text = arena.CopyText(joined);
  }
  reset(out);
  out.ident = text;
}

// ---- GRANT and REVOKE lists ----

// Every item converted, in order; the first failure is the result.
template <class Item, class Convert>
auto ConvertEach(Arena& arena, const ast::List<Item>& list, Convert convert)
    -> Result<ast::List<typename std::invoke_result_t<Convert, const Item&>::value_type>> {
  ast::List<typename std::invoke_result_t<Convert, const Item&>::value_type> out;
  for (std::size_t i = 0; i < list.size(); i++) {
    auto one = convert(list[i]);
    if (!one) return std::unexpected(one.error());
    out.push_back(arena, *one);
  }
  return out;
}

template <class Item>
auto ConvertToPriv(Arena& arena, const ast::List<Item>& list) {
  return ConvertEach(arena, list, [&](const Item& i) { return i.ToPriv(arena); });
}

template <class Item>
auto ConvertToRole(Arena& arena, const ast::List<Item>& list) {
  return ConvertEach(arena, list, [&](const Item& i) {
    if constexpr (requires { i.ToRole(arena); }) {
      return i.ToRole(arena);
    } else {
      return i.ToRole();
    }
  });
}

// The list is exactly ALL [PRIVILEGES], GRANT OPTION: two items that both
// convert to privileges, AllPriv then GrantPriv.
template <class Item>
bool IsRevokeAllGrant(Arena& arena, const ast::List<Item>& list) {
  if (list.size() != 2) return false;
  auto all = list[0].ToPriv(arena);
  auto grant = list[1].ToPriv(arena);
  return all && grant && (*all)->Priv == dbbase::AllPriv && (*grant)->Priv == dbbase::GrantPriv;
}

// ---- account statements ----

// How a tree's account lists hold their records (users, roles, user
// specifications, password-or-lock options) and how a statement holds its
// grant level: by value, or by pointer to a record in the request arena.
// New gives a fresh record, Of the record a held value stands for.
struct RecordsByValue {
  template <class R>
  using Held = R;
  template <class R>
  static R New(Arena&) {
    return R{};
  }
  template <class R>
  static R& Of(R& r) {
    return r;
  }
  template <class R>
  static const R& Of(const R& r) {
    return r;
  }
};

struct RecordsByPointer {
  template <class R>
  using Held = R*;
  template <class R>
  static R* New(Arena& arena) {
    return arena.New<R>();
  }
  template <class R>
  static R& Of(R* r) {
    return *r;
  }
};

// The tree row of a tree whose account nodes live in namespace ns. The
// carriers of the lists that are no nodes: users in a bare DROP USER, roles
// (and a SET ROLE option) in a bare SET ROLE, user specifications and
// password-or-lock options in a bare CREATE USER, an IDENTIFIED part and a
// comment option in a bare ALTER USER, a grant level in a bare GRANT. The
// row adds Records (RecordsByValue or RecordsByPointer), whether an account
// made of a role hides the host "%" (RoleAccountHidesAnyHost), and Hold,
// which puts a privilege or a role into a RoleOrPriv.
#define QUORIN_ACCOUNT_TREE_ROW(ns)                                     \
  using DropUserStmt = ns::DropUserStmt;                                \
  using SetRoleStmt = ns::SetRoleStmt;                                  \
  using SetDefaultRoleStmt = ns::SetDefaultRoleStmt;                    \
  using CreateUserStmt = ns::CreateUserStmt;                            \
  using AlterUserStmt = ns::AlterUserStmt;                              \
  using CommentOrAttributeOption = ns::CommentOrAttributeOption;        \
  using GrantRoleStmt = ns::GrantRoleStmt;                              \
  using SetRoleStmtType = ns::SetRoleStmtType;                          \
  using GrantStmt = ns::GrantStmt;                                      \
  using RevokeStmt = ns::RevokeStmt;                                    \
  using RevokeRoleStmt = ns::RevokeRoleStmt;                            \
  using PrivElem = ns::PrivElem;                                        \
  using RoleOrPriv = ns::RoleOrPriv;                                    \
  using UserSpec = ns::UserSpec;                                        \
  using GrantLevel = ns::GrantLevel;                                    \
  using GrantLevelType = ns::GrantLevelType;                            \
  using ObjectTypeType = ns::ObjectTypeType;                            \
  static constexpr ObjectTypeType kObjectTypeNone = ns::ObjectTypeNone; \
  static constexpr GrantLevelType kGrantLevelGlobal = ns::GrantLevelGlobal;

// The items of a GRANT or REVOKE list of the tree of row T; it lives only
// while the list is parsed.
template <class T>
class RoleOrPrivList final : public ast::NodeImpl<RoleOrPrivList<T>> {
 public:
  static constexpr ast::NodeKind kKind = ast::MakeKind(ast::TreeOf(T::GrantStmt::kKind), 0x0FFF);
  ast::List<typename T::RoleOrPriv> Items;

  static constexpr auto ChildSlots() { return ast::NoChildren(); }
  Status Restore(format::RestoreCtx&) override { return ast::NotSupported("RoleOrPrivList"); }
};

// The account builders whose nodes both trees shape alike; a list holds its
// records as T::Records says.
template <class T, class P>
struct AccountBuilders {
  using UserCarrier = typename T::DropUserStmt;
  using RoleCarrier = typename T::SetRoleStmt;
  using SpecCarrier = typename T::CreateUserStmt;
  using AuthCarrier = typename T::AlterUserStmt;
  using LevelCarrier = typename T::GrantStmt;
  using ItemList = RoleOrPrivList<T>;
  using R = typename T::Records;
  using HeldUser = typename R::template Held<auth::UserIdentity>;
  using HeldRole = typename R::template Held<auth::RoleIdentity>;
  static_assert(std::is_same_v<typename decltype(UserCarrier::UserList)::value_type, HeldUser> &&
                    std::is_same_v<typename decltype(RoleCarrier::RoleList)::value_type, HeldRole>,
                "the tree's Records must be how its lists hold users and roles");

  // An integer cell's value; 0 for any other cell.
  static int64_t numberIn(const yySymType& v) {
    const auto* i = std::get_if<int64_t>(&v.item.v);
    return i ? *i : 0;
  }

  // A carrier's field, or the field's empty value when v carries none.
  template <class C, class F>
  static auto fieldIn(const yySymType& v, F field) {
    using V = std::remove_cvref_t<decltype(std::declval<C&>().*field)>;
    auto* c = NodeIn<C>(v);
    return c ? V(c->*field) : V{};
  }
  static auto usersIn(const yySymType& v) {
    return fieldIn<UserCarrier>(v, &UserCarrier::UserList);
  }
  static auto rolesIn(const yySymType& v) {
    return fieldIn<RoleCarrier>(v, &RoleCarrier::RoleList);
  }
  static auto specsIn(const yySymType& v) { return fieldIn<SpecCarrier>(v, &SpecCarrier::Specs); }
  static auto lockOptionsIn(const yySymType& v) {
    return fieldIn<SpecCarrier>(v, &SpecCarrier::PasswordOrLockOptions);
  }
  static auto commentIn(const yySymType& v) {
    return fieldIn<AuthCarrier>(v, &AuthCarrier::CommentOrAttributeOption);
  }
  static auto itemsIn(const yySymType& v) { return fieldIn<ItemList>(v, &ItemList::Items); }
  static auto levelIn(const yySymType& v) { return fieldIn<LevelCarrier>(v, &LevelCarrier::Level); }

  // An account made of a role's names.
  static HeldUser accountOf(Arena& arena, const HeldRole& role) {
    HeldUser held = R::template New<auth::UserIdentity>(arena);
    auth::UserIdentity& u = R::Of(held);
    const auth::RoleIdentity& r = R::Of(role);
    u.Username = r.Username;
    u.Hostname = r.Hostname;
    u.IsIgnoreHostname = T::RoleAccountHidesAnyHost && r.Hostname == "%";
    return held;
  }

  static void setItem(yySymType& out, const ast::Node* n) {
    reset(out);
    out.item = ItemOf(n);
  }
  static void setStatement(yySymType& out, ast::StmtNode* s) {
    reset(out);
    out.statement = s;
  }

  // A conversion's list, or its error recorded (false).
  template <class L>
  static bool converted(P& p, Result<L> r, L& into) {
    if (!r) {
      p.Lexer().AppendError(r.error());
      return false;
    }
    into = *r;
    return true;
  }

  // The Append builders add the list that more carries to the one that list
  // carries, in place.
  template <class C, class F>
  static void appendTo(P& p, yySymType& out, const yySymType& list, const yySymType& more,
                       F field) {
    if (auto items = fieldIn<C>(more, field); !items.empty()) {
      auto& into = NodeIn<C>(list)->*field;
      for (const auto& x : items) into.push_back(p.GetArena(), x);
    }
    out.item = list.item;
  }
  static void AppendUsernameList(P& p, yySymType& out, const yySymType& list,
                                 const yySymType& user) {
    appendTo<UserCarrier>(p, out, list, user, &UserCarrier::UserList);
  }
  static void AppendRolenameList(P& p, yySymType& out, const yySymType& list,
                                 const yySymType& role) {
    appendTo<RoleCarrier>(p, out, list, role, &RoleCarrier::RoleList);
  }
  static void AppendUserSpecList(P& p, yySymType& out, const yySymType& list,
                                 const yySymType& spec) {
    appendTo<SpecCarrier>(p, out, list, spec, &SpecCarrier::Specs);
  }
  static void AppendLockOptionList(P& p, yySymType& out, const yySymType& list,
                                   const yySymType& opt) {
    appendTo<SpecCarrier>(p, out, list, opt, &SpecCarrier::PasswordOrLockOptions);
  }

  // A SET ROLE option with its roles (none when roles is null).
  static void NewRoleOpt(P& p, yySymType& out, typename T::SetRoleStmtType t,
                         const yySymType* roles) {
    auto* s = p.GetArena().template New<RoleCarrier>();
    s->SetRoleOpt = t;
    if (roles != nullptr) s->RoleList = rolesIn(*roles);
    setItem(out, s);
  }
  static void NewSetRoleStmt(P&, yySymType& out, const yySymType& opt) {
    setStatement(out, NodeIn<RoleCarrier>(opt));
  }
  static void NewSetDefaultRoleStmt(P& p, yySymType& out, const yySymType& opt,
                                    const yySymType& users) {
    auto* o = NodeIn<RoleCarrier>(opt);
    auto* s = p.GetArena().template New<typename T::SetDefaultRoleStmt>();
    s->SetRoleOpt = o->SetRoleOpt;
    s->RoleList = o->RoleList;
    s->UserList = usersIn(users);
    setStatement(out, s);
  }

  static void NewCreateUserStmt(P& p, yySymType& out, const yySymType& ifNotExists,
                                const yySymType& specs, const yySymType& options,
                                const yySymType& comment) {
    auto* s = p.GetArena().template New<SpecCarrier>();
    s->IfNotExists = flagOf(ifNotExists);
    s->Specs = specsIn(specs);
    s->PasswordOrLockOptions = lockOptionsIn(options);
    s->CommentOrAttributeOption = commentIn(comment);
    setStatement(out, s);
  }
  static void NewCreateRoleStmt(P& p, yySymType& out, const yySymType& ifNotExists,
                                const yySymType& specs) {
    auto* s = p.GetArena().template New<SpecCarrier>();
    s->IsCreateRole = true;
    s->IfNotExists = flagOf(ifNotExists);
    s->Specs = specsIn(specs);
    setStatement(out, s);
  }
  static void NewAlterUserStmt(P& p, yySymType& out, const yySymType& ifExists,
                               const yySymType& specs, const yySymType& options,
                               const yySymType& comment) {
    auto* s = p.GetArena().template New<AuthCarrier>();
    s->IfExists = flagOf(ifExists);
    s->Specs = specsIn(specs);
    s->PasswordOrLockOptions = lockOptionsIn(options);
    s->CommentOrAttributeOption = commentIn(comment);
    setStatement(out, s);
  }
  static void NewCommentOption(P& p, yySymType& out, int64_t type, const yySymType& text) {
    auto* o = p.GetArena().template New<typename T::CommentOrAttributeOption>();
    o->Type = static_cast<decltype(o->Type)>(type);
    o->Value = text.ident;
    auto* c = p.GetArena().template New<AuthCarrier>();
    c->CommentOrAttributeOption = o;
    setItem(out, c);
  }

  static void NewDropRoleStmt(P& p, yySymType& out, const yySymType& roles, bool ifExists) {
    Arena& a = p.GetArena();
    auto* s = a.template New<UserCarrier>();
    s->IsDropRole = true;
    s->IfExists = ifExists;
    for (const HeldRole& r : rolesIn(roles)) s->UserList.push_back(a, accountOf(a, r));
    setStatement(out, s);
  }

  // A user specification: the account with its IDENTIFIED part (if any).
  static void NewUserSpec(P& p, yySymType& out, const yySymType& user, const yySymType& auth) {
    Arena& a = p.GetArena();
    auto spec = R::template New<typename T::UserSpec>(a);
    if (auto users = usersIn(user); !users.empty()) R::Of(spec).User = users[0];
    if (auto* c = NodeIn<AuthCarrier>(auth)) R::Of(spec).AuthOpt = c->CurrentAuth;
    auto* c = a.template New<SpecCarrier>();
    c->Specs.push_back(a, spec);
    setItem(out, c);
  }
  static void NewRoleSpec(P& p, yySymType& out, const yySymType& role) {
    Arena& a = p.GetArena();
    auto spec = R::template New<typename T::UserSpec>(a);
    R::Of(spec).IsRole = true;
    auto roles = rolesIn(role);
    R::Of(spec).User =
        roles.empty() ? R::template New<auth::UserIdentity>(a) : accountOf(a, roles[0]);
    auto* c = a.template New<SpecCarrier>();
    c->Specs.push_back(a, spec);
    setItem(out, c);
  }

  // ---- GRANT and REVOKE ----

  // An item of a privilege list: a PrivElem, a role or an extended privilege.
  static void NewRoleOrPriv(P& p, yySymType& out, const yySymType& item) {
    typename T::RoleOrPriv rp;
    if (auto* e = NodeIn<typename T::PrivElem>(item)) {
      T::Hold(rp, e);
    } else if (auto roles = rolesIn(item); !roles.empty()) {
      T::Hold(rp, &R::Of(roles[0]));
    } else {
      rp.Symbols = item.ident;
    }
    auto* c = p.GetArena().template New<ItemList>();
    c->Items.push_back(p.GetArena(), rp);
    setItem(out, c);
  }
  static void AppendRoleOrPrivList(P& p, yySymType& out, const yySymType& list,
                                   const yySymType& item) {
    appendTo<ItemList>(p, out, list, item, &ItemList::Items);
  }

  static void NewGrantLevel(P& p, yySymType& out, typename T::GrantLevelType level,
                            const yySymType* db, const yySymType* table) {
    Arena& a = p.GetArena();
    auto held = R::template New<typename T::GrantLevel>(a);
    auto& l = R::Of(held);
    l.Level = level;
    if (db != nullptr) l.DBName = db->ident;
    if (table != nullptr) l.TableName = table->ident;
    auto* c = a.template New<LevelCarrier>();
    c->Level = held;
    setItem(out, c);
  }

  // GRANT privs ON [type] level TO specs [WITH GRANT OPTION], the list
  // converted to privileges.
  static bool NewGrantStmt(P& p, yySymType& out, const yySymType& privs, const yySymType& objType,
                           const yySymType& level, const yySymType& users,
                           const yySymType& withGrant) {
    auto* s = p.GetArena().template New<typename T::GrantStmt>();
    if (!converted(p, ConvertToPriv(p.GetArena(), itemsIn(privs)), s->Privs)) return false;
    s->ObjectType = static_cast<typename T::ObjectTypeType>(numberIn(objType));
    s->Level = levelIn(level);
    s->Users = specsIn(users);
    s->WithGrant = flagOf(withGrant);
    setStatement(out, s);
    return true;
  }
  static bool NewRevokeStmt(P& p, yySymType& out, const yySymType& privs, const yySymType& objType,
                            const yySymType& level, const yySymType& users) {
    auto* s = p.GetArena().template New<typename T::RevokeStmt>();
    if (!converted(p, ConvertToPriv(p.GetArena(), itemsIn(privs)), s->Privs)) return false;
    s->ObjectType = static_cast<typename T::ObjectTypeType>(numberIn(objType));
    s->Level = levelIn(level);
    s->Users = specsIn(users);
    setStatement(out, s);
    return true;
  }

  // GRANT roles TO users, the list converted to roles.
  static bool NewGrantRoleStmt(P& p, yySymType& out, const yySymType& roles,
                               const yySymType& users) {
    auto* s = p.GetArena().template New<typename T::GrantRoleStmt>();
    if (!converted(p, ConvertToRole(p.GetArena(), itemsIn(roles)), s->Roles)) return false;
    s->Users = usersIn(users);
    setStatement(out, s);
    return true;
  }

  // REVOKE ALL [PRIVILEGES], GRANT OPTION FROM users revokes every privilege
  // on every level; any other list is taken as roles.
  static bool NewRevokeRoleStmt(P& p, yySymType& out, const yySymType& roles,
                                const yySymType& users) {
    Arena& a = p.GetArena();
    auto items = itemsIn(roles);
    if (IsRevokeAllGrant(a, items)) {
      auto* s = a.template New<typename T::RevokeStmt>();
      for (dbbase::PrivilegeType t : {dbbase::AllPriv, dbbase::GrantPriv}) {
        auto* e = a.template New<typename T::PrivElem>();
        e->Priv = t;
        s->Privs.push_back(a, e);
      }
      s->ObjectType = T::kObjectTypeNone;
      s->Level = R::template New<typename T::GrantLevel>(a);
      R::Of(s->Level).Level = T::kGrantLevelGlobal;
      for (const HeldUser& u : usersIn(users)) {
        auto spec = R::template New<typename T::UserSpec>(a);
        R::Of(spec).User = u;
        s->Users.push_back(a, spec);
      }
      setStatement(out, s);
      return true;
    }
    auto* s = a.template New<typename T::RevokeRoleStmt>();
    if (!converted(p, ConvertToRole(a, items), s->Roles)) return false;
    s->Users = usersIn(users);
    setStatement(out, s);
    return true;
  }
};

// ---- SET ----

// The tree row of a tree whose SET nodes live in namespace ns.
#define QUORIN_SET_TREE_ROW(ns) \
  using SetStmt = ns::SetStmt;  \
  using VariableAssignment = ns::VariableAssignment;

template <class T, class P>
struct SetBuilders {
  static void NewSetStmt(P& p, yySymType& out, const yySymType& list) {
    auto* s = p.GetArena().template New<typename T::SetStmt>();
    s->Variables = NodeIn<typename T::SetStmt>(list)->Variables;
    reset(out);
    out.statement = s;
  }

  // Appends an assignment to list (a new list when list is null).
  static void NewAssignmentList(P& p, yySymType& out, const yySymType* list, const yySymType& a) {
    auto* holder = list ? NodeIn<typename T::SetStmt>(*list)
                        : p.GetArena().template New<typename T::SetStmt>();
    holder->Variables.push_back(p.GetArena(), NodeIn<typename T::VariableAssignment>(a));
    reset(out);
    out.item = ItemOf(holder);
  }

  // name = value; system marks a named variable, else a bind variable (its
  // ":" dropped).
  static void NewAssignment(P& p, yySymType& out, const yySymType& name, const yySymType& value,
                            bool system) {
    std::string_view n = name.ident;
    if (!system && !n.empty() && n[0] == ':') n.remove_prefix(1);
    auto* v = p.GetArena().template New<typename T::VariableAssignment>();
    v->Name = n;
    v->Value = value.expr;
    v->IsSystem = system;
    reset(out);
    out.item = ItemOf(v);
  }

  // GLOBAL name = value: a global system variable.
  static void NewGlobalAssignment(P& p, yySymType& out, const yySymType& name,
                                  const yySymType& value) {
    auto* v = p.GetArena().template New<typename T::VariableAssignment>();
    v->Name = name.ident;
    v->Value = value.expr;
    v->IsGlobal = true;
    v->IsSystem = true;
    reset(out);
    out.item = ItemOf(v);
  }

  static void JoinVariableName(P& p, yySymType& out, const yySymType& first,
                               const yySymType& second) {
    std::string joined(first.ident);
    joined.append(".").append(second.ident);
    std::string_view name = p.GetArena().CopyText(joined);
    reset(out);
    out.ident = name;
  }

  // ON and BINARY as the value of a named variable.
  static void NewSetWord(P& p, yySymType& out, std::string_view word) {
    ast::ExprNode* v =
        ast::NewValueExpr(p.GetArena(), valueop::Value(word), p.Charset(), p.Collation());
    reset(out);
    out.expr = v;
  }
};

}  // namespace quorin::common::lexer
