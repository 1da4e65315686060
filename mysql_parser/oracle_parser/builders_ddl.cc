#include "mysql_parser/oracle_parser/builders_ddl.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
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

namespace core = common::ast;
using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;
using core::dyn_cast;

namespace {

constexpr std::string_view kSetDefaultIgnored =
    "SET DEFAULT 子句已被解析但所有存储引擎都将其忽略。";
constexpr std::string_view kOnCommitNeedsGlobal =
    "GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须同时出现";
constexpr std::string_view kLikeNeedsPlainTable = "只支持创建普通表";

// Carriers of the lists the rules build.
using ColumnOptionCarrier = ast::ColumnDef;      // Options
using ElementCarrier = ast::CreateTableStmt;     // Cols, Constraints
using TableOptionCarrier = ast::AlterTableSpec;  // Options
using KeyCarrier = ast::Constraint;              // Keys; Name and Option of an index name

int64_t ddlNumIn(const yySymType& v) {
  if (const auto* i = std::get_if<int64_t>(&v.item.v)) return *i;
  if (const auto* u = std::get_if<uint64_t>(&v.item.v)) return static_cast<int64_t>(*u);
  return 0;
}

uint64_t ddlUnsignedIn(const yySymType& v) {
  if (const auto* u = std::get_if<uint64_t>(&v.item.v)) return *u;
  if (const auto* i = std::get_if<int64_t>(&v.item.v)) return static_cast<uint64_t>(*i);
  return 0;
}

void ddlSetNode(yySymType& out, const core::Node* n) {
  reset(out);
  out.item = ItemOf(n);
}

core::ColumnName* ddlColumnIn(const yySymType& v) {
  auto* e = dyn_cast<core::ColumnNameExpr>(v.expr);
  return e ? e->Name : nullptr;
}

// The text a CONSTRAINT name clause carries, when a name was written.
const std::string_view* ddlConstraintName(const yySymType* cons) {
  return cons != nullptr && flagOf(*cons) ? &cons->ident : nullptr;
}

// The hints of a hint-comment cell, carried in a bare query block.
const core::List<ast::TableOptimizerHint*>* ddlHintsOf(const yySymType& hints) {
  auto* carrier = hints.statement ? dyn_cast<ast::SelectStmt>(hints.statement) : nullptr;
  return carrier ? &carrier->TableHints : nullptr;
}

core::List<ast::IndexPartSpecification*> ddlKeysIn(const yySymType& v) {
  auto* c = NodeIn<KeyCarrier>(v);
  return c ? c->Keys : core::List<ast::IndexPartSpecification*>{};
}

core::List<ast::TableOption*> ddlTableOptionsIn(const yySymType& v) {
  auto* c = NodeIn<TableOptionCarrier>(v);
  return c ? c->Options : core::List<ast::TableOption*>{};
}

}  // namespace

// ---- index options ----

void NewIndexName(Parser& p, yySymType& out, const yySymType* name) {
  auto* n = p.GetArena().New<KeyCarrier>();
  if (name != nullptr) {
    n->Name = name->ident;
    n->IsEmptyIndex = name->ident.empty();
  }
  ddlSetNode(out, n);
}

