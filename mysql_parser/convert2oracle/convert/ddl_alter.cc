// ALTER TABLE: the entry, the forms the first action chooses on the targets
// other than DM, the general conversion of the statement and its actions,
// and the partition slots.
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"

#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/global_config.h"
#include "common/constant/sql_state.h"
#include "common/convert/literals.h"
#include "common/derived_maps.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/ddl_column.h"
#include "mysql_parser/convert2oracle/convert/ddl_comment.h"
#include "mysql_parser/convert2oracle/convert/ddl_create.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"
#include "mysql_parser/oracle_parser/visitor/base.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace myvisitor = ::quorin::mysql_parser::oracle_parser::visitor;

constexpr std::string_view kNoActions = "不支持转换没有操作的 ALTER TABLE 语句";
constexpr std::string_view kSeveralActions =
    "ALTER TABLE 含多个操作时不支持此转换。建议：拆分ALTER TABLE为多个语句";
constexpr std::string_view kIfExists =
    "不支持 alter table if exists相关语法！建议：删除if exists语法";
constexpr std::string_view kNoOptions = "不支持转换没有选项的 ALTER TABLE 语句。建议：检查SQL语法";
constexpr std::string_view kNoAutoIncrementColumn =
    "表名为[%s]的自增列[auto_increment]没有找到，请在quorin.conf文件中配置quorin.auto.increment."
    "column相关内容!";
constexpr std::string_view kNoAutoIncrement = "不支持转换 ALTER TABLE AUTO_INCREMENT";
constexpr std::string_view kMoveTablespace =
    "不支持修改表以移动表空间。建议：删除ALTER TABLE MOVE TABLESPACE或改写或新建，导数据，删旧表";
constexpr std::string_view kNoTruncatedPartition = "TRUNCATE PARTITION 未指定分区";
constexpr std::string_view kSeveralAddedPartitions =
    "ADD PARTITION 含多个分区时不支持此转换。建议：每个分区一条ALTER TABLE语句";
constexpr std::string_view kAddedAutoIncrement =
    "不支持转换 ALTER TABLE ADD COLUMN 的 AUTO_INCREMENT 列。建议：在目标库手工添加自增列";
constexpr std::string_view kAlterOptionRefused = "目标库不支持该表选项，建议：删除该表选项";
constexpr std::string_view kDropUnique =
    "不支持将ALTER TABLE table_name DROP UNIQUE子句进行转换。建议：使用DROP INDEX语法替代";
constexpr std::string_view kAddColumnConstraints =
    "不支持在 ALTER TABLE ADD COLUMN 子句中转换约束子句。建议：拆分，使用 ALTER TABLE ADD "
    "CONSTRAINT 语句添加约束";

Error alterRefused(std::string_view detail) { return NotSupport(std::string(detail)); }

bool alterIsIndexConstraint(const mysql::Constraint* c) {
  return c != nullptr && (c->Tp == mysql::ConstraintIndex || c->Tp == mysql::ConstraintKey);
}

// The kinds of table option whose form takes no other action: CHARSET,
// AUTO_INCREMENT and COMMENT.
bool alterOwnStatementOption(const mysql::AlterTableSpec* s) {
  if (s->Tp != mysql::AlterTableOption || s->Options.empty() || s->Options[0] == nullptr) {
    return s->Tp == mysql::AlterTableOption;
  }
  const auto t = s->Options[0]->Tp;
  return t == mysql::TableOptionCharset || t == mysql::TableOptionAutoIncrement ||
         t == mysql::TableOptionComment;
}

