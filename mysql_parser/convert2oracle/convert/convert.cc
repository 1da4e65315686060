#include "mysql_parser/convert2oracle/convert/convert.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "common/ast/nodes_of.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/convert/entry_output.h"
#include "common/convert/errors.h"
#include "common/log/log.h"
#include "common/session.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"
#include "mysql_parser/convert2oracle/convert/ddl_column.h"
#include "mysql_parser/convert2oracle/convert/ddl_create.h"
#include "mysql_parser/convert2oracle/convert/ddl_metas.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/insert_merge.h"
#include "mysql_parser/convert2oracle/convert/singleton.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace log = common::log;

FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const Mysql2OraRow& row,
                                           int32_t sourceCode, uint64_t handle)
    : ConversionState(arena, row, sourceCode, handle, false),
      UpperCaseTables(arena.Resource()),
      NoForcedIndex(arena.Resource()),
      row_(&row) {}

Status FuncConverterVisitor::InitHandle(std::string_view targetDialect) {
  const ConvHandle* set = GetInstance().Find(targetDialect);
  if (set == nullptr) return Status(UnexpectedErr("初始化映射不存在"));
  InitConvHandle = set;
  TargetDialect = targetDialect;
  return Status();
}

namespace {

// Alias (or table name) to table name of the statement's tables, in the
// target's identifier form; its own common table expressions and DUAL are
// no tables.
void fillAliasMap(FuncConverterVisitor& v, mysql::SelectStmt* s) {
  const common::NameSpelling spelling = v.Target().Print.DynamicNameSpelling;
  std::unordered_set<std::string> ctes;
  if (s->With() != nullptr) {
    for (mysql::CommonTableExpression* c : s->With()->CTEs) {
      if (c != nullptr) ctes.insert(c->Name.DynamicRealString(spelling));
    }
  }
  core::NodesOf<mysql::TableSource> walk(v.A());
  (void)s->Accept(walk);
  common::rewrite::AliasMap& map = v.AsNameToTableName;
  for (mysql::TableSource* ts : walk.Nodes) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr) continue;
    std::string name = t->Name.DynamicRealString(spelling);
    if (common::ToLower(name) == "dual") continue;
    if (ctes.contains(name)) continue;
    std::string key = ts->AsName().NotBlank() ? ts->AsName().DynamicRealString(spelling) : name;
    map[key] = std::move(name);
  }
}

// A kind the entry hands back unconverted: what the target reads as
// written, else the refusal.
Result<core::Node*> unconverted(core::StmtNode* stmt, bool read) {
  if (read) return stmt;
  return std::unexpected(NotSupport(std::string("目标库不支持该语句: ")
                                        .append(mysql::TypeNameOf(stmt->Kind()))
                                        .append("，建议：在目标库手工改写")));
}

