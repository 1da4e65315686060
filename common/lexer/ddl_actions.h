// Schema-statement action helpers both SQL grammars share. P is the
// grammar's parser object (GetArena, Lexer, Src, Charset, Collation).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

#include "common/ast/column.h"
#include "common/ast/hooks.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/lexer/cells.h"
#include "common/lexer/errors.h"
#include "common/lexer/grammar_actions.h"
#include "common/lexer/sym_type.h"
#include "common/model/model.h"
#include "common/textutil/utf8.h"

// Declares, in a tree's row for DdlActions and PartitionActions (a struct
// deriving from its DdlShapeTypes), the tree's other types they name; the
// tree has them under these names. The row adds HintsIn and
// IndexNameWritten.
// clang-format off
#define QUORIN_DDL_ACTION_TYPES() \
  using AlterTableStmt = ast::AlterTableStmt; \
  using CreateTableStmt = ast::CreateTableStmt; \
  using CreateIndexStmt = ast::CreateIndexStmt; \
  using CreateViewStmt = ast::CreateViewStmt; \
  using DropIndexStmt = ast::DropIndexStmt; \
  using TruncateTableStmt = ast::TruncateTableStmt; \
  using TableNameExpr = ast::TableNameExpr; \
  using FuncCallExpr = ast::FuncCallExpr; \
  using RowExpr = ast::RowExpr; \
  using TableSource = ast::TableSource; \
  using MaxValueExpr = ast::MaxValueExpr; \
  using PartitionMethod = ast::PartitionMethod; \
  using PartitionInterval = ast::PartitionInterval; \
  using PartitionDefinitionClause = ast::PartitionDefinitionClause; \
  using SubPartitionDefinition = ast::SubPartitionDefinition; \
  using TimeUnitType = ast::TimeUnitType;
// clang-format on

namespace quorin::common::lexer {

// ENCRYPTION 'Y' or 'N' (either case): the value is the literal's text; Y
// warns that no engine honours it, any other text fails.
template <class P>
bool EncryptionValueOf(P& p, yySymType& out, const yySymType& lit) {
  std::string_view v = lit.ident;
  out.ident = v;
  if (v == "Y" || v == "y") {
    p.Lexer().AppendError(
        p.Lexer().Errorf("The ENCRYPTION 子句已被解析但所有存储引擎都将其忽略。"));
    p.Lexer().lastErrorAsWarn();
  } else if (v != "N" && v != "n") {
    p.Lexer().AppendError(
        parse_errors::ErrWrongValue.GenWithStackByArgs({"argument (should be Y or N)", v}));
    return false;
  }
  return true;
}

// The field one index option sets.
enum class IndexOptionPart { Type, Name, Comment, Visibility, State };

// Builders of the schema rules both SQL grammars share, over a tree-traits
// row T (the tree's DDL shape types, its statement and expression types,
// HintsIn reading a hint cell and IndexNameWritten saying whether a USING
// INDEX cell names an index) and the grammar's parser object P. Lists travel
// in bare nodes: column options in a ColumnDef, elements in a CREATE TABLE,
// table options in an ALTER TABLE spec, key parts in a Constraint, specs in
// an ALTER TABLE. A tree's node that has a field beyond the shape (a quoted
// flag, a written-list flag, a constraint state) gets it set here.
template <class T, class P>
struct DdlActions {
  using IndexOption = typename T::IndexOption;
  using ColumnDef = typename T::ColumnDef;
  using ColumnOption = typename T::ColumnOption;
  using Constraint = typename T::Constraint;
  using IndexPart = typename T::IndexPart;
  using Reference = typename T::Reference;
  using TableOption = typename T::TableOption;
  using TableSpaceOpt = typename T::TableSpaceOpt;
  using IndexRelationClause = typename T::IndexRelationClause;
  using IndexRelationClauseKey = typename T::IndexRelationClauseKey;
  using IndexKeyType = typename T::IndexKeyType;
  using Spec = typename T::AlterTableSpec;
  using SpecType = decltype(Spec::Tp);
  using AlterTableStmt = typename T::AlterTableStmt;
  using CreateTableStmt = typename T::CreateTableStmt;
  using CreateIndexStmt = typename T::CreateIndexStmt;
  using CreateViewStmt = typename T::CreateViewStmt;
  using DropIndexStmt = typename T::DropIndexStmt;
  using TruncateTableStmt = typename T::TruncateTableStmt;
  using CommentStmt = typename T::CommentStmt;
  using ColumnPosition = typename T::ColumnPosition;
  using PartitionOptions = typename T::PartitionOptions;
  using Disbility = typename T::ConstraintDisbility;
  using ColumnOptionType = typename T::ColumnOptionType;
  using TableOptionType = typename T::TableOptionType;
  using TemporaryKeyword = typename T::TemporaryKeyword;
  using KeyLength = typename T::KeyLength;

