#include "mysql_parser/oracle_parser/ast/partition.h"

#include <memory>
#include <string>

#include "common/dbbase/errname.h"
#include "common/terror/terror.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

namespace model = common::model;
using common::errors::Error;

quorin::Error ddlError(uint16_t code) {
  return quorin::Error(std::make_shared<Error>(common::terror::ClassDDL.NewStd(code)));
}

// A copy of the shared error with arguments and a call stack.
template <class... A>
quorin::Error withArgs(const quorin::Error& shared, A&&... args) {
  return shared.Get<Error>()->GenWithStackByArgs({common::strfmt::Arg(std::forward<A>(args))...});
}

Status annotateAt2(Status st, std::string_view where, std::size_t i, std::size_t j) {
  std::string text(where);
  text.append("[").append(std::to_string(i)).append("][").append(std::to_string(j)).append("]");
  return Annotate(std::move(st), text);
}

}  // namespace

const quorin::Error ErrNoParts = ddlError(common::dbbase::ErrNoParts);
const quorin::Error ErrPartitionColumnList = ddlError(common::dbbase::ErrPartitionColumnList);
const quorin::Error ErrPartitionRequiresValues =
    ddlError(common::dbbase::ErrPartitionRequiresValues);
const quorin::Error ErrPartitionsMustBeDefined =
    ddlError(common::dbbase::ErrPartitionsMustBeDefined);
const quorin::Error ErrPartitionWrongNoPart = ddlError(common::dbbase::ErrPartitionWrongNoPart);
const quorin::Error ErrPartitionWrongNoSubpart =
    ddlError(common::dbbase::ErrPartitionWrongNoSubpart);
const quorin::Error ErrPartitionWrongValues = ddlError(common::dbbase::ErrPartitionWrongValues);
const quorin::Error ErrRowSinglePartitionField =
    ddlError(common::dbbase::ErrRowSinglePartitionField);
const quorin::Error ErrSubpartition = ddlError(common::dbbase::ErrSubpartition);
const quorin::Error ErrTooManyValues = ddlError(common::dbbase::ErrTooManyValues);
const quorin::Error ErrWrongPartitionTypeExpectedSystemTime =
    ddlError(common::dbbase::ErrWrongPartitionTypeExpectedSystemTime);
const quorin::Error ErrUnknownCharacterSet = ddlError(common::dbbase::ErrUnknownCharacterSet);

Status PartitionInterval::Restore(RestoreCtx& ctx) {
  if (IntervalExpr.Expr == nullptr) return Absent("PartitionInterval.IntervalExpr.Expr");
  ctx.WritePlain(" INTERVAL (");
  if (Status st = IntervalExpr.Expr->Restore(ctx); !st.ok()) return st;
  if (IntervalExpr.TimeUnit != TimeUnitInvalid) {
    std::string_view unit = String(IntervalExpr.TimeUnit);
    if (unit.empty()) {
      return NotSupported("不支持的 TimeUnitType: " + std::to_string(IntervalExpr.TimeUnit));
    }
    ctx.WritePlain(" ");
    ctx.WriteKeyWord(unit);
  }
  ctx.WritePlain(")");
  if (FirstRangeEnd != nullptr) {
    ctx.WritePlain(" FIRST PARTITION LESS THAN (");
    if (Status st = FirstRangeEnd->Restore(ctx); !st.ok()) return st;
    ctx.WritePlain(")");
  }
  if (LastRangeEnd != nullptr) {
    ctx.WritePlain(" LAST PARTITION LESS THAN (");
    if (Status st = LastRangeEnd->Restore(ctx); !st.ok()) return st;
    ctx.WritePlain(")");
  }
  if (NullPart) ctx.WritePlain(" NULL PARTITION");
  if (MaxValPart) ctx.WritePlain(" MAXVALUE PARTITION");
  return Status::OK();
}

