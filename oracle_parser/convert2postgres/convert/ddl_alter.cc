// ALTER TABLE and RENAME; dropping or truncating partitions drops or
// truncates the partitions' own tables.
#include <cstdint>
#include <string>

#include "common/errors/propagate.h"
#include "oracle_parser/convert2postgres/convert/ddl.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

Error alterActionNotSupported(int64_t code) {
  std::string d("不支持转换 ALTER TABLE 的此操作: AlterTableType(");
  d.append(std::to_string(code)).append(")");
  return NotSupport(std::move(d));
}

// The options an ALTER COLUMN action can print.
bool modifiableOption(const oracle::ColumnOption* o) {
  return o == nullptr || o->Tp == oracle::ColumnOptionNoOption ||
         o->Tp == oracle::ColumnOptionNotNull || o->Tp == oracle::ColumnOptionDefaultValue ||
         o->Tp == oracle::ColumnOptionNull;
}

bool hasPosition(const oracle::AlterTableSpec& s) {
  return s.Position != nullptr && s.Position->Tp != oracle::ColumnPositionNone;
}

// Whether the action has a PostgreSQL form here: the kinds printed as
// PostgreSQL, without what this tree does not print.
Status checkPgAlterAction(const oracle::AlterTableSpec& s) {
  switch (s.Tp) {
    case oracle::AlterTableAddColumns:
      if (hasPosition(s) || !s.NewConstraints.empty()) break;
      return Status();
    case oracle::AlterTableModifyColumn:
      if (hasPosition(s) || !s.NewConstraints.empty()) break;
      for (const oracle::ColumnDef* c : s.NewColumns) {
        if (c == nullptr) continue;
        for (const oracle::ColumnOption* o : c->Options) {
          if (!modifiableOption(o)) return NotSupport("不支持 ColumnOption！");
        }
      }
      return Status();
    case oracle::AlterTableAddConstraint:
    case oracle::AlterTableDropColumn:
    case oracle::AlterTableRenameColumn:
    case oracle::AlterTableRenameTable:
    case oracle::AlterTableDropCheck:
      return Status();
    default:
      break;
  }
  return alterActionNotSupported(s.Tp);
}

// The partition names of the first action, or a refusal for none.
Result<oracle::AlterTableSpec*> firstPartitionAction(oracle::AlterTableStmt* in) {
  if (in == nullptr || in->Table == nullptr || in->Specs.empty() || in->Specs[0] == nullptr) {
    return fail<oracle::AlterTableSpec>(NotSupport("AlterTableStmt"));
  }
  return in->Specs[0];
}

}  // namespace

// ---- strategies ----

Status PgConstraintTypeCheckHandler(FuncConverterVisitor&, int64_t action) {
  if (action == oracle::AlterTableDropPrimaryKey) {
    return NotSupport("不支持转换 ALTER TABLE table_name DROP PRIMARY KEY 语句");
  }
  if (action == oracle::AlterTableDropUniqueKey) {
    return NotSupport("不支持转换 ALTER TABLE table_name DROP UNIQUE 语句");
  }
  return Status();
}

Result<pg::PartitionOptions*> PgAlterStatementConvPartitionHandler(FuncConverterVisitor&,
                                                                   oracle::AlterTableSpec*) {
  return fail<pg::PartitionOptions>(NotSupport("在 ALTER...MODIFY 语句中不允许对分区表进行修改"));
}

// ---- statements ----

Result<pg::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v,
                                               oracle::AlterTableStmt* in) {
  if (in == nullptr || in->Table == nullptr)
    return fail<pg::AlterTableStmt>(NotSupport("AlterTableStmt"));
  auto* out = v.A().New<pg::AlterTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  out->Specs.reserve(v.A(), static_cast<uint32_t>(in->Specs.size()));
  for (std::size_t i = 0; i < in->Specs.size(); i++) {
    QUORIN_TRY(pg::AlterTableSpec * s, ConvAlterTableSpec(v, in->Specs[i]));
    out->Specs.push_back(v.A(), s);
  }
  return out;
}

