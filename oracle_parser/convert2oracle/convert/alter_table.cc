// ALTER TABLE and its rewrites into other statements.
#include <string>

#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/derived_maps.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/table_options.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/column_def.h"
#include "oracle_parser/convert2oracle/convert/create_table.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;

namespace {

// The refusal of the ALTER TABLE forms not converted yet.
Error pendingAlterTable() {
  return NotSupport("暂不支持转换 ALTER TABLE 语句，建议：拆分为目标库已支持的语句后再转换");
}

bool ifExistsSupported(ast::AlterTableType t) {
  return t == ast::AlterTableAddColumns || t == ast::AlterTableDropPrimaryKey ||
         t == ast::AlterTableModifyColumn || t == ast::AlterTableChangeColumn;
}

// A table of the partition list: named as written, with the source table's
// AS OF.
Result<core::TableName*> partitionTable(FuncConverterVisitor& v, const core::TableName& src,
                                        std::string_view name, bool quoted) {
  auto* t = v.A().New<core::TableName>();
  t->Name = common::NewCIStrPro(v.A(), name, quoted);
  if (src.AsOf() != nullptr) {
    QUORIN_TRY(auto e, ConvExprNode(v, src.AsOf()->TsExpr));
    t->SetAsOf(v.A(), v.A().New<core::AsOfClause>());
    t->AsOf()->TsExpr = e;
  }
  return t;
}

// AUTO_INCREMENT = n on GaussDB: SELECT setval('<table>_<column>_seq', n, false)
// on the sequence of the configured auto-increment column.
Result<core::Node*> autoIncrementSetval(FuncConverterVisitor& v, ast::AlterTableStmt* in,
                                        ast::TableOption* opt) {
  Arena& a = v.A();
  std::string table(in->Table->Name.RealString());
  const auto& columns = common::AutoIncrementColumnMap.Get();
  auto it = columns.find(table);
  if (it == columns.end() || it->second.empty()) {
    return std::unexpected(constant::NewQuorinError(
        constant::ConvertError,
        std::string("表名为[").append(table).append(
            "]的自增列[auto_increment]没有找到，请在quorin.conf文件中配置quorin.auto."
            "increment.column相关内容!")));
  }
  std::string seq = table;
  seq.append("_").append(it->second).append("_seq");
  auto* name = a.New<core::TableName>();
  name->Name = common::NewCIStrPro(a, a.CopyText(seq), false);
  auto* seqExpr = a.New<ast::TableNameExpr>();
  seqExpr->Name = name;
  core::ExprNode* value = opt->Value;
  if (value == nullptr) {
    value = core::NewValueExpr(a, common::valueop::Value(opt->UintValue), "utf8mb4", "utf8mb4_bin");
  }
  auto* call = a.New<ast::FuncCallExpr>();
  call->Tp = ast::FuncCallExprTypeGeneric;
  call->FnName = common::NewCIStr(a, "setval");
  call->Args.push_back(a, seqExpr);
  call->Args.push_back(a, value);
  call->Args.push_back(
      a, core::NewValueExpr(a, common::valueop::Value(false), "utf8mb4", "utf8mb4_bin"));
  auto* field = a.New<ast::SelectField>();
  field->Expr = call;
  auto* s = a.New<ast::SelectStmt>();
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->Fields = a.New<ast::FieldList>();
  s->Fields->Fields.push_back(a, field);
  return s;
}

}  // namespace

