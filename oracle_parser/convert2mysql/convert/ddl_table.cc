// CREATE TABLE: columns, column options, table constraints and partitions.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/cistr.h"
#include "common/dbbase/type.h"
#include "common/rewrite/metas_base.h"
#include "common/textutil/utf8.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/shared.h"
#include "oracle_parser/convert2mysql/convert/ddl.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kMyNoInterval =
    "不支持 interval 子句,建议：若需处理时间间隔相关操作，可根据数据库类型使用替代方案.";
constexpr std::string_view kMyNoPartitionBound =
    "不支持分区定义语句,建议：若需实现数据分区功能，可考虑数据库支持的替代方案.";
constexpr std::string_view kMyNoDefaultListPartition =
    "不支持 LIST 分区的 DEFAULT 分区（目标库不接受 VALUES IN (DEFAULT)，不在列表中的行会写入失败）,"
    "建议：为其余的值分别列出分区.";
constexpr std::string_view kMyNoSubpartition =
    "不支持子分区，建议：去掉 SUBPARTITION 子句，只保留一级分区";
constexpr std::string_view kMyNoColumnOption = "不支持 ColumnOption！";
constexpr std::string_view kMyNoAlterReference =
    "不支持转换 ALTER TABLE 列定义中的 REFERENCES,建议：改用 ADD CONSTRAINT ... FOREIGN KEY 子句.";

constexpr std::string_view kMyPartitionKey =
    "不支持分区表上不含全部分区列的主键或唯一键（目标库要求分区表的每个主键和唯一键都包含全部分区列"
    "）,"
    "建议：把分区列加入该键，或去掉分区.";
constexpr std::string_view kMyPartitionForeignKey =
    "不支持带外键的分区表（目标库的分区表不能有外键）,建议：去掉外键或去掉分区.";
constexpr std::string_view kMyBareReference =
    "不支持转换未写被引用列的 REFERENCES（Oracle 引用该表的主键，目标库按外键列的同名列引用）,"
    "建议：在表名后写出被引用表的主键列，例如 REFERENCES t (id).";
constexpr std::string_view kMyDecimalPartitionKey =
    "不支持以未写精度、带小数位或精度超过 18 的 NUMBER 列（或浮点列）作 RANGE 或 LIST 分区键（"
    "目标库的分区列不能是 decimal 或浮点类型）,建议：把分区列改为 NUMBER(p)（p 不超过 18），"
    "或去掉分区.";
constexpr std::string_view kMyNamedCheckElsewhere =
    "不支持在 ALTER TABLE 的列定义中写带名称的 CHECK 约束（目标库只在表级接受带名称的 CHECK）,"
    "建议：改用 ADD CONSTRAINT name CHECK (...) 子句.";
constexpr std::string_view kMyIdentityElsewhere =
    "不支持在 ALTER TABLE 中定义或修改标识列,建议：在 CREATE TABLE 中定义标识列，"
    "或在目标库上用 AUTO_INCREMENT 改写.";
constexpr std::string_view kMyIdentityForm =
    "不支持该标识列定义（目标库的 AUTO_INCREMENT 只能为从 1 开始、步长为 1 "
    "的整数列，每表一列）,建议：改为从 1 开始、步长为 1 的整数标识列.";

bool isIdentity(oracle::ColumnOptionType t) {
  return t == oracle::ColumnOptionGeneratedAlways || t == oracle::ColumnOptionGeneratedByDefault ||
         t == oracle::ColumnOptionGeneratedByDefaultOnNull || t == oracle::ColumnOptionDmIdentity;
}

// The identity column of CREATE TABLE: it generates its values through
// AUTO_INCREMENT; Keyed when a key of the table leads with it.
struct MyIdentity {
  mysql_out::ColumnDef* Col = nullptr;
  bool Keyed = false;
};

