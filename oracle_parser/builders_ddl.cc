#include "oracle_parser/builders_ddl.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/charset/charset.h"
#include "common/errors/coded_error.h"
#include "common/textutil/utf8.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/partition.h"
#include "oracle_parser/builders_dml.h"
#include "oracle_parser/cells.h"
#include "oracle_parser/errors.h"
#include "oracle_parser/helpers.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {

namespace core = common::ast;
using core::dyn_cast;
using core::ExprNode;

namespace {

constexpr std::string_view kSetDefaultIgnored =
    "SET DEFAULT 子句已被解析但所有存储引擎都将其忽略。";
constexpr std::string_view kUnionIgnored = "UNION option 子句已被解析但所有存储引擎都将其忽略。";
constexpr std::string_view kOnCommitNeedsGlobal =
    "GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须同时出现";

// The state of ENABLE or DISABLE followed by NOVALIDATE; otherwise the later one.
ast::ConstraintDisbility MergeConstraintState(ast::ConstraintDisbility to,
                                              ast::ConstraintDisbility from) {
  if (from == ast::ConstraintDisbilityNovalidate) {
    if (to == ast::ConstraintDisbilityEnable) return ast::ConstraintDisbilityEnableNovalidate;
    if (to == ast::ConstraintDisbilityDisable) return ast::ConstraintDisbilityDisableNovalidate;
  }
  return from == ast::ConstraintDisbilityDefault ? to : from;
}

int64_t numIn(const yySymType& v) {
  if (const auto* i = std::get_if<int64_t>(&v.item.v)) return *i;
  if (const auto* u = std::get_if<uint64_t>(&v.item.v)) return static_cast<int64_t>(*u);
  return 0;
}

uint64_t unsignedIn(const yySymType& v) {
  if (const auto* u = std::get_if<uint64_t>(&v.item.v)) return *u;
  if (const auto* i = std::get_if<int64_t>(&v.item.v)) return static_cast<uint64_t>(*i);
  return 0;
}

common::CIStrPro ddlNameOf(Parser& p, const yySymType& id) {
  return common::NewCIStrPro(p.GetArena(), id.ident, id.doubleQuoted);
}

core::ColumnName* columnIn(const yySymType& v) {
  auto* e = dyn_cast<core::ColumnNameExpr>(v.expr);
  return e ? e->Name : nullptr;
}

// A column list (column references in a row).
core::List<core::ColumnName*> ddlColumnsIn(Parser& p, const yySymType& v) {
  core::List<core::ColumnName*> out;
  if (auto* r = NodeIn<ast::RowExpr>(v)) {
    for (ExprNode* e : r->Values) {
      if (auto* c = dyn_cast<core::ColumnNameExpr>(e)) out.push_back(p.GetArena(), c->Name);
    }
  }
  return out;
}

core::ColumnName* columnOfName(Parser& p, const yySymType& id) {
  auto* c = p.GetArena().New<core::ColumnName>();
  c->Name = ddlNameOf(p, id);
  return c;
}

void setNode(yySymType& out, const core::Node* n) {
  reset(out);
  out.item = ItemOf(n);
}

void setDdlStatement(yySymType& out, core::StmtNode* s) {
  reset(out);
  out.statement = s;
}

// Carriers of the lists the rules build.
using OptionCarrier = ast::ColumnDef;            // Options: column options
using ElementCarrier = ast::CreateTableStmt;     // Cols, Constraints
using TableOptionCarrier = ast::AlterTableSpec;  // Options
using KeyCarrier = ast::Constraint;              // Keys: index parts
using SpecCarrier = ast::AlterTableStmt;         // Specs
using NameCarrier = ast::AlterTableSpec;         // PartitionNames
// Definitions: partition definitions, or one definition carrying a value
// clause or subpartitions.
using DefinitionCarrier = ast::PartitionOptions;

DefinitionCarrier* carrierOf(Parser& p, ast::PartitionDefinition* d) {
  auto* c = p.GetArena().New<DefinitionCarrier>();
  c->Definitions.push_back(p.GetArena(), d);
  return c;
}

ast::PartitionDefinition* definitionIn(const yySymType& v) {
  auto* c = NodeIn<DefinitionCarrier>(v);
  return c && !c->Definitions.empty() ? c->Definitions[0] : nullptr;
}

core::List<ast::TableOption*> tableOptionsIn(const yySymType& v) {
  auto* c = NodeIn<TableOptionCarrier>(v);
  return c ? c->Options : core::List<ast::TableOption*>{};
}

core::List<ast::IndexPartSpecification*> keysIn(const yySymType& v) {
  auto* c = NodeIn<KeyCarrier>(v);
  return c ? c->Keys : core::List<ast::IndexPartSpecification*>{};
}

ast::AlterTableSpec* newSpec(Parser& p, ast::AlterTableType tp) {
  auto* s = p.GetArena().New<ast::AlterTableSpec>();
  s->Tp = tp;
  return s;
}

ast::ColumnPosition* noPosition(Parser& p) { return p.GetArena().New<ast::ColumnPosition>(); }

// The constraint name a CONSTRAINT name clause carries (flagged when written).
// The column options that are constraints, which a state may follow.
bool takesState(ast::ColumnOptionType tp) {
  switch (tp) {
    case ast::ColumnOptionNotNull:
    case ast::ColumnOptionNull:
    case ast::ColumnOptionPrimaryKey:
    case ast::ColumnOptionUniqKey:
    case ast::ColumnOptionCheck:
    case ast::ColumnOptionReference:
      return true;
    default:
      return false;
  }
}

const std::string_view* constraintName(const yySymType* cons) {
  return cons != nullptr && flagOf(*cons) ? &cons->ident : nullptr;
}

}  // namespace