void SetIndexNameType(Parser& p, yySymType& out, const yySymType& name, const yySymType* type) {
  auto* n = NodeIn<KeyCarrier>(name);
  if (type != nullptr) {
    // The type rides in an option of the bare name carrier.
    n->Option = p.GetArena().New<ast::IndexOption>();
    n->Option->Tp = static_cast<common::model::IndexType>(ddlNumIn(*type));
  }
  ddlSetNode(out, n);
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

void NewIndexOption(Parser& p, yySymType& out, IndexOptionPart part, const yySymType& v) {
  auto* o = p.GetArena().New<ast::IndexOption>();
  switch (part) {
    case IndexOptionPart::Type:
      o->Tp = static_cast<common::model::IndexType>(ddlNumIn(v));
      break;
    case IndexOptionPart::Name:
      if (flagOf(v)) o->IndexName = common::NewCIStrPro(p.GetArena(), v.ident, v.doubleQuoted);
      break;
    case IndexOptionPart::Comment:
      o->Comment = v.ident;
      break;
    case IndexOptionPart::Visibility:
      o->Visibility = static_cast<ast::IndexVisibility>(ddlNumIn(v));
      break;
    case IndexOptionPart::State:
      o->Disbility = static_cast<ast::ConstraintDisbility>(ddlNumIn(v));
      break;
  }
  ddlSetNode(out, o);
}

void FoldIndexOption(yySymType& out, const yySymType& list, const yySymType& opt) {
  auto* to = NodeIn<ast::IndexOption>(list);
  auto* from = NodeIn<ast::IndexOption>(opt);
  if (to == nullptr) {
    ddlSetNode(out, from);
    return;
  }
  if (!from->Comment.empty()) {
    to->Comment = from->Comment;
  } else if (from->Tp != common::model::IndexTypeInvalid) {
    to->Tp = from->Tp;
  } else if (from->Visibility != ast::IndexVisibilityDefault) {
    to->Visibility = from->Visibility;
  } else if (from->Disbility != ast::ConstraintDisbilityDefault) {
    to->Disbility = from->Disbility;
  }
  // A USING INDEX name is not lost when another option came first.
  if (!from->IndexName.O.empty()) to->IndexName = from->IndexName;
  ddlSetNode(out, to);
}

// ---- column definitions ----

void NewColumnDef(Parser& p, yySymType& out, const yySymType& name, const yySymType* type,
                  const yySymType& options) {
  auto* d = p.GetArena().New<ast::ColumnDef>();
  d->Name = ddlColumnIn(name);
  if (type != nullptr) d->Tp = type->fieldType;
  if (auto* c = NodeIn<ColumnOptionCarrier>(options)) d->Options = c->Options;
  int depth = options.depth;
  ddlSetNode(out, d);
  out.depth = depth;
}

void NewColumnOptionList(Parser& p, yySymType& out, const yySymType* first) {
  auto* c = p.GetArena().New<ColumnOptionCarrier>();
  if (first != nullptr) c->Options.push_back(p.GetArena(), NodeIn<ast::ColumnOption>(*first));
  int depth = first ? first->depth : 0;
  ddlSetNode(out, c);
  out.depth = depth;
}

void AppendColumnOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  NodeIn<ColumnOptionCarrier>(list)->Options.push_back(p.GetArena(),
                                                       NodeIn<ast::ColumnOption>(opt));
  out.item = list.item;
  out.depth = list.depth > opt.depth ? list.depth : opt.depth;
}

void NewColumnOption(Parser& p, yySymType& out, const yySymType* cons, ast::ColumnOptionType tp,
                     const yySymType* e) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = tp;
  if (e != nullptr) o->Expr = e->expr;
  if (const std::string_view* n = ddlConstraintName(cons)) o->ConstraintName = *n;
  int depth = e ? e->depth : 0;
  ddlSetNode(out, o);
  out.depth = depth;
}

void NewColumnComment(Parser& p, yySymType& out, const yySymType& str) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = ast::ColumnOptionComment;
  o->Expr = core::NewValueExpr(p.GetArena(), common::valueop::Value(str.ident), "", "");
  ddlSetNode(out, o);
}

void NewColumnReference(Parser& p, yySymType& out, const yySymType& cons, const yySymType& refer) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = ast::ColumnOptionReference;
  o->Refer = NodeIn<ast::ReferenceDef>(refer);
  if (const std::string_view* n = ddlConstraintName(&cons)) o->ConstraintName = *n;
  ddlSetNode(out, o);
}

void NewColumnCollate(Parser& p, yySymType& out, const yySymType& name) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = ast::ColumnOptionCollate;
  o->StrValue = name.ident;
  ddlSetNode(out, o);
}

void NewConstraintName(yySymType& out, const yySymType& name) {
  std::string_view text = name.ident;
  reset(out);
  out.ident = text;
  out.item = true;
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

void NewKeyConstraint(Parser& p, yySymType& out, ast::ConstraintType tp,
                      const yySymType* ifNotExists, const yySymType* nameType,
                      const yySymType& keys, const yySymType& options, bool withType) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = tp;
  if (ifNotExists != nullptr) c->IfNotExists = flagOf(*ifNotExists);
  c->Keys = ddlKeysIn(keys);
  c->Option = NodeIn<ast::IndexOption>(options);
  if (nameType != nullptr) {
    auto* n = NodeIn<KeyCarrier>(*nameType);
    c->Name = n->Name;
    c->IsEmptyIndex = n->IsEmptyIndex;
    if (withType && n->Option != nullptr) {
      if (c->Option == nullptr) c->Option = p.GetArena().New<ast::IndexOption>();
      c->Option->Tp = n->Option->Tp;
    }
  }
  ddlSetNode(out, c);
}

