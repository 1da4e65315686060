// ALTER TABLE, CREATE INDEX, DROP TABLE, COMMENT, CREATE VIEW and the
// administrative statements, and the dispatch of every DDL kind.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/literals.h"
#include "common/errors/errors.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "family/to_mysql/shared.h"
#include "mysql_parser/convert2mysql/convert/ddl.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace {

namespace constant = common::constant;

constexpr std::string_view kMixedSpecs =
    "GaussDB MySQL B模式不支持在一个ALTER TABLE语句中混合操作，建议拆分成多条ALTER TABLE语句";
constexpr std::string_view kNoKeyConstraint =
    "GaussDB MySQL B模式不支持添加主键、外键或检查约束，建议使用其他语法实现";
constexpr std::string_view kViewQuery =
    "在创建视图（create view）语句中不支持 select 类型，建议使用其他语法实现";
constexpr std::string_view kViewRestriction =
    "不支持视图的 WITH CHECK OPTION 或 WITH READ ONLY，建议去掉该子句";
constexpr std::string_view kTableCommentOnly = "目前仅支持转换表注释子句，建议删除列注释";
constexpr std::string_view kNoShowTables =
    "目标端不支持 show tables 相关语法，建议使用其他语法实现";

// The words of a lock mode, by mode number.
constexpr std::string_view kLockModeWords[] = {
    "ROW SHARE", "ROW EXCLUSIVE", "SHARE UPDATE", "SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE",
};

int64_t targetVersion(const FuncConverterVisitor& v) {
  return common::ConfigOf(v.DbTxHandler)->TargetDatabaseVersion();
}

bool schemaMode(const FuncConverterVisitor& v) {
  return common::ConfigOf(v.DbTxHandler)->ChangeDatabaseToSchema();
}

// BVQ00004 for ALTER TABLE with IF [NOT] EXISTS at another version than the
// one the target row reads it at.
Error alterVersionRefused(const FuncConverterVisitor& v, int64_t version) {
  const int64_t want = v.Target().StatementsReadAtVersion;
  return NotSupport(common::strfmt::Sprintf(
      "目标版本不支持，当前TargetDatabaseVersion: %d，期望TargetDatabaseVersion: "
      "%d，建议将目标数据库版本设置成：%d",
      version, want, want));
}

// BVQ00005 for the administrative statements at another version.
Error versionRefused(const FuncConverterVisitor& v, int64_t version) {
  const int64_t want = v.Target().StatementsReadAtVersion;
  return common::constant::NewQuorinError(
      common::constant::InvalidParameterError,
      common::strfmt::Sprintf(
          "目标端版本不支持，当前TargetDatabaseVersion: %d，期望TargetDatabaseVersion: "
          "%d，建议将目标数据库版本设置成：%d",
          version, want, want));
}

// The version the target row reads the statement at, where it names one,
// is the configured one.
bool atReadVersion(const FuncConverterVisitor& v, int64_t& version) {
  version = targetVersion(v);
  return version == v.Target().StatementsReadAtVersion;
}

Error plain(std::string_view text) { return common::errors::New(std::string(text)); }

// ADD CONSTRAINT as CREATE [UNIQUE] INDEX.
Result<core::Node*> constraintAsIndex(FuncConverterVisitor& v, mysql::AlterTableStmt* in,
                                      mysql::AlterTableSpec* spec) {
  mysql::Constraint* c = spec->Constraint;
  if (c == nullptr) return std::unexpected(plain("constraint is empty"));
  switch (c->Tp) {
    case mysql::ConstraintPrimaryKey:
    case mysql::ConstraintForeignKey:
    case mysql::ConstraintCheck:
    case mysql::ConstraintNoConstraint:
      return std::unexpected(NotSupport(std::string(kNoKeyConstraint)));
    default:
      break;
  }
  for (mysql::IndexPartSpecification* k : c->Keys) {
    if (k == nullptr || k->Expr != nullptr || k->Column == nullptr) {
      return std::unexpected(NotSupport(std::string(kNoIndexExpr)));
    }
  }
  if (c->Option != nullptr) c->Option->Tp = common::model::IndexTypeInvalid;
  Arena& a = v.A();
  auto* out = a.New<mysql::CreateIndexStmt>();
  out->IfNotExists = c->IfNotExists;
  out->IndexName = common::NewCIStrPro(a, c->Name, false);
  out->Table = in->Table;
  out->IndexPartSpecifications = c->Keys;
  out->IndexOption = c->Option;
  const bool unique = c->Tp == mysql::ConstraintUniq || c->Tp == mysql::ConstraintUniqKey ||
                      c->Tp == mysql::ConstraintUniqIndex;
  out->KeyType = unique ? mysql::IndexKeyTypeUnique : mysql::IndexKeyTypeNone;
  return out;
}

