// ALTER TABLE, RENAME and COMMENT ON TABLE.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/cistr.h"
#include "common/rewrite/metas_base.h"
#include "family/to_mysql/shared.h"
#include "oracle_parser/convert2mysql/convert/ddl.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kMyNoDropConstraint =
    "不支持将 ALTER TABLE table_name DROP CONSTRAINT子句进行转换,建议：若需删除表中的约束（如主键、"
    "外键、唯一约束等），可先查询目标约束的名称及类型，再根据数据库类型使用原生语法删除.";
constexpr std::string_view kMyNoDropUnique =
    "不支持将 ALTER TABLE table_name DROP UNIQUE "
    "子句进行转换,建议：若需删除表中的唯一约束，可先查询"
    "约束名称，再通过删除约束的方式实现.";
constexpr std::string_view kMyNoRenameConstraint =
    "不支持将表 tableName 中的约束 old_name 重命名为 new_name";
constexpr std::string_view kMyModifyWithoutType =
    "不支持转换不带列类型的 ALTER TABLE MODIFY,建议：写出列的完整定义，例如 MODIFY (c VARCHAR2(20) "
    "NULL).";
constexpr std::string_view kMyTableCommentOnly =
    "目前仅支持转换表注释子句,"
    "建议：若需转换其他类型的注释（如列注释、视图注释等），可先单独处理表注释"
    "部分，其他类型注释可通过数据库支持的原生语法手动添加或修改，确保注释信息完整保留.";

// MODIFY c GENERATED ... AS IDENTITY (START WITH LIMIT VALUE), and nothing
// else: the identity restarts after the largest key the column holds.
bool restartsAfterLargest(const oracle::AlterTableSpec* in) {
  // Exactly one column is required because the caller replaces the whole action by one table
  // option, and a second column would be lost.
  if (in->Tp != oracle::AlterTableModifyColumn || in->NewColumns.size() != 1) return false;
  const oracle::ColumnDef* c = in->NewColumns[0];
  // A column written with its type is a full definition and goes the ordinary MODIFY way.
  if (c == nullptr || c->Tp != nullptr || c->Options.size() != 1 || c->Options[0] == nullptr) {
    return false;
  }
  const oracle::ColumnOption* o = c->Options[0];
  if (o->Tp != oracle::ColumnOptionGeneratedAlways &&
      o->Tp != oracle::ColumnOptionGeneratedByDefault &&
      o->Tp != oracle::ColumnOptionGeneratedByDefaultOnNull) {
    return false;
  }
  // With a further option such as INCREMENT BY the answer is false, and ConvAlterTableSpec then
  // refuses the action as a MODIFY without a type.
  return o->IdentityOptions.size() == 1 && o->IdentityOptions[0] != nullptr &&
         o->IdentityOptions[0]->Tp == oracle::SequenceStartWithLimitValue;
}

// A table name of the written text only, not double-quoted.
core::TableName* myPlainTableName(Arena& a, const common::CIStrPro& name) {
  auto* out = a.New<core::TableName>();
  out->Name = common::NewCIStrPro(a, name.O, false);
  return out;
}

constexpr std::string_view kMyPartitionActionAlone =
    "不支持在一条 ALTER TABLE 中把分区操作与其他操作放在一起（目标库只接受单独成句的分区操作）,"
    "建议：把分区操作拆成单独的 ALTER TABLE 语句.";

