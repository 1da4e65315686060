// CREATE TABLE: columns, column options, table constraints, partitions and
// the sequence options of identity columns.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/cistr.h"
#include "common/errors/propagate.h"
#include "common/rewrite/metas_base.h"
#include "oracle_parser/convert2postgres/convert/ddl.h"
#include "oracle_parser/convert2postgres/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

std::string noCommentDetail(const FuncConverterVisitor& v) {
  std::string d("在目标转换语句[");
  d.append(v.TargetDialect).append("]中不支持注释！");
  return d;
}

// The name a partition column or key column compares by: as written when
// double-quoted, else in lower case.
std::string_view effectiveName(const common::CIStrPro& id) { return id.DoubleQuoted ? id.O : id.L; }

// The columns that partition the table (the key expression when it is a
// column, and the key columns).
core::List<std::string_view> partitionColumnsOf(FuncConverterVisitor& v,
                                                const oracle::PartitionOptions& p) {
  core::List<std::string_view> out;
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(p.Method.Expr); c != nullptr && c->Name) {
    out.push_back(v.A(), effectiveName(c->Name->Name));
  }
  for (core::ColumnName* c : p.Method.ColumnNames) {
    if (c != nullptr) out.push_back(v.A(), effectiveName(c->Name));
  }
  return out;
}

