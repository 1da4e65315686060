#include "oracle_parser/visitor/visitor.h"

#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/textutil/utf8.h"
#include "common/visitor/visitors_impl.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/opcode/opcode.h"
#include "oracle_parser/visitor/oracle_source_row.h"

namespace quorin::oracle_parser::visitor {

using common::types::FieldType;

namespace {

// Oracle text: the pair's row says whether the scale's range is checked.
common::visitor::ScaleRange scaleRangeOf(const common::convert::TargetRow& target) {
  return {OracleSourceRowOf(target.Code).TypeLengthScaleInRange, "ORACLE", target.Name};
}

}  // namespace

SyntaxAnalyseResult::SyntaxAnalyseResult(const common::convert::TargetRow& target)
    : countsBitAnd_(OracleSourceRowOf(target.Code).ScanCountsBitAnd) {}

// Auto-increment names as written when double-quoted, else in lower case;
// qualifiers in the lower case of RealString.
std::string_view VisitorNodes::AutoIncrementName(const common::CIStrPro& id) {
  return id.DoubleQuoted ? id.O : id.L;
}

std::string VisitorNodes::QualifierName(const common::CIStrPro& id) {
  return common::ToLower(id.RealString());
}

Status checkTypeLenScale(const common::convert::TargetRow& target, double scale) {
  return common::visitor::CheckTypeLenScale(scaleRangeOf(target), scale);
}

Result<FieldType*> TypeLenScaleChange(const common::convert::TargetRow& target,
                                      uint64_t dbTxHandler, FieldType* t) {
  return common::visitor::ScaleTypeLength(scaleRangeOf(target), dbTxHandler, t);
}

const common::convert::TargetRow& LengthScaleRowOf(const common::convert::TargetRow& target,
                                                   const common::format::SourceRow& source) {
  return source.TargetRulesApply ? target : common::convert::TargetRowOf(0);
}

common::visitor::ScaleRange DateTypeExtendVisitor::Range() const { return scaleRangeOf(*target_); }

core::EnterResult SyntaxAnalyseResult::Enter(core::Node* n) {
  auto* f = core::dyn_cast<ast::FuncCallExpr>(n);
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

QUORIN_SHARED_VISITORS(, ::quorin::oracle_parser::visitor::VisitorNodes)
