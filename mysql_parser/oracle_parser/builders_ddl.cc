#include "mysql_parser/oracle_parser/builders_ddl.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/errors/coded_error.h"
#include "common/lexer/cells.h"
#include "common/lexer/ddl_actions.h"
#include "common/lexer/grammar_actions.h"
#include "common/textutil/utf8.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/partition.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {

using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::NumIn;
using common::lexer::reset;
using common::lexer::SetNode;
using common::lexer::UnsignedIn;
using core::dyn_cast;

namespace {

constexpr std::string_view kLikeNeedsPlainTable = "只支持创建普通表";

}  // namespace

// The hints of a hint-comment cell, carried in a bare query block.
core::List<ast::TableOptimizerHint*> DdlTraits::HintsIn(const yySymType& hints) {
  auto* carrier = hints.statement ? dyn_cast<ast::SelectStmt>(hints.statement) : nullptr;
  return carrier ? carrier->TableHints() : core::List<ast::TableOptimizerHint*>{};
}

// ---- index options ----

void SetIndexNameType(Parser& p, yySymType& out, const yySymType& name, const yySymType* type) {
  auto* n = NodeIn<Ddl::KeyCarrier>(name);
  if (type != nullptr) {
    // The type rides in an option of the bare name carrier.
    n->Option = p.GetArena().New<ast::IndexOption>();
    n->Option->Tp = static_cast<common::model::IndexType>(NumIn(*type));
  }
  SetNode(out, n);
}

void NewIndexNameOpt(Parser& p, yySymType& out, const yySymType* name) {
  reset(out);
  if (name != nullptr) {
    out.ident = name->ident;
    out.doubleQuoted = name->doubleQuoted;
    out.item = true;
  }
  (void)p;
}

// ---- column definitions ----

void NewConstraintName(yySymType& out, const yySymType& name) {
  std::string_view text = name.ident;
  reset(out);
  out.ident = text;
  out.item = true;
}

// ---- constraints and references ----

void NewKeyConstraint(Parser& p, yySymType& out, ast::ConstraintType tp,
                      const yySymType* ifNotExists, const yySymType* nameType,
                      const yySymType& keys, const yySymType& options, bool withType) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = tp;
  if (ifNotExists != nullptr) c->IfNotExists = flagOf(*ifNotExists);
  c->Keys = Ddl::keysIn(keys);
  c->Option = NodeIn<ast::IndexOption>(options);
  if (nameType != nullptr) {
    auto* n = NodeIn<Ddl::KeyCarrier>(*nameType);
    c->Name = n->Name;
    c->IsEmptyIndex = n->IsEmptyIndex;
    if (withType && n->Option != nullptr) {
      if (c->Option == nullptr) c->Option = p.GetArena().New<ast::IndexOption>();
      c->Option->Tp = n->Option->Tp;
    }
  }
  SetNode(out, c);
}

void NewForeignKey(Parser& p, yySymType& out, const yySymType& keys, const yySymType& refer,
                   const yySymType& options) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = ast::ConstraintForeignKey;
  c->Keys = Ddl::keysIn(keys);
  c->Refer = NodeIn<ast::ReferenceDef>(refer);
  c->Option = NodeIn<ast::IndexOption>(options);
  SetNode(out, c);
}

void NewStateOption(Parser& p, yySymType& out, const yySymType& state) {
  Ddl::NewIndexOption(p, out, IndexOptionPart::State, state);
}

void NewReferAction(Parser& p, yySymType& out, bool onDelete, const yySymType& opt) {
  auto rule = static_cast<common::model::ReferOptionType>(NumIn(opt));
  if (onDelete) {
    auto* o = p.GetArena().New<ast::OnDeleteOpt>();
    o->ReferOpt = rule;
    SetNode(out, o);
  } else {
    auto* o = p.GetArena().New<ast::OnUpdateOpt>();
    o->ReferOpt = rule;
    SetNode(out, o);
  }
}

void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate) {
  // The pair rides in a bare reference.
  auto* r = p.GetArena().New<ast::ReferenceDef>();
  r->OnDelete =
      onDelete ? NodeIn<ast::OnDeleteOpt>(*onDelete) : p.GetArena().New<ast::OnDeleteOpt>();
  r->OnUpdate =
      onUpdate ? NodeIn<ast::OnUpdateOpt>(*onUpdate) : p.GetArena().New<ast::OnUpdateOpt>();
  SetNode(out, r);
}

// ---- CREATE TABLE ----

void CompleteCreateTable(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                         const yySymType& ifNotExists, const yySymType& table,
                         const yySymType& elems, const yySymType& onCommit,
                         const yySymType& options, const yySymType& partition,
                         const yySymType& duplicate, const yySymType& select) {
  auto* s = p.GetArena().New<ast::CreateTableStmt>();
  if (auto* c = NodeIn<Ddl::ElementCarrier>(elems)) {
    s->Cols = c->Cols;
    s->Constraints = c->Constraints;
  }
  Ddl::FillCreateTable(p, s, hints, temp, ifNotExists, table, onCommit, options, partition, select);
  s->OnDuplicate = static_cast<ast::OnDuplicateKeyHandlingType>(NumIn(duplicate));
  Ddl::setStatement(out, s);
}