// Tested on converted actions. A partition action missing from this list would slip past the check
// in ConvAlterTableStmt and be combined with others.
bool isPartitionAction(mysql_out::AlterTableType t) {
  switch (t) {
    case mysql_out::AlterTableAddPartitions:
    case mysql_out::AlterTableAddLastPartition:
    case mysql_out::AlterTableCheckPartitions:
    case mysql_out::AlterTableCoalescePartitions:
    case mysql_out::AlterTableDiscardPartitionTablespace:
    case mysql_out::AlterTableDropFirstPartition:
    case mysql_out::AlterTableDropPartition:
    case mysql_out::AlterTableExchangePartition:
    case mysql_out::AlterTableImportPartitionTablespace:
    case mysql_out::AlterTableOptimizePartition:
    case mysql_out::AlterTablePartition:
    case mysql_out::AlterTablePartitionAttributes:
    case mysql_out::AlterTablePartitionOptions:
    case mysql_out::AlterTableRebuildPartition:
    case mysql_out::AlterTableRemovePartitioning:
    case mysql_out::AlterTableReorganizeFirstPartition:
    case mysql_out::AlterTableReorganizeLastPartition:
    case mysql_out::AlterTableReorganizePartition:
    case mysql_out::AlterTableRepairPartition:
    case mysql_out::AlterTableTruncatePartition:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- strategies ----

Status TdMysql57ConstraintTypeCheckHandler(FuncConverterVisitor&, int64_t action) {
  // Oracle's DROP CONSTRAINT gives just a name, while MySQL 5.7 drops a primary key, a foreign key
  // and an index each by a clause of its own, so the kind would have to be known.
  if (action == oracle::AlterTableDropCheck) return NotSupport(std::string(kMyNoDropConstraint));
  if (action == oracle::AlterTableDropUniqueKey) return NotSupport(std::string(kMyNoDropUnique));
  return Status();
}

// ---- statements ----

Result<mysql_out::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v,
                                                      oracle::AlterTableStmt* in) {
  // A missing statement or table is an error here, not an absent result.
  if (in == nullptr || in->Table == nullptr) return std::unexpected(NotSupport("AlterTableStmt"));
  auto* out = v.A().New<mysql_out::AlterTableStmt>();
  out->Table = ConvTableName(v, in->Table);
  // Just a starting size: splitting an ADD below can produce more actions than the input had.
  out->Specs.reserve(v.A(), static_cast<uint32_t>(in->Specs.size()));
  Arena& a = v.A();
  // Any ALTER TABLE drops the record, even one that touches no key, so that a later upsert does
  // not rely on keys that may have changed.
  ForgetUniqueKeys(v, *in->Table);
  // Before the actions, for a REFERENCES of the table to itself among them.
  for (const oracle::AlterTableSpec* s : in->Specs) {
    // Null entries are skipped in this pass but not accepted: ConvAlterTableSpec refuses them in
    // the next loop.
    if (s == nullptr) continue;
    if (s->Tp == oracle::AlterTableAddConstraint && s->Constraint != nullptr) {
      // RecordDeclaredKey takes a list, so the single constraint is wrapped in one. Passing false
      // for replace keeps a primary key recorded earlier when the added constraint is of another
      // kind.
      core::List<oracle::Constraint*> one;
      one.push_back(a, s->Constraint);
      RecordDeclaredKey(v, *in->Table, one, {}, false);
    } else if (s->Tp == oracle::AlterTableAddColumns) {
      RecordDeclaredKey(v, *in->Table, s->NewConstraints, {}, false);
    }
  }
  for (oracle::AlterTableSpec* s : in->Specs) {
    QUORIN_TRY(mysql_out::AlterTableSpec * spec, ConvAlterTableSpec(v, s));
    // Every action other than an ADD carrying constraints goes out as one action, unchanged.
    if (spec->Tp != mysql_out::AlterTableAddColumns || spec->NewConstraints.empty()) {
      out->Specs.push_back(a, spec);
      continue;
    }
    // ADD (columns, constraints): the targets add a constraint by ADD
    // CONSTRAINT, one each.
    if (!spec->NewColumns.empty()) {
      // The columns go into a copy so that the constraint list of spec stays whole for the loop
      // below. ADD (a, b, constraint c1, constraint c2) gives three actions: the two columns, then
      // c1, then c2. The columns come first because the constraints may name them.
      auto* columns = a.New<mysql_out::AlterTableSpec>(*spec);
      columns->NewConstraints = {};
      out->Specs.push_back(a, columns);
    }
    for (mysql_out::Constraint* c : spec->NewConstraints) {
      auto* add = a.New<mysql_out::AlterTableSpec>();
      add->Tp = mysql_out::AlterTableAddConstraint;
      add->Constraint = c;
      out->Specs.push_back(a, add);
    }
  }
  // The targets take a partition action only as the statement's one action.
  if (out->Specs.size() > 1 && !v.Target().NoPartitions) {
    for (const mysql_out::AlterTableSpec* spec : out->Specs) {
      if (spec != nullptr && isPartitionAction(spec->Tp)) {
        return std::unexpected(NotSupport(std::string(kMyPartitionActionAlone)));
      }
    }
  }
  return out;
}

// Converts one action. Refusals that depend on the action's kind come first, then the identity
// restart, then the field-by-field copy. Success never yields null, which lets ConvAlterTableStmt
// read the result's kind without a test.
Result<mysql_out::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v,
                                                      oracle::AlterTableSpec* in) {
  if (in == nullptr) return std::unexpected(NotSupport("AlterTableSpec"));
  QUORIN_PASS(DdlHandleOf(v).ConstraintTypeCheck(v, in->Tp));
  if (in->Tp == oracle::AlterTableRenameConstraint) {
    return std::unexpected(NotSupport(std::string(kMyNoRenameConstraint)));
  }
  // The Oracle-only actions (MOVE TABLESPACE ...) have no form on the targets.
  if (static_cast<int64_t>(in->Tp) > static_cast<int64_t>(mysql_out::AlterTableRemoveTTL)) {
    std::string d("不支持转换 ALTER TABLE 的此操作: AlterTableType(");
    d.append(std::to_string(in->Tp)).append(")");
    return std::unexpected(NotSupport(std::move(d)));
  }
  Arena& a = v.A();
  auto* out = a.New<mysql_out::AlterTableSpec>();
  // Has to stand before the column loop, which would refuse this form for having no column type.
  if (restartsAfterLargest(in)) {
    // The AUTO_INCREMENT column of the converted identity: a counter set
    // at or below the largest key moves to the key after it.
    if (!v.Target().IdentityAsAutoIncrement) {
      return std::unexpected(NotSupport(std::string(kMyNoIdentity)));
    }
    auto* opt = a.New<mysql_out::TableOption>();
    opt->Tp = mysql_out::TableOptionAutoIncrement;
    // No lookup of the largest key is needed: with keys up to 41, setting the counter to 1 makes
    // the next key 42.
    opt->UintValue = 1;
    out->Tp = mysql_out::AlterTableOption;
    out->Options.push_back(a, opt);
    return out;
  }
  out->IfExists = in->IfExists;
  out->IfNotExists = in->IfNotExists;
  out->OnAllPartitions = in->OnAllPartitions;
  // The cast is valid because larger values were refused above.
  out->Tp = static_cast<mysql_out::AlterTableType>(in->Tp);
  out->Name = in->Name;
  out->IndexName = in->IndexName;
  if (in->Constraint != nullptr) {
    QUORIN_TRY(out->Constraint, ConvConstraint(v, in->Constraint));
  }
  out->NewTable = ConvTableName(v, in->NewTable);
  out->NewColumns.reserve(a, static_cast<uint32_t>(in->NewColumns.size()));
  for (oracle::ColumnDef* c : in->NewColumns) {
    // The targets change a column only by its whole definition.
    if (in->Tp == oracle::AlterTableModifyColumn && c != nullptr && c->Tp == nullptr) {
      return std::unexpected(NotSupport(std::string(kMyModifyWithoutType)));
    }
    QUORIN_TRY(mysql_out::ColumnDef * col, ConvColumnDef(v, c));
    out->NewColumns.push_back(a, col);
  }
  // Kept together with the columns at this stage; ConvAlterTableStmt splits them into separate
  // actions.
  QUORIN_TRY(out->NewConstraints, ConvNewConstraints(v, in->NewConstraints));
  out->OldColumnName = ConvColumnName(v, in->OldColumnName);
  out->NewColumnName = ConvColumnName(v, in->NewColumnName);
  if (in->Position != nullptr) {
    out->Position = a.New<mysql_out::ColumnPosition>();
    out->Position->Tp = static_cast<mysql_out::ColumnPositionType>(in->Position->Tp);
    out->Position->RelativeColumn = ConvColumnName(v, in->Position->RelativeColumn);
  }
  out->Comment = in->Comment;
  // Rebuilt from the written spelling and marked as not double-quoted, the same treatment
  // myPlainTableName gives to table names.
  for (const common::CIStrPro& p : in->PartitionNames) {
    out->PartitionNames.push_back(a, common::NewCIStrPro(a, p.O, false));
  }
  QUORIN_TRY(out->Partition, ConvPartition(v, in->Partition));
  for (oracle::PartitionDefinition* d : in->PartDefinitions) {
    QUORIN_TRY(mysql_out::PartitionDefinition * def, ConvPartitionDefinition(v, d));
    out->PartDefinitions.push_back(a, def);
  }
  out->PartDefinitionsPresent = in->PartDefinitionsPresent;
  out->WithValidation = in->WithValidation;
  out->Num = in->Num;
  out->Writeable = in->Writeable;
  return out;
}

