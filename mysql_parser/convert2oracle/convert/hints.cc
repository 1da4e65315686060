// Optimizer hints of a query block and the index hints of FORCE INDEX.
#include <cstddef>
#include <memory_resource>
#include <unordered_set>
#include <variant>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/log/log.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "oracle_parser/ast/hints.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace log = common::log;

constexpr std::string_view kSetVarRefused =
    "不支持优化器提示 SET_VAR，建议：在语句前用 SET 语句设置该变量";

common::CIStr recomputed(Arena& a, const common::CIStr& in) {
  return common::CIStr{in.O, common::LowerIn(a, in.O)};
}

oracle::HintData convHintData(const mysql::HintData& in) {
  switch (in.Tp) {
    case mysql::HintData::Int:
      return in.Int64;
    case mysql::HintData::Uint:
      return in.Uint64;
    case mysql::HintData::Bool:
      return in.Flag;
    case mysql::HintData::Text:
      return in.Str;
    case mysql::HintData::TimeRange:
      return oracle::HintTimeRange{in.Range.From, in.Range.To};
    case mysql::HintData::SetVar:
      return oracle::HintSetVar{in.Var.VarName, in.Var.Value};
    case mysql::HintData::None:
      break;
  }
  return std::monostate{};
}

oracle::TableOptimizerHint* convTableHint(Arena& a, const mysql::TableOptimizerHint& in) {
  auto* out = a.New<oracle::TableOptimizerHint>();
  out->HintName = recomputed(a, in.HintName);
  out->QBName = recomputed(a, in.QBName);
  for (const common::CIStr& idx : in.Indexes) out->Indexes.push_back(a, recomputed(a, idx));
  for (const mysql::HintTable& t : in.Tables) {
    oracle::HintTable nt;
    nt.DBName = recomputed(a, t.DBName);
    nt.TableName = recomputed(a, t.TableName);
    nt.QBName = recomputed(a, t.QBName);
    for (const common::CIStr& p : t.PartitionList) nt.PartitionList.push_back(a, recomputed(a, p));
    out->Tables.push_back(a, nt);
  }
  out->HintData = convHintData(in.HintData);
  return out;
}

// The index hints of the FORCE INDEX lists of a FROM clause's table
// sources: by their alias, else their table's name; the whole tree, or
// the sources of the block itself. A nested block found without a forced
// index joins clean, and a later walk does not enter it.
class ForceIndexVisitor final : public core::Visitor {
 public:
  ForceIndexVisitor(Arena& a, ForceIndexHint form,
                    std::pmr::unordered_set<const core::Node*>& clean)
      : a_(a), form_(form), clean_(clean) {}
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<mysql::SelectStmt>(n)) return enterBlock(n);
    auto* ts = core::dyn_cast<mysql::TableSource>(n);
    if (ts == nullptr) return {n, false};
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t != nullptr && !ts->ForceIndexNameList().empty()) {
      const common::CIStrPro& table = !ts->AsName().O.empty() ? ts->AsName() : t->Name;
      for (const common::CIStrPro& index : ts->ForceIndexNameList()) {
        mysql::TableOptimizerHint* h = form_ == ForceIndexHint::IndexScan
                                           ? mysql::NewPgIndexHint(a_, table, index)
                                           : mysql::NewOracleIndexHint(a_, table, index);
        if (log::IsDebugEnabled()) {
          log::Debugf("转换 force index(table:%s,index:%s) 为index hint:%s", table.O, index.O,
                      h->HintName.O);
        }
        TableHints.push_back(a_, h);
      }
    }
    // A derived table's own block gives its hints when it converts.
    return {n, form_ != ForceIndexHint::IndexScan};
  }
  core::VisitResult Leave(core::Node* n) override {
    if (!blocks_.empty() && blocks_.back().Block == n) {
      if (blocks_.back().Hints == TableHints.size()) clean_.insert(n);
      blocks_.pop_back();
    }
    return {n, true};
  }
  core::List<mysql::TableOptimizerHint*> TableHints;

 private:
  struct Frame {
    const core::Node* Block;
    std::size_t Hints;
  };
  // Out of line, so that the walk's common case stays small.
  [[gnu::noinline]] core::EnterResult enterBlock(core::Node* n) {
    if (!clean_.empty() && clean_.contains(n)) return {n, true};
    blocks_.push_back(Frame{n, TableHints.size()});
    return {n, false};
  }

  Arena& a_;
  ForceIndexHint form_;
  std::pmr::unordered_set<const core::Node*>& clean_;
  core::ChainStack<Frame, 8> blocks_;
};

}  // namespace

Status RefuseSetVar(const core::List<mysql::TableOptimizerHint*>& hints) {
  for (const mysql::TableOptimizerHint* h : hints) {
    if (h != nullptr && h->HintName.L == "set_var") return NotSupport(std::string(kSetVarRefused));
  }
  return Status();
}

Status ConvSelectHints(FuncConverterVisitor& v, mysql::SelectStmt* in, oracle::SelectStmt* o) {
  Arena& a = v.A();
  const ForceIndexHint form = v.Target().ForceIndexHints;
  core::List<mysql::TableOptimizerHint*> forced;
  if (form != ForceIndexHint::None) {
    ForceIndexVisitor fv(a, form, v.NoForcedIndex);
    // IndexScan hints name the sources of nested blocks too.
    core::Node* walked =
        form == ForceIndexHint::IndexScan ? static_cast<core::Node*>(in) : in->From;
    if (walked != nullptr) (void)walked->Accept(fv);
    forced = fv.TableHints;
  }
  auto add = [&](const core::List<mysql::TableOptimizerHint*>& hints) {
    for (mysql::TableOptimizerHint* h : hints) {
      if (h == nullptr || h->HintName.L == "noskiptransform" || h->HintName.L == "skiptransform") {
        continue;
      }
      o->MutableTableHints(a).push_back(a, convTableHint(a, *h));
    }
  };
  if (Status st = RefuseSetVar(in->TableHints()); !st.ok()) return st;
  add(in->TableHints());
  add(forced);
  return Status();
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
