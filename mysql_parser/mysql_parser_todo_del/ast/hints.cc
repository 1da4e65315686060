#include "mysql_parser/mysql_parser_todo_del/ast/hints.h"

#include <array>
#include <string>

#include "common/ast/hint_print.h"
#include "common/constant/sql_state.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {
namespace {

enum class Form : uint8_t {
  None,
  NoArgs,
  TableList,
  IndexList,
  QbName,
  NthPlan,
  MaxExecutionTime,
  MemoryQuota,
  BoolData,
  QueryType,
  ReadFromStorage,
  TimeRange,
  SetVar,
};

struct FormRow {
  std::string_view name;
  Form form;
};

constexpr std::array<FormRow, 43> forms = {{
    {"merge", Form::NoArgs},
    {"hash_agg", Form::NoArgs},
    {"agg_to_cop", Form::NoArgs},
    {"stream_agg", Form::NoArgs},
    {"limit_to_cop", Form::NoArgs},
    {"straight_join", Form::NoArgs},
    {"no_decorrelate", Form::NoArgs},
    {"no_index_merge", Form::NoArgs},
    {"mpp_1phase_agg", Form::NoArgs},
    {"mpp_2phase_agg", Form::NoArgs},
    {"ignore_plan_cache", Form::NoArgs},
    {"read_consistent_replica", Form::NoArgs},
    {"leading", Form::TableList},
    {"veza_hj", Form::TableList},
    {"veza_smj", Form::TableList},
    {"veza_inlj", Form::TableList},
    {"inl_join", Form::TableList},
    {"hash_join", Form::TableList},
    {"merge_join", Form::TableList},
    {"shuffle_join", Form::TableList},
    {"inl_hash_join", Form::TableList},
    {"broadcast_join", Form::TableList},
    {"inl_merge_join", Form::TableList},
    {"hash_join_build", Form::TableList},
    {"hash_join_probe", Form::TableList},
    {"use_index", Form::IndexList},
    {"force_index", Form::IndexList},
    {"ignore_index", Form::IndexList},
    {"keep_order", Form::IndexList},
    {"no_keep_order", Form::IndexList},
    {"use_index_merge", Form::IndexList},
    {common::constant::IndexScanLow, Form::IndexList},
    {"qb_name", Form::QbName},
    {"nth_plan", Form::NthPlan},
    {"max_execution_time", Form::MaxExecutionTime},
    {"memory_quota", Form::MemoryQuota},
    {"use_toja", Form::BoolData},
    {"use_cascades", Form::BoolData},
    {"query_type", Form::QueryType},
    {"read_from_storage", Form::ReadFromStorage},
    {"time_range", Form::TimeRange},
    {"set_var", Form::SetVar},
    {"", Form::None},
}};

Form formOf(std::string_view lower) {
  for (const FormRow& r : forms) {
    if (r.name == lower && !lower.empty()) return r.form;
  }
  return Form::None;
}

// The data type a form reads; None for forms without data.
HintData::Type dataTypeOf(Form f) {
  switch (f) {
    case Form::NthPlan:
    case Form::MemoryQuota:
      return HintData::Int;
    case Form::MaxExecutionTime:
      return HintData::Uint;
    case Form::BoolData:
      return HintData::Bool;
    case Form::QueryType:
    case Form::ReadFromStorage:
      return HintData::Text;
    case Form::TimeRange:
      return HintData::TimeRange;
    case Form::SetVar:
      return HintData::SetVar;
    default:
      return HintData::None;
  }
}

void restoreTables(RestoreCtx& ctx, const List<HintTable>& tables, std::string_view sep) {
  common::ast::print::RestoreHintTables(ctx, tables, sep);
}

}  // namespace

void HintTable::Restore(RestoreCtx& ctx) const {
  common::ast::print::RestoreHintTable<PrintTraits>(*this, ctx);
}

Status TableOptimizerHint::Restore(RestoreCtx& ctx) {
  const Form form = formOf(HintName.L);
  const HintData::Type want = dataTypeOf(form);
  if (want != HintData::None && HintData.Tp != want) return Absent("TableOptimizerHint.HintData");
  if (form == Form::IndexList && Tables.empty()) return Absent("TableOptimizerHint.Tables");
  ctx.WriteKeyWord(HintName.O);
  ctx.WritePlain("(");
  if (!QBName.O.empty()) {
    if (form != Form::QbName) ctx.WriteKeyWord("@");
    ctx.WriteName(QBName.O);
  }
  if ((form == Form::QbName && Tables.empty()) || form == Form::NoArgs) {
    ctx.WritePlain(")");
    return Status::OK();
  }
  if (!QBName.O.empty()) ctx.WritePlain(" ");
  switch (form) {
    case Form::TableList:
      restoreTables(ctx, Tables, ", ");
      break;
    case Form::IndexList:
      Tables[0].Restore(ctx);
      ctx.WritePlain(" ");
      for (std::size_t i = 0; i < Indexes.size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        ctx.WriteName(Indexes[i].O);
      }
      break;
    case Form::QbName:
      ctx.WritePlain(", ");
      restoreTables(ctx, Tables, ". ");
      break;
    case Form::NthPlan:
      ctx.WritePlainf("%d", HintData.Int64);
      break;
    case Form::MaxExecutionTime:
      ctx.WritePlainf("%d", HintData.Uint64);
      break;
    case Form::MemoryQuota:
      ctx.WritePlainf("%d MB", HintData.Int64 / 1048576);
      break;
    case Form::BoolData:
      ctx.WritePlain(HintData.Flag ? "TRUE" : "FALSE");
      break;
    case Form::QueryType:
      ctx.WriteKeyWord(HintData.Str.O);
      break;
    case Form::ReadFromStorage:
      ctx.WriteKeyWord(HintData.Str.O);
      if (!Tables.empty()) {
        ctx.WritePlain("[");
        restoreTables(ctx, Tables, ", ");
        ctx.WritePlain("]");
      }
      break;
    case Form::TimeRange:
      ctx.WriteString(HintData.Range.From);
      ctx.WritePlain(", ");
      ctx.WriteString(HintData.Range.To);
      break;
    case Form::SetVar:
      ctx.WriteString(HintData.Var.VarName);
      ctx.WritePlain(", ");
      ctx.WriteString(HintData.Var.Value);
      break;
    default:
      break;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status RestoreHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                    std::string_view elemFormat) {
  if (hints.empty()) return Status::OK();
  // Each hint prints alone first: text that would close the comment early
  // must not reach the statement.
  std::string text;
  for (std::size_t i = 0; i < hints.size(); i++) {
    std::string one;
    RestoreCtx sub = ctx.NewSubCtx(&one);
    Status st = RestoreChild(hints[i], sub, "TableOptimizerHint");
    if (st.ok() && one.find("*/") != std::string::npos) {
      st = NotSupported("优化器提示中不能含有注释结束符 */");
    }
    if (!st.ok()) return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    if (i > 0) text.push_back(' ');
    text.append(one);
  }
  ctx.WritePlain("/*+ ");
  ctx.WritePlain(text);
  ctx.WritePlain("*/ ");
  return Status::OK();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