bool keysCover(const oracle::Constraint& c, const core::List<std::string_view>& columns) {
  for (std::string_view col : columns) {
    bool found = false;
    for (const oracle::IndexPartSpecification* k : c.Keys) {
      if (k != nullptr && k->Expr == nullptr && k->Column != nullptr &&
          effectiveName(k->Column->Name) == col) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

Status checkPartitionedConstraints(FuncConverterVisitor& v, const oracle::CreateTableStmt& in) {
  if (in.Partition == nullptr || in.Constraints.empty()) return Status();
  const auto tp = in.Partition->Method.Tp;
  if (tp != common::model::PartitionTypeRange && tp != common::model::PartitionTypeList &&
      tp != common::model::PartitionTypeHash) {
    return NotSupport("其他分区表");
  }
  core::List<std::string_view> columns = partitionColumnsOf(v, *in.Partition);
  for (const oracle::Constraint* c : in.Constraints) {
    if (c == nullptr) continue;
    if ((c->Tp == oracle::ConstraintPrimaryKey || c->Tp == oracle::ConstraintUniq) &&
        !keysCover(*c, columns)) {
      return NotSupport("在分区表上定义的约束（constraint）必须包含所有用于分区该表的列");
    }
  }
  return Status();
}

Result<pg::PartitionDefinitionClause*> convPgBound(FuncConverterVisitor& v,
                                                   oracle::PartitionDefinitionClause* in) {
  Arena& a = v.A();
  if (in != nullptr && in->Kind == oracle::PartitionDefinitionClauseIn) {
    auto* out = a.New<pg::PartitionDefinitionClauseIn>();
    for (const auto& row : in->Values) {
      if (row.empty()) return fail<pg::PartitionDefinitionClause>(NotSupport("分区定义子句"));
      if (row.size() > 1) {
        return fail<pg::PartitionDefinitionClause>(NotSupport("不支持多列的 LIST 分区值"));
      }
      QUORIN_TRY(core::ExprNode * e, ConvExprNode(v, row[0]));
      // Only literals and DEFAULT have a PostgreSQL bound form.
      if (e != nullptr && !core::isa<core::ValueExpr>(e) && !core::isa<pg::DefaultExpr>(e)) {
        return fail<pg::PartitionDefinitionClause>(NotSupport("LIST 分区值必须是常量"));
      }
      core::List<core::ExprNode*> values;
      values.push_back(a, e);
      out->Values.push_back(a, values);
    }
    return out;
  }
  if (in != nullptr && in->Kind == oracle::PartitionDefinitionClauseLessThan) {
    auto* out = a.New<pg::PartitionDefinitionClauseLessThan>();
    for (core::ExprNode* e : in->Exprs) {
      QUORIN_TRY(core::ExprNode * c, ConvExprNode(v, e));
      out->Exprs.push_back(a, c);
    }
    return out;
  }
  return fail<pg::PartitionDefinitionClause>(NotSupport("分区定义子句"));
}

bool identityOnNull(const oracle::ColumnDef& c) {
  for (const oracle::ColumnOption* o : c.Options) {
    if (o != nullptr && o->Tp == oracle::ColumnOptionGeneratedByDefaultOnNull) return true;
  }
  return false;
}

}  // namespace

// ---- strategies ----

void PgCreateTableConvHandler(FuncConverterVisitor&, oracle::CreateTableStmt* in,
                              pg::CreateTableStmt* out) {
  if (in->TemporaryKeyword != oracle::TemporaryGlobal) return;
  out->TemporaryKeyword = pg::TemporaryLocal;
  // The rows live as long as on Oracle: DELETE ROWS unless PRESERVE ROWS was said.
  out->TemporaryOnCommitExist = true;
  out->OnCommitDelete = !in->TemporaryOnCommitExist || in->OnCommitDelete;
}

Status PgIndexOptionHandler(FuncConverterVisitor&, oracle::IndexOption*, pg::IndexOption* out) {
  if (out->Disbility == pg::ConstraintDisbilityEnable ||
      out->Disbility == pg::ConstraintDisbilityDisable) {
    out->Disbility = pg::ConstraintDisbilityDefault;
  }
  return Status();
}

// ---- statements and parts ----

core::TableName* PartitionTable(FuncConverterVisitor& v, const core::TableName& t,
                                const common::CIStrPro& partition) {
  auto* out = v.A().New<core::TableName>();
  out->SetSchema(v.A(), t.Schema());
  std::string name(t.Name.O);
  name.append("_1_prt_").append(partition.O);
  out->Name = common::NewCIStrPro(v.A(), name, false);
  return out;
}

Result<pg::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                 oracle::CreateTableStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<pg::CreateTableStmt>();
  out->IfNotExists = in->IfNotExists;
  DdlHandleOf(v).CreateTableConv(v, in, out);
  // A private temporary table lives in the session only, as a temporary one.
  if (in->TemporaryKeyword == oracle::TemporaryLocal ||
      in->TemporaryKeyword == oracle::TemporaryPrivate) {
    out->TemporaryKeyword = pg::TemporaryLocal;
  }
  if (in->TemporaryKeyword != oracle::TemporaryGlobal) out->OnCommitDelete = in->OnCommitDelete;
  if (in->Table == nullptr) return fail<pg::CreateTableStmt>(NotSupport("CreateTableStmt.Table"));
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  out->Cols.reserve(v.A(), static_cast<uint32_t>(in->Cols.size()));
  for (oracle::ColumnDef* c : in->Cols) {
    QUORIN_TRY(pg::ColumnDef * col, ConvColumnDef(v, c));
    out->Cols.push_back(v.A(), col);
    if (c != nullptr && identityOnNull(*c)) out->IdentityOnNull = true;
  }
  if (out->IdentityOnNull) {
    // The trigger would go to a table of that name that is already there.
    if (in->IfNotExists) {
      return fail<pg::CreateTableStmt>(NotSupport(
          "CREATE TABLE IF NOT EXISTS 与 GENERATED BY DEFAULT ON NULL 标识列不支持同时转换，"
          "建议：去掉 IF NOT EXISTS"));
    }
    out->IdentityOnNullSchema = ConfiguredSchema(v);
  }
  if (in->Partition != nullptr) {
    QUORIN_TRY(out->Partition, ConvPartition(v, in->Partition));
    if (out->Partition->Table == nullptr) out->Partition->Table = out->Table;
  }
  QUORIN_PASS(checkPartitionedConstraints(v, *in));
  for (oracle::Constraint* c : in->Constraints) {
    QUORIN_TRY(pg::Constraint * con, ConvConstraint(v, c));
    out->Constraints.push_back(v.A(), con);
  }
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  for (const oracle::TableOption* o : in->Options) {
    if (o != nullptr && o->Tp == oracle::TableOptionComment) {
      return fail<pg::CreateTableStmt>(NotSupport(noCommentDetail(v)));
    }
  }
  common::rewrite::RecordView(v.Target().Code, in->Table->Schema().L, in->Table->Name, false,
                              v.DbTxHandler);
  return out;
}

Result<pg::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, oracle::ColumnDef* in) {
  if (in == nullptr) return fail<pg::ColumnDef>(NotSupport("ColumnDef"));
  if (in->Name == nullptr) return fail<pg::ColumnDef>(NotSupport("ColumnDef.Name"));
  Arena& a = v.A();
  auto* out = a.New<pg::ColumnDef>();
  out->Name = a.New<core::ColumnName>();
  out->Name->Schema = OracleNormalName(a, in->Name->Schema.Get());
  out->Name->Table = OracleNormalName(a, in->Name->Table.Get());
  out->Name->Name = OracleNormalName(a, in->Name->Name.Get());
  // An identity column is bigint: the NUMBER handlers read the mark.
  ColumnDefContext mark;
  ColumnDefContext* outer = v.ColumnDefCtx;
  bool notNull = false;
  bool onNull = false;
  for (oracle::ColumnOption* o : in->Options) {
    if (o == nullptr || o->Tp == oracle::ColumnOptionNoOption) continue;
    notNull = notNull || o->Tp == oracle::ColumnOptionNotNull;
    // GENERATED BY DEFAULT ON NULL: the identity's value also where NULL is
    // written, which the table's trigger gives (ConvCreateTableStmt).
    if (o->Tp == oracle::ColumnOptionGeneratedByDefaultOnNull) {
      auto* byDefault = a.New<oracle::ColumnOption>(*o);
      byDefault->Tp = oracle::ColumnOptionGeneratedByDefault;
      o = byDefault;
      onNull = true;
    }
    QUORIN_TRY(pg::ColumnOption * opt, ConvColumnOption(v, o));
    out->Options.push_back(a, opt);
    if (o->Tp == oracle::ColumnOptionGeneratedAlways ||
        o->Tp == oracle::ColumnOptionGeneratedByDefault) {
      mark.ColumnGeneratedAlways = true;
    }
  }
  if (onNull && !notNull) {
    auto* nn = a.New<pg::ColumnOption>();
    nn->Tp = pg::ColumnOptionNotNull;
    out->Options.push_back(a, nn);
  }
  v.ColumnDefCtx = &mark;
  Result<PgFieldType*> tp = ConvFieldType(v, in->Tp);
  v.ColumnDefCtx = outer;
  QUORIN_TRY(out->Tp, std::move(tp));
  return out;
}