Result<pg::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v,
                                               oracle::AlterTableSpec* in) {
  if (in == nullptr) return fail<pg::AlterTableSpec>(NotSupport("AlterTableSpec"));
  Arena& a = v.A();
  auto* out = a.New<pg::AlterTableSpec>();
  out->IfExists = in->IfExists;
  out->IfNotExists = in->IfNotExists;
  out->OnAllPartitions = in->OnAllPartitions;
  QUORIN_PASS(DdlHandleOf(v).ConstraintTypeCheck(v, in->Tp));
  if (in->Partition != nullptr) {
    QUORIN_TRY(out->Partition, DdlHandleOf(v).AlterStatementConvPartition(v, in));
  }
  QUORIN_PASS(checkPgAlterAction(*in));
  out->Tp = static_cast<pg::AlterTableType>(in->Tp);
  out->Name = in->Name;
  out->IndexName = in->IndexName;
  if (in->Constraint != nullptr) {
    QUORIN_TRY(out->Constraint, ConvConstraint(v, in->Constraint));
  }
  QUORIN_TRY(out->NewTable, ConvTableName(v, in->NewTable));
  for (oracle::ColumnDef* c : in->NewColumns) {
    QUORIN_TRY(pg::ColumnDef * col, ConvColumnDef(v, c));
    out->NewColumns.push_back(a, col);
  }
  out->OldColumnName = ConvColumnName(v, in->OldColumnName);
  out->NewColumnName = ConvColumnName(v, in->NewColumnName);
  if (in->Position != nullptr) {
    out->Position = a.New<pg::ColumnPosition>();
    out->Position->Tp = static_cast<pg::ColumnPositionType>(in->Position->Tp);
    out->Position->RelativeColumn = ConvColumnName(v, in->Position->RelativeColumn);
  }
  out->Comment = in->Comment;
  out->PartitionNames = in->PartitionNames;
  out->Num = in->Num;
  out->Writeable = in->Writeable;
  return out;
}

pg::AlterTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v, oracle::RenameTableStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<pg::AlterTableStmt>();
  out->Table = a.New<core::TableName>();
  out->Table->Name = in->OldName;
  auto* spec = a.New<pg::AlterTableSpec>();
  spec->Tp = pg::AlterTableRenameTable;
  spec->NewTable = a.New<core::TableName>();
  spec->NewTable->Name = in->NewName;
  out->Specs.push_back(a, spec);
  return out;
}

Result<pg::DropTableStmt*> ConvAlterTableDropPartitionStmt(FuncConverterVisitor& v,
                                                           oracle::AlterTableStmt* in) {
  QUORIN_TRY(oracle::AlterTableSpec * first, firstPartitionAction(in));
  // One DROP TABLE drops one partition's table.
  if (first->PartitionNames.size() != 1) {
    return fail<pg::DropTableStmt>(NotSupport("不支持一次删除多个分区"));
  }
  auto* out = v.A().New<pg::DropTableStmt>();
  out->IfExists = first->IfExists;
  out->Table = PartitionTable(v, *in->Table, first->PartitionNames[0]);
  return out;
}

Result<pg::TruncateTableStmt*> ConvAlterTableTruncatePartitionStmt(FuncConverterVisitor& v,
                                                                   oracle::AlterTableStmt* in) {
  QUORIN_TRY(oracle::AlterTableSpec * first, firstPartitionAction(in));
  auto* out = v.A().New<pg::TruncateTableStmt>();
  // All partitions: the table itself.
  if (first->OnAllPartitions) {
    QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
    return out;
  }
  if (first->PartitionNames.empty()) return fail<pg::TruncateTableStmt>(NotSupport("分区定义子句"));
  out->Table = v.A().New<core::TableName>();
  for (const common::CIStrPro& p : first->PartitionNames) {
    out->Table->TableList.push_back(v.A(), PartitionTable(v, *in->Table, p));
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