Status PartitionMethod::Restore(RestoreCtx& ctx) {
  std::string_view type = model::String(Tp);
  if (type.empty()) return NotSupported("不支持的 PartitionType: " + std::to_string(Tp));
  if (Linear) ctx.WriteKeyWord("LINEAR ");
  ctx.WriteKeyWord(type);
  if (KeyAlgorithm != nullptr) {
    ctx.WriteKeyWord(" ALGORITHM");
    ctx.WritePlainf(" = %d", KeyAlgorithm->Type);
  }
  if (Tp == model::PartitionTypeSystemTime) {
    if (Expr != nullptr && Unit != TimeUnitInvalid) {
      std::string_view unit = String(Unit);
      if (unit.empty()) return NotSupported("不支持的 TimeUnitType: " + std::to_string(Unit));
      ctx.WriteKeyWord(" INTERVAL ");
      if (Status st = Expr->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore PartitionMethod.Expr");
      }
      ctx.WritePlain(" ");
      ctx.WriteKeyWord(unit);
    }
    if (Limit > 0) {
      ctx.WriteKeyWord(" LIMIT ");
      ctx.WritePlainf("%d", Limit);
    }
  } else if (Expr != nullptr) {
    ctx.WritePlain(" (");
    if (Status st = Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionMethod.Expr");
    }
    ctx.WritePlain(")");
  } else {
    if ((Tp == model::PartitionTypeRange || Tp == model::PartitionTypeList) && ShowColumns) {
      ctx.WriteKeyWord(" COLUMNS");
    }
    ctx.WritePlain(" (");
    if (Status st = RestoreList(ColumnNames, ctx, ",", "PartitionMethod.ColumnNames",
                                "An error occurred while splicing PartitionMethod.ColumnName[%d]");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  if (Interval != nullptr) {
    if (Status st = Interval->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionMethod.Interval");
    }
  }
  return Status::OK();
}

Status PartitionDefinitionClause::Validate(model::PartitionType pt, std::size_t columns) const {
  switch (Kind) {
    case PartitionDefinitionClauseNone:
      if (pt == model::PartitionTypeRange) {
        return withArgs(ErrPartitionRequiresValues, "RANGE", "LESS THAN");
      }
      if (pt == model::PartitionTypeList) return withArgs(ErrPartitionRequiresValues, "LIST", "IN");
      return Status::OK();
    case PartitionDefinitionClauseLessThan:
      if (pt != 0 && pt != model::PartitionTypeRange) {
        return withArgs(ErrPartitionWrongValues, "RANGE", "LESS THAN");
      }
      if (columns == 0 && Exprs.size() != 1) return withArgs(ErrTooManyValues, "RANGE");
      if (columns > 0 && Exprs.size() != columns) return ErrPartitionColumnList;
      return Status::OK();
    case PartitionDefinitionClauseIn: {
      if (pt != 0 && pt != model::PartitionTypeList) {
        return withArgs(ErrPartitionWrongValues, "LIST", "IN");
      }
      if (Values.empty()) return Status::OK();
      const std::size_t width = Values[0].size();
      for (const List<ExprNode*>& row : Values) {
        if (row.size() != width) return ErrPartitionColumnList;
      }
      if (columns == 0 && width != 1) return ErrRowSinglePartitionField;
      if (columns > 0 && width != columns) return ErrPartitionColumnList;
      return Status::OK();
    }
    case PartitionDefinitionClauseHistory:
      if (pt != 0 && pt != model::PartitionTypeSystemTime) {
        return ErrWrongPartitionTypeExpectedSystemTime;
      }
      return Status::OK();
  }
  return NotSupported("目前不支持其他 partitionDefinitionClause");
}

Status PartitionDefinitionClause::restore(RestoreCtx& ctx, bool concat) const {
  switch (Kind) {
    case PartitionDefinitionClauseNone:
      return Status::OK();
    case PartitionDefinitionClauseLessThan:
      ctx.WriteKeyWord(" VALUES LESS THAN ");
      ctx.WritePlain("(");
      if (Status st = RestoreList(Exprs, ctx, ", ", "PartitionDefinitionClauseLessThan.Exprs",
                                  "An error occurred while restore "
                                  "PartitionDefinitionClauseLessThan.Exprs[%d]");
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
      return Status::OK();
    case PartitionDefinitionClauseIn:
      if (Values.empty()) {
        ctx.WriteKeyWord(" DEFAULT");
        return Status::OK();
      }
      ctx.WriteKeyWord(concat ? " VALUES IN " : " VALUES ");
      ctx.WritePlain("(");
      for (std::size_t i = 0; i < Values.size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        const List<ExprNode*>& row = Values[i];
        if (row.size() == 1) {
          if (Status st = RestoreChild(row[0], ctx, "PartitionDefinitionClauseIn.Values");
              !st.ok()) {
            return annotateAt2(
                st, "An error occurred while restore PartitionDefinitionClauseIn.Values", i, 0);
          }
          continue;
        }
        ctx.WritePlain("(");
        for (std::size_t j = 0; j < row.size(); j++) {
          if (j > 0) ctx.WritePlain(", ");
          if (Status st = RestoreChild(row[j], ctx, "PartitionDefinitionClauseIn.Values");
              !st.ok()) {
            return annotateAt2(
                st, "An error occurred while restore PartitionDefinitionClauseIn.Values", i, j);
          }
        }
        ctx.WritePlain(")");
      }
      ctx.WritePlain(")");
      return Status::OK();
    case PartitionDefinitionClauseHistory:
      ctx.WriteKeyWord(Current ? " CURRENT" : " HISTORY");
      return Status::OK();
  }
  return NotSupported("目前不支持其他 partitionDefinitionClause");
}

Status SubPartitionDefinition::Restore(RestoreCtx& ctx) const {
  ctx.WriteKeyWord("SUBPARTITION ");
  ctx.WriteName(Name.O);
  for (std::size_t i = 0; i < Options.size(); i++) {
    ctx.WritePlain(" ");
    if (Status st = RestoreChild(Options[i], ctx, "SubPartitionDefinition.Options"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore SubPartitionDefinition.Options[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status PartitionDefinition::Restore(RestoreCtx& ctx) const {
  if (!IsGuassdb) ctx.WriteKeyWord("PARTITION ");
  ctx.WriteCiStr(Name);
  Status st = Clause == nullptr ? Absent("PartitionDefinition.Clause")
                                : Clause->restore(ctx, ConcatPartitionName);
  if (!st.ok()) return Annotate(st, "An error occurred while restore PartitionDefinition.Clause");
  for (std::size_t i = 0; i < Options.size(); i++) {
    ctx.WritePlain(" ");
    if (Status o = RestoreChild(Options[i], ctx, "PartitionDefinition.Options"); !o.ok()) {
      return Annotatef(o, "An error occurred while restore PartitionDefinition.Options[%d]",
                       static_cast<int64_t>(i));
    }
  }
  if (!Sub.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < Sub.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      Status s = Sub[i] == nullptr ? Absent("PartitionDefinition.Sub") : Sub[i]->Restore(ctx);
      if (!s.ok()) {
        return Annotatef(s, "An error occurred while restore PartitionDefinition.Sub[%d]",
                         static_cast<int64_t>(i));
      }
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

std::pair<std::string_view, bool> PartitionDefinition::Comment() const {
  for (const TableOption* o : Options) {
    if (o != nullptr && o->Tp == TableOptionComment) return {o->StrValue, true};
  }
  return {{}, false};
}

Status PartitionOptions::Validate() {
  const std::size_t defs = Definitions.size();
  if (Method.Num != 0 && defs != 0 && Method.Num != defs) return ErrPartitionWrongNoPart;
  if (defs != 0) {
    Method.Num = defs;
    const PartitionDefinition* first = Definitions[0];
    const std::size_t subs = first == nullptr ? 0 : first->Sub.size();
    for (const PartitionDefinition* d : Definitions) {
      if ((d == nullptr ? 0 : d->Sub.size()) != subs) return ErrPartitionWrongNoSubpart;
    }
    if (Sub != nullptr) {
      if (Sub->Num != 0 && subs != 0 && Sub->Num != subs) return ErrPartitionWrongNoSubpart;
      if (subs != 0) Sub->Num = subs;
    } else if (subs != 0) {
      return ErrSubpartition;
    }
  }
  switch (Method.Tp) {
    case model::PartitionTypeRange:
    case model::PartitionTypeList:
      if (Method.Interval == nullptr && defs == 0) {
        return withArgs(ErrPartitionsMustBeDefined, model::String(Method.Tp));
      }
      break;
    case model::PartitionTypeHash:
    case model::PartitionTypeKey:
      if (Method.Num == 0) Method.Num = 1;
      break;
    default:
      break;
  }
  for (const PartitionDefinition* d : Definitions) {
    if (d == nullptr || d->Clause == nullptr) return Absent("PartitionDefinition.Clause");
    if (Status st = d->Clause->Validate(Method.Tp, Method.ColumnNames.size()); !st.ok()) return st;
  }
  return Status::OK();
}

Status PartitionOptions::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("PARTITION BY ");
  if (Status st = Method.Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore PartitionOptions.PartitionMethod");
  }
  if (Method.Num > 0 && Definitions.empty()) {
    ctx.WriteKeyWord(" PARTITIONS ");
    ctx.WritePlainf("%d", Method.Num);
  }
  if (Sub != nullptr) {
    ctx.WriteKeyWord(" SUBPARTITION BY ");
    if (Status st = Sub->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionOptions.Sub");
    }
    if (Sub->Num > 0) {
      ctx.WriteKeyWord(" SUBPARTITIONS ");
      ctx.WritePlainf("%d", Sub->Num);
    }
  }
  if (Definitions.empty()) return Status::OK();
  if (ConcatPartitionName) return restorePartitionTables(ctx);
  ctx.WritePlain(" (");
  for (std::size_t i = 0; i < Definitions.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    Status st = Definitions[i] == nullptr ? Absent("PartitionOptions.Definitions")
                                          : Definitions[i]->Restore(ctx);
    if (!st.ok()) {
      return Annotatef(st, "An error occurred while restore PartitionOptions.Definitions[%d]",
                       static_cast<int64_t>(i));
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

namespace {

// The one bound of a VALUES LESS THAN definition; MAXVALUE when it is unset.
// Several bounds (or none) have no form here.
Status lessThanBound(RestoreCtx& ctx, const PartitionDefinitionClause& c) {
  if (c.Exprs.size() != 1) {
    return NotSupported("目前不支持多个边界值的 partitionDefinitionClause");
  }
  if (c.Exprs[0] == nullptr) {
    ctx.WriteKeyWord("MAXVALUE");
    return Status::OK();
  }
  return Annotate(c.Exprs[0]->Restore(ctx),
                  "An error occurred while restore PartitionDefinitionClauseLessThan.Exprs[0]");
}

Status inValues(RestoreCtx& ctx, const PartitionDefinitionClause& c) {
  if (c.Values.empty()) return Status::OK();
  if (c.Values[0].empty()) return NotSupported("目前不支持空的 partitionDefinitionClause");
  if (isa<DefaultExpr>(c.Values[0][0])) {
    ctx.WriteKeyWord(" DEFAULT");
    return Status::OK();
  }
  ctx.WriteKeyWord(" for values in ");
  ctx.WritePlain("(");
  for (std::size_t i = 0; i < c.Values.size(); i++) {
    const List<ExprNode*>& row = c.Values[i];
    if (row.size() != 1) return NotSupported("目前不支持多值的 partitionDefinitionClause");
    if (i > 0) ctx.WritePlain(",");
    if (row[0] == nullptr) {
      ctx.WriteKeyWord("DEFAULT");
    } else if (Status st = row[0]->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore PartitionDefinitionClauseIn.Values");
    }
  }
  ctx.WritePlain(")");
  return Status::OK();
}

}  // namespace

Status PartitionOptions::restorePartitionTables(RestoreCtx& ctx) const {
  if (Table == nullptr) return Absent("PartitionOptions.Table");
  ctx.WritePlain(";");
  for (std::size_t i = 0; i < Definitions.size(); i++) {
    const PartitionDefinition* d = Definitions[i];
    if (d == nullptr || d->Clause == nullptr) return Absent("PartitionDefinition.Clause");
    if (i > 0) ctx.WritePlain(";");
    ctx.WriteKeyWord("CREATE TABLE ");
    // The partition's table is a copy under the name table$partition.
    TableName part(*Table);
    std::string name(Table->Name.O);
    name.append("$").append(d->Name.O);
    std::string lower = common::ToLower(name);
    part.Name = CIStrPro{};
    part.Name.O = name;
    part.Name.L = lower;
    if (Status st = part.Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt PARTITION Table");
    }
    ctx.WriteKeyWord(" PARTITION OF ");
    if (Status st = Table->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Table");
    }
    const PartitionDefinitionClause& c = *d->Clause;
    if (c.Kind == PartitionDefinitionClauseIn) {
      if (Status st = inValues(ctx, c); !st.ok()) return st;
    } else if (c.Kind == PartitionDefinitionClauseLessThan) {
      ctx.WriteKeyWord(" for values from ");
      if (i == 0) {
        ctx.WriteKeyWord(" (MINVALUE) ");
      } else {
        const PartitionDefinition* prev = Definitions[i - 1];
        // The lower bound is the preceding partition's upper bound.
        if (prev == nullptr || prev->Clause == nullptr ||
            prev->Clause->Kind != PartitionDefinitionClauseLessThan) {
          return NotSupported("目前不支持没有前一个边界值的 partitionDefinitionClause");
        }
        ctx.WriteKeyWord("(");
        if (Status st = lessThanBound(ctx, *prev->Clause); !st.ok()) return st;
        ctx.WriteKeyWord(")");
      }
      ctx.WriteKeyWord(" to ");
      ctx.WriteKeyWord("(");
      if (Status st = lessThanBound(ctx, c); !st.ok()) return st;
      ctx.WriteKeyWord(")");
    } else {
      return NotSupported("目前不支持其他 partitionDefinitionClause");
    }
  }
  ctx.WritePlain(";");
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