Result<pg::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, oracle::ColumnOption* in) {
  if (in == nullptr) return nullptr;
  switch (in->Tp) {
    case oracle::ColumnOptionComment:
      return fail<pg::ColumnOption>(NotSupport(noCommentDetail(v)));
    // AUTO_INCREMENT, ON UPDATE and the Oracle-only kinds have no PostgreSQL form.
    case oracle::ColumnOptionAutoIncrement:
    case oracle::ColumnOptionOnUpdate:
    case oracle::ColumnOptionStorage:
    case oracle::ColumnOptionCharset:
    case oracle::ColumnOptionGeneratedByDefaultOnNull:
    case oracle::ColumnOptionDmIdentity:
      return fail<pg::ColumnOption>(NotSupport("不支持 ColumnOption！"));
    default:
      break;
  }
  auto* out = v.A().New<pg::ColumnOption>();
  out->Tp = static_cast<pg::ColumnOptionType>(in->Tp);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  QUORIN_TRY(out->IdentityOptions, ConvSequenceOptions(v, in->IdentityOptions));
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  out->StrValue = in->StrValue;
  out->ConstraintName = in->ConstraintName;
  return out;
}

Result<pg::Constraint*> ConvConstraint(FuncConverterVisitor& v, oracle::Constraint* in) {
  if (in == nullptr) return fail<pg::Constraint>(NotSupport("Constraint"));
  Arena& a = v.A();
  auto* out = a.New<pg::Constraint>();
  out->IfNotExists = in->IfNotExists;
  out->Tp = static_cast<pg::ConstraintType>(in->Tp);
  out->Name = in->Name;
  for (oracle::IndexPartSpecification* k : in->Keys) {
    QUORIN_TRY(pg::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->Keys.push_back(a, key);
  }
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  QUORIN_TRY(out->Option, ConvIndexOption(v, in->Option));
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->InColumn = in->InColumn;
  out->InColumnName = in->InColumnName;
  out->IsEmptyIndex = in->IsEmptyIndex;
  return out;
}

Result<pg::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                               oracle::IndexPartSpecification* in) {
  if (in == nullptr) return fail<pg::IndexPartSpecification>(NotSupport("IndexPartSpecification"));
  auto* out = v.A().New<pg::IndexPartSpecification>();
  out->Column = ConvColumnName(v, in->Column);
  out->Length = in->Length;
  out->Desc = in->Desc;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<pg::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, oracle::ReferenceDef* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<pg::ReferenceDef>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  for (oracle::IndexPartSpecification* k : in->IndexPartSpecifications) {
    QUORIN_TRY(pg::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->IndexPartSpecifications.push_back(a, key);
  }
  out->IndexPartSpecificationsPresent = in->IndexPartSpecificationsPresent;
  out->OnDelete = a.New<pg::OnDeleteOpt>();
  out->OnDelete->ReferOpt =
      in->OnDelete == nullptr ? common::model::ReferOptionNoOption : in->OnDelete->ReferOpt;
  out->OnUpdate = a.New<pg::OnUpdateOpt>();
  out->OnUpdate->ReferOpt =
      in->OnUpdate == nullptr ? common::model::ReferOptionNoOption : in->OnUpdate->ReferOpt;
  return out;
}

Result<pg::IndexOption*> ConvIndexOption(FuncConverterVisitor& v, oracle::IndexOption* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<pg::IndexOption>();
  out->KeyBlockSize = in->KeyBlockSize;
  out->Tp = in->Tp;
  out->Comment = in->Comment;
  out->Visibility = static_cast<pg::IndexVisibility>(in->Visibility);
  out->PrimaryKeyTp = in->PrimaryKeyTp;
  out->Disbility = static_cast<pg::ConstraintDisbility>(in->Disbility);
  QUORIN_PASS(DdlHandleOf(v).IndexOption(v, in, out));
  return out;
}

Result<pg::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, oracle::PartitionOptions* in) {
  if (in == nullptr) return nullptr;
  const oracle::PartitionMethod& m = in->Method;
  const bool rangeOrList =
      m.Tp == common::model::PartitionTypeRange || m.Tp == common::model::PartitionTypeList;
  // A bound keeps one value only, and PostgreSQL makes no interval partitions.
  if (rangeOrList && m.ColumnNames.size() > 1) {
    return fail<pg::PartitionOptions>(NotSupport("不支持多列的 RANGE 或 LIST 分区"));
  }
  if (m.Interval != nullptr) return fail<pg::PartitionOptions>(NotSupport("不支持 INTERVAL 分区"));
  if (in->Sub != nullptr) return fail<pg::PartitionOptions>(NotSupport("不支持子分区"));
  Arena& a = v.A();
  auto* out = a.New<pg::PartitionOptions>();
  pg::PartitionMethod& pm = out->Method;
  pm.Tp = m.Tp;
  pm.Linear = m.Linear;
  QUORIN_TRY(pm.Expr, ConvExprNode(v, m.Expr));
  for (core::ColumnName* c : m.ColumnNames) pm.ColumnNames.push_back(a, ConvColumnName(v, c));
  pm.Unit = static_cast<pg::TimeUnitType>(m.Unit);
  pm.Limit = m.Limit;
  pm.Num = m.Num;
  if (m.KeyAlgorithm != nullptr) {
    pm.KeyAlgorithm = a.New<pg::PartitionKeyAlgorithm>();
    pm.KeyAlgorithm->Type = m.KeyAlgorithm->Type;
  }
  for (oracle::PartitionDefinition* d : in->Definitions) {
    QUORIN_TRY(pg::PartitionDefinition * def, ConvPartitionDefinition(v, d));
    out->Definitions.push_back(a, def);
  }
  if (in->Definitions.empty() && m.Tp == common::model::PartitionTypeHash) {
    const uint64_t n = m.Num == 0 ? 1 : m.Num;
    for (uint64_t i = 0; i < n; i++) {
      auto* def = a.New<pg::PartitionDefinition>();
      std::string name("1_prt_p");
      name.append(std::to_string(i));
      def->Name = common::NewCIStrPro(a, name, false);
      auto* bound = a.New<pg::PartitionDefinitionModulesRemainder>();
      bound->ModulusNum = static_cast<int64_t>(n);
      bound->RemainderNum = static_cast<int64_t>(i);
      def->Clause = bound;
      out->Definitions.push_back(a, def);
    }
  }
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  return out;
}

