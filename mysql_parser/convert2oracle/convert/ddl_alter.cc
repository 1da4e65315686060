// ALTER TABLE: the entry, the forms the first action chooses on the targets
// other than DM, the general conversion of the statement and its actions,
// and the partition slots.
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"

#include <string>
#include <string_view>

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

bool alterIsIndexConstraint(const my::Constraint* c) {
  return c != nullptr && (c->Tp == my::ConstraintIndex || c->Tp == my::ConstraintKey);
}

// The kinds of table option whose form takes no other action: CHARSET,
// AUTO_INCREMENT and COMMENT.
bool alterOwnStatementOption(const my::AlterTableSpec* s) {
  if (s->Tp != my::AlterTableOption || s->Options.empty() || s->Options[0] == nullptr) {
    return s->Tp == my::AlterTableOption;
  }
  const auto t = s->Options[0]->Tp;
  return t == my::TableOptionCharset || t == my::TableOptionAutoIncrement ||
         t == my::TableOptionComment;
}

// An action that the targets other than DM take only as a statement of its
// own.
bool alterOwnStatementAction(const FuncConverterVisitor& v, const my::AlterTableSpec* s) {
  switch (s->Tp) {
    case my::AlterTableOption:
      return alterOwnStatementOption(s);
    case my::AlterTableAddConstraint:
      return alterIsIndexConstraint(s->Constraint);
    case my::AlterTableDropIndex:
    case my::AlterTableRenameIndex:
    case my::AlterTableDropPartition:
    case my::AlterTableTruncatePartition:
    case my::AlterTableMoveTablespace:
      return true;
    case my::AlterTableAddPartitions:
      return v.Target().AddPartitionUnparenthesized;
    default:
      return false;
  }
}

bool alterHasAutoIncrement(const my::ColumnDef* c) {
  if (c == nullptr) return false;
  for (const my::ColumnOption* o : c->Options) {
    if (o != nullptr && o->Tp == my::ColumnOptionAutoIncrement) return true;
  }
  return false;
}

bool alterIfExistsKind(my::AlterTableType t) {
  return t == my::AlterTableAddColumns || t == my::AlterTableDropPrimaryKey ||
         t == my::AlterTableModifyColumn || t == my::AlterTableChangeColumn;
}

// COMMENT ON TABLE t IS 'text'.
my::CommentStmt* alterTableComment(Arena& a, core::TableName* t, const my::TableOption* o) {
  auto* c = a.New<my::CommentStmt>();
  c->ObjectType = my::ObjectTypeTable;
  auto* name = a.New<my::TableNameExpr>();
  name->Name = t;
  c->Node = name;
  c->Comment = o->StrValue;
  return c;
}

core::ExprNode* alterCall(Arena& a, std::string_view schema, std::string_view name,
                          std::initializer_list<core::ExprNode*> args) {
  auto* f = a.New<my::FuncCallExpr>();
  f->Tp = my::FuncCallExprTypeGeneric;
  if (!schema.empty()) f->Schema = common::NewCIStrPro(a, schema, false);
  f->FnName = common::NewCIStr(a, name);
  for (core::ExprNode* e : args) f->Args.push_back(a, e);
  return f;
}

// The value of AUTO_INCREMENT = n.
core::ExprNode* alterAutoIncrementValue(Arena& a, my::TableOption* o) {
  if (o->Value != nullptr) return o->Value;
  return common::ast::NewValueExpr(a, common::valueop::Value(o->UintValue), "utf8mb4",
                                   "utf8mb4_bin");
}