void NewCreateTableLike(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& like) {
  auto kw = static_cast<ast::TemporaryKeyword>(NumIn(temp));
  if (kw != ast::TemporaryNone) p.Lexer().AppendError(p.Lexer().Errorf(kLikeNeedsPlainTable));
  auto* s = p.GetArena().New<ast::CreateTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  s->ReferTable = NodeIn<core::TableName>(like);
  s->IfNotExists = flagOf(ifNotExists);
  s->TemporaryKeyword = kw;
  reset(out);
  out.statement = s;
}

// ---- table options ----

bool EncryptionOf(Parser& p, yySymType& out, const yySymType& str) {
  return common::lexer::EncryptionValueOf(p, out, str);
}

// ---- ALTER TABLE and RENAME ----

namespace {

core::List<ast::ColumnDef*> ddlOneColumn(Parser& p, const yySymType& col) {
  core::List<ast::ColumnDef*> cols;
  cols.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  return cols;
}

}  // namespace

void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists, const yySymType& col,
                      const yySymType& position) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableAddColumns);
  s->IfNotExists = flagOf(ifNotExists);
  s->NewColumns = ddlOneColumn(p, col);
  s->Position = p.Target().MysqlAddColumnKeepsPosition ? NodeIn<ast::ColumnPosition>(position)
                                                       : Ddl::noPosition(p);
  SetNode(out, s);
}

void NewColumnSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                   const yySymType* old, const yySymType& col, const yySymType& position) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, tp);
  s->IfExists = flagOf(ifExists);
  if (old != nullptr) s->OldColumnName = Ddl::columnIn(*old);
  s->NewColumns = ddlOneColumn(p, col);
  s->Position = NodeIn<ast::ColumnPosition>(position);
  SetNode(out, s);
}

void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                     const yySymType* ifNotExists, const yySymType& elems) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, tp);
  if (ifNotExists != nullptr) s->IfNotExists = flagOf(*ifNotExists);
  if (auto* c = NodeIn<Ddl::ElementCarrier>(elems)) {
    s->NewColumns = c->Cols;
    s->NewConstraints = c->Constraints;
  }
  if (tp == ast::AlterTableModifyColumn) s->Position = Ddl::noPosition(p);
  SetNode(out, s);
}

void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableAddPartitions);
  if (auto* d = NodeIn<ast::PartitionOptions>(defs)) s->PartDefinitions = d->Definitions;
  SetNode(out, s);
}

void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType& names, const yySymType* updateIndex) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, tp);
  if (NodeIn<ast::TableSource>(names) != nullptr) {
    s->PartitionNames = Ddl::namesIn(names);
  } else {
    s->OnAllPartitions = true;
  }
  if (updateIndex != nullptr) {
    s->UpdateIndexType = static_cast<common::model::UpdateIndexType>(NumIn(*updateIndex));
  }
  SetNode(out, s);
}

void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& validation) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableExchangePartition);
  s->PartitionNames.push_back(p.GetArena(),
                              common::NewCIStrProWithoutDoubleQuoted(p.GetArena(), name.ident));
  s->NewTable = NodeIn<core::TableName>(table);
  s->WithValidation = flagOf(validation);
  SetNode(out, s);
}

void NewRenameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& from,
                   const yySymType& to) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, tp);
  s->OldColumnName = Ddl::columnNamed(p, from);
  s->NewColumnName = Ddl::columnNamed(p, to);
  SetNode(out, s);
}

void NewRenameIndexSpec(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& from,
                        const yySymType& to) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableRenameIndex);
  s->IfExists = flagOf(ifExists);
  s->FromKey = common::NewCIStr(p.GetArena(), from.ident);
  s->ToKey = common::NewCIStr(p.GetArena(), to.ident);
  SetNode(out, s);
}

void NewConvertToSpec(Parser& p, yySymType& out, const yySymType& charset,
                      const yySymType& collate) {
  common::Arena& a = p.GetArena();
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableOption);
  auto* cs = a.New<ast::TableOption>();
  cs->Tp = ast::TableOptionCharset;
  cs->StrValue = charset.ident;
  cs->UintValue = ast::TableOptionCharsetWithConvertTo;
  s->Options.push_back(a, cs);
  if (!collate.ident.empty()) {
    auto* co = a.New<ast::TableOption>();
    co->Tp = ast::TableOptionCollate;
    co->StrValue = collate.ident;
    s->Options.push_back(a, co);
  }
  SetNode(out, s);
}