  // Carriers of the lists the rules build.
  using OptionCarrier = ColumnDef;         // Options
  using ElementCarrier = CreateTableStmt;  // Cols, Constraints
  using TableOptionCarrier = Spec;         // Options
  using KeyCarrier = Constraint;           // Keys; Name of an index name
  using SpecCarrier = AlterTableStmt;      // Specs

  static void setStatement(yySymType& out, ast::StmtNode* s) {
    reset(out);
    out.statement = s;
  }

  static CIStrPro nameOf(P& p, const yySymType& id) {
    return NewCIStrPro(p.GetArena(), id.ident, id.doubleQuoted);
  }

  static ast::ColumnName* columnIn(const yySymType& v) {
    auto* e = ast::dyn_cast<ast::ColumnNameExpr>(v.expr);
    return e ? e->Name : nullptr;
  }

  static ast::ColumnName* columnNamed(P& p, const yySymType& id) {
    auto* c = p.GetArena().template New<ast::ColumnName>();
    c->Name = nameOf(p, id);
    return c;
  }

  // A column list (column references in a row).
  static ast::List<ast::ColumnName*> columnsIn(P& p, const yySymType& v) {
    ast::List<ast::ColumnName*> out;
    if (auto* r = NodeIn<typename T::RowExpr>(v)) {
      for (ast::ExprNode* e : r->Values) {
        if (auto* c = ast::dyn_cast<ast::ColumnNameExpr>(e)) out.push_back(p.GetArena(), c->Name);
      }
    }
    return out;
  }

  // The names of an identifier list, carried in a bare table source.
  static ast::List<CIStrPro> namesIn(const yySymType& v) {
    auto* c = NodeIn<typename T::TableSource>(v);
    return c ? c->ForceIndexNameList() : ast::List<CIStrPro>{};
  }

  static ast::List<IndexPart*> keysIn(const yySymType& v) {
    auto* c = NodeIn<KeyCarrier>(v);
    return c ? c->Keys : ast::List<IndexPart*>{};
  }

  static ast::List<TableOption*> tableOptionsIn(const yySymType& v) {
    auto* c = NodeIn<TableOptionCarrier>(v);
    return c ? c->Options : ast::List<TableOption*>{};
  }

  // The text a CONSTRAINT name clause carries, when a name was written.
  static const std::string_view* constraintName(const yySymType* cons) {
    return cons != nullptr && flagOf(*cons) ? &cons->ident : nullptr;
  }

  static Spec* newSpec(P& p, SpecType tp) {
    auto* s = p.GetArena().template New<Spec>();
    s->Tp = tp;
    return s;
  }

  static ColumnPosition* noPosition(P& p) { return p.GetArena().template New<ColumnPosition>(); }

  // The state of ENABLE or DISABLE followed by NOVALIDATE, in a tree that
  // has the combined states; otherwise the later state.
  static Disbility mergeState(Disbility to, Disbility from) {
    if constexpr (requires { Disbility::ConstraintDisbilityEnableNovalidate; }) {
      if (from == Disbility::ConstraintDisbilityNovalidate) {
        if (to == Disbility::ConstraintDisbilityEnable) {
          return Disbility::ConstraintDisbilityEnableNovalidate;
        }
        if (to == Disbility::ConstraintDisbilityDisable) {
          return Disbility::ConstraintDisbilityDisableNovalidate;
        }
      }
    }
    return from == Disbility::ConstraintDisbilityDefault ? to : from;
  }

