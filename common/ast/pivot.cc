/*
 * Turns PIVOT and UNPIVOT nodes back into SQL by writing keywords and list elements to the context
 * in the order of the text. Elements go through one helper that turns a null entry into an error,
 * and each failure is annotated with the list it came from. UNPIVOT has two forms, chosen by a
 * flag on the node. Output is written as the lists are walked, so after a failure the context may
 * hold the beginning of a clause and the caller must check the Status.
 */
#include "common/ast/pivot.h"

#include "common/constant/sql_state.h"
#include "common/errors/errors.h"

namespace quorin::common::ast {
namespace {

using format::RestoreCtx;

// T is deduced from the list, so aliased expressions and column names share this null check.
template <class T>
Status restoreElement(RestoreCtx& ctx, T* n) {
  return n == nullptr ? Absent("list element") : n->Restore(ctx);
}

}  // namespace

Status PivotClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord(" PIVOT");
  ctx.WritePlain("(");
  // The test comes after the opening text, so " PIVOT(" is already written when an empty list
  // fails.
  if (PivotAggList.empty()) {
    return Status(errors::New("An error occurred while restore empty PivotClause.PivotAggList"));
  }
  for (std::size_t i = 0; i < PivotAggList.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = restoreElement(ctx, PivotAggList[i]); !st.ok()) {
      return AnnotateRestoreAt(st, "PivotClause.PivotAggList", i);
    }
  }
  ctx.WriteKeyWord(" FOR ");
  // A single column prints bare; any other number is parenthesized, so a and b give "(a, b)" and
  // an empty list gives "()".
  if (ForColumnList.size() == 1) {
    if (Status st = restoreElement(ctx, ForColumnList[0]); !st.ok()) {
      return AnnotateRestore(st, "PivotClause.ForColumn");
    }
  } else {
    ctx.WritePlain("(");
    for (std::size_t i = 0; i < ForColumnList.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      if (Status st = restoreElement(ctx, ForColumnList[i]); !st.ok()) {
        return AnnotateRestoreAt(st, "PivotClause.ForColumnList", i);
      }
    }
    ctx.WritePlain(")");
  }
  ctx.WriteKeyWord(" IN ");
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < PivotInExprList.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = restoreElement(ctx, PivotInExprList[i]); !st.ok()) {
      return AnnotateRestoreAt(st, "PivotClause.PivotInExprList", i);
    }
  }
  // Closes the IN list and then the PIVOT parenthesis.
  ctx.WritePlain("))");
  return Status::OK();
}

Status UnpivotClause::Restore(RestoreCtx& ctx) {
  return UnpivotRestoreChangeFlag ? restorePostgres(ctx) : restoreOracle(ctx);
}

Status UnpivotClause::restoreOracle(RestoreCtx& ctx) {
  // Several value columns need the IN list grouped in tuples with their
  // aliases, which the flat column list does not hold.
  if (UnpivotColumnList.size() != 1) {
    return NotSupported("在恢复 UnpivotClause.UnpivotColumnList 时发生错误");
  }
  ctx.WriteKeyWord(" UNPIVOT");
  ctx.WritePlain("(");
  if (Status st = restoreElement(ctx, UnpivotColumnList[0]); !st.ok()) {
    return AnnotateRestore(st, "UnpivotClause.UnpivotColumnList");
  }
  ctx.WriteKeyWord(" FOR ");
  // Here the name columns may be several, in contrast to the PostgreSQL form, which takes exactly
  // one.
  if (ForColumnList.size() == 1) {
    if (Status st = restoreElement(ctx, ForColumnList[0]); !st.ok()) {
      return AnnotateRestore(st, "UnpivotClause.ForColumnList");
    }
  } else {
    ctx.WritePlain("(");
    for (std::size_t i = 0; i < ForColumnList.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      if (Status st = restoreElement(ctx, ForColumnList[i]); !st.ok()) {
        return AnnotateRestoreAt(st, "UnpivotClause.ForColumnList", i);
      }
    }
    ctx.WritePlain(")");
  }
  ctx.WriteKeyWord(" IN ");
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < UnpivotInColumnList.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = restoreElement(ctx, UnpivotInColumnList[i]); !st.ok()) {
      return AnnotateRestore(st, "UnpivotClause.UnpivotInColumnList");
    }
  }
  ctx.WritePlain("))");
  return Status::OK();
}

// Writes a lateral join that yields one row per listed column. Columns jan and feb with value
// column sal and name column mon give ", LATERAL(VALUES(jan, 'JAN'), (feb, 'FEB')) AS
// un_pivot(sal, mon)". The leading comma joins it to the table reference before it.
Status UnpivotClause::restorePostgres(RestoreCtx& ctx) {
  ctx.WritePlain(", ");
  ctx.WriteKeyWord("LATERAL");
  ctx.WritePlain("(");
  ctx.WriteKeyWord("VALUES");
  if (UnpivotInColumnList.empty()) {
    return NotSupported("在恢复 pg.UnpivotClause.UnpivotInColumnList 时发生错误");
  }
  for (std::size_t i = 0; i < UnpivotInColumnList.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    ColumnName* c = UnpivotInColumnList[i];
    ctx.WritePlain("(");
    if (Status st = restoreElement(ctx, c); !st.ok()) {
      return AnnotateRestore(st, "pg.UnpivotClause.UnpivotInColumnList");
    }
    ctx.WritePlain(", ");
    // Reading c->Name relies on restoreElement having returned an error for a null column. The
    // name is upper-cased because Oracle folds unquoted identifiers to upper case, and UNPIVOT
    // yields them as strings.
    ctx.WriteString(ToUpper(c->Name.O()));
    ctx.WritePlain(")");
  }
  ctx.WritePlain(")");
  ctx.WriteKeyWord(" AS ");
  ctx.WritePlain("un_pivot(");
  // Each VALUES row holds two fields, the value and the column's name, so the alias list needs
  // exactly one column for each.
  if (UnpivotColumnList.size() != 1) {
    return NotSupported("在恢复 pg.UnpivotClause.UnpivotColumnList 时发生错误");
  }
  if (Status st = restoreElement(ctx, UnpivotColumnList[0]); !st.ok()) {
    return AnnotateRestore(st, "pg.UnpivotClause.UnpivotColumnList");
  }
  ctx.WritePlain(", ");
  if (ForColumnList.size() != 1) {
    return NotSupported("在恢复 pg.UnpivotClause.ForColumnList 时发生错误");
  }
  if (Status st = restoreElement(ctx, ForColumnList[0]); !st.ok()) {
    return AnnotateRestore(st, "UnpivotClause.ForColumnList");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace quorin::common::ast