Result<pg::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                         oracle::PartitionDefinition* in) {
  if (in == nullptr) return fail<pg::PartitionDefinition>(NotSupport("分区定义子句"));
  auto* out = v.A().New<pg::PartitionDefinition>();
  std::string name("1_prt_");
  name.append(in->Name.O);
  out->Name = common::NewCIStrPro(v.A(), name, false);
  QUORIN_TRY(out->Clause, convPgBound(v, in->Clause));
  return out;
}

Result<core::List<pg::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const core::List<oracle::SequenceOption*>& in) {
  core::List<pg::SequenceOption*> out;
  for (oracle::SequenceOption* o : in) {
    if (o == nullptr) continue;
    switch (o->Tp) {
      case oracle::SequenceNoCache:
      case oracle::SequenceOrder:
      case oracle::SequenceNoOrder:
      case oracle::SequenceKeep:
      case oracle::SequenceNoKeep:
      case oracle::SequenceScaleExtend:
      case oracle::SequenceScaleNoExtend:
      case oracle::SequenceNoScale:
      case oracle::SequenceSession:
      case oracle::SequenceGlobal:
        continue;
      default:
        break;
    }
    QUORIN_TRY(pg::SequenceOption * s, ConvSequenceOption(v, o));
    out.push_back(v.A(), s);
  }
  return out;
}

