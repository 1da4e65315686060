// CALL, TRUNCATE, CREATE and ALTER INDEX, DROP TABLE and DROP INDEX, LOCK
// TABLE, COMMENT ON and RENAME TABLE.
#include <string>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/list.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/ddl_column.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

// A key part of an index. Oracle-family indexes have no prefix length: a
// prefix becomes the whole column, except under UNIQUE, where the whole
// column would let in rows the prefix refuses.
Result<mysql::IndexPartSpecification*> convKeyPart(FuncConverterVisitor& v,
                                                   mysql::IndexPartSpecification* in, bool unique) {
  if (in == nullptr) return nullptr;
  if (unique && in->Length > 0) {
    return std::unexpected(
        NotSupport("目标库不支持唯一索引的前缀长度，建议：去掉前缀长度或改用普通索引"));
  }
  auto* o = v.A().New<mysql::IndexPartSpecification>();
  o->Column = ConvColumnName(v, in->Column);
  o->Desc = in->Desc;
  QUORIN_TRY(o->Expr, ConvExprNode(v, in->Expr));
  return o;
}

}  // namespace

Result<core::Node*> ConvCallStmt(FuncConverterVisitor& v, mysql::CallStmt* in) {
  if (in->Procedure == nullptr) return std::unexpected(NotSupport("CallStmt.Procedure"));
  // A name the target reads bare as one identifier prints as written; any
  // other goes through the name writer, which quotes it.
  if (common::format::IsPlainOracleName(in->Procedure->FnName.O)) {
    in->Procedure->Tp = mysql::FuncCallExprTypeKeyword;
  }
  QUORIN_TRY(core::ExprNode * call, BvOraCommonHandler(v, in->Procedure));
  auto* out = v.A().New<oracle::CallStmt>();
  out->Procedure = static_cast<oracle::FuncCallExpr*>(call);
  return out;
}

Result<core::Node*> ConvTruncateTableStmt(FuncConverterVisitor& v, mysql::TruncateTableStmt* in) {
  auto* out = v.A().New<mysql::TruncateTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  return out;
}

void BvOraLoggingClauseHandler(FuncConverterVisitor& v, core::Node* in, core::Node* out) {
  auto* i = static_cast<mysql::CreateIndexStmt*>(in);
  auto* o = static_cast<mysql::CreateIndexStmt*>(out);
  o->KeyType = i->KeyType == mysql::IndexKeyTypeBitMap ? mysql::IndexKeyTypeNone : i->KeyType;
  if (o->IndexRelationClause == nullptr || !v.Target().IndexRelationKeysOnlyLocality) return;
  for (mysql::IndexRelationClauseKey& k : o->IndexRelationClause->IndexRelationClauseKeyOpt) {
    if (k != mysql::IndexRelationClauseKeyLocal && k != mysql::IndexRelationClauseKeyGlobal) {
      k = mysql::IndexRelationClauseKeyDefault;
    }
  }
}

void BvOraAlterIndexOptionHandler(FuncConverterVisitor&, core::Node*, core::Node*) {}

Result<core::Node*> ConvCreateIndexStmt(FuncConverterVisitor& v, mysql::CreateIndexStmt* in) {
  Arena& a = v.A();
  v.RemoveColumnsDoubleQuoted = RemovesColumnQuotes(v);
  auto* out = a.New<mysql::CreateIndexStmt>();
  out->IndexName = in->IndexName;
  out->Schema = in->Schema;
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  const bool unique = in->KeyType == mysql::IndexKeyTypeUnique;
  QUORIN_PASS(common::convert::ConvList(
      a, in->IndexPartSpecifications, out->IndexPartSpecifications,
      [&](mysql::IndexPartSpecification* k) { return convKeyPart(v, k, unique); }));
  out->IndexRelationClause = in->IndexRelationClause;
  v.InitConvHandle->LoggingClause(v, in, out);
  return out;
}

mysql::AlterIndexStmt* ConvAlterIndexStmt(FuncConverterVisitor& v, mysql::AlterIndexStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql::AlterIndexStmt>();
  out->Schema = in->Schema;
  out->OldIndexName = in->OldIndexName;
  out->NewIndexName = in->NewIndexName;
  out->AlterIndexOption = in->AlterIndexOption;
  v.InitConvHandle->AlterIndexOption(v, in, out);
  return out;
}