Result<mysql::AlterTableSpec*> convAlterTableSpec(FuncConverterVisitor& v, core::TableName* table,
                                                  mysql::AlterTableSpec* in) {
  const Mysql2MysqlRow& row = v.Target();
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterTableSpec>();
  out->IfExists = in->IfExists;
  out->IfNotExists = in->IfNotExists;
  if (row.StatementsReadAtVersion != 0 && (in->IfExists || in->IfNotExists)) {
    if (int64_t ver = 0; !atReadVersion(v, ver))
      return std::unexpected(alterVersionRefused(v, ver));
    out->IfExists = false;
    out->IfNotExists = false;
  }
  out->OnAllPartitions = in->OnAllPartitions;
  QUORIN_PASS(v.InitConvHandle->ConstraintTypeCheck(v, in->Tp));
  if (in->Tp == mysql::AlterTableRenameConstraint) {
    return std::unexpected(NotSupport(
        "不支持将表 tableName 中的约束 old_name 重命名为 new_name，建议使用其他语法实现"));
  }
  out->Tp = in->Tp;
  out->Name = in->Name;
  out->IndexName = in->IndexName;
  out->Constraint = in->Constraint;
  if (row.StatementsReadAtVersion != 0 && in->Constraint != nullptr &&
      in->Constraint->IfNotExists) {
    if (int64_t ver = 0; !atReadVersion(v, ver))
      return std::unexpected(alterVersionRefused(v, ver));
    in->Constraint->IfNotExists = false;
  }
  out->Options = in->Options;
  out->NewTable = in->NewTable;
  // New and modified columns take CREATE TABLE's types and refusals.
  for (mysql::ColumnDef* c : in->NewColumns) {
    QUORIN_TRY(mysql::ColumnDef * col, ConvColumnDefOra2Ora(v, table, c));
    out->NewColumns.push_back(a, col);
  }
  out->NewConstraints = in->NewConstraints;
  out->OldColumnName = ConvColumnName(v, in->OldColumnName);
  out->NewColumnName = ConvColumnName(v, in->NewColumnName);
  out->Position = in->Position;
  out->Comment = in->Comment;
  out->FromKey = in->FromKey;
  out->ToKey = in->ToKey;
  for (const common::CIStrPro& p : in->PartitionNames) out->PartitionNames.push_back(a, p);
  // The partitions an action adds or makes, as written: without them ADD
  // PARTITION would print without its definitions.
  out->Partition = in->Partition;
  out->PartDefinitions = in->PartDefinitions;
  out->PartDefinitionsPresent = in->PartDefinitionsPresent || !in->PartDefinitions.empty();
  out->WithValidation = in->WithValidation;
  out->Num = in->Num;
  out->Writeable = in->Writeable;
  if (row.AlterActionIfClausesTrimmed) {
    switch (out->Tp) {
      case mysql::AlterTableAddColumns:
        if (!out->NewColumns.empty() && out->IfNotExists &&
            (out->Position == nullptr || out->Position->Tp == mysql::ColumnPositionNone)) {
          out->IfNotExists = false;
        }
        break;
      case mysql::AlterTableChangeColumn:
        out->IfExists = false;
        break;
      case mysql::AlterTableDropCheck:
        out->IfExists = in->IfExists;
        break;
      default:
        out->IfExists = false;
        out->IfNotExists = false;
        break;
    }
  }
  return out;
}

// The schema part of a table name as written.
common::CIStrPro schemaOf(Arena& a, const core::TableName* t) {
  return common::NewCIStrPro(a, t->Schema().O, false);
}

core::ColumnNameExpr* columnRef(Arena& a, std::string_view name) {
  auto* c = a.New<core::ColumnName>();
  c->Name = common::NewCIStrPro(a, name, false);
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = c;
  return e;
}

