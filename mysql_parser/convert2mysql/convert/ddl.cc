// CREATE TABLE: columns, column options, constraints, key parts and
// partitions, for the MySQL-family targets.
#include "mysql_parser/convert2mysql/convert/ddl.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/derived_maps.h"
#include "common/session.h"
#include "family/to_mysql/shared.h"
#include "mysql_parser/convert2mysql/convert/dml.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace {

namespace constant = common::constant;

constexpr std::string_view kNoInterval = "不支持 interval 子句，建议使用其他语法实现";
constexpr std::string_view kNoPartitionBound = "不支持分区定义语句，建议使用其他语法实现";
constexpr std::string_view kNoSubpartition = "不支持子分区定义，建议使用其他语法实现";
constexpr std::string_view kNoColumnOption = "不支持该列选项，建议使用其他语法实现";

int64_t createStmtMode(const FuncConverterVisitor& v) {
  return common::ConfigOf(v.DbTxHandler)->TransformCreatestmtMode();
}

// Whether the createstmt mode drops a table constraint of the kind.
bool modeDropsConstraint(int64_t mode, mysql::ConstraintType t) {
  switch (mode) {
    case 1:
      return t == mysql::ConstraintIndex || t == mysql::ConstraintUniq ||
             t == mysql::ConstraintForeignKey;
    case 2:
      return t == mysql::ConstraintPrimaryKey || t == mysql::ConstraintIndex ||
             t == mysql::ConstraintUniq || t == mysql::ConstraintForeignKey;
    default:
      return false;
  }
}

// Options a column does not carry. MySQL ignores a column's REFERENCES (only
// a table's FOREIGN KEY makes one), so it is dropped as written.
bool skippedColumnOption(mysql::ColumnOptionType t) {
  return t == mysql::ColumnOptionNoOption || t == mysql::ColumnOptionGeneratedAlways ||
         t == mysql::ColumnOptionReference;
}

bool modeDropsColumnOption(int64_t mode, mysql::ColumnOptionType t) {
  if (mode == 2) return t == mysql::ColumnOptionPrimaryKey || t == mysql::ColumnOptionUniqKey;
  if (mode == 1) return t == mysql::ColumnOptionUniqKey;
  return false;
}

// A partition bound: a call of to_date stands for its text.
Result<core::ExprNode*> convBound(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* f = core::dyn_cast<mysql::FuncCallExpr>(e);
      f != nullptr && EqualFold(f->FnName.O, "to_date") && !f->Args.empty()) {
    return ConvExprNode(v, f->Args[0]);
  }
  return ConvExprNode(v, e);
}

Result<mysql_out::PartitionDefinition*> convPartitionDefinition(FuncConverterVisitor& v,
                                                                mysql::PartitionDefinition* in) {
  if (in == nullptr || in->Clause == nullptr) {
    return std::unexpected(NotSupport(std::string(kNoPartitionBound)));
  }
  // The partition's own options (storage, comment) are dropped.
  if (!in->Sub.empty()) return std::unexpected(NotSupport(std::string(kNoSubpartition)));
  Arena& a = v.A();
  auto* out = a.New<mysql_out::PartitionDefinition>();
  out->Name = in->Name;
  out->ConcatPartitionName = in->ConcatPartitionName;
  auto* clause = a.New<mysql_out::PartitionDefinitionClause>();
  clause->ConcatPartitionName = in->Clause->ConcatPartitionName;
  out->Clause = clause;
  switch (in->Clause->Kind) {
    case mysql::PartitionDefinitionClauseLessThan:
      clause->Kind = mysql_out::PartitionDefinitionClauseLessThan;
      clause->Exprs.reserve(a, static_cast<uint32_t>(in->Clause->Exprs.size()));
      for (core::ExprNode* e : in->Clause->Exprs) {
        QUORIN_TRY(core::ExprNode * b, convBound(v, e));
        clause->Exprs.push_back(a, b);
      }
      return out;
    case mysql::PartitionDefinitionClauseIn:
      clause->Kind = mysql_out::PartitionDefinitionClauseIn;
      clause->Values.reserve(a, static_cast<uint32_t>(in->Clause->Values.size()));
      // Every value of a tuple: a row lands where it lands in the source.
      for (const core::List<core::ExprNode*>& row : in->Clause->Values) {
        core::List<core::ExprNode*> values;
        values.reserve(a, static_cast<uint32_t>(row.size()));
        for (core::ExprNode* e : row) {
          QUORIN_TRY(core::ExprNode * b, convBound(v, e));
          values.push_back(a, b);
        }
        clause->Values.push_back(a, values);
      }
      return out;
    default:
      return std::unexpected(NotSupport(std::string(kNoPartitionBound)));
  }
}

