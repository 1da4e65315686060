// The other DDL statements and LOCK TABLE, and the dispatch of every DDL
// statement kind.
#include <cstdint>
#include <string>

#include "common/constant/sql_state.h"
#include "common/errors/propagate.h"
#include "oracle_parser/convert2postgres/convert/ddl.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

constexpr DdlConvHandle kPgDdlHandle{
    .CreateTableConv = PgCreateTableConvHandler,
    .IndexOption = PgIndexOptionHandler,
    .ConstraintTypeCheck = PgConstraintTypeCheckHandler,
    .AlterStatementConvPartition = PgAlterStatementConvPartitionHandler,
    .LoggingClause = PgLoggingClauseHandler,
    .CreateViewSubQueryRestriction = PgCreateViewSubQueryRestrictionHandler,
};

Result<core::Node*> convPgAlterTable(FuncConverterVisitor& v, oracle::AlterTableStmt* s) {
  if (s->Specs.empty() || s->Specs[0] == nullptr) {
    return fail<core::Node>(NotSupport("AlterTableStmt.Specs"));
  }
  switch (s->Specs[0]->Tp) {
    case oracle::AlterTableDropPartition:
      return ConvAlterTableDropPartitionStmt(v, s);
    case oracle::AlterTableTruncatePartition:
      return ConvAlterTableTruncatePartitionStmt(v, s);
    default:
      return ConvAlterTableStmt(v, s);
  }
}

}  // namespace

const DdlConvHandle& DdlHandleOf(const FuncConverterVisitor&) { return kPgDdlHandle; }

// ---- strategies ----

void PgLoggingClauseHandler(FuncConverterVisitor&, oracle::CreateIndexStmt*,
                            pg::CreateIndexStmt* out) {
  if (out->IndexRelationClause == nullptr) return;
  for (pg::IndexRelationClauseKey& k : out->IndexRelationClause->IndexRelationClauseKeyOpt) {
    k = pg::IndexRelationClauseKeyDefault;
  }
}

// WITH CHECK OPTION is enforced by PostgreSQL as by Oracle; WITH READ ONLY
// has no PostgreSQL form.
void PgCreateViewSubQueryRestrictionHandler(FuncConverterVisitor&, oracle::CreateViewStmt* in,
                                            pg::CreateViewStmt* out) {
  if (in->SubQueryRestriction == oracle::WithCheckOption)
    out->SubQueryRestriction = pg::WithCheckOption;
}

// ---- statements ----

Result<pg::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                     oracle::TruncateTableStmt* in) {
  if (in->Table == nullptr)
    return fail<pg::TruncateTableStmt>(NotSupport("TruncateTableStmt.Table"));
  auto* out = v.A().New<pg::TruncateTableStmt>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  return out;
}

Result<pg::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v,
                                                 oracle::CreateIndexStmt* in) {
  if (in->Table == nullptr) return fail<pg::CreateIndexStmt>(NotSupport("CreateIndexStmt.Table"));
  Arena& a = v.A();
  auto* out = a.New<pg::CreateIndexStmt>();
  out->IndexName = in->IndexName;
  out->AsName = in->AsName;
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  for (oracle::IndexPartSpecification* k : in->IndexPartSpecifications) {
    QUORIN_TRY(pg::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    out->IndexPartSpecifications.push_back(a, key);
  }
  out->KeyType = static_cast<pg::IndexKeyType>(in->KeyType);
  out->IndexRelationClause = ConvIndexRelationClause(v, in->IndexRelationClause);
  // The printer needs the clause, empty or not.
  if (out->IndexRelationClause == nullptr)
    out->IndexRelationClause = a.New<pg::IndexRelationClause>();
  DdlHandleOf(v).LoggingClause(v, in, out);
  RecordUniqueIndex(v, *in);
  return out;
}

pg::IndexRelationClause* ConvIndexRelationClause(FuncConverterVisitor& v,
                                                 oracle::IndexRelationClause* in) {
  if (in == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<pg::IndexRelationClause>();
  for (oracle::IndexRelationClauseKey k : in->IndexRelationClauseKeyOpt) {
    out->IndexRelationClauseKeyOpt.push_back(a, static_cast<pg::IndexRelationClauseKey>(k));
  }
  if (in->TableSpace != nullptr) {
    out->TableSpace = a.New<pg::TableSpaceOpt>();
    out->TableSpace->Name = common::NewCIStrPro(a, in->TableSpace->Name.O, false);
  }
  return out;
}

Result<pg::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v,
                                               oracle::CreateViewStmt* in) {
  auto* out = v.A().New<pg::CreateViewStmt>();
  out->OrReplace = in->OrReplace;
  if (in->ViewName == nullptr)
    return fail<pg::CreateViewStmt>(NotSupport("CreateViewStmt.ViewName"));
  QUORIN_TRY(out->ViewName, ConvTableName(v, in->ViewName));
  out->Cols = in->Cols;
  if (auto* s = core::dyn_cast<oracle::SetOprStmt>(in->Select)) {
    QUORIN_TRY(out->Select, ConvSetOprStmt(v, s));
  } else if (auto* q = core::dyn_cast<oracle::SelectStmt>(in->Select)) {
    QUORIN_TRY(out->Select, ConvSelectStmt(v, q));
  } else {
    return fail<pg::CreateViewStmt>(NotSupport("创建视图语句存在问题"));
  }
  DdlHandleOf(v).CreateViewSubQueryRestriction(v, in, out);
  return out;
}

Result<pg::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v, oracle::DropTableStmt* in) {
  Result<core::TableName*> t = ConvTableName(v, in->Table);
  if (in->IfExists) {
    std::string d("在目标转换语句[");
    d.append(v.TargetDialect).append("]中不支持 IF EXISTS！");
    return fail<pg::DropTableStmt>(NotSupport(std::move(d)));
  }
  if (!t) return fail<pg::DropTableStmt>(t.error());
  if (*t == nullptr) return fail<pg::DropTableStmt>(NotSupport("DropTableStmt.Table"));
  auto* out = v.A().New<pg::DropTableStmt>();
  out->Table = *t;
  out->IsView = in->IsView;
  if (!in->IsView && in->Table != nullptr) ForgetIndexes(v, *in->Table);
  return out;
}