bool isIntegerType(const common::types::FieldType* tp) {
  if (tp == nullptr) return false;
  switch (tp->GetType()) {
    case common::dbbase::TypeTiny:
    case common::dbbase::TypeShort:
    case common::dbbase::TypeInt:
    case common::dbbase::TypeInt24:
    case common::dbbase::TypeLonglong:
      return true;
    default:
      return false;
  }
}

// The identity column as an AUTO_INCREMENT integer column.
Status myIdentityColumn(FuncConverterVisitor& v, oracle::ColumnOption* o,
                        const common::types::FieldType* oraType, mysql_out::ColumnDef* out,
                        MyIdentity* identity) {
  if (!v.Target().IdentityAsAutoIncrement) return NotSupport(std::string(kMyNoIdentity));
  if (identity == nullptr) return NotSupport(std::string(kMyIdentityElsewhere));
  if (identity->Col != nullptr) return NotSupport(std::string(kMyIdentityForm));
  for (oracle::SequenceOption* so : o->IdentityOptions) {
    if (so == nullptr) continue;
    // CREATE TABLE prints no AUTO_INCREMENT table option: the keys start at 1.
    if ((so->Tp == oracle::SequenceStartWith && so->IntValue != 1) ||
        (so->Tp == oracle::SequenceOptionIncrementBy && so->IntValue != 1) ||
        so->Tp == oracle::SequenceStartWithLimitValue) {
      return NotSupport(std::string(kMyIdentityForm));
    }
  }
  common::types::FieldType* tp = out->Tp;
  if (tp == nullptr) return NotSupport(std::string(kMyIdentityForm));
  if (tp->GetType() == common::dbbase::TypeNewDecimal) {
    // NUMBER and NUMBER(p) with p up to 18: an identity holds integers a
    // bigint holds.
    if (oraType == nullptr || oraType->GetDecimal() > 0 || oraType->GetFlen() > 18) {
      return NotSupport(std::string(kMyIdentityForm));
    }
    out->Tp = v.A().New<common::types::FieldType>(common::dbbase::TypeLonglong);
    out->Tp->SetFlen(-1);
    out->Tp->SetDecimal(-1);
  } else if (!isIntegerType(tp)) {
    return NotSupport(std::string(kMyIdentityForm));
  }
  auto* ai = v.A().New<mysql_out::ColumnOption>();
  ai->Tp = mysql_out::ColumnOptionAutoIncrement;
  out->Options.push_back(v.A(), ai);
  identity->Col = out;
  return Status();
}

// Whether the constraint's first key is the column: MySQL wants an
// AUTO_INCREMENT column to lead a key.
bool leadsKey(const mysql_out::Constraint* c, const mysql_out::ColumnDef* col) {
  if (c == nullptr || c->Keys.empty() || c->Keys[0] == nullptr || c->Keys[0]->Column == nullptr) {
    return false;
  }
  switch (c->Tp) {
    case mysql_out::ConstraintPrimaryKey:
    case mysql_out::ConstraintKey:
    case mysql_out::ConstraintIndex:
    case mysql_out::ConstraintUniq:
    case mysql_out::ConstraintUniqKey:
    case mysql_out::ConstraintUniqIndex:
      return c->Keys[0]->Column->Name.L() == col->Name->Name.L();
    default:
      return false;
  }
}

// A partition bound: a call of to_date stands for its text.
Result<core::ExprNode*> convMyBound(FuncConverterVisitor& v, core::ExprNode* e) {
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
      f != nullptr && common::LowerIn(v.A(), f->FnName.O) == "to_date" && !f->Args.empty()) {
    return ConvExprNode(v, f->Args[0]);
  }
  return ConvExprNode(v, e);
}

