// Printing and checking of the PARTITION BY clauses both parser trees have:
// the method, the interval, the partition and subpartition definitions, the
// partition list and the partition-table form (one CREATE TABLE ... PARTITION
// OF per partition).
//
// As expr_print.h, with the tree's PrintTraits:
//   kSystemVersionedPartitions  SYSTEM_TIME clauses need HISTORY partitions
//                               (ErrSystemVersioningWrongPartitions)
//   IsDefaultExpr(n)            n is the tree's DEFAULT expression
//   TimeUnitWord(u)             the keyword of the tree's time unit
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/ast/node.h"
#include "common/ast/partition_errors.h"
#include "common/cistr.h"
#include "common/errors/coded_error.h"
#include "common/format/format.h"
#include "common/model/model.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

namespace detail {

// A copy of the shared error with arguments and a call stack.
template <class... A>
quorin::Error withArgs(const quorin::Error& shared, A&&... args) {
  // The shared error must hold an errors::Error, because the result of Get is used at once. The
  // arguments fill the message in the order given, for example "RANGE" and then "LESS THAN".
  return shared.Get<errors::Error>()->GenWithStackByArgs({strfmt::Arg(std::forward<A>(args))...});
}

// The indexes are the row and then the value within it: where "x" with i = 1 and j = 0 becomes
// "x[1][0]". The status is moved on, so Annotate wraps the original cause.
inline Status annotateAt2(Status st, std::string_view where, std::size_t i, std::size_t j) {
  std::string text(where);
  text.append("[").append(std::to_string(i)).append("][").append(std::to_string(j)).append("]");
  return Annotate(std::move(st), text);
}

// The one bound of a VALUES LESS THAN definition in the partition-table form;
// MAXVALUE when it is unset. Several bounds (or none) have no form there.
template <class C>
Status lessThanBound(RestoreCtx& ctx, const C& c) {
  // This runs for a partition's own upper bound and again for its predecessor's, which serves as
  // the lower bound, so both sides of a range obey the same one-bound rule.
  if (c.Exprs.size() != 1) {
    return NotSupported("目前不支持多个边界值的 partitionDefinitionClause");
  }
  if (c.Exprs[0] == nullptr) {
    ctx.WriteKeyWord("MAXVALUE");
    return Status::OK();
  }
  return Annotate(c.Exprs[0]->Restore(ctx),
                  "An error occurred while restore PartitionDefinitionClauseLessThan.Exprs[0]");
}

// The bound of a VALUES IN definition in the partition-table form: one value a row.
template <class Tree, class C>
Status inValues(RestoreCtx& ctx, const C& c) {
  if (c.Values.empty()) return Status::OK();
  if (c.Values[0].empty()) return NotSupported("目前不支持空的 partitionDefinitionClause");
  // A DEFAULT partition takes the bare keyword in place of the whole FOR VALUES part, so this has
  // to be decided before that part is written. The first value of the first row is the one looked
  // at.
  if (Tree::IsDefaultExpr(c.Values[0][0])) {
    ctx.WriteKeyWord(" DEFAULT");
    return Status::OK();
  }
  // Rows (1) and (2) come out as " for values in (1,2)": each one-value row loses its own
  // parentheses.
  ctx.WriteKeyWord(" for values in ");
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < c.Values.size(); i++) {
    const auto& row = c.Values[i];
    // The width is checked row by row while printing, so a wide row after the first ends the call
    // with the earlier values already in ctx. Callers must go by the Status and not by the text.
    if (row.size() != 1) return NotSupported("目前不支持多值的 partitionDefinitionClause");
    if (i > 0) ctx.WritePlain(",");
    if (row[0] == nullptr) {
      ctx.WriteKeyWord("DEFAULT");
    } else if (Status st = row[0]->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionDefinitionClauseIn.Values");
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace detail

// " INTERVAL (" ... with the parts that are set; every failure is passed on.
template <class Tree, class I>
Status RestorePartitionInterval(const I& in, RestoreCtx& ctx) {
  // Checked before anything is written, so a missing expression leaves ctx as it was.
  if (in.IntervalExpr.Expr == nullptr) return Absent("PartitionInterval.IntervalExpr.Expr");
  ctx.WritePlain(" INTERVAL (");
  if (Status st = in.IntervalExpr.Expr->Restore(ctx); !st.ok()) return st;
  // A TimeUnit of 0 means a plain numeric interval: expression 100 gives " INTERVAL (100)", while
  // expression 1 with a month unit gives the number, a space and the unit's keyword inside the
  // parentheses.
  if (in.IntervalExpr.TimeUnit != 0) {
    std::string_view unit = Tree::TimeUnitWord(in.IntervalExpr.TimeUnit);
    if (unit.empty()) {
      return NotSupported("不支持的 TimeUnitType: " + std::to_string(in.IntervalExpr.TimeUnit));
    }
    ctx.WritePlain(" ");
    ctx.WriteKeyWord(unit);
  }
  ctx.WritePlain(")");
  // Both range ends are optional and independent of each other. The order here, first end, last
  // end, null partition, maxvalue partition, is the order of the clause's text.
  if (in.FirstRangeEnd != nullptr) {
    ctx.WritePlain(" FIRST PARTITION LESS THAN (");
    if (Status st = in.FirstRangeEnd->Restore(ctx); !st.ok()) return st;
    ctx.WritePlain(")");
  }
  if (in.LastRangeEnd != nullptr) {
    ctx.WritePlain(" LAST PARTITION LESS THAN (");
    if (Status st = in.LastRangeEnd->Restore(ctx); !st.ok()) return st;
    ctx.WritePlain(")");
  }
  if (in.NullPart) ctx.WritePlain(" NULL PARTITION");
  if (in.MaxValPart) ctx.WritePlain(" MAXVALUE PARTITION");
  return Status::OK();
}

// A partitioning method; a partition type without a keyword is not supported.
template <class Tree, class M>
Status RestorePartitionMethod(const M& m, RestoreCtx& ctx) {
  // The type's keyword is looked up before any output, so an unknown type fails without leaving a
  // stray LINEAR behind.
  std::string_view type = model::String(m.Tp);
  if (type.empty()) return NotSupported("不支持的 PartitionType: " + std::to_string(m.Tp));
  if (m.Linear) ctx.WriteKeyWord("LINEAR ");
  ctx.WriteKeyWord(type);
  // ALGORITHM stands between the type's keyword and the column list: with Type 2 and columns a and
  // b the tail reads " ALGORITHM = 2 (a,b)".
  if (m.KeyAlgorithm != nullptr) {
    ctx.WriteKeyWord(" ALGORITHM");
    ctx.WritePlainf(" = %d", m.KeyAlgorithm->Type);
  }
  // SYSTEM_TIME has its own branch because its expression is an interval length and not a
  // partitioning expression, so it prints without parentheses. The method's column names are not
  // printed for it.
  if (m.Tp == model::PartitionTypeSystemTime) {
    // An interval needs both its expression and its unit; with one of them unset no INTERVAL is
    // printed and no error is returned. LIMIT is tested separately, so a method holding both
    // prints both.
    if (m.Expr != nullptr && m.Unit != 0) {
      std::string_view unit = Tree::TimeUnitWord(m.Unit);
      if (unit.empty()) return NotSupported("不支持的 TimeUnitType: " + std::to_string(m.Unit));
      ctx.WriteKeyWord(" INTERVAL ");
      if (Status st = m.Expr->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore PartitionMethod.Expr");
      }
      ctx.WritePlain(" ");
      ctx.WriteKeyWord(unit);
    }
    if (m.Limit > 0) {
      ctx.WriteKeyWord(" LIMIT ");
      ctx.WritePlainf("%d", m.Limit);
    }
  } else if (m.Expr != nullptr) {
    // An expression takes precedence over ColumnNames: when Expr is set, the column list below is
    // not reached.
    ctx.WritePlain(" (");
    if (Status st = m.Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionMethod.Expr");
    }
    ctx.WritePlain(")");
  } else {
    // COLUMNS is a variant of RANGE and LIST alone, so ShowColumns has no effect for the other
    // types, which print their column list directly after the keyword.
    if ((m.Tp == model::PartitionTypeRange || m.Tp == model::PartitionTypeList) && m.ShowColumns) {
      ctx.WriteKeyWord(" COLUMNS");
    }
    ctx.WritePlain(" (");
    if (Status st = RestoreList(m.ColumnNames, ctx, ",", "PartitionMethod.ColumnNames",
                                "An error occurred while splicing PartitionMethod.ColumnName[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  if (m.Interval != nullptr) {
    if (Status st = m.Interval->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionMethod.Interval");
    }
  }
  return Status::OK();
}

// Checks a VALUES clause against the partition type and the number of columns.
template <class Tree, class C>
Status ValidatePartitionClause(const C& c, model::PartitionType pt, std::size_t columns) {
  using K = decltype(c.Kind);
  // A pt of 0 stands for an unknown type and passes the type test of every kind below. A columns
  // value of 0 means the method partitions by an expression, so each bound must then be a single
  // value.
  switch (c.Kind) {
    case K::PartitionDefinitionClauseNone:
      // RANGE and LIST cannot place rows without values, so a definition lacking a VALUES clause
      // is refused for them. Types such as HASH need none and fall through to OK.
      if (pt == model::PartitionTypeRange) {
        return detail::withArgs(ErrPartitionRequiresValues, "RANGE", "LESS THAN");
      }
      if (pt == model::PartitionTypeList) {
        return detail::withArgs(ErrPartitionRequiresValues, "LIST", "IN");
      }
      if (Tree::kSystemVersionedPartitions && pt == model::PartitionTypeSystemTime) {
        return ErrSystemVersioningWrongPartitions;
      }
      return Status::OK();
    case K::PartitionDefinitionClauseLessThan:
      if (pt != 0 && pt != model::PartitionTypeRange) {
        return detail::withArgs(ErrPartitionWrongValues, "RANGE", "LESS THAN");
      }
      // With no columns exactly one bound is allowed; with columns the count must match. For two
      // columns, LESS THAN (1, 2) passes and LESS THAN (1) gives ErrPartitionColumnList.
      if (columns == 0 && c.Exprs.size() != 1) return detail::withArgs(ErrTooManyValues, "RANGE");
      if (columns > 0 && c.Exprs.size() != columns) return ErrPartitionColumnList;
      return Status::OK();
    case K::PartitionDefinitionClauseIn: {
      if (pt != 0 && pt != model::PartitionTypeList) {
        return detail::withArgs(ErrPartitionWrongValues, "LIST", "IN");
      }
      // No rows at all is the DEFAULT partition, which RestorePartitionClause prints as such, so
      // there is no width to check. The return also protects the read of Values[0] below.
      if (c.Values.empty()) return Status::OK();
      const std::size_t width = c.Values[0].size();
      // Rows must agree with each other before they are compared with the columns, which decides
      // the error. Without columns, rows (1) and (2, 3) give ErrPartitionColumnList, while (1, 2)
      // and (3, 4) give ErrRowSinglePartitionField.
      for (const auto& row : c.Values) {
        if (row.size() != width) return ErrPartitionColumnList;
      }
      if (columns == 0 && width != 1) return ErrRowSinglePartitionField;
      if (columns > 0 && width != columns) return ErrPartitionColumnList;
      return Status::OK();
    }
    case K::PartitionDefinitionClauseHistory:
      if (pt != 0 && pt != model::PartitionTypeSystemTime) {
        return ErrWrongPartitionTypeExpectedSystemTime;
      }
      return Status::OK();
  }
  // The switch has no default, so a Kind outside the listed enumerators ends up here. A new kind
  // needs a case both here and in RestorePartitionClause, or it is reported as not supported.
  return NotSupported("目前不支持其他 partitionDefinitionClause");
}

// A VALUES clause; concat selects "VALUES IN" over "VALUES".
template <class C>
Status RestorePartitionClause(const C& c, RestoreCtx& ctx, bool concat) {
  using K = decltype(c.Kind);
  switch (c.Kind) {
    case K::PartitionDefinitionClauseNone:
      return Status::OK();
    case K::PartitionDefinitionClauseLessThan:
      ctx.WriteKeyWord(" VALUES LESS THAN ");
      ctx.WritePlain("(");
      if (Status st = RestoreList(c.Exprs, ctx, ", ", "PartitionDefinitionClauseLessThan.Exprs",
                                  "An error occurred while restore "
                                  "PartitionDefinitionClauseLessThan.Exprs[%d]");
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
      return Status::OK();
    case K::PartitionDefinitionClauseIn:
      // An empty list must be caught before the keyword is written, since DEFAULT replaces VALUES
      // and its parentheses altogether.
      if (c.Values.empty()) {
        ctx.WriteKeyWord(" DEFAULT");
        return Status::OK();
      }
      ctx.WriteKeyWord(concat ? " VALUES IN " : " VALUES ");
      ctx.WritePlain("(");
      for (std::size_t i = 0; i < c.Values.size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        const auto& row = c.Values[i];
        // One-value rows print bare and other rows get their own parentheses: rows (1) and (2)
        // give "(1, 2)", rows (1, 2) and (3, 4) give "((1, 2), (3, 4))".
        if (row.size() == 1) {
          if (Status st = RestoreChild(row[0], ctx, "PartitionDefinitionClauseIn.Values");
              !st.ok()) {
            return detail::annotateAt2(
                st, "An error occurred while restore PartitionDefinitionClauseIn.Values", i, 0);
          }
          continue;
        }
        ctx.WritePlain("(");
        for (std::size_t j = 0; j < row.size(); j++) {
          if (j > 0) ctx.WritePlain(", ");
          if (Status st = RestoreChild(row[j], ctx, "PartitionDefinitionClauseIn.Values");
              !st.ok()) {
            return detail::annotateAt2(
                st, "An error occurred while restore PartitionDefinitionClauseIn.Values", i, j);
          }
        }
        ctx.WritePlain(")");
      }
      ctx.WritePlain(")");
      return Status::OK();
    case K::PartitionDefinitionClauseHistory:
      ctx.WriteKeyWord(c.Current ? " CURRENT" : " HISTORY");
      return Status::OK();
  }
  return NotSupported("目前不支持其他 partitionDefinitionClause");
}

// Prints one subpartition as its name and then its options, each after a space. It has no VALUES
// clause to print. A null option is reported with its index rather than skipped.
template <class S>
Status RestoreSubPartition(const S& s, RestoreCtx& ctx) {
  ctx.WriteKeyWord("SUBPARTITION ");
  ctx.WriteName(s.Name.O);
  for (std::size_t i = 0; i < s.Options.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(s.Options[i], ctx, "SubPartitionDefinition.Options"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore SubPartitionDefinition.Options[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

// PARTITION name VALUES ... options (subpartitions); the clause prints with
// the definition's flag and is left as it is.
template <class D>
Status RestorePartitionDefinition(const D& d, RestoreCtx& ctx) {
  // With IsGuassdb set the definition starts at its name, without the keyword.
  if (!d.IsGuassdb) ctx.WriteKeyWord("PARTITION ");
  ctx.WriteCiStr(d.Name);
  // A definition without VALUES still needs a Clause object, of kind None, which prints nothing. A
  // null Clause means an incomplete tree and fails.
  Status st = d.Clause == nullptr ? Absent("PartitionDefinition.Clause")
                                  : RestorePartitionClause(*d.Clause, ctx, d.ConcatPartitionName);
  if (!st.ok()) return Annotate(st, "An error occurred while restore PartitionDefinition.Clause");
  for (std::size_t i = 0; i < d.Options.size(); i++) {
    ctx.WritePlain(" ");
    if (Status o = RestoreChild(d.Options[i], ctx, "PartitionDefinition.Options"); !o.ok()) {
      return Annotatef(o, "An error occurred while restore PartitionDefinition.Options[%d]",
                       static_cast<int64_t>(i));
    }
  }
  // Subpartitions go through their own Restore and are joined by a comma without a space. With
  // none, the parentheses are left out as well.
  if (!d.Sub.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < d.Sub.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      Status s = d.Sub[i] == nullptr ? Absent("PartitionDefinition.Sub") : d.Sub[i]->Restore(ctx);
      if (!s.ok()) {
        return Annotatef(s, "An error occurred while restore PartitionDefinition.Sub[%d]",
                         static_cast<int64_t>(i));
      }
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

// The text of the first option of kind commentKind, and whether there is one.
template <class D, class K>
std::pair<std::string_view, bool> PartitionComment(const D& d, K commentKind) {
  // With several options of the kind the first one wins. The flag tells an empty text from no
  // option at all, and the text is a view, so it must not outlive what the option refers to.
  for (const auto* o : d.Options) {
    if (o != nullptr && o->Tp == commentKind) return {o->StrValue, true};
  }
  return {{}, false};
}

// The checks of a new clause; completes Num of the clause and of Sub.
template <class Tree, class O>
Status ValidatePartitionOptions(O& o) {
  const std::size_t defs = o.Definitions.size();
  // A stated count must equal the number of definitions: PARTITIONS 4 with three definitions
  // fails. A Num of 0 means no count was given, and the step below then sets it to 3.
  if (o.Method.Num != 0 && defs != 0 && o.Method.Num != defs) return ErrPartitionWrongNoPart;
  if (defs != 0) {
    o.Method.Num = defs;
    const auto* first = o.Definitions[0];
    const std::size_t subs = first == nullptr ? 0 : first->Sub.size();
    for (const auto* d : o.Definitions) {
      // Each definition must have as many subpartitions as the first, including none. A null
      // definition counts as having none here and is reported as absent in the last loop.
      if ((d == nullptr ? 0 : d->Sub.size()) != subs) return ErrPartitionWrongNoSubpart;
    }
    if (o.Sub != nullptr) {
      // The same rule as for Method.Num: a stated 2 against 3 listed subpartitions fails, and an
      // unstated count becomes 3. When no definition lists subpartitions, the stated count stands
      // unchanged.
      if (o.Sub->Num != 0 && subs != 0 && o.Sub->Num != subs) return ErrPartitionWrongNoSubpart;
      if (subs != 0) o.Sub->Num = subs;
    } else if (subs != 0) {
      // Subpartitions are listed although there is no SUBPARTITION BY method to assign rows to
      // them.
      return ErrSubpartition;
    }
  }
  switch (o.Method.Tp) {
    case model::PartitionTypeRange:
    case model::PartitionTypeList:
      // RANGE and LIST partitions cannot be derived from a count, so they must be listed, unless
      // an interval describes them.
      if (o.Method.Interval == nullptr && defs == 0) {
        return detail::withArgs(ErrPartitionsMustBeDefined, model::String(o.Method.Tp));
      }
      break;
    case model::PartitionTypeHash:
    case model::PartitionTypeKey:
      // HASH and KEY without a count or definitions get one partition. RestorePartitionOptions
      // then prints " PARTITIONS 1" for them, although the count was not stated.
      if (o.Method.Num == 0) o.Method.Num = 1;
      break;
    case model::PartitionTypeSystemTime:
      if (Tree::kSystemVersionedPartitions && defs < 2) return ErrSystemVersioningWrongPartitions;
      break;
    default:
      break;
  }
  for (const auto* d : o.Definitions) {
    // This loop runs last because it needs the method's final type and columns. ColumnNames is
    // empty when the method uses an expression, which holds each bound to a single value.
    if (d == nullptr || d->Clause == nullptr) return Absent("PartitionDefinition.Clause");
    if (Status st =
            ValidatePartitionClause<Tree>(*d->Clause, o.Method.Tp, o.Method.ColumnNames.size());
        !st.ok()) {
      return st;
    }
  }
  return Status::OK();
}

// The partition-table form: ";", then per definition CREATE TABLE
// table$partition PARTITION OF table with its bounds, then ";". The
// partition's table is a copy: the tree stays as it is.
template <class Tree, class O>
Status RestorePartitionTables(const O& o, RestoreCtx& ctx) {
  // The table is needed for every statement of this form, so its absence is reported before the
  // opening semicolon is written.
  if (o.Table == nullptr) return Absent("PartitionOptions.Table");
  ctx.WritePlain(";");
  for (std::size_t i = 0; i < o.Definitions.size(); i++) {
    const auto* d = o.Definitions[i];
    if (d == nullptr || d->Clause == nullptr) return Absent("PartitionDefinition.Clause");
    using K = decltype(d->Clause->Kind);
    // Semicolons separate the statements: with the one before the loop and the one after it, each
    // statement ends in exactly one.
    if (i > 0) ctx.WritePlain(";");
    ctx.WriteKeyWord("CREATE TABLE ");
    // Copying the whole table and replacing just its name lets the partition print with everything
    // else the table has. For table t and partition p0 the new name is t$p0.
    auto part = *o.Table;
    std::string name(o.Table->Name.O);
    name.append("$").append(d->Name.O);
    std::string lower = ToLower(name);
    // The name is reset first so that no other part of the table's CIStrPro carries over. O and L
    // must be set together, as the spelling and its lower-case form. The local strings stay alive
    // until part.Restore returns.
    part.Name = CIStrPro{};
    part.Name.O = name;
    part.Name.L = lower;
    if (Status st = part.Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt PARTITION Table");
    }
    ctx.WriteKeyWord(" PARTITION OF ");
    if (Status st = o.Table->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Table");
    }
    const auto& c = *d->Clause;
    if (c.Kind == K::PartitionDefinitionClauseIn) {
      if (Status st = detail::inValues<Tree>(ctx, c); !st.ok()) return st;
    } else if (c.Kind == K::PartitionDefinitionClauseLessThan) {
      ctx.WriteKeyWord(" for values from ");
      // The first range has no predecessor, so it starts at MINVALUE. With bounds 10 and 20, the
      // first partition runs from MINVALUE to 10 and the second from 10 to 20. The definitions
      // must therefore stand in ascending order.
      if (i == 0) {
        ctx.WriteKeyWord(" (MINVALUE) ");
      } else {
        // The lower bound is the preceding partition's upper bound.
        const auto* prev = o.Definitions[i - 1];
        // The lower bound is read from the preceding definition, so that one must be a LESS THAN
        // clause too. In a mixed list there is no value to start from.
        if (prev == nullptr || prev->Clause == nullptr ||
            prev->Clause->Kind != K::PartitionDefinitionClauseLessThan) {
          return NotSupported("目前不支持没有前一个边界值的 partitionDefinitionClause");
        }
        ctx.WriteKeyWord("(");
        if (Status st = detail::lessThanBound(ctx, *prev->Clause); !st.ok()) return st;
        ctx.WriteKeyWord(")");
      }
      ctx.WriteKeyWord(" to ");
      ctx.WriteKeyWord("(");
      if (Status st = detail::lessThanBound(ctx, c); !st.ok()) return st;
      ctx.WriteKeyWord(")");
    } else {
      // Definitions without values and HISTORY definitions have no bounds to write in this form.
      return NotSupported("目前不支持其他 partitionDefinitionClause");
    }
  }
  ctx.WritePlain(";");
  return Status::OK();
}

// PARTITION BY method [PARTITIONS n] [SUBPARTITION BY ...] then the
// definitions as a list or in the partition-table form.
template <class Tree, class O>
Status RestorePartitionOptions(const O& o, RestoreCtx& ctx) {
  ctx.WriteKeyWord("PARTITION BY ");
  if (Status st = RestorePartitionMethod<Tree>(o.Method, ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore PartitionOptions.PartitionMethod");
  }
  // The count is printed just when no definitions follow. ValidatePartitionOptions sets Num to the
  // number of definitions, so printing both would repeat what the list already says.
  if (o.Method.Num > 0 && o.Definitions.empty()) {
    ctx.WriteKeyWord(" PARTITIONS ");
    ctx.WritePlainf("%d", o.Method.Num);
  }
  if (o.Sub != nullptr) {
    ctx.WriteKeyWord(" SUBPARTITION BY ");
    if (Status st = RestorePartitionMethod<Tree>(*o.Sub, ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionOptions.Sub");
    }
    // Unlike PARTITIONS, this count is printed even when definitions follow.
    if (o.Sub->Num > 0) {
      ctx.WriteKeyWord(" SUBPARTITIONS ");
      ctx.WritePlainf("%d", o.Sub->Num);
    }
  }
  if (o.Definitions.empty()) return Status::OK();
  // This flag belongs to the whole clause and selects the form. The field of the same name on a
  // definition merely chooses between VALUES IN and VALUES. The partition-table form starts with
  // its own semicolon, which ends the statement printed so far.
  if (o.ConcatPartitionName) return RestorePartitionTables<Tree>(o, ctx);
  ctx.WritePlain(" (");
  for (std::size_t i = 0; i < o.Definitions.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    Status st = o.Definitions[i] == nullptr ? Absent("PartitionOptions.Definitions")
                                            : RestorePartitionDefinition(*o.Definitions[i], ctx);
    if (!st.ok()) {
      return Annotatef(st, "An error occurred while restore PartitionOptions.Definitions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace quorin::common::ast::print