Status convPartitionMethod(FuncConverterVisitor& v, const mysql::PartitionMethod& in,
                           mysql_out::PartitionMethod& out) {
  if (in.Interval != nullptr) return NotSupport(std::string(kNoInterval));
  out.Tp = in.Tp;
  out.Linear = in.Linear;
  QUORIN_TRY(out.Expr, ConvExprNode(v, in.Expr));
  for (core::ColumnName* c : in.ColumnNames) out.ColumnNames.push_back(v.A(), ConvColumnName(v, c));
  out.Unit = static_cast<decltype(out.Unit)>(in.Unit);
  out.Limit = in.Limit;
  out.Num = in.Num;
  return Status();
}

// Whether another constraint of the table has the name (letter case ignored).
bool taken(const mysql::CreateTableStmt* in, const mysql::Constraint* self, std::string_view name) {
  for (const mysql::Constraint* c : in->Constraints) {
    if (c != nullptr && c != self && EqualFold(c->Name, name)) return true;
  }
  return false;
}

// The INDEX constraint as a CREATE INDEX after the table.
Result<mysql::CreateIndexStmt*> indexAfterTable(FuncConverterVisitor& v, mysql::CreateTableStmt* in,
                                                const core::TableName* outTable,
                                                mysql::Constraint* c) {
  Arena& a = v.A();
  for (mysql::IndexPartSpecification* k : c->Keys) {
    if (k == nullptr || k->Expr != nullptr || k->Column == nullptr) {
      return std::unexpected(NotSupport(std::string(kNoIndexExpr)));
    }
    k->Length = 0;
  }
  if (c->Name.empty() && v.Source().UnnamedKeysNamedByColumns) {
    std::string name(outTable->Name.RealString());
    for (mysql::IndexPartSpecification* k : c->Keys) {
      name.append("_").append(k->Column->Name.Get().RealString());
    }
    name.append("_idx");
    // Two unnamed indexes on the same columns get one name: the later one
    // takes a number, as the target names its own.
    std::string unique = name;
    for (int n = 1; taken(in, c, unique); ++n) unique = name + std::to_string(n);
    c->Name = a.CopyText(unique);
  }
  auto* idx = a.New<mysql::CreateIndexStmt>();
  idx->IndexName = common::NewCIStrPro(a, c->Name, false);
  idx->KeyType = mysql::IndexKeyTypeNone;
  idx->Table = in->Table;
  idx->IndexPartSpecifications = c->Keys;
  return idx;
}

}  // namespace

void TdMysql57CreateTableConvHandler(FuncConverterVisitor&, mysql::CreateTableStmt* in,
                                     mysql_out::CreateTableStmt* out) {
  // CREATE TEMPORARY TABLE stays temporary; GLOBAL TEMPORARY becomes it.
  if (in->TemporaryKeyword == mysql::TemporaryGlobal ||
      in->TemporaryKeyword == mysql::TemporaryLocal) {
    out->TemporaryKeyword = mysql_out::TemporaryLocal;
  }
}

bool WholeLobKeyPart(const core::List<mysql::ColumnDef*>& cols, const mysql::Constraint* c,
                     bool unknownIsLob) {
  for (const mysql::IndexPartSpecification* k : c->Keys) {
    if (k == nullptr || k->Expr != nullptr || k->Column == nullptr || k->Length > 0) continue;
    const std::string key = common::ToLower(k->Column->Name.O());
    bool known = false;
    for (const mysql::ColumnDef* col : cols) {
      if (col == nullptr || col->Name == nullptr || col->Tp == nullptr ||
          common::ToLower(col->Name->Name.O()) != key) {
        continue;
      }
      known = true;
      switch (col->Tp->GetType()) {
        case common::dbbase::TypeTinyText:
        case common::dbbase::TypeText:
        case common::dbbase::TypeMediumText:
        case common::dbbase::TypeLongText:
        case common::dbbase::TypeClob:
        case common::dbbase::TypeNClob:
        case common::dbbase::TypeTinyBlob:
        case common::dbbase::TypeBlob:
        case common::dbbase::TypeMediumBlob:
        case common::dbbase::TypeLongBlob:
          return true;
        default:
          break;
      }
    }
    if (!known && unknownIsLob) return true;
  }
  return false;
}