void NewForeignKey(Parser& p, yySymType& out, const yySymType& keys, const yySymType& refer,
                   const yySymType& options) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = ast::ConstraintForeignKey;
  c->Keys = ddlKeysIn(keys);
  c->Refer = NodeIn<ast::ReferenceDef>(refer);
  c->Option = NodeIn<ast::IndexOption>(options);
  ddlSetNode(out, c);
}

void NewCheckConstraint(Parser& p, yySymType& out, const yySymType& e, const yySymType& state) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = ast::ConstraintCheck;
  c->Expr = e.expr;
  c->Option = NodeIn<ast::IndexOption>(state);
  int depth = e.depth;
  ddlSetNode(out, c);
  out.depth = depth;
}

void NewStateOption(Parser& p, yySymType& out, const yySymType& state) {
  NewIndexOption(p, out, IndexOptionPart::State, state);
}

void NameConstraint(yySymType& out, const yySymType& cons, const yySymType& elem) {
  auto* c = NodeIn<ast::Constraint>(elem);
  if (const std::string_view* n = ddlConstraintName(&cons); n != nullptr && c->Name.empty()) {
    c->Name = *n;
    c->IsEmptyIndex = n->empty();
  }
  int depth = elem.depth;
  ddlSetNode(out, c);
  out.depth = depth;
}

void NewReferenceDef(Parser& p, yySymType& out, const yySymType& table, const yySymType& cols,
                     const yySymType& actions) {
  auto* r = p.GetArena().New<ast::ReferenceDef>();
  r->Table = NodeIn<core::TableName>(table);
  r->IndexPartSpecifications = ddlKeysIn(cols);
  auto* pair = NodeIn<ast::ReferenceDef>(actions);
  r->OnDelete = pair->OnDelete;
  r->OnUpdate = pair->OnUpdate;
  ddlSetNode(out, r);
}