// ---- index options and constraint state ----

void NewIndexName(Parser& p, yySymType& out, const yySymType* name) {
  // Carried in a bare constraint: its name and whether a written name is empty.
  auto* n = p.GetArena().New<ast::Constraint>();
  if (name != nullptr) {
    n->Name = name->ident;
    n->IsEmptyIndex = name->ident.empty();
  }
  setNode(out, n);
}

void NewIndexOption(Parser& p, yySymType& out, IndexOptionPart part, const yySymType& v) {
  auto* o = p.GetArena().New<ast::IndexOption>();
  switch (part) {
    case IndexOptionPart::Type:
      o->Tp = static_cast<common::model::IndexType>(numIn(v));
      break;
    case IndexOptionPart::Name:
      if (!v.ident.empty()) o->IndexName = ddlNameOf(p, v);
      break;
    case IndexOptionPart::Comment:
      o->Comment = v.ident;
      break;
    case IndexOptionPart::Visibility:
      o->Visibility = static_cast<ast::IndexVisibility>(numIn(v));
      break;
    case IndexOptionPart::State:
      o->Disbility = static_cast<ast::ConstraintDisbility>(numIn(v));
      break;
  }
  setNode(out, o);
}

void AppendConstraintState(Parser& p, yySymType& out, const yySymType& list,
                           const yySymType& state) {
  yySymType opt;
  NewIndexOption(p, opt, IndexOptionPart::State, state);
  MergeIndexOption(out, list, opt);
}

void MergeIndexOption(yySymType& out, const yySymType& list, const yySymType& opt) {
  auto* to = NodeIn<ast::IndexOption>(list);
  auto* from = NodeIn<ast::IndexOption>(opt);
  if (to == nullptr) {
    setNode(out, from);
    return;
  }
  if (!from->Comment.empty()) {
    to->Comment = from->Comment;
  } else if (from->Tp != common::model::IndexTypeInvalid) {
    to->Tp = from->Tp;
  } else if (from->KeyBlockSize != 0) {
    to->KeyBlockSize = from->KeyBlockSize;
  } else if (from->Visibility != ast::IndexVisibilityDefault) {
    to->Visibility = from->Visibility;
  } else if (from->Disbility != ast::ConstraintDisbilityDefault) {
    to->Disbility = MergeConstraintState(to->Disbility, from->Disbility);
  } else if (from->PrimaryKeyTp != common::model::PrimaryKeyTypeDefault) {
    to->PrimaryKeyTp = from->PrimaryKeyTp;
  }
  // A USING INDEX name is not lost when another option came first.
  if (!from->IndexName.O.empty()) to->IndexName = from->IndexName;
  setNode(out, to);
}

void NovalidateState(yySymType& out) {
  reset(out);
  out.item = int64_t{ast::ConstraintDisbilityNovalidate};
}

// ---- column definitions ----

void NewColumnDef(Parser& p, yySymType& out, const yySymType& name, const yySymType* type,
                  const yySymType& options) {
  auto* d = p.GetArena().New<ast::ColumnDef>();
  d->Name = columnIn(name);
  if (type != nullptr) d->Tp = type->fieldType;
  if (auto* c = NodeIn<OptionCarrier>(options)) d->Options = c->Options;
  setNode(out, d);
}

void NewColumnOptionList(Parser& p, yySymType& out, const yySymType* first) {
  auto* c = p.GetArena().New<OptionCarrier>();
  if (first != nullptr) c->Options.push_back(p.GetArena(), NodeIn<ast::ColumnOption>(*first));
  int d = first ? first->depth : 0;
  setNode(out, c);
  out.depth = d;
}

void AppendColumnOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  auto& options = NodeIn<OptionCarrier>(list)->Options;
  auto* o = NodeIn<ast::ColumnOption>(opt);
  // A state belongs to the option before it (NOT NULL DISABLE).
  if (o->Tp == ast::ColumnOptionNoOption && o->Disbility != ast::ConstraintDisbilityDefault &&
      !options.empty() && takesState(options[options.size() - 1]->Tp)) {
    ast::ColumnOption* prev = options[options.size() - 1];
    prev->Disbility = MergeConstraintState(prev->Disbility, o->Disbility);
    out.depth = std::max(list.depth, opt.depth);
    return;
  }
  options.push_back(p.GetArena(), o);
  out.depth = std::max(list.depth, opt.depth);
}

void NewColumnOption(Parser& p, yySymType& out, const yySymType* cons, ast::ColumnOptionType tp,
                     const yySymType* e) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = tp;
  if (e != nullptr) o->Expr = e->expr;
  if (const std::string_view* n = constraintName(cons)) {
    o->ConstraintName = *n;
    o->ConstraintNameQuoted = cons->doubleQuoted;
  }
  int d = e ? e->depth : 0;
  setNode(out, o);
  out.depth = d;
}

void NewColumnComment(Parser& p, yySymType& out, const yySymType& str) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = ast::ColumnOptionComment;
  o->Expr = core::NewValueExpr(p.GetArena(), common::valueop::Value(str.ident), "", "");
  setNode(out, o);
}

void NewColumnState(Parser& p, yySymType& out, const yySymType& state) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Disbility = static_cast<ast::ConstraintDisbility>(numIn(state));
  setNode(out, o);
}

void NewColumnReference(Parser& p, yySymType& out, const yySymType& cons, const yySymType& refer) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = ast::ColumnOptionReference;
  o->Refer = NodeIn<ast::ReferenceDef>(refer);
  if (const std::string_view* n = constraintName(&cons)) {
    o->ConstraintName = *n;
    o->ConstraintNameQuoted = cons.doubleQuoted;
  }
  setNode(out, o);
}

void NewColumnCollate(Parser& p, yySymType& out, const yySymType& name) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = ast::ColumnOptionCollate;
  o->StrValue = name.ident;
  setNode(out, o);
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

void NewNowCall(Parser& p, yySymType& out, std::string_view name, const yySymType* num) {
  common::Arena& a = p.GetArena();
  auto* f = a.New<ast::FuncCallExpr>();
  f->FnName = common::NewCIStr(a, name);
  if (num != nullptr) {
    f->Args.push_back(a, core::NewValueExpr(a, num->item, p.Charset(), p.Collation()));
  }
  reset(out);
  out.expr = f;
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
  c->Keys = keysIn(keys);
  c->Option = NodeIn<ast::IndexOption>(options);
  setNode(out, c);
}

void SetConstraintRefer(yySymType& out, const yySymType& refer) {
  NodeIn<ast::Constraint>(out)->Refer = NodeIn<ast::ReferenceDef>(refer);
}

void NewCheckConstraint(Parser& p, yySymType& out, const yySymType& e, const yySymType& state) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = ast::ConstraintCheck;
  c->Expr = e.expr;
  c->Option = NodeIn<ast::IndexOption>(state);
  setNode(out, c);
}

void NameConstraint(yySymType& out, const yySymType& cons, const yySymType& elem) {
  auto* c = NodeIn<ast::Constraint>(elem);
  if (const std::string_view* n = constraintName(&cons); n != nullptr && c->Name.empty()) {
    c->Name = *n;
    c->NameQuoted = cons.doubleQuoted;
    c->IsEmptyIndex = n->empty();
  }
  setNode(out, c);
}

void NewReferenceDef(Parser& p, yySymType& out, const yySymType& table, const yySymType& cols,
                     const yySymType& actions) {
  auto* r = p.GetArena().New<ast::ReferenceDef>();
  r->Table = NodeIn<core::TableName>(table);
  if (auto* k = NodeIn<KeyCarrier>(cols)) {
    r->IndexPartSpecifications = k->Keys;
    r->IndexPartSpecificationsPresent = true;
  }
  auto* pair = NodeIn<ast::ReferenceDef>(actions);
  r->OnDelete = pair->OnDelete;
  r->OnUpdate = pair->OnUpdate;
  setNode(out, r);
}

void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate) {
  common::Arena& a = p.GetArena();
  auto* pair = a.New<ast::ReferenceDef>();
  pair->OnDelete = a.New<ast::OnDeleteOpt>();
  pair->OnUpdate = a.New<ast::OnUpdateOpt>();
  if (onDelete != nullptr) {
    pair->OnDelete->ReferOpt = static_cast<common::model::ReferOptionType>(numIn(*onDelete));
  }
  if (onUpdate != nullptr) {
    pair->OnUpdate->ReferOpt = static_cast<common::model::ReferOptionType>(numIn(*onUpdate));
  }
  setNode(out, pair);
}

