// Printing of the optimizer-hint table references both parser trees have.
//
// As expr_print.h, with the tree's PrintTraits:
//   kHintPartsByLower  the database and query-block parts print when their
//                      lower-case text is set (else their text as written)
//   kIndexHintListed   an INDEX hint prints its table and index names (else,
//                      as a hint of no known form, only its name and query block)
//   kMergeHintTables   (optional) MERGE prints its query block and tables
//   kBareSkipTransform (optional) SKIPTRANSFORM and NOSKIPTRANSFORM print as
//                      the bare word
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/node.h"
#include "common/constant/sql_state.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// [db.]table[@qb] [PARTITION(p, ...)].
template <class Tree, class T>
void RestoreHintTable(const T& t, RestoreCtx& ctx) {
  auto set = [](const auto& name) {
    return Tree::kHintPartsByLower ? !name.L().empty() : !name.O().empty();
  };
  if (set(t.DBName)) {
    ctx.WriteName(t.DBName.O());
    ctx.WriteKeyWord(".");
  }
  ctx.WriteName(t.TableName.O());
  if (set(t.QBName)) {
    ctx.WriteKeyWord("@");
    ctx.WriteName(t.QBName.O());
  }
  if (!t.PartitionList.empty()) {
    ctx.WriteKeyWord(" PARTITION");
    ctx.WritePlain("(");
    for (std::size_t i = 0; i < t.PartitionList.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      ctx.WriteName(t.PartitionList[i].O);
    }
    ctx.WritePlain(")");
  }
}

// The tables joined by sep.
template <class Tree, class L>
void RestoreHintTables(RestoreCtx& ctx, const L& tables, std::string_view sep) {
  for (std::size_t i = 0; i < tables.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    RestoreHintTable<Tree>(tables[i], ctx);
  }
}

