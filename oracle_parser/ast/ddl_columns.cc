/*
 * Turns column definitions, column and index options, constraints and sequence options back into
 * SQL text through a RestoreCtx. Shared templates in common::ast::print do the general work;
 * handled here are the constraint state words, the DM identity pair and the GaussDB form of a
 * column change. Text is appended while the tree is walked and errors return as a Status annotated
 * with the failing step, so a failed call can leave part of a clause in the output.
 * RestoreGaussDBOracle depends on option order, because a column's later clauses open statements
 * of their own.
 */
#include "oracle_parser/ast/ddl_columns.h"

#include "common/ast/ddl_print.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;
namespace {

using common::errors::Errorf;
using common::errors::New;

// Serves both as the error for a wrong number of identity options and as the annotation when
// printing one of them fails.
constexpr std::string_view kDmIdentity =
    "DM数据库的IDENTITY初始值和步长必须同时初始化，否则默认为1，建议：IDENTITY初始值和步长都初始化"
    "为1";

// Annotate is applied without testing the status first, so callers rely on a successful status
// passing through it unchanged.
Status restoreName(ColumnName* name, RestoreCtx& ctx, std::string_view annot) {
  return Annotate(RestoreChild(name, ctx, "ColumnDef.Name"), annot);
}

// Whether an option before i prints a clause (collation and character set
// print none under RestoreGaussDBOracle).
bool printsBefore(const ColumnDef* col, std::size_t i) {
  // The size bound keeps an i past the end harmless. A null entry counts as printing, though
  // RestoreGaussDBOracle returns Absent at a null option before it could ask about a later one.
  for (std::size_t k = 0; k < i && k < col->Options.size(); k++) {
    const ColumnOption* o = col->Options[k];
    if (o == nullptr || (o->Tp != ColumnOptionCollate && o->Tp != ColumnOptionCharset)) return true;
  }
  return false;
}

}  // namespace

QUORIN_KEY_PART_PRINTERS()

Status SequenceOption::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case SequenceStartWithLimitValue:
      ctx.WriteKeyWord("START WITH LIMIT VALUE");
      return Status::OK();
    case SequenceDmIdentityStartWith:
      // The two DM kinds each print half of one list: start 1 gives "(1," and increment 5 gives
      // "5)". They join to "(1,5)" only when adjacent and in this order.
      ctx.WritePlainf("(%d,", IntValue);
      return Status::OK();
    case SequenceDmIdentityIncrementBy:
      ctx.WritePlainf("%d)", IntValue);
      return Status::OK();
    default:
      return print::RestoreSequenceOption(*this, ctx);
  }
}

namespace {

// The word stays empty for the default state and for values outside the enum, which
// WriteConstraintState takes as nothing to print.
std::string_view constraintStateWord(ConstraintDisbility d) {
  std::string_view word;
  switch (d) {
    case ConstraintDisbilityEnable:
      word = "ENABLE";
      break;
    case ConstraintDisbilityDisable:
      word = "DISABLE";
      break;
    case ConstraintDisbilityNovalidate:
      word = "NOVALIDATE";
      break;
    case ConstraintDisbilityEnableNovalidate:
      word = "ENABLE NOVALIDATE";
      break;
    case ConstraintDisbilityDisableNovalidate:
      word = "DISABLE NOVALIDATE";
      break;
    default:
      break;
  }
  return word;
}

}  // namespace

void WriteConstraintState(ConstraintDisbility d, RestoreCtx& ctx) {
  std::string_view word = constraintStateWord(d);
  if (word.empty()) return;
  ctx.WritePlain(" ");
  ctx.WriteKeyWord(word);
}

Status ColumnOption::Restore(RestoreCtx& ctx) {
  // A state after an option that takes none stands alone.
  if (Tp == ColumnOptionNoOption) {
    // Written without the leading space that WriteConstraintState adds, since no option text comes
    // before it.
    ctx.WriteKeyWord(constraintStateWord(Disbility));
    return Status::OK();
  }
  Status st = restoreOption(ctx);
  // The state follows only an option that printed successfully; after an error the status is
  // returned with nothing more appended.
  if (st.ok()) WriteConstraintState(Disbility, ctx);
  return st;
}

