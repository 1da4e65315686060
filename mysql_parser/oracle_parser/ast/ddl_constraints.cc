#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"

#include <string>

#include "common/ast/ddl_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;
namespace {

namespace model = common::model;

constexpr int32_t kGaussDbMysql = 15;

}  // namespace

Status IndexPartSpecification::Restore(RestoreCtx& ctx) {
  return print::RestoreIndexPart(*this, ctx);
}

Status OnDeleteOpt::Restore(RestoreCtx& ctx) {
  return print::RestoreReferAction(ctx, "ON DELETE ", ReferOpt);
}

Status OnUpdateOpt::Restore(RestoreCtx& ctx) {
  return print::RestoreReferAction(ctx, "ON UPDATE ", ReferOpt);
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
  const bool gaussDbMysql = ctx.Dialect.Code == kGaussDbMysql;
  // "CONSTRAINT name " when named.
  auto namePart = [&] {
    if (Name.empty()) return;
    ctx.WriteKeyWord("CONSTRAINT ");
    ctx.WriteName(Name);
    ctx.WritePlain(" ");
  };
  switch (Tp) {
    case ConstraintNoConstraint:
      return Status::OK();
    case ConstraintPrimaryKey:
      namePart();
      ctx.WriteKeyWord("PRIMARY KEY");
      break;
    case ConstraintKey:
      ctx.WriteKeyWord("KEY");
      if (IfNotExists) ctx.WriteKeyWord(" IF NOT EXISTS");
      break;
    case ConstraintIndex:
      ctx.WriteKeyWord("INDEX");
      if (IfNotExists) ctx.WriteKeyWord(" IF NOT EXISTS");
      if (gaussDbMysql && (!Name.empty() || IsEmptyIndex)) {
        ctx.WritePlain(" ");
        ctx.WriteName(Name);
      }
      break;
    case ConstraintUniq:
      if (gaussDbMysql) {
        ctx.WriteKeyWord("UNIQUE ");
        if (!Name.empty()) {
          ctx.WriteName(Name);
          ctx.WritePlain(" ");
        }
      } else {
        namePart();
        ctx.WriteKeyWord("UNIQUE");
      }
      break;
    case ConstraintUniqKey:
      ctx.WriteKeyWord("UNIQUE KEY");
      break;
    case ConstraintUniqIndex:
      ctx.WriteKeyWord("UNIQUE INDEX");
      break;
    case ConstraintForeignKey:
      // A bare CONSTRAINT without a name is no SQL.
      namePart();
      ctx.WriteKeyWord("FOREIGN KEY ");
      if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
      break;
    case ConstraintFulltext:
      ctx.WriteKeyWord("FULLTEXT");
      break;
    case ConstraintCheck:
      if (Expr == nullptr) return Absent("Constraint.Expr");
      namePart();
      ctx.WriteKeyWord("CHECK");
      ctx.WritePlain("(");
      if (Status st = Expr->Restore(ctx); !st.ok()) return AddStack(st);
      ctx.WritePlain(")");
      return Status::OK();
    default:
      return NotSupported("不支持的 ConstraintType: " + std::to_string(Tp));
  }
  return print::RestoreConstraintKeys(*this, ctx);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