Result<core::Node*> dispatch(FuncConverterVisitor& v, core::StmtNode* stmt) {
  const Mysql2OraRow& row = v.Target();
  const core::NodeKind k = stmt->Kind();
  // What CREATE TABLE, ALTER TABLE, CREATE/DROP INDEX and DROP TABLE define is
  // recorded whatever their conversion answers.
  RecordTableColumnMetas(v, stmt);
  if (k == mysql::SelectStmt::kKind) {
    auto* s = static_cast<mysql::SelectStmt*>(stmt);
    if (row.QueryAliasesMapped) fillAliasMap(v, s);
    QUORIN_TRY(oracle::SelectStmt * o, ConvSelectStmt(v, s));
    return o;
  }
  if (k == mysql::SetOprStmt::kKind) {
    QUORIN_TRY(oracle::SetOprStmt * o, ConvSetOprStmt(v, static_cast<mysql::SetOprStmt*>(stmt)));
    return o;
  }
  if (k == mysql::InsertStmt::kKind) {
    auto* in = static_cast<mysql::InsertStmt*>(stmt);
    QUORIN_PASS(RefuseSetVar(in->TableHints));
    v.RemoveColumnsDoubleQuoted = RemovesColumnQuotes(v);
    QUORIN_PASS(TakeTablePartition(v, in));
    if (in->IsReplace && row.ReplaceAsMerge) return ConvReplaceInto2MergeInto(v, in);
    return ConvInsertStmt(v, in);
  }
  if (k == mysql::UpdateStmt::kKind) {
    auto* in = static_cast<mysql::UpdateStmt*>(stmt);
    QUORIN_PASS(RefuseSetVar(in->TableHints));
    return ConvUpdateStmt(v, in);
  }
  if (k == mysql::DeleteStmt::kKind) {
    auto* in = static_cast<mysql::DeleteStmt*>(stmt);
    QUORIN_PASS(RefuseSetVar(in->TableHints));
    return ConvDeleteStmt(v, in);
  }
  if (k == mysql::MergeStmt::kKind) return ConvMergeStmt(v, static_cast<mysql::MergeStmt*>(stmt));
  if (k == mysql::InsertAllStmt::kKind) {
    return ConvInsertAllStmt(v, static_cast<mysql::InsertAllStmt*>(stmt));
  }
  if (k == mysql::CreateTableStmt::kKind) {
    auto* in = static_cast<mysql::CreateTableStmt*>(stmt);
    v.RemoveColumnsDoubleQuoted = RemovesColumnQuotes(v);
    QUORIN_PASS(ScaleDdlTypeLengths(v, in));
    QUORIN_TRY(core::Node * out, v.InitConvHandle->CreateTableStmt(v, in));
    return convertCreateTableStmt2AnonymousBlock(v, static_cast<mysql::CreateTableStmt*>(out));
  }
  if (k == mysql::CreateSequenceStmt::kKind) {
    QUORIN_TRY(mysql::CreateSequenceStmt * out,
               ConvCreateSequenceStmt(v, static_cast<mysql::CreateSequenceStmt*>(stmt)));
    return out;
  }
  if (k == mysql::AlterTableStmt::kKind) {
    return OraAlterTableStmtHandler(v, static_cast<mysql::AlterTableStmt*>(stmt));
  }
  using mysql::KindOf;
  if (k == KindOf(mysql::kLockTablesStmt)) {
    if (row.LockTablesReadAsWritten) return stmt;
    return std::unexpected(
        NotSupport("目标库不支持 LOCK TABLES，建议：改写为 LOCK TABLE ... IN ... MODE 语句"));
  }
  if (k == KindOf(mysql::kUnlockTablesStmt)) {
    if (!row.UnlockTablesAsReplaceSql) {
      return std::unexpected(
          NotSupport("unlock tables convert to unlock table only gaussdboracle500 is supported."));
    }
    v.ConvertCtx.UseGlobalReplaceSql = true;
    return stmt;
  }
  if (k == KindOf(mysql::kFlushStmt)) {
    if (row.FlushAsReplaceSql) {
      v.ConvertCtx.UseGlobalReplaceSql = true;
      return stmt;
    }
    if (static_cast<mysql::FlushStmt*>(stmt)->Tp == mysql::FlushPrivileges) {
      return std::unexpected(
          NotSupport("目标库没有 FLUSH 语句，权限的修改即时生效，建议：去掉该语句"));
    }
    return std::unexpected(NotSupport("目标库没有 FLUSH 语句，建议：去掉该语句"));
  }
  if (k == KindOf(mysql::kBeginStmt) || k == KindOf(mysql::kReleaseSavepointStmt)) {
    return unconverted(stmt, row.TransactionStartReadAsWritten);
  }
  if (k == KindOf(mysql::kDoStmt) || k == KindOf(mysql::kPrepareStmt) ||
      k == KindOf(mysql::kSetDefaultRoleStmt) || k == KindOf(mysql::kCreateTriggerStmt)) {
    return unconverted(stmt, false);
  }
  if (k == KindOf(mysql::kCommitStmt) || k == KindOf(mysql::kRollbackStmt) ||
      k == KindOf(mysql::kSavepointStmt) || k == KindOf(mysql::kSetRoleStmt) ||
      k == KindOf(mysql::kExplainStmt) || k == KindOf(mysql::kDropTriggerStmt) ||
      k == KindOf(mysql::kAnonymousBlock)) {
    return stmt;
  }
  bool handled = false;
  Result<core::Node*> admin = ConvAdminStmt(v, stmt, handled);
  if (handled) return admin;
  // The statements whose converters are not written yet.
  return std::unexpected(NotSupport(std::string("暂不支持将该语句转换到目标库: ")
                                        .append(mysql::TypeNameOf(k))
                                        .append("，建议：在目标库手工改写")));
}

}  // namespace

static_assert(std::is_same_v<decltype(&StmtNodeOra2Ora), common::convert::ConvertEntry>);

common::convert::ConvertOutput StmtNodeOra2Ora(common::Arena& arena,
                                               const common::convert::ConvertRequest& req,
                                               core::StmtNode* stmt) {
  const std::string_view target = req.TargetDialect;
  const uint64_t handle = stmt == nullptr ? 0 : stmt->GetDbTxHandler();
  FuncConverterVisitor v(arena, Mysql2OraRowOf(req.Target->Code), req.SourceCode, handle);
  if (log::IsDebugEnabled()) {
    log::Debugf("StmtNodeOra2Ora funcVis: %+v",
                std::string("{TargetDialect:").append(target).append("}"));
  }
  if (Status st = v.InitHandle(target); !st.ok()) {
    return common::convert::EntryOutput("StmtNodeOra2Ora", target, stmt, v.ConvertCtx,
                                        std::unexpected(st.error()));
  }
  v.InitConvHandle->SetIgnoreHandle(v);
  // CLOB mode: the statement's root scope (the scopes exist only there).
  std::optional<ClobScopes> clob;
  if (ClobMode(v.Target())) {
    v.Clob = &clob.emplace();
    OpenClobScope(v);
  }
  Result<core::Node*> r = stmt == nullptr ? nullptr : dispatch(v, stmt);
  return common::convert::EntryOutput("StmtNodeOra2Ora", target, stmt, v.ConvertCtx, r);
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
