#include "oracle_parser/convert2oracle/convert/convert.h"

#include <string>

#include "common/constant/db_type.h"
#include "common/convert/errors.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/session.h"
#include "common/thread_lease.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/create_table.h"
#include "oracle_parser/convert2oracle/convert/other_stmts.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace log = common::log;

namespace {

template <class T>
Result<cast::Node*> asNode(Result<T*> r) {
  QUORIN_TRY(T * n, std::move(r));
  return static_cast<cast::Node*>(n);
}

// quiet: the failure is the length scaling's, which is not logged here.
Result<cast::Node*> dispatch(FuncConverterVisitor& v, cast::StmtNode* stmt, bool removeQuotes,
                             bool& quiet) {
  if (auto* s = cast::dyn_cast<ast::SelectStmt>(stmt)) return asNode(ConvSelectStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::SetOprStmt>(stmt)) return ConvSetOprStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::InsertStmt>(stmt)) {
    v.RemoveColumnsDoubleQuoted = removeQuotes;
    return asNode(ConvInsertStmt(v, s));
  }
  if (auto* s = cast::dyn_cast<ast::InsertAllStmt>(stmt)) {
    v.RemoveColumnsDoubleQuoted = removeQuotes;
    return ConvInsertAllStmt(v, s);
  }
  if (auto* s = cast::dyn_cast<ast::MergeStmt>(stmt)) return asNode(ConvMergeStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::LockTableStmt>(stmt)) return asNode(ConvLockTableStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::UpdateStmt>(stmt)) return asNode(ConvUpdateStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::DeleteStmt>(stmt)) return asNode(ConvDeleteStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::CallStmt>(stmt)) return asNode(ConvCallStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::TruncateTableStmt>(stmt)) {
    return asNode(ConvTruncateTableStmt(v, s));
  }
  if (auto* s = cast::dyn_cast<ast::CreateViewStmt>(stmt)) return asNode(ConvCreateViewStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::CreateSequenceStmt>(stmt)) {
    return asNode(ConvCreateSequenceStmt(v, s));
  }
  if (auto* s = cast::dyn_cast<ast::CreateSynonymStmt>(stmt)) return ConvCreateSynonymStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::DropSynonymStmt>(stmt)) return ConvDropSynonymStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::CreateUserStmt>(stmt)) return ConvCreateUserStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::AlterUserStmt>(stmt)) return ConvAlterUserStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::DropUserStmt>(stmt)) return ConvDropUserStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::GrantStmt>(stmt)) return ConvGrant(v, s);
  if (auto* s = cast::dyn_cast<ast::RevokeStmt>(stmt)) return ConvRevoke(v, s);
  if (cast::Node* roles = ConvRoleStmt(v, stmt); roles != nullptr) return roles;
  if (auto* s = cast::dyn_cast<ast::UseStmt>(stmt)) return asNode(ConvUseStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::SetStmt>(stmt)) return ConvSetStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::SqlPlusStatement>(stmt)) {
    return asNode(ConvSqlPlusStatement(v, s));
  }
  if (auto* s = cast::dyn_cast<ast::DropTableStmt>(stmt)) return asNode(ConvDropTableStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::CreateIndexStmt>(stmt))
    return asNode(ConvCreateIndexStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::DropIndexStmt>(stmt)) return ConvDropIndexStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::AlterIndexStmt>(stmt)) return ConvAlterIndexStmt(v, s);
  if (auto* s = cast::dyn_cast<ast::CommentStmt>(stmt)) return asNode(ConvCommentStmt(v, s));
  if (auto* s = cast::dyn_cast<ast::RenameTableStmt>(stmt)) {
    return v.InitConvHandle->ConvAlterTableNameStmt(v, s);
  }
  if (cast::isa<ast::CreateTableStmt>(stmt) || cast::isa<ast::AlterTableStmt>(stmt)) {
    v.RemoveColumnsDoubleQuoted = removeQuotes;
    if (v.Target().ScalesTypeLengths) {
      visitor::DateTypeExtendVisitor lengths(visitor::LengthScaleRowOf(v.Target(), v.Source()),
                                             v.DbTxHandler);
      (void)stmt->Accept(lengths);
      if (lengths.Err) {
        quiet = true;
        return std::unexpected(lengths.Err);
      }
    }
  }
  if (auto* s = cast::dyn_cast<ast::AlterTableStmt>(stmt)) return OraAlterTableStmtHandler(v, s);
  if (auto* s = cast::dyn_cast<ast::CreateTableStmt>(stmt)) return ConvCreateTableByTarget(v, s);
  const cast::NodeKind k = stmt->Kind();
  if ((k == ast::KindOf(ast::kCreateTableSpaceStmt) ||
       k == ast::KindOf(ast::kDropTableSpaceStmt)) &&
      v.Target().OceanBaseForms) {
    v.ConvertCtx.ReturnSourceSql = false;
  }
  return stmt;
}

void logFailure(std::string_view target, const cast::StmtNode* stmt, const Error& err) {
  common::convert::LogFailure("StmtNodeOra2Ora", target, stmt->Text(), err);
}

}  // namespace

Ora2OraResult StmtNodeOra2Ora(common::Arena& arena, std::string_view targetDialect,
                              cast::StmtNode* stmt, bool inPlsql) {
  return StmtNodeOra2Ora(arena, common::convert::TargetRowOf(targetDialect), constant::ORACLE,
                         targetDialect, stmt, inPlsql);
}

Ora2OraResult StmtNodeOra2Ora(common::Arena& arena, const common::convert::TargetRow& target,
                              int32_t sourceCode, std::string_view targetDialect,
                              cast::StmtNode* stmt, bool inPlsql) {
  uint64_t handle = stmt == nullptr ? 0 : stmt->GetDbTxHandler();
  common::ThreadLease<FuncConverterVisitor> lease(arena, target, sourceCode, targetDialect, handle,
                                                  inPlsql);
  FuncConverterVisitor& v = *lease;
  Ora2OraResult out;
  if (log::IsDebugEnabled()) {
    log::Debugf("StmtNodeOra2Ora funcVis: %+v", std::string("{TargetDialect:")
                                                    .append(targetDialect)
                                                    .append(" InPLSQL:")
                                                    .append(inPlsql ? "true" : "false")
                                                    .append("}"));
  }
  if (Status st = v.InitHandle(targetDialect); !st.ok()) {
    if (stmt != nullptr) logFailure(targetDialect, stmt, st.error());
    out.Ctx = v.ConvertCtx;
    out.Err = st.error();
    return out;
  }
  v.InitConvHandle->SetIgnoreHandle(v);
  if (stmt == nullptr) {
    out.Ctx = v.ConvertCtx;
    return out;
  }
  bool removeQuotes =
      v.Target().GaussDBOracleRewrites && common::ConfigOf(handle)->RemoveDoubleQuoted();
  bool quiet = false;
  Result<cast::Node*> r = dispatch(v, stmt, removeQuotes, quiet);
  out.Ctx = v.ConvertCtx;
  if (!r) {
    if (!quiet) logFailure(targetDialect, stmt, r.error());
    out.Err = r.error();
    return out;
  }
  out.Node = *r;
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
