// Column definitions, constraints, partitions and sequences for the
// Oracle-family targets.
#include "mysql_parser/convert2oracle/convert/ddl_column.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/literals.h"
#include "common/derived_maps.h"
#include "common/rewrite/metas_base.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/utils.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace valueop = common::valueop;

constexpr std::string_view kNoInterval = "不支持间隔类型（或区间类型）。建议：改用其他分区类型";
constexpr std::string_view kNoPartitionClause = "不支持的分区定义子句。建议：使用LESS THAN 或 IN";
constexpr std::string_view kNoPartitionOptions = "不支持转换分区选项和子分区";
constexpr std::string_view kNoMultiColumnList = "不支持多列的 LIST 分区值";
constexpr std::string_view kBadSequenceOption = "invalid SequenceOption";

// Type codes of the dated partition columns.
constexpr int64_t kTypeTimestamp = 7;
constexpr int64_t kTypeDate = 10;

// Whether quorin.on.update.currentimestamp.columns lists the column of the
// statement's table, whose UPDATE conversions then set it.
bool onUpdateConfigured(const FuncConverterVisitor& v, const core::ColumnName& column) {
  if (v.TableName == nullptr) return false;
  const common::OnUpdateColumns& configured = common::OnUpdateColumnMap.Get();
  auto columns = configured.find(common::ToLower(v.TableName->Name.O));
  return columns != configured.end() &&
         columns->second.contains(common::ToLower(column.Name.Get().O));
}

core::ColumnName* copyColumnName(Arena& a, const core::ColumnName& in) {
  auto* out = a.New<core::ColumnName>();
  out->Schema = in.Schema;
  out->Table = in.Table;
  out->Name = in.Name;
  return out;
}

// The column type of quorin.table.column.replace.datatype, empty for none.
std::string_view replacedType(FuncConverterVisitor& v, const core::ColumnName& column) {
  if (v.TableName == nullptr || v.TableName->Name.O.empty()) return {};
  const common::ReplaceDatatypeColumns& m = common::TableColumnReplaceDatatypeMap.Get();
  if (m.empty()) return {};
  auto t = m.find(v.TableName->Name.RealString());
  if (t == m.end()) return {};
  auto c = t->second.find(column.Name.Get().RealString());
  if (c == t->second.end()) return {};
  return v.A().CopyText(c->second);
}

// A VALUES LESS THAN bound; a literal bound of a DATE or TIMESTAMP column
// reads through to_date where the target compares it as a date.
Result<core::ExprNode*> convBound(FuncConverterVisitor& v, core::ExprNode* e, std::size_t i,
                                  std::size_t bounds) {
  if (core::isa<mysql::FuncCallExpr>(e) || !v.PartitionColumntype.has_value()) {
    return ConvExprNode(v, e);
  }
  const std::vector<int64_t>& types = *v.PartitionColumntype;
  const bool dated =
      types.size() == bounds && (types[i] == kTypeDate || types[i] == kTypeTimestamp);
  if (!dated || !core::isa<valueop::ValueExpr>(e) || core::isa<valueop::ParamMarkerExpr>(e)) {
    return ConvExprNode(v, e);
  }
  Arena& a = v.A();
  QUORIN_TRY(core::ExprNode * arg, ConvExprNode(v, e));
  auto* f = a.New<oracle::FuncCallExpr>();
  f->FnName = common::CIStr{"to_date", "to_date"};
  f->Args.push_back(a, arg);
  f->Args.push_back(a, common::convert::NewStringLiteral(a, "YYYY-MM-DD"));
  return f;
}

}  // namespace

bool RemovesColumnQuotes(const FuncConverterVisitor& v) {
  return v.Target().RemovesDoubleQuotedNames &&
         common::ConfigOf(v.DbTxHandler)->RemoveDoubleQuoted();
}