  // The column options that are constraints, which a state may follow.
  static bool takesState(ColumnOptionType tp) {
    switch (tp) {
      case ColumnOptionType::ColumnOptionNotNull:
      case ColumnOptionType::ColumnOptionNull:
      case ColumnOptionType::ColumnOptionPrimaryKey:
      case ColumnOptionType::ColumnOptionUniqKey:
      case ColumnOptionType::ColumnOptionCheck:
      case ColumnOptionType::ColumnOptionReference:
        return true;
      default:
        return false;
    }
  }

  // ---- index options ----

  // A key's index name, carried in a bare constraint; name is null when none
  // is written.
  static void NewIndexName(P& p, yySymType& out, const yySymType* name) {
    auto* n = p.GetArena().template New<KeyCarrier>();
    if (name != nullptr) {
      n->Name = name->ident;
      n->IsEmptyIndex = name->ident.empty();
    }
    SetNode(out, n);
  }

  // One option: v carries the type, visibility or state number, the comment
  // string, or the USING INDEX name.
  static void NewIndexOption(P& p, yySymType& out, IndexOptionPart part, const yySymType& v) {
    auto* o = p.GetArena().template New<IndexOption>();
    switch (part) {
      case IndexOptionPart::Type:
        o->Tp = static_cast<model::IndexType>(NumIn(v));
        break;
      case IndexOptionPart::Name:
        if (T::IndexNameWritten(v)) o->IndexName = nameOf(p, v);
        break;
      case IndexOptionPart::Comment:
        o->Comment = v.ident;
        break;
      case IndexOptionPart::Visibility:
        o->Visibility = static_cast<typename T::IndexVisibility>(NumIn(v));
        break;
      case IndexOptionPart::State:
        o->Disbility = static_cast<Disbility>(NumIn(v));
        break;
    }
    SetNode(out, o);
  }

  // Copies the first field the new option sets into the list's option; a
  // USING INDEX name is kept whichever option carries it.
  static void MergeIndexOption(yySymType& out, const yySymType& list, const yySymType& opt) {
    auto* to = NodeIn<IndexOption>(list);
    auto* from = NodeIn<IndexOption>(opt);
    if (to == nullptr) {
      SetNode(out, from);
      return;
    }
    if (!from->Comment.empty()) {
      to->Comment = from->Comment;
    } else if (from->Tp != model::IndexTypeInvalid) {
      to->Tp = from->Tp;
    } else if (from->KeyBlockSize != 0) {
      to->KeyBlockSize = from->KeyBlockSize;
    } else if (from->Visibility != T::IndexVisibility::IndexVisibilityDefault) {
      to->Visibility = from->Visibility;
    } else if (from->Disbility != Disbility::ConstraintDisbilityDefault) {
      to->Disbility = mergeState(to->Disbility, from->Disbility);
    } else if (from->PrimaryKeyTp != model::PrimaryKeyTypeDefault) {
      to->PrimaryKeyTp = from->PrimaryKeyTp;
    }
    if (!from->IndexName.O.empty()) to->IndexName = from->IndexName;
    SetNode(out, to);
  }

  // ---- column definitions ----

  static void NewColumnDef(P& p, yySymType& out, const yySymType& name, const yySymType* type,
                           const yySymType& options) {
    auto* d = p.GetArena().template New<ColumnDef>();
    d->Name = columnIn(name);
    if (type != nullptr) d->Tp = type->fieldType;
    if (auto* c = NodeIn<OptionCarrier>(options)) d->Options = c->Options;
    int depth = options.depth;
    SetNode(out, d);
    out.depth = depth;
  }

  // A list with first, or an empty list when first is null.
  static void NewColumnOptionList(P& p, yySymType& out, const yySymType* first) {
    auto* c = p.GetArena().template New<OptionCarrier>();
    if (first != nullptr) c->Options.push_back(p.GetArena(), NodeIn<ColumnOption>(*first));
    int depth = first ? first->depth : 0;
    SetNode(out, c);
    out.depth = depth;
  }

