// CREATE TABLE: columns, column options, table constraints and partitions.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/cistr.h"
#include "oracle_parser/convert2mysql/convert/ddl.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kMyNoInterval =
    "不支持 interval 子句,建议：若需处理时间间隔相关操作，可根据数据库类型使用替代方案.";
constexpr std::string_view kMyNoPartitionBound =
    "不支持分区定义语句,建议：若需实现数据分区功能，可考虑数据库支持的替代方案.";
constexpr std::string_view kMyNoSubpartition =
    "不支持子分区，建议：去掉 SUBPARTITION 子句，只保留一级分区";
constexpr std::string_view kMyNoColumnOption = "不支持 ColumnOption！";
constexpr std::string_view kMyNoAlterReference =
    "不支持转换 ALTER TABLE 列定义中的 REFERENCES,建议：改用 ADD CONSTRAINT ... FOREIGN KEY 子句.";

// The identity kinds: the targets' tables generate no values this way.
bool myDroppedColumnOption(ora::ColumnOptionType t) {
  return t == ora::ColumnOptionNoOption || t == ora::ColumnOptionGeneratedAlways ||
         t == ora::ColumnOptionGeneratedByDefault ||
         t == ora::ColumnOptionGeneratedByDefaultOnNull || t == ora::ColumnOptionDmIdentity;
}

// A partition bound: a call of to_date stands for its text.
Result<cast::ExprNode*> convMyBound(FuncConverterVisitor& v, cast::ExprNode* e) {
  if (auto* f = cast::dyn_cast<ora::FuncCallExpr>(e);
      f != nullptr && common::LowerIn(v.A(), f->FnName.O) == "to_date" && !f->Args.empty()) {
    return ConvExprNode(v, f->Args[0]);
  }
  return ConvExprNode(v, e);
}

Result<my::PartitionDefinitionClause*> convMyPartitionClause(FuncConverterVisitor& v,
                                                             ora::PartitionDefinitionClause* in) {
  Arena& a = v.A();
  auto* out = a.New<my::PartitionDefinitionClause>();
  if (in != nullptr && in->Kind == ora::PartitionDefinitionClauseLessThan) {
    out->Kind = my::PartitionDefinitionClauseLessThan;
    out->Exprs.reserve(a, static_cast<uint32_t>(in->Exprs.size()));
    for (cast::ExprNode* e : in->Exprs) {
      QUORIN_TRY(cast::ExprNode * b, convMyBound(v, e));
      out->Exprs.push_back(a, b);
    }
    return out;
  }
  if (in != nullptr && in->Kind == ora::PartitionDefinitionClauseIn) {
    out->Kind = my::PartitionDefinitionClauseIn;
    out->Values.reserve(a, static_cast<uint32_t>(in->Values.size()));
    // Each value list whole: a multi-column value stays a tuple, so rows
    // land in the partitions they land in on Oracle.
    for (const cast::List<cast::ExprNode*>& row : in->Values) {
      cast::List<cast::ExprNode*> values;
      values.reserve(a, static_cast<uint32_t>(row.size()));
      for (cast::ExprNode* e : row) {
        QUORIN_TRY(cast::ExprNode * b, convMyBound(v, e));
        values.push_back(a, b);
      }
      out->Values.push_back(a, values);
    }
    return out;
  }
  return std::unexpected(NotSupport(std::string(kMyNoPartitionBound)));
}

// The column's inline REFERENCES as a table constraint: the targets honour
// a foreign key only there.
Result<my::Constraint*> myInlineForeignKey(FuncConverterVisitor& v, ora::ColumnDef* col,
                                           ora::ColumnOption* o) {
  Arena& a = v.A();
  auto* out = a.New<my::Constraint>();
  out->Tp = my::ConstraintForeignKey;
  out->Name = o->ConstraintName;
  auto* key = a.New<my::IndexPartSpecification>();
  key->Column = a.New<cast::ColumnName>();
  key->Column->Name = col->Name->Name;
  out->Keys.push_back(a, key);
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, o->Refer));
  if (out->Refer == nullptr) return std::unexpected(NotSupport(std::string(kMyNoColumnOption)));
  return out;
}

