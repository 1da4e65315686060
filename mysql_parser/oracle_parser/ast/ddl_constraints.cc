#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace model = common::model;
namespace print = common::ast::print;

Status IndexPartSpecification::Restore(RestoreCtx& ctx) {
  return print::RestoreIndexPart(*this, ctx);
}

Status OnDeleteOpt::Restore(RestoreCtx& ctx) {
  return print::RestoreOnDelete<PrintTraits>(*this, ctx);
}

Status OnUpdateOpt::Restore(RestoreCtx& ctx) {
  return print::RestoreOnUpdate<PrintTraits>(*this, ctx);
}

Status ReferenceDef::Restore(RestoreCtx& ctx) {
  return print::RestoreReferenceDef(*this, ctx, false);
}

Status IndexOption::Restore(RestoreCtx& ctx) {
  if (Tp == model::IndexTypeInvalid && !IndexName.O.empty()) {
    ctx.WriteKeyWord("USING INDEX ");
    ctx.WriteCiStr(IndexName);
  }
  if (Tp != model::IndexTypeInvalid) {
    // RTREE and unknown types have no word: " USING " alone is no SQL.
    if (Tp != model::IndexTypeBtree && Tp != model::IndexTypeHash) {
      return NotSupported("不支持的 IndexType: " + std::to_string(Tp));
    }
    ctx.WritePlain(" ");
    ctx.WriteKeyWord("USING ");
    ctx.WritePlain(Tp == model::IndexTypeBtree ? "BTREE" : "HASH");
  }
  if (!Comment.empty()) {
    ctx.WritePlain(" ");
    ctx.WriteKeyWord("COMMENT ");
    ctx.WriteString(Comment);
  }
  if (Visibility != IndexVisibilityDefault) {
    ctx.WritePlain(" ");
    if (Visibility == IndexVisibilityVisible) ctx.WriteKeyWord("VISIBLE");
    if (Visibility == IndexVisibilityInvisible) ctx.WriteKeyWord("INVISIBLE");
  }
  if (Disbility != ConstraintDisbilityDefault) {
    ctx.WritePlain(" ");
    if (Disbility == ConstraintDisbilityEnable) ctx.WriteKeyWord("ENABLE");
    if (Disbility == ConstraintDisbilityDisable) ctx.WriteKeyWord("DISABLE");
  }
  return Status::OK();
}

Status Constraint::Restore(RestoreCtx& ctx) {
  return print::RestoreConstraint<PrintTraits>(*this, ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
