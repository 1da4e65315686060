#include "common/ast/table.h"

#include "common/constant/db_type.h"
#include "common/errors/errors.h"

namespace quorin::common::ast {
using format::RestoreCtx;

Status AsOfClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("AS OF TIMESTAMP ");
  if (TsExpr == nullptr) return AnnotateRestore(Absent("AsOfClause.TsExpr"), "AsOfClause.Expr");
  return AnnotateRestore(TsExpr->Restore(ctx), "AsOfClause.Expr");
}

Status TableSample::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("TABLESAMPLE ");
  if (SampleMethod == SampleMethodTypeSystem) ctx.WriteKeyWord("SYSTEM ");
  ctx.WritePlain("(");
  if (Expr != nullptr) {
    if (Status st = Expr->Restore(ctx); !st.ok()) return AnnotateRestore(st, "TableSample.Expr");
  }
  if (SampleClauseUnit == SampleClauseUnitTypeRow) {
    ctx.WriteKeyWord(" ROWS");
  } else if (SampleClauseUnit == SampleClauseUnitTypePercent) {
    ctx.WriteKeyWord(" PERCENT");
  }
  ctx.WritePlain(")");
  if (RepeatableSeed != nullptr) {
    ctx.WriteKeyWord(" REPEATABLE");
    ctx.WritePlain("(");
    if (Status st = RepeatableSeed->Restore(ctx); !st.ok()) {
      return AnnotateRestore(st, "TableSample.Expr");
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

Status IndexHint::Restore(RestoreCtx& ctx) const {
  std::string_view type, scope;
  switch (HintType) {
    case HintUse:
      type = "USE INDEX";
      break;
    case HintIgnore:
      type = "IGNORE INDEX";
      break;
    case HintForce:
      type = "FORCE INDEX";
      break;
    case HintKeepOrder:
      type = "KEEP ORDER";
      break;
    case HintNoKeepOrder:
      type = "NO KEEP ORDER";
      break;
    default:
      return Status(errors::New("IndexHintType has an error while matching"));
  }
  switch (HintScope) {
    case HintForScan:
      break;
    case HintForJoin:
      scope = " FOR JOIN";
      break;
    case HintForOrderBy:
      scope = " FOR ORDER BY";
      break;
    case HintForGroupBy:
      scope = " FOR GROUP BY";
      break;
    default:
      return Status(errors::New("IndexHintScope has an error while matching"));
  }
  ctx.WriteKeyWord(type);
  ctx.WriteKeyWord(scope);
  ctx.WritePlain(" (");
  for (std::size_t i = 0; i < IndexNames.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    ctx.WriteName(IndexNames[i].O);
  }
  ctx.WritePlain(")");
  return Status::OK();
}

void TableName::restoreSchemaPrefix(RestoreCtx& ctx) const {
  if (ctx.Flags.HasWithoutSchemaNameFlag()) return;
  if (!Schema().O.empty()) {
    ctx.WriteCiStr(Schema());
    ctx.WritePlain(".");
  } else if (!ctx.DefaultDB.empty() && !ctx.IsCTETableName(Name.L)) {
    ctx.WriteName(ctx.DefaultDB);
    ctx.WritePlain(".");
  }
}

void TableName::RestoreName(RestoreCtx& ctx) const {
  restoreSchemaPrefix(ctx);
  if (ctx.Dialect.DualIsKeyword && Name.L == "dual") {
    LogInfo("目标库mysql系列，特殊处理dual");
    ctx.WriteKeyWord(Name.O);
    return;
  }
  ctx.WriteCiStr(Name);
}

void TableName::RestorePartitions(RestoreCtx& ctx) const {
  if (PartitionNameChangeFlag()) {
    ctx.WritePlain("$");
    ctx.WriteCiStr(PartitionName());
  } else if (!PartitionName().O.empty()) {
    ctx.WriteKeyWord(" PARTITION");
    ctx.WritePlain("(");
    ctx.WriteCiStr(PartitionName());
    ctx.WritePlain(")");
  } else if (!PartitionNames().empty()) {
    // A list of partitions (MySQL): without it every partition is read.
    ctx.WriteKeyWord(" PARTITION");
    ctx.WritePlain("(");
    for (std::size_t i = 0; i < PartitionNames().size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      ctx.WriteCiStr(PartitionNames()[i]);
    }
    ctx.WritePlain(")");
  }
}

Status TableName::RestoreIndexHints(RestoreCtx& ctx) const {
  for (const IndexHint* hint : IndexHints()) {
    if (hint == nullptr) continue;
    ctx.WritePlain(" ");
    if (Status st = hint->Restore(ctx); !st.ok()) return AnnotateSplicing(st, "IndexHints");
  }
  return Status::OK();
}

Status TableName::Restore(RestoreCtx& ctx) {
  RestoreName(ctx);
  RestorePartitions(ctx);
  if (Status st = RestoreIndexHints(ctx); !st.ok()) return st;
  if (AsOf() != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = AsOf()->Restore(ctx); !st.ok()) return AnnotateSplicing(st, "TableName.Asof");
  }
  if (PivotClause() != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = PivotClause()->Restore(ctx); !st.ok()) {
      return AnnotateSplicing(st, "TableName.PivotClause");
    }
  }
  if (UnpivotClause() != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = UnpivotClause()->Restore(ctx); !st.ok()) {
      return AnnotateSplicing(st, "TableName.UnpivotClause");
    }
  }
  return Status::OK();
}

