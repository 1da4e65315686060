#include "mysql_parser/oracle_parser/builders_admin.h"

#include <cstdint>
#include <string_view>
#include <variant>

#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/lexer/cells.h"
#include "common/model/model.h"
#include "common/valueop/datum.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using core::dyn_cast;

namespace {

constexpr auto adminStatement = &MysqlUtility::setStatement;
constexpr auto adminNumberIn = &MysqlUtility::numberIn;

// The FIELDS or LINES clause travels in a bare INTO OUTFILE option.
ast::SelectIntoOption* clauseCarrier(Parser& p, yySymType& out) {
  auto* c = p.GetArena().New<ast::SelectIntoOption>();
  reset(out);
  out.item = ItemOf(c);
  return c;
}

void applyFieldItem(ast::FieldsClause& f, const yySymType& item) {
  std::string_view v = item.ident;
  uint8_t first = v.empty() ? 0 : static_cast<uint8_t>(v.front());
  switch (adminNumberIn(item)) {
    case Terminated:
      f.Terminated = v;
      break;
    case Enclosed:
      f.Enclosed = first;
      if (item.boolean) f.OptEnclosed = true;
      break;
    case Escaped:
      f.Escaped = first;
      break;
  }
}

}  // namespace

core::List<ast::TableOptimizerHint*> MysqlUtilityTree::HintsIn(const yySymType& v) {
  // TableOptimizerHints carries its list in a bare query block.
  auto* carrier = v.statement ? dyn_cast<ast::SelectStmt>(v.statement) : nullptr;
  return carrier ? carrier->TableHints : core::List<ast::TableOptimizerHint*>{};
}

// ---- SHOW and FLUSH ----

void NewShowTables(Parser& p, yySymType& out, const yySymType& full, const yySymType& db,
                   const yySymType& where) {
  auto* s = p.GetArena().New<ast::ShowStmt>();
  s->Tp = ast::ShowTables;
  s->Full = flagOf(full);
  s->DBName = db.ident;
  s->Where = where.expr;
  adminStatement(out, s);
}

void NewFlushPrivileges(Parser& p, yySymType& out) {
  auto* s = p.GetArena().New<ast::FlushStmt>();
  s->Tp = ast::FlushPrivileges;
  adminStatement(out, s);
}

// ---- LOCK TABLES ----

void NewTableLock(Parser& p, yySymType& out, const yySymType& table, const yySymType& type) {
  common::Arena& a = p.GetArena();
  auto* lock = a.New<ast::TableLock>();
  lock->Table = NodeIn<core::TableName>(table);
  lock->Type = static_cast<ast::TableLockType>(adminNumberIn(type));
  auto* c = a.New<ast::LockTablesStmt>();
  c->TableLocks.push_back(a, lock);
  reset(out);
  out.item = ItemOf(c);
}

void AppendTableLock(Parser& p, yySymType& out, const yySymType& list, const yySymType& lock) {
  auto* c = NodeIn<ast::LockTablesStmt>(list);
  for (ast::TableLock* l : NodeIn<ast::LockTablesStmt>(lock)->TableLocks) {
    c->TableLocks.push_back(p.GetArena(), l);
  }
  reset(out);
  out.item = ItemOf(c);
}

void NewLockTablesStmt(Parser& p, yySymType& out, const yySymType& locks) {
  auto* s = p.GetArena().New<ast::LockTablesStmt>();
  s->TableLocks = NodeIn<ast::LockTablesStmt>(locks)->TableLocks;
  adminStatement(out, s);
}

// ---- FIELDS and LINES of INTO OUTFILE ----

void ByteLiteralText(yySymType& out, const yySymType& lit) {
  std::string_view bytes;
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, common::valueop::HexLiteral> ||
                      std::is_same_v<V, common::valueop::BitLiteral> ||
                      std::is_same_v<V, common::valueop::BinaryLiteral>) {
          bytes = v.ToString();
        }
      },
      lit.item.v);
  reset(out);
  out.ident = bytes;
}

bool NewFieldItem(Parser& p, yySymType& out, FieldItemType type, const yySymType& value,
                  bool optEnclosed) {
  std::string_view v = value.ident;
  if (type != Terminated && v.size() > 1) {
    p.Lexer().AppendError(ErrWrongFieldTerminators.GenWithStackByArgs());
    return false;
  }
  reset(out);
  out.item = int64_t{type};
  out.ident = v;
  out.boolean = optEnclosed;
  return true;
}

void NewFields(Parser& p, yySymType& out, const yySymType* item) {
  yySymType first = item ? *item : yySymType{};
  ast::SelectIntoOption* c = clauseCarrier(p, out);
  c->FieldsInfo = p.GetArena().New<ast::FieldsClause>();
  if (item != nullptr) applyFieldItem(*c->FieldsInfo, first);
}

void AppendFieldItem(yySymType& out, const yySymType& list, const yySymType& item) {
  auto* c = NodeIn<ast::SelectIntoOption>(list);
  applyFieldItem(*c->FieldsInfo, item);
  reset(out);
  out.item = ItemOf(c);
}

void NewLines(Parser& p, yySymType& out, const yySymType* starting, const yySymType* terminated) {
  std::string_view start = starting ? starting->ident : std::string_view{};
  std::string_view end = terminated ? terminated->ident : std::string_view{};
  ast::SelectIntoOption* c = clauseCarrier(p, out);
  c->LinesInfo = p.GetArena().New<ast::LinesClause>();
  if (starting != nullptr) c->LinesInfo->Starting = start;
  if (terminated != nullptr) c->LinesInfo->Terminated = end;
}

void NewIntoOutfile(Parser& p, yySymType& out, const yySymType& file, const yySymType& fields,
                    const yySymType& lines) {
  auto* o = p.GetArena().New<ast::SelectIntoOption>();
  o->Tp = ast::SelectIntoOutfile;
  o->FileName = file.ident;
  if (auto* f = NodeIn<ast::SelectIntoOption>(fields)) o->FieldsInfo = f->FieldsInfo;
  if (auto* l = NodeIn<ast::SelectIntoOption>(lines)) o->LinesInfo = l->LinesInfo;
  reset(out);
  out.item = ItemOf(o);
}

}  // namespace quorin::mysql_parser::oracle_parser

template struct quorin::common::lexer::UtilityBuilders<
    quorin::mysql_parser::oracle_parser::MysqlUtilityTree,
    quorin::mysql_parser::oracle_parser::Parser>;
