#include "oracle_parser/visitor/visitor.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/config/config.h"
#include "common/config/reclaim.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/result.h"
#include "common/dbbase/type.h"
#include "common/derived_maps.h"
#include "common/log/log.h"
#include "common/session.h"
#include "common/textutil/utf8.h"
#include "common/types/etc.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::oracle_parser::visitor {

namespace cast = common::ast;
namespace constant = common::constant;
namespace log = common::log;
using common::types::FieldType;

namespace {

// The whole text as a finite floating-point number (a leading "+" allowed).
bool parseScale(std::string_view text, double& out) {
  if (text.starts_with('+')) text.remove_prefix(1);
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

Error scaleError(std::string_view detail) {
  return constant::NewQuorinError(constant::ConvertError, std::string(detail));
}

// Name form of the auto-increment rule: as written when double-quoted.
std::string_view nameForm(const common::CIStrPro& id) { return id.DoubleQuoted ? id.O : id.L; }

// The lower case of a name's compare form.
std::string compareForm(const common::CIStrPro& id) { return common::ToLower(id.RealString()); }

}  // namespace

Status checkTypeLenScale(const common::convert::TargetRow& target, double scale) {
  if (!target.TypeLengthScaleInRange || (scale > 0 && scale <= 10)) return Status();
  if (log::IsDebugEnabled()) {
    log::Debugf("源库%s,目标库%s的类型缩放值区间为(0,10]，而当前值为%f", "ORACLE", target.Name,
                scale);
  }
  return Status(scaleError("转换失败，缩放参数值不满足(0,10]限制"));
}

Result<FieldType*> TypeLenScaleChange(const common::convert::TargetRow& target,
                                      uint64_t dbTxHandler, FieldType* t) {
  if (t == nullptr) return t;
  const std::string_view name =
      common::types::GetType2Str(t->Array ? common::dbbase::TypeJSON : t->GetType());
  auto cfg = common::ConfigOf(dbTxHandler);
  auto [text, found] = cfg->TypelenScaleValue(name);
  if (!found || t->GetFlen() == -1 || (t->GetFlag() & common::dbbase::CharFlag) != 0) return t;
  const int64_t before = t->GetFlen();
  double scale = 0;
  bool ok = parseScale(text, scale);
  if (ok) {
    QUORIN_PASS(checkTypeLenScale(target, scale));
  }
  const double scaled = ok ? std::ceil(static_cast<double>(before) * scale) : 0;
  // A length beyond the integer range is refused like a malformed scale.
  if (!ok || !(std::fabs(scaled) < 9.0e18)) {
    if (log::IsErrorEnabled()) {
      log::Errorf("依赖配置项[%s], 类型[%s], 值[%s]", cfg->TypelenScaleStr(), name, text);
    }
    return std::unexpected(scaleError("转换失败，缩放参数格式有误"));
  }
  t->SetFlen(static_cast<int64_t>(scaled));
  if (log::IsDebugEnabled()) {
    log::Debugf("类型%s, 根据配置从长度%d 缩放为 %d", name, before, t->GetFlen());
  }
  return t;
}

const common::convert::TargetRow& LengthScaleRowOf(const common::convert::TargetRow& target,
                                                   const common::format::SourceRow& source) {
  return source.TargetRulesApply ? target : common::convert::TargetRowOf(0);
}

cast::EnterResult DateTypeExtendVisitor::Enter(cast::Node* n) {
  if (auto* col = cast::dyn_cast<ast::ColumnDef>(n)) {
    auto r = TypeLenScaleChange(*target_, DbTxHandler, col->Tp);
    if (!r) {
      Err = r.error();
      return {n, true};
    }
    col->Tp = *r;
  }
  return {n, false};
}

cast::EnterResult RemoveAutoIncrementVisitor::Enter(cast::Node* n) {
  auto* s = cast::dyn_cast<ast::InsertStmt>(n);
  if (s == nullptr || s->IsReplace) return {n, false};
  std::string_view table;
  if (s->Table != nullptr && s->Table->TableRefs != nullptr) {
    if (auto* ts = cast::dyn_cast<ast::TableSource>(s->Table->TableRefs->Left)) {
      if (auto* tn = cast::dyn_cast<cast::TableName>(ts->Source)) table = nameForm(tn->Name);
    }
  }
  std::string column;
  {
    common::config::ReadGuard guard;
    const common::AutoIncrementColumns& m = common::AutoIncrementColumnMap.Get();
    auto it = m.find(table);
    if (it == m.end() || s->Columns.empty() || s->Lists.empty()) return {n, true};
    column = it->second;
  }
  DependConfigFlag = true;
  ColumnCountSum = static_cast<int64_t>(s->Columns.size());
  size_t at = 0;
  while (at < s->Columns.size() && nameForm(s->Columns[at]->Name.Get()) != column) ++at;
  if (at == s->Columns.size()) return {n, true};
  // A row without a value at the column's place leaves the whole INSERT as
  // it is, rather than some rows changed and the column still listed.
  for (const auto& row : s->Lists) {
    if (row.size() <= at) return {n, false};
  }
  const bool single = s->Columns.size() == 1;
  for (auto& row : s->Lists) {
    if (single) {
      row[at] = arena_->New<ast::DefaultExpr>();
    } else {
      row.erase(at);
    }
  }
  if (!single) s->Columns.erase(at);
  AutoIncrementColumnIndex = static_cast<int64_t>(at) + 1;
  return {n, true};
}

cast::EnterResult FieldsVisitor::Enter(cast::Node* n) {
  if (auto* c = cast::dyn_cast<cast::ColumnNameExpr>(n)) SelectColumnList.push_back(*arena_, c);
  return {n, false};
}

cast::EnterResult AssignmentVisitor::Enter(cast::Node* n) {
  auto* a = cast::dyn_cast<ast::Assignment>(n);
  if (a == nullptr || a->Column == nullptr) return {n, false};
  const cast::ColumnName& c = *a->Column;
  std::string key;
  if (!c.Schema.O().empty()) key.append(c.Schema.L()).push_back('.');
  if (!c.Table.O().empty()) key.append(c.Table.L()).push_back('.');
  key.append(c.Name.L());
  AssignmentMap.insert_or_assign(std::move(key), a->Expr);
  return {n, false};
}

cast::EnterResult RemoveLimitVisitor::Enter(cast::Node* n) {
  if (auto* s = cast::dyn_cast<ast::SelectStmt>(n)) {
    s->Limit = nullptr;
    return {n, true};
  }
  return {n, false};
}

cast::EnterResult SkipTransformVisitor::Enter(cast::Node* n) {
  auto* h = cast::dyn_cast<ast::TableOptimizerHint>(n);
  if (h == nullptr) return {n, false};
  if (h->HintName.L == "noskiptransform") {
    NoSkipTransformExists = true;
  } else if (h->HintName.L == "skiptransform") {
    SkipTransformExists = true;
  }
  return {n, true};
}

bool TableColumnUpperCaseVisitor::listed(const cast::ExprNode* e) const {
  const auto* col = cast::dyn_cast<cast::ColumnNameExpr>(e);
  if (col == nullptr || Tables.empty()) return false;
  common::config::ReadGuard guard;
  const common::TableColumnSets& m = common::TableColumnUpperCaseMap.Get();
  if (m.empty()) return false;
  const std::string column = compareForm(col->Name->Name.Get());
  const std::string qualifier =
      col->Name->Table.O().empty() ? std::string() : compareForm(col->Name->Table.Get());
  for (const ast::TableSource* ts : Tables) {
    const auto* tn = ts == nullptr ? nullptr : cast::dyn_cast<cast::TableName>(ts->Source);
    if (tn == nullptr) continue;
    const std::string table = compareForm(tn->Name);
    if (!qualifier.empty() &&
        qualifier != (ts->AsName.O.empty() ? table : compareForm(ts->AsName))) {
      continue;
    }
    auto it = m.find(table);
    if (it != m.end() && it->second.contains(column)) return true;
  }
  return false;
}

cast::ExprNode* TableColumnUpperCaseVisitor::upper(cast::ExprNode* x) {
  auto* f = arena_->New<ast::FuncCallExpr>();
  f->FnName = common::CIStr{"upper", "upper"};
  f->Args.push_back(*arena_, x);
  return f;
}

cast::EnterResult TableColumnUpperCaseVisitor::Enter(cast::Node* n) {
  if (auto* b = cast::dyn_cast<ast::BinaryOperationExpr>(n)) {
    if ((b->Op == opcode::EQ || b->Op == opcode::NE) && listed(b->L)) {
      ConfigFlag = true;
      b->L = upper(b->L);
      b->R = upper(b->R);
    }
  } else if (auto* p = cast::dyn_cast<ast::PatternLikeExpr>(n)) {
    if (listed(p->Expr)) {
      ConfigFlag = true;
      p->Expr = upper(p->Expr);
      p->Pattern = upper(p->Pattern);
    }
  }
  return {n, false};
}

cast::EnterResult SyntaxAnalyseResult::Enter(cast::Node* n) {
  auto* f = cast::dyn_cast<ast::FuncCallExpr>(n);
  if (countsBitAnd_ && f != nullptr && f->FnName.L == "bitand") ++BitAnd;
  return {n, false};
}

std::string SyntaxAnalyseResult::Json() const {
  std::string out("{\"bitAnd\":");
  out.append(std::to_string(BitAnd)).append(",\"state\":");
  common::textutil::AppendJsonString(out, State);
  out.append(",\"message\":");
  common::textutil::AppendJsonString(out, Message);
  out.push_back('}');
  return out;
}

}  // namespace quorin::oracle_parser::visitor