Result<ast::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v, ast::AlterTableSpec* in,
                                                core::TableName* table) {
  if (in == nullptr) return nullptr;
  QUORIN_PASS(v.InitConvHandle->ConstraintTypeCheck(v, in->Tp));
  if (in->Tp == ast::AlterTableAddColumns && !in->NewConstraints.empty()) {
    return fail<ast::AlterTableSpec>(
        NotSupport("不支持在 ALTER TABLE ADD COLUMN 子句中转换约束子句，建议：先执行 ADD "
                   "COLUMN，再使用独立的 ADD CONSTRAINT 语句"));
  }
  auto* out = v.A().New<ast::AlterTableSpec>();
  out->IfExists = in->IfExists;
  out->IfNotExists = in->IfNotExists && !(v.Target().AddColumnsDropsIfNotExists &&
                                          in->Tp == ast::AlterTableAddColumns);
  out->AlterTableIfExists = in->AlterTableIfExists;
  out->OnAllPartitions = in->OnAllPartitions;
  out->Tp = in->Tp;
  out->Name = in->Name;
  out->IndexName = in->IndexName;
  out->NewTablespaceName = in->NewTablespaceName;
  QUORIN_TRY(out->Constraint, ConvConstraint(v, in->Constraint));
  QUORIN_TRY(out->NewTable, ConvTableName(v, in->NewTable));
  for (ast::ColumnDef* c : in->NewColumns) {
    QUORIN_TRY(auto d, ConvColumnDef(v, c));
    out->NewColumns.push_back(v.A(), d);
  }
  QUORIN_TRY(out->NewConstraints, ConvNewConstraints(v, in->NewConstraints));
  out->OldColumnName = ConvColumnName(v, in->OldColumnName);
  out->NewColumnName = ConvColumnName(v, in->NewColumnName);
  if (in->Position != nullptr) {
    out->Position = v.A().New<ast::ColumnPosition>();
    out->Position->Tp = in->Position->Tp;
    out->Position->RelativeColumn = ConvColumnName(v, in->Position->RelativeColumn);
  }
  out->Comment = in->Comment;
  out->Options = in->Options;
  if (in->Partition != nullptr) {
    QUORIN_TRY(out->Partition, v.InitConvHandle->AlterStatementConvPartition(v, in->Partition));
  }
  out->PartitionNames = in->PartitionNames;
  // ADD PARTITION in Oracle's form, each definition without the parentheses
  // and its own PARTITION keyword, as every Oracle-family target reads it.
  out->PartDefinitionsPresent = in->PartDefinitionsPresent;
  for (ast::PartitionDefinition* d : in->PartDefinitions) {
    QUORIN_TRY(auto c, ConvPartitionDefinition(v, d));
    c->IsGuassdb = true;
    out->PartDefinitions.push_back(v.A(), c);
  }
  if (in->Tp == ast::AlterTableAddPartitions) {
    // One definition per statement; no definition, nothing to add.
    if (out->PartDefinitions.size() != 1) return fail<ast::AlterTableSpec>(pendingAlterTable());
    out->IsGuassDb = true;
    v.ConvertCtx.ReturnSourceSql = false;
  }
  out->WithValidation = in->WithValidation;
  out->Num = in->Num;
  out->Writeable = in->Writeable;
  out->UpdateIndexType = ast::UpdateIndexNone;
  out->TableName = table;
  // What the printer needs of the other kinds, so that none prints empty.
  out->FromKey = in->FromKey;
  out->ToKey = in->ToKey;
  out->OrderByList = in->OrderByList;
  out->LockType = in->LockType;
  out->Algorithm = in->Algorithm;
  out->Visibility = in->Visibility;
  out->AttributesSpec = in->AttributesSpec;
  out->StatsOptionsSpec = in->StatsOptionsSpec;
  for (core::ColumnName* c : in->UniqueColumns) {
    out->UniqueColumns.push_back(v.A(), ConvColumnName(v, c));
  }
  return out;
}

core::List<ast::CommentStmt*> ConvAlterTableComment(FuncConverterVisitor& v,
                                                    ast::AlterTableStmt* in) {
  core::List<ast::CommentStmt*> out;
  if (!v.Target().CommentOptionsAsCommentOn) return out;
  for (ast::AlterTableSpec* s : in->Specs) {
    if (s->Tp != ast::AlterTableAddColumns) continue;
    for (ast::ColumnDef* c : s->NewColumns) {
      if (c == nullptr || c->Name == nullptr) continue;
      for (ast::ColumnOption* o : c->Options) {
        if (o == nullptr || o->Tp != ast::ColumnOptionComment) continue;
        auto* lit = core::dyn_cast<common::valueop::ValueExpr>(o->Expr);
        auto* name = v.A().New<core::ColumnName>();
        name->Schema = in->Table->Schema();
        name->Table = in->Table->Name;
        name->Name = c->Name->Name;
        auto* col = v.A().New<core::ColumnNameExpr>();
        col->Name = name;
        auto* stmt = v.A().New<ast::CommentStmt>();
        stmt->ObjectType = ast::ObjectTypeColumn;
        stmt->Node = col;
        if (lit != nullptr) stmt->Comment = lit->datum.GetString();
        out.push_back(v.A(), stmt);
        o->Tp = ast::ColumnOptionNoOption;
      }
    }
  }
  return out;
}

// Whether the ALTER COLUMN form prints the options: it sets a type, NOT
// NULL, NULL and DEFAULT only (no identity, no check).
bool alterColumnPrints(const ast::AlterTableSpec* s) {
  if (s->Tp != ast::AlterTableModifyColumnPG) return true;
  for (const ast::ColumnDef* c : s->NewColumns) {
    if (c == nullptr) continue;
    for (const ast::ColumnOption* o : c->Options) {
      if (o != nullptr && o->Tp != ast::ColumnOptionNotNull && o->Tp != ast::ColumnOptionNull &&
          o->Tp != ast::ColumnOptionDefaultValue) {
        return false;
      }
    }
  }
  return true;
}