// An action that the targets other than DM take only as a statement of its
// own.
bool alterOwnStatementAction(const FuncConverterVisitor& v, const mysql::AlterTableSpec* s) {
  switch (s->Tp) {
    case mysql::AlterTableOption:
      return alterOwnStatementOption(s);
    case mysql::AlterTableAddConstraint:
      return alterIsIndexConstraint(s->Constraint);
    case mysql::AlterTableDropIndex:
    case mysql::AlterTableRenameIndex:
    case mysql::AlterTableDropPartition:
    case mysql::AlterTableTruncatePartition:
    case mysql::AlterTableMoveTablespace:
      return true;
    case mysql::AlterTableAddPartitions:
      return v.Target().AddPartitionUnparenthesized;
    default:
      return false;
  }
}

bool alterHasAutoIncrement(const mysql::ColumnDef* c) {
  if (c == nullptr) return false;
  for (const mysql::ColumnOption* o : c->Options) {
    if (o != nullptr && o->Tp == mysql::ColumnOptionAutoIncrement) return true;
  }
  return false;
}

bool alterIfExistsKind(mysql::AlterTableType t) {
  return t == mysql::AlterTableAddColumns || t == mysql::AlterTableDropPrimaryKey ||
         t == mysql::AlterTableModifyColumn || t == mysql::AlterTableChangeColumn;
}

// COMMENT ON TABLE t IS 'text'.
mysql::CommentStmt* alterTableComment(Arena& a, core::TableName* t, const mysql::TableOption* o) {
  auto* c = a.New<mysql::CommentStmt>();
  c->ObjectType = mysql::ObjectTypeTable;
  auto* name = a.New<mysql::TableNameExpr>();
  name->Name = t;
  c->Node = name;
  c->Comment = o->StrValue;
  return c;
}

core::ExprNode* alterCall(Arena& a, std::string_view schema, std::string_view name,
                          std::initializer_list<core::ExprNode*> args) {
  auto* f = a.New<mysql::FuncCallExpr>();
  f->Tp = mysql::FuncCallExprTypeGeneric;
  if (!schema.empty()) f->Schema = common::NewCIStrPro(a, schema, false);
  f->FnName = common::NewCIStr(a, name);
  for (core::ExprNode* e : args) f->Args.push_back(a, e);
  return f;
}

// The value of AUTO_INCREMENT = n.
core::ExprNode* alterAutoIncrementValue(Arena& a, mysql::TableOption* o) {
  if (o->Value != nullptr) return o->Value;
  return common::ast::NewValueExpr(a, common::valueop::Value(o->UintValue), "utf8mb4",
                                   "utf8mb4_bin");
}

Result<core::Node*> alterAutoIncrementForm(FuncConverterVisitor& v, mysql::AlterTableStmt* in,
                                           mysql::TableOption* o) {
  Arena& a = v.A();
  const core::TableName* t = in->Table;
  switch (v.Target().AlterAutoIncrement) {
    case AlterAutoIncrementForm::IdentityCall: {
      auto* call = a.New<mysql::CallStmt>();
      core::ExprNode* schema = alterCall(a, "", "SYS_CONTEXT",
                                         {common::convert::NewStringLiteral(a, "USERENV"),
                                          common::convert::NewStringLiteral(a, "CURRENT_SCHEMA")});
      call->Procedure = static_cast<mysql::FuncCallExpr*>(
          alterCall(a, common::ConfigOf(v.DbTxHandler)->Schema(), "change_identity_column_nextval",
                    {schema, common::convert::NewStringLiteral(a, t->Name.OracleRealString()),
                     alterAutoIncrementValue(a, o)}));
      return call;
    }
    case AlterAutoIncrementForm::Setval: {
      const std::string key(t->Name.RealString());
      std::string column;
      {
        common::config::ReadGuard guard;
        const common::AutoIncrementColumns& m = common::AutoIncrementColumnMap.Get();
        if (auto it = m.find(key); it != m.end()) column = it->second;
      }
      if (column.empty()) {
        return std::unexpected(common::constant::NewQuorinError(
            common::constant::ConvertError, common::strfmt::Sprintf(kNoAutoIncrementColumn, key)));
      }
      // The sequence, which setval takes as text.
      auto* seq = a.New<core::TableName>();
      seq->Name = common::NewCIStrPro(a, std::string(key).append("_").append(column).append("_seq"),
                                      column != common::ToLower(column));
      auto* seqExpr = a.New<oracle::TableNameExpr>();
      seqExpr->Name = seq;
      auto* setval = a.New<oracle::FuncCallExpr>();
      setval->Tp = oracle::FuncCallExprTypeGeneric;
      setval->FnName = common::NewCIStr(a, "setval");
      setval->Args.push_back(a, seqExpr);
      setval->Args.push_back(a, alterAutoIncrementValue(a, o));
      setval->Args.push_back(
          a, common::ast::NewValueExpr(a, common::valueop::Value(false), "utf8mb4", "utf8mb4_bin"));
      auto* fields = a.New<oracle::FieldList>();
      fields->Fields.push_back(a, OraField(a, setval, {}));
      return OraSelect(a, fields, nullptr);
    }
    case AlterAutoIncrementForm::Refused:
      break;
  }
  return std::unexpected(alterRefused(kNoAutoIncrement));
}