Result<mysql::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, mysql::ColumnDef* in) {
  if (in == nullptr || in->Name == nullptr) return std::unexpected(NotSupport("ColumnDef"));
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  if (v.RemoveColumnsDoubleQuoted &&
      family::to_oracle::QuotesRemovable(row, in->Name->Name.Get().O)) {
    common::CIStrPro n = in->Name->Name;
    n.DoubleQuoted = false;
    in->Name->Name = n;
  }
  auto* out = a.New<mysql::ColumnDef>();
  out->Name = copyColumnName(a, *in->Name);
  // The mark of the column before reaches no other column.
  v.ColumnDefContext.reset();
  for (mysql::ColumnOption* o : in->Options) {
    if (o == nullptr) continue;
    if (row.AutoIncrementColumns != AutoIncrementForm::Kept) {
      if (o->Tp == mysql::ColumnOptionAutoIncrement) continue;
    }
    if (row.ColumnOnUpdateCollateDropped &&
        (o->Tp == mysql::ColumnOptionOnUpdate || o->Tp == mysql::ColumnOptionCollate)) {
      // The target has no ON UPDATE: the UPDATE conversions set the
      // configured columns, any other would silently keep its old value.
      if (o->Tp == mysql::ColumnOptionOnUpdate && !onUpdateConfigured(v, *in->Name)) {
        return std::unexpected(NotSupport(
            common::strfmt::Sprintf("目标库没有 ON UPDATE CURRENT_TIMESTAMP，列 %s "
                                    "在更新时不会自动取当前时间，建议：在配置 "
                                    "quorin.on.update.currentimestamp.columns "
                                    "中登记该列，或在目标库为该列建 BEFORE UPDATE 触发器",
                                    std::string(in->Name->Name.Get().O))));
      }
      o->Tp = mysql::ColumnOptionNoOption;
    }
    if (o->Tp == mysql::ColumnOptionNoOption) continue;
    QUORIN_TRY(mysql::ColumnOption * opt, ConvColumnOption(v, o));
    if (opt == nullptr) continue;
    out->Options.push_back(a, opt);
    if (o->Tp == mysql::ColumnOptionGeneratedAlways ||
        o->Tp == mysql::ColumnOptionGeneratedByDefaultOnNull) {
      v.ColumnDefContext = ColumnDefCtx{.ColumnGeneratedAlways = true};
    }
  }
  out->Tp = in->Tp;
  QUORIN_PASS(ConvFieldType(v, out->Tp));
  v.ColumnDefContext.reset();
  if (row.ColumnTypeReplacedFromConfig && out->Tp != nullptr) {
    if (std::string_view r = replacedType(v, *out->Name); !r.empty()) out->Tp->ReplaceDatatype = r;
  }
  if (v.TableName != nullptr) out->TableName = v.TableName;
  return out;
}

Result<mysql::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, mysql::ColumnOption* in) {
  if (in == nullptr) return nullptr;
  if (v.Target().ColumnOnUpdateCollateDropped && in->Tp == mysql::ColumnOptionCollate)
    return nullptr;
  auto* out = v.A().New<mysql::ColumnOption>();
  out->Tp = in->Tp;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  QUORIN_TRY(out->IdentityOptions, ConvSequenceOptions(v, in->IdentityOptions));
  // A column's REFERENCES prints from its reference.
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  out->StrValue = in->StrValue;
  out->Enforced = in->Enforced;
  out->ConstraintName = in->ConstraintName;
  return out;
}