Result<ast::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v, ast::AlterTableStmt* in) {
  if (in == nullptr) return nullptr;
  QUORIN_TRY(auto table, ConvTableName(v, in->Table));
  // The column definitions name their table (GaussDB-Oracle prints it).
  v.TableName = table;
  auto* out = v.A().New<ast::AlterTableStmt>();
  out->Table = table;
  out->IfExists = in->IfExists;
  out->Comment = ConvAlterTableComment(v, in);
  for (ast::AlterTableSpec* s : in->Specs) {
    v.InitConvHandle->AlterTableModifyColumn(v, s);
    s->AlterTableIfExists = in->IfExists;
    QUORIN_TRY(auto c, ConvAlterTableSpec(v, s, table));
    if (!alterColumnPrints(c)) {
      return std::unexpected(NotSupport(
          "ALTER TABLE ... MODIFY 中类型、NULL、NOT NULL 和 DEFAULT 以外的列属性（如 "
          "IDENTITY、约束），"
          "建议：把这些属性改写为单独的语句，如 ALTER TABLE ... ADD CONSTRAINT 或 ALTER TABLE ... "
          "ALTER COLUMN ... ADD GENERATED ... AS IDENTITY"));
    }
    out->Specs.push_back(v.A(), c);
  }
  out->IfDisassembly = in->IfDisassembly;
  return out;
}

ast::AlterTableStmt* OceanBaseOracleConvAlterPrimaryStmt(FuncConverterVisitor& v,
                                                         ast::AlterTableStmt* in) {
  if (in->Specs.size() != 1 || in->Specs[0]->Constraint == nullptr) return in;
  ast::Constraint* c = in->Specs[0]->Constraint;
  if (c->Tp != ast::ConstraintPrimaryKey || c->Option == nullptr) return in;
  ast::IndexOption* o = c->Option;
  if (o->Tp == common::model::IndexTypeInvalid && o->IndexName.NotBlank()) {
    o->IndexName = common::CIStrPro{};
    v.ConvertCtx.ReturnSourceSql = false;
  }
  if (o->Disbility != ast::ConstraintDisbilityDefault) {
    o->Disbility = ast::ConstraintDisbilityDefault;
    v.ConvertCtx.ReturnSourceSql = false;
  }
  return in;
}

