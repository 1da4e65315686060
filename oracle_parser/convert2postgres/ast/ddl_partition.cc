#include "oracle_parser/convert2postgres/ast/ddl_partition.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/ddl_print.h"
#include "common/cistr.h"
#include "common/errors/errors.h"
#include "oracle_parser/convert2postgres/ast/expressions.h"

namespace quorin::oracle_parser::convert2postgres::ast {

namespace {

constexpr std::string_view kOtherPgPartitionBound = "目前不支持其他 partitionDefinitionClause。";

Status restorePgLessThanRow(const PartitionDefinitionClause& c, RestoreCtx& ctx) {
  ctx.WriteKeyWord(" VALUES LESS THAN ");
  ctx.WritePlain("(");
  if (Status st = RestoreList(c.Exprs, ctx, ", ", "PartitionDefinitionClauseLessThan.Exprs",
                              "An error occurred while restore "
                              "PartitionDefinitionClauseLessThan.Exprs[%d]");
      !st.ok()) {
    return st;
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status restorePgValueAt(ExprNode* e, RestoreCtx& ctx, std::size_t i, std::size_t j, bool single) {
  Status st = RestoreChild(e, ctx, "PartitionDefinitionClauseIn.Values");
  if (st.ok()) return st;
  std::string where("An error occurred while restore PartitionDefinitionClauseIn.Values[");
  where.append(std::to_string(i)).append("]");
  where.append("[").append(single ? std::string("0") : std::to_string(j)).append("]");
  return Annotate(st, where);
}

Status restorePgInRows(const PartitionDefinitionClause& c, RestoreCtx& ctx) {
  if (c.Values.empty()) {
    ctx.WriteKeyWord(" DEFAULT");
    return Status::OK();
  }
  ctx.WriteKeyWord(" VALUES IN ");
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < c.Values.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    const auto& row = c.Values[i];
    if (row.size() == 1) {
      if (Status st = restorePgValueAt(row[0], ctx, i, 0, true); !st.ok()) return st;
      continue;
    }
    ctx.WritePlain("(");
    for (std::size_t j = 0; j < row.size(); j++) {
      if (j > 0) ctx.WritePlain(", ");
      if (Status st = restorePgValueAt(row[j], ctx, i, j, false); !st.ok()) return st;
    }
    ctx.WritePlain(")");
  }
  ctx.WritePlain(")");
  return Status::OK();
}

Status restorePgModulus(const PartitionDefinitionClause& c, RestoreCtx& ctx) {
  ctx.WriteKeyWord(" FOR VALUES WITH ");
  ctx.WritePlainf("(MODULUS %d, REMAINDER %d)", c.ModulusNum, c.RemainderNum);
  return Status::OK();
}

// The first bound of a RANGE partition in the child-table form: MAXVALUE
// when unset.
Status restorePgFirstBound(const PartitionDefinitionClause& c, RestoreCtx& ctx) {
  ctx.WriteKeyWord("(");
  if (c.Exprs.empty() || c.Exprs[0] == nullptr) {
    ctx.WriteKeyWord("MAXVALUE");
  } else if (Status st = c.Exprs[0]->Restore(ctx); !st.ok()) {
    return Annotate(st,
                    "An error occurred while restore PartitionDefinitionClauseLessThan.Exprs[0]");
  }
  ctx.WriteKeyWord(")");
  return Status::OK();
}

// " for values in (...)" or " DEFAULT": one value a row, a literal prints
// itself, an absent value DEFAULT.
Status restorePgInBound(const PartitionDefinitionClause& c, RestoreCtx& ctx) {
  if (c.Values.empty() || (!c.Values[0].empty() && isa<DefaultExpr>(c.Values[0][0]))) {
    ctx.WriteKeyWord(" DEFAULT");
    return Status::OK();
  }
  if (c.Values[0].empty()) return NotSupported(std::string(kOtherPgPartitionBound));
  ctx.WriteKeyWord(" for values in ");
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < c.Values.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    for (ExprNode* e : c.Values[i]) {
      if (e == nullptr) {
        ctx.WriteKeyWord("DEFAULT");
      } else if (isa<common::ast::ValueExpr>(e)) {
        if (Status st = e->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore PartitionDefinitionClauseIn.Values");
        }
      }
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

// One CREATE TABLE t_p PARTITION OF t with its bound; prev is the
// definition before (null for the first).
Status restorePgPartitionTable(PartitionOptions& o, const PartitionDefinition& d,
                               const PartitionDefinition* prev, RestoreCtx& ctx) {
  ctx.WriteKeyWord("CREATE TABLE ");
  const CIStrPro own = o.Table->Name;
  std::string text(own.O);
  text.append("_").append(d.Name.O);
  const std::string lower = common::ToLower(text);
  CIStrPro child;
  child.O = text;
  child.L = lower;
  o.Table->Name = child;
  Status st = o.Table->Restore(ctx);
  o.Table->Name = own;
  if (!st.ok())
    return Annotate(st, "An error occurred while splicing CreateTableStmt PARTITION Table");
  ctx.WriteKeyWord(" PARTITION OF ");
  if (Status t = o.Table->Restore(ctx); !t.ok()) {
    return Annotate(t, "An error occurred while splicing CreateTableStmt Table");
  }
  const PartitionDefinitionClause* c = d.Clause;
  switch (c == nullptr ? PartitionBoundNone : c->Kind) {
    case PartitionBoundLessThan:
      ctx.WriteKeyWord(" for values from ");
      if (prev == nullptr) {
        ctx.WriteKeyWord(" (MINVALUE) ");
      } else {
        // The lower bound is the previous partition's upper bound.
        const PartitionDefinitionClause* p = prev->Clause;
        if (p == nullptr || p->Kind != PartitionBoundLessThan || p->Exprs.empty() ||
            p->Exprs[0] == nullptr) {
          return NotSupported(std::string(kOtherPgPartitionBound));
        }
        if (Status b = restorePgFirstBound(*p, ctx); !b.ok()) return b;
      }
      ctx.WriteKeyWord(" to ");
      return restorePgFirstBound(*c, ctx);
    case PartitionBoundIn:
      return restorePgInBound(*c, ctx);
    case PartitionBoundModulesRemainder:
      return Annotate(restorePgModulus(*c, ctx),
                      "An error occurred while restore hash partition definition");
    default:
      return NotSupported(std::string(kOtherPgPartitionBound));
  }
}

}  // namespace

Status PartitionMethod::Restore(RestoreCtx& ctx) const {
  if (Linear) ctx.WriteKeyWord("LINEAR ");
  ctx.WriteKeyWord(common::model::String(Tp));
  if (KeyAlgorithm != nullptr) {
    ctx.WriteKeyWord(" ALGORITHM");
    ctx.WritePlainf(" = %d", KeyAlgorithm->Type);
  }
  if (Tp == common::model::PartitionTypeSystemTime) {
    if (Expr != nullptr && Unit != TimeUnitInvalid) {
      ctx.WriteKeyWord(" INTERVAL ");
      if (Status st = Expr->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore PartitionMethod.Expr");
      }
      ctx.WritePlain(" ");
      ctx.WriteKeyWord(String(Unit));
    }
    if (Limit != 0) {
      ctx.WriteKeyWord(" LIMIT ");
      ctx.WritePlainf("%d", Limit);
    }
    return Status::OK();
  }
  if (Expr != nullptr) {
    ctx.WritePlain(" (");
    if (Status st = Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionMethod.Expr");
    }
    ctx.WritePlain(")");
    return Status::OK();
  }
  if (Tp == common::model::PartitionTypeRange || Tp == common::model::PartitionTypeList) {
    ctx.WriteKeyWord(" COLUMNS");
  }
  return common::ast::print::RestorePartitionColumns(ColumnNames, ctx);
}

Status PartitionDefinitionClause::restore(RestoreCtx& ctx) const {
  switch (Kind) {
    case PartitionBoundLessThan:
      return restorePgLessThanRow(*this, ctx);
    case PartitionBoundIn:
      return restorePgInRows(*this, ctx);
    case PartitionBoundModulesRemainder:
      return Annotate(restorePgModulus(*this, ctx),
                      "An error occurred while restore hash partition definition");
    default:
      return NotSupported(std::string(kOtherPgPartitionBound));
  }
}

Status PartitionDefinition::Restore(RestoreCtx& ctx) const {
  ctx.WriteKeyWord("PARTITION ");
  ctx.WriteName(Name.O);
  Status st =
      Clause == nullptr ? NotSupported(std::string(kOtherPgPartitionBound)) : Clause->restore(ctx);
  return Annotate(st, "An error occurred while restore PartitionDefinition.Clause");
}

Status PartitionOptions::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("PARTITION BY ");
  if (auto* c = common::ast::dyn_cast<ColumnNameExpr>(Method.Expr); c != nullptr && c->Name) {
    c->Name->Table = {};
  }
  if (Status st = common::ast::print::RestorePartitionMethods(
          *this, ctx, Method.Tp != common::model::PartitionTypeHash);
      !st.ok()) {
    return st;
  }
  if (Definitions.empty()) return Status::OK();
  if (Table == nullptr) return Absent("PartitionOptions.Table");
  ctx.WritePlain(";");
  for (std::size_t i = 0; i < Definitions.size(); i++) {
    if (i > 0) ctx.WritePlain(";");
    if (Definitions[i] == nullptr) return Absent("PartitionOptions.Definitions");
    const PartitionDefinition* prev = i == 0 ? nullptr : Definitions[i - 1];
    if (Status st = restorePgPartitionTable(*this, *Definitions[i], prev, ctx); !st.ok()) return st;
  }
  ctx.WritePlain(";");
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