// The column; its inline foreign keys go to fks, or are refused without it.
Result<my::ColumnDef*> convMyColumnDef(FuncConverterVisitor& v, ora::ColumnDef* in,
                                       cast::List<my::Constraint*>* fks) {
  if (in == nullptr || in->Name == nullptr) return std::unexpected(NotSupport("ColumnDef"));
  Arena& a = v.A();
  auto* out = a.New<my::ColumnDef>();
  out->Name = a.New<cast::ColumnName>();
  out->Name->Schema = in->Name->Schema;
  out->Name->Table = in->Name->Table;
  out->Name->Name = in->Name->Name;
  if (in->Tp != nullptr) {
    QUORIN_TRY(out->Tp, ConvFieldType(v, in->Tp));
  }
  for (ora::ColumnOption* o : in->Options) {
    if (o == nullptr || myDroppedColumnOption(o->Tp)) continue;
    if (o->Tp == ora::ColumnOptionReference) {
      if (fks == nullptr) return std::unexpected(NotSupport(std::string(kMyNoAlterReference)));
      QUORIN_TRY(my::Constraint * fk, myInlineForeignKey(v, in, o));
      fks->push_back(a, fk);
      continue;
    }
    QUORIN_TRY(my::ColumnOption * opt, ConvColumnOption(v, o));
    out->Options.push_back(a, opt);
  }
  return out;
}

}  // namespace

// ---- strategies ----

void TdMysql57CreateTableConvHandler(FuncConverterVisitor&, ora::CreateTableStmt* in,
                                     my::CreateTableStmt* out) {
  out->TemporaryKeyword =
      in->TemporaryKeyword == ora::TemporaryGlobal ? my::TemporaryLocal : my::TemporaryNone;
}

// ---- statements and parts ----

Result<my::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                 ora::CreateTableStmt* in) {
  if (in == nullptr || in->Table == nullptr) return std::unexpected(NotSupport("CreateTableStmt"));
  Arena& a = v.A();
  auto* out = a.New<my::CreateTableStmt>();
  out->IfNotExists = in->IfNotExists;
  DdlHandleOf(v).CreateTableConv(v, in, out);
  out->OnCommitDelete = in->OnCommitDelete;
  out->Table = ConvTableName(v, in->Table);
  cast::List<my::Constraint*> fks;
  out->Cols.reserve(a, static_cast<uint32_t>(in->Cols.size()));
  for (ora::ColumnDef* c : in->Cols) {
    QUORIN_TRY(my::ColumnDef * col, convMyColumnDef(v, c, &fks));
    out->Cols.push_back(a, col);
  }
  // A partitioned table keeps no table constraints on these targets.
  if (in->Partition == nullptr) {
    for (ora::Constraint* c : in->Constraints) {
      QUORIN_TRY(my::Constraint * con, ConvConstraint(v, c));
      out->Constraints.push_back(a, con);
    }
    for (my::Constraint* fk : fks) out->Constraints.push_back(a, fk);
  }
  QUORIN_TRY(out->Partition, ConvPartition(v, in->Partition));
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  return out;
}

Result<my::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, ora::ColumnDef* in) {
  return convMyColumnDef(v, in, nullptr);
}

Result<my::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, ora::ColumnOption* in) {
  if (in == nullptr) return nullptr;
  // Kinds the output tree has no form for.
  if (in->Tp == ora::ColumnOptionCharset || in->Tp > ora::ColumnOptionDmIdentity) {
    return std::unexpected(NotSupport(std::string(kMyNoColumnOption)));
  }
  auto* out = v.A().New<my::ColumnOption>();
  out->Tp = static_cast<my::ColumnOptionType>(in->Tp);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->Stored = false;
  out->StrValue = in->StrValue;
  out->Enforced = in->Enforced;
  out->ConstraintName = in->ConstraintName;
  return out;
}