Result<mysql::IndexPartSpecification*> ConvIndexPartSpecification(
    FuncConverterVisitor& v, mysql::IndexPartSpecification* in) {
  if (in == nullptr) return std::unexpected(NotSupport("IndexPartSpecification"));
  auto* out = v.A().New<mysql::IndexPartSpecification>();
  out->Column = ConvColumnName(v, in->Column);
  out->Length = in->Length;
  out->Desc = in->Desc;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<mysql::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, mysql::ReferenceDef* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<mysql::ReferenceDef>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  out->IndexPartSpecifications.reserve(a,
                                       static_cast<uint32_t>(in->IndexPartSpecifications.size()));
  for (mysql::IndexPartSpecification* k : in->IndexPartSpecifications) {
    QUORIN_TRY(mysql::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->IndexPartSpecifications.push_back(a, key);
  }
  out->OnDelete = a.New<mysql::OnDeleteOpt>();
  if (in->OnDelete != nullptr) out->OnDelete->ReferOpt = in->OnDelete->ReferOpt;
  out->OnUpdate = a.New<mysql::OnUpdateOpt>();
  if (in->OnUpdate != nullptr) out->OnUpdate->ReferOpt = in->OnUpdate->ReferOpt;
  return out;
}

mysql::IndexOption* ConvIndexOption(FuncConverterVisitor& v, mysql::IndexOption* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<mysql::IndexOption>();
  out->KeyBlockSize = in->KeyBlockSize;
  out->Comment = in->Comment;
  out->Visibility = in->Visibility;
  out->PrimaryKeyTp = in->PrimaryKeyTp;
  out->Disbility = in->Disbility;
  return static_cast<mysql::IndexOption*>(v.InitConvHandle->ConvIndexOptionIndexName(v, out, in));
}

core::Node* BvOraConvIndexOptionIndexNameHandler(FuncConverterVisitor&, core::Node* out,
                                                 core::Node*) {
  return out;
}

Result<mysql::Constraint*> ConvConstraint(FuncConverterVisitor& v, mysql::Constraint* in) {
  if (in == nullptr) return std::unexpected(NotSupport("Constraint"));
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  auto* out = a.New<mysql::Constraint>();
  out->IfNotExists = in->IfNotExists;
  out->Tp = in->Tp;
  out->Name = in->Name;
  out->Keys.reserve(a, static_cast<uint32_t>(in->Keys.size()));
  for (mysql::IndexPartSpecification* k : in->Keys) {
    QUORIN_TRY(mysql::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->Keys.push_back(a, key);
  }
  // No target keys a prefix of a column, nor orders a key constraint's
  // columns. A prefix becomes the whole column, except under a key that is
  // unique, where the whole column would let in rows the prefix refuses.
  const bool unique = out->Tp == mysql::ConstraintPrimaryKey || out->Tp == mysql::ConstraintUniq ||
                      out->Tp == mysql::ConstraintUniqKey || out->Tp == mysql::ConstraintUniqIndex;
  for (mysql::IndexPartSpecification* k : out->Keys) {
    if (unique && k->Length > 0) {
      return std::unexpected(
          NotSupport("目标库不支持唯一索引的前缀长度，建议：去掉前缀长度或改用普通索引"));
    }
    k->Length = 0;
    if (unique) k->Desc = false;
  }
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  if (row.CheckConstraintOptionDropped && in->Tp == mysql::ConstraintCheck) in->Option = nullptr;
  out->Option = ConvIndexOption(v, in->Option);
  if (row.IndexOptionCommentDropped && out->Option != nullptr) out->Option->Comment = {};
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->InColumn = in->InColumn;
  out->InColumnName = in->InColumnName;
  out->IsEmptyIndex = in->IsEmptyIndex;
  return out;
}

Result<core::List<mysql::Constraint*>> ConvNewConstraints(
    FuncConverterVisitor& v, const core::List<mysql::Constraint*>& in) {
  Arena& a = v.A();
  core::List<mysql::Constraint*> out;
  out.reserve(a, static_cast<uint32_t>(in.size()));
  for (mysql::Constraint* c : in) {
    QUORIN_TRY(mysql::Constraint * con, ConvConstraint(v, c));
    out.push_back(a, con);
  }
  return out;
}

Result<mysql::PartitionOptions*> ConvPartition(FuncConverterVisitor& v,
                                               mysql::PartitionOptions* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  // Subpartitions would print without their definitions.
  if (in->Sub != nullptr) return std::unexpected(NotSupport(std::string(kNoPartitionOptions)));
  in->ConcatPartitionName = false;
  auto* out = a.New<mysql::PartitionOptions>();
  out->ConcatPartitionName = in->ConcatPartitionName;
  QUORIN_PASS(ConvPartitionMethod(v, in->Method, out->Method));
  out->Definitions.reserve(a, static_cast<uint32_t>(in->Definitions.size()));
  for (mysql::PartitionDefinition* d : in->Definitions) {
    if (d == nullptr) return std::unexpected(NotSupport(std::string(kNoPartitionClause)));
    d->ConcatPartitionName = in->ConcatPartitionName;
    QUORIN_TRY(mysql::PartitionDefinition * def, ConvPartitionDefinition(v, d));
    out->Definitions.push_back(a, def);
  }
  if (in->Table != nullptr) {
    QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  }
  return out;
}

Status ConvPartitionMethod(FuncConverterVisitor& v, const mysql::PartitionMethod& in,
                           mysql::PartitionMethod& out) {
  if (in.Interval != nullptr) return NotSupport(std::string(kNoInterval));
  out.Tp = in.Tp;
  out.Linear = in.Linear;
  QUORIN_TRY(out.Expr, ConvExprNode(v, in.Expr));
  if (!in.ColumnNames.empty()) {
    // RANGE COLUMNS and LIST COLUMNS read as RANGE and LIST.
    out.ShowColumns = false;
    out.ColumnNames.reserve(v.A(), static_cast<uint32_t>(in.ColumnNames.size()));
    for (core::ColumnName* c : in.ColumnNames)
      out.ColumnNames.push_back(v.A(), ConvColumnName(v, c));
  }
  out.Unit = in.Unit;
  out.Limit = in.Limit;
  out.Num = in.Num;
  if (in.KeyAlgorithm != nullptr) {
    out.KeyAlgorithm = v.A().New<mysql::PartitionKeyAlgorithm>();
    out.KeyAlgorithm->Type = in.KeyAlgorithm->Type;
  }
  return Status();
}

Result<mysql::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                            mysql::PartitionDefinition* in) {
  if (in == nullptr || in->Clause == nullptr) {
    return std::unexpected(NotSupport(std::string(kNoPartitionClause)));
  }
  // A partition's own options and subpartitions would print empty.
  if (!in->Options.empty() || !in->Sub.empty()) {
    return std::unexpected(NotSupport(std::string(kNoPartitionOptions)));
  }
  Arena& a = v.A();
  auto* out = a.New<mysql::PartitionDefinition>();
  out->Name = in->Name;
  out->ConcatPartitionName = in->ConcatPartitionName;
  auto* clause = a.New<mysql::PartitionDefinitionClause>();
  clause->Kind = in->Clause->Kind;
  out->Clause = clause;
  switch (in->Clause->Kind) {
    case mysql::PartitionDefinitionClauseIn:
      clause->Values.reserve(a, static_cast<uint32_t>(in->Clause->Values.size()));
      for (const core::List<core::ExprNode*>& values : in->Clause->Values) {
        if (values.size() != 1) return std::unexpected(NotSupport(std::string(kNoMultiColumnList)));
        QUORIN_TRY(core::ExprNode * e, ConvExprNode(v, values[0]));
        core::List<core::ExprNode*> one;
        one.push_back(a, e);
        clause->Values.push_back(a, one);
      }
      return out;
    case mysql::PartitionDefinitionClauseLessThan: {
      const std::size_t n = in->Clause->Exprs.size();
      clause->Exprs.reserve(a, static_cast<uint32_t>(n));
      for (std::size_t i = 0; i < n; i++) {
        QUORIN_TRY(core::ExprNode * e, convBound(v, in->Clause->Exprs[i], i, n));
        clause->Exprs.push_back(a, e);
      }
      return out;
    }
    default:
      return std::unexpected(NotSupport(std::string(kNoPartitionClause)));
  }
}

void handleColumnNullOption(FuncConverterVisitor& v, mysql::AlterTableSpec* spec) {
  if (spec == nullptr || v.TableName == nullptr) return;
  const common::NameSpelling spelling = v.Target().Print.DynamicNameSpelling;
  const std::string schema = v.TableName->Schema().DynamicRealString(spelling);
  const std::string table = v.TableName->Name.DynamicRealString(spelling);
  auto& registry = common::rewrite::CacheEntitys;
  {
    std::shared_ptr<const common::rewrite::Entity> seen =
        registry.GetIfNotExistsThenAdd(v.Target().Code, schema, v.DbTxHandler);
    if (!seen || !seen->AllColumnsIsNullableMap.Get(table).has_value()) return;
  }
  std::shared_ptr<common::rewrite::Entity> entity =
      registry.GetOrAddForWrite(v.Target().Code, schema, v.DbTxHandler);
  using Columns = common::rewrite::OrderedMap<std::string>;
  // One write: each column is read and changed under the map's writer lock.
  entity->AllColumnsIsNullableMap.Modify(table, [&](auto& current) {
    if (!current || *current == nullptr) return false;
    auto next = std::make_shared<Columns>(**current);
    bool changed = false;
    for (mysql::ColumnDef* d : spec->NewColumns) {
      if (d == nullptr) continue;
      const core::ColumnName* name = spec->OldColumnName != nullptr ? spec->OldColumnName : d->Name;
      if (name == nullptr) continue;
      const std::string key = name->Name.Get().DynamicRealString(spelling);
      for (mysql::ColumnOption* o : d->Options) {
        if (o == nullptr) continue;
        const bool notNull = o->Tp == mysql::ColumnOptionNotNull;
        if (!notNull && o->Tp != mysql::ColumnOptionNull) continue;
        auto c = next->find(key);
        if (c == next->end()) continue;
        const std::string_view recorded = notNull ? "NO" : "YES";
        if (c->second == recorded) {
          o->Tp = mysql::ColumnOptionNoOption;
        } else {
          next.get()->insert_or_assign(key, std::string(recorded));
          changed = true;
        }
      }
    }
    if (changed) *current = std::move(next);
    return changed;
  });
}

Result<mysql::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                          mysql::CreateSequenceStmt* in) {
  if (in == nullptr) return std::unexpected(NotSupport("CreateSequenceStmt"));
  auto* out = v.A().New<mysql::CreateSequenceStmt>();
  QUORIN_TRY(out->Name, ConvTableName(v, in->Name));
  QUORIN_TRY(out->SeqOptions, ConvSequenceOptions(v, in->SeqOptions));
  return out;
}

Result<core::List<mysql::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const core::List<mysql::SequenceOption*>& in) {
  Arena& a = v.A();
  core::List<mysql::SequenceOption*> out;
  for (mysql::SequenceOption* o : in) {
    if (o == nullptr) continue;
    // Kinds the targets do not take are left out.
    if (o->Tp == mysql::SequenceNoCache || o->Tp >= mysql::SequenceOrder) continue;
    QUORIN_TRY(mysql::SequenceOption * opt, ConvSequenceOption(v, o));
    out.push_back(a, opt);
  }
  return out;
}

Result<mysql::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v,
                                                  mysql::SequenceOption* in) {
  if (in == nullptr || in->Tp < mysql::SequenceOptionNone || in->Tp > mysql::SequenceRestart ||
      in->Tp == mysql::SequenceNoCache) {
    return std::unexpected(NotSupport(std::string(kBadSequenceOption)));
  }
  auto* out = v.A().New<mysql::SequenceOption>();
  out->Tp = in->Tp;
  out->IntValue = in->IntValue;
  return out;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