Result<mysql_out::PartitionDefinitionClause*> convMyPartitionClause(
    FuncConverterVisitor& v, oracle::PartitionDefinitionClause* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql_out::PartitionDefinitionClause>();
  if (in != nullptr && in->Kind == oracle::PartitionDefinitionClauseLessThan) {
    out->Kind = mysql_out::PartitionDefinitionClauseLessThan;
    out->Exprs.reserve(a, static_cast<uint32_t>(in->Exprs.size()));
    for (core::ExprNode* e : in->Exprs) {
      QUORIN_TRY(core::ExprNode * b, convMyBound(v, e));
      out->Exprs.push_back(a, b);
    }
    return out;
  }
  if (in != nullptr && in->Kind == oracle::PartitionDefinitionClauseIn) {
    out->Kind = mysql_out::PartitionDefinitionClauseIn;
    out->Values.reserve(a, static_cast<uint32_t>(in->Values.size()));
    // Each value list whole: a multi-column value stays a tuple, so rows
    // land in the partitions they land in on Oracle.
    for (const core::List<core::ExprNode*>& row : in->Values) {
      core::List<core::ExprNode*> values;
      values.reserve(a, static_cast<uint32_t>(row.size()));
      for (core::ExprNode* e : row) {
        // The targets' lists have no DEFAULT: such a row would be refused.
        if (core::isa<oracle::DefaultExpr>(e) && !v.Target().NoPartitions) {
          return std::unexpected(NotSupport(std::string(kMyNoDefaultListPartition)));
        }
        QUORIN_TRY(core::ExprNode * b, convMyBound(v, e));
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
Result<mysql_out::Constraint*> myInlineForeignKey(FuncConverterVisitor& v, oracle::ColumnDef* col,
                                                  oracle::ColumnOption* o) {
  Arena& a = v.A();
  auto* out = a.New<mysql_out::Constraint>();
  out->Tp = mysql_out::ConstraintForeignKey;
  out->Name = o->ConstraintName;
  auto* key = a.New<mysql_out::IndexPartSpecification>();
  key->Column = a.New<core::ColumnName>();
  key->Column->Name = col->Name->Name;
  out->Keys.push_back(a, key);
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, o->Refer));
  if (out->Refer == nullptr) return std::unexpected(NotSupport(std::string(kMyNoColumnOption)));
  return out;
}

// The keys of a partitioned table as the targets hold them: every primary
// or unique key names each partitioning column, and it has no foreign key;
// anything else is refused rather than dropped.
Status myPartitionedKeys(Arena& a, mysql_out::CreateTableStmt* t) {
  auto& m = t->Partition->Method;
  // HASH takes integers only; KEY spreads the rows of any column type.
  if (m.Tp == common::model::PartitionTypeHash) {
    core::ColumnName* name = nullptr;
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(m.Expr)) {
      name = c->Name;
    } else if (m.Expr == nullptr && m.ColumnNames.size() == 1) {
      name = m.ColumnNames[0];
    }
    const mysql_out::ColumnDef* col = nullptr;
    for (const mysql_out::ColumnDef* d : t->Cols) {
      if (name != nullptr && d->Name != nullptr &&
          common::textutil::EqualFoldASCII(d->Name->Name.L(), name->Name.L())) {
        col = d;
      }
    }
    if (col != nullptr && !isIntegerType(col->Tp)) {
      m.Tp = common::model::PartitionTypeKey;
      m.Expr = nullptr;
      m.ColumnNames = {};
      m.ColumnNames.push_back(a, name);
    }
  }
  std::vector<std::string_view> parts;
  bool known = true;
  if (m.Expr == nullptr) {
    for (const core::ColumnName* c : m.ColumnNames) {
      if (c != nullptr) parts.push_back(c->Name.L());
    }
  } else if (auto* c = core::dyn_cast<core::ColumnNameExpr>(m.Expr); c != nullptr && c->Name) {
    parts.push_back(c->Name->Name.L());
  } else {
    known = false;
  }
  auto covers = [&](const std::vector<std::string_view>& key) {
    if (!known) return false;
    for (std::string_view p : parts) {
      bool in = false;
      for (std::string_view k : key) in = in || common::textutil::EqualFoldASCII(k, p);
      if (!in) return false;
    }
    return true;
  };
  for (const mysql_out::Constraint* c : t->Constraints) {
    if (c == nullptr) continue;
    if (c->Tp == mysql_out::ConstraintForeignKey) {
      return NotSupport(std::string(kMyPartitionForeignKey));
    }
    if (c->Tp != mysql_out::ConstraintPrimaryKey && c->Tp != mysql_out::ConstraintUniq &&
        c->Tp != mysql_out::ConstraintUniqKey && c->Tp != mysql_out::ConstraintUniqIndex) {
      continue;
    }
    std::vector<std::string_view> key;
    for (const mysql_out::IndexPartSpecification* k : c->Keys) {
      if (k != nullptr && k->Column != nullptr) key.push_back(k->Column->Name.L());
    }
    if (!covers(key)) return NotSupport(std::string(kMyPartitionKey));
  }
  for (const mysql_out::ColumnDef* col : t->Cols) {
    for (const mysql_out::ColumnOption* o : col->Options) {
      if (o != nullptr &&
          (o->Tp == mysql_out::ColumnOptionPrimaryKey || o->Tp == mysql_out::ColumnOptionUniqKey) &&
          !covers({col->Name->Name.L()})) {
        return NotSupport(std::string(kMyPartitionKey));
      }
    }
  }
  return Status();
}

// The integer type that holds p decimal digits.
uint8_t integerTypeOfDigits(int64_t p) {
  if (p <= 2) return common::dbbase::TypeTiny;
  if (p <= 4) return common::dbbase::TypeShort;
  if (p <= 6) return common::dbbase::TypeInt24;
  if (p <= 9) return common::dbbase::TypeInt;
  return common::dbbase::TypeLonglong;
}

// RANGE and LIST partition columns of a decimal type: the targets partition
// by integer, text and date columns only. A whole NUMBER(p) of at most 18
// digits becomes the integer type that holds it; another is refused.
Status myIntegerPartitionKeys(Arena& a, mysql_out::CreateTableStmt* t) {
  const auto& m = t->Partition->Method;
  if (m.Tp != common::model::PartitionTypeRange && m.Tp != common::model::PartitionTypeList) {
    return Status();
  }
  std::vector<std::string_view> keys;
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(m.Expr); c != nullptr && c->Name) {
    keys.push_back(c->Name->Name.L());
  }
  for (const core::ColumnName* c : m.ColumnNames) {
    if (c != nullptr) keys.push_back(c->Name.L());
  }
  for (mysql_out::ColumnDef* d : t->Cols) {
    if (d == nullptr || d->Name == nullptr || d->Tp == nullptr) continue;
    bool key = false;
    for (std::string_view k : keys) {
      key = key || common::textutil::EqualFoldASCII(d->Name->Name.L(), k);
    }
    if (!key) continue;
    const uint8_t code = d->Tp->GetType();
    if (code == common::dbbase::TypeFloat || code == common::dbbase::TypeDouble) {
      return NotSupport(std::string(kMyDecimalPartitionKey));
    }
    if (code != common::dbbase::TypeNewDecimal) continue;
    const int64_t p = d->Tp->GetFlen();
    if (d->Tp->GetDecimal() > 0 || p < 1 || p > 18) {
      return NotSupport(std::string(kMyDecimalPartitionKey));
    }
    d->Tp = a.New<common::types::FieldType>(integerTypeOfDigits(p));
    d->Tp->SetFlen(-1);
    d->Tp->SetDecimal(-1);
  }
  return Status();
}