  // A bare state (in a tree whose column options have one) belongs to the
  // constraint option before it (NOT NULL DISABLE).
  static void AppendColumnOption(P& p, yySymType& out, const yySymType& list,
                                 const yySymType& opt) {
    auto& options = NodeIn<OptionCarrier>(list)->Options;
    auto* o = NodeIn<ColumnOption>(opt);
    out.item = list.item;
    out.depth = std::max(list.depth, opt.depth);
    if constexpr (requires { o->Disbility; }) {
      if (o->Tp == ColumnOptionType::ColumnOptionNoOption &&
          o->Disbility != Disbility::ConstraintDisbilityDefault && !options.empty() &&
          takesState(options[options.size() - 1]->Tp)) {
        ColumnOption* prev = options[options.size() - 1];
        prev->Disbility = mergeState(prev->Disbility, o->Disbility);
        return;
      }
    }
    options.push_back(p.GetArena(), o);
  }

  // cons: the CONSTRAINT name clause, when the form has one; e: the expression.
  static void NewColumnOption(P& p, yySymType& out, const yySymType* cons, ColumnOptionType tp,
                              const yySymType* e) {
    auto* o = p.GetArena().template New<ColumnOption>();
    o->Tp = tp;
    if (e != nullptr) o->Expr = e->expr;
    nameOption(o, cons);
    int depth = e ? e->depth : 0;
    SetNode(out, o);
    out.depth = depth;
  }

  static void nameOption(ColumnOption* o, const yySymType* cons) {
    if (const std::string_view* n = constraintName(cons)) {
      o->ConstraintName = *n;
      if constexpr (requires { o->ConstraintNameQuoted; }) {
        o->ConstraintNameQuoted = cons->doubleQuoted;
      }
    }
  }

  static void NewColumnComment(P& p, yySymType& out, const yySymType& str) {
    auto* o = p.GetArena().template New<ColumnOption>();
    o->Tp = ColumnOptionType::ColumnOptionComment;
    o->Expr = ast::NewValueExpr(p.GetArena(), valueop::Value(str.ident), "", "");
    SetNode(out, o);
  }

  static void NewColumnReference(P& p, yySymType& out, const yySymType& cons,
                                 const yySymType& refer) {
    auto* o = p.GetArena().template New<ColumnOption>();
    o->Tp = ColumnOptionType::ColumnOptionReference;
    o->Refer = NodeIn<Reference>(refer);
    nameOption(o, &cons);
    SetNode(out, o);
  }

  static void NewColumnCollate(P& p, yySymType& out, const yySymType& name) {
    auto* o = p.GetArena().template New<ColumnOption>();
    o->Tp = ColumnOptionType::ColumnOptionCollate;
    o->StrValue = name.ident;
    SetNode(out, o);
  }

  // CURRENT_TIMESTAMP or CURRENT_DATE; num: the fractional-second precision.
  static void NewNowCall(P& p, yySymType& out, std::string_view name, const yySymType* num) {
    Arena& a = p.GetArena();
    auto* f = a.template New<typename T::FuncCallExpr>();
    f->FnName = NewCIStr(a, name);
    if (num != nullptr) {
      f->Args.push_back(a, ast::NewValueExpr(a, num->item, p.Charset(), p.Collation()));
    }
    reset(out);
    out.expr = f;
  }

  // ---- constraints and references ----

  static void NewCheckConstraint(P& p, yySymType& out, const yySymType& e, const yySymType& state) {
    auto* c = p.GetArena().template New<Constraint>();
    c->Tp = T::ConstraintType::ConstraintCheck;
    c->Expr = e.expr;
    c->Option = NodeIn<IndexOption>(state);
    int depth = e.depth;
    SetNode(out, c);
    out.depth = depth;
  }

  // CONSTRAINT name in front of a constraint element names it unless it has
  // a name of its own.
  static void NameConstraint(yySymType& out, const yySymType& cons, const yySymType& elem) {
    auto* c = NodeIn<Constraint>(elem);
    if (const std::string_view* n = constraintName(&cons); n != nullptr && c->Name.empty()) {
      c->Name = *n;
      if constexpr (requires { c->NameQuoted; }) c->NameQuoted = cons.doubleQuoted;
      c->IsEmptyIndex = n->empty();
    }
    int depth = elem.depth;
    SetNode(out, c);
    out.depth = depth;
  }