// SELECT tablename FROM pg_tables WHERE schemaname = current_schema().
mysql_out::SelectStmt* tablesQuery(Arena& a) {
  auto* s = a.New<mysql_out::SelectStmt>();
  s->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  s->Fields = a.New<mysql_out::FieldList>();
  auto* field = a.New<mysql_out::SelectField>();
  field->Expr = columnRef(a, "tablename");
  s->Fields->Fields.push_back(a, field);
  auto* name = a.New<core::TableName>();
  name->Name = common::NewCIStrPro(a, "pg_tables", false);
  auto* ts = a.New<mysql_out::TableSource>();
  ts->Source = name;
  auto* j = a.New<mysql_out::Join>();
  j->Left = ts;
  s->From = a.New<mysql_out::TableRefsClause>();
  s->From->TableRefs = j;
  auto* fn = a.New<mysql_out::FuncCallExpr>();
  fn->FnName = common::NewCIStr(a, "current_schema");
  auto* eq = a.New<mysql_out::BinaryOperationExpr>();
  eq->Op = mysql_op::EQ;
  eq->L = columnRef(a, "schemaname");
  eq->R = fn;
  s->Where = eq;
  return s;
}

// The FULLTEXT keys ALTER TABLE adds as plain indexes, as CREATE TABLE has
// them: a key part without a prefix length must name a column this
// statement defines with a type other than TEXT or BLOB (of any other the
// type is not known here).
Status fulltextKeysAsIndexes(Arena& a, mysql::AlterTableStmt* in) {
  core::List<mysql::ColumnDef*> defined;
  for (const mysql::AlterTableSpec* s : in->Specs) {
    if (s == nullptr) continue;
    for (mysql::ColumnDef* c : s->NewColumns) defined.push_back(a, c);
  }
  for (mysql::AlterTableSpec* s : in->Specs) {
    if (s == nullptr || s->Tp != mysql::AlterTableAddConstraint || s->Constraint == nullptr ||
        s->Constraint->Tp != mysql::ConstraintFulltext) {
      continue;
    }
    if (WholeLobKeyPart(defined, s->Constraint, false)) {
      return NotSupport(std::string(kFulltextOverLob));
    }
    if (WholeLobKeyPart(defined, s->Constraint, true)) {
      return NotSupport(std::string(kFulltextColumnUnknown));
    }
    s->Constraint->Tp = mysql::ConstraintIndex;
  }
  return Status();
}

}  // namespace

Status TdMysql57ConstraintTypeCheckHandler(FuncConverterVisitor& v, mysql::AlterTableType t) {
  if (t == mysql::AlterTableDropCheck && !v.Target().DropCheckConverted) {
    return NotSupport(
        "不支持将 ALTER TABLE table_name DROP CONSTRAINT子句进行转换，建议使用其他语法实现");
  }
  if (t == mysql::AlterTableDropUniqueKey) {
    return NotSupport(
        "不支持将 ALTER TABLE table_name DROP UNIQUE 子句进行转换，建议使用其他语法实现");
  }
  return Status();
}

Result<core::Node*> ConvAlterTableStmt(FuncConverterVisitor& v, mysql::AlterTableStmt* in) {
  if (in == nullptr || in->Table == nullptr) {
    return std::unexpected(plain("invalid input parameters: v or in is nil"));
  }
  const Mysql2MysqlRow& row = v.Target();
  if (row.StatementsReadAtVersion != 0 && in->IfExists) {
    if (int64_t ver = 0; !atReadVersion(v, ver))
      return std::unexpected(alterVersionRefused(v, ver));
    in->IfExists = false;
  }
  if (row.IndexActionsAsStatements) {
    if (in->Specs.empty()) return std::unexpected(plain("specs slice is empty"));
    if (in->Specs.size() > 1) {
      // The specs that become statements of their own take no company.
      for (mysql::AlterTableSpec* s : in->Specs) {
        if (s != nullptr &&
            (s->Tp == mysql::AlterTableRenameIndex || s->Tp == mysql::AlterTableAddConstraint ||
             s->Tp == mysql::AlterTableDropIndex)) {
          return std::unexpected(NotSupport(std::string(kMixedSpecs)));
        }
      }
    }
    mysql::AlterTableSpec* first = in->Specs[0];
    Arena& a = v.A();
    if (first != nullptr && first->Tp == mysql::AlterTableAddConstraint) {
      return constraintAsIndex(v, in, first);
    }
    if (first != nullptr && first->Tp == mysql::AlterTableRenameIndex) {
      auto* out = a.New<mysql::AlterIndexStmt>();
      out->IfExists = first->IfExists;
      out->Schema = schemaOf(a, in->Table);
      out->OldIndexName = common::NewCIStrPro(a, first->FromKey.O, false);
      out->NewIndexName = common::NewCIStrPro(a, first->ToKey.O, false);
      return out;
    }
    if (first != nullptr && first->Tp == mysql::AlterTableDropIndex) {
      auto* out = a.New<mysql::DropIndexStmt>();
      out->Schema = schemaOf(a, in->Table);
      out->IndexName = common::NewCIStrPro(a, first->Name, false);
      out->IfExists = first->IfExists;
      return out;
    }
  }
  if (row.FulltextKeysAsIndexes && v.Source().FulltextIsKeyKind) {
    QUORIN_PASS(fulltextKeysAsIndexes(v.A(), in));
  }
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterTableStmt>();
  out->IfExists = in->IfExists;
  out->Table = ConvTableName(v, in->Table);
  for (mysql::AlterTableSpec* s : in->Specs) {
    if (s == nullptr) continue;
    QUORIN_TRY(mysql::AlterTableSpec * spec, convAlterTableSpec(v, in->Table, s));
    out->Specs.push_back(a, spec);
  }
  return out;
}

