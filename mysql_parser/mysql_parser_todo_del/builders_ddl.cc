#include "mysql_parser/mysql_parser_todo_del/builders_ddl.h"

#include <cstdint>
#include <limits>

#include "common/lexer/cells.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"
#include "mysql_parser/mysql_parser_todo_del/builders_admin.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;

namespace {

void setDdlStatement(yySymType& out, common::ast::StmtNode* s) {
  reset(out);
  out.statement = s;
}

// A sequence option list rides in a bare ALTER SEQUENCE.
using SequenceOptionCarrier = ast::AlterSequenceStmt;

common::ast::List<ast::SequenceOption*> sequenceOptionsIn(const yySymType& v) {
  auto* c = NodeIn<SequenceOptionCarrier>(v);
  return c ? c->SeqOptions : common::ast::List<ast::SequenceOption*>{};
}

// A table-name list rides in a bare DROP TABLE.
common::ast::List<common::ast::TableName*> tablesIn(const yySymType& v) {
  auto* c = NodeIn<ast::DropTableStmt>(v);
  return c ? c->Tables : common::ast::List<common::ast::TableName*>{};
}

}  // namespace

// ---- sequences ----

bool NegativeNum(Parser& p, yySymType& out, const yySymType& num) {
  constexpr uint64_t kMinMagnitude = uint64_t{1} << 63;
  uint64_t m = common::lexer::UnsignedIn(num);
  if (m > kMinMagnitude) {
    p.Lexer().AppendError(
        p.Lexer().Errorf("有符号值应该在 [-9223372036854775808, 9223372036854775807] 的范围内。"));
    return false;
  }
  reset(out);
  out.item = m == kMinMagnitude ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(m);
  return true;
}

void NewSequenceOption(Parser& p, yySymType& out, ast::SequenceOptionType tp,
                       const yySymType* num) {
  common::Arena& a = p.GetArena();
  auto* o = a.New<ast::SequenceOption>();
  o->Tp = tp;
  if (num != nullptr) o->IntValue = common::lexer::NumIn(*num);
  // An option, a record, rides as a list of one.
  auto* c = a.New<SequenceOptionCarrier>();
  c->SeqOptions.push_back(a, o);
  reset(out);
  out.item = ItemOf(c);
}

void NewSequenceOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt) {
  common::Arena& a = p.GetArena();
  auto* c = list ? NodeIn<SequenceOptionCarrier>(*list) : a.New<SequenceOptionCarrier>();
  if (opt != nullptr) {
    for (ast::SequenceOption* o : sequenceOptionsIn(*opt)) c->SeqOptions.push_back(a, o);
  }
  reset(out);
  out.item = ItemOf(c);
}

void NewCreateSequenceStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                           const yySymType& name, const yySymType& options) {
  auto* s = p.GetArena().New<ast::CreateSequenceStmt>();
  s->IfNotExists = flagOf(ifNotExists);
  s->Name = NodeIn<common::ast::TableName>(name);
  s->SeqOptions = sequenceOptionsIn(options);
  setDdlStatement(out, s);
}

void NewAlterSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                          const yySymType& name, const yySymType& options) {
  auto* s = p.GetArena().New<ast::AlterSequenceStmt>();
  s->IfExists = flagOf(ifExists);
  s->Name = NodeIn<common::ast::TableName>(name);
  s->SeqOptions = sequenceOptionsIn(options);
  setDdlStatement(out, s);
}

void NewDropSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& names) {
  auto* s = p.GetArena().New<ast::DropSequenceStmt>();
  s->IfExists = flagOf(ifExists);
  s->Sequences = tablesIn(names);
  setDdlStatement(out, s);
}

// ---- DROP, RENAME TABLE, TRUNCATE ----

void NewDropDatabaseStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name) {
  auto* s = p.GetArena().New<ast::DropDatabaseStmt>();
  s->IfExists = flagOf(ifExists);
  s->Name = common::NewCIStr(p.GetArena(), name.ident);
  setDdlStatement(out, s);
}

void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& name,
                      const yySymType& table) {
  auto* s = p.GetArena().New<ast::DropIndexStmt>();
  s->IfExists = flagOf(ifExists);
  s->IndexName = name.ident;
  s->Table = NodeIn<common::ast::TableName>(table);
  setDdlStatement(out, s);
}

void NewDropTableStmt(Parser& p, yySymType& out, const yySymType* temp, const yySymType& ifExists,
                      const yySymType& tables, bool view) {
  auto* s = p.GetArena().New<ast::DropTableStmt>();
  s->IfExists = flagOf(ifExists);
  s->Tables = tablesIn(tables);
  s->IsView = view;
  if (temp != nullptr) {
    s->TemporaryKeyword = static_cast<ast::TemporaryKeyword>(common::lexer::NumIn(*temp));
  }
  setDdlStatement(out, s);
}

void NewDropUserStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& users) {
  auto* s = p.GetArena().New<ast::DropUserStmt>();
  s->IfExists = ifExists;
  s->UserList = LegacyAccounts::usersIn(users);
  setDdlStatement(out, s);
}

void NewDropRoleStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& roles) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::DropUserStmt>();
  s->IfExists = ifExists;
  s->IsDropRole = true;
  for (const ast::RoleIdentity& r : LegacyAccounts::rolesIn(roles)) {
    ast::UserIdentity u;
    u.Username = r.Username;
    u.Hostname = r.Hostname;
    s->UserList.push_back(a, u);
  }
  setDdlStatement(out, s);
}

void NewTableToTableList(Parser& p, yySymType& out, const yySymType* list, const yySymType& from,
                         const yySymType& to) {
  common::Arena& a = p.GetArena();
  auto* c = list ? NodeIn<ast::RenameTableStmt>(*list) : a.New<ast::RenameTableStmt>();
  auto* t = a.New<ast::TableToTable>();
  t->OldTable = NodeIn<common::ast::TableName>(from);
  t->NewTable = NodeIn<common::ast::TableName>(to);
  c->TableToTables.push_back(a, t);
  reset(out);
  out.item = ItemOf(c);
}

void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& list) {
  (void)p;
  setDdlStatement(out, NodeIn<ast::RenameTableStmt>(list));
}

void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& table) {
  auto* s = p.GetArena().New<ast::TruncateTableStmt>();
  s->Table = NodeIn<common::ast::TableName>(table);
  setDdlStatement(out, s);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