// A named CHECK of a column as a table constraint: the targets take a
// constraint name only there.
mysql_out::Constraint* myTableCheck(Arena& a, mysql_out::ColumnOption* o) {
  auto* out = a.New<mysql_out::Constraint>();
  out->Tp = mysql_out::ConstraintCheck;
  out->Name = o->ConstraintName;
  out->Expr = o->Expr;
  return out;
}

// The column; its inline foreign keys and named checks go to fks, or are
// refused without it;
// an identity column is noted in identity, or refused without it.
// DEFAULT NULL ('' in Oracle) on a column that takes no NULL: the targets
// reject the definition, and without it a row that leaves the column out
// fails as in Oracle.
void dropNullDefaultOfNotNull(mysql_out::ColumnDef* col) {
  bool notNull = false;
  for (const mysql_out::ColumnOption* o : col->Options) {
    notNull = notNull || (o != nullptr && (o->Tp == mysql_out::ColumnOptionNotNull ||
                                           o->Tp == mysql_out::ColumnOptionPrimaryKey));
  }
  if (!notNull) return;
  for (std::size_t i = col->Options.size(); i-- > 0;) {
    const mysql_out::ColumnOption* o = col->Options[i];
    if (o == nullptr || o->Tp != mysql_out::ColumnOptionDefaultValue) continue;
    auto* lit = core::dyn_cast<common::valueop::ValueExpr>(o->Expr);
    if (lit != nullptr && lit->IsNull()) col->Options.erase(i);
  }
}