void NewReferAction(Parser& p, yySymType& out, bool onDelete, const yySymType& opt) {
  auto rule = static_cast<common::model::ReferOptionType>(ddlNumIn(opt));
  if (onDelete) {
    auto* o = p.GetArena().New<ast::OnDeleteOpt>();
    o->ReferOpt = rule;
    ddlSetNode(out, o);
  } else {
    auto* o = p.GetArena().New<ast::OnUpdateOpt>();
    o->ReferOpt = rule;
    ddlSetNode(out, o);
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
  ddlSetNode(out, r);
}

void SetDefaultRule(Parser& p, yySymType& out) {
  p.Lexer().AppendError(p.Lexer().Errorf(kSetDefaultIgnored));
  p.lastErrorAsWarn();
  reset(out);
  out.item = int64_t{common::model::ReferOptionSetDefault};
}

void NewIndexPartList(Parser& p, yySymType& out, const yySymType* part) {
  auto* c = p.GetArena().New<KeyCarrier>();
  int depth = 0;
  if (part != nullptr) {
    c->Keys.push_back(p.GetArena(), NodeIn<ast::IndexPartSpecification>(*part));
    depth = part->depth;
  }
  ddlSetNode(out, c);
  out.depth = depth;
}

void AppendIndexPartList(Parser& p, yySymType& out, const yySymType& list, const yySymType& part) {
  NodeIn<KeyCarrier>(list)->Keys.push_back(p.GetArena(), NodeIn<ast::IndexPartSpecification>(part));
  out.item = list.item;
  out.depth = list.depth > part.depth ? list.depth : part.depth;
}

void NewIndexPart(Parser& p, yySymType& out, const yySymType* col, const yySymType* len,
                  const yySymType* e, const yySymType& desc) {
  auto* s = p.GetArena().New<ast::IndexPartSpecification>();
  int depth = 0;
  if (col != nullptr) {
    s->Column = ddlColumnIn(*col);
    s->Length = len ? ddlNumIn(*len) : -1;
  }
  if (e != nullptr) {
    s->Expr = e->expr;
    depth = e->depth;
  }
  s->Desc = flagOf(desc);
  ddlSetNode(out, s);
  out.depth = depth;
}

// ---- CREATE TABLE ----

void NewTableElements(Parser& p, yySymType& out, const yySymType* first) {
  auto* c = p.GetArena().New<ElementCarrier>();
  ddlSetNode(out, c);
  if (first != nullptr) AppendTableElement(p, out, out, *first);
}

void AppendTableElement(Parser& p, yySymType& out, const yySymType& list, const yySymType& elem) {
  auto* c = NodeIn<ElementCarrier>(list);
  if (auto* d = NodeIn<ast::ColumnDef>(elem)) {
    c->Cols.push_back(p.GetArena(), d);
  } else if (auto* k = NodeIn<ast::Constraint>(elem)) {
    c->Constraints.push_back(p.GetArena(), k);
  }
  out.item = ItemOf(c);
}

void CompleteCreateTable(Parser& p, yySymType& out, const yySymType& hints, const yySymType& temp,
                         const yySymType& ifNotExists, const yySymType& table,
                         const yySymType& elems, const yySymType& onCommit,
                         const yySymType& options, const yySymType& partition,
                         const yySymType& duplicate, const yySymType& select) {
  auto* s = p.GetArena().New<ast::CreateTableStmt>();
  if (auto* c = NodeIn<ElementCarrier>(elems)) {
    s->Cols = c->Cols;
    s->Constraints = c->Constraints;
  }
  s->Table = NodeIn<core::TableName>(table);
  s->TemporaryKeyword = static_cast<ast::TemporaryKeyword>(ddlNumIn(temp));
  s->Options = ddlTableOptionsIn(options);
  s->IfNotExists = flagOf(ifNotExists);
  if (auto* part = NodeIn<ast::PartitionOptions>(partition)) {
    s->Partition = part;
    part->Table = s->Table;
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
  s->OnDuplicate = static_cast<ast::OnDuplicateKeyHandlingType>(ddlNumIn(duplicate));
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  reset(out);
  out.statement = s;
}

void NewCreateTableLike(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& like) {
  auto kw = static_cast<ast::TemporaryKeyword>(ddlNumIn(temp));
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

void NewTableOption(Parser& p, yySymType& out, ast::TableOptionType tp, const yySymType* str,
                    const yySymType* num, bool force) {
  auto* o = p.GetArena().New<ast::TableOption>();
  o->Tp = tp;
  if (str != nullptr) o->StrValue = str->ident;
  if (num != nullptr) o->UintValue = ddlUnsignedIn(*num);
  o->BoolValue = force;
  ddlSetNode(out, o);
}

void NewAutoIncrementMarker(Parser& p, yySymType& out, const yySymType& marker, bool force) {
  auto* o = p.GetArena().New<ast::TableOption>();
  o->Tp = ast::TableOptionAutoIncrement;
  o->Value = core::NewParamMarkerExpr(p.GetArena(), marker.offset);
  o->BoolValue = force;
  ddlSetNode(out, o);
}

void NewTableOptionList(Parser& p, yySymType& out, const yySymType* first) {
  auto* c = p.GetArena().New<TableOptionCarrier>();
  if (first != nullptr) c->Options.push_back(p.GetArena(), NodeIn<ast::TableOption>(*first));
  ddlSetNode(out, c);
}

void AppendTableOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  NodeIn<TableOptionCarrier>(list)->Options.push_back(p.GetArena(), NodeIn<ast::TableOption>(opt));
  out.item = list.item;
}

bool EncryptionOf(Parser& p, yySymType& out, const yySymType& str) {
  return common::lexer::EncryptionValueOf(p, out, str);
}

// ---- ALTER TABLE and RENAME ----

namespace {

ast::AlterTableSpec* ddlNewSpec(Parser& p, ast::AlterTableType tp) {
  auto* s = p.GetArena().New<ast::AlterTableSpec>();
  s->Tp = tp;
  return s;
}

void ddlSetStatement(yySymType& out, core::StmtNode* s) {
  reset(out);
  out.statement = s;
}

common::CIStrPro ddlNameOf(Parser& p, const yySymType& id) {
  return common::NewCIStrPro(p.GetArena(), id.ident, id.doubleQuoted);
}

core::ColumnName* ddlColumnNamed(Parser& p, const yySymType& id) {
  auto* c = p.GetArena().New<core::ColumnName>();
  c->Name = ddlNameOf(p, id);
  return c;
}

// The names of an identifier list, carried in a bare table source.
core::List<common::CIStrPro> ddlNamesIn(const yySymType& v) {
  auto* c = NodeIn<ast::TableSource>(v);
  return c ? c->ForceIndexNameList : core::List<common::CIStrPro>{};
}

core::List<core::ColumnName*> ddlColumnsIn(Parser& p, const yySymType& v) {
  core::List<core::ColumnName*> out;
  if (auto* r = NodeIn<ast::RowExpr>(v)) {
    for (core::ExprNode* e : r->Values) {
      if (auto* c = dyn_cast<core::ColumnNameExpr>(e)) out.push_back(p.GetArena(), c->Name);
    }
  }
  return out;
}

ast::ColumnPosition* ddlNoPosition(Parser& p) { return p.GetArena().New<ast::ColumnPosition>(); }

core::List<ast::ColumnDef*> ddlOneColumn(Parser& p, const yySymType& col) {
  core::List<ast::ColumnDef*> cols;
  cols.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(col));
  return cols;
}

}  // namespace

void NewAlterTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& table,
                       bool ifExists, const yySymType& specs) {
  auto* s = p.GetArena().New<ast::AlterTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  s->Specs = NodeIn<ast::AlterTableStmt>(specs)->Specs;
  s->IfExists = ifExists;
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  ddlSetStatement(out, s);
}

