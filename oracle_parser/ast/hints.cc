#include "oracle_parser/ast/hints.h"

#include <array>
#include <string>

#include "common/ast/hint_print.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {
namespace {

// Hints written without arguments. MERGE is not among them: its tables
// narrow it to those views, so they are printed.
constexpr std::array<std::string_view, 11> kNoArgs = {
    "hash_agg",
    "agg_to_cop",
    "stream_agg",
    "limit_to_cop",
    "straight_join",
    "no_decorrelate",
    "no_index_merge",
    "mpp_1phase_agg",
    "mpp_2phase_agg",
    "ignore_plan_cache",
    "read_consistent_replica",
};
// Hints whose arguments are tables.
constexpr std::array<std::string_view, 14> kJoinGroup = {
    "merge",           "veza_hj",         "veza_smj",     "veza_inlj", "hash_join",
    "hash_join_build", "hash_join_probe", "merge_join",   "inl_join",  "inl_hash_join",
    "inl_merge_join",  "broadcast_join",  "shuffle_join", "leading",
};
// Hints whose arguments are a table and its indexes.
constexpr std::array<std::string_view, 8> kIndexGroup = {
    "use_index",  "ignore_index",  "use_index_merge", "force_index",
    "keep_order", "no_keep_order", IndexScanLow,      "index",
};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

void writeTables(RestoreCtx& ctx, const List<HintTable>& tables, std::string_view sep) {
  common::ast::print::RestoreHintTables<PrintTraits>(ctx, tables, sep);
}

// Data of the hint's type, or null.
template <class T>
const T* dataOf(const HintData& d) {
  return std::get_if<T>(&d);
}

Status wrongData() { return Absent("TableOptimizerHint.HintData"); }

// Whether the text would end the hint comment or open one inside it.
bool breaksComment(std::string_view text) {
  return text.find("*/") != std::string_view::npos || text.find("/*") != std::string_view::npos;
}

// IGNORE_ROW_ON_DUPKEY_INDEX names a table and one of its indexes; without
// the index the hint is invalid, so it is left out.
bool leftOut(const TableOptimizerHint& h) {
  return h.HintName.L == "ignore_row_on_dupkey_index" &&
         (h.Tables.size() != 1 || h.Indexes.size() != 1);
}

// "/*+ " hint " " hint ... "*/ " over the hints that print; nothing when
// none does. A failing hint is annotated with its position in hints.
template <class T>
Status restoreHintComment(RestoreCtx& ctx, const List<T*>& hints, std::string_view where,
                          std::string_view elemFormat) {
  bool open = false;
  for (std::size_t i = 0; i < hints.size(); i++) {
    const auto* h = dyn_cast<TableOptimizerHint>(static_cast<const Node*>(hints[i]));
    if (h != nullptr && leftOut(*h)) continue;
    ctx.WritePlain(open ? " " : "/*+ ");
    open = true;
    if (Status st = RestoreChild(hints[i], ctx, where); !st.ok()) {
      return Annotatef(std::move(st), elemFormat, static_cast<int64_t>(i));
    }
  }
  if (open) ctx.WritePlain("*/ ");
  return Status::OK();
}

}  // namespace

Status TableOptimizerHint::Restore(RestoreCtx& ctx) {
  if (leftOut(*this)) return Status::OK();
  const std::size_t start = ctx.In->size();
  Status st = restoreArgs(ctx);
  if (st.ok() && breaksComment(std::string_view(*ctx.In).substr(start))) {
    ctx.In->resize(start);
    return NotSupported("优化器提示的文本含有注释符号");
  }
  return st;
}