  // actions: the ON DELETE and ON UPDATE pair, carried in a bare reference.
  static void NewReferenceDef(P& p, yySymType& out, const yySymType& table, const yySymType& cols,
                              const yySymType& actions) {
    auto* r = p.GetArena().template New<Reference>();
    r->Table = NodeIn<ast::TableName>(table);
    if (auto* k = NodeIn<KeyCarrier>(cols)) {
      r->IndexPartSpecifications = k->Keys;
      if constexpr (requires { r->IndexPartSpecificationsPresent; }) {
        r->IndexPartSpecificationsPresent = true;
      }
    }
    auto* pair = NodeIn<Reference>(actions);
    r->OnDelete = pair->OnDelete;
    r->OnUpdate = pair->OnUpdate;
    SetNode(out, r);
  }

  // SET DEFAULT: kept, with a warning that no engine honours it.
  static void SetDefaultRule(P& p, yySymType& out) {
    p.Lexer().AppendError(p.Lexer().Errorf("SET DEFAULT 子句已被解析但所有存储引擎都将其忽略。"));
    p.Lexer().lastErrorAsWarn();
    reset(out);
    out.item = int64_t{model::ReferOptionSetDefault};
  }

  // ---- key parts and CREATE INDEX ----

  static void NewIndexPartList(P& p, yySymType& out, const yySymType* part) {
    auto* c = p.GetArena().template New<KeyCarrier>();
    int depth = 0;
    if (part != nullptr) {
      c->Keys.push_back(p.GetArena(), NodeIn<IndexPart>(*part));
      depth = part->depth;
    }
    SetNode(out, c);
    out.depth = depth;
  }

  static void AppendIndexPartList(P& p, yySymType& out, const yySymType& list,
                                  const yySymType& part) {
    NodeIn<KeyCarrier>(list)->Keys.push_back(p.GetArena(), NodeIn<IndexPart>(part));
    out.item = list.item;
    out.depth = std::max(list.depth, part.depth);
  }

  // A column part (col, with its length; -1 when the form has none) or an
  // expression part (e).
  static void NewIndexPart(P& p, yySymType& out, const yySymType* col, const yySymType* len,
                           const yySymType* e, const yySymType& desc) {
    auto* s = p.GetArena().template New<IndexPart>();
    int depth = 0;
    if (col != nullptr) {
      s->Column = columnIn(*col);
      s->Length = len ? static_cast<KeyLength>(NumIn(*len)) : KeyLength{-1};
    }
    if (e != nullptr) {
      s->Expr = e->expr;
      depth = e->depth;
    }
    s->Desc = flagOf(desc);
    SetNode(out, s);
    out.depth = depth;
  }

  static void NewRelationKeyList(P& p, yySymType& out, const yySymType& key) {
    auto* c = p.GetArena().template New<IndexRelationClause>();
    c->IndexRelationClauseKeyOpt.push_back(p.GetArena(),
                                           static_cast<IndexRelationClauseKey>(NumIn(key)));
    SetNode(out, c);
  }

  static void AppendRelationKey(P& p, yySymType& out, const yySymType& list, const yySymType& key) {
    NodeIn<IndexRelationClause>(list)->IndexRelationClauseKeyOpt.push_back(
        p.GetArena(), static_cast<IndexRelationClauseKey>(NumIn(key)));
    out.item = list.item;
  }

  static void NewTableSpaceOpt(P& p, yySymType& out, const yySymType& name) {
    auto* t = p.GetArena().template New<TableSpaceOpt>();
    t->Name = nameOf(p, name);
    SetNode(out, t);
  }

  // The keys before and after the tablespace, in source order; each absent
  // when null.
  static void NewIndexRelation(P& p, yySymType& out, const yySymType* keys, const yySymType* space,
                               const yySymType* moreKeys) {
    Arena& a = p.GetArena();
    auto* c = a.template New<IndexRelationClause>();
    for (const yySymType* list : {keys, moreKeys}) {
      if (list == nullptr) continue;
      for (IndexRelationClauseKey k :
           NodeIn<IndexRelationClause>(*list)->IndexRelationClauseKeyOpt) {
        c->IndexRelationClauseKeyOpt.push_back(a, k);
      }
    }
    if (space != nullptr) c->TableSpace = NodeIn<TableSpaceOpt>(*space);
    SetNode(out, c);
  }