Status ColumnOption::restoreOption(RestoreCtx& ctx) {
  switch (Tp) {
    case ColumnOptionReference:
      // A missing reference is not an error: nothing is printed for it, and Restore still adds the
      // constraint state.
      if (Refer == nullptr) return Status::OK();
      return Annotate(Refer->Restore(ctx),
                      "An error occurred while splicing ColumnOption ReferenceDef");
    case ColumnOptionDmIdentity:
      // Checked before the keyword is written, so a lone start or step fails without leaving
      // IDENTITY in the output. An empty list is valid and prints the bare keyword.
      if (IdentityOptions.size() != 0 && IdentityOptions.size() != 2)
        return New(std::string(kDmIdentity));
      ctx.WriteKeyWord("IDENTITY");
      for (SequenceOption* o : IdentityOptions) {
        if (Status st = RestoreChild(o, ctx, "ColumnOption.IdentityOptions"); !st.ok()) {
          return Annotate(st, kDmIdentity);
        }
      }
      return Status::OK();
    default:
      return print::RestoreColumnOption<PrintTraits>(*this, ctx);
  }
}

Status ColumnOption::RestorePG(RestoreCtx& ctx) {
  return print::RestoreColumnOptionPG<PrintTraits>(*this, ctx);
}

Status IndexOption::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreIndexOptionHead<PrintTraits>(*this, ctx); !st.ok()) return st;
  // The state comes last, after index type and comment, as in " USING HASH COMMENT 'c''1'
  // NOVALIDATE".
  WriteConstraintState(Disbility, ctx);
  return Status::OK();
}

Status Constraint::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreConstraint<PrintTraits>(*this, ctx); !st.ok()) return st;
  // A check keeps its state (DISABLE) after the condition.
  if (Tp != ConstraintCheck || Option == nullptr) return Status::OK();
  return Annotate(Option->Restore(ctx), "An error occurred while splicing Constraint Option");
}

Status ColumnDef::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnDef<PrintTraits>(*this, ctx);
}

Status ColumnDef::RestorePG(RestoreCtx& ctx) {
  return print::RestoreColumnDefPG<PrintTraits>(*this, ctx);
}

std::pair<Status, bool> alterTableAlterColumn(RestoreCtx& ctx, ColumnDef* col, std::size_t i) {
  // A type always prints first, so with one set even option 0 needs a new statement. Without a
  // type, options {NOT NULL, DEFAULT 0} on table t give no prefix at i = 0 and ";ALTER TABLE t "
  // at i = 1.
  if (col->Tp != nullptr || printsBefore(col, i)) {
    ctx.WriteKeyWord(";ALTER TABLE ");
    if (ctx.AlterTableIfExists) ctx.WriteKeyWord("IF EXISTS ");
    if (Status st = RestoreChild(col->TableName, ctx, "ColumnDef.TableName"); !st.ok()) {
      return {Annotate(st, "An error occurred while restore AlterTableStmt.TableName"), true};
    }
    ctx.WriteKeyWord(" ");
  }
  ctx.WriteKeyWord("ALTER COLUMN ");
  if (Status st = restoreName(col->Name, ctx, "An error occurred while splicing ColumnDef Name");
      !st.ok()) {
    return {st, true};
  }
  ctx.WritePlain(" ");
  return {Status::OK(), false};
}

