#include "mysql_parser/oracle_parser/ast/privileges.h"

#include "common/ast/ddl_print.h"

#include "common/ast/account_print.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

namespace {

// The privilege keyword: PROCESS, which the shared name table lacks, and a
// named privilege of several words (REPLICATION SLAVE), each word bare.
Status restorePrivName(const PrivElem& e, RestoreCtx& ctx) {
  if (e.Priv == common::dbbase::ProcessPriv) {
    ctx.WriteKeyWord("PROCESS");
    return Status::OK();
  }
  if (e.Priv != common::dbbase::ExtendedPriv) return print::RestorePrivName<PrintTraits>(e, ctx);
  std::string_view rest = e.Name;
  while (true) {
    std::size_t blank = rest.find(' ');
    if (Status st = CheckBareWord(rest.substr(0, blank), "PrivElem.Name"); !st.ok()) return st;
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  ctx.WriteKeyWord(e.Name);
  return Status::OK();
}

}  // namespace

Status PrivElem::Restore(RestoreCtx& ctx) {
  if (Status st = restorePrivName(*this, ctx); !st.ok()) return st;
  if (ColsPresent || !Cols.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < Cols.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      if (Status st = RestoreChild(Cols[i], ctx, "PrivElem.Cols"); !st.ok()) return st;
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

QUORIN_GRANT_PRINTERS()

Status Restore(ObjectTypeType t, RestoreCtx& ctx) {
  return common::ast::print::RestoreObjectType(t, ObjectTypeConstraint, ctx);
}

Result<RoleIdentity> RoleOrPriv::ToRole() const {
  if (Role != nullptr) return *Role;
  if (PrivNode != nullptr || !OtherType.empty()) {
    std::string_view type = PrivNode != nullptr ? "*ast.PrivElem" : OtherType;
    return std::unexpected(common::errors::Errorf("无法转换为 RoleIdentity，类型 %s", type));
  }
  return RoleIdentity{Symbols, "%"};
}

Result<PrivElem*> RoleOrPriv::ToPriv(Arena& arena) const {
  if (PrivNode != nullptr) return PrivNode;
  if (Role != nullptr || !OtherType.empty()) {
    std::string_view type = Role != nullptr ? "*auth.RoleIdentity" : OtherType;
    return std::unexpected(common::errors::Errorf("无法转换为 PrivElem, 类型 %s", type));
  }
  return common::ast::ExtendedPrivElem<PrivElem>(Symbols, arena);
}

std::string_view CutBeforeIdentified(std::string_view text) {
  return print::CutBeforeIdentified(text);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
