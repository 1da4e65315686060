#include "mysql_parser/oracle_parser/ast/ddl_columns.h"

#include "common/ast/ddl_print.h"
#include "common/dbbase/type.h"
#include "common/types/field_type.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;
namespace {

using common::errors::New;

constexpr std::string_view kNotSupported = "不支持 ColumnOption！";
constexpr std::string_view kDefaultAnnot =
    "An error occurred while splicing ColumnOption DefaultValue Expr";
constexpr std::string_view kCommentAnnot =
    "An error occurred while splicing ColumnOption COMMENT Expr";
constexpr std::string_view kTableAnnot = "An error occurred while restore AlterTableStmt.TableName";

Status restoreName(ColumnName* name, RestoreCtx& ctx) {
  return RestoreChild(name, ctx, "ColumnDef.Name");
}

Status restoreType(common::types::FieldType* tp, RestoreCtx& ctx) {
  return Annotate(tp->Restore(ctx), "An error occurred while splicing ColumnDef Type");
}

Status restoreTable(ColumnDef* col, RestoreCtx& ctx) {
  return Annotate(RestoreChild(col->TableName, ctx, "ColumnDef.TableName"), kTableAnnot);
}

// Collation and character set print nothing in the ALTER forms.
bool printsNothing(const ColumnOption* o) {
  return o->Tp == ColumnOptionCollate || o->Tp == ColumnOptionCharset;
}

// Whether an option before i printed an action.
bool printsBefore(const ColumnDef* col, std::size_t i) {
  for (std::size_t k = 0; k < i && k < col->Options.size(); k++) {
    const ColumnOption* o = col->Options[k];
    if (o == nullptr || !printsNothing(o)) return true;
  }
  return false;
}

// The action head of option i of the GaussDB-Oracle form: a new ALTER TABLE
// statement unless it is the column's first action, then "ALTER COLUMN name ".
Status alterTableAlterColumn(RestoreCtx& ctx, ColumnDef* col, std::size_t i) {
  if (col->Tp != nullptr || printsBefore(col, i)) {
    ctx.WriteKeyWord(";ALTER TABLE ");
    if (ctx.AlterTableIfExists) ctx.WriteKeyWord("IF EXISTS ");
    if (Status st = restoreTable(col, ctx); !st.ok()) return st;
    ctx.WriteKeyWord(" ");
  }
  ctx.WriteKeyWord("ALTER COLUMN ");
  if (Status st = restoreName(col->Name, ctx); !st.ok()) return st;
  ctx.WritePlain(" ");
  return Status::OK();
}

// ";COMMENT ON COLUMN table.column IS comment"; only beside a column type.
Status commentStatement(RestoreCtx& ctx, ColumnDef* col, const ColumnOption* o) {
  if (col->Tp == nullptr) {
    return NotSupported("不支持 ColumnOption 的 comment！建议：使用 COMMENT ON COLUMN 语句");
  }
  if (o->Expr == nullptr) return Annotate(Absent("ColumnOption.Expr"), kCommentAnnot);
  ctx.WriteKeyWord(";COMMENT ON COLUMN ");
  if (Status st = restoreTable(col, ctx); !st.ok()) return st;
  ctx.WriteKeyWord(".");
  if (Status st = restoreName(col->Name, ctx); !st.ok()) return st;
  ctx.WriteKeyWord(" IS ");
  return Annotate(o->Expr->Restore(ctx), kCommentAnnot);
}

}  // namespace

Status ColumnOption::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case ColumnOptionReference:
      return Annotate(RestoreChild(Refer, ctx, "ColumnOption.Refer"),
                      "An error occurred while splicing ColumnOption ReferenceDef");
    default:
      return print::RestoreColumnOption<PrintTraits>(*this, ctx);
  }
}

Status ColumnOption::RestorePG(RestoreCtx& ctx) {
  return print::RestoreColumnOptionPG<PrintTraits>(*this, ctx);
}

Status ColumnDef::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnDef<PrintTraits>(*this, ctx);
}

Status ColumnDef::RestorePG(RestoreCtx& ctx) {
  return print::RestoreColumnDefPG<PrintTraits>(*this, ctx);
}

Status ColumnDef::RestoreGaussDBOracle(RestoreCtx& ctx) {
  if (Tp != nullptr) {
    ctx.WriteKeyWord("ALTER COLUMN ");
    if (Status st = restoreName(Name, ctx); !st.ok()) return st;
    ctx.WritePlain(" TYPE ");
    if (Status st = restoreType(Tp, ctx); !st.ok()) return st;
  }
  for (std::size_t i = 0; i < Options.size(); i++) {
    ColumnOption* o = Options[i];
    if (o == nullptr) return Absent("ColumnDef.Options");
    switch (o->Tp) {
      case ColumnOptionCollate:
      case ColumnOptionCharset:
        break;
      case ColumnOptionNotNull:
      case ColumnOptionNull:
        if (Status st = alterTableAlterColumn(ctx, this, i); !st.ok()) return st;
        ctx.WriteKeyWord(o->Tp == ColumnOptionNotNull ? "SET NOT NULL" : "DROP NOT NULL");
        break;
      case ColumnOptionDefaultValue:
        if (o->Expr == nullptr) return Annotate(Absent("ColumnOption.Expr"), kDefaultAnnot);
        if (Status st = alterTableAlterColumn(ctx, this, i); !st.ok()) return st;
        if (Status st = print::RestoreKeywordExpr(ctx, "SET DEFAULT ", o->Expr, kDefaultAnnot);
            !st.ok()) {
          return st;
        }
        break;
      case ColumnOptionComment:
        if (Status st = commentStatement(ctx, this, o); !st.ok()) return st;
        break;
      default:
        return NotSupported(std::string(kNotSupported));
    }
  }
  return Status::OK();
}

Status ColumnDef::RestoreOracle(RestoreCtx& ctx) {
  if (Tp != nullptr) {
    ctx.WriteKeyWord("MODIFY ");
    if (Status st = restoreName(Name, ctx); !st.ok()) return st;
    ctx.WriteKeyWord(" ");
    if (Status st = restoreType(Tp, ctx); !st.ok()) return st;
  }
  // The MODIFY clause first: a COMMENT statement ends it, so the comments
  // follow every other option.
  for (ColumnOption* o : Options) {
    if (o == nullptr) return Absent("ColumnDef.Options");
    switch (o->Tp) {
      case ColumnOptionCollate:
      case ColumnOptionCharset:
      case ColumnOptionComment:
        break;
      case ColumnOptionNotNull:
        ctx.WriteKeyWord(" NOT NULL ");
        break;
      case ColumnOptionNull:
        ctx.WriteKeyWord(" NULL ");
        break;
      case ColumnOptionDefaultValue:
        if (Status st = print::RestoreKeywordExpr(ctx, " DEFAULT ", o->Expr, kDefaultAnnot);
            !st.ok()) {
          return st;
        }
        break;
      default:
        return NotSupported(std::string(kNotSupported));
    }
  }
  for (ColumnOption* o : Options) {
    if (o->Tp != ColumnOptionComment) continue;
    if (Status st = commentStatement(ctx, this, o); !st.ok()) return st;
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