Status TableOptimizerHint::restoreArgs(RestoreCtx& ctx) {
  const std::string_view name = HintName.L;
  ctx.WriteKeyWord(HintName.O);
  ctx.WritePlain("(");
  if (!QBName.L.empty()) {
    if (name != "qb_name") ctx.WriteKeyWord("@");
    ctx.WriteName(QBName.O);
  }
  if (((name == "qb_name" || name == "merge") && Tables.empty()) || oneOf(kNoArgs, name)) {
    ctx.WritePlain(")");
    return Status::OK();
  }
  if (!QBName.L.empty()) ctx.WritePlain(" ");
  if (oneOf(kJoinGroup, name)) {
    writeTables(ctx, Tables, ", ");
  } else if (name == "ignore_row_on_dupkey_index") {
    common::ast::print::RestoreHintTable<PrintTraits>(Tables[0], ctx);
    ctx.WritePlain(", ");
    ctx.WriteName(Indexes[0].O);
  } else if (oneOf(kIndexGroup, name)) {
    if (Tables.empty()) return Absent("TableOptimizerHint.Tables");
    common::ast::print::RestoreHintTable<PrintTraits>(Tables[0], ctx);
    ctx.WritePlain(" ");
    for (std::size_t i = 0; i < Indexes.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      ctx.WriteName(Indexes[i].O);
    }
  } else if (name == "nth_plan") {
    const auto* n = dataOf<int64_t>(HintData);
    if (n == nullptr) return wrongData();
    ctx.WritePlainf("%d", *n);
  } else if (name == "max_execution_time") {
    const auto* n = dataOf<uint64_t>(HintData);
    if (n == nullptr) return wrongData();
    ctx.WritePlainf("%d", *n);
  } else if (name == "qb_name") {
    ctx.WritePlain(", ");
    writeTables(ctx, Tables, ". ");
  } else if (name == "set_var") {
    const auto* v = dataOf<HintSetVar>(HintData);
    if (v == nullptr) return wrongData();
    ctx.WriteString(v->VarName);
    ctx.WritePlain(", ");
    ctx.WriteString(v->Value);
  } else if (name == "time_range") {
    const auto* r = dataOf<HintTimeRange>(HintData);
    if (r == nullptr) return wrongData();
    ctx.WriteString(r->From);
    ctx.WritePlain(", ");
    ctx.WriteString(r->To);
  } else if (name == "use_toja" || name == "use_cascades") {
    const auto* b = dataOf<bool>(HintData);
    if (b == nullptr) return wrongData();
    ctx.WritePlain(*b ? "TRUE" : "FALSE");
  } else if (name == "query_type") {
    const auto* s = dataOf<CIStr>(HintData);
    if (s == nullptr) return wrongData();
    ctx.WriteKeyWord(s->O);
  } else if (name == "memory_quota") {
    const auto* n = dataOf<int64_t>(HintData);
    if (n == nullptr) return wrongData();
    ctx.WritePlainf("%d MB", *n / (1024 * 1024));
  } else if (name == "read_from_storage") {
    const auto* s = dataOf<CIStr>(HintData);
    if (s == nullptr) return wrongData();
    ctx.WriteKeyWord(s->O);
    for (std::size_t i = 0; i < Tables.size(); i++) {
      if (i == 0) ctx.WritePlain("[");
      common::ast::print::RestoreHintTable<PrintTraits>(Tables[i], ctx);
      ctx.WritePlain(i + 1 == Tables.size() ? "]" : ", ");
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Node* TableOptimizerHint::ShallowCopy(Arena& arena) const {
  auto* c = static_cast<TableOptimizerHint*>(NodeImpl::ShallowCopy(arena));
  for (HintTable& t : c->Tables) t.PartitionList = t.PartitionList.Clone(arena);
  return c;
}

TableOptimizerHint* NewPgIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index) {
  auto* h = arena.New<TableOptimizerHint>();
  h->HintName = CIStr{IndexScan, IndexScanLow};
  HintTable t;
  t.TableName = common::NewCIStr(arena, table.O);
  h->Tables.push_back(arena, t);
  h->Indexes.push_back(arena, common::NewCIStr(arena, index.O));
  return h;
}

Status RestoreTableHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                         std::string_view stmtType) {
  if (hints.empty()) return Status::OK();
  std::string elemFormat("An error occurred while restore ");
  elemFormat.append(stmtType).append(".TableHints[%d]");
  return restoreHintComment(ctx, hints, "TableHints", elemFormat);
}

Status RestoreSelectHintComment(RestoreCtx& ctx, const List<Node*>& hints) {
  return restoreHintComment(ctx, hints, "SelectStmt.TableHints",
                            "An error occurred while restore SelectStmt.TableHints[%d]");
}

}  // namespace quorin::oracle_parser::ast