// CHARSET, AUTO_INCREMENT and COMMENT as the first option.
Result<core::Node*> alterTableOptionForm(FuncConverterVisitor& v, mysql::AlterTableStmt* in,
                                         bool& general) {
  mysql::AlterTableSpec* first = in->Specs[0];
  if (first->Options.empty() || first->Options[0] == nullptr) {
    return std::unexpected(alterRefused(kNoOptions));
  }
  if (alterOwnStatementOption(first) && in->Specs.size() > 1) {
    return std::unexpected(alterRefused(kSeveralActions));
  }
  // CHARSET and COMMENT alone, with the other options of their action, take
  // the table options' general form.
  if (first->Options[0]->Tp != mysql::TableOptionAutoIncrement) {
    general = true;
    return nullptr;
  }
  if (first->Options.size() > 1) return std::unexpected(alterRefused(kSeveralActions));
  return alterAutoIncrementForm(v, in, first->Options[0]);
}

// ADD INDEX as CREATE INDEX, named as on CREATE TABLE when unnamed.
core::Node* alterAddIndexForm(FuncConverterVisitor& v, mysql::AlterTableStmt* in,
                              mysql::Constraint* c) {
  Arena& a = v.A();
  ProcessConstraintName(v, c, in->Table->Name.RealString());
  auto* out = a.New<mysql::CreateIndexStmt>();
  out->IndexName = common::NewCIStrPro(a, c->Name, false);
  out->KeyType = mysql::IndexKeyTypeNone;
  out->Table = in->Table;
  out->IndexPartSpecifications = c->Keys;
  return out;
}

// DROP PRIMARY KEY of one or two actions; a following ADD PRIMARY KEY runs
// as a statement of its own.
void alterDropPrimaryKeyForm(FuncConverterVisitor& v, mysql::AlterTableStmt* in) {
  if (in->Specs.size() > 2) return;
  Arena& a = v.A();
  mysql::AlterTableSpec* first = in->Specs[0];
  mysql::AlterTableSpec* second = in->Specs.size() == 2 ? in->Specs[1] : nullptr;
  const bool addsConstraint = second != nullptr && second->Tp == mysql::AlterTableAddConstraint &&
                              second->Constraint != nullptr;
  if (v.Target().DropPrimaryKeyByName) {
    const std::string_view name =
        common::NewCIStr(a, std::string(in->Table->Name.O).append("_pkey")).O;
    first->Tp = mysql::AlterTableDropCheck;
    first->Constraint = a.New<mysql::Constraint>();
    first->Constraint->Name = name;
    if (addsConstraint) {
      in->IfDisassembly = true;
      if (second->Constraint->Tp == mysql::ConstraintPrimaryKey) second->Constraint->Name = name;
    }
    return;
  }
  if (addsConstraint) {
    in->IfDisassembly = true;
    in->IfExecImmediate = true;
  }
}