  static void NewCreateIndexStmt(P& p, yySymType& out, const yySymType& hints,
                                 const yySymType& keyType, const yySymType* schema,
                                 const yySymType& name, const yySymType& table,
                                 const yySymType& alias, const yySymType& keys,
                                 const yySymType& relation) {
    auto* s = p.GetArena().template New<CreateIndexStmt>();
    if (schema != nullptr) s->Schema = nameOf(p, *schema);
    s->IndexName = nameOf(p, name);
    s->Table = NodeIn<ast::TableName>(table);
    if (flagOf(alias)) s->AsName = nameOf(p, alias);
    s->IndexPartSpecifications = keysIn(keys);
    s->KeyType = static_cast<IndexKeyType>(NumIn(keyType));
    s->IndexRelationClause = NodeIn<IndexRelationClause>(relation);
    s->TableHints = T::HintsIn(hints);
    setStatement(out, s);
  }

  // ---- CREATE TABLE and table options ----

  // The element list; first is null for none.
  static void NewTableElements(P& p, yySymType& out, const yySymType* first) {
    SetNode(out, p.GetArena().template New<ElementCarrier>());
    if (first != nullptr) AppendTableElement(p, out, out, *first);
  }

  static void AppendTableElement(P& p, yySymType& out, const yySymType& list,
                                 const yySymType& elem) {
    auto* c = NodeIn<ElementCarrier>(list);
    if (auto* d = NodeIn<ColumnDef>(elem)) {
      c->Cols.push_back(p.GetArena(), d);
    } else if (auto* k = NodeIn<Constraint>(elem)) {
      c->Constraints.push_back(p.GetArena(), k);
    }
    out.item = ItemOf(c);
  }

  // The fields of a CREATE TABLE s but its elements; ON COMMIT without
  // GLOBAL TEMPORARY records an error.
  static void FillCreateTable(P& p, CreateTableStmt* s, const yySymType& hints,
                              const yySymType& temp, const yySymType& ifNotExists,
                              const yySymType& table, const yySymType& onCommit,
                              const yySymType& options, const yySymType& partition,
                              const yySymType& select) {
    s->Table = NodeIn<ast::TableName>(table);
    s->TemporaryKeyword = static_cast<TemporaryKeyword>(NumIn(temp));
    s->Options = tableOptionsIn(options);
    s->IfNotExists = flagOf(ifNotExists);
    if (auto* part = NodeIn<PartitionOptions>(partition)) {
      part->Table = s->Table;
      s->Partition = part;
    }
    s->Select = select.statement;
    if (std::holds_alternative<bool>(onCommit.item.v)) {
      if (s->TemporaryKeyword != TemporaryKeyword::TemporaryGlobal) {
        p.Lexer().AppendError(
            p.Lexer().Errorf("GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须同时出现"));
      } else {
        s->TemporaryOnCommitExist = true;
        s->OnCommitDelete = flagOf(onCommit);
      }
    }
    s->TableHints = T::HintsIn(hints);
  }

  // A list with first, or an empty list when first is null.
  static void NewTableOptionList(P& p, yySymType& out, const yySymType* first) {
    auto* c = p.GetArena().template New<TableOptionCarrier>();
    if (first != nullptr) c->Options.push_back(p.GetArena(), NodeIn<TableOption>(*first));
    SetNode(out, c);
  }

  static void AppendTableOption(P& p, yySymType& out, const yySymType& list, const yySymType& opt) {
    NodeIn<TableOptionCarrier>(list)->Options.push_back(p.GetArena(), NodeIn<TableOption>(opt));
    out.item = list.item;
  }

  // tp with a text (str), a number (num) and the FORCE flag.
  static void NewTableOption(P& p, yySymType& out, TableOptionType tp, const yySymType* str,
                             const yySymType* num, bool force = false) {
    auto* o = p.GetArena().template New<TableOption>();
    o->Tp = tp;
    if (str != nullptr) o->StrValue = str->ident;
    if (num != nullptr) o->UintValue = UnsignedIn(*num);
    o->BoolValue = force;
    SetNode(out, o);
  }

