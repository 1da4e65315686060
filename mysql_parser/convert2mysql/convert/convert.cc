#include "mysql_parser/convert2mysql/convert/convert.h"

#include <string>
#include <type_traits>

#include "common/ast/trees.h"
#include "common/constant/sql_state.h"
#include "common/convert/entry_output.h"
#include "common/convert/errors.h"
#include "common/log/log.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/convert2mysql/convert/base.h"
#include "mysql_parser/convert2mysql/convert/ddl.h"
#include "mysql_parser/convert2mysql/convert/dml.h"
#include "mysql_parser/convert2mysql/convert/pivot.h"
#include "mysql_parser/convert2mysql/convert/singleton.h"
#include "mysql_parser/convert2mysql/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace log = common::log;

FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const Mysql2MysqlRow& row,
                                           int32_t sourceCode, uint64_t handle)
    : ConversionState(arena, row, sourceCode, handle, false),
      NoTableFunction(arena.Resource()),
      OuterReads(arena.Resource()),
      row_(&row) {}

Status FuncConverterVisitor::InitHandle(std::string_view targetDialect) {
  const ConvHandle* set = GetInstance().Find(targetDialect);
  if (set == nullptr) return NotSupport("初始化映射不存在, 建议检查配置是否正确");
  InitConvHandle = set;
  return Status();
}

namespace {

Result<core::Node*> convLockTables(FuncConverterVisitor& v, core::StmtNode* stmt) {
  if (!v.Target().LockTablesReadOnly) {
    return std::unexpected(
        NotSupport("lock tables convert only GAUSSDB_MYSQL_B 505.2.0 is supported."));
  }
  for (const core::TableLock* l : static_cast<mysql::LockTablesStmt*>(stmt)->TableLocks) {
    if (l == nullptr || l->Type != mysql::TableLockRead) {
      return std::unexpected(NotSupport("lock tables convert only support read lock."));
    }
  }
  return stmt;
}

Result<core::Node*> convOptimize(FuncConverterVisitor& v, core::StmtNode* stmt) {
  if (!v.Target().OptimizeAsVacuum) return std::unexpected(NotSupport("OptimizeTable"));
  auto* out = v.A().New<mysql::VacuumTableStmt>();
  out->TableNames = static_cast<mysql::OptimizeTableStmt*>(stmt)->TableNames;
  return out;
}

Result<core::Node*> convSet(FuncConverterVisitor& v, core::StmtNode* stmt) {
  constexpr int64_t kVersion = 5050200;
  const int64_t version = common::ConfigOf(v.DbTxHandler)->TargetDatabaseVersion();
  if (version == kVersion) return stmt;
  return std::unexpected(common::constant::NewQuorinError(
      common::constant::InvalidParameterError,
      common::strfmt::Sprintf(
          "目标端版本不支持，当前TargetDatabaseVersion: %d，期望TargetDatabaseVersion: "
          "%d，建议将目标数据库版本设置成：%d",
          version, kVersion, kVersion)));
}

Result<core::Node*> dispatch(FuncConverterVisitor& v, core::StmtNode* stmt) {
  using mysql::KindOf;
  const core::NodeKind k = stmt->Kind();
  if (k == mysql::SelectStmt::kKind) {
    QUORIN_TRY(core::Node * unpivoted,
               ConvUnpivotClauseInSelectStmts(v, static_cast<mysql::SelectStmt*>(stmt)));
    if (unpivoted != nullptr) return unpivoted;
    return ConvQueryBlock(v, static_cast<mysql::SelectStmt*>(stmt));
  }
  if (k == mysql::SetOprStmt::kKind) {
    return ConvSetOprStmt(v, static_cast<mysql::SetOprStmt*>(stmt));
  }
  if (k == KindOf(mysql::kLockTablesStmt)) return convLockTables(v, stmt);
  if (k == KindOf(mysql::kOptimizeTableStmt)) return convOptimize(v, stmt);
  if (k == KindOf(mysql::kFlushStmt)) {
    if (v.Target().FlushAsReplaceSql) v.ConvertCtx.UseGlobalReplaceSql = true;
    return stmt;
  }
  if (k == KindOf(mysql::kSetStmt)) return convSet(v, stmt);
  if (k == KindOf(mysql::kDropIndexStmt)) {
    return std::unexpected(NotSupport("不支持 DROP INDEX 语句，建议使用其他语法实现"));
  }
  if (k == mysql::InsertStmt::kKind)
    return ConvInsertStmt(v, static_cast<mysql::InsertStmt*>(stmt));
  if (k == KindOf(mysql::kInsertAllStmt)) {
    return v.InitConvHandle->InsertAll(v, static_cast<mysql::InsertAllStmt*>(stmt));
  }
  if (k == mysql::MergeStmt::kKind) {
    return v.InitConvHandle->Merge(v, static_cast<mysql::MergeStmt*>(stmt));
  }
  if (k == mysql::UpdateStmt::kKind) {
    QUORIN_TRY(mysql_out::UpdateStmt * o, ConvUpdateStmt(v, static_cast<mysql::UpdateStmt*>(stmt)));
    return o;
  }
  if (k == mysql::DeleteStmt::kKind) {
    QUORIN_TRY(mysql_out::DeleteStmt * o, ConvDeleteStmt(v, static_cast<mysql::DeleteStmt*>(stmt)));
    return o;
  }
  if (k == KindOf(mysql::kCallStmt)) return ConvCallStmt(v, stmt);
  if (k == KindOf(mysql::kTruncateTableStmt)) return ConvTruncateTableStmt(v, stmt);
  if (k == KindOf(mysql::kRenameTableStmt)) return ConvAlterTableNameStmt(v, stmt);
  bool handled = false;
  Result<core::Node*> ddl = ConvDdlStmt(v, stmt, handled);
  if (handled) return ddl;
  log::Errorf(
      "函数%s执行错误，入参是[targetDialect:%+v;\noracleAst:%+v],错误信息:[%s], 建议检查函数入参",
      "StmtNodeOra2Mysql", v.TargetDialect, stmt->Text(), "不存在的SQL类型");
  return std::unexpected(NotSupport("未知的SQL语句"));
}

}  // namespace

static_assert(std::is_same_v<decltype(&StmtNodeOra2Mysql), common::convert::ConvertEntry>);

common::convert::ConvertOutput StmtNodeOra2Mysql(common::Arena& arena,
                                                 const common::convert::ConvertRequest& req,
                                                 core::StmtNode* stmt) {
  const std::string_view target = req.TargetDialect;
  const uint64_t handle = stmt == nullptr ? 0 : stmt->GetDbTxHandler();
  FuncConverterVisitor v(arena, Mysql2MysqlRowOf(req.Target->Code), req.SourceCode, handle);
  v.TargetDialect = target;
  v.ConvertCtx.ReturnSourceSql = false;
  if (log::IsDebugEnabled()) {
    log::Debugf("StmtNodeOra2Mysql funcVis: %+v",
                std::string("{TargetDialect:").append(target).append("}"));
  }
  if (Status st = v.InitHandle(target); !st.ok()) {
    return common::convert::EntryOutput("StmtNodeOra2Mysql", target, stmt, v.ConvertCtx,
                                        std::unexpected(st.error()));
  }
  Result<core::Node*> r = stmt == nullptr ? nullptr : dispatch(v, stmt);
  return common::convert::EntryOutput("StmtNodeOra2Mysql", target, stmt, v.ConvertCtx, r);
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