Result<mysql_out::ColumnDef*> convMyColumnDef(FuncConverterVisitor& v, oracle::ColumnDef* in,
                                              core::List<mysql_out::Constraint*>* fks,
                                              MyIdentity* identity) {
  if (in == nullptr || in->Name == nullptr) return std::unexpected(NotSupport("ColumnDef"));
  Arena& a = v.A();
  auto* out = a.New<mysql_out::ColumnDef>();
  out->Name = a.New<core::ColumnName>();
  out->Name->Schema = in->Name->Schema;
  out->Name->Table = in->Name->Table;
  out->Name->Name = in->Name->Name;
  if (in->Tp != nullptr) {
    QUORIN_TRY(out->Tp, ConvFieldType(v, in->Tp));
    if (std::string_view c = ColumnCollation(v, in->Tp, out->Tp); !c.empty()) {
      auto* collate = a.New<mysql_out::ColumnOption>();
      collate->Tp = mysql_out::ColumnOptionCollate;
      collate->StrValue = c;
      out->Options.push_back(a, collate);
    }
  }
  bool keyed = false;
  for (oracle::ColumnOption* o : in->Options) {
    if (o == nullptr || o->Tp == oracle::ColumnOptionNoOption) continue;
    if (isIdentity(o->Tp)) {
      QUORIN_PASS(myIdentityColumn(v, o, in->Tp, out, identity));
      continue;
    }
    if (identity != nullptr &&
        (o->Tp == oracle::ColumnOptionPrimaryKey || o->Tp == oracle::ColumnOptionUniqKey)) {
      keyed = true;
    }
    if (o->Tp == oracle::ColumnOptionReference) {
      if (fks == nullptr) return std::unexpected(NotSupport(std::string(kMyNoAlterReference)));
      QUORIN_TRY(mysql_out::Constraint * fk, myInlineForeignKey(v, in, o));
      fks->push_back(a, fk);
      continue;
    }
    QUORIN_TRY(mysql_out::ColumnOption * opt, ConvColumnOption(v, o));
    if (opt->Tp == mysql_out::ColumnOptionCheck && !opt->ConstraintName.empty()) {
      if (fks == nullptr) return std::unexpected(NotSupport(std::string(kMyNamedCheckElsewhere)));
      fks->push_back(a, myTableCheck(a, opt));
      continue;
    }
    out->Options.push_back(a, opt);
  }
  dropNullDefaultOfNotNull(out);
  if (keyed && identity->Col == out) identity->Keyed = true;
  return out;
}

}  // namespace

// ---- strategies ----

void TdMysql57CreateTableConvHandler(FuncConverterVisitor&, oracle::CreateTableStmt* in,
                                     mysql_out::CreateTableStmt* out) {
  out->TemporaryKeyword = in->TemporaryKeyword == oracle::TemporaryGlobal
                              ? mysql_out::TemporaryLocal
                              : mysql_out::TemporaryNone;
}

// ---- statements and parts ----

