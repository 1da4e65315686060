// Any bytes give statements or a first error, never both; every statement
// prints for the chosen target, its text is a piece of the input, and its
// MySQL print parses back (with backslash escapes, as the printer writes
// strings) to a statement that prints the same. The first
// byte chooses the target dialect and whether backslashes escape; the second
// parse on the same parser answers as the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/func_print.h"
#include "common/format/format.h"
#include "common/textutil/utf8.h"
#include "fuzz/parse_checks.h"
#include "mysql_parser/oracle_parser/ast/all_nodes.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace {

namespace mp = quorin::mysql_parser::oracle_parser;
namespace mast = quorin::mysql_parser::oracle_parser::ast;

constexpr int32_t kTargets[] = {1, 4, 5, 8, 9, 15};

using quorin::fuzz::kQuotedNames;
using quorin::fuzz::PrintStmt;

// Finds the nodes whose print the tree's printer defines in a form the
// grammar does not read back: a VALUES block prints its rows without ROW,
// DELETE ... USING keeps only the join (so it prints as FROM join), the
// INTO names of RETURNING are kept unprinted, RENAME prints RENAME TABLE,
// OPTIMIZE TABLE has no printed form, a DROP of several tables prints one
// statement per table, UPDATE INDEXES prints as UPDATE INDEX, LIST COLUMNS
// prints without COLUMNS, an ENABLE or DISABLE column option prints as a
// blank, SET prints its variables with @ or @@, a role prints with a host,
// an account name that is no valid UTF-8 prints as a quoted name, which is
// read back decoded, SHOW TABLES FROM db prints IN db, a WRITE lock of LOCK
// TABLES prints IN ACCESS EXCLUSIVE MODE and a CALL of a name the call
// printer writes in a form of its own (TRIM, EXTRACT, DATE_ADD ...) prints
// that form.
class UnreadablePrint final : public quorin::common::ast::Visitor {
 public:
  bool found = false;

  quorin::common::ast::EnterResult Enter(quorin::common::ast::Node* n) override {
    using quorin::common::ast::dyn_cast;
    if (auto* sel = dyn_cast<mast::SelectStmt>(n)) {
      if (sel->Kind == mast::SelectStmtKindValues) found = true;
    } else if (auto* del = dyn_cast<mast::DeleteStmt>(n)) {
      if (!del->IsMultiTable && del->TableRefs != nullptr && del->TableRefs->TableRefs != nullptr &&
          del->TableRefs->TableRefs->Right != nullptr) {
        found = true;
      }
      if (namesUnprinted(del->Returning)) found = true;
    } else if (auto* upd = dyn_cast<mast::UpdateStmt>(n)) {
      if (namesUnprinted(upd->Returning)) found = true;
    } else if (dyn_cast<mast::RenameTableStmt>(n) || dyn_cast<mast::OptimizeTableStmt>(n)) {
      found = true;
    } else if (auto* drop = dyn_cast<mast::DropTableStmt>(n)) {
      if (drop->Tables.size() > 1) found = true;
    } else if (auto* spec = dyn_cast<mast::AlterTableSpec>(n)) {
      if (spec->UpdateIndexType == quorin::common::model::UpdateIndexDefault) found = true;
    } else if (auto* part = dyn_cast<mast::PartitionOptions>(n)) {
      if (part->Method.Tp == quorin::common::model::PartitionTypeList &&
          part->Method.Expr == nullptr) {
        found = true;
      }
    } else if (auto* opt = dyn_cast<mast::ColumnOption>(n)) {
      if (opt->Tp == mast::ColumnOptionNoOption) found = true;
    } else if (dyn_cast<mast::SetStmt>(n) || dyn_cast<mast::GrantRoleStmt>(n) ||
               dyn_cast<mast::RevokeRoleStmt>(n)) {
      found = true;
    } else if (auto* role = dyn_cast<mast::SetRoleStmt>(n)) {
      if (!role->RoleList.empty()) found = true;
    } else if (auto* def = dyn_cast<mast::SetDefaultRoleStmt>(n)) {
      if (!def->RoleList.empty()) found = true;
    } else if (auto* dropUser = dyn_cast<mast::DropUserStmt>(n)) {
      if (dropUser->IsDropRole) found = true;
    } else if (auto* create = dyn_cast<mast::CreateUserStmt>(n)) {
      if (create->IsCreateRole) found = true;
    } else if (auto* call = dyn_cast<mast::CallStmt>(n)) {
      if (call->Procedure != nullptr && printedByName(call->Procedure->FnName.L)) found = true;
    } else if (auto* show = dyn_cast<mast::ShowStmt>(n)) {
      if (!show->DBName.empty()) found = true;
    } else if (auto* locks = dyn_cast<mast::LockTablesStmt>(n)) {
      for (const mast::TableLock* l : locks->TableLocks) {
        if (l->Type != mast::TableLockRead) found = true;
      }
    }
    if (dyn_cast<mast::CreateUserStmt>(n) || dyn_cast<mast::AlterUserStmt>(n) ||
        dyn_cast<mast::DropUserStmt>(n) || dyn_cast<mast::GrantStmt>(n) ||
        dyn_cast<mast::RevokeStmt>(n) || dyn_cast<mast::SetDefaultRoleStmt>(n)) {
      std::string_view text = static_cast<quorin::common::ast::StmtNode*>(n)->OriginalText();
      if (quorin::common::textutil::ToValidUTF8(text) != text) found = true;
    }
    return {n, found};
  }
  quorin::common::ast::VisitResult Leave(quorin::common::ast::Node* n) override {
    return {n, !found};
  }

