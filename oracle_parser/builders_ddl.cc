#include "oracle_parser/builders_ddl.h"

#include <variant>

#include "common/ast/column.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/charset/charset.h"
#include "common/errors/coded_error.h"
#include "oracle_parser/builders_dml.h"
#include "oracle_parser/cells.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

common::ast::List<ast::TableOptimizerHint*> DdlTraits::HintsIn(const yySymType& v) {
  return oracle_parser::HintsIn(v);
}

namespace {

constexpr std::string_view kUnionIgnored = "UNION option 子句已被解析但所有存储引擎都将其忽略。";

// Carriers of the lists only this grammar builds.
using NameCarrier = ast::AlterTableSpec;  // PartitionNames
// Definitions: partition definitions, or one definition carrying a value
// clause or subpartitions.
using DefinitionCarrier = ast::PartitionOptions;

}  // namespace

// ---- index options and constraint state ----

void AppendConstraintState(Parser& p, yySymType& out, const yySymType& list,
                           const yySymType& state) {
  yySymType opt;
  Ddl::NewIndexOption(p, opt, IndexOptionPart::State, state);
  Ddl::MergeIndexOption(out, list, opt);
}

void NovalidateState(yySymType& out) {
  reset(out);
  out.item = int64_t{ast::ConstraintDisbilityNovalidate};
}

void NewColumnState(Parser& p, yySymType& out, const yySymType& state) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Disbility = static_cast<ast::ConstraintDisbility>(NumIn(state));
  SetNode(out, o);
}

bool CollationNameOf(Parser& p, yySymType& out, const yySymType& name) {
  auto [c, err] = common::charset::GetCollationByName(name.ident);
  if (c == nullptr || err) {
    p.Lexer().AppendError(err ? err : ErrSyntax.GenWithStackByArgs());
    return false;
  }
  reset(out);
  out.ident = c->Name;
  return true;
}

// ---- constraints and references ----

void NewConstraint(Parser& p, yySymType& out, ast::ConstraintType tp, const yySymType* ifNotExists,
                   const yySymType* name, const yySymType& keys, const yySymType& options) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = tp;
  if (ifNotExists != nullptr) c->IfNotExists = flagOf(*ifNotExists);
  if (name != nullptr) {
    if (auto* n = NodeIn<ast::Constraint>(*name)) {
      c->Name = n->Name;
      c->IsEmptyIndex = n->IsEmptyIndex;
    }
  }
  c->Keys = Ddl::keysIn(keys);
  c->Option = NodeIn<ast::IndexOption>(options);
  SetNode(out, c);
}

void SetConstraintRefer(yySymType& out, const yySymType& refer) {
  NodeIn<ast::Constraint>(out)->Refer = NodeIn<ast::ReferenceDef>(refer);
}

void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate) {
  common::Arena& a = p.GetArena();
  auto* pair = a.New<ast::ReferenceDef>();
  pair->OnDelete = a.New<ast::OnDeleteOpt>();
  pair->OnUpdate = a.New<ast::OnUpdateOpt>();
  if (onDelete != nullptr) {
    pair->OnDelete->ReferOpt = static_cast<common::model::ReferOptionType>(NumIn(*onDelete));
  }
  if (onUpdate != nullptr) {
    pair->OnUpdate->ReferOpt = static_cast<common::model::ReferOptionType>(NumIn(*onUpdate));
  }
  SetNode(out, pair);
}

// ---- CREATE TABLE ----

void NewUnionOption(Parser& p, yySymType& out, const yySymType& tables) {
  auto* o = p.GetArena().New<ast::TableOption>();
  o->Tp = ast::TableOptionUnion;
  if (auto* l = NodeIn<ast::DeleteTableList>(tables)) o->TableNames = l->Tables;
  p.Lexer().AppendError(p.Lexer().Errorf(kUnionIgnored));
  lastErrorAsWarn(p);
  SetNode(out, o);
}

void NewCreateTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& elements, const yySymType& onCommit,
                        const yySymType& options, const yySymType& partition,
                        const yySymType& select) {
  // The element carrier becomes the statement.
  auto* s = NodeIn<Ddl::ElementCarrier>(elements);
  Ddl::FillCreateTable(p, s, hints, temp, ifNotExists, table, onCommit, options, partition, select);
  Ddl::setStatement(out, s);
}