Result<pg::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v,
                                               oracle::SequenceOption* in) {
  pg::SequenceOptionType tp = pg::SequenceOptionNone;
  switch (in->Tp) {
    case oracle::SequenceOptionNone:
      tp = pg::SequenceOptionNone;
      break;
    case oracle::SequenceOptionIncrementBy:
      tp = pg::SequenceOptionIncrementBy;
      break;
    case oracle::SequenceStartWith:
      tp = pg::SequenceStartWith;
      break;
    case oracle::SequenceNoMinValue:
      tp = pg::SequenceNoMinValue;
      break;
    case oracle::SequenceMinValue:
      tp = pg::SequenceMinValue;
      break;
    case oracle::SequenceNoMaxValue:
      tp = pg::SequenceNoMaxValue;
      break;
    case oracle::SequenceMaxValue:
      tp = pg::SequenceMaxValue;
      break;
    case oracle::SequenceCache:
      tp = pg::SequenceCache;
      break;
    case oracle::SequenceNoCycle:
      tp = pg::SequenceNoCycle;
      break;
    case oracle::SequenceCycle:
      tp = pg::SequenceCycle;
      break;
    case oracle::SequenceRestart:
      tp = pg::SequenceRestart;
      break;
    default:
      return fail<pg::SequenceOption>(common::errors::New("invalid SequenceOption"));
  }
  auto* out = v.A().New<pg::SequenceOption>();
  out->Tp = tp;
  out->IntValue = in->IntValue;
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