 private:
  static bool namesUnprinted(const mast::ReturningClause* r) {
    return r != nullptr && !r->DataItemList.empty();
  }
  static bool printedByName(std::string_view lower) {
    for (std::string_view name :
         {"json_memberof", "trim", "extract", "position", "setval", "'veza`.(dateliteral",
          "'veza`.(timeliteral", "'veza`.(timestampliteral"}) {
      if (lower == name) return true;
    }
    return quorin::common::ast::print::IsDateArith(lower);
  }
};

bool readsBack(quorin::common::ast::StmtNode* s) {
  UnreadablePrint v;
  s->Accept(v);
  return !v.found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin;
  if (size == 0) return 0;
  int32_t target = kTargets[(data[0] & 0x7F) % std::size(kTargets)];
  bool escapes = (data[0] & 0x80) == 0;
  std::string_view sql(reinterpret_cast<const char*>(data) + 1, size - 1);
  const mp::ParseRow& row = mp::ParseRowOf(target);
  common::Arena arena;
  mp::Parser p(arena, 0, row);
  p.SetSQLMode(mp::SQLModeFor(escapes));
  std::string first;
  for (int round = 0; round < 2; round++) {
    mp::ParseResult r = p.ParseSQL(sql);
    std::string all = fuzz::CheckParseAnswer(r, sql);
    for (common::ast::StmtNode* s : r.stmts) {
      bool ok = false;
      all += PrintStmt(s, target, ok);
      all += '\n';
      std::string mine = PrintStmt(s, 5, ok, kQuotedNames);
      if (round == 0 && ok && readsBack(s)) {
        common::Arena again;
        mp::Parser p2(again, 0, row);
        p2.SetSQLMode(mp::SQLModeFor(true));
        mp::ParseResult r2 = p2.ParseSQL(mine);
        if (r2.err || r2.stmts.size() != 1) abort();
        bool ok2 = false;
        if (PrintStmt(r2.stmts[0], 5, ok2, kQuotedNames) != mine || !ok2) abort();
      }
    }
    if (round == 0) {
      first = all;
    } else if (all != first) {
      abort();
    }
  }
  return 0;
}