void SetDefaultAction(Parser& p, yySymType& out) {
  p.Lexer().AppendError(p.Lexer().Errorf(kSetDefaultIgnored));
  lastErrorAsWarn(p);
  reset(out);
  out.item = int64_t{common::model::ReferOptionSetDefault};
}

// ---- CREATE INDEX ----

void NewIndexPartList(Parser& p, yySymType& out, const yySymType& part) {
  auto* c = p.GetArena().New<KeyCarrier>();
  c->Keys.push_back(p.GetArena(), NodeIn<ast::IndexPartSpecification>(part));
  int d = part.depth;
  setNode(out, c);
  out.depth = d;
}

void AppendIndexPartList(Parser& p, yySymType& out, const yySymType& list, const yySymType& part) {
  NodeIn<KeyCarrier>(list)->Keys.push_back(p.GetArena(), NodeIn<ast::IndexPartSpecification>(part));
  out.depth = std::max(list.depth, part.depth);
}

void NewIndexPart(Parser& p, yySymType& out, const yySymType* col, const yySymType& len,
                  const yySymType* e, const yySymType& desc) {
  auto* s = p.GetArena().New<ast::IndexPartSpecification>();
  if (col != nullptr) {
    s->Column = columnIn(*col);
    s->Length = static_cast<int>(numIn(len));
  } else {
    s->Expr = e->expr;
  }
  s->Desc = flagOf(desc);
  int d = e ? e->depth : 0;
  setNode(out, s);
  out.depth = d;
}

void NewRelationKeyList(Parser& p, yySymType& out, const yySymType& key) {
  auto* c = p.GetArena().New<ast::IndexRelationClause>();
  c->IndexRelationClauseKeyOpt.push_back(p.GetArena(),
                                         static_cast<ast::IndexRelationClauseKey>(numIn(key)));
  setNode(out, c);
}

void AppendRelationKey(Parser& p, yySymType& out, const yySymType& list, const yySymType& key) {
  NodeIn<ast::IndexRelationClause>(list)->IndexRelationClauseKeyOpt.push_back(
      p.GetArena(), static_cast<ast::IndexRelationClauseKey>(numIn(key)));
  out.item = list.item;
}

void NewTableSpaceOpt(Parser& p, yySymType& out, const yySymType& name) {
  auto* t = p.GetArena().New<ast::TableSpaceOpt>();
  t->Name = ddlNameOf(p, name);
  setNode(out, t);
}

void NewIndexRelation(Parser& p, yySymType& out, const yySymType* before,
                      const yySymType* tableSpace, const yySymType* after) {
  common::Arena& a = p.GetArena();
  auto* c = a.New<ast::IndexRelationClause>();
  for (const yySymType* keys : {before, after}) {
    if (keys == nullptr) continue;
    for (ast::IndexRelationClauseKey k :
         NodeIn<ast::IndexRelationClause>(*keys)->IndexRelationClauseKeyOpt) {
      c->IndexRelationClauseKeyOpt.push_back(a, k);
    }
  }
  if (tableSpace != nullptr) c->TableSpace = NodeIn<ast::TableSpaceOpt>(*tableSpace);
  setNode(out, c);
}

void NewCreateIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& keyType,
                        const yySymType* schema, const yySymType& name, const yySymType& table,
                        const yySymType& alias, const yySymType& parts, const yySymType& relation) {
  auto* s = p.GetArena().New<ast::CreateIndexStmt>();
  s->IndexName = ddlNameOf(p, name);
  if (schema != nullptr) s->Schema = ddlNameOf(p, *schema);
  s->Table = NodeIn<core::TableName>(table);
  if (flagOf(alias)) s->AsName = ddlNameOf(p, alias);
  s->IndexPartSpecifications = keysIn(parts);
  s->KeyType = static_cast<ast::IndexKeyType>(numIn(keyType));
  s->IndexRelationClause = NodeIn<ast::IndexRelationClause>(relation);
  s->TableHints = HintsIn(hints);
  setDdlStatement(out, s);
}

// ---- CREATE TABLE ----

void NewTableElements(Parser& p, yySymType& out) {
  setNode(out, p.GetArena().New<ElementCarrier>());
}

void AppendTableElement(Parser& p, yySymType& out, const yySymType& list, const yySymType& elem) {
  auto* c = NodeIn<ElementCarrier>(list);
  if (auto* col = NodeIn<ast::ColumnDef>(elem)) {
    c->Cols.push_back(p.GetArena(), col);
  } else if (auto* cons = NodeIn<ast::Constraint>(elem)) {
    c->Constraints.push_back(p.GetArena(), cons);
  }
  setNode(out, c);
}

