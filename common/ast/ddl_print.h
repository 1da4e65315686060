// Printing of the table-definition parts both parser trees have: key parts,
// foreign-key references and their actions, index options, the key list of a
// constraint, column definitions and their PostgreSQL ALTER COLUMN form.
//
// As expr_print.h, with the tree's PrintTraits:
//   kUnspecifiedRawFails  a RAW column without a length has no ::raw cast
//                         (raw(-1) is no type) and fails as not supported
//   kKeyNameBeforeKeyList  the tree has the INDEX name(...) and UNIQUE name (...)
//                         forms, printed where the target's row asks for them
//   kBareForeignKeyConstraint  a nameless foreign key still starts with CONSTRAINT
//   kIdentityBlankBeforeEach   an identity list writes a blank before every
//                              option (" ( A B)"), else between them (" (A B)")
//   CheckBareWord(word, where) a collation or storage word printed bare
//   kCreateTableSkipsTTLEnable a CREATE TABLE leaves its TTL_ENABLE options out
//   kReferActionAlwaysPrefixed (optional) ON DELETE / ON UPDATE printed alone
//                              keep their prefix for any code and never fail;
//                              in a reference an unknown code prints nothing
//   UnknownColumnOption()      (optional) the failure of a column option kind
//                              without a column-list form
//   kAlterTypeWithoutUsing     (optional) ALTER COLUMN ... TYPE writes no USING cast
//   kAlterNoOptionPrintsNothing (optional) an ALTER COLUMN option of kind 0
//                              prints nothing instead of failing
//   kIndexMethodUnchecked      (optional) an index option's method is a keyword,
//                              unknown ones print nothing, no USING INDEX
//   kIndexOptionsJoined        (optional) index options are separated by blanks,
//                              none before the first (the constraint writes
//                              it); a primary-key type counts as an option
//                              that prints nothing, a visibility other than
//                              VISIBLE or INVISIBLE prints nothing, no USING INDEX
//   kIndexKeyBlockSize         (optional) KEY_BLOCK_SIZE=n is the first index option
//   kIndexTypeDroppedByTarget  (optional) no index method where the target's row
//                              drops it (DropsRowFormatAndIndexType)
//   kKeyNameAfterKeyword       (optional) a key but a foreign key writes its name
//                              (an IsEmptyIndex also an empty one) after its
//                              keywords, as in PRIMARY KEY pk(a), never
//                              CONSTRAINT before it
//   kColumnUniqueKey           (optional) a column's UNIQUE is UNIQUE KEY unless
//                              the target's row has ColumnUniqueWithoutKey
//   kColumnCheckNamesItself    (optional) a column's CHECK writes its own
//                              CONSTRAINT name and the column definition writes
//                              no inline constraint name
// and kBareForeignKeyConstraint holds only where the target's row does not
// need a name after CONSTRAINT (ConstraintNeedsName).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/node.h"
#include "common/dbbase/type.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/model/model.h"
#include "common/types/field_type.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// COMMENT ON kind object [ON table] IS 'text'; nodeWhere names the object in
// a failure; with ConstraintTable a constraint's table is printed.
template <bool ConstraintTable, class S>
Status RestoreCommentStmt(const S& s, RestoreCtx& ctx, std::string_view nodeWhere) {
  ctx.WriteKeyWord("COMMENT ON ");
  if (Status st = Restore(s.ObjectType, ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore CommentStmt.ObjectType");
  }
  ctx.WritePlain(" ");
  if (Status st = RestoreChild(s.Node, ctx, "CommentStmt.Node"); !st.ok()) {
    return Annotate(st, nodeWhere);
  }
  if constexpr (ConstraintTable) {
    using K = decltype(s.ObjectType);
    if (s.ObjectType == K::ObjectTypeConstraint && s.TableName != nullptr) {
      ctx.WriteKeyWord(" ON ");
      if (Status st = s.TableName->Restore(ctx); !st.ok()) {
        return Annotate(st, "还原 CommentStmt结构中的TableName 时发生错误");
      }
    }
  }
  ctx.WriteKeyWord(" IS ");
  ctx.WriteString(s.Comment);
  return Status::OK();
}

// CREATE TABLE's " ( like t including all ) ".
template <class L>
Status RestoreLikeIncludingAll(const L& l, RestoreCtx& ctx) {
  ctx.WritePlain(" ( like ");
  ctx.WriteCiStr(l.Name);
  ctx.WritePlain(" including all ) ");
  return Status::OK();
}

// CREATE SEQUENCE [IF NOT EXISTS] name.
template <class S>
Status RestoreCreateSequenceHead(const S& s, RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE ");
  ctx.WriteKeyWord("SEQUENCE ");
  if (s.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (Status st = RestoreChild(s.Name, ctx, "CreateSequenceStmt.Name"); !st.ok()) {
    return Annotate(st, "An error occurred while create CreateSequenceStmt.Name");
  }
  return Status::OK();
}

// A partitioning's column list in parentheses.
template <class Columns>
Status RestorePartitionColumns(const Columns& columns, RestoreCtx& ctx) {
  ctx.WritePlain(" (");
  if (Status st = RestoreList(columns, ctx, ",", "PartitionMethod.ColumnNames",
                              "An error occurred while splicing PartitionMethod.ColumnName[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// A table option kw = n.
inline void WriteNumberOption(RestoreCtx& ctx, std::string_view kw, uint64_t n) {
  ctx.WriteKeyWord(kw);
  ctx.WritePlain("= ");
  ctx.WritePlainf("%d", n);
}

// CREATE INDEX's [schema.]name, each part where written.
template <class S>
void WriteIndexSchemaAndName(const S& s, RestoreCtx& ctx) {
  if (!s.Schema.O.empty()) {
    ctx.WriteCiStr(s.Schema);
    ctx.WritePlain(".");
  }
  if (!s.IndexName.O.empty()) ctx.WriteCiStr(s.IndexName);
}

// CREATE INDEX's " ON table", then with alias the table's alias where it
// is set.
template <class S>
Status RestoreIndexOnTable(const S& s, RestoreCtx& ctx, bool alias) {
  ctx.WriteKeyWord(" ON ");
  if (Status st = RestoreChild(s.Table, ctx, "CreateIndexStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while restore CreateIndexStmt.Table");
  }
  if constexpr (requires { s.AsName; }) {
    if (alias && !s.AsName.O.empty()) {
      ctx.WritePlain(" ");
      ctx.WriteName(s.AsName.L);
    }
  }
  return Status::OK();
}

// CREATE INDEX's key parts in parentheses.
template <class S>
Status RestoreIndexKeyParts(const S& s, RestoreCtx& ctx) {
  ctx.WritePlain(" (");
  if (Status st = RestoreList(
          s.IndexPartSpecifications, ctx, ", ", "CreateIndexStmt.IndexPartSpecifications",
          "An error occurred while restore CreateIndexStmt.IndexPartSpecifications: [%v]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// (expr), or column[(length)]; then " DESC" as written.
template <class P>
Status RestoreIndexPart(const P& p, RestoreCtx& ctx) {
  constexpr std::string_view annot = "An error occurred while splicing IndexPartSpecifications";
  if (p.Expr != nullptr) {
    ctx.WritePlain("(");
    if (Status st = p.Expr->Restore(ctx); !st.ok()) return Annotate(st, annot);
    ctx.WritePlain(")");
  } else {
    if (p.Column == nullptr) return Annotate(Absent("IndexPartSpecification.Column"), annot);
    if (Status st = p.Column->Restore(ctx); !st.ok()) return Annotate(st, annot);
    if (p.Length > 0) ctx.WritePlainf("(%d)", p.Length);
  }
  if (p.Desc) ctx.WritePlain(" DESC");
  return Status::OK();
}

// A partitioning's method, PARTITIONS n where it has no definitions and
// count allows it, and SUBPARTITION BY method [SUBPARTITIONS n].
template <class P>
Status RestorePartitionMethods(P& p, RestoreCtx& ctx, bool count) {
  if (Status st = p.Method.Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore PartitionOptions.PartitionMethod");
  }
  if (p.Method.Num != 0 && p.Definitions.empty() && count) {
    ctx.WriteKeyWord(" PARTITIONS ");
    ctx.WritePlainf("%d", p.Method.Num);
  }
  if (p.Sub == nullptr) return Status::OK();
  ctx.WriteKeyWord(" SUBPARTITION BY ");
  if (Status st = p.Sub->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore PartitionOptions.Sub");
  }
  if (p.Sub->Num != 0) {
    ctx.WriteKeyWord(" SUBPARTITIONS ");
    ctx.WritePlainf("%d", p.Sub->Num);
  }
  return Status::OK();
}

// ALTER INDEX after its INDEX keyword: [schema.]index [RENAME TO name] and
// the option (one outside the list prints nothing).
template <class N>
void RestoreAlterIndexTarget(const N& n, RestoreCtx& ctx) {
  static constexpr std::array<std::string_view, 16> options = {
      "",
      " COMPILE",
      " UNUSABLE",
      " UNUSABLE ONLINE",
      " UNUSABLE DEFERRED INVALIDATION",
      " UNUSABLE IMMEDIATE INVALIDATION",
      " UNUSABLE ONLINE DEFERRED INVALIDATION",
      " UNUSABLE ONLINE IMMEDIATE INVALIDATION",
      " VISIBLE",
      " INVISIBLE",
      " MONITORING",
      " NOMONITORING",
      " UPDATE BLOCK REFERENCES",
      " ENABLE",
      " DISABLE",
      " REBUILD",
  };
  if (!n.Schema.O.empty()) {
    ctx.WriteCiStr(n.Schema);
    ctx.WritePlain(".");
  }
  if (!n.OldIndexName.O.empty()) ctx.WriteCiStr(n.OldIndexName);
  if (!n.NewIndexName.O.empty()) {
    ctx.WriteKeyWord(" RENAME TO ");
    ctx.WriteCiStr(n.NewIndexName);
  }
  const auto option = static_cast<int64_t>(n.AlterIndexOption);
  if (option >= 0 && static_cast<std::size_t>(option) < options.size()) {
    ctx.WriteKeyWord(options[static_cast<std::size_t>(option)]);
  }
}

// The object word of COMMENT ON and GRANT ... ON, kinds numbered from
// ObjectTypeNone (nothing) through last; another kind fails with
// "Unsupported object type".
template <class T>
Status RestoreObjectType(T t, T last, RestoreCtx& ctx) {
  static constexpr std::string_view words[] = {"TABLE",  "FUNCTION", "PROCEDURE",
                                               "COLUMN", "INDEX",    "CONSTRAINT"};
  if (t == T::ObjectTypeNone) return Status::OK();
  if (t < T::ObjectTypeTable || t > last) return errors::New("Unsupported object type");
  ctx.WriteKeyWord(words[t - T::ObjectTypeTable]);
  return Status::OK();
}

// CHARACTER SET = x, COLLATE = x (x one bare word) or ENCRYPTION = 'x';
// another kind fails with "无效的 DatabaseOptionType: <kind>".
template <class Tree, class O>
Status RestoreDatabaseOption(const O& o, RestoreCtx& ctx) {
  using E = decltype(o.Tp);
  switch (o.Tp) {
    case E::DatabaseOptionCharset:
    case E::DatabaseOptionCollate:
      if (Status st = Tree::CheckBareWord(o.Value, "DatabaseOption.Value"); !st.ok()) return st;
      ctx.WriteKeyWord(o.Tp == E::DatabaseOptionCharset ? "CHARACTER SET" : "COLLATE");
      ctx.WritePlain(" = ");
      ctx.WritePlain(o.Value);
      return Status::OK();
    case E::DatabaseOptionEncryption:
      ctx.WriteKeyWord("ENCRYPTION");
      ctx.WritePlain(" = ");
      ctx.WriteString(o.Value);
      return Status::OK();
    default:
      return errors::Errorf("无效的 DatabaseOptionType: %d", static_cast<int64_t>(o.Tp));
  }
}

namespace detail {

// An optional trait of a tree: Tree::*flag where the tree has it, else false.
#define QUORIN_OPTIONAL_TRAIT(fn, flag)       \
  template <class Tree>                       \
  constexpr bool fn() {                       \
    if constexpr (requires { Tree::flag; }) { \
      return Tree::flag;                      \
    } else {                                  \
      return false;                           \
    }                                         \
  }
QUORIN_OPTIONAL_TRAIT(referActionAlwaysPrefixed, kReferActionAlwaysPrefixed)
QUORIN_OPTIONAL_TRAIT(indexMethodUnchecked, kIndexMethodUnchecked)
QUORIN_OPTIONAL_TRAIT(indexOptionsJoined, kIndexOptionsJoined)
QUORIN_OPTIONAL_TRAIT(indexKeyBlockSize, kIndexKeyBlockSize)
QUORIN_OPTIONAL_TRAIT(indexTypeDroppedByTarget, kIndexTypeDroppedByTarget)
QUORIN_OPTIONAL_TRAIT(keyNameAfterKeyword, kKeyNameAfterKeyword)
QUORIN_OPTIONAL_TRAIT(indexNamePrinted, kIndexNamePrinted)
QUORIN_OPTIONAL_TRAIT(columnUniqueKey, kColumnUniqueKey)
QUORIN_OPTIONAL_TRAIT(columnCheckNamesItself, kColumnCheckNamesItself)
QUORIN_OPTIONAL_TRAIT(alterTypeWithoutUsing, kAlterTypeWithoutUsing)
#undef QUORIN_OPTIONAL_TRAIT

}  // namespace detail

// "<prefix><action>"; nothing for no action, not supported outside 0-5.
// With kReferActionAlwaysPrefixed: the prefix for every code, the word only
// for 1-5, never a failure.
template <class Tree>
Status RestoreReferAction(RestoreCtx& ctx, std::string_view prefix, model::ReferOptionType opt) {
  const bool known = opt >= model::ReferOptionRestrict && opt <= model::ReferOptionSetDefault;
  if (detail::referActionAlwaysPrefixed<Tree>()) {
    ctx.WriteKeyWord(prefix);
    if (known) ctx.WriteKeyWord(model::String(opt));
    return Status::OK();
  }
  if (opt == model::ReferOptionNoOption) return Status::OK();
  if (!known) return NotSupported("不支持的 ReferOptionType: " + std::to_string(opt));
  ctx.WriteKeyWord(prefix);
  ctx.WriteKeyWord(model::String(opt));
  return Status::OK();
}

// ON DELETE and ON UPDATE printed alone.
template <class Tree, class O>
Status RestoreOnDelete(const O& o, RestoreCtx& ctx) {
  return RestoreReferAction<Tree>(ctx, "ON DELETE ", o.ReferOpt);
}

template <class Tree, class O>
Status RestoreOnUpdate(const O& o, RestoreCtx& ctx) {
  return RestoreReferAction<Tree>(ctx, "ON UPDATE ", o.ReferOpt);
}

namespace detail {

// " ON DELETE <action>" of a reference; the blank only before a printable
// action. An unknown code fails as the action does, or prints nothing where
// the action never fails (a prefix alone is no SQL).
template <class Tree, class O>
Status referenceAction(RestoreCtx& ctx, O* opt, std::string_view where, std::string_view annot) {
  if (opt == nullptr) return Annotate(Absent(where), annot);
  if (opt->ReferOpt == model::ReferOptionNoOption) return Status::OK();
  if (opt->ReferOpt > model::ReferOptionNoOption && opt->ReferOpt <= model::ReferOptionSetDefault) {
    ctx.WritePlain(" ");
  } else if (referActionAlwaysPrefixed<Tree>()) {
    return Status::OK();
  }
  return Annotate(opt->Restore(ctx), annot);
}

}  // namespace detail

// REFERENCES table(columns) [ON DELETE ...] [ON UPDATE ...]; the column list
// prints when it is not empty or columnsWritten is set.
template <class Tree, class R>
Status RestoreReferenceDef(const R& r, RestoreCtx& ctx, bool columnsWritten) {
  if (r.Table != nullptr) {
    ctx.WriteKeyWord("REFERENCES ");
    if (Status st = r.Table->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing ReferenceDef");
    }
  }
  if (columnsWritten || !r.IndexPartSpecifications.empty()) {
    ctx.WritePlain("(");
    if (Status st = RestoreList(r.IndexPartSpecifications, ctx, ", ",
                                "ReferenceDef.IndexPartSpecifications",
                                "An error occurred while splicing IndexPartSpecifications: [%v]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  if (Status st = detail::referenceAction<Tree>(ctx, r.OnDelete, "ReferenceDef.OnDelete",
                                                "An error occurred while splicing OnDelete");
      !st.ok()) {
    return st;
  }
  return detail::referenceAction<Tree>(ctx, r.OnUpdate, "ReferenceDef.OnUpdate",
                                       "An error occurred while splicing OnUpdate");
}

// The options after a key list but the state: [KEY_BLOCK_SIZE=n]
// [USING INDEX name] [ USING method] [ REVERSE] [ COMMENT 'c']
// [ VISIBLE | INVISIBLE], each after a blank (kIndexOptionsJoined: between
// two). A method other than BTREE or HASH is not supported; with
// kIndexMethodUnchecked the method is a keyword, nothing follows USING for
// another one and there is no USING INDEX. REVERSE where the option has the
// flag.
template <class Tree, class O>
Status RestoreIndexOptionHead(const O& o, RestoreCtx& ctx) {
  using V = decltype(o.Visibility);
  constexpr bool unchecked = detail::indexMethodUnchecked<Tree>();
  constexpr bool joined = detail::indexOptionsJoined<Tree>();
  bool written = joined && o.PrimaryKeyTp != model::PrimaryKeyTypeDefault;
  auto separate = [&] {
    if (!joined || written) ctx.WritePlain(" ");
    written = true;
  };
  if constexpr (detail::indexKeyBlockSize<Tree>()) {
    if (o.KeyBlockSize != 0) {
      separate();
      ctx.WriteKeyWord("KEY_BLOCK_SIZE");
      ctx.WritePlainf("=%d", o.KeyBlockSize);
    }
  }
  if (!unchecked && !joined && o.Tp == model::IndexTypeInvalid && !o.IndexName.O.empty()) {
    ctx.WriteKeyWord("USING INDEX ");
    ctx.WriteCiStr(o.IndexName);
  }
  const bool typeDropped =
      detail::indexTypeDroppedByTarget<Tree>() && ctx.Dialect.DropsRowFormatAndIndexType;
  if (o.Tp != model::IndexTypeInvalid && !typeDropped) {
    std::string_view method = model::String(o.Tp);
    if (unchecked) {
      separate();
      ctx.WriteKeyWord("USING ");
      if (!method.empty()) ctx.WriteKeyWord(method);
    } else {
      if (method.empty()) return NotSupported("不支持的 IndexType: " + std::to_string(o.Tp));
      separate();
      ctx.WriteKeyWord("USING ");
      ctx.WritePlain(method);
    }
  }
  if constexpr (requires { o.ReverseFlag; }) {
    if (o.ReverseFlag) ctx.WriteKeyWord(" REVERSE");
  }
  if (!o.Comment.empty()) {
    separate();
    ctx.WriteKeyWord("COMMENT ");
    ctx.WriteString(o.Comment);
  }
  const bool known =
      o.Visibility == V::IndexVisibilityVisible || o.Visibility == V::IndexVisibilityInvisible;
  if (joined ? known : o.Visibility != V::IndexVisibilityDefault) {
    separate();
    if (o.Visibility == V::IndexVisibilityVisible) ctx.WriteKeyWord("VISIBLE");
    if (o.Visibility == V::IndexVisibilityInvisible) ctx.WriteKeyWord("INVISIBLE");
  }
  return Status::OK();
}

// The index options, then " ENABLE" or " DISABLE" (a blank alone for
// another state but the default). Never fails but for the method.
template <class Tree, class O>
Status RestoreIndexOption(const O& o, RestoreCtx& ctx) {
  if (Status st = RestoreIndexOptionHead<Tree>(o, ctx); !st.ok()) return st;
  using D = decltype(o.Disbility);
  if (o.Disbility == D::ConstraintDisbilityDefault) return Status::OK();
  ctx.WritePlain(" ");
  if (o.Disbility == D::ConstraintDisbilityEnable) ctx.WriteKeyWord("ENABLE");
  if (o.Disbility == D::ConstraintDisbilityDisable) ctx.WriteKeyWord("DISABLE");
  return Status::OK();
}

// What follows the head of a constraint: (keys), then " REFERENCES ...",
// then the index options (after a blank of their own with kIndexOptionsJoined).
template <class Tree, class C>
Status RestoreConstraintKeys(const C& c, RestoreCtx& ctx) {
  ctx.WritePlain("(");
  if (Status st = RestoreList(c.Keys, ctx, ", ", "Constraint.Keys",
                              "An error occurred while splicing Constraint Keys: [%v]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  if (c.Refer != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = c.Refer->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing Constraint Refer");
    }
  }
  if (c.Option != nullptr) {
    if (detail::indexOptionsJoined<Tree>()) ctx.WritePlain(" ");
    if (Status st = c.Option->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing Constraint Option");
    }
  }
  return Status::OK();
}

// A constraint name; a tree that records double quotes keeps them (and the case).
inline void WriteConstraintName(std::string_view name, bool quoted, RestoreCtx& ctx) {
  if (!quoted) {
    ctx.WriteName(name);
    return;
  }
  CIStrPro id;
  id.O = name;
  id.L = name;
  id.DoubleQuoted = true;
  ctx.WriteCiStr(id);
}

template <class N>
bool ConstraintNameQuoted(const N& n) {
  if constexpr (requires { n.NameQuoted; }) {
    return n.NameQuoted;
  } else if constexpr (requires { n.ConstraintNameQuoted; }) {
    return n.ConstraintNameQuoted;
  } else {
    return false;
  }
}

// A table constraint: the head by kind, then the key list, reference and
// options (a CHECK ends after its condition). A kind outside 0-9 is not supported.
template <class Tree, class C>
Status RestoreConstraint(const C& c, RestoreCtx& ctx) {
  using K = decltype(c.Tp);
  const bool keyNameFirst = Tree::kKeyNameBeforeKeyList && ctx.Dialect.KeyNameBeforeKeyList;
  constexpr bool nameAfter = detail::keyNameAfterKeyword<Tree>();
  auto namePart = [&] {
    if (c.Name.empty()) return;
    ctx.WriteKeyWord("CONSTRAINT ");
    WriteConstraintName(c.Name, ConstraintNameQuoted(c), ctx);
    ctx.WritePlain(" ");
  };
  auto keyNamePart = [&] {
    if (!nameAfter) namePart();
  };
  // The GaussDB MySQL forms print the name themselves.
  bool named = false;
  switch (c.Tp) {
    case K::ConstraintNoConstraint:
      return Status::OK();
    case K::ConstraintPrimaryKey:
      keyNamePart();
      ctx.WriteKeyWord("PRIMARY KEY");
      break;
    case K::ConstraintKey:
      ctx.WriteKeyWord("KEY");
      if (c.IfNotExists) ctx.WriteKeyWord(" IF NOT EXISTS");
      break;
    case K::ConstraintIndex:
      ctx.WriteKeyWord("INDEX");
      if (c.IfNotExists) ctx.WriteKeyWord(" IF NOT EXISTS");
      if (keyNameFirst && (!c.Name.empty() || c.IsEmptyIndex)) {
        ctx.WritePlain(" ");
        ctx.WriteName(c.Name);
        named = true;
      }
      break;
    case K::ConstraintUniq:
      if (keyNameFirst) {
        ctx.WriteKeyWord("UNIQUE ");
        if (!c.Name.empty()) {
          ctx.WriteName(c.Name);
          ctx.WritePlain(" ");
        }
        named = true;
      } else {
        keyNamePart();
        ctx.WriteKeyWord("UNIQUE");
      }
      break;
    case K::ConstraintUniqKey:
      ctx.WriteKeyWord("UNIQUE KEY");
      break;
    case K::ConstraintUniqIndex:
      ctx.WriteKeyWord("UNIQUE INDEX");
      break;
    case K::ConstraintFulltext:
      ctx.WriteKeyWord("FULLTEXT");
      break;
    case K::ConstraintForeignKey:
      if (Tree::kBareForeignKeyConstraint && c.Name.empty() && !ctx.Dialect.ConstraintNeedsName) {
        ctx.WriteKeyWord("CONSTRAINT ");
      }
      namePart();
      ctx.WriteKeyWord("FOREIGN KEY ");
      if (c.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
      break;
    case K::ConstraintCheck:
      if (c.Expr == nullptr) return Absent("Constraint.Expr");
      namePart();
      ctx.WriteKeyWord("CHECK");
      ctx.WritePlain("(");
      if (Status st = c.Expr->Restore(ctx); !st.ok()) return AddStack(st);
      ctx.WritePlain(")");
      return Status::OK();
    default:
      return NotSupported("不支持的 ConstraintType: " + std::to_string(c.Tp));
  }
  // A key or index name that the tree prints wherever it prints the key.
  const bool indexName =
      detail::indexNamePrinted<Tree>() &&
      (c.Tp == K::ConstraintKey || c.Tp == K::ConstraintIndex || c.Tp == K::ConstraintUniqKey ||
       c.Tp == K::ConstraintUniqIndex || c.Tp == K::ConstraintFulltext);
  if ((nameAfter || indexName) && !named && c.Tp != K::ConstraintForeignKey &&
      (!c.Name.empty() || c.IsEmptyIndex)) {
    ctx.WritePlain(" ");
    WriteConstraintName(c.Name, ConstraintNameQuoted(c), ctx);
  }
  return RestoreConstraintKeys<Tree>(c, ctx);
}

// keyword, then the option's required expression, annotated with annot.
template <class E>
Status RestoreKeywordExpr(RestoreCtx& ctx, std::string_view kw, E* e, std::string_view annot) {
  if (e == nullptr) return Annotate(Absent("ColumnOption.Expr"), annot);
  ctx.WriteKeyWord(kw);
  return Annotate(e->Restore(ctx), annot);
}

// The options of an identity column in parentheses; nothing without options.
template <class Tree, class L>
Status RestoreIdentityList(RestoreCtx& ctx, const L& opts) {
  if (opts.empty()) return Status::OK();
  ctx.WritePlain(" (");
  for (std::size_t i = 0; i < opts.size(); i++) {
    if (Tree::kIdentityBlankBeforeEach || i > 0) ctx.WritePlain(" ");
    Status st = opts[i] == nullptr ? Absent("ColumnOption.IdentityOptions") : opts[i]->Restore(ctx);
    if (!st.ok()) {
      return Annotatef(st, "An error occurred while splicing ColumnOption IdentityOptions: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// The keywords of the identity kinds (ON NULL where the tree has it); empty
// for any other kind.
template <class K>
std::string_view IdentityKeyword([[maybe_unused]] K tp) {
  if constexpr (requires { K::ColumnOptionGeneratedAlways; }) {
    if (tp == K::ColumnOptionGeneratedAlways) return "GENERATED ALWAYS AS IDENTITY";
    if (tp == K::ColumnOptionGeneratedByDefault) return "GENERATED BY DEFAULT AS IDENTITY";
  }
  if constexpr (requires { K::ColumnOptionGeneratedByDefaultOnNull; }) {
    if (tp == K::ColumnOptionGeneratedByDefaultOnNull) {
      return "GENERATED BY DEFAULT ON NULL AS IDENTITY";
    }
  }
  return {};
}

namespace detail {

// STORAGE word or COLUMN_FORMAT word, the word checked as one token.
template <class Tree>
Status bareWordOption(RestoreCtx& ctx, std::string_view kw, std::string_view word) {
  if (Status st = Tree::CheckBareWord(word, "ColumnOption.StrValue"); !st.ok()) return st;
  ctx.WriteKeyWord(kw);
  ctx.WriteKeyWord(word);
  return Status::OK();
}

// A column option of a kind without a column-list form.
template <class Tree>
Status unknownColumnOption() {
  if constexpr (requires { Tree::UnknownColumnOption(); }) {
    return Tree::UnknownColumnOption();
  } else {
    return errors::New("An error occurred while splicing ColumnOption");
  }
}

}  // namespace detail

// A column option in its column-list form, for the kinds the trees share
// (COLUMN_FORMAT where the tree has it); the tree prints its own kinds and
// REFERENCES before calling this. Any other kind fails, with
// Tree::UnknownColumnOption() where the tree has it.
template <class Tree, class O>
Status RestoreColumnOption(const O& o, RestoreCtx& ctx) {
  using K = decltype(o.Tp);
  if (std::string_view identity = IdentityKeyword(o.Tp); !identity.empty()) {
    ctx.WriteKeyWord(identity);
    return RestoreIdentityList<Tree>(ctx, o.IdentityOptions);
  }
  switch (o.Tp) {
    case K::ColumnOptionNoOption:
      return Status::OK();
    case K::ColumnOptionPrimaryKey:
      ctx.WriteKeyWord("PRIMARY KEY");
      return Status::OK();
    case K::ColumnOptionNotNull:
      ctx.WriteKeyWord("NOT NULL");
      return Status::OK();
    case K::ColumnOptionAutoIncrement:
      ctx.WriteKeyWord("AUTO_INCREMENT");
      return Status::OK();
    case K::ColumnOptionDefaultValue:
      return RestoreKeywordExpr(ctx, "DEFAULT ", o.Expr,
                                "An error occurred while splicing ColumnOption DefaultValue Expr");
    case K::ColumnOptionUniqKey:
      ctx.WriteKeyWord(detail::columnUniqueKey<Tree>() && !ctx.Dialect.ColumnUniqueWithoutKey
                           ? "UNIQUE KEY"
                           : "UNIQUE");
      return Status::OK();
    case K::ColumnOptionNull:
      ctx.WriteKeyWord("NULL");
      return Status::OK();
    case K::ColumnOptionOnUpdate:
      return RestoreKeywordExpr(ctx, "ON UPDATE ", o.Expr,
                                "An error occurred while splicing ColumnOption ON UPDATE Expr");
    case K::ColumnOptionComment:
      return RestoreKeywordExpr(ctx, "COMMENT ", o.Expr,
                                "An error occurred while splicing ColumnOption COMMENT Expr");
    case K::ColumnOptionCollate:
      if (o.StrValue.empty()) return errors::New("Empty ColumnOption COLLATE");
      if (Status st = Tree::CheckBareWord(o.StrValue, "ColumnOption.Collate"); !st.ok()) return st;
      ctx.WriteKeyWord("COLLATE ");
      ctx.WritePlain(o.StrValue);
      return Status::OK();
    case K::ColumnOptionCheck:
      if (o.Expr == nullptr) return Absent("ColumnOption.Expr");
      if (detail::columnCheckNamesItself<Tree>() && !o.ConstraintName.empty()) {
        ctx.WriteKeyWord("CONSTRAINT ");
        WriteConstraintName(o.ConstraintName, ConstraintNameQuoted(o), ctx);
        ctx.WritePlain(" ");
      }
      ctx.WriteKeyWord("CHECK");
      ctx.WritePlain("(");
      if (Status st = o.Expr->Restore(ctx); !st.ok()) return AddStack(st);
      ctx.WritePlain(")");
      return Status::OK();
    case K::ColumnOptionStorage:
      return detail::bareWordOption<Tree>(ctx, "STORAGE ", o.StrValue);
    default:
      if constexpr (requires { K::ColumnOptionColumnFormat; }) {
        if (o.Tp == K::ColumnOptionColumnFormat) {
          return detail::bareWordOption<Tree>(ctx, "COLUMN_FORMAT ", o.StrValue);
        }
      }
      return detail::unknownColumnOption<Tree>();
  }
}

// The column in a column list: name, type, then each option after a blank,
// an inline constraint name before its option (but with kColumnCheckNamesItself).
template <class Tree, class D>
Status RestoreColumnDef(const D& d, RestoreCtx& ctx) {
  if (Status st = RestoreChild(d.Name, ctx, "ColumnDef.Name"); !st.ok()) {
    return Annotate(st, "An error occurred while splicing ColumnDef Name");
  }
  if (d.Tp != nullptr) {
    ctx.WritePlain(" ");
    Status st;
    // A tree may print some column types its own way.
    if constexpr (requires { Tree::RestoreColumnType(*d.Tp, ctx); }) {
      st = Tree::RestoreColumnType(*d.Tp, ctx);
    } else {
      st = d.Tp->Restore(ctx);
    }
    if (!st.ok()) return Annotate(st, "An error occurred while splicing ColumnDef Type");
  }
  for (std::size_t i = 0; i < d.Options.size(); i++) {
    const auto* o = d.Options[i];
    if (!detail::columnCheckNamesItself<Tree>() && o != nullptr && !o->ConstraintName.empty()) {
      ctx.WriteKeyWord(" CONSTRAINT ");
      WriteConstraintName(o->ConstraintName, ConstraintNameQuoted(*o), ctx);
    }
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(d.Options[i], ctx, "ColumnDef.Options"); !st.ok()) {
      return Annotatef(st, "An error occurred while splicing ColumnDef ColumnOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// The PostgreSQL ALTER COLUMN action of NOT NULL, DEFAULT and NULL; with
// kAlterNoOptionPrintsNothing kind 0 prints nothing, else it fails as any
// other kind.
template <class Tree, class O>
Status RestoreColumnOptionPG(O& o, RestoreCtx& ctx) {
  using K = decltype(o.Tp);
  if constexpr (requires { Tree::kAlterNoOptionPrintsNothing; }) {
    if (Tree::kAlterNoOptionPrintsNothing && o.Tp == K::ColumnOptionNoOption) return Status::OK();
  }
  switch (o.Tp) {
    case K::ColumnOptionNotNull:
      ctx.WriteKeyWord("SET NOT NULL");
      return Status::OK();
    case K::ColumnOptionDefaultValue:
      return RestoreKeywordExpr(ctx, "SET DEFAULT ", o.Expr,
                                "An error occurred while splicing ColumnOption DefaultValue Expr");
    case K::ColumnOptionNull:
      ctx.WriteKeyWord("DROP NOT NULL");
      return Status::OK();
    default:
      return NotSupported("不支持 ColumnOption！");
  }
}

namespace detail {

// " USING c::type" after an ALTER COLUMN TYPE of a type that needs the cast;
// name writes the column.
template <class Tree, class D, class Name>
Status usingCast([[maybe_unused]] const D& d, [[maybe_unused]] RestoreCtx& ctx,
                 [[maybe_unused]] Name&& name) {
  if constexpr (!alterTypeWithoutUsing<Tree>()) {
    const uint8_t code = d.Tp->Array ? dbbase::TypeJSON : d.Tp->GetType();
    std::string_view cast;
    switch (code) {
      case dbbase::TypeDate:
        cast = "::pg_oracle.date";
        break;
      case dbbase::TypeXMLTYPE:
        cast = "::xmltype";
        break;
      case dbbase::TypeLongRaw:
        cast = "::long raw";
        break;
      case dbbase::TypeRAW:
        if (Tree::kUnspecifiedRawFails && d.Tp->GetFlen() < 0) {
          return NotSupported("不支持长度未指定的 RAW 类型转换");
        }
        cast = "::raw";
        break;
      case dbbase::TypeBlob:
        cast = "::blob";
        break;
      default:
        break;
    }
    if (!cast.empty()) {
      ctx.WritePlain(" USING ");
      if (Status st = name(); !st.ok()) return st;
      ctx.WritePlain(cast);
      if (code == dbbase::TypeRAW) ctx.WritePlainf("(%d)", d.Tp->GetFlen());
    }
  }
  return Status::OK();
}

}  // namespace detail

// PostgreSQL ALTER COLUMN actions: the TYPE change with its USING cast
// (none with kAlterTypeWithoutUsing), then one action per option, joined
// by ",".
template <class Tree, class D>
Status RestoreColumnDefPG(D& d, RestoreCtx& ctx) {
  auto name = [&] {
    return Annotate(RestoreChild(d.Name, ctx, "ColumnDef.Name"),
                    "An error occurred while splicing ColumnDef Name");
  };
  if (d.Tp != nullptr) {
    ctx.WriteKeyWord("ALTER COLUMN ");
    if (Status st = name(); !st.ok()) return st;
    ctx.WritePlain(" TYPE ");
    if (Status st = d.Tp->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing ColumnDef Type");
    }
    if (Status st = detail::usingCast<Tree>(d, ctx, name); !st.ok()) return st;
    if (!d.Options.empty()) ctx.WritePlain(",");
  }
  for (std::size_t i = 0; i < d.Options.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    ctx.WriteKeyWord("ALTER COLUMN ");
    if (Status st = name(); !st.ok()) return st;
    ctx.WritePlain(" ");
    Status st = d.Options[i] == nullptr ? Absent("ColumnDef.Options")
                                        : RestoreColumnOptionPG<Tree>(*d.Options[i], ctx);
    if (!st.ok()) {
      return Annotatef(st, "An error occurred while splicing ColumnDef ColumnOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// A sequence option with a value (INCREMENT BY, START WITH, MINVALUE,
// MAXVALUE, CACHE n); false, writing nothing, for another kind.
template <class S>
bool WriteSequenceValueOption(const S& s, RestoreCtx& ctx) {
  using K = decltype(s.Tp);
  std::string_view kw;
  switch (s.Tp) {
    case K::SequenceOptionIncrementBy:
      kw = "INCREMENT BY ";
      break;
    case K::SequenceStartWith:
      kw = "START WITH ";
      break;
    case K::SequenceMinValue:
      kw = "MINVALUE ";
      break;
    case K::SequenceMaxValue:
      kw = "MAXVALUE ";
      break;
    case K::SequenceCache:
      kw = "CACHE ";
      break;
    default:
      return false;
  }
  ctx.WriteKeyWord(kw);
  ctx.WritePlainf("%d", s.IntValue);
  return true;
}

// A sequence or identity option of the kinds both trees have; n is the value
// in signed decimal. Any other kind fails with "无效的 SequenceOption: <kind>".
template <class S>
Status RestoreSequenceOption(const S& s, RestoreCtx& ctx) {
  using K = decltype(s.Tp);
  if (WriteSequenceValueOption(s, ctx)) return Status::OK();
  switch (s.Tp) {
    case K::SequenceNoMinValue:
      ctx.WriteKeyWord("NOMINVALUE");
      break;
    case K::SequenceNoMaxValue:
      ctx.WriteKeyWord("NOMAXVALUE");
      break;
    case K::SequenceNoCache:
      ctx.WriteKeyWord("NOCACHE");
      break;
    case K::SequenceNoCycle:
      ctx.WriteKeyWord("NOCYCLE");
      break;
    case K::SequenceCycle:
      ctx.WriteKeyWord("CYCLE");
      break;
    case K::SequenceRestart:
      ctx.WriteKeyWord("RESTART");
      break;
    case K::SequenceOrder:
      ctx.WriteKeyWord("ORDER");
      break;
    case K::SequenceNoOrder:
      ctx.WriteKeyWord("NOORDER");
      break;
    case K::SequenceKeep:
      ctx.WriteKeyWord("KEEP");
      break;
    case K::SequenceNoKeep:
      ctx.WriteKeyWord("NOKEEP");
      break;
    case K::SequenceScaleExtend:
      ctx.WriteKeyWord("SCALE EXTEND");
      break;
    case K::SequenceScaleNoExtend:
      ctx.WriteKeyWord("SCALE NOEXTEND");
      break;
    case K::SequenceNoScale:
      ctx.WriteKeyWord("NOSCALE");
      break;
    case K::SequenceSession:
      ctx.WriteKeyWord("SESSION");
      break;
    case K::SequenceGlobal:
      ctx.WriteKeyWord("GLOBAL");
      break;
    default:
      return errors::Errorf("无效的 SequenceOption: %d", static_cast<int64_t>(s.Tp));
  }
  return Status::OK();
}

// A table option of the kinds both trees have; the tree prints its own kinds
// before calling this. Any other kind fails with "无效的 TableOption: <kind>".
template <class Tree, class O>
Status RestoreTableOption(const O& o, RestoreCtx& ctx) {
  using K = decltype(o.Tp);
  auto number = [&](std::string_view kw) {
    ctx.WriteKeyWord(kw);
    ctx.WritePlain("= ");
    ctx.WritePlainf("%d", o.UintValue);
  };
  auto string = [&](std::string_view kw) {
    ctx.WriteKeyWord(kw);
    ctx.WritePlain("= ");
    ctx.WriteString(o.StrValue);
  };
  switch (o.Tp) {
    case K::TableOptionNone:
      break;
    case K::TableOptionEngine:
      if (Status st = Tree::CheckBareWord(o.StrValue, "TableOption.Engine"); !st.ok()) return st;
      ctx.WriteKeyWord("ENGINE ");
      ctx.WritePlain("= ");
      ctx.WritePlain(o.StrValue.empty() ? std::string_view("''") : o.StrValue);
      break;
    case K::TableOptionCharset:
      if (!o.Default) {
        if (Status st = Tree::CheckBareWord(o.StrValue, "TableOption.Charset"); !st.ok()) return st;
      }
      ctx.WriteKeyWord(o.UintValue == 1 ? "CONVERT TO " : "DEFAULT ");
      ctx.WriteKeyWord("CHARACTER SET ");
      if (o.UintValue == 0) ctx.WriteKeyWord("= ");
      ctx.WriteKeyWord(o.Default ? std::string_view("DEFAULT") : o.StrValue);
      break;
    case K::TableOptionCollate:
      if (Status st = Tree::CheckBareWord(o.StrValue, "TableOption.Collate"); !st.ok()) return st;
      ctx.WriteKeyWord("DEFAULT COLLATE ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord(o.StrValue);
      break;
    case K::TableOptionAutoIncrement:
      number("AUTO_INCREMENT ");
      break;
    case K::TableOptionComment:
      string("COMMENT ");
      break;
    case K::TableOptionAvgRowLength:
      number("AVG_ROW_LENGTH ");
      break;
    case K::TableOptionCompression:
      string("COMPRESSION ");
      break;
    case K::TableOptionTablespace:
      ctx.WriteKeyWord("TABLESPACE ");
      ctx.WritePlain("= ");
      ctx.WriteName(o.StrValue);
      break;
    case K::TableOptionDataDirectory:
      string("DATA DIRECTORY ");
      break;
    case K::TableOptionIndexDirectory:
      string("INDEX DIRECTORY ");
      break;
    case K::TableOptionEncryption:
      string("ENCRYPTION ");
      break;
    default:
      return errors::Errorf("无效的 TableOption: %d", static_cast<int64_t>(o.Tp));
  }
  return Status::OK();
}

// The parenthesised list of a CREATE TABLE: the columns, then the
// constraints, all separated by ","; nothing when both are empty.
template <class S>
Status RestoreTableElements(const S& s, RestoreCtx& ctx) {
  if (s.Cols.empty() && s.Constraints.empty()) return Status::OK();
  ctx.WritePlain(" (");
  if (Status st = RestoreList(s.Cols, ctx, ",", "CreateTableStmt.Cols",
                              "An error occurred while splicing CreateTableStmt ColumnDef: [%v]");
      !st.ok()) {
    return st;
  }
  for (std::size_t i = 0; i < s.Constraints.size(); i++) {
    if (i > 0 || !s.Cols.empty()) ctx.WritePlain(",");
    if (Status st = RestoreChild(s.Constraints[i], ctx, "CreateTableStmt.Constraints"); !st.ok()) {
      return Annotatef(st, "An error occurred while splicing CreateTableStmt Constraints: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

namespace detail {

// "TABLE ", "GLOBAL TEMPORARY TABLE " ... by the temporary kind; empty for a
// kind without a word (PRIVATE only where the tree has it).
template <class Tree, class S>
std::string_view createTableKeyword(const S& s) {
  using T = decltype(s.TemporaryKeyword);
  switch (s.TemporaryKeyword) {
    case T::TemporaryNone:
      return "TABLE ";
    case T::TemporaryGlobal:
      return "GLOBAL TEMPORARY TABLE ";
    case T::TemporaryLocal:
      return "TEMPORARY TABLE ";
    default:
      if constexpr (requires { Tree::kPrivateTemporary; }) {
        if (Tree::kPrivateTemporary && s.TemporaryKeyword == T::TemporaryPrivate) {
          return "PRIVATE TEMPORARY TABLE ";
        }
      }
      return {};
  }
}

// [IF NOT EXISTS] t [LIKE s] (...).
template <class S>
Status restoreCreateTableBody(const S& s, RestoreCtx& ctx) {
  if (s.IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  if (Status st = RestoreChild(s.Table, ctx, "CreateTableStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while splicing CreateTableStmt Table");
  }
  if (s.ReferTable != nullptr) {
    ctx.WriteKeyWord(" LIKE ");
    if (Status st = s.ReferTable->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt ReferTable");
    }
  }
  return RestoreTableElements(s, ctx);
}

struct NoPrivateTemporary {};

}  // namespace detail

// CREATE [GLOBAL] [TEMPORARY] TABLE [IF NOT EXISTS] t [LIKE s] (...): what
// a CREATE TABLE of an output tree starts with. Another temporary kind is
// not supported.
template <class S>
Status RestoreCreateTableHead(const S& s, RestoreCtx& ctx) {
  std::string_view tableKeyword = detail::createTableKeyword<detail::NoPrivateTemporary>(s);
  if (tableKeyword.empty()) {
    return NotSupported("不支持的 TemporaryKeyword: " + std::to_string(s.TemporaryKeyword));
  }
  ctx.WriteKeyWord("CREATE ");
  ctx.WriteKeyWord(tableKeyword);
  return detail::restoreCreateTableBody(s, ctx);
}

// CREATE [hints] [GLOBAL] [TEMPORARY] TABLE [IF NOT EXISTS] t [LIKE s] (...)
// [ON COMMIT ...] options [partitioning] [AS query], then the CREATE INDEX,
// COMMENT and query statements attached to it; hints prints the hint comment.
template <class Tree, class S, class Hints>
Status RestoreCreateTable(const S& s, RestoreCtx& ctx, Hints&& hints) {
  using T = decltype(s.TemporaryKeyword);
  std::string_view tableKeyword = detail::createTableKeyword<Tree>(s);
  if (tableKeyword.empty()) {
    return NotSupported("不支持的 TemporaryKeyword: " + std::to_string(s.TemporaryKeyword));
  }
  ctx.WriteKeyWord("CREATE ");
  if (Status st = hints(); !st.ok()) return st;
  ctx.WriteKeyWord(tableKeyword);
  if (Status st = detail::restoreCreateTableBody(s, ctx); !st.ok()) return st;
  if (s.TemporaryKeyword == T::TemporaryGlobal && s.TemporaryOnCommitExist) {
    ctx.WriteKeyWord(s.OnCommitDelete ? " ON COMMIT DELETE ROWS" : " ON COMMIT PRESERVE ROWS");
  }
  int64_t printed = 0;
  for (auto* o : s.Options) {
    if constexpr (Tree::kCreateTableSkipsTTLEnable) {
      // An option that carries nothing (TTL enable, PARALLEL, INMEMORY) prints nothing.
      if (o != nullptr && (o->Tp == decltype(o->Tp)::TableOptionTTLEnable ||
                           o->Tp == decltype(o->Tp)::TableOptionNone)) {
        continue;
      }
    }
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(o, ctx, "CreateTableStmt.Options"); !st.ok()) {
      return Annotatef(st, "An error occurred while splicing CreateTableStmt TableOption: [%v]",
                       printed);
    }
    printed++;
  }
  if (s.Partition != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = s.Partition->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Partition");
    }
  }
  if (s.Select != nullptr) {
    ctx.WriteKeyWord(" AS ");
    if (Status st = s.Select->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Select");
    }
  }
  for (auto* idx : s.CreateIndexStmts) {
    ctx.WriteKeyWord(";");
    if (Status st = RestoreChild(idx, ctx, "CreateTableStmt.CreateIndexStmts"); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt with CreateIndexStmt");
    }
  }
  if (s.Comment != nullptr) {
    if (Status st = s.Comment->Restore(ctx); !st.ok()) {
      return Annotate(st, "还原 CreateTableStmt 注释时发生错误");
    }
  }
  if (s.SelectSetValStmt != nullptr) {
    ctx.WriteKeyWord(";");
    if (Status st = s.SelectSetValStmt->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt with SelectSetValStmt");
    }
  }
  return Status::OK();
}

// RestoreReferenceDef of a tree's reference: the column list also when empty
// where the tree records that it was written.
template <class Tree, class R>
Status RestoreReferenceDefOf(const R& r, RestoreCtx& ctx) {
  if constexpr (requires { r.IndexPartSpecificationsPresent; }) {
    return RestoreReferenceDef<Tree>(r, ctx, r.IndexPartSpecificationsPresent);
  } else {
    return RestoreReferenceDef<Tree>(r, ctx, false);
  }
}

}  // namespace quorin::common::ast::print

// The Restore of a tree's key part, ON DELETE / ON UPDATE and reference
// nodes, in a source file of the tree's namespace after its PrintTraits.
// clang-format off
#define QUORIN_KEY_PART_PRINTERS() \
  Status IndexPartSpecification::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreIndexPart(*this, ctx); \
  } \
  Status OnDeleteOpt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreOnDelete<PrintTraits>(*this, ctx); \
  } \
  Status OnUpdateOpt::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreOnUpdate<PrintTraits>(*this, ctx); \
  } \
  Status ReferenceDef::Restore(RestoreCtx& ctx) { \
    return ::quorin::common::ast::print::RestoreReferenceDefOf<PrintTraits>(*this, ctx); \
  }
// clang-format on