// ADD PARTITION of a MySQL text without parentheses: one definition.
Result<core::Node*> alterAddPartitionForm(FuncConverterVisitor& v, mysql::AlterTableStmt* in) {
  mysql::AlterTableSpec* first = in->Specs[0];
  if (first->PartDefinitions.size() != 1 || first->PartDefinitions[0] == nullptr) {
    return std::unexpected(alterRefused(kSeveralAddedPartitions));
  }
  first->IsGuassDb = true;
  first->PartDefinitionsPresent = true;
  QUORIN_TRY(mysql::PartitionDefinition * def,
             ConvPartitionDefinition(v, first->PartDefinitions[0]));
  def->IsGuassdb = true;
  first->PartDefinitions[0] = def;
  return in;
}

Result<core::Node*> alterOtherTargets(FuncConverterVisitor& v, mysql::AlterTableStmt* in) {
  const Mysql2OraRow& row = v.Target();
  mysql::AlterTableSpec* first = in->Specs[0];
  if (in->IfExists) {
    if (row.AlterIfExists != AlterIfExistsForm::ColumnActionsOnly ||
        !alterIfExistsKind(first->Tp)) {
      return std::unexpected(alterRefused(kIfExists));
    }
    for (mysql::AlterTableSpec* s : in->Specs) s->AlterTableIfExists = true;
  }
  // The forms of the first action make one statement of it; no other action
  // may go unprinted. Later table options join the general form.
  if (in->Specs.size() > 1) {
    for (std::size_t i = 0; i < in->Specs.size(); i++) {
      const mysql::AlterTableSpec* s = in->Specs[i];
      if (i > 0 && s->Tp == mysql::AlterTableOption) continue;
      if (alterOwnStatementAction(v, s)) return std::unexpected(alterRefused(kSeveralActions));
    }
  }
  Arena& a = v.A();
  switch (first->Tp) {
    case mysql::AlterTableOption: {
      bool general = false;
      QUORIN_TRY(core::Node * n, alterTableOptionForm(v, in, general));
      if (!general) return n;
      break;
    }
    case mysql::AlterTableAddConstraint:
      if (alterIsIndexConstraint(first->Constraint))
        return alterAddIndexForm(v, in, first->Constraint);
      break;
    case mysql::AlterTableDropPrimaryKey:
      alterDropPrimaryKeyForm(v, in);
      break;
    case mysql::AlterTableDropIndex: {
      auto* out = a.New<mysql::DropIndexStmt>();
      out->Schema = in->Table->Schema();
      out->IndexName = common::NewCIStrPro(a, first->Name, false);
      return out;
    }
    case mysql::AlterTableRenameIndex: {
      auto* out = a.New<mysql::AlterIndexStmt>();
      out->Schema = in->Table->Schema();
      out->OldIndexName = common::NewCIStrPro(a, first->FromKey.O, false);
      out->NewIndexName = common::NewCIStrPro(a, first->ToKey.O, false);
      return out;
    }
    case mysql::AlterTableAddPartitions:
      if (row.AddPartitionUnparenthesized) return alterAddPartitionForm(v, in);
      break;
    case mysql::AlterTableDropPartition:
      return v.InitConvHandle->AlterTableDropPartition(v, in);
    case mysql::AlterTableTruncatePartition:
      return v.InitConvHandle->AlterTableTruncatePartition(v, in);
    case mysql::AlterTableMoveTablespace:
      if (!row.MoveTablespaceAsReplaceSql) return std::unexpected(alterRefused(kMoveTablespace));
      v.ConvertCtx.UseGlobalReplaceSql = true;
      return nullptr;
    default:
      break;
  }
  // Table options of the general form: the storage options go, a COMMENT
  // becomes COMMENT ON TABLE after the statement.
  mysql::CommentStmt* comment = nullptr;
  bool dropped = false;
  core::List<mysql::AlterTableSpec*> specs;
  for (mysql::AlterTableSpec* s : in->Specs) {
    if (s->Tp != mysql::AlterTableOption) {
      specs.push_back(a, s);
      continue;
    }
    for (mysql::TableOption* o : s->Options) {
      if (o == nullptr) continue;
      switch (AlterTableOptionUse(o->Tp)) {
        case AlterOptionUse::Dropped:
          dropped = true;
          break;
        case AlterOptionUse::Comment:
          comment = alterTableComment(a, in->Table, o);
          break;
        case AlterOptionUse::AutoIncrement:
          return std::unexpected(alterRefused(kSeveralActions));
        case AlterOptionUse::Refused:
          return std::unexpected(AlterTableOptionRefused());
      }
    }
  }
  if (specs.empty()) {
    if (comment != nullptr) return comment;
    v.ConvertCtx.UseGlobalReplaceSql = dropped;
    return nullptr;
  }
  in->Specs = specs;
  QUORIN_TRY(mysql::AlterTableStmt * out, ConvAlterTableStmt(v, in));
  if (row.AlterOneActionOnly && out->Specs.size() > 1 && !out->IfDisassembly) {
    return std::unexpected(alterRefused(kSeveralActions));
  }
  if (comment != nullptr) out->Comment.push_back(a, comment);
  return out;
}

}  // namespace