  static void NewAutoIncrementMarker(P& p, yySymType& out, const yySymType& marker, bool force) {
    auto* o = p.GetArena().template New<TableOption>();
    o->Tp = TableOptionType::TableOptionAutoIncrement;
    o->Value = ast::NewParamMarkerExpr(p.GetArena(), marker.offset);
    o->BoolValue = force;
    SetNode(out, o);
  }

  // ---- ALTER TABLE ----

  // A list with first, or an empty list when first is null.
  static void NewAlterSpecList(P& p, yySymType& out, const yySymType* first) {
    auto* c = p.GetArena().template New<SpecCarrier>();
    if (first != nullptr) c->Specs.push_back(p.GetArena(), NodeIn<Spec>(*first));
    SetNode(out, c);
  }

  static void AppendAlterSpec(P& p, yySymType& out, const yySymType& list, const yySymType& spec) {
    NodeIn<SpecCarrier>(list)->Specs.push_back(p.GetArena(), NodeIn<Spec>(spec));
    out.item = list.item;
  }

  static void NewAlterTableStmt(P& p, yySymType& out, const yySymType& hints,
                                const yySymType& table, bool ifExists, const yySymType& specs) {
    auto* s = p.GetArena().template New<AlterTableStmt>();
    s->Table = NodeIn<ast::TableName>(table);
    s->Specs = NodeIn<SpecCarrier>(specs)->Specs;
    s->IfExists = ifExists;
    s->TableHints = T::HintsIn(hints);
    setStatement(out, s);
  }

  // ALTER TABLE t MODIFY PARTITION BY ...; false when no partition clause
  // follows MODIFY.
  static bool NewAlterTablePartition(P& p, yySymType& out, const yySymType& hints,
                                     const yySymType& table, const yySymType& partition) {
    auto* part = NodeIn<PartitionOptions>(partition);
    if (part == nullptr) return false;
    auto* s = p.GetArena().template New<AlterTableStmt>();
    s->Table = NodeIn<ast::TableName>(table);
    part->Table = s->Table;
    Spec* spec = newSpec(p, SpecType::AlterTablePartition);
    spec->Partition = part;
    s->Specs.push_back(p.GetArena(), spec);
    s->TableHints = T::HintsIn(hints);
    setStatement(out, s);
    return true;
  }

  static void NewSpec(P& p, yySymType& out, SpecType tp) { SetNode(out, newSpec(p, tp)); }

  static void NewOptionSpec(P& p, yySymType& out, const yySymType& options) {
    Spec* s = newSpec(p, SpecType::AlterTableOption);
    s->Options = tableOptionsIn(options);
    SetNode(out, s);
  }

  static void NewConstraintSpec(P& p, yySymType& out, const yySymType& cons) {
    Spec* s = newSpec(p, SpecType::AlterTableAddConstraint);
    s->Constraint = NodeIn<Constraint>(cons);
    SetNode(out, s);
  }

  static void NewColumnNameSpec(P& p, yySymType& out, SpecType tp, const yySymType& col) {
    Spec* s = newSpec(p, tp);
    s->OldColumnName = columnIn(col);
    SetNode(out, s);
  }

  static void NewDropUniqueSpec(P& p, yySymType& out, const yySymType& cols) {
    Spec* s = newSpec(p, SpecType::AlterTableDropUniqueKey);
    s->UniqueColumns = columnsIn(p, cols);
    SetNode(out, s);
  }

  static void NewDropConstraintSpec(P& p, yySymType& out, const yySymType& name, bool ifExists) {
    Spec* s = newSpec(p, SpecType::AlterTableDropCheck);
    s->Constraint = p.GetArena().template New<Constraint>();
    s->Constraint->Name = name.ident;
    if constexpr (requires { s->Constraint->NameQuoted; }) {
      s->Constraint->NameQuoted = name.doubleQuoted;
    }
    s->IfExists = ifExists;
    SetNode(out, s);
  }