Result<my::Constraint*> ConvConstraint(FuncConverterVisitor& v, ora::Constraint* in) {
  if (in == nullptr) return std::unexpected(NotSupport("Constraint"));
  Arena& a = v.A();
  auto* out = a.New<my::Constraint>();
  out->IfNotExists = in->IfNotExists;
  out->Tp = static_cast<my::ConstraintType>(in->Tp);
  out->Name = in->Name;
  out->Keys.reserve(a, static_cast<uint32_t>(in->Keys.size()));
  for (ora::IndexPartSpecification* k : in->Keys) {
    QUORIN_TRY(my::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->Keys.push_back(a, key);
  }
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  if (in->Option != nullptr) {
    auto* o = a.New<my::IndexOption>();
    o->KeyBlockSize = in->Option->KeyBlockSize;
    o->Tp = in->Option->Tp;
    o->Comment = in->Option->Comment;
    o->Visibility = static_cast<my::IndexVisibility>(in->Option->Visibility);
    o->PrimaryKeyTp = in->Option->PrimaryKeyTp;
    out->Option = o;
  }
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->InColumn = in->InColumn;
  out->InColumnName = in->InColumnName;
  out->IsEmptyIndex = in->IsEmptyIndex;
  return out;
}

Result<cast::List<my::Constraint*>> ConvNewConstraints(FuncConverterVisitor& v,
                                                       const cast::List<ora::Constraint*>& in) {
  cast::List<my::Constraint*> out;
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (ora::Constraint* c : in) {
    QUORIN_TRY(my::Constraint * con, ConvConstraint(v, c));
    out.push_back(v.A(), con);
  }
  return out;
}

Result<my::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, ora::ReferenceDef* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<my::ReferenceDef>();
  out->Table = ConvTableName(v, in->Table);
  for (ora::IndexPartSpecification* k : in->IndexPartSpecifications) {
    QUORIN_TRY(my::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->IndexPartSpecifications.push_back(a, key);
  }
  out->OnDelete = a.New<my::OnDeleteOpt>();
  out->OnDelete->ReferOpt =
      in->OnDelete == nullptr ? common::model::ReferOptionNoOption : in->OnDelete->ReferOpt;
  out->OnUpdate = a.New<my::OnUpdateOpt>();
  out->OnUpdate->ReferOpt =
      in->OnUpdate == nullptr ? common::model::ReferOptionNoOption : in->OnUpdate->ReferOpt;
  return out;
}

Result<my::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                               ora::IndexPartSpecification* in) {
  if (in == nullptr) return std::unexpected(NotSupport("IndexPartSpecification"));
  auto* out = v.A().New<my::IndexPartSpecification>();
  out->Column = ConvColumnName(v, in->Column);
  out->Length = in->Length;
  out->Desc = in->Desc;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<my::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, ora::PartitionOptions* in) {
  if (in == nullptr) return nullptr;
  if (in->Sub != nullptr) return std::unexpected(NotSupport(std::string(kMyNoSubpartition)));
  Arena& a = v.A();
  auto* out = a.New<my::PartitionOptions>();
  QUORIN_PASS(ConvPartitionMethod(v, in->Method, out->Method));
  out->Definitions.reserve(a, static_cast<uint32_t>(in->Definitions.size()));
  for (ora::PartitionDefinition* d : in->Definitions) {
    QUORIN_TRY(my::PartitionDefinition * def, ConvPartitionDefinition(v, d));
    out->Definitions.push_back(a, def);
  }
  return out;
}

Status ConvPartitionMethod(FuncConverterVisitor& v, const ora::PartitionMethod& in,
                           my::PartitionMethod& out) {
  if (in.Interval != nullptr) return NotSupport(std::string(kMyNoInterval));
  out.Tp = in.Tp;
  out.Linear = in.Linear;
  QUORIN_TRY(out.Expr, ConvExprNode(v, in.Expr));
  for (cast::ColumnName* c : in.ColumnNames) out.ColumnNames.push_back(v.A(), ConvColumnName(v, c));
  out.Unit = static_cast<my::TimeUnitType>(in.Unit);
  out.Limit = in.Limit;
  out.Num = in.Num;
  return Status();
}

Result<my::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                         ora::PartitionDefinition* in) {
  if (in == nullptr) return std::unexpected(NotSupport(std::string(kMyNoPartitionBound)));
  if (!in->Sub.empty()) return std::unexpected(NotSupport(std::string(kMyNoSubpartition)));
  auto* out = v.A().New<my::PartitionDefinition>();
  out->Name = in->Name;
  // The partition's storage options have no meaning on the targets.
  QUORIN_TRY(out->Clause, convMyPartitionClause(v, in->Clause));
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
