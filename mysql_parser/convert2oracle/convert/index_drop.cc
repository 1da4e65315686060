// CALL, TRUNCATE, CREATE and ALTER INDEX, DROP TABLE and DROP INDEX, LOCK
// TABLE, COMMENT ON and RENAME TABLE.
#include <string>

#include "common/cistr.h"
#include "common/constant/sql_state.h"
#include "common/convert/list.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

// A key part of an index. Oracle-family indexes have no prefix length: a
// prefix becomes the whole column, except under UNIQUE, where the whole
// column would let in rows the prefix refuses.
Result<my::IndexPartSpecification*> convKeyPart(FuncConverterVisitor& v,
                                                my::IndexPartSpecification* in, bool unique) {
  if (in == nullptr) return nullptr;
  if (unique && in->Length > 0) {
    return std::unexpected(
        NotSupport("目标库不支持唯一索引的前缀长度，建议：去掉前缀长度或改用普通索引"));
  }
  auto* o = v.A().New<my::IndexPartSpecification>();
  o->Column = ConvColumnName(v, in->Column);
  o->Desc = in->Desc;
  QUORIN_TRY(o->Expr, ConvExprNode(v, in->Expr));
  return o;
}

}  // namespace

Result<core::Node*> ConvCallStmt(FuncConverterVisitor& v, my::CallStmt* in) {
  if (in->Procedure == nullptr) return std::unexpected(NotSupport("CallStmt.Procedure"));
  // A name the target reads bare as one identifier prints as written; any
  // other goes through the name writer, which quotes it.
  if (common::format::IsPlainOracleName(in->Procedure->FnName.O)) {
    in->Procedure->Tp = my::FuncCallExprTypeKeyword;
  }
  QUORIN_TRY(core::ExprNode * call, BvOraCommonHandler(v, in->Procedure));
  auto* out = v.A().New<ora::CallStmt>();
  out->Procedure = static_cast<ora::FuncCallExpr*>(call);
  return out;
}

Result<core::Node*> ConvTruncateTableStmt(FuncConverterVisitor& v, my::TruncateTableStmt* in) {
  auto* out = v.A().New<my::TruncateTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  return out;
}

void BvOraLoggingClauseHandler(FuncConverterVisitor& v, core::Node* in, core::Node* out) {
  auto* i = static_cast<my::CreateIndexStmt*>(in);
  auto* o = static_cast<my::CreateIndexStmt*>(out);
  o->KeyType = i->KeyType == my::IndexKeyTypeBitMap ? my::IndexKeyTypeNone : i->KeyType;
  if (o->IndexRelationClause == nullptr || !v.Target().IndexRelationKeysOnlyLocality) return;
  for (my::IndexRelationClauseKey& k : o->IndexRelationClause->IndexRelationClauseKeyOpt) {
    if (k != my::IndexRelationClauseKeyLocal && k != my::IndexRelationClauseKeyGlobal) {
      k = my::IndexRelationClauseKeyDefault;
    }
  }
}

void BvOraAlterIndexOptionHandler(FuncConverterVisitor&, core::Node*, core::Node*) {}

Result<core::Node*> ConvCreateIndexStmt(FuncConverterVisitor& v, my::CreateIndexStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<my::CreateIndexStmt>();
  out->IndexName = in->IndexName;
  out->Schema = in->Schema;
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  const bool unique = in->KeyType == my::IndexKeyTypeUnique;
  QUORIN_PASS(common::convert::ConvList(
      a, in->IndexPartSpecifications, out->IndexPartSpecifications,
      [&](my::IndexPartSpecification* k) { return convKeyPart(v, k, unique); }));
  out->IndexRelationClause = in->IndexRelationClause;
  v.InitConvHandle->LoggingClause(v, in, out);
  return out;
}

my::AlterIndexStmt* ConvAlterIndexStmt(FuncConverterVisitor& v, my::AlterIndexStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<my::AlterIndexStmt>();
  out->Schema = in->Schema;
  out->OldIndexName = in->OldIndexName;
  out->NewIndexName = in->NewIndexName;
  out->AlterIndexOption = in->AlterIndexOption;
  v.InitConvHandle->AlterIndexOption(v, in, out);
  return out;
}

Result<core::Node*> ConvDropTableStmt(FuncConverterVisitor& v, my::DropTableStmt* in) {
  const Mysql2OraRow& row = v.Target();
  if (in->Tables.size() > 1 && !row.DropSeveralTablesKept) {
    return std::unexpected(NotSupport(
        common::strfmt::Sprintf("目标库[%s]多表删除不支持!建议：拆成多语句", v.TargetDialect)));
  }
  Arena& a = v.A();
  auto* out = a.New<my::DropTableStmt>();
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

Result<core::Node*> ConvDropIndexStmt(FuncConverterVisitor& v, my::DropIndexStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<my::DropIndexStmt>();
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
    auto* c = a.New<my::Constraint>();
    c->Name = a.CopyText(name);
    auto* spec = a.New<my::AlterTableSpec>();
    spec->Tp = my::AlterTableDropCheck;
    spec->IfExists = in->IfExists;
    spec->Constraint = c;
    auto* alter = a.New<my::AlterTableStmt>();
    QUORIN_TRY(alter->Table, ConvTableName(v, in->Table));
    alter->Specs.push_back(a, spec);
    return alter;
  }
  return out;
}

Result<core::Node*> ConvLockTableStmt(FuncConverterVisitor& v, my::LockTableStmt* in) {
  Arena& a = v.A();
  auto* out = a.New<my::LockTableStmt>();
  QUORIN_PASS(common::convert::ConvList(a, in->LockTables, out->LockTables,
                                        [&](my::LockTable* l) -> Result<my::LockTable*> {
                                          if (l == nullptr) return nullptr;
                                          auto* o = a.New<my::LockTable>();
                                          QUORIN_TRY(o->Table, ConvTableName(v, l->Table));
                                          return o;
                                        }));
  out->Mode = in->Mode;
  const auto wait = in->WaitOrNot == nullptr ? my::WaitOrNowaitNone : in->WaitOrNot->WaitOrNotType;
  if (wait == my::WaitOrNowaitWait) {
    return std::unexpected(common::constant::NewQuorinError(
        common::constant::LockTableError,
        std::string("Not support: ConvLockTableStmt LOCK TABLE ... WAIT int")));
  }
  out->Nowait = wait == my::WaitOrNowaitNowait;
  return out;
}

Result<core::Node*> ConvCommentStmt(FuncConverterVisitor& v, my::CommentStmt* in) {
  auto* out = v.A().New<my::CommentStmt>();
  out->ObjectType = in->ObjectType;
  out->Comment = in->Comment;
  QUORIN_TRY(out->Node, ConvExprNode(v, in->Node));
  return out;
}

Result<core::Node*> ConvRenameTableStmt(FuncConverterVisitor& v, my::RenameTableStmt* in) {
  // Both names as written, without the table-name conversion.
  Arena& a = v.A();
  auto* from = a.New<core::TableName>();
  from->Name = in->OldName;
  auto* to = a.New<core::TableName>();
  to->Name = in->NewName;
  auto* spec = a.New<my::AlterTableSpec>();
  spec->Tp = my::AlterTableRenameTable;
  spec->NewTable = to;
  auto* out = a.New<my::AlterTableStmt>();
  out->Table = from;
  out->Specs.push_back(a, spec);
  return out;
}

Result<core::Node*> BvOraAlterTableNameStmtHandler(FuncConverterVisitor& v, core::StmtNode* stmt) {
  return ConvRenameTableStmt(v, static_cast<my::RenameTableStmt*>(stmt));
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