Result<mysql_out::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                        mysql::CreateTableStmt* in) {
  if (in == nullptr || in->Table == nullptr) return std::unexpected(NotSupport("CreateTableStmt"));
  Arena& a = v.A();
  const Mysql2MysqlRow& row = v.Target();
  auto* out = a.New<mysql_out::CreateTableStmt>();
  out->IfNotExists = in->IfNotExists;
  v.InitConvHandle->CreateTableConv(v, in, out);
  out->OnCommitDelete = in->OnCommitDelete;
  out->Table = ConvTableName(v, in->Table);
  // CREATE TABLE t LIKE s copies s.
  out->ReferTable = ConvTableName(v, in->ReferTable);
  out->Cols.reserve(a, static_cast<uint32_t>(in->Cols.size()));
  for (mysql::ColumnDef* c : in->Cols) {
    QUORIN_TRY(mysql_out::ColumnDef * col, ConvColumnDef(v, in->Table, c));
    out->Cols.push_back(a, col);
  }
  if (!in->Constraints.empty()) {
    const int64_t mode = createStmtMode(v);
    core::List<mysql::Constraint*> kept;
    for (mysql::Constraint* c : in->Constraints) {
      if (c != nullptr && !modeDropsConstraint(mode, c->Tp)) kept.push_back(a, c);
    }
    in->Constraints = kept;
    for (mysql::Constraint* c : kept) {
      if (row.IndexKeysAsCreateIndex && c->Tp == mysql::ConstraintIndex) {
        QUORIN_TRY(mysql::CreateIndexStmt * idx, indexAfterTable(v, in, out->Table, c));
        out->CreateIndexStmts.push_back(a, idx);
        continue;
      }
      if (row.FulltextKeysAsIndexes && v.Source().FulltextIsKeyKind &&
          c->Tp == mysql::ConstraintFulltext) {
        if (WholeLobKeyPart(in->Cols, c, false)) {
          return std::unexpected(NotSupport(std::string(kFulltextOverLob)));
        }
        c->Tp = mysql::ConstraintIndex;
      }
      QUORIN_TRY(mysql_out::Constraint * con, ConvConstraint(v, c));
      out->Constraints.push_back(a, con);
    }
  }
  QUORIN_TRY(out->Partition, ConvPartition(v, in->Partition));
  if (!in->Options.empty() && row.TableOptionsKept) {
    for (mysql::TableOption* o : in->Options) {
      if (o == nullptr) continue;
      switch (o->Tp) {
        case mysql::TableOptionEngine:
        case mysql::TableOptionCharset:
        case mysql::TableOptionCollate:
        case mysql::TableOptionComment:
        case mysql::TableOptionRowFormat: {
          auto* opt = a.New<mysql_out::TableOption>();
          opt->Tp = static_cast<mysql_out::TableOptionType>(o->Tp);
          opt->StrValue = o->StrValue;
          opt->UintValue = o->UintValue;
          out->Options.push_back(a, opt);
          break;
        }
        default:
          break;
      }
    }
  }
  out->OnDuplicate = static_cast<mysql_out::OnDuplicateKeyHandlingType>(in->OnDuplicate);
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  return out;
}

std::string_view ReplaceColumnDateType(FuncConverterVisitor& v, core::TableName* table,
                                       core::ColumnName* column) {
  if (!v.Target().ColumnTypeReplacedFromConfig || table == nullptr || column == nullptr) {
    return {};
  }
  const common::ReplaceDatatypeColumns& m = common::TableColumnReplaceDatatypeMap.Get();
  if (m.empty()) return {};
  auto t = m.find(table->Name.RealString());
  if (t == m.end()) return {};
  auto c = t->second.find(column->Name.Get().RealString());
  if (c == t->second.end()) return {};
  return v.A().CopyText(c->second);
}