void NewColumnPosition(Parser& p, yySymType& out, ast::ColumnPositionType tp,
                       const yySymType* col) {
  ast::ColumnPosition* pos = Ddl::noPosition(p);
  pos->Tp = tp;
  if (col != nullptr) pos->RelativeColumn = Ddl::columnIn(*col);
  SetNode(out, pos);
}

void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& from,
                        const yySymType& to) {
  auto* s = p.GetArena().New<ast::RenameTableStmt>();
  s->OldName = Ddl::nameOf(p, from);
  s->NewName = Ddl::nameOf(p, to);
  s->TableHints = DdlTraits::HintsIn(hints);
  Ddl::setStatement(out, s);
}

// ---- DROP, CREATE DATABASE and OPTIMIZE TABLE ----

namespace {

core::List<core::TableName*> ddlTablesIn(const yySymType& v) {
  auto* c = NodeIn<ast::DeleteTableList>(v);
  return c ? c->Tables : core::List<core::TableName*>{};
}

// Database options ride in a bare CREATE DATABASE.
using DatabaseOptionCarrier = ast::CreateDatabaseStmt;

}  // namespace

void NewDropDatabaseStmt(Parser& p, yySymType& out, bool isSchema, const yySymType& ifExists,
                         const yySymType& name) {
  auto* s = p.GetArena().New<ast::DropDatabaseStmt>();
  s->IfExists = flagOf(ifExists);
  s->Name = common::NewCIStr(p.GetArena(), name.ident);
  s->IfSchema = isSchema;
  Ddl::setStatement(out, s);
}

void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* schema,
                      const yySymType& name, bool ifExists, const yySymType* table) {
  ast::DropIndexStmt* s = Ddl::dropIndex(p, hints, schema, name);
  s->IfExists = ifExists;
  if (table != nullptr) s->Table = NodeIn<core::TableName>(*table);
  Ddl::setStatement(out, s);
}

void NewDropTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ifExists,
                      const yySymType& tables, const yySymType& cascade, const yySymType& purge) {
  auto* s = p.GetArena().New<ast::DropTableStmt>();
  s->IfExists = flagOf(ifExists);
  s->Tables = ddlTablesIn(tables);
  s->IsCascadeConstraints = flagOf(cascade);
  s->IsPurge = flagOf(purge);
  s->TableHints = DdlTraits::HintsIn(hints);
  Ddl::setStatement(out, s);
}

void NewDropViewStmt(Parser& p, yySymType& out, const yySymType& views, const yySymType& cascade) {
  auto* s = p.GetArena().New<ast::DropTableStmt>();
  s->Tables = ddlTablesIn(views);
  s->IsView = true;
  s->IsCascadeConstraints = flagOf(cascade);
  Ddl::setStatement(out, s);
}

void NewCreateDatabaseStmt(Parser& p, yySymType& out, const yySymType& orReplace, bool isSchema,
                           const yySymType& ifNotExists, const yySymType& name,
                           const yySymType& options) {
  auto* s = p.GetArena().New<ast::CreateDatabaseStmt>();
  s->OrReplace = flagOf(orReplace);
  s->IfNotExists = flagOf(ifNotExists);
  s->Name = common::NewCIStr(p.GetArena(), name.ident);
  if (auto* c = NodeIn<DatabaseOptionCarrier>(options)) s->Options = c->Options;
  s->IfSchema = isSchema;
  Ddl::setStatement(out, s);
}

void NewDatabaseOption(Parser& p, yySymType& out, ast::DatabaseOptionType tp,
                       const yySymType& value) {
  auto* c = p.GetArena().New<DatabaseOptionCarrier>();
  auto* o = p.GetArena().New<ast::DatabaseOption>();
  o->Tp = tp;
  o->Value = value.ident;
  c->Options.push_back(p.GetArena(), o);
  SetNode(out, c);
}

void NewDatabaseOptionList(Parser& p, yySymType& out, const yySymType* first) {
  if (first != nullptr) {
    out.item = first->item;
    return;
  }
  SetNode(out, p.GetArena().New<DatabaseOptionCarrier>());
}

void AppendDatabaseOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  NodeIn<DatabaseOptionCarrier>(list)->Options.push_back(
      p.GetArena(), NodeIn<DatabaseOptionCarrier>(opt)->Options[0]);
  out.item = list.item;
}

void NewOptimizeTableStmt(Parser& p, yySymType& out, const yySymType& tables) {
  auto* s = p.GetArena().New<ast::OptimizeTableStmt>();
  s->TableNames = ddlTablesIn(tables);
  Ddl::setStatement(out, s);
}

// ---- partitioning ----

bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what) {
  return Partitions::Count(p, out, num, what, *ast::ErrNoParts.Get<common::errors::Error>());
}

void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options) {
  Partitions::NewSubPartition(p, out, name, Ddl::tableOptionsIn(options));
}

}  // namespace quorin::mysql_parser::oracle_parser