void NewTableOptionList(Parser& p, yySymType& out, const yySymType* first) {
  auto* c = p.GetArena().New<TableOptionCarrier>();
  if (first != nullptr) c->Options.push_back(p.GetArena(), NodeIn<ast::TableOption>(*first));
  setNode(out, c);
}

void AppendTableOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  NodeIn<TableOptionCarrier>(list)->Options.push_back(p.GetArena(), NodeIn<ast::TableOption>(opt));
  out.item = list.item;
}

void NewTableOption(Parser& p, yySymType& out, ast::TableOptionType tp, const yySymType* str,
                    const yySymType* num) {
  auto* o = p.GetArena().New<ast::TableOption>();
  o->Tp = tp;
  if (str != nullptr) o->StrValue = str->ident;
  if (num != nullptr) o->UintValue = unsignedIn(*num);
  setNode(out, o);
}

void SetOptionForce(yySymType& out, const yySymType& force) {
  NodeIn<ast::TableOption>(out)->BoolValue = flagOf(force);
}

void NewAutoIncrementMarker(Parser& p, yySymType& out, const yySymType& force,
                            const yySymType& mark) {
  auto* o = p.GetArena().New<ast::TableOption>();
  o->Tp = ast::TableOptionAutoIncrement;
  o->Value = core::NewParamMarkerExpr(p.GetArena(), mark.offset);
  o->BoolValue = flagOf(force);
  setNode(out, o);
}

void NewUnionOption(Parser& p, yySymType& out, const yySymType& tables) {
  auto* o = p.GetArena().New<ast::TableOption>();
  o->Tp = ast::TableOptionUnion;
  if (auto* l = NodeIn<ast::DeleteTableList>(tables)) o->TableNames = l->Tables;
  p.Lexer().AppendError(p.Lexer().Errorf(kUnionIgnored));
  lastErrorAsWarn(p);
  setNode(out, o);
}

void NewCreateTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& elements, const yySymType& onCommit,
                        const yySymType& options, const yySymType& partition,
                        const yySymType& select) {
  auto* s = NodeIn<ElementCarrier>(elements);
  s->Table = NodeIn<core::TableName>(table);
  s->TemporaryKeyword = static_cast<ast::TemporaryKeyword>(numIn(temp));
  s->Options = tableOptionsIn(options);
  s->IfNotExists = flagOf(ifNotExists);
  if (auto* part = NodeIn<ast::PartitionOptions>(partition)) {
    part->Table = s->Table;
    s->Partition = part;
  }
  s->Select = select.statement;
  if (std::holds_alternative<bool>(onCommit.item.v)) {
    if (s->TemporaryKeyword != ast::TemporaryGlobal) {
      p.Lexer().AppendError(p.Lexer().Errorf(kOnCommitNeedsGlobal));
    } else {
      s->TemporaryOnCommitExist = true;
      s->OnCommitDelete = flagOf(onCommit);
    }
  }
  s->TableHints = HintsIn(hints);
  setDdlStatement(out, s);
}

// ---- partitioning ----

void NewPartitionMethod(Parser& p, yySymType& out, common::model::PartitionType tp,
                        const yySymType* e, const yySymType* interval) {
  auto* m = p.GetArena().New<ast::PartitionMethod>();
  m->Tp = tp;
  if (e != nullptr) m->Expr = e->expr;
  if (interval != nullptr) m->Interval = NodeIn<ast::PartitionInterval>(*interval);
  setNode(out, m);
}

void NewSystemTimeMethod(Parser& p, yySymType& out, const yySymType* e, const yySymType* unit,
                         const yySymType* limit) {
  auto* m = p.GetArena().New<ast::PartitionMethod>();
  m->Tp = common::model::PartitionTypeSystemTime;
  if (e != nullptr) m->Expr = e->expr;
  if (unit != nullptr) m->Unit = static_cast<ast::TimeUnitType>(numIn(*unit));
  if (limit != nullptr) m->Limit = unsignedIn(*limit);
  setNode(out, m);
}

void NewHashMethod(Parser& p, yySymType& out, const yySymType& cols) {
  auto* m = p.GetArena().New<ast::PartitionMethod>();
  m->Tp = common::model::PartitionTypeHash;
  m->ColumnNames = ddlColumnsIn(p, cols);
  setNode(out, m);
}

void NewPartitionInterval(Parser& p, yySymType& out, const yySymType& e, const yySymType& ends,
                          const yySymType& nullPart, const yySymType& maxPart, int end) {
  auto* i = p.GetArena().New<ast::PartitionInterval>();
  i->IntervalExpr.Expr = e.expr;
  i->IntervalExpr.TimeUnit = static_cast<ast::TimeUnitType>(numIn(e));
  if (auto* r = NodeIn<ast::PartitionInterval>(ends)) {
    i->FirstRangeEnd = r->FirstRangeEnd;
    i->LastRangeEnd = r->LastRangeEnd;
  }
  i->NullPart = flagOf(nullPart);
  i->MaxValPart = flagOf(maxPart);
  int from = out.offset;
  std::string_view src = p.Src();
  int to = std::min<int>(std::max(end, from), static_cast<int>(src.size()));
  i->SetText(nullptr, src.substr(from, to - from));
  i->SetOriginTextPosition(from);
  setNode(out, i);
}