Result<core::Node*> ConvDropTableStmt(FuncConverterVisitor& v, mysql::DropTableStmt* in) {
  const Mysql2OraRow& row = v.Target();
  if (in->Tables.size() > 1 && !row.DropSeveralTablesKept) {
    return std::unexpected(NotSupport(
        common::strfmt::Sprintf("目标库[%s]多表删除不支持!建议：拆成多语句", v.TargetDialect)));
  }
  Arena& a = v.A();
  auto* out = a.New<mysql::DropTableStmt>();
  out->IsView = in->IsView;
  QUORIN_PASS(common::convert::ConvList(a, in->Tables, out->Tables,
                                        [&v](core::TableName* t) { return ConvTableName(v, t); }));
  if (in->IfExists) {
    switch (row.DropTableIfExists) {
      case DropIfExists::Kept:
        out->IfExists = true;
        break;
      case DropIfExists::Dropped:
        break;
      case DropIfExists::Refused:
        return std::unexpected(
            NotSupport(common::strfmt::Sprintf("IF EXISTS IN THE TARGET_DIALECT[%s] IS NOT SUPPORT "
                                               "!建议：去除IF EXISTS，先查询元数据判断是否存在",
                                               v.TargetDialect)));
    }
  }
  return out;
}

Result<core::Node*> ConvDropIndexStmt(FuncConverterVisitor& v, mysql::DropIndexStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql::DropIndexStmt>();
  out->Schema = in->Schema;
  out->IndexName = in->IndexName;
  out->IfExists = in->IfExists;
  if (!v.Target().DropIndexOfConstraintAsDropConstraint || in->Table == nullptr) return out;
  auto entity = EntityOf(v, common::ToLower(in->Table->Schema().O));
  // The table's constraints: an immutable snapshot of the registry's entry.
  auto cons = TableEntry(entity->ConstraintColumnMap, RegistryName(v, in->Table->Name));
  if (cons == nullptr) return out;
  const std::string index = RegistryName(v, in->IndexName);
  for (const auto& [name, cols] : *cons) {
    if (name != index) continue;
    auto* c = a.New<mysql::Constraint>();
    c->Name = a.CopyText(name);
    auto* spec = a.New<mysql::AlterTableSpec>();
    spec->Tp = mysql::AlterTableDropCheck;
    spec->IfExists = in->IfExists;
    spec->Constraint = c;
    auto* alter = a.New<mysql::AlterTableStmt>();
    QUORIN_TRY(alter->Table, ConvTableName(v, in->Table));
    alter->Specs.push_back(a, spec);
    return alter;
  }
  return out;
}

Result<core::Node*> ConvLockTableStmt(FuncConverterVisitor& v, mysql::LockTableStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<mysql::LockTableStmt>();
  QUORIN_PASS(common::convert::ConvList(a, in->LockTables, out->LockTables,
                                        [&](mysql::LockTable* l) -> Result<mysql::LockTable*> {
                                          if (l == nullptr) return nullptr;
                                          auto* o = a.New<mysql::LockTable>();
                                          QUORIN_TRY(o->Table, ConvTableName(v, l->Table));
                                          return o;
                                        }));
  out->Mode = in->Mode;
  const auto wait =
      in->WaitOrNot == nullptr ? mysql::WaitOrNowaitNone : in->WaitOrNot->WaitOrNotType;
  if (wait == mysql::WaitOrNowaitWait) {
    return std::unexpected(common::constant::NewQuorinError(
        common::constant::LockTableError,
        std::string("Not support: ConvLockTableStmt LOCK TABLE ... WAIT int")));
  }
  out->Nowait = wait == mysql::WaitOrNowaitNowait;
  return out;
}

Result<core::Node*> ConvCommentStmt(FuncConverterVisitor& v, mysql::CommentStmt* in) {
  auto* out = v.A().New<mysql::CommentStmt>();
  out->ObjectType = in->ObjectType;
  out->Comment = in->Comment;
  QUORIN_TRY(out->Node, ConvExprNode(v, in->Node));
  return out;
}

Result<core::Node*> ConvRenameTableStmt(FuncConverterVisitor& v, mysql::RenameTableStmt* in) {
  // Both names as written, without the table-name conversion.
  Arena& a = v.A();
  auto* from = a.New<core::TableName>();
  from->Name = in->OldName;
  auto* to = a.New<core::TableName>();
  to->Name = in->NewName;
  auto* spec = a.New<mysql::AlterTableSpec>();
  spec->Tp = mysql::AlterTableRenameTable;
  spec->NewTable = to;
  auto* out = a.New<mysql::AlterTableStmt>();
  out->Table = from;
  out->Specs.push_back(a, spec);
  return out;
}

Result<core::Node*> BvOraAlterTableNameStmtHandler(FuncConverterVisitor& v, core::StmtNode* stmt) {
  return ConvRenameTableStmt(v, static_cast<mysql::RenameTableStmt*>(stmt));
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