namespace detail {

// How a hint prints its arguments, by its lower-case name.
enum class HintForm : uint8_t {
  None,
  Bare,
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

struct HintFormRow {
  std::string_view name;
  HintForm form;
};

inline constexpr std::array<HintFormRow, 43> kHintForms = {{
    {"merge", HintForm::NoArgs},
    {"hash_agg", HintForm::NoArgs},
    {"agg_to_cop", HintForm::NoArgs},
    {"stream_agg", HintForm::NoArgs},
    {"limit_to_cop", HintForm::NoArgs},
    {"straight_join", HintForm::NoArgs},
    {"no_decorrelate", HintForm::NoArgs},
    {"no_index_merge", HintForm::NoArgs},
    {"mpp_1phase_agg", HintForm::NoArgs},
    {"mpp_2phase_agg", HintForm::NoArgs},
    {"ignore_plan_cache", HintForm::NoArgs},
    {"read_consistent_replica", HintForm::NoArgs},
    {"leading", HintForm::TableList},
    {"veza_hj", HintForm::TableList},
    {"veza_smj", HintForm::TableList},
    {"veza_inlj", HintForm::TableList},
    {"inl_join", HintForm::TableList},
    {"hash_join", HintForm::TableList},
    {"merge_join", HintForm::TableList},
    {"shuffle_join", HintForm::TableList},
    {"inl_hash_join", HintForm::TableList},
    {"broadcast_join", HintForm::TableList},
    {"inl_merge_join", HintForm::TableList},
    {"hash_join_build", HintForm::TableList},
    {"hash_join_probe", HintForm::TableList},
    {"use_index", HintForm::IndexList},
    {"force_index", HintForm::IndexList},
    {"ignore_index", HintForm::IndexList},
    {"keep_order", HintForm::IndexList},
    {"no_keep_order", HintForm::IndexList},
    {"use_index_merge", HintForm::IndexList},
    {constant::IndexScanLow, HintForm::IndexList},
    {"qb_name", HintForm::QbName},
    {"nth_plan", HintForm::NthPlan},
    {"max_execution_time", HintForm::MaxExecutionTime},
    {"memory_quota", HintForm::MemoryQuota},
    {"use_toja", HintForm::BoolData},
    {"use_cascades", HintForm::BoolData},
    {"query_type", HintForm::QueryType},
    {"read_from_storage", HintForm::ReadFromStorage},
    {"time_range", HintForm::TimeRange},
    {"set_var", HintForm::SetVar},
    {"", HintForm::None},
}};

template <class Tree>
HintForm hintFormOf(std::string_view lower) {
  if (lower.empty()) return HintForm::None;
  if (Tree::kIndexHintListed && lower == constant::IndexHint) return HintForm::IndexList;
  if constexpr (requires { Tree::kMergeHintTables; }) {
    if (Tree::kMergeHintTables && lower == "merge") return HintForm::TableList;
  }
  if constexpr (requires { Tree::kBareSkipTransform; }) {
    if (Tree::kBareSkipTransform && (lower == "skiptransform" || lower == "noskiptransform")) {
      return HintForm::Bare;
    }
  }
  for (const HintFormRow& r : kHintForms) {
    if (r.name == lower) return r.form;
  }
  return HintForm::None;
}

// The data type a form reads; None for forms without data.
template <class D>
typename D::Type hintDataTypeOf(HintForm f) {
  switch (f) {
    case HintForm::NthPlan:
    case HintForm::MemoryQuota:
      return D::Int;
    case HintForm::MaxExecutionTime:
      return D::Uint;
    case HintForm::BoolData:
      return D::Bool;
    case HintForm::QueryType:
    case HintForm::ReadFromStorage:
      return D::Text;
    case HintForm::TimeRange:
      return D::TimeRange;
    case HintForm::SetVar:
      return D::SetVar;
    default:
      return D::None;
  }
}

}  // namespace detail

// name(@qb args): the arguments by the form of the hint's name. An
// index-list hint without a table, or data of another type than the name
// requires, fails through Absent.
template <class Tree, class H>
Status RestoreOptimizerHint(const H& h, RestoreCtx& ctx) {
  using detail::HintForm;
  using D = decltype(h.HintData);
  const HintForm form = detail::hintFormOf<Tree>(h.HintName.L);
  const typename D::Type want = detail::hintDataTypeOf<D>(form);
  if (want != D::None && h.HintData.Tp != want) return Absent("TableOptimizerHint.HintData");
  if (form == HintForm::IndexList && h.Tables.empty()) return Absent("TableOptimizerHint.Tables");
  ctx.WriteKeyWord(h.HintName.O);
  if (form == HintForm::Bare) return Status::OK();
  ctx.WritePlain("(");
  if (!h.QBName.O.empty()) {
    if (form != HintForm::QbName) ctx.WriteKeyWord("@");
    ctx.WriteName(h.QBName.O);
  }
  if ((form == HintForm::QbName && h.Tables.empty()) || form == HintForm::NoArgs) {
    ctx.WritePlain(")");
    return Status::OK();
  }
  if (!h.QBName.O.empty() && !(form == HintForm::TableList && h.Tables.empty())) {
    ctx.WritePlain(" ");
  }
  switch (form) {
    case HintForm::TableList:
      RestoreHintTables<Tree>(ctx, h.Tables, ", ");
      break;
    case HintForm::IndexList:
      RestoreHintTable<Tree>(h.Tables[0], ctx);
      ctx.WritePlain(" ");
      for (std::size_t i = 0; i < h.Indexes.size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        ctx.WriteName(h.Indexes[i].O);
      }
      break;
    case HintForm::QbName:
      ctx.WritePlain(", ");
      RestoreHintTables<Tree>(ctx, h.Tables, ". ");
      break;
    case HintForm::NthPlan:
      ctx.WritePlainf("%d", h.HintData.Int64);
      break;
    case HintForm::MaxExecutionTime:
      ctx.WritePlainf("%d", h.HintData.Uint64);
      break;
    case HintForm::MemoryQuota:
      ctx.WritePlainf("%d MB", h.HintData.Int64 / 1048576);
      break;
    case HintForm::BoolData:
      ctx.WritePlain(h.HintData.Flag ? "TRUE" : "FALSE");
      break;
    case HintForm::QueryType:
      ctx.WriteKeyWord(h.HintData.Str.O);
      break;
    case HintForm::ReadFromStorage:
      ctx.WriteKeyWord(h.HintData.Str.O);
      if (!h.Tables.empty()) {
        ctx.WritePlain("[");
        RestoreHintTables<Tree>(ctx, h.Tables, ", ");
        ctx.WritePlain("]");
      }
      break;
    case HintForm::TimeRange:
      ctx.WriteString(h.HintData.Range.From);
      ctx.WritePlain(", ");
      ctx.WriteString(h.HintData.Range.To);
      break;
    case HintForm::SetVar:
      ctx.WriteString(h.HintData.Var.VarName);
      ctx.WritePlain(", ");
      ctx.WriteString(h.HintData.Var.Value);
      break;
    default:
      break;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// The hint comment of a statement: "/*+ ", the hints separated by one blank,
// "*/ "; nothing for an empty list. Each hint prints alone first: text that
// would close the comment early or open one inside it fails with the
// not-supported state and never reaches the statement. A failure of hint i is annotated with
// elemFormat.
template <class L>
Status RestoreHintComment(RestoreCtx& ctx, const L& hints, std::string_view elemFormat) {
  if (hints.empty()) return Status::OK();
  std::string text;
  for (std::size_t i = 0; i < hints.size(); i++) {
    std::string one;
    RestoreCtx sub = ctx.NewSubCtx(&one);
    Status st = RestoreChild(hints[i], sub, "TableOptimizerHint");
    // "/*" too: a target whose comments nest reads on past the closing "*/".
    if (st.ok() && (one.find("*/") != std::string::npos || one.find("/*") != std::string::npos)) {
      st = NotSupported("优化器提示的文本含有注释符号");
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

}  // namespace quorin::common::ast::print