Result<mysql_out::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v,
                                                        mysql::CreateIndexStmt* in) {
  if (in->Table == nullptr) return std::unexpected(NotSupport("CreateIndexStmt.Table"));
  return family::to_mysql::CopyCreateIndex(v, in, [&](mysql::IndexPartSpecification* k) -> Status {
    if (v.Target().IndexKeysAsCreateIndex && k != nullptr && k->Expr != nullptr) {
      return NotSupport(std::string(kNoIndexExpr));
    }
    return Status();
  });
}

Result<mysql_out::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v,
                                                    mysql::DropTableStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql_out::DropTableStmt>();
  for (core::TableName* t : in->Tables) out->Tables.push_back(a, ConvTableName(v, t));
  if (in->IfExists && !v.Target().DropTableKeepsIfExists) {
    std::string d("在目标转换语句[");
    d.append(v.TargetDialect).append("]中不支持 IF EXISTS ！建议去掉 IF EXISTS");
    return std::unexpected(NotSupport(std::move(d)));
  }
  out->IfExists = in->IfExists;
  out->IsView = in->IsView;
  return out;
}

Result<mysql_out::AlterTableStmt*> ConvCommentStmt(FuncConverterVisitor& v,
                                                   mysql::CommentStmt* in) {
  auto* table = core::dyn_cast<mysql::TableNameExpr>(in->Node);
  if (table == nullptr || table->Name == nullptr) {
    return std::unexpected(NotSupport(std::string(kTableCommentOnly)));
  }
  return family::to_mysql::TableCommentAlter(v.A(), ConvTableName(v, table->Name), in->Comment);
}

Result<mysql_out::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v,
                                                      mysql::CreateViewStmt* in) {
  if (in->ViewName == nullptr) return std::unexpected(NotSupport("CreateViewStmt.ViewName"));
  // The target would let writes through that the source view refuses.
  if (in->SubQueryRestriction != mysql::WithNone) {
    return std::unexpected(NotSupport(std::string(kViewRestriction)));
  }
  // A query block may become a set operation (ConvQueryBlock).
  auto* block = core::dyn_cast<mysql::SelectStmt>(in->Select);
  core::StmtNode* query = nullptr;
  if (block != nullptr) {
    QUORIN_TRY(core::Node * q, ConvQueryBlock(v, block));
    query = core::dyn_cast<core::StmtNode>(q);
    in->Select = nullptr;
  }
  auto copied = family::to_mysql::CopyCreateView<mysql::SetOprStmt, mysql::SelectStmt>(v, in);
  if (block != nullptr) in->Select = block;
  QUORIN_TRY(auto* out, std::move(copied));
  if (block != nullptr) out->Select = query;
  if (out->Select == nullptr) return std::unexpected(NotSupport(std::string(kViewQuery)));
  return out;
}

// ---- administration ----

