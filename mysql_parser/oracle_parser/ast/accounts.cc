#include "mysql_parser/oracle_parser/ast/accounts.h"

#include "common/ast/account_print.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

Status AuthOption::Restore(RestoreCtx& ctx) const {
  print::WriteIdentifiedWith(*this, ctx);
  if (ByAuthString) {
    ctx.WriteKeyWord(" BY ");
    if (ctx.Dialect.AuthStringDoubleQuoted) {
      const common::format::RestoreFlags saved = ctx.Flags;
      ctx.Flags = (ctx.Flags & ~common::format::RestoreStringSingleQuotes) |
                  common::format::RestoreStringDoubleQuotes;
      ctx.WriteString(AuthString);
      ctx.Flags = saved;
    } else {
      ctx.WriteString(AuthString);
    }
  } else if (ByHashString) {
    // IDENTIFIED AS needs the plug-in; without one the hash is BY PASSWORD.
    ctx.WriteKeyWord(AuthPlugin.empty() ? " BY PASSWORD " : " AS ");
    ctx.WriteString(HashString);
  }
  return Status::OK();
}

QUORIN_USER_PRINTERS()

std::string UserSpec::SecurityString() const {
  std::string account = User.String();
  if (AuthOpt != nullptr && (!AuthOpt->AuthString.empty() || !AuthOpt->HashString.empty())) {
    return common::strfmt::Sprintf("{%s password = ***}", account);
  }
  return account;
}

std::string_view String(AuthTokenOrTLSOptionType t) { return print::RequireItemName(t, Ssl + 1); }

QUORIN_USER_OPTION_PRINTERS()

static_assert(print::SameOptionNumbers(PasswordExpire, PasswordLockTimeUnbounded, UserCommentType,
                                       UserAttributeType));

}  // namespace quorin::mysql_parser::oracle_parser::ast