namespace {

// The bytes the VARCHAR and CHAR columns of a converted table take in a row
// at most: four a character (utf8mb4) and their length bytes. The other
// columns are not counted, so a table over the limit is surely over it.
int64_t textRowBytes(const mysql_out::CreateTableStmt* t) {
  int64_t sum = 0;
  for (const mysql_out::ColumnDef* c : t->Cols) {
    if (c == nullptr || c->Tp == nullptr) continue;
    const uint8_t code = c->Tp->GetType();
    if (code != common::dbbase::TypeVarchar && code != common::dbbase::TypeNvarchar &&
        code != common::dbbase::TypeString) {
      continue;
    }
    if (c->Tp->GetCharset() == "binary") continue;
    const int64_t bytes = 4 * std::max<int64_t>(c->Tp->GetFlen(), 1);
    sum += bytes + (bytes > 255 ? 2 : 1);
  }
  return sum;
}

}  // namespace

Result<mysql_out::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                        oracle::CreateTableStmt* in) {
  if (in == nullptr || in->Table == nullptr) return std::unexpected(NotSupport("CreateTableStmt"));
  RecordDeclaredKey(v, *in->Table, in->Constraints, in->Cols, true);
  RecordDeclaredUniqueKeys(v, *in->Table, in->Constraints, in->Cols);
  Arena& a = v.A();
  auto* out = a.New<mysql_out::CreateTableStmt>();
  out->IfNotExists = in->IfNotExists;
  DdlHandleOf(v).CreateTableConv(v, in, out);
  out->OnCommitDelete = in->OnCommitDelete;
  out->Table = ConvTableName(v, in->Table);
  core::List<mysql_out::Constraint*> fks;
  out->Cols.reserve(a, static_cast<uint32_t>(in->Cols.size()));
  MyIdentity identity;
  std::vector<common::CIStrPro> names;
  for (oracle::ColumnDef* c : in->Cols) {
    QUORIN_TRY(mysql_out::ColumnDef * col, convMyColumnDef(v, c, &fks, &identity));
    out->Cols.push_back(a, col);
    names.push_back(col->Name->Name.Get());
  }
  QUORIN_PASS(RefuseNamesDifferingInCase(names));
  if (v.Target().RowBytesLimit > 0 && textRowBytes(out) > v.Target().RowBytesLimit) {
    return std::unexpected(
        NotSupport("表中 VARCHAR2 和 CHAR 列的总长度超过目标库的行长度上限（65535 字节，utf8mb4 "
                   "每个字符按 4 字节计）,建议：把较长的 VARCHAR2 列改为 CLOB."));
  }
  for (oracle::Constraint* c : in->Constraints) {
    QUORIN_TRY(mysql_out::Constraint * con, ConvConstraint(v, c));
    out->Constraints.push_back(a, con);
  }
  for (mysql_out::Constraint* fk : fks) out->Constraints.push_back(a, fk);
  if (identity.Col != nullptr) {
    for (mysql_out::Constraint* c : out->Constraints) identity.Keyed |= leadsKey(c, identity.Col);
    if (!identity.Keyed) {
      auto* key = a.New<mysql_out::Constraint>();
      key->Tp = mysql_out::ConstraintKey;
      auto* part = a.New<mysql_out::IndexPartSpecification>();
      part->Column = a.New<core::ColumnName>();
      part->Column->Name = identity.Col->Name->Name;
      key->Keys.push_back(a, part);
      out->Constraints.push_back(a, key);
    }
  }
  QUORIN_TRY(out->Partition, ConvPartition(v, in->Partition));
  if (out->Partition != nullptr && !v.Target().NoPartitions) {
    QUORIN_PASS(myPartitionedKeys(a, out));
    QUORIN_PASS(myIntegerPartitionKeys(a, out));
  }
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  common::rewrite::RecordView(v.Target().Code, in->Table->Schema().L, in->Table->Name, false,
                              v.DbTxHandler);
  return out;
}

Result<mysql_out::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, oracle::ColumnDef* in) {
  return convMyColumnDef(v, in, nullptr, nullptr);
}