AlterOptionUse AlterTableOptionUse(int64_t optionKind) {
  switch (optionKind) {
    case mysql::TableOptionEngine:
    case mysql::TableOptionCharset:
    case mysql::TableOptionCollate:
    case mysql::TableOptionDelayKeyWrite:
    case mysql::TableOptionRowFormat:
    case mysql::TableOptionCheckSum:
    case mysql::TableOptionNone:
      return AlterOptionUse::Dropped;
    case mysql::TableOptionComment:
      return AlterOptionUse::Comment;
    case mysql::TableOptionAutoIncrement:
      return AlterOptionUse::AutoIncrement;
    default:
      return AlterOptionUse::Refused;
  }
}

Error AlterTableOptionRefused() { return alterRefused(kAlterOptionRefused); }

Status ScaleDdlTypeLengths(FuncConverterVisitor& v, core::StmtNode* in) {
  if (!v.Target().DdlTypeLengthsScaled) return Status();
  myvisitor::DateTypeExtendVisitor lengths(v.Target(), v.DbTxHandler);
  (void)in->Accept(lengths);
  if (lengths.Err) return lengths.Err;
  return Status();
}

Result<core::Node*> OraAlterTableStmtHandler(FuncConverterVisitor& v, mysql::AlterTableStmt* in) {
  if (in == nullptr || in->Table == nullptr || in->Specs.empty()) {
    return std::unexpected(alterRefused(kNoActions));
  }
  for (mysql::AlterTableSpec* s : in->Specs) {
    if (s == nullptr) return std::unexpected(alterRefused(kNoActions));
  }
  const Mysql2OraRow& row = v.Target();
  v.RemoveColumnsDoubleQuoted = RemovesColumnQuotes(v);
  QUORIN_PASS(ScaleDdlTypeLengths(v, in));
  if (!row.AlterActionsInBlock) return alterOtherTargets(v, in);
  return DmAlterTableBlock(v, in);
}

Result<mysql::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v,
                                                  mysql::AlterTableStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  out->IfExists = in->IfExists;
  v.TableName = out->Table;
  QUORIN_TRY(out->Comment, ConvAlterTableComment(v, in));
  out->Specs.reserve(a, static_cast<uint32_t>(in->Specs.size()));
  for (mysql::AlterTableSpec* s : in->Specs) {
    if (s == nullptr) return std::unexpected(alterRefused(kNoActions));
    v.InitConvHandle->AlterTableModifyColumn(v, s);
    s->AlterTableIfExists = in->IfExists;
    QUORIN_TRY(mysql::AlterTableSpec * spec, ConvAlterTableSpec(v, s));
    out->Specs.push_back(a, spec);
  }
  out->IfDisassembly = in->IfDisassembly;
  out->IfExecImmediate = in->IfExecImmediate;
  return out;
}