Result<core::Node*> OraAlterTableStmtHandler(FuncConverterVisitor& v, ast::AlterTableStmt* in) {
  if (in->Specs.empty()) return std::unexpected(pendingAlterTable());
  ast::AlterTableSpec* first = in->Specs[0];
  if (in->IfExists && !(v.Target().AlterTableKeepsIfExists && ifExistsSupported(first->Tp))) {
    return std::unexpected(
        NotSupport("不支持 alter table if exists相关语法！建议：移除 IF EXISTS "
                   "并改写为目标库支持的 ALTER TABLE 语句"));
  }
  auto converted = [&]() -> Result<core::Node*> {
    QUORIN_TRY(auto r, ConvAlterTableStmt(v, in));
    return r;
  };
  switch (first->Tp) {
    case ast::AlterTableOption: {
      if (!v.Target().AlterTableOptionsConverted) return converted();
      if (first->Options.empty()) {
        return std::unexpected(
            NotSupport("不支持转换没有选项的 ALTER TABLE "
                       "语句，建议：为语句补充目标库支持的选项或拆分成其他语句"));
      }
      switch (first->Options[0]->Tp) {
        case ast::TableOptionCharset:
          v.ConvertCtx.UseGlobalReplaceSql = true;
          return nullptr;
        case ast::TableOptionAutoIncrement:
          return autoIncrementSetval(v, in, first->Options[0]);
        case ast::TableOptionComment: {
          // The text of the last action that has options.
          std::string_view text;
          for (ast::AlterTableSpec* s : in->Specs) {
            if (!s->Options.empty()) text = s->Options[0]->StrValue;
          }
          auto* c = v.A().New<ast::CommentStmt>();
          c->ObjectType = ast::ObjectTypeTable;
          c->Node = v.A().New<ast::TableNameExpr>();
          core::dyn_cast<ast::TableNameExpr>(c->Node)->Name = in->Table;
          c->Comment = text;
          return c;
        }
        default:
          return converted();
      }
    }
    case ast::AlterTableAddConstraint:
      if (v.Target().PrimaryKeyOptionsTrimmed) {
        in = OceanBaseOracleConvAlterPrimaryStmt(v, in);
        return converted();
      }
      if (v.Target().KeyConstraintsAsCreateIndex && first->Constraint != nullptr &&
          first->Constraint->Tp == ast::ConstraintIndex) {
        auto* idx = v.A().New<ast::CreateIndexStmt>();
        idx->IndexName = common::NewCIStrPro(v.A(), first->Constraint->Name, false);
        idx->Table = in->Table;
        idx->IndexPartSpecifications = first->Constraint->Keys;
        return idx;
      }
      return converted();
    case ast::AlterTableDropPrimaryKey:
      // GaussDB names the primary key <table>_pkey.
      if (v.Target().DropPrimaryKeyByName && in->Specs.size() <= 2) {
        std::string name(in->Table->Name.O);
        name.append("_pkey");
        std::string_view pkey = v.A().CopyText(name);
        first->Tp = ast::AlterTableDropCheck;
        first->Constraint = v.A().New<ast::Constraint>();
        first->Constraint->Name = pkey;
        if (in->Specs.size() == 2 && in->Specs[1]->Tp == ast::AlterTableAddConstraint &&
            in->Specs[1]->Constraint != nullptr) {
          in->IfDisassembly = true;
          in->Specs[1]->Constraint->Tp = ast::ConstraintPrimaryKey;
          in->Specs[1]->Constraint->Name = pkey;
        }
      }
      return converted();
    case ast::AlterTableDropIndex: {
      if (!v.Target().DropIndexAsStatement) {
        return std::unexpected(
            NotSupport("不支持的转换语句：alter table ... drop index ... ，建议：改写为独立的 DROP "
                       "INDEX 语句"));
      }
      auto* d = v.A().New<ast::DropIndexStmt>();
      d->Schema = in->Table->Schema();
      d->IndexName = common::NewCIStrPro(v.A(), first->Name, false);
      return d;
    }
    case ast::AlterTableRenameIndex: {
      if (!v.Target().RenameIndexAsAlterIndex) return converted();
      auto* a = v.A().New<ast::AlterIndexStmt>();
      a->Schema = in->Table->Schema();
      a->OldIndexName = common::NewCIStrPro(v.A(), first->FromKey.O, false);
      a->NewIndexName = common::NewCIStrPro(v.A(), first->ToKey.O, false);
      return a;
    }
    case ast::AlterTableDropPartition:
      return v.InitConvHandle->AlterTableDropPartition(v, in);
    case ast::AlterTableTruncatePartition:
      return v.InitConvHandle->AlterTableTruncatePartition(v, in);
    case ast::AlterTableMoveTablespace:
      if (!v.Target().MoveTablespaceAsReplaceSql) {
        return std::unexpected(NotSupport(
            "不支持修改表以移动表空间，建议：通过导出/导入或目标库支持的搬迁工具手动迁移表空间"));
      }
      v.ConvertCtx.UseGlobalReplaceSql = true;
      return nullptr;
    case ast::AlterTableRenameConstraint:
      if (!v.Target().RenameConstraintKept) {
        return std::unexpected(
            NotSupport("不支持将表 tableName 中的约束 old_name 重命名为 "
                       "new_name，建议：先删除原约束，再创建名称调整后的新约束"));
      }
      return converted();
    default:
      return converted();
  }
}

Result<ast::AlterTableStmt*> ConvAlterTableDropPartitionStmt(FuncConverterVisitor& v,
                                                             ast::AlterTableStmt* in) {
  auto r = ConvAlterTableStmt(v, in);
  if (!r) return r;
  for (common::CIStrPro p : in->Specs[0]->PartitionNames) {
    QUORIN_TRY(auto t, partitionTable(v, *in->Table, p.O, p.DoubleQuoted));
    (*r)->Table->MutableTableList(v.A()).push_back(v.A(), t);
  }
  return r;
}

