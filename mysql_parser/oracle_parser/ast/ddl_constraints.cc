#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"

#include <string>

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

namespace model = common::model;

constexpr int32_t kGaussDbMysql = 15;

// "<prefix><action>"; nothing for no action, not supported outside 0-5.
Status referAction(RestoreCtx& ctx, std::string_view prefix, model::ReferOptionType opt) {
  if (opt < model::ReferOptionNoOption || opt > model::ReferOptionSetDefault) {
    return NotSupported("不支持的 ReferOptionType: " + std::to_string(opt));
  }
  if (opt == model::ReferOptionNoOption) return Status::OK();
  ctx.WriteKeyWord(prefix);
  ctx.WriteKeyWord(model::String(opt));
  return Status::OK();
}

// " ON DELETE <action>" of a reference; the blank only before a printable action.
template <class O>
Status restoreAction(RestoreCtx& ctx, O* opt, std::string_view where, std::string_view annot) {
  if (opt == nullptr) return Annotate(Absent(where), annot);
  if (opt->ReferOpt == model::ReferOptionNoOption) return Status::OK();
  if (opt->ReferOpt > model::ReferOptionNoOption && opt->ReferOpt <= model::ReferOptionSetDefault) {
    ctx.WritePlain(" ");
  }
  return Annotate(opt->Restore(ctx), annot);
}

}  // namespace

Status IndexPartSpecification::Restore(RestoreCtx& ctx) {
  constexpr std::string_view annot = "An error occurred while splicing IndexPartSpecifications";
  if (Expr != nullptr) {
    ctx.WritePlain("(");
    if (Status st = Expr->Restore(ctx); !st.ok()) return Annotate(st, annot);
    ctx.WritePlain(")");
  } else {
    if (Column == nullptr) return Annotate(Absent("IndexPartSpecification.Column"), annot);
    if (Status st = Column->Restore(ctx); !st.ok()) return Annotate(st, annot);
    if (Length > 0) ctx.WritePlainf("(%d)", Length);
  }
  if (Desc) ctx.WritePlain(" DESC");
  return Status::OK();
}

Status OnDeleteOpt::Restore(RestoreCtx& ctx) { return referAction(ctx, "ON DELETE ", ReferOpt); }

Status OnUpdateOpt::Restore(RestoreCtx& ctx) { return referAction(ctx, "ON UPDATE ", ReferOpt); }

Status ReferenceDef::Restore(RestoreCtx& ctx) {
  if (Table != nullptr) {
    ctx.WriteKeyWord("REFERENCES ");
    if (Status st = Table->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing ReferenceDef");
    }
  }
  if (!IndexPartSpecifications.empty()) {
    ctx.WritePlain("(");
    if (Status st =
            RestoreList(IndexPartSpecifications, ctx, ", ", "ReferenceDef.IndexPartSpecifications",
                        "An error occurred while splicing IndexPartSpecifications: [%v]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  if (Status st = restoreAction(ctx, OnDelete, "ReferenceDef.OnDelete",
                                "An error occurred while splicing OnDelete");
      !st.ok()) {
    return st;
  }
  return restoreAction(ctx, OnUpdate, "ReferenceDef.OnUpdate",
                       "An error occurred while splicing OnUpdate");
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
  ctx.WritePlain("(");
  if (Status st = RestoreList(Keys, ctx, ", ", "Constraint.Keys",
                              "An error occurred while splicing Constraint Keys: [%v]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  if (Refer != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Refer->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing Constraint Refer");
    }
  }
  if (Option != nullptr) {
    if (Status st = Option->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing Constraint Option");
    }
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