Result<mysql_out::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v,
                                                  oracle::ColumnOption* in) {
  if (in == nullptr) return nullptr;
  // Kinds the output tree has no form for.
  if (in->Tp == oracle::ColumnOptionCharset || in->Tp > oracle::ColumnOptionDmIdentity) {
    return std::unexpected(NotSupport(std::string(kMyNoColumnOption)));
  }
  return family::to_mysql::CopyColumnOption(v, in);
}

Result<mysql_out::Constraint*> ConvConstraint(FuncConverterVisitor& v, oracle::Constraint* in) {
  if (in == nullptr) return std::unexpected(NotSupport("Constraint"));
  return family::to_mysql::CopyConstraint(v, in);
}

Result<core::List<mysql_out::Constraint*>> ConvNewConstraints(
    FuncConverterVisitor& v, const core::List<oracle::Constraint*>& in) {
  core::List<mysql_out::Constraint*> out;
  out.reserve(v.A(), static_cast<uint32_t>(in.size()));
  for (oracle::Constraint* c : in) {
    QUORIN_TRY(mysql_out::Constraint * con, ConvConstraint(v, c));
    out.push_back(v.A(), con);
  }
  return out;
}

void RecordDeclaredUniqueKeys(FuncConverterVisitor& v, const core::TableName& t,
                              const core::List<oracle::Constraint*>& cs,
                              const core::List<oracle::ColumnDef*>& cols) {
  std::vector<std::vector<std::string>> keys;
  for (const oracle::Constraint* c : cs) {
    if (c == nullptr ||
        (c->Tp != oracle::ConstraintPrimaryKey && c->Tp != oracle::ConstraintUniq &&
         c->Tp != oracle::ConstraintUniqKey && c->Tp != oracle::ConstraintUniqIndex)) {
      continue;
    }
    std::vector<std::string> key;
    for (const oracle::IndexPartSpecification* k : c->Keys) {
      // A key over an expression: the keys are not known.
      if (k == nullptr || k->Column == nullptr) return;
      key.emplace_back(k->Column->Name.L());
    }
    keys.push_back(std::move(key));
  }
  for (const oracle::ColumnDef* c : cols) {
    if (c == nullptr || c->Name == nullptr) continue;
    for (const oracle::ColumnOption* o : c->Options) {
      if (o != nullptr &&
          (o->Tp == oracle::ColumnOptionPrimaryKey || o->Tp == oracle::ColumnOptionUniqKey)) {
        keys.push_back({std::string(c->Name->Name.L())});
      }
    }
  }
  common::rewrite::RecordUniqueKeys(v.Target().Code, t.Schema().L, t.Name, std::move(keys),
                                    v.DbTxHandler);
}

void ForgetUniqueKeys(FuncConverterVisitor& v, const core::TableName& t) {
  common::rewrite::RecordUniqueKeys(v.Target().Code, t.Schema().L, t.Name, std::nullopt,
                                    v.DbTxHandler);
}

void RecordDeclaredKey(FuncConverterVisitor& v, const core::TableName& t,
                       const core::List<oracle::Constraint*>& cs,
                       const core::List<oracle::ColumnDef*>& cols, bool replace) {
  std::vector<std::string> key;
  bool quoted = false;
  for (const oracle::Constraint* c : cs) {
    if (c == nullptr || c->Tp != oracle::ConstraintPrimaryKey) continue;
    for (const oracle::IndexPartSpecification* k : c->Keys) {
      if (k == nullptr || k->Column == nullptr) return;
      quoted |= k->Column->Name.Get().DoubleQuoted;
      key.emplace_back(k->Column->Name.Get().O);
    }
  }
  for (const oracle::ColumnDef* c : cols) {
    if (c == nullptr || c->Name == nullptr) continue;
    for (const oracle::ColumnOption* o : c->Options) {
      if (o == nullptr || o->Tp != oracle::ColumnOptionPrimaryKey) continue;
      quoted |= c->Name->Name.Get().DoubleQuoted;
      key.emplace_back(c->Name->Name.Get().O);
    }
  }
  // A quoted column's written text is not the name the key will print.
  if (quoted) key.clear();
  if (key.empty() && !replace) return;
  common::rewrite::RecordPrimaryKey(v.Target().Code, t.Schema().L, t.Name, std::move(key),
                                    v.DbTxHandler);
}