pg::DropIndexStmt* ConvDropIndexStmt(FuncConverterVisitor& v, oracle::DropIndexStmt* in) {
  ForgetIndex(v, *in);
  auto* out = v.A().New<pg::DropIndexStmt>();
  out->Schema = in->Schema;
  out->IndexName = in->IndexName;
  return out;
}

Result<pg::CommentStmt*> ConvCommentStmt(FuncConverterVisitor& v, oracle::CommentStmt* in) {
  auto* out = v.A().New<pg::CommentStmt>();
  out->ObjectType = static_cast<pg::ObjectTypeType>(in->ObjectType);
  if (in->Node == nullptr) return fail<pg::CommentStmt>(NotSupport("CommentStmt.Node"));
  QUORIN_TRY(out->Node, ConvExprNode(v, in->Node));
  out->Comment = in->Comment;
  return out;
}

Result<pg::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                       oracle::CreateSequenceStmt* in) {
  if (in->Name == nullptr)
    return fail<pg::CreateSequenceStmt>(NotSupport("CreateSequenceStmt.Name"));
  auto* out = v.A().New<pg::CreateSequenceStmt>();
  QUORIN_TRY(out->Name, ConvTableName(v, in->Name));
  QUORIN_TRY(out->SeqOptions, ConvSequenceOptions(v, in->SeqOptions));
  return out;
}

Result<pg::LockTable*> ConvLockTable(FuncConverterVisitor& v, oracle::LockTable* in) {
  if (in == nullptr) return nullptr;
  if (in->Table == nullptr) return fail<pg::LockTable>(NotSupport("LockTable.Table"));
  auto* out = v.A().New<pg::LockTable>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  return out;
}

Result<pg::LockTableStmt*> ConvLockTableStmt(FuncConverterVisitor& v, oracle::LockTableStmt* in) {
  auto* out = v.A().New<pg::LockTableStmt>();
  for (oracle::LockTable* l : in->LockTables) {
    QUORIN_TRY(pg::LockTable * t, ConvLockTable(v, l));
    if (t == nullptr) return fail<pg::LockTableStmt>(NotSupport("LockTable.Table"));
    out->LockTables.push_back(v.A(), t);
  }
  if (out->LockTables.empty())
    return fail<pg::LockTableStmt>(NotSupport("LockTableStmt.LockTables"));
  // SHARE UPDATE is Oracle's other name of ROW SHARE.
  out->Mode =
      in->Mode == common::model::LockTableShareUpdate ? common::model::LockTableRowShare : in->Mode;
  const auto wait =
      in->WaitOrNot == nullptr ? common::model::WaitOrNowaitNone : in->WaitOrNot->WaitOrNotType;
  if (wait == common::model::WaitOrNowaitWait) {
    return fail<pg::LockTableStmt>(common::constant::NewQuorinError(
        common::constant::LockTableError, "不支持：ConvLockTableStmt LOCK TABLE ... WAIT int"));
  }
  out->Nowait = wait == common::model::WaitOrNowaitNowait;
  return out;
}

Result<core::Node*> ConvDdlStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled) {
  handled = true;
  if (auto* s = core::dyn_cast<oracle::CreateTableStmt>(stmt)) return ConvCreateTableStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::AlterTableStmt>(stmt)) return convPgAlterTable(v, s);
  if (auto* s = core::dyn_cast<oracle::RenameTableStmt>(stmt)) return ConvAlterTableNameStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::TruncateTableStmt>(stmt)) return ConvTruncateTableStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::CreateIndexStmt>(stmt)) return ConvCreateIndexStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::CreateViewStmt>(stmt)) return ConvCreateViewStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::DropTableStmt>(stmt)) return ConvDropTableStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::DropIndexStmt>(stmt)) return ConvDropIndexStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::CommentStmt>(stmt)) return ConvCommentStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::CreateSequenceStmt>(stmt))
    return ConvCreateSequenceStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::LockTableStmt>(stmt)) return ConvLockTableStmt(v, s);
  handled = false;
  return nullptr;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
