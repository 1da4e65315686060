#include "mysql_parser/convert2oracle/convert/convert.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/ast/nodes_of.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/convert/entry_output.h"
#include "common/convert/errors.h"
#include "common/log/log.h"
#include "common/session.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"
#include "mysql_parser/convert2oracle/convert/ddl_create.h"
#include "mysql_parser/convert2oracle/convert/ddl_metas.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/singleton.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace log = common::log;

FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const Mysql2OraRow& row,
                                           int32_t sourceCode, uint64_t handle)
    : ConversionState(arena, row, sourceCode, handle, false), row_(&row) {}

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
void fillAliasMap(FuncConverterVisitor& v, my::SelectStmt* s) {
  const common::NameSpelling spelling = v.Target().Print.DynamicNameSpelling;
  std::vector<std::string> ctes;
  if (s->With() != nullptr) {
    for (my::CommonTableExpression* c : s->With()->CTEs) {
      if (c != nullptr) ctes.push_back(c->Name.DynamicRealString(spelling));
    }
  }
  core::NodesOf<my::TableSource> walk(v.A());
  (void)s->Accept(walk);
  common::rewrite::AliasMap& map = v.AsNameToTableName;
  for (my::TableSource* ts : walk.Nodes) {
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t == nullptr) continue;
    std::string name = t->Name.DynamicRealString(spelling);
    if (common::ToLower(name) == "dual") continue;
    if (std::find(ctes.begin(), ctes.end(), name) != ctes.end()) continue;
    std::string key = ts->AsName().NotBlank() ? ts->AsName().DynamicRealString(spelling) : name;
    map[key] = std::move(name);
  }
}

// A kind the entry hands back unconverted: what the target reads as
// written, else the refusal.
Result<core::Node*> unconverted(core::StmtNode* stmt, bool read) {
  if (read) return stmt;
  return std::unexpected(NotSupport(std::string("目标库不支持该语句: ")
                                        .append(my::TypeNameOf(stmt->Kind()))
                                        .append("，建议：在目标库手工改写")));
}

Result<core::Node*> dispatch(FuncConverterVisitor& v, core::StmtNode* stmt) {
  const Mysql2OraRow& row = v.Target();
  const core::NodeKind k = stmt->Kind();
  // What CREATE TABLE, ALTER TABLE, CREATE INDEX and DROP TABLE define is
  // recorded whatever their conversion answers.
  RecordTableColumnMetas(v, stmt);
  if (k == my::SelectStmt::kKind) {
    auto* s = static_cast<my::SelectStmt*>(stmt);
    if (row.QueryAliasesMapped) fillAliasMap(v, s);
    QUORIN_TRY(ora::SelectStmt * o, ConvSelectStmt(v, s));
    return o;
  }
  if (k == my::SetOprStmt::kKind) {
    QUORIN_TRY(ora::SetOprStmt * o, ConvSetOprStmt(v, static_cast<my::SetOprStmt*>(stmt)));
    return o;
  }
  if (k == my::InsertStmt::kKind) {
    auto* in = static_cast<my::InsertStmt*>(stmt);
    QUORIN_PASS(RefuseSetVar(in->TableHints));
    if (in->IsReplace && row.ReplaceAsMerge) return ConvReplaceInto2MergeInto(v, in);
    return ConvInsertStmt(v, in);
  }
  if (k == my::UpdateStmt::kKind) {
    auto* in = static_cast<my::UpdateStmt*>(stmt);
    QUORIN_PASS(RefuseSetVar(in->TableHints));
    return ConvUpdateStmt(v, in);
  }
  if (k == my::DeleteStmt::kKind) {
    auto* in = static_cast<my::DeleteStmt*>(stmt);
    QUORIN_PASS(RefuseSetVar(in->TableHints));
    return ConvDeleteStmt(v, in);
  }
  if (k == my::MergeStmt::kKind) return ConvMergeStmt(v, static_cast<my::MergeStmt*>(stmt));
  if (k == my::InsertAllStmt::kKind) {
    return ConvInsertAllStmt(v, static_cast<my::InsertAllStmt*>(stmt));
  }
  if (k == my::CreateTableStmt::kKind) {
    auto* in = static_cast<my::CreateTableStmt*>(stmt);
    v.RemoveColumnsDoubleQuoted =
        row.RemovesDoubleQuotedNames && common::ConfigOf(v.DbTxHandler)->RemoveDoubleQuoted();
    QUORIN_TRY(core::Node * out, v.InitConvHandle->CreateTableStmt(v, in));
    return convertCreateTableStmt2AnonymousBlock(v, static_cast<my::CreateTableStmt*>(out));
  }
  if (k == my::CreateSequenceStmt::kKind) {
    QUORIN_TRY(my::CreateSequenceStmt * out,
               ConvCreateSequenceStmt(v, static_cast<my::CreateSequenceStmt*>(stmt)));
    return out;
  }
  if (k == my::AlterTableStmt::kKind) {
    return OraAlterTableStmtHandler(v, static_cast<my::AlterTableStmt*>(stmt));
  }
  using my::KindOf;
  if (k == KindOf(my::kLockTablesStmt)) {
    if (row.LockTablesReadAsWritten) return stmt;
    return std::unexpected(
        NotSupport("目标库不支持 LOCK TABLES，建议：改写为 LOCK TABLE ... IN ... MODE 语句"));
  }
  if (k == KindOf(my::kUnlockTablesStmt)) {
    if (!row.UnlockTablesAsReplaceSql) {
      return std::unexpected(
          NotSupport("unlock tables convert to unlock table only gaussdboracle500 is supported."));
    }
    v.ConvertCtx.UseGlobalReplaceSql = true;
    return stmt;
  }
  if (k == KindOf(my::kFlushStmt)) {
    if (row.FlushAsReplaceSql) v.ConvertCtx.UseGlobalReplaceSql = true;
    return stmt;
  }
  if (k == KindOf(my::kBeginStmt) || k == KindOf(my::kReleaseSavepointStmt)) {
    return unconverted(stmt, row.TransactionStartReadAsWritten);
  }
  if (k == KindOf(my::kDoStmt) || k == KindOf(my::kPrepareStmt) ||
      k == KindOf(my::kSetDefaultRoleStmt) || k == KindOf(my::kCreateTriggerStmt)) {
    return unconverted(stmt, false);
  }
  if (k == KindOf(my::kCommitStmt) || k == KindOf(my::kRollbackStmt) ||
      k == KindOf(my::kSavepointStmt) || k == KindOf(my::kGrantStmt) ||
      k == KindOf(my::kRevokeStmt) || k == KindOf(my::kGrantRoleStmt) ||
      k == KindOf(my::kRevokeRoleStmt) || k == KindOf(my::kSetRoleStmt) ||
      k == KindOf(my::kExplainStmt) || k == KindOf(my::kDropTriggerStmt) ||
      k == KindOf(my::kAnonymousBlock)) {
    return stmt;
  }
  bool handled = false;
  Result<core::Node*> admin = ConvAdminStmt(v, stmt, handled);
  if (handled) return admin;
  // The statements whose converters are not written yet.
  return std::unexpected(NotSupport(std::string("暂不支持将该语句转换到目标库: ")
                                        .append(my::TypeNameOf(k))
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