Result<core::Node*> alterAutoIncrementForm(FuncConverterVisitor& v, my::AlterTableStmt* in,
                                           my::TableOption* o) {
  Arena& a = v.A();
  const core::TableName* t = in->Table;
  switch (v.Target().AlterAutoIncrement) {
    case AlterAutoIncrementForm::IdentityCall: {
      auto* call = a.New<my::CallStmt>();
      core::ExprNode* schema = alterCall(a, "", "SYS_CONTEXT",
                                         {common::convert::NewStringLiteral(a, "USERENV"),
                                          common::convert::NewStringLiteral(a, "CURRENT_SCHEMA")});
      call->Procedure = static_cast<my::FuncCallExpr*>(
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
      auto* seqExpr = a.New<ora::TableNameExpr>();
      seqExpr->Name = seq;
      auto* setval = a.New<ora::FuncCallExpr>();
      setval->Tp = ora::FuncCallExprTypeGeneric;
      setval->FnName = common::NewCIStr(a, "setval");
      setval->Args.push_back(a, seqExpr);
      setval->Args.push_back(a, alterAutoIncrementValue(a, o));
      setval->Args.push_back(
          a, common::ast::NewValueExpr(a, common::valueop::Value(false), "utf8mb4", "utf8mb4_bin"));
      auto* fields = a.New<ora::FieldList>();
      fields->Fields.push_back(a, OraField(a, setval, {}));
      return OraSelect(a, fields, nullptr);
    }
    case AlterAutoIncrementForm::Refused:
      break;
  }
  return std::unexpected(alterRefused(kNoAutoIncrement));
}

// CHARSET, AUTO_INCREMENT and COMMENT as the first option.
Result<core::Node*> alterTableOptionForm(FuncConverterVisitor& v, my::AlterTableStmt* in,
                                         bool& general) {
  my::AlterTableSpec* first = in->Specs[0];
  if (first->Options.empty() || first->Options[0] == nullptr) {
    return std::unexpected(alterRefused(kNoOptions));
  }
  if (alterOwnStatementOption(first) && in->Specs.size() > 1) {
    return std::unexpected(alterRefused(kSeveralActions));
  }
  // CHARSET and COMMENT alone, with the other options of their action, take
  // the table options' general form.
  if (first->Options[0]->Tp != my::TableOptionAutoIncrement) {
    general = true;
    return nullptr;
  }
  if (first->Options.size() > 1) return std::unexpected(alterRefused(kSeveralActions));
  return alterAutoIncrementForm(v, in, first->Options[0]);
}

// ADD INDEX as CREATE INDEX, named as on CREATE TABLE when unnamed.
core::Node* alterAddIndexForm(FuncConverterVisitor& v, my::AlterTableStmt* in, my::Constraint* c) {
  Arena& a = v.A();
  ProcessConstraintName(v, c, in->Table->Name.RealString());
  auto* out = a.New<my::CreateIndexStmt>();
  out->IndexName = common::NewCIStrPro(a, c->Name, false);
  out->KeyType = my::IndexKeyTypeNone;
  out->Table = in->Table;
  out->IndexPartSpecifications = c->Keys;
  return out;
}

// DROP PRIMARY KEY of one or two actions; a following ADD PRIMARY KEY runs
// as a statement of its own.
void alterDropPrimaryKeyForm(FuncConverterVisitor& v, my::AlterTableStmt* in) {
  if (in->Specs.size() > 2) return;
  Arena& a = v.A();
  my::AlterTableSpec* first = in->Specs[0];
  my::AlterTableSpec* second = in->Specs.size() == 2 ? in->Specs[1] : nullptr;
  const bool addsConstraint = second != nullptr && second->Tp == my::AlterTableAddConstraint &&
                              second->Constraint != nullptr;
  if (v.Target().DropPrimaryKeyByName) {
    const std::string_view name =
        common::NewCIStr(a, std::string(in->Table->Name.O).append("_pkey")).O;
    first->Tp = my::AlterTableDropCheck;
    first->Constraint = a.New<my::Constraint>();
    first->Constraint->Name = name;
    if (addsConstraint) {
      in->IfDisassembly = true;
      if (second->Constraint->Tp == my::ConstraintPrimaryKey) second->Constraint->Name = name;
    }
    return;
  }
  if (addsConstraint) {
    in->IfDisassembly = true;
    in->IfExecImmediate = true;
  }
}

// ADD PARTITION of a MySQL text without parentheses: one definition.
Result<core::Node*> alterAddPartitionForm(FuncConverterVisitor& v, my::AlterTableStmt* in) {
  my::AlterTableSpec* first = in->Specs[0];
  if (first->PartDefinitions.size() != 1 || first->PartDefinitions[0] == nullptr) {
    return std::unexpected(alterRefused(kSeveralAddedPartitions));
  }
  first->IsGuassDb = true;
  first->PartDefinitionsPresent = true;
  QUORIN_TRY(my::PartitionDefinition * def, ConvPartitionDefinition(v, first->PartDefinitions[0]));
  def->IsGuassdb = true;
  first->PartDefinitions[0] = def;
  return in;
}

Result<core::Node*> alterOtherTargets(FuncConverterVisitor& v, my::AlterTableStmt* in) {
  const Mysql2OraRow& row = v.Target();
  my::AlterTableSpec* first = in->Specs[0];
  if (in->IfExists) {
    if (row.AlterIfExists != AlterIfExistsForm::ColumnActionsOnly ||
        !alterIfExistsKind(first->Tp)) {
      return std::unexpected(alterRefused(kIfExists));
    }
    for (my::AlterTableSpec* s : in->Specs) s->AlterTableIfExists = true;
  }
  // The forms of the first action make one statement of it; no other action
  // may go unprinted. Later table options join the general form.
  if (in->Specs.size() > 1) {
    for (std::size_t i = 0; i < in->Specs.size(); i++) {
      const my::AlterTableSpec* s = in->Specs[i];
      if (i > 0 && s->Tp == my::AlterTableOption) continue;
      if (alterOwnStatementAction(v, s)) return std::unexpected(alterRefused(kSeveralActions));
    }
  }
  Arena& a = v.A();
  switch (first->Tp) {
    case my::AlterTableOption: {
      bool general = false;
      QUORIN_TRY(core::Node * n, alterTableOptionForm(v, in, general));
      if (!general) return n;
      break;
    }
    case my::AlterTableAddConstraint:
      if (alterIsIndexConstraint(first->Constraint))
        return alterAddIndexForm(v, in, first->Constraint);
      break;
    case my::AlterTableDropPrimaryKey:
      alterDropPrimaryKeyForm(v, in);
      break;
    case my::AlterTableDropIndex: {
      auto* out = a.New<my::DropIndexStmt>();
      out->Schema = in->Table->Schema();
      out->IndexName = common::NewCIStrPro(a, first->Name, false);
      return out;
    }
    case my::AlterTableRenameIndex: {
      auto* out = a.New<my::AlterIndexStmt>();
      out->Schema = in->Table->Schema();
      out->OldIndexName = common::NewCIStrPro(a, first->FromKey.O, false);
      out->NewIndexName = common::NewCIStrPro(a, first->ToKey.O, false);
      return out;
    }
    case my::AlterTableAddPartitions:
      if (row.AddPartitionUnparenthesized) return alterAddPartitionForm(v, in);
      break;
    case my::AlterTableDropPartition:
      return v.InitConvHandle->AlterTableDropPartition(v, in);
    case my::AlterTableTruncatePartition:
      return v.InitConvHandle->AlterTableTruncatePartition(v, in);
    case my::AlterTableMoveTablespace:
      if (!row.MoveTablespaceAsReplaceSql) return std::unexpected(alterRefused(kMoveTablespace));
      v.ConvertCtx.UseGlobalReplaceSql = true;
      return nullptr;
    default:
      break;
  }
  // Table options of the general form: the storage options go, a COMMENT
  // becomes COMMENT ON TABLE after the statement.
  my::CommentStmt* comment = nullptr;
  bool dropped = false;
  core::List<my::AlterTableSpec*> specs;
  for (my::AlterTableSpec* s : in->Specs) {
    if (s->Tp != my::AlterTableOption) {
      specs.push_back(a, s);
      continue;
    }
    for (my::TableOption* o : s->Options) {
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
  QUORIN_TRY(my::AlterTableStmt * out, ConvAlterTableStmt(v, in));
  if (row.AlterOneActionOnly && out->Specs.size() > 1 && !out->IfDisassembly) {
    return std::unexpected(alterRefused(kSeveralActions));
  }
  if (comment != nullptr) out->Comment.push_back(a, comment);
  return out;
}

}  // namespace

AlterOptionUse AlterTableOptionUse(int64_t optionKind) {
  switch (optionKind) {
    case my::TableOptionEngine:
    case my::TableOptionCharset:
    case my::TableOptionCollate:
    case my::TableOptionDelayKeyWrite:
    case my::TableOptionRowFormat:
    case my::TableOptionCheckSum:
    case my::TableOptionNone:
      return AlterOptionUse::Dropped;
    case my::TableOptionComment:
      return AlterOptionUse::Comment;
    case my::TableOptionAutoIncrement:
      return AlterOptionUse::AutoIncrement;
    default:
      return AlterOptionUse::Refused;
  }
}

Error AlterTableOptionRefused() { return alterRefused(kAlterOptionRefused); }

Result<core::Node*> OraAlterTableStmtHandler(FuncConverterVisitor& v, my::AlterTableStmt* in) {
  if (in == nullptr || in->Table == nullptr || in->Specs.empty()) {
    return std::unexpected(alterRefused(kNoActions));
  }
  for (my::AlterTableSpec* s : in->Specs) {
    if (s == nullptr) return std::unexpected(alterRefused(kNoActions));
  }
  const Mysql2OraRow& row = v.Target();
  v.RemoveColumnsDoubleQuoted =
      row.RemovesDoubleQuotedNames && common::ConfigOf(v.DbTxHandler)->RemoveDoubleQuoted();
  if (row.DdlTypeLengthsScaled) {
    myvisitor::DateTypeExtendVisitor lengths(row, v.DbTxHandler);
    (void)in->Accept(lengths);
    if (lengths.Err) return std::unexpected(lengths.Err);
  }
  if (!row.AlterActionsInBlock) return alterOtherTargets(v, in);
  return DmAlterTableBlock(v, in);
}

Result<my::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v, my::AlterTableStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<my::AlterTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  out->IfExists = in->IfExists;
  v.TableName = out->Table;
  QUORIN_TRY(out->Comment, ConvAlterTableComment(v, in));
  out->Specs.reserve(a, static_cast<uint32_t>(in->Specs.size()));
  for (my::AlterTableSpec* s : in->Specs) {
    if (s == nullptr) return std::unexpected(alterRefused(kNoActions));
    v.InitConvHandle->AlterTableModifyColumn(v, s);
    s->AlterTableIfExists = in->IfExists;
    QUORIN_TRY(my::AlterTableSpec * spec, ConvAlterTableSpec(v, s));
    out->Specs.push_back(a, spec);
  }
  out->IfDisassembly = in->IfDisassembly;
  out->IfExecImmediate = in->IfExecImmediate;
  return out;
}

Result<my::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v, my::AlterTableSpec* in) {
  Arena& a = v.A();
  auto* out = a.New<my::AlterTableSpec>();
  out->IfExists = in->IfExists;
  out->IfNotExists = in->IfNotExists && in->Tp != my::AlterTableAddColumns;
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
  if (in->Tp == my::AlterTableAddColumns &&
      v.Target().AutoIncrementColumns != AutoIncrementForm::Kept) {
    for (const my::ColumnDef* c : in->NewColumns) {
      if (alterHasAutoIncrement(c)) return std::unexpected(alterRefused(kAddedAutoIncrement));
    }
  }
  out->NewColumns.reserve(a, static_cast<uint32_t>(in->NewColumns.size()));
  for (my::ColumnDef* c : in->NewColumns) {
    QUORIN_TRY(my::ColumnDef * col, ConvColumnDef(v, c));
    out->NewColumns.push_back(a, col);
  }
  if (in->Tp == my::AlterTableAddColumns && !in->NewConstraints.empty()) {
    return std::unexpected(alterRefused(kAddColumnConstraints));
  }
  QUORIN_TRY(out->NewConstraints, ConvNewConstraints(v, in->NewConstraints));
  out->OldColumnName = ConvColumnName(v, in->OldColumnName);
  out->NewColumnName = ConvColumnName(v, in->NewColumnName);
  if (in->Position != nullptr) {
    out->Position = a.New<my::ColumnPosition>();
    out->Position->Tp = in->Position->Tp;
    out->Position->RelativeColumn = ConvColumnName(v, in->Position->RelativeColumn);
  }
  out->Comment = in->Comment;
  out->Options = in->Options;
  if (in->Partition != nullptr) {
    QUORIN_TRY(core::Node * p, v.InitConvHandle->AlterStatementConvPartition(v, in->Partition));
    out->Partition = static_cast<my::PartitionOptions*>(p);
  }
  for (const common::CIStrPro& p : in->PartitionNames) out->PartitionNames.push_back(a, p);
  // The added partitions: without them ADD PARTITION prints nothing to add.
  out->PartDefinitionsPresent = in->PartDefinitionsPresent || !in->PartDefinitions.empty();
  for (my::PartitionDefinition* d : in->PartDefinitions) {
    QUORIN_TRY(my::PartitionDefinition * def, ConvPartitionDefinition(v, d));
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

Result<my::AlterTableStmt*> ShallowCopyAlterTableSpec(FuncConverterVisitor& v,
                                                      my::AlterTableStmt* in,
                                                      std::ptrdiff_t index) {
  if (in == nullptr) return std::unexpected(UnexpectedErr("入参 originalStmt 是 nil"));
  if (index < 0 || static_cast<std::size_t>(index) >= in->Specs.size()) {
    return std::unexpected(UnexpectedErr("specIndex is out of bounds"));
  }
  Arena& a = v.A();
  auto* out = a.New<my::AlterTableStmt>();
  out->Table = in->Table;
  out->IfExists = in->IfExists;
  out->Comment = in->Comment;
  out->TableHints = in->TableHints;
  out->Specs.push_back(a, in->Specs[static_cast<std::size_t>(index)]);
  return out;
}

Result<core::Node*> BvOraAlterTableDropPartitionHandler(FuncConverterVisitor& v,
                                                        core::StmtNode* stmt) {
  auto* in = static_cast<my::AlterTableStmt*>(stmt);
  QUORIN_TRY(my::AlterTableStmt * out, ConvAlterTableStmt(v, in));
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
  auto* in = static_cast<my::AlterTableStmt*>(stmt);
  const my::AlterTableSpec* first = in->Specs[0];
  // Without names (TRUNCATE PARTITION ALL among them) there is nothing to
  // print in the per-partition form.
  if (first->PartitionNames.empty()) return std::unexpected(alterRefused(kNoTruncatedPartition));
  Arena& a = v.A();
  auto* out = a.New<my::TruncateTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  for (const common::CIStrPro& p : first->PartitionNames) {
    auto* t = a.New<core::TableName>();
    t->Name = common::NewCIStrPro(a, p.O, false);
    out->Table->MutableTableList(a).push_back(a, t);
  }
  return out;
}

void BvOraAlterTableModifyColumnHandler(FuncConverterVisitor& v, core::Node* n) {
  auto* s = static_cast<my::AlterTableSpec*>(n);
  if (s->Tp != my::AlterTableModifyColumn && s->Tp != my::AlterTableChangeColumn) return;
  switch (v.Target().ModifyColumns) {
    case ModifyColumnForm::AlterColumnActions:
      s->Tp = my::AlterTableModifyColumnGaussDBOracle;
      break;
    case ModifyColumnForm::ModifyClause:
      s->Tp = my::AlterTableModifyColumnOracle;
      break;
    case ModifyColumnForm::AsWritten:
      break;
  }
}

Result<core::Node*> BvOraAlterStatementConvPartitionHandler(FuncConverterVisitor& v,
                                                            core::Node* partition) {
  QUORIN_TRY(my::PartitionOptions * p,
             ConvPartition(v, static_cast<my::PartitionOptions*>(partition)));
  return p;
}

Status BvOraConstraintTypeCheckHandler(FuncConverterVisitor&, int64_t specKind) {
  if (specKind == my::AlterTableDropUniqueKey) return alterRefused(kDropUnique);
  return Status();
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