bool NewAlterTablePartition(Parser& p, yySymType& out, const yySymType& hints,
                            const yySymType& table, const yySymType& partition) {
  auto* part = NodeIn<ast::PartitionOptions>(partition);
  // MODIFY with nothing after it has no partition options to build.
  if (part == nullptr) return false;
  auto* s = p.GetArena().New<ast::AlterTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  part->Table = s->Table;
  ast::AlterTableSpec* spec = ddlNewSpec(p, ast::AlterTablePartition);
  spec->Partition = part;
  s->Specs.push_back(p.GetArena(), spec);
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  ddlSetStatement(out, s);
  return true;
}

void NewAlterSpecList(Parser& p, yySymType& out, const yySymType* first) {
  // The specs ride in a bare ALTER TABLE.
  auto* c = p.GetArena().New<ast::AlterTableStmt>();
  if (first != nullptr) c->Specs.push_back(p.GetArena(), NodeIn<ast::AlterTableSpec>(*first));
  ddlSetNode(out, c);
}

void AppendAlterSpec(Parser& p, yySymType& out, const yySymType& list, const yySymType& spec) {
  NodeIn<ast::AlterTableStmt>(list)->Specs.push_back(p.GetArena(),
                                                     NodeIn<ast::AlterTableSpec>(spec));
  out.item = list.item;
}

void NewSpec(Parser& p, yySymType& out, ast::AlterTableType tp) {
  ddlSetNode(out, ddlNewSpec(p, tp));
}

void NewOptionSpec(Parser& p, yySymType& out, const yySymType& options) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableOption);
  s->Options = ddlTableOptionsIn(options);
  ddlSetNode(out, s);
}

void NewAddColumnSpec(Parser& p, yySymType& out, const yySymType& ifNotExists, const yySymType& col,
                      const yySymType& position) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableAddColumns);
  s->IfNotExists = flagOf(ifNotExists);
  s->NewColumns = ddlOneColumn(p, col);
  s->Position = p.Target().MysqlAddColumnKeepsPosition ? NodeIn<ast::ColumnPosition>(position)
                                                       : ddlNoPosition(p);
  ddlSetNode(out, s);
}

void NewColumnSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                   const yySymType* old, const yySymType& col, const yySymType& position) {
  ast::AlterTableSpec* s = ddlNewSpec(p, tp);
  s->IfExists = flagOf(ifExists);
  if (old != nullptr) s->OldColumnName = ddlColumnIn(*old);
  s->NewColumns = ddlOneColumn(p, col);
  s->Position = NodeIn<ast::ColumnPosition>(position);
  ddlSetNode(out, s);
}

void NewElementsSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                     const yySymType* ifNotExists, const yySymType& elems) {
  ast::AlterTableSpec* s = ddlNewSpec(p, tp);
  if (ifNotExists != nullptr) s->IfNotExists = flagOf(*ifNotExists);
  if (auto* c = NodeIn<ElementCarrier>(elems)) {
    s->NewColumns = c->Cols;
    s->NewConstraints = c->Constraints;
  }
  if (tp == ast::AlterTableModifyColumn) s->Position = ddlNoPosition(p);
  ddlSetNode(out, s);
}

void NewConstraintSpec(Parser& p, yySymType& out, const yySymType& cons) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableAddConstraint);
  s->Constraint = NodeIn<ast::Constraint>(cons);
  ddlSetNode(out, s);
}

void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& defs) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableAddPartitions);
  if (auto* d = NodeIn<ast::PartitionOptions>(defs)) s->PartDefinitions = d->Definitions;
  ddlSetNode(out, s);
}

void NewColumnNameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& col) {
  ast::AlterTableSpec* s = ddlNewSpec(p, tp);
  s->OldColumnName = ddlColumnIn(col);
  ddlSetNode(out, s);
}

void NewDropUniqueSpec(Parser& p, yySymType& out, const yySymType& cols) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableDropUniqueKey);
  s->UniqueColumns = ddlColumnsIn(p, cols);
  ddlSetNode(out, s);
}

void NewDropConstraintSpec(Parser& p, yySymType& out, const yySymType& name, bool ifExists) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableDropCheck);
  s->Constraint = p.GetArena().New<ast::Constraint>();
  s->Constraint->Name = name.ident;
  s->IfExists = ifExists;
  ddlSetNode(out, s);
}

void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType& names, const yySymType* updateIndex) {
  ast::AlterTableSpec* s = ddlNewSpec(p, tp);
  if (NodeIn<ast::TableSource>(names) != nullptr) {
    s->PartitionNames = ddlNamesIn(names);
  } else {
    s->OnAllPartitions = true;
  }
  if (updateIndex != nullptr) {
    s->UpdateIndexType = static_cast<common::model::UpdateIndexType>(ddlNumIn(*updateIndex));
  }
  ddlSetNode(out, s);
}

void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& validation) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableExchangePartition);
  s->PartitionNames.push_back(p.GetArena(),
                              common::NewCIStrProWithoutDoubleQuoted(p.GetArena(), name.ident));
  s->NewTable = NodeIn<core::TableName>(table);
  s->WithValidation = flagOf(validation);
  ddlSetNode(out, s);
}

void NewRenameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& from,
                   const yySymType& to) {
  ast::AlterTableSpec* s = ddlNewSpec(p, tp);
  s->OldColumnName = ddlColumnNamed(p, from);
  s->NewColumnName = ddlColumnNamed(p, to);
  ddlSetNode(out, s);
}

void NewRenameIndexSpec(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& from,
                        const yySymType& to) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableRenameIndex);
  s->IfExists = flagOf(ifExists);
  s->FromKey = common::NewCIStr(p.GetArena(), from.ident);
  s->ToKey = common::NewCIStr(p.GetArena(), to.ident);
  ddlSetNode(out, s);
}

void NewRenameTableSpec(Parser& p, yySymType& out, const yySymType& table) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableRenameTable);
  s->NewTable = NodeIn<core::TableName>(table);
  ddlSetNode(out, s);
}

void NewMoveTablespaceSpec(Parser& p, yySymType& out, const yySymType& name) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableMoveTablespace);
  s->NewTablespaceName = ddlNameOf(p, name);
  ddlSetNode(out, s);
}

void NewDropIndexSpec(Parser& p, yySymType& out, const yySymType& name, bool ifExists) {
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableDropIndex);
  s->Name = name.ident;
  s->IfExists = ifExists;
  ddlSetNode(out, s);
}

void NewConvertToSpec(Parser& p, yySymType& out, const yySymType& charset,
                      const yySymType& collate) {
  common::Arena& a = p.GetArena();
  ast::AlterTableSpec* s = ddlNewSpec(p, ast::AlterTableOption);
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
  ddlSetNode(out, s);
}