Result<core::Node*> ConvShowStmt(FuncConverterVisitor& v, mysql::ShowStmt* in) {
  const Mysql2MysqlRow& row = v.Target();
  if (row.ShowAsWritten) {
    if (int64_t ver = 0; !atReadVersion(v, ver)) return std::unexpected(versionRefused(v, ver));
    // The statement reads as written.
    return in;
  }
  if (row.ShowTablesAsQuery && in->Tp == mysql::ShowTables && !in->Full && in->DBName.empty() &&
      in->Pattern == nullptr && in->Where == nullptr) {
    return tablesQuery(v.A());
  }
  return std::unexpected(NotSupport(std::string(kNoShowTables)));
}

Result<core::Node*> ConvCreateDatabaseStmt(FuncConverterVisitor& v, mysql::CreateDatabaseStmt* in) {
  const Mysql2MysqlRow& row = v.Target();
  if (row.StatementsReadAtVersion != 0) {
    if (int64_t ver = 0; !atReadVersion(v, ver)) return std::unexpected(versionRefused(v, ver));
  }
  if (!row.DatabaseStatementsConverted) return std::unexpected(NotSupport("CreateDatabase"));
  const bool schema = schemaMode(v);
  auto* out = v.A().New<mysql::CreateDatabaseStmt>();
  out->Name = in->Name;
  out->IfSchema = in->IfSchema;
  out->ChangeDatabaseToSchema = schema;
  if (row.CreateDatabaseKeepsOptions) {
    out->IfNotExists = in->IfNotExists;
    out->Options = in->Options;
  } else if (in->IfSchema || schema) {
    out->Options = in->Options;
  }
  return out;
}

Result<core::Node*> ConvDropDatabaseStmt(FuncConverterVisitor& v, mysql::DropDatabaseStmt* in) {
  const Mysql2MysqlRow& row = v.Target();
  const bool schema = schemaMode(v);
  if (!row.DatabaseStatementsConverted) return std::unexpected(NotSupport("DropDatabase"));
  if (row.StatementsReadAtVersion != 0) {
    if (int64_t ver = 0; !atReadVersion(v, ver)) return std::unexpected(versionRefused(v, ver));
  }
  auto* out = v.A().New<mysql::DropDatabaseStmt>();
  out->IfCascade = row.DropSchemaCascades && schema && !in->IfSchema;
  out->IfExists = in->IfExists;
  out->Name = in->Name;
  out->IfSchema = in->IfSchema;
  out->ChangeDatabaseToSchema = schema;
  return out;
}

Error ConvLockTableStmt(FuncConverterVisitor&, mysql::LockTableStmt* in) {
  std::string d("不支持锁表语句 ");
  const auto mode = static_cast<std::size_t>(in->Mode);
  if (mode < std::size(kLockModeWords)) d.append(kLockModeWords[mode]);
  d.append(", 建议使用其他语法实现");
  return NotSupport(std::move(d));
}

Result<core::Node*> ConvAlterUserStmt(FuncConverterVisitor& v, mysql::AlterUserStmt* in) {
  if (in->Specs.size() > 1) {
    return std::unexpected(NotSupport("当前不支持同时修改多个用户，建议拆分成多条语句"));
  }
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterUserStmt>();
  out->IfExists = in->IfExists;
  out->CurrentAuth = in->CurrentAuth;
  out->AuthTokenOrTLSOptions = in->AuthTokenOrTLSOptions;
  out->PasswordOrLockOptions = in->PasswordOrLockOptions;
  out->CommentOrAttributeOption = in->CommentOrAttributeOption;
  const bool withoutHost = v.Target().AlterUserWithoutHost;
  for (const mysql::UserSpec& s : in->Specs) {
    mysql::UserSpec spec;
    spec.AuthOpt = s.AuthOpt;
    spec.IsRole = s.IsRole;
    spec.User.Username = s.User.Username;
    spec.User.Hostname = s.User.Hostname;
    spec.User.CurrentUser = s.User.CurrentUser;
    spec.User.AuthUsername = s.User.AuthUsername;
    spec.User.AuthHostname = s.User.AuthHostname;
    spec.User.IsIgnoreHostname = withoutHost;
    out->Specs.push_back(a, spec);
  }
  if (withoutHost) {
    out->IfExists = false;
    out->MultiSql = true;
  }
  return out;
}