void NewRangeEnds(Parser& p, yySymType& out, const yySymType& first, const yySymType& last) {
  auto* r = p.GetArena().New<ast::PartitionInterval>();
  r->FirstRangeEnd = first.expr;
  r->LastRangeEnd = last.expr;
  setNode(out, r);
}

bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what) {
  uint64_t n = unsignedIn(num);
  if (n == 0) {
    p.Lexer().AppendError(ast::ErrNoParts.Get<common::errors::Error>()->GenWithStackByArgs(
        {common::strfmt::Arg(what)}));
    return false;
  }
  reset(out);
  out.item = common::valueop::Value(n);
  return true;
}

void SetMethodNum(yySymType& out, const yySymType& method, const yySymType& num) {
  auto* m = NodeIn<ast::PartitionMethod>(method);
  m->Num = unsignedIn(num);
  setNode(out, m);
}

void NewPartitionDefinitions(Parser&, yySymType& out, const yySymType& def) { out.item = def.item; }

void AppendPartitionDefinition(Parser& p, yySymType& out, const yySymType& list,
                               const yySymType& def) {
  NodeIn<DefinitionCarrier>(list)->Definitions.push_back(p.GetArena(), definitionIn(def));
  out.item = list.item;
}

void NewPartitionDefinition(Parser& p, yySymType& out, const yySymType& name,
                            const yySymType& values, const yySymType& subs) {
  ast::PartitionDefinition* d = definitionIn(values);
  d->Name = ddlNameOf(p, name);
  if (ast::PartitionDefinition* s = definitionIn(subs)) d->Sub = s->Sub;
  out.item = values.item;
  out.ident = {};
  out.doubleQuoted = false;
}

void NewValuesClause(Parser& p, yySymType& out, ast::PartitionDefinitionClauseKind kind,
                     const yySymType* list) {
  common::Arena& a = p.GetArena();
  auto* c = a.New<ast::PartitionDefinitionClause>();
  c->Kind = kind;
  auto* row = list ? NodeIn<ast::RowExpr>(*list) : nullptr;
  switch (kind) {
    case ast::PartitionDefinitionClauseLessThan:
      if (row != nullptr) {
        c->Exprs = row->Values;
      } else {
        c->Exprs.push_back(a, a.New<ast::MaxValueExpr>());
      }
      break;
    case ast::PartitionDefinitionClauseIn:
      // A row expression is one row of values; any other value a row of one.
      if (row != nullptr) {
        for (ExprNode* e : row->Values) {
          core::List<ExprNode*> values;
          if (auto* r = dyn_cast<ast::RowExpr>(e)) {
            values = r->Values;
          } else {
            values.push_back(a, e);
          }
          c->Values.push_back(a, values);
        }
      }
      break;
    case ast::PartitionDefinitionClauseHistory:
      c->Current = true;
      break;
    default:
      break;
  }
  auto* d = a.New<ast::PartitionDefinition>();
  d->Clause = c;
  int depth = list ? list->depth : 0;
  setNode(out, carrierOf(p, d));
  out.depth = depth;
}

void NewMaxValue(Parser& p, yySymType& out) {
  reset(out);
  out.expr = p.GetArena().New<ast::MaxValueExpr>();
}

void NewSubPartitionList(Parser&, yySymType& out, const yySymType& sub) { out.item = sub.item; }

void AppendSubPartition(Parser& p, yySymType& out, const yySymType& list, const yySymType& sub) {
  definitionIn(list)->Sub.push_back(p.GetArena(), definitionIn(sub)->Sub[0]);
  out.item = list.item;
}

void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::SubPartitionDefinition>();
  s->Name = common::NewCIStr(a, name.ident);
  s->Options = tableOptionsIn(options);
  auto* d = a.New<ast::PartitionDefinition>();
  d->Sub.push_back(a, s);
  setNode(out, carrierOf(p, d));
}

bool NewPartitionOptions(Parser& p, yySymType& out, const yySymType& method, const yySymType& num,
                         const yySymType& sub, const yySymType& defs) {
  auto* m = NodeIn<ast::PartitionMethod>(method);
  auto* o = p.GetArena().New<ast::PartitionOptions>();
  ast::PartitionMethod& to = o->Method;
  to.Tp = m->Tp;
  to.Linear = m->Linear;
  to.Expr = m->Expr;
  to.ColumnNames = m->ColumnNames;
  to.Unit = m->Unit;
  to.Limit = m->Limit;
  to.Num = unsignedIn(num);
  to.Interval = m->Interval;
  o->Sub = NodeIn<ast::PartitionMethod>(sub);
  if (auto* d = NodeIn<DefinitionCarrier>(defs)) o->Definitions = d->Definitions;
  if (Status st = o->Validate(); !st.ok()) {
    p.Lexer().AppendError(st.error());
    return false;
  }
  setNode(out, o);
  return true;
}