Result<mysql_out::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v,
                                                  oracle::ReferenceDef* in) {
  if (in == nullptr) return nullptr;
  // Oracle references the table's primary key: its columns when the
  // statements declared it.
  std::vector<std::string> key;
  if (in->IndexPartSpecifications.empty() && !v.Target().BareReferenceReadsPrimaryKey) {
    if (in->Table != nullptr) {
      key = common::rewrite::RecordedPrimaryKey(v.Target().Code, in->Table->Schema().L,
                                                in->Table->Name, v.DbTxHandler);
    }
    if (key.empty()) return std::unexpected(NotSupport(std::string(kMyBareReference)));
  }
  QUORIN_TRY(mysql_out::ReferenceDef * out, family::to_mysql::CopyReferenceDef(v, in));
  Arena& a = v.A();
  for (const std::string& c : key) {
    auto* part = a.New<mysql_out::IndexPartSpecification>();
    part->Column = a.New<core::ColumnName>();
    part->Column->Name = common::NewCIStrPro(a, c, false);
    out->IndexPartSpecifications.push_back(a, part);
  }
  return out;
}

Result<mysql_out::IndexPartSpecification*> ConvIndexPartSpecification(
    FuncConverterVisitor& v, oracle::IndexPartSpecification* in) {
  if (in == nullptr) return std::unexpected(NotSupport("IndexPartSpecification"));
  return family::to_mysql::CopyIndexPart(v, in);
}

Result<mysql_out::PartitionOptions*> ConvPartition(FuncConverterVisitor& v,
                                                   oracle::PartitionOptions* in) {
  if (in == nullptr) return nullptr;
  if (in->Sub != nullptr) return std::unexpected(NotSupport(std::string(kMyNoSubpartition)));
  Arena& a = v.A();
  auto* out = a.New<mysql_out::PartitionOptions>();
  QUORIN_PASS(ConvPartitionMethod(v, in->Method, out->Method));
  out->Definitions.reserve(a, static_cast<uint32_t>(in->Definitions.size()));
  for (oracle::PartitionDefinition* d : in->Definitions) {
    QUORIN_TRY(mysql_out::PartitionDefinition * def, ConvPartitionDefinition(v, d));
    out->Definitions.push_back(a, def);
  }
  return out;
}

Status ConvPartitionMethod(FuncConverterVisitor& v, const oracle::PartitionMethod& in,
                           mysql_out::PartitionMethod& out) {
  if (in.Interval != nullptr) return NotSupport(std::string(kMyNoInterval));
  out.Tp = in.Tp;
  out.Linear = in.Linear;
  QUORIN_TRY(out.Expr, ConvExprNode(v, in.Expr));
  // Oracle's key is a column list: RANGE and LIST over it print COLUMNS.
  out.ShowColumns = true;
  for (core::ColumnName* c : in.ColumnNames) out.ColumnNames.push_back(v.A(), ConvColumnName(v, c));
  out.Unit = static_cast<mysql_out::TimeUnitType>(in.Unit);
  out.Limit = in.Limit;
  out.Num = in.Num;
  return Status();
}

Result<mysql_out::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                                oracle::PartitionDefinition* in) {
  if (in == nullptr) return std::unexpected(NotSupport(std::string(kMyNoPartitionBound)));
  if (!in->Sub.empty()) return std::unexpected(NotSupport(std::string(kMyNoSubpartition)));
  auto* out = v.A().New<mysql_out::PartitionDefinition>();
  out->Name = in->Name;
  // The partition's storage options have no meaning on the targets.
  QUORIN_TRY(out->Clause, convMyPartitionClause(v, in->Clause));
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