Result<ast::TruncateTableStmt*> ConvAlterTableTruncatePartitionStmt(FuncConverterVisitor& v,
                                                                    ast::AlterTableStmt* in) {
  ast::AlterTableSpec* first = in->Specs[0];
  // TRUNCATE PARTITION ALL names no partition: no statement to print.
  if (first->PartitionNames.empty()) return fail<ast::TruncateTableStmt>(pendingAlterTable());
  const bool concat = v.Target().ConcatPartitionName;
  auto table = ConvTableName(v, in->Table);
  if (!table) return fail<ast::TruncateTableStmt>(table.error());
  auto* out = v.A().New<ast::TruncateTableStmt>();
  out->ConcatPartitionName = concat;
  out->Table = *table;
  for (common::CIStrPro p : first->PartitionNames) {
    // A partition keeps its own quoting; the table$partition name is quoted
    // as the table is.
    std::string_view name = p.O;
    bool quoted = p.DoubleQuoted;
    if (concat) {
      std::string joined(in->Table->Name.O);
      joined.append("$").append(p.O);
      name = v.A().CopyText(joined);
      quoted = in->Table->Name.DoubleQuoted;
    }
    QUORIN_TRY(auto t, partitionTable(v, *in->Table, name, quoted));
    out->Table->MutableTableList(v.A()).push_back(v.A(), t);
  }
  return out;
}

// ---- handlers ----

Error partitionInModify() {
  return NotSupport(
      "在ALTER...MODIFY语句中不允许使用分区表，建议：改用 ALTER TABLE ... PARTITION "
      "语句或拆分成单独的分区维护语句");
}
Result<ast::PartitionOptions*> BvOraAlterStatementConvPartitionHandler(FuncConverterVisitor& v,
                                                                       ast::PartitionOptions* p) {
  if (v.Target().ModifyRefusesPartition) return fail<ast::PartitionOptions>(partitionInModify());
  return ConvPartition(v, p);
}
Result<ast::PartitionOptions*> NoAlterStatementConvPartition(FuncConverterVisitor&,
                                                             ast::PartitionOptions*) {
  return fail<ast::PartitionOptions>(partitionInModify());
}

void BvOraAlterTableModifyColumnHandler(FuncConverterVisitor& v, ast::AlterTableSpec* s) {
  if (v.Target().ModifyColumnAsAlterType && s->Tp == ast::AlterTableModifyColumn) {
    s->Tp = ast::AlterTableModifyColumnPG;
  } else if (v.Target().ChangeColumnAsRenameAndAlterType &&
             (s->Tp == ast::AlterTableModifyColumn || s->Tp == ast::AlterTableChangeColumn)) {
    s->Tp = ast::AlterTableModifyColumnGaussDBOracle;
  }
}
void DMAlterTableModifyColumnHandler(FuncConverterVisitor& v, ast::AlterTableSpec* s) {
  if (s->Tp == ast::AlterTableModifyColumn) v.ConvertCtx.ReturnSourceSql = false;
}
void NoAlterTableModifyColumn(FuncConverterVisitor&, ast::AlterTableSpec*) {}

Result<core::Node*> BvOraAlterTableDropPartitionHandler(FuncConverterVisitor& v,
                                                        ast::AlterTableStmt* in) {
  QUORIN_TRY(auto r, ConvAlterTableDropPartitionStmt(v, in));
  return r;
}
Result<core::Node*> DMAlterTableDropPartitionHandler(FuncConverterVisitor& v,
                                                     ast::AlterTableStmt* in) {
  v.ConvertCtx.ReturnSourceSql = false;
  return BvOraAlterTableDropPartitionHandler(v, in);
}
Result<core::Node*> BvOraAlterTableTruncatePartitionHandler(FuncConverterVisitor& v,
                                                            ast::AlterTableStmt* in) {
  QUORIN_TRY(auto r, ConvAlterTableTruncatePartitionStmt(v, in));
  return r;
}
Result<core::Node*> DMAlterTableTruncatePartitionHandler(FuncConverterVisitor& v,
                                                         ast::AlterTableStmt* in) {
  v.ConvertCtx.ReturnSourceSql = false;
  return BvOraAlterTableTruncatePartitionHandler(v, in);
}
// OceanBase keeps the partition actions as written.
Result<core::Node*> ObOracleAlterTablePartitionHandler(FuncConverterVisitor& v,
                                                       ast::AlterTableStmt* in) {
  QUORIN_TRY(auto r, ConvAlterTableStmt(v, in));
  return r;
}

Status BvOraConstraintTypeCheckHandler(FuncConverterVisitor&, ast::AlterTableType t) {
  if (t == ast::AlterTableDropUniqueKey) {
    return NotSupport(
        "不支持将ALTER TABLE table_name DROP UNIQUE子句进行转换，建议：改写为 DROP CONSTRAINT "
        "语句或使用目标库支持的索引操作");
  }
  return Status();
}
Status PassConstraintTypeCheck(FuncConverterVisitor&, ast::AlterTableType) { return Status(); }

}  // namespace quorin::oracle_parser::convert2oracle::convert