// ---- ALTER TABLE ----

void NewAlterSpecList(Parser& p, yySymType& out, const yySymType* first) {
  auto* c = p.GetArena().New<SpecCarrier>();
  if (first != nullptr) c->Specs.push_back(p.GetArena(), NodeIn<ast::AlterTableSpec>(*first));
  setNode(out, c);
}

void AppendAlterSpec(Parser& p, yySymType& out, const yySymType& list, const yySymType& spec) {
  NodeIn<SpecCarrier>(list)->Specs.push_back(p.GetArena(), NodeIn<ast::AlterTableSpec>(spec));
  out.item = list.item;
}

void NewAlterTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                       bool ifExists, const yySymType& specs) {
  auto* s = p.GetArena().New<ast::AlterTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  s->Specs = NodeIn<SpecCarrier>(specs)->Specs;
  s->IfExists = ifExists;
  s->TableHints = HintsIn(hints);
  setDdlStatement(out, s);
}

bool NewAlterTablePartition(Parser& p, yySymType& out, const yySymType& hints,
                            const yySymType& table, const yySymType& partition) {
  auto* part = NodeIn<ast::PartitionOptions>(partition);
  if (part == nullptr) return false;
  auto* s = p.GetArena().New<ast::AlterTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  part->Table = s->Table;
  ast::AlterTableSpec* spec = newSpec(p, ast::AlterTablePartition);
  spec->Partition = part;
  s->Specs.push_back(p.GetArena(), spec);
  s->TableHints = HintsIn(hints);
  setDdlStatement(out, s);
  return true;
}

void NewSpec(Parser& p, yySymType& out, ast::AlterTableType tp) { setNode(out, newSpec(p, tp)); }

void NewOptionSpec(Parser& p, yySymType& out, const yySymType& options) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableOption);
  s->Options = tableOptionsIn(options);
  setNode(out, s);
}

void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                      const yySymType& col) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableAddColumns);
  s->IfNotExists = flagOf(ifNotExists);
  s->NewColumns.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  s->Position = noPosition(p);
  setNode(out, s);
}

void NewChangeColumnSpec(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name, const yySymType& col) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableChangeColumn);
  s->IfExists = flagOf(ifExists);
  s->OldColumnName = columnIn(name);
  s->NewColumns.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  setNode(out, s);
}

void NewModifyColumnSpec(Parser& p, yySymType& out, const yySymType& col) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableModifyColumn);
  s->NewColumns.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  s->Position = noPosition(p);
  setNode(out, s);
}

void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& elements,
                     bool position) {
  ast::AlterTableSpec* s = newSpec(p, tp);
  auto* c = NodeIn<ElementCarrier>(elements);
  s->NewColumns = c->Cols;
  s->NewConstraints = c->Constraints;
  if (position) s->Position = noPosition(p);
  setNode(out, s);
}

void NewConstraintSpec(Parser& p, yySymType& out, const yySymType& cons) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableAddConstraint);
  s->Constraint = NodeIn<ast::Constraint>(cons);
  setNode(out, s);
}

void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableAddPartitions);
  if (auto* d = NodeIn<DefinitionCarrier>(defs)) {
    s->PartDefinitions = d->Definitions;
    s->PartDefinitionsPresent = true;
  }
  setNode(out, s);
}

void NewColumnNameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& col) {
  ast::AlterTableSpec* s = newSpec(p, tp);
  s->OldColumnName = columnIn(col);
  setNode(out, s);
}

void NewDropUniqueSpec(Parser& p, yySymType& out, const yySymType& cols) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableDropUniqueKey);
  s->UniqueColumns = ddlColumnsIn(p, cols);
  setNode(out, s);
}

void NewDropConstraintSpec(Parser& p, yySymType& out, const yySymType& name) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableDropCheck);
  s->Constraint = p.GetArena().New<ast::Constraint>();
  s->Constraint->Name = name.ident;
  s->Constraint->NameQuoted = name.doubleQuoted;
  setNode(out, s);
}

void NewDropIndexSpec(Parser& p, yySymType& out, const yySymType& name) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableDropIndex);
  s->Name = name.ident;
  setNode(out, s);
}

