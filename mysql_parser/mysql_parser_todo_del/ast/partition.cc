#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "common/ast/partition_print.h"
#include "mysql_parser/mysql_parser_todo_del/ast/expressions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/functions.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace model = common::model;
namespace print = common::ast::print;

bool PrintTraits::IsDefaultExpr(const Node* n) { return isa<DefaultExpr>(n); }

Status PartitionMethod::Restore(RestoreCtx& ctx) {
  constexpr std::string_view exprAnnot = "An error occurred while restore PartitionMethod.Expr";
  std::string_view type = model::String(Tp);
  if (type.empty()) return NotSupported("不支持的 PartitionType: " + std::to_string(Tp));
  if (Linear) ctx.WriteKeyWord("LINEAR ");
  ctx.WriteKeyWord(type);
  const bool columnsType = Tp == model::PartitionTypeRange || Tp == model::PartitionTypeList;
  if (Tp == model::PartitionTypeSystemTime) {
    if (Expr != nullptr && Unit != TimeUnitInvalid) {
      std::string_view unit = String(Unit);
      if (unit.empty()) return NotSupported("不支持的 TimeUnitType: " + std::to_string(Unit));
      ctx.WriteKeyWord(" INTERVAL ");
      if (Status st = Expr->Restore(ctx); !st.ok()) return Annotate(st, exprAnnot);
      ctx.WritePlain(" ");
      ctx.WriteKeyWord(unit);
    }
    if (Limit != 0) {
      ctx.WriteKeyWord(" LIMIT ");
      ctx.WritePlainf("%d", Limit);
    }
  } else if (Expr != nullptr) {
    // RANGE (a) and RANGE COLUMNS (a) are different clauses: COLUMNS only
    // where the producer says the expression stands for a column list.
    if (columnsType && ShowColumns && !isa<FuncCallExpr>(Expr)) ctx.WriteKeyWord(" COLUMNS");
    ctx.WritePlain(" (");
    if (Status st = Expr->Restore(ctx); !st.ok()) return Annotate(st, exprAnnot);
    ctx.WritePlain(")");
  } else {
    if (columnsType) ctx.WriteKeyWord(" COLUMNS");
    if (Status st = print::RestorePartitionColumns(ColumnNames, ctx); !st.ok()) return st;
  }
  if (Interval != nullptr) {
    if (Status st = Interval->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionMethod.Interval");
    }
  }
  return Status::OK();
}

Status PartitionDefinition::RestoreOutput(RestoreCtx& ctx) const {
  ctx.WriteKeyWord("PARTITION ");
  ctx.WriteName(Name.O);
  Status st = Clause == nullptr ? Absent("PartitionDefinition.Clause")
                                : print::RestorePartitionClause(*Clause, ctx, true);
  if (!st.ok()) return Annotate(st, "An error occurred while restore PartitionDefinition.Clause");
  for (std::size_t i = 0; i < Options.size(); i++) {
    ctx.WritePlain(" ");
    if (Status o = RestoreChild(Options[i], ctx, "PartitionDefinition.Options"); !o.ok()) {
      return Annotatef(o, "An error occurred while restore PartitionDefinition.Options[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (Sub.empty()) return Status::OK();
  ctx.WritePlain(" (");
  for (std::size_t i = 0; i < Sub.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    Status s = Sub[i] == nullptr ? Absent("PartitionDefinition.Sub") : Sub[i]->Restore(ctx);
    if (!s.ok()) {
      return Annotatef(s, "An error occurred while restore PartitionDefinition.Sub[%d]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status PartitionOptions::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("PARTITION BY ");
  if (Status st = common::ast::print::RestorePartitionMethods(*this, ctx, true); !st.ok()) {
    return st;
  }
  if (Definitions.empty()) return Status::OK();
  ctx.WritePlain(" (");
  for (std::size_t i = 0; i < Definitions.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    Status st = Definitions[i] == nullptr ? Absent("PartitionOptions.Definitions")
                                          : Definitions[i]->RestoreOutput(ctx);
    if (!st.ok()) {
      return Annotatef(st, "An error occurred while restore PartitionOptions.Definitions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status SequenceOption::Restore(RestoreCtx& ctx) const {
  if (common::ast::print::WriteSequenceValueOption(*this, ctx)) return Status::OK();
  switch (Tp) {
    case SequenceNoMinValue:
      ctx.WriteKeyWord("NO MINVALUE");
      break;
    case SequenceNoMaxValue:
      ctx.WriteKeyWord("NO MAXVALUE");
      break;
    case SequenceNoCache:
      ctx.WriteKeyWord("NOCACHE");
      break;
    case SequenceNoCycle:
      ctx.WriteKeyWord("NOCYCLE");
      break;
    case SequenceCycle:
      ctx.WriteKeyWord("CYCLE");
      break;
    case SequenceRestart:
      ctx.WriteKeyWord("RESTART");
      break;
    case SequenceRestartWith:
      ctx.WriteKeyWord("RESTART WITH ");
      ctx.WritePlainf("%d", IntValue);
      break;
    default:
      return common::errors::Errorf("无效的 SequenceOption: %d", static_cast<int64_t>(Tp));
  }
  return Status::OK();
}

namespace {

// Each option after a blank; a failure names the option's position.
Status restoreSequenceOptions(const List<SequenceOption*>& opts, RestoreCtx& ctx,
                              std::string_view format) {
  for (std::size_t i = 0; i < opts.size(); i++) {
    ctx.WritePlain(" ");
    Status st = opts[i] == nullptr ? Absent("SequenceOption") : opts[i]->Restore(ctx);
    if (!st.ok()) return Annotatef(st, format, static_cast<int64_t>(i));
  }
  return Status::OK();
}

}  // namespace

Status CreateSequenceStmt::Restore(RestoreCtx& ctx) {
  if (Status st = common::ast::print::RestoreCreateSequenceHead(*this, ctx); !st.ok()) return st;
  if (Status st = restoreSequenceOptions(
          SeqOptions, ctx,
          "An error occurred while splicing CreateSequenceStmt SequenceOption: [%v]");
      !st.ok()) {
    return st;
  }
  for (std::size_t i = 0; i < TblOptions.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(TblOptions[i], ctx, "CreateSequenceStmt.TblOptions"); !st.ok()) {
      return Annotatef(st, "An error occurred while splicing CreateSequenceStmt TableOption: [%v]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status AlterSequenceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ALTER SEQUENCE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  if (Status st = RestoreChild(Name, ctx, "AlterSequenceStmt.Name"); !st.ok()) {
    return Annotate(st, "An error occurred while restore AlterSequenceStmt.Table");
  }
  return restoreSequenceOptions(
      SeqOptions, ctx, "An error occurred while splicing AlterSequenceStmt SequenceOption: [%v]");
}

Status DropSequenceStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP SEQUENCE ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  return RestoreList(Sequences, ctx, ", ", "DropSequenceStmt.Sequences",
                     "An error occurred while restore DropSequenceStmt.Sequences[%d]");
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_PARTITION_SHAPES(, quorin::mysql_parser::mysql_parser_todo_del::ast)