void NewColumnPosition(Parser& p, yySymType& out, ast::ColumnPositionType tp,
                       const yySymType* col) {
  ast::ColumnPosition* pos = ddlNoPosition(p);
  pos->Tp = tp;
  if (col != nullptr) pos->RelativeColumn = ddlColumnIn(*col);
  ddlSetNode(out, pos);
}

void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& from,
                        const yySymType& to) {
  auto* s = p.GetArena().New<ast::RenameTableStmt>();
  s->OldName = ddlNameOf(p, from);
  s->NewName = ddlNameOf(p, to);
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  ddlSetStatement(out, s);
}

// ---- CREATE INDEX and CREATE VIEW ----

void NewCreateIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& keyType,
                        const yySymType* schema, const yySymType& name, const yySymType& table,
                        const yySymType& alias, const yySymType& keys, const yySymType& relation) {
  auto* s = p.GetArena().New<ast::CreateIndexStmt>();
  if (schema != nullptr) s->Schema = ddlNameOf(p, *schema);
  s->IndexName = ddlNameOf(p, name);
  s->Table = NodeIn<core::TableName>(table);
  if (flagOf(alias)) s->AsName = ddlNameOf(p, alias);
  s->IndexPartSpecifications = ddlKeysIn(keys);
  s->KeyType = static_cast<ast::IndexKeyType>(ddlNumIn(keyType));
  s->IndexRelationClause = NodeIn<ast::IndexRelationClause>(relation);
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  ddlSetStatement(out, s);
}

void NewIndexRelation(Parser& p, yySymType& out, const yySymType* keys, const yySymType* space,
                      const yySymType* moreKeys) {
  auto* c = p.GetArena().New<ast::IndexRelationClause>();
  for (const yySymType* list : {keys, moreKeys}) {
    if (list == nullptr) continue;
    for (ast::IndexRelationClauseKey k :
         NodeIn<ast::IndexRelationClause>(*list)->IndexRelationClauseKeyOpt) {
      c->IndexRelationClauseKeyOpt.push_back(p.GetArena(), k);
    }
  }
  if (space != nullptr) c->TableSpace = NodeIn<ast::TableSpaceOpt>(*space);
  ddlSetNode(out, c);
}

void NewRelationKeyList(Parser& p, yySymType& out, const yySymType& key) {
  auto* c = p.GetArena().New<ast::IndexRelationClause>();
  c->IndexRelationClauseKeyOpt.push_back(p.GetArena(),
                                         static_cast<ast::IndexRelationClauseKey>(ddlNumIn(key)));
  ddlSetNode(out, c);
}

void AppendRelationKey(Parser& p, yySymType& out, const yySymType& list, const yySymType& key) {
  NodeIn<ast::IndexRelationClause>(list)->IndexRelationClauseKeyOpt.push_back(
      p.GetArena(), static_cast<ast::IndexRelationClauseKey>(ddlNumIn(key)));
  out.item = list.item;
}

void NewTableSpaceOpt(Parser& p, yySymType& out, const yySymType& name) {
  auto* t = p.GetArena().New<ast::TableSpaceOpt>();
  t->Name = ddlNameOf(p, name);
  ddlSetNode(out, t);
}

void NewCreateViewStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                       const yySymType& force, const yySymType& edition, const yySymType& name,
                       const yySymType& cols, const yySymType& select,
                       const yySymType& restriction) {
  std::string_view src = p.Src();
  int from = std::min<int>(select.offset, static_cast<int>(src.size()));
  int to = std::max(from, common::lexer::endOffset(src, restriction));
  select.statement->SetText(nullptr, common::textutil::TrimSpace(src.substr(from, to - from)));
  auto* s = p.GetArena().New<ast::CreateViewStmt>();
  s->OrReplace = flagOf(orReplace);
  s->ViewName = NodeIn<core::TableName>(name);
  s->Cols = ddlNamesIn(cols);
  s->Select = select.statement;
  s->ForceOption = static_cast<ast::ForceOption>(ddlNumIn(force));
  s->EditionOption = static_cast<ast::EditionOption>(ddlNumIn(edition));
  s->SubQueryRestriction = static_cast<ast::SubQueryRestriction>(ddlNumIn(restriction));
  ddlSetStatement(out, s);
}