  static void NewDropIndexSpec(P& p, yySymType& out, const yySymType& name, bool ifExists) {
    Spec* s = newSpec(p, SpecType::AlterTableDropIndex);
    s->Name = name.ident;
    s->IfExists = ifExists;
    SetNode(out, s);
  }

  static void NewRenameTableSpec(P& p, yySymType& out, const yySymType& table) {
    Spec* s = newSpec(p, SpecType::AlterTableRenameTable);
    s->NewTable = NodeIn<ast::TableName>(table);
    SetNode(out, s);
  }

  static void NewMoveTablespaceSpec(P& p, yySymType& out, const yySymType& name) {
    Spec* s = newSpec(p, SpecType::AlterTableMoveTablespace);
    s->NewTablespaceName = nameOf(p, name);
    SetNode(out, s);
  }

  // ---- CREATE VIEW, DROP INDEX, TRUNCATE and COMMENT ----

  // The query is given its text, which ends before the restriction clause.
  static void NewCreateViewStmt(P& p, yySymType& out, const yySymType& orReplace,
                                const yySymType& force, const yySymType& edition,
                                const yySymType& name, const yySymType& cols,
                                const yySymType& select, const yySymType& restriction) {
    std::string_view src = p.Src();
    int from = std::min<int>(select.offset, static_cast<int>(src.size()));
    int to = std::max(from, endOffset(src, restriction));
    select.statement->SetText(p.GetArena(), nullptr,
                              textutil::TrimSpace(src.substr(from, to - from)));
    auto* s = p.GetArena().template New<CreateViewStmt>();
    s->OrReplace = flagOf(orReplace);
    s->ViewName = NodeIn<ast::TableName>(name);
    s->Cols = namesIn(cols);
    s->Select = select.statement;
    s->ForceOption = static_cast<typename T::ForceOption>(NumIn(force));
    s->EditionOption = static_cast<typename T::EditionOption>(NumIn(edition));
    s->SubQueryRestriction = static_cast<typename T::SubQueryRestriction>(NumIn(restriction));
    setStatement(out, s);
  }

  // DROP INDEX [schema.]name, for the tree to complete.
  static DropIndexStmt* dropIndex(P& p, const yySymType& hints, const yySymType* schema,
                                  const yySymType& name) {
    auto* s = p.GetArena().template New<DropIndexStmt>();
    if (schema != nullptr) s->Schema = nameOf(p, *schema);
    s->IndexName = nameOf(p, name);
    s->TableHints = T::HintsIn(hints);
    return s;
  }

  static void NewDropIndexStmt(P& p, yySymType& out, const yySymType& hints,
                               const yySymType* schema, const yySymType& name) {
    setStatement(out, dropIndex(p, hints, schema, name));
  }

  static void NewTruncateTableStmt(P& p, yySymType& out, const yySymType& hints,
                                   const yySymType& table) {
    auto* s = p.GetArena().template New<TruncateTableStmt>();
    s->Table = NodeIn<ast::TableName>(table);
    s->TableHints = T::HintsIn(hints);
    setStatement(out, s);
  }

  static void NewCommentOnTable(P& p, yySymType& out, const yySymType& table,
                                const yySymType& text) {
    auto* e = p.GetArena().template New<typename T::TableNameExpr>();
    e->Name = NodeIn<ast::TableName>(table);
    newComment(p, out, decltype(CommentStmt::ObjectType)::ObjectTypeTable, e, text);
  }

  static void NewCommentOnColumn(P& p, yySymType& out, const yySymType& col,
                                 const yySymType& text) {
    newComment(p, out, decltype(CommentStmt::ObjectType)::ObjectTypeColumn, col.expr, text);
  }

  // tp: the tree's object kind (a tree without COMMENT ON never calls this).
  template <class ObjectType>
  static void newComment(P& p, yySymType& out, ObjectType tp, ast::ExprNode* node,
                         const yySymType& text) {
    auto* s = p.GetArena().template New<CommentStmt>();
    s->ObjectType = tp;
    s->Node = node;
    s->Comment = text.ident;
    setStatement(out, s);
  }
};

}  // namespace quorin::common::lexer