Result<mysql_out::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, core::TableName* table,
                                            mysql::ColumnDef* in) {
  if (in == nullptr || in->Name == nullptr) return std::unexpected(NotSupport("ColumnDef"));
  Arena& a = v.A();
  auto* out = a.New<mysql_out::ColumnDef>();
  out->Name = a.New<core::ColumnName>();
  out->Name->Schema = common::NewCIStrPro(a, in->Name->Schema.O(), false);
  out->Name->Table = common::NewCIStrPro(a, in->Name->Table.O(), false);
  out->Name->Name = common::NewCIStrPro(a, in->Name->Name.O(), false);
  QUORIN_TRY(out->Tp, ConvCastType(v, in->Tp));
  if (std::string_view r = ReplaceColumnDateType(v, table, in->Name); !r.empty() && out->Tp) {
    out->Tp->ReplaceDatatype = r;
  }
  const int64_t mode = createStmtMode(v);
  for (mysql::ColumnOption* o : in->Options) {
    if (o == nullptr || skippedColumnOption(o->Tp) || modeDropsColumnOption(mode, o->Tp)) {
      continue;
    }
    QUORIN_TRY(mysql_out::ColumnOption * opt, ConvColumnOption(v, o));
    out->Options.push_back(a, opt);
  }
  return out;
}

Result<mysql_out::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v,
                                                  mysql::ColumnOption* in) {
  if (in == nullptr) return nullptr;
  // Kinds the output tree numbers otherwise or cannot print.
  if (in->Tp == mysql::ColumnOptionGeneratedByDefault ||
      in->Tp >= mysql::ColumnOptionColumnFormat) {
    return std::unexpected(NotSupport(std::string(kNoColumnOption)));
  }
  return family::to_mysql::CopyColumnOption(v, in);
}

Result<mysql::ColumnDef*> ConvColumnDefOra2Ora(FuncConverterVisitor& v, core::TableName* table,
                                               mysql::ColumnDef* in) {
  if (in == nullptr || in->Name == nullptr) return std::unexpected(NotSupport("ColumnDef"));
  Arena& a = v.A();
  auto* out = a.New<mysql::ColumnDef>();
  out->Name = a.New<core::ColumnName>();
  out->Name->Schema = common::NewCIStrPro(a, in->Name->Schema.O(), false);
  out->Name->Table = common::NewCIStrPro(a, in->Name->Table.O(), false);
  out->Name->Name = common::NewCIStrPro(a, in->Name->Name.O(), false);
  QUORIN_TRY(out->Tp, ConvCastType(v, in->Tp));
  if (std::string_view r = ReplaceColumnDateType(v, table, in->Name); !r.empty() && out->Tp) {
    out->Tp->ReplaceDatatype = r;
  }
  for (mysql::ColumnOption* o : in->Options) {
    if (o == nullptr || skippedColumnOption(o->Tp)) {
      continue;
    }
    auto* opt = a.New<mysql::ColumnOption>();
    opt->Tp = o->Tp;
    QUORIN_TRY(opt->Expr, ConvExprNode(v, o->Expr));
    opt->StrValue = o->StrValue;
    opt->Enforced = o->Enforced;
    opt->ConstraintName = o->ConstraintName;
    out->Options.push_back(a, opt);
  }
  return out;
}

Result<mysql_out::Constraint*> ConvConstraint(FuncConverterVisitor& v, mysql::Constraint* in) {
  if (in == nullptr) return std::unexpected(NotSupport("Constraint"));
  return family::to_mysql::CopyConstraint(v, in);
}

Result<mysql_out::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v,
                                                  mysql::ReferenceDef* in) {
  if (in == nullptr) return nullptr;
  return family::to_mysql::CopyReferenceDef(v, in);
}

Result<mysql_out::IndexPartSpecification*> ConvIndexPartSpecification(
    FuncConverterVisitor& v, mysql::IndexPartSpecification* in) {
  if (in == nullptr) return std::unexpected(NotSupport("IndexPartSpecification"));
  return family::to_mysql::CopyIndexPart(v, in);
}

Result<mysql_out::PartitionOptions*> ConvPartition(FuncConverterVisitor& v,
                                                   mysql::PartitionOptions* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<mysql_out::PartitionOptions>();
  // The subpartition method is not carried; subpartition definitions are refused.
  QUORIN_PASS(convPartitionMethod(v, in->Method, out->Method));
  out->Definitions.reserve(a, static_cast<uint32_t>(in->Definitions.size()));
  for (mysql::PartitionDefinition* d : in->Definitions) {
    QUORIN_TRY(mysql_out::PartitionDefinition * def, convPartitionDefinition(v, d));
    out->Definitions.push_back(a, def);
  }
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