Result<mysql::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v,
                                                  mysql::AlterTableSpec* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterTableSpec>();
  out->IfExists = in->IfExists;
  out->IfNotExists = in->IfNotExists && in->Tp != mysql::AlterTableAddColumns;
  out->AlterTableIfExists = in->AlterTableIfExists;
  out->OnAllPartitions = in->OnAllPartitions;
  QUORIN_PASS(v.InitConvHandle->ConstraintTypeCheck(v, in->Tp));
  out->Tp = in->Tp;
  out->Name = in->Name;
  out->IndexName = in->IndexName;
  out->NewTablespaceName = in->NewTablespaceName;
  if (in->Constraint != nullptr) {
    QUORIN_TRY(out->Constraint, ConvConstraint(v, in->Constraint));
  }
  if (in->NewTable != nullptr) {
    QUORIN_TRY(out->NewTable, ConvTableName(v, in->NewTable));
  }
  if (v.Target().AlterDropsRestatedNullability) handleColumnNullOption(v, in);
  // The column definitions leave AUTO_INCREMENT out where CREATE TABLE
  // makes the identity: an added column would lose it.
  if (in->Tp == mysql::AlterTableAddColumns &&
      v.Target().AutoIncrementColumns != AutoIncrementForm::Kept) {
    for (const mysql::ColumnDef* c : in->NewColumns) {
      if (alterHasAutoIncrement(c)) return std::unexpected(alterRefused(kAddedAutoIncrement));
    }
  }
  out->NewColumns.reserve(a, static_cast<uint32_t>(in->NewColumns.size()));
  for (mysql::ColumnDef* c : in->NewColumns) {
    // DEFAULT before NOT NULL and the other constraints, as CREATE TABLE.
    if (v.Target().ColumnConstraintOptionsLast && c != nullptr) ConstraintOptionsLast(a, c);
    QUORIN_TRY(mysql::ColumnDef * col, ConvColumnDef(v, c));
    out->NewColumns.push_back(a, col);
  }
  if (in->Tp == mysql::AlterTableAddColumns && !in->NewConstraints.empty()) {
    return std::unexpected(alterRefused(kAddColumnConstraints));
  }
  QUORIN_TRY(out->NewConstraints, ConvNewConstraints(v, in->NewConstraints));
  out->OldColumnName = ConvColumnName(v, in->OldColumnName);
  out->NewColumnName = ConvColumnName(v, in->NewColumnName);
  if (in->Position != nullptr) {
    out->Position = a.New<mysql::ColumnPosition>();
    out->Position->Tp = in->Position->Tp;
    out->Position->RelativeColumn = ConvColumnName(v, in->Position->RelativeColumn);
  }
  out->Comment = in->Comment;
  out->Options = in->Options;
  if (in->Partition != nullptr) {
    QUORIN_TRY(core::Node * p, v.InitConvHandle->AlterStatementConvPartition(v, in->Partition));
    out->Partition = static_cast<mysql::PartitionOptions*>(p);
  }
  for (const common::CIStrPro& p : in->PartitionNames) out->PartitionNames.push_back(a, p);
  // The added partitions: without them ADD PARTITION prints nothing to add.
  out->PartDefinitionsPresent = in->PartDefinitionsPresent || !in->PartDefinitions.empty();
  for (mysql::PartitionDefinition* d : in->PartDefinitions) {
    QUORIN_TRY(mysql::PartitionDefinition * def, ConvPartitionDefinition(v, d));
    out->PartDefinitions.push_back(a, def);
  }
  out->WithValidation = in->WithValidation;
  out->Num = in->Num;
  out->Writeable = in->Writeable;
  out->UpdateIndexType = common::model::UpdateIndexNone;
  if (v.TableName != nullptr) out->TableName = v.TableName;
  out->FromKey = in->FromKey;
  out->ToKey = in->ToKey;
  return out;
}