// Besides building the statement, this updates what the converter remembers about both names, so
// statements have to be converted in script order.
mysql_out::RenameTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v,
                                                   oracle::RenameTableStmt* in) {
  // Moves a view's record to its new name, so that a later COMMENT ON TABLE with that name is
  // still recognised as a view's and refused.
  common::rewrite::RenameRecordedView(v.Target().Code, in->OldName, in->NewName, v.DbTxHandler);
  for (const common::CIStrPro* n : {&in->OldName, &in->NewName}) {
    // Passing nullopt forgets the unique keys. Both names are cleared: the old one no longer
    // exists, and the new one may hold keys of an earlier table. The schema is empty because
    // RENAME is given plain names.
    common::rewrite::RecordUniqueKeys(v.Target().Code, "", *n, std::nullopt, v.DbTxHandler);
  }
  Arena& a = v.A();
  auto* pair = a.New<mysql_out::TableToTable>();
  pair->OldTable = myPlainTableName(a, in->OldName);
  pair->NewTable = myPlainTableName(a, in->NewName);
  auto* out = a.New<mysql_out::RenameTableStmt>();
  out->TableToTables.push_back(a, pair);
  return out;
}

// MySQL has no COMMENT ON, so the table comment becomes an ALTER TABLE that sets it.
Result<mysql_out::AlterTableStmt*> ConvCommentStmt(FuncConverterVisitor& v,
                                                   oracle::CommentStmt* in) {
  // Tested first, so a target without comments refuses the statement whatever object it names.
  if (v.Target().NoComments) {
    std::string d("在目标转换语句[");
    d.append(v.TargetDialect).append("]中不支持 COMMENT ON ！建议：去掉注释语句，另行记录注释.");
    return std::unexpected(NotSupport(std::move(d)));
  }
  // The cast gives null for a node that is not a table name, and the statement is then refused
  // with the same message as a view.
  auto* table = core::dyn_cast<oracle::TableNameExpr>(in->Node);
  // The targets comment on no view.
  if (table == nullptr || table->Name == nullptr ||
      common::rewrite::IsRecordedView(v.Target().Code, table->Name->Schema().L, table->Name->Name,
                                      v.DbTxHandler)) {
    return std::unexpected(NotSupport(std::string(kMyTableCommentOnly)));
  }
  return family::to_mysql::TableCommentAlter(v.A(), ConvTableName(v, table->Name), in->Comment);
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