Result<core::Node*> ConvUseStmt(FuncConverterVisitor& v, mysql::UseStmt* in) {
  // Later statements of the session read metadata of this schema, also
  // when the statement itself is refused.
  common::rewrite::SetMetasSchema(in->DBName, v.DbTxHandler);
  if (!v.Target().UseConverted) {
    return std::unexpected(NotSupport("Use DataBase"));
  }
  if (!schemaMode(v)) return in;
  Arena& a = v.A();
  auto* assign = a.New<mysql::VariableAssignment>();
  assign->Name = in->DBName;
  assign->IsGuassDB = true;
  auto* out = a.New<mysql::SetStmt>();
  out->Variables.push_back(a, assign);
  return out;
}

Result<mysql_out::InsertStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                      mysql::CreateSequenceStmt* in) {
  int64_t start = 1;
  int64_t increment = 1;
  for (const mysql::SequenceOption* o : in->SeqOptions) {
    if (o == nullptr) continue;
    if (o->Tp == mysql::SequenceStartWith) start = o->IntValue;
    if (o->Tp == mysql::SequenceOptionIncrementBy) increment = o->IntValue;
  }
  int64_t current = 0;
  if (__builtin_sub_overflow(start, increment, &current)) {
    return std::unexpected(NotSupport(
        "序列的 START WITH 减去 INCREMENT BY 超出 bigint 范围,建议：调整 START WITH 或 INCREMENT "
        "BY."));
  }
  Arena& a = v.A();
  auto* table = a.New<core::TableName>();
  table->SetSchema(a, common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false));
  table->Name = common::NewCIStrPro(a, "QUORIN_SEQUENCE", false);
  auto* ts = a.New<mysql_out::TableSource>();
  ts->Source = table;
  auto* join = a.New<mysql_out::Join>();
  join->Left = ts;
  auto* out = a.New<mysql_out::InsertStmt>();
  out->Table = a.New<mysql_out::TableRefsClause>();
  out->Table->TableRefs = join;
  for (std::string_view name : {"SEQ_CODE", "CURRENT_VAL", "INCREMENT_VAL"}) {
    auto* c = a.New<core::ColumnName>();
    c->Name = common::CIStrProIn(a, name, false);
    out->Columns.push_back(a, c);
  }
  out->ColumnsPresent = true;
  const std::string_view seq = in->Name == nullptr ? std::string_view() : in->Name->Name.O;
  core::List<core::ExprNode*> row;
  row.push_back(
      a, common::ast::NewValueExpr(a, common::valueop::Value(seq), "utf8mb4", "utf8mb4_bin"));
  row.push_back(a, common::convert::NewIntLiteral(a, current));
  row.push_back(a, common::convert::NewIntLiteral(a, increment));
  out->Lists.push_back(a, row);
  out->ListsPresent = true;
  return out;
}

Result<core::Node*> ConvDdlStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled) {
  handled = true;
  auto up = [](auto r) -> Result<core::Node*> {
    if (!r) return std::unexpected(r.error());
    return static_cast<core::Node*>(*r);
  };
  if (auto* s = core::dyn_cast<mysql::CreateTableStmt>(stmt)) return up(ConvCreateTableStmt(v, s));
  if (auto* s = core::dyn_cast<mysql::AlterTableStmt>(stmt)) return ConvAlterTableStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::CreateIndexStmt>(stmt)) return up(ConvCreateIndexStmt(v, s));
  if (auto* s = core::dyn_cast<mysql::DropTableStmt>(stmt)) return up(ConvDropTableStmt(v, s));
  if (auto* s = core::dyn_cast<mysql::CommentStmt>(stmt)) return up(ConvCommentStmt(v, s));
  if (auto* s = core::dyn_cast<mysql::CreateViewStmt>(stmt)) return up(ConvCreateViewStmt(v, s));
  if (auto* s = core::dyn_cast<mysql::ShowStmt>(stmt)) return ConvShowStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::CreateDatabaseStmt>(stmt))
    return ConvCreateDatabaseStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::DropDatabaseStmt>(stmt)) return ConvDropDatabaseStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::LockTableStmt>(stmt)) {
    return std::unexpected(ConvLockTableStmt(v, s));
  }
  if (auto* s = core::dyn_cast<mysql::AlterUserStmt>(stmt)) return ConvAlterUserStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::UseStmt>(stmt)) return ConvUseStmt(v, s);
  if (auto* s = core::dyn_cast<mysql::CreateSequenceStmt>(stmt)) {
    return up(ConvCreateSequenceStmt(v, s));
  }
  handled = false;
  return nullptr;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