// Prints the type change first, then the options in list order. The first clause has no ALTER
// TABLE of its own; later ones begin with a semicolon and a full statement head. An unsupported
// option ends the call with an error, leaving earlier clauses in the output.
Status ColumnDef::RestoreGaussDBOracle(RestoreCtx& ctx) {
  // Whether this column already printed a clause (a later one starts a statement).
  bool printed = false;
  if (Tp != nullptr) {
    ctx.WriteKeyWord("ALTER COLUMN ");
    if (Status st = restoreName(Name, ctx, "An error occurred while splicing ColumnDef Name");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(" TYPE ");
    if (Status st = Tp->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing ColumnDef Type");
    }
    printed = true;
  }
  for (std::size_t i = 0; i < Options.size(); i++) {
    ColumnOption* o = Options[i];
    if (o == nullptr) return Absent("ColumnDef.Options");
    switch (o->Tp) {
      case ColumnOptionCollate:
      case ColumnOptionCharset:
        // Continues the for loop, skipping the assignment to printed at its end, so a collation or
        // character set never makes the next clause start a new statement.
        continue;
      case ColumnOptionNotNull:
      case ColumnOptionDefaultValue:
      case ColumnOptionNull: {
        if (auto [st, failed] = alterTableAlterColumn(ctx, this, i); failed) return st;
        if (o->Tp == ColumnOptionNotNull) {
          ctx.WriteKeyWord("SET NOT NULL");
        } else if (o->Tp == ColumnOptionNull) {
          // Past this branch only ColumnOptionDefaultValue remains, because the case labels admit
          // just three kinds.
          ctx.WriteKeyWord("DROP NOT NULL");
        } else if (Status st = print::RestoreKeywordExpr(
                       ctx, "SET DEFAULT ", o->Expr,
                       "An error occurred while splicing ColumnOption DefaultValue Expr");
                   !st.ok()) {
          return st;
        }
        break;
      }
      case ColumnOptionComment: {
        // A comment is accepted only on a column that also carries a type; otherwise the error
        // names COMMENT ON COLUMN as the statement to use.
        if (Tp == nullptr) {
          return NotSupported("不支持 ColumnOption 的 comment！建议：使用 COMMENT ON COLUMN 语句");
        }
        // Tested before any of the clause is written, so a missing expression leaves no half-built
        // COMMENT ON COLUMN.
        if (o->Expr == nullptr) return Absent("ColumnOption.Expr");
        ctx.WriteKeyWord(";COMMENT ON COLUMN ");
        if (Status st = RestoreChild(TableName, ctx, "ColumnDef.TableName"); !st.ok()) {
          return Annotate(st, "An error occurred while restore AlterTableStmt.TableName");
        }
        ctx.WriteKeyWord(".");
        if (Status st = restoreName(Name, ctx, "An error occurred while splicing ColumnDef Name");
            !st.ok()) {
          return st;
        }
        ctx.WriteKeyWord(" IS ");
        if (Status st = o->Expr->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while splicing ColumnOption COMMENT Expr");
        }
        break;
      }
      case ColumnOptionGeneratedAlways:
      case ColumnOptionGeneratedByDefault:
      case ColumnOptionGeneratedByDefaultOnNull: {
        // After another clause of this column the MODIFY clause starts a
        // statement of its own, so the two never run together.
        if (printed) {
          ctx.WriteKeyWord(";ALTER TABLE ");
          if (ctx.AlterTableIfExists) ctx.WriteKeyWord("IF EXISTS ");
          if (Status st = RestoreChild(TableName, ctx, "ColumnDef.TableName"); !st.ok()) {
            return Annotate(st, "An error occurred while restore AlterTableStmt.TableName");
          }
          ctx.WriteKeyWord(" ");
        }
        ctx.WriteKeyWord("MODIFY ");
        if (Status st = restoreName(Name, ctx, "An error occurred while restoring ColumnDef Name");
            !st.ok()) {
          return st;
        }
        ctx.WriteKeyWord(" ");
        ctx.WriteKeyWord(print::IdentityKeyword(o->Tp));
        if (Status st = print::RestoreIdentityList<PrintTraits>(ctx, o->IdentityOptions); !st.ok())
          return st;
        break;
      }
      default:
        return NotSupported("不支持 ColumnOption！");
    }
    // Reached by the break of each printing case. It must agree with printsBefore, which works out
    // the same fact from the option list for the ALTER COLUMN clauses.
    printed = true;
  }
  return Status::OK();
}

Status DatabaseOption::Restore(RestoreCtx& ctx) const {
  return print::RestoreDatabaseOption<PrintTraits>(*this, ctx);
}

}  // namespace quorin::oracle_parser::ast