void TableName::RestoreNameWithPartitions(RestoreCtx& ctx) const {
  restoreSchemaPrefix(ctx);
  if (PartitionNames().size() != 1) {
    ctx.WriteCiStr(Name);
    return;
  }
  const CIStrPro& part = PartitionNames()[0];
  std::string merged;
  merged.reserve(Name.O.size() + 1 + part.O.size());
  merged.append(Name.O).append("_").append(part.O);
  if (!part.DoubleQuoted) {
    ctx.WriteName(merged);
    return;
  }
  // Between the target's quotes whatever the flags; a quote inside is
  // doubled so the name cannot end its own quotes.
  ctx.WriteQuotedName(merged);
}

std::pair<Status, bool> TableName::keywordThenRestore(RestoreCtx& ctx, std::string_view kw) {
  ctx.WriteKeyWord(kw);
  Status st = AnnotateRestore(Restore(ctx), "TruncateTableStmt.Table");
  bool failed = !st.ok();
  return {std::move(st), failed};
}

std::pair<Status, bool> TableName::TruncateTable(RestoreCtx& ctx) {
  return keywordThenRestore(ctx, "TABLE ");
}

std::pair<Status, bool> TableName::TruncatePartition(RestoreCtx& ctx) {
  return keywordThenRestore(ctx, "PARTITION ");
}

std::pair<Status, bool> TableName::DropTable(RestoreCtx& ctx) {
  return keywordThenRestore(ctx, "DROP PARTITION ");
}

namespace {

// WriteCiStr of one name of a column (schema, table or column), unpacked
// only when more than its text counts.
void writeIdent(RestoreCtx& ctx, const PackedCIStr& id) {
  if (id.TextOnly()) {
    ctx.WriteCiStrText(id.O());
  } else {
    ctx.WriteCiStr(id.Get());
  }
}

// ColumnName::Restore, which never fails; ColumnNameExpr prints through it
// without a second call.
void writeColumnName(const ColumnName& c, RestoreCtx& ctx) {
  const bool table = !c.Table.Empty() && !ctx.Flags.HasWithoutTableNameFlag();
  // A schema qualifies the table: it goes when the table is left out.
  if (!c.Schema.Empty() && (table || c.Table.Empty()) && !ctx.IsCTETableName(c.Table.L()) &&
      !ctx.Flags.HasWithoutSchemaNameFlag()) {
    writeIdent(ctx, c.Schema);
    ctx.WritePlain(".");
  }
  if (table) {
    writeIdent(ctx, c.Table);
    ctx.WritePlain(".");
  }
  if (c.Excluded) ctx.WritePlain("EXCLUDED.");
  if (!c.Name.Empty()) {
    writeIdent(ctx, c.Name);
  } else {
    ctx.WritePlain(BlankQoute);
  }
  if (c.BracketsPlus) ctx.WritePlain("(+)");
}

}  // namespace

Status ColumnName::Restore(RestoreCtx& ctx) {
  writeColumnName(*this, ctx);
  return Status::OK();
}

std::string ColumnName::String() const {
  std::string s;
  if (!Schema.Empty()) s.append(Schema.L()).append(".");
  if (!Table.Empty()) s.append(Table.L()).append(".");
  s.append(Name.L());
  return s;
}

std::string ColumnName::OrigColName() const {
  std::string s;
  if (!Table.Empty()) {
    if (!Schema.Empty()) s.append(Schema.O()).append(".");
    s.append(Table.O()).append(".");
  }
  s.append(Name.O());
  return s;
}

Status ExprOptAsName::Restore(RestoreCtx& ctx) {
  if (Expr != nullptr) {
    if (Status st = Expr->Restore(ctx); !st.ok()) return AnnotateRestore(st, "ExprOptAsName.Expr");
  }
  if (!OptAs.O.empty()) {
    ctx.WriteKeyWord(" AS ");
    ctx.WriteCiStr(OptAs);
  }
  return Status::OK();
}

Status ColumnNameExpr::Restore(RestoreCtx& ctx) {
  if (Name == nullptr) return Absent("ColumnNameExpr.Name");
  writeColumnName(*Name, ctx);
  return Status::OK();
}

void ColumnNameExpr::Format(std::string& out) const {
  if (Name == nullptr) throw std::logic_error("ColumnNameExpr.Name is absent");
  out.push_back('`');
  for (char c : Name->String()) {
    if (c == '.') {
      out.append("`.`");
    } else {
      out.push_back(c);
    }
  }
  out.push_back('`');
}

bool ColumnNameExpr::Equal(const ColumnNameExpr& other) const {
  if (Name == nullptr || other.Name == nullptr) return Name == other.Name;
  return Name->Table.Get().Equal(other.Name->Table) && Name->Name.Get().Equal(other.Name->Name);
}

}  // namespace quorin::common::ast