void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType* names, const yySymType* updateIndex) {
  ast::AlterTableSpec* s = newSpec(p, tp);
  if (auto* c = names ? NodeIn<NameCarrier>(*names) : nullptr) {
    s->PartitionNames = c->PartitionNames;
  } else if (names != nullptr && flagOf(*names)) {
    s->OnAllPartitions = true;
  }
  if (updateIndex != nullptr) {
    s->UpdateIndexType = static_cast<ast::UpdateIndexType>(numIn(*updateIndex));
  }
  setNode(out, s);
}

void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& withValidation) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableExchangePartition);
  s->PartitionNames.push_back(p.GetArena(), ddlNameOf(p, name));
  s->NewTable = NodeIn<core::TableName>(table);
  s->WithValidation = flagOf(withValidation);
  setNode(out, s);
}

void NewRenameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& from,
                   const yySymType& to) {
  ast::AlterTableSpec* s = newSpec(p, tp);
  if (tp == ast::AlterTableRenameIndex) {
    s->FromKey = common::NewCIStr(p.GetArena(), from.ident);
    s->ToKey = common::NewCIStr(p.GetArena(), to.ident);
  } else {
    s->OldColumnName = columnOfName(p, from);
    s->NewColumnName = columnOfName(p, to);
  }
  setNode(out, s);
}

void NewRenameTableSpec(Parser& p, yySymType& out, const yySymType& table) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableRenameTable);
  s->NewTable = NodeIn<core::TableName>(table);
  setNode(out, s);
}

void NewMoveTablespaceSpec(Parser& p, yySymType& out, const yySymType& name) {
  ast::AlterTableSpec* s = newSpec(p, ast::AlterTableMoveTablespace);
  s->NewTablespaceName = ddlNameOf(p, name);
  setNode(out, s);
}

void NewPartitionNameList(Parser& p, yySymType& out, const yySymType& name) {
  auto* c = p.GetArena().New<NameCarrier>();
  c->PartitionNames.push_back(p.GetArena(), ddlNameOf(p, name));
  setNode(out, c);
}

void AppendPartitionName(Parser& p, yySymType& out, const yySymType& list, const yySymType& name) {
  NodeIn<NameCarrier>(list)->PartitionNames.push_back(p.GetArena(), ddlNameOf(p, name));
  out.item = list.item;
}

// ---- CREATE VIEW ----

void NewCreateViewStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                       const yySymType& force, const yySymType& edition, const yySymType& name,
                       const yySymType& cols, const yySymType& select,
                       const yySymType& restriction) {
  std::string_view src = p.Src();
  int from = std::min<int>(select.offset, static_cast<int>(src.size()));
  int to = std::max(from, endOffset(p, restriction));
  select.statement->SetText(nullptr, common::textutil::TrimSpace(src.substr(from, to - from)));
  auto* s = p.GetArena().New<ast::CreateViewStmt>();
  s->OrReplace = flagOf(orReplace);
  s->ViewName = NodeIn<core::TableName>(name);
  if (auto* c = NodeIn<ast::TableSource>(cols)) s->Cols = c->ForceIndexNameList;
  s->Select = select.statement;
  s->ForceOption = static_cast<ast::ForceOption>(numIn(force));
  s->EditionOption = static_cast<ast::EditionOption>(numIn(edition));
  s->SubQueryRestriction = static_cast<ast::SubQueryRestriction>(numIn(restriction));
  setDdlStatement(out, s);
}

// ---- DROP, TRUNCATE and COMMENT ----

void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* schema,
                      const yySymType& name) {
  auto* s = p.GetArena().New<ast::DropIndexStmt>();
  if (schema != nullptr) s->Schema = ddlNameOf(p, *schema);
  s->IndexName = ddlNameOf(p, name);
  s->TableHints = HintsIn(hints);
  setDdlStatement(out, s);
}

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
  setDdlStatement(out, s);
}

void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& hints,
                          const yySymType& table) {
  auto* s = p.GetArena().New<ast::TruncateTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  s->TableHints = HintsIn(hints);
  setDdlStatement(out, s);
}

void NewTableComment(Parser& p, yySymType& out, const yySymType& table, const yySymType& str) {
  auto* s = p.GetArena().New<ast::CommentStmt>();
  s->ObjectType = ast::ObjectTypeTable;
  auto* e = p.GetArena().New<ast::TableNameExpr>();
  e->Name = NodeIn<core::TableName>(table);
  s->Node = e;
  s->Comment = str.ident;
  setDdlStatement(out, s);
}

void NewColumnCommentStmt(Parser& p, yySymType& out, const yySymType& col, const yySymType& str) {
  auto* s = p.GetArena().New<ast::CommentStmt>();
  s->ObjectType = ast::ObjectTypeColumn;
  s->Node = col.expr;
  s->Comment = str.ident;
  setDdlStatement(out, s);
}

}  // namespace quorin::oracle_parser