// ---- DROP, TRUNCATE, COMMENT, CREATE DATABASE and OPTIMIZE TABLE ----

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
  ddlSetStatement(out, s);
}

void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType* schema,
                      const yySymType& name, bool ifExists, const yySymType* table) {
  auto* s = p.GetArena().New<ast::DropIndexStmt>();
  if (schema != nullptr) s->Schema = ddlNameOf(p, *schema);
  s->IndexName = ddlNameOf(p, name);
  s->IfExists = ifExists;
  if (table != nullptr) s->Table = NodeIn<core::TableName>(*table);
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  ddlSetStatement(out, s);
}

void NewDropTableStmt(Parser& p, yySymType& out, const yySymType& hints, const yySymType& ifExists,
                      const yySymType& tables, const yySymType& cascade, const yySymType& purge) {
  auto* s = p.GetArena().New<ast::DropTableStmt>();
  s->IfExists = flagOf(ifExists);
  s->Tables = ddlTablesIn(tables);
  s->IsCascadeConstraints = flagOf(cascade);
  s->IsPurge = flagOf(purge);
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  ddlSetStatement(out, s);
}

void NewDropViewStmt(Parser& p, yySymType& out, const yySymType& views, const yySymType& cascade) {
  auto* s = p.GetArena().New<ast::DropTableStmt>();
  s->Tables = ddlTablesIn(views);
  s->IsView = true;
  s->IsCascadeConstraints = flagOf(cascade);
  ddlSetStatement(out, s);
}

void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& hints,
                          const yySymType& table) {
  auto* s = p.GetArena().New<ast::TruncateTableStmt>();
  s->Table = NodeIn<core::TableName>(table);
  if (const auto* h = ddlHintsOf(hints)) s->TableHints = *h;
  ddlSetStatement(out, s);
}

void NewCommentOnTable(Parser& p, yySymType& out, const yySymType& table, const yySymType& text) {
  auto* e = p.GetArena().New<ast::TableNameExpr>();
  e->Name = NodeIn<core::TableName>(table);
  auto* s = p.GetArena().New<ast::CommentStmt>();
  s->ObjectType = ast::ObjectTypeTable;
  s->Node = e;
  s->Comment = text.ident;
  ddlSetStatement(out, s);
}

void NewCommentOnColumn(Parser& p, yySymType& out, const yySymType& col, const yySymType& text) {
  auto* s = p.GetArena().New<ast::CommentStmt>();
  s->ObjectType = ast::ObjectTypeColumn;
  s->Node = col.expr;
  s->Comment = text.ident;
  ddlSetStatement(out, s);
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
  ddlSetStatement(out, s);
}

void NewDatabaseOption(Parser& p, yySymType& out, ast::DatabaseOptionType tp,
                       const yySymType& value) {
  auto* c = p.GetArena().New<DatabaseOptionCarrier>();
  auto* o = p.GetArena().New<ast::DatabaseOption>();
  o->Tp = tp;
  o->Value = value.ident;
  c->Options.push_back(p.GetArena(), o);
  ddlSetNode(out, c);
}

void NewDatabaseOptionList(Parser& p, yySymType& out, const yySymType* first) {
  if (first != nullptr) {
    out.item = first->item;
    return;
  }
  ddlSetNode(out, p.GetArena().New<DatabaseOptionCarrier>());
}

void AppendDatabaseOption(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt) {
  NodeIn<DatabaseOptionCarrier>(list)->Options.push_back(
      p.GetArena(), NodeIn<DatabaseOptionCarrier>(opt)->Options[0]);
  out.item = list.item;
}

void NewOptimizeTableStmt(Parser& p, yySymType& out, const yySymType& tables) {
  auto* s = p.GetArena().New<ast::OptimizeTableStmt>();
  s->TableNames = ddlTablesIn(tables);
  ddlSetStatement(out, s);
}

// ---- partitioning ----

bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what) {
  return Partitions::Count(p, out, num, what, *ast::ErrNoParts.Get<common::errors::Error>());
}

void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options) {
  Partitions::NewSubPartition(p, out, name, ddlTableOptionsIn(options));
}

}  // namespace quorin::mysql_parser::oracle_parser