// ---- partitioning ----

bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what) {
  return Partitions::Count(p, out, num, what, *ast::ErrNoParts.Get<common::errors::Error>());
}

void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options) {
  Partitions::NewSubPartition(p, out, name, Ddl::tableOptionsIn(options));
}

// ---- ALTER TABLE ----

void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                      const yySymType& col) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableAddColumns);
  s->IfNotExists = flagOf(ifNotExists);
  s->NewColumns.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  s->Position = Ddl::noPosition(p);
  SetNode(out, s);
}

void NewChangeColumnSpec(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name, const yySymType& col) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableChangeColumn);
  s->IfExists = flagOf(ifExists);
  s->OldColumnName = Ddl::columnIn(name);
  s->NewColumns.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  SetNode(out, s);
}

void NewModifyColumnSpec(Parser& p, yySymType& out, const yySymType& col) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableModifyColumn);
  s->NewColumns.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  s->Position = Ddl::noPosition(p);
  SetNode(out, s);
}

void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& elements,
                     bool position) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, tp);
  auto* c = NodeIn<Ddl::ElementCarrier>(elements);
  s->NewColumns = c->Cols;
  s->NewConstraints = c->Constraints;
  if (position) s->Position = Ddl::noPosition(p);
  SetNode(out, s);
}

void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableAddPartitions);
  if (auto* d = NodeIn<DefinitionCarrier>(defs)) {
    s->PartDefinitions = d->Definitions;
    s->PartDefinitionsPresent = true;
  }
  SetNode(out, s);
}

void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType* names, const yySymType* updateIndex) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, tp);
  if (auto* c = names ? NodeIn<NameCarrier>(*names) : nullptr) {
    s->PartitionNames = c->PartitionNames;
  } else if (names != nullptr && flagOf(*names)) {
    s->OnAllPartitions = true;
  }
  if (updateIndex != nullptr) {
    s->UpdateIndexType = static_cast<ast::UpdateIndexType>(NumIn(*updateIndex));
  }
  SetNode(out, s);
}

void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& withValidation) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, ast::AlterTableExchangePartition);
  s->PartitionNames.push_back(p.GetArena(), Ddl::nameOf(p, name));
  s->NewTable = NodeIn<core::TableName>(table);
  s->WithValidation = flagOf(withValidation);
  SetNode(out, s);
}

void NewRenameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& from,
                   const yySymType& to) {
  ast::AlterTableSpec* s = Ddl::newSpec(p, tp);
  if (tp == ast::AlterTableRenameIndex) {
    s->FromKey = common::CIStrIn(p.GetArena(), from.ident);
    s->ToKey = common::CIStrIn(p.GetArena(), to.ident);
  } else {
    s->OldColumnName = Ddl::columnNamed(p, from);
    s->NewColumnName = Ddl::columnNamed(p, to);
  }
  SetNode(out, s);
}

void NewPartitionNameList(Parser& p, yySymType& out, const yySymType& name) {
  auto* c = p.GetArena().New<NameCarrier>();
  c->PartitionNames.push_back(p.GetArena(), Ddl::nameOf(p, name));
  SetNode(out, c);
}

void AppendPartitionName(Parser& p, yySymType& out, const yySymType& list, const yySymType& name) {
  NodeIn<NameCarrier>(list)->PartitionNames.push_back(p.GetArena(), Ddl::nameOf(p, name));
  out.item = list.item;
}

// ---- DROP ----

void NewDropTableStmt(Parser& p, yySymType& out, const yySymType* hints, const yySymType& ifExists,
                      const yySymType& table, bool view, const yySymType& cascade,
                      const yySymType& purge) {
  auto* s = p.GetArena().New<ast::DropTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  s->IsView = view;
  s->IfExists = flagOf(ifExists);
  s->IsCascadeConstraints = flagOf(cascade);
  s->IsPurge = flagOf(purge);
  if (hints != nullptr) s->TableHints = HintsIn(*hints);
  Ddl::setStatement(out, s);
}

}  // namespace quorin::oracle_parser