Result<mysql::AlterTableStmt*> ShallowCopyAlterTableSpec(FuncConverterVisitor& v,
                                                         mysql::AlterTableStmt* in,
                                                         std::ptrdiff_t index) {
  if (in == nullptr) return std::unexpected(UnexpectedErr("入参 originalStmt 是 nil"));
  if (index < 0 || static_cast<std::size_t>(index) >= in->Specs.size()) {
    return std::unexpected(UnexpectedErr("specIndex is out of bounds"));
  }
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterTableStmt>();
  out->Table = in->Table;
  out->IfExists = in->IfExists;
  out->Comment = in->Comment;
  out->TableHints = in->TableHints;
  out->Specs.push_back(a, in->Specs[static_cast<std::size_t>(index)]);
  return out;
}

Result<core::Node*> BvOraAlterTableDropPartitionHandler(FuncConverterVisitor& v,
                                                        core::StmtNode* stmt) {
  auto* in = static_cast<mysql::AlterTableStmt*>(stmt);
  QUORIN_TRY(mysql::AlterTableStmt * out, ConvAlterTableStmt(v, in));
  Arena& a = v.A();
  for (const common::CIStrPro& p : in->Specs[0]->PartitionNames) {
    auto* t = a.New<core::TableName>();
    t->Name = common::NewCIStrPro(a, p.O, false);
    out->Table->MutableTableList(a).push_back(a, t);
  }
  return out;
}

Result<core::Node*> BvOraAlterTableTruncatePartitionHandler(FuncConverterVisitor& v,
                                                            core::StmtNode* stmt) {
  auto* in = static_cast<mysql::AlterTableStmt*>(stmt);
  const mysql::AlterTableSpec* first = in->Specs[0];
  // Without names (TRUNCATE PARTITION ALL among them) there is nothing to
  // print in the per-partition form.
  if (first->PartitionNames.empty()) return std::unexpected(alterRefused(kNoTruncatedPartition));
  Arena& a = v.A();
  auto* out = a.New<mysql::TruncateTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  for (const common::CIStrPro& p : first->PartitionNames) {
    auto* t = a.New<core::TableName>();
    t->Name = common::NewCIStrPro(a, p.O, false);
    out->Table->MutableTableList(a).push_back(a, t);
  }
  return out;
}

void BvOraAlterTableModifyColumnHandler(FuncConverterVisitor& v, core::Node* n) {
  auto* s = static_cast<mysql::AlterTableSpec*>(n);
  if (s->Tp != mysql::AlterTableModifyColumn && s->Tp != mysql::AlterTableChangeColumn) return;
  switch (v.Target().ModifyColumns) {
    case ModifyColumnForm::AlterColumnActions:
      s->Tp = mysql::AlterTableModifyColumnGaussDBOracle;
      break;
    case ModifyColumnForm::ModifyClause:
      s->Tp = mysql::AlterTableModifyColumnOracle;
      break;
    case ModifyColumnForm::AsWritten:
      break;
  }
}

Result<core::Node*> BvOraAlterStatementConvPartitionHandler(FuncConverterVisitor& v,
                                                            core::Node* partition) {
  QUORIN_TRY(mysql::PartitionOptions * p,
             ConvPartition(v, static_cast<mysql::PartitionOptions*>(partition)));
  return p;
}

Status BvOraConstraintTypeCheckHandler(FuncConverterVisitor&, int64_t specKind) {
  if (specKind == mysql::AlterTableDropUniqueKey) return alterRefused(kDropUnique);
  return Status();
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
