#include "oracle_parser/convert2oracle/convert/convert.h"

#include <string>
#include <type_traits>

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
#include "oracle_parser/convert2oracle/convert/target_row.h"
#include "oracle_parser/visitor/visitor.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace log = common::log;

namespace {

template <class T>
Result<core::Node*> asNode(Result<T*> r) {
  QUORIN_TRY(T * n, std::move(r));
  return static_cast<core::Node*>(n);
}

// The converter of a statement kind, picked by its kind number (each node
// type has one). quiet: the failure is the length scaling's, which is not
// logged here.
Result<core::Node*> dispatch(FuncConverterVisitor& v, core::StmtNode* stmt, bool removeQuotes,
                             bool& quiet) {
  switch (stmt->Kind()) {
    case ast::SelectStmt::kKind:
      return asNode(ConvSelectStmt(v, static_cast<ast::SelectStmt*>(stmt)));
    case ast::SetOprStmt::kKind:
      return ConvSetOprStmt(v, static_cast<ast::SetOprStmt*>(stmt));
    case ast::InsertStmt::kKind:
      v.RemoveColumnsDoubleQuoted = removeQuotes;
      return asNode(ConvInsertStmt(v, static_cast<ast::InsertStmt*>(stmt)));
    case ast::InsertAllStmt::kKind:
      v.RemoveColumnsDoubleQuoted = removeQuotes;
      return ConvInsertAllStmt(v, static_cast<ast::InsertAllStmt*>(stmt));
    case ast::MergeStmt::kKind:
      return asNode(ConvMergeStmt(v, static_cast<ast::MergeStmt*>(stmt)));
    case ast::LockTableStmt::kKind:
      return asNode(ConvLockTableStmt(v, static_cast<ast::LockTableStmt*>(stmt)));
    case ast::UpdateStmt::kKind:
      return asNode(ConvUpdateStmt(v, static_cast<ast::UpdateStmt*>(stmt)));
    case ast::DeleteStmt::kKind:
      return asNode(ConvDeleteStmt(v, static_cast<ast::DeleteStmt*>(stmt)));
    case ast::CallStmt::kKind:
      return asNode(ConvCallStmt(v, static_cast<ast::CallStmt*>(stmt)));
    case ast::TruncateTableStmt::kKind:
      return asNode(ConvTruncateTableStmt(v, static_cast<ast::TruncateTableStmt*>(stmt)));
    case ast::CreateViewStmt::kKind:
      return asNode(ConvCreateViewStmt(v, static_cast<ast::CreateViewStmt*>(stmt)));
    case ast::CreateSequenceStmt::kKind:
      return asNode(ConvCreateSequenceStmt(v, static_cast<ast::CreateSequenceStmt*>(stmt)));
    case ast::CreateSynonymStmt::kKind:
      return ConvCreateSynonymStmt(v, static_cast<ast::CreateSynonymStmt*>(stmt));
    case ast::DropSynonymStmt::kKind:
      return ConvDropSynonymStmt(v, static_cast<ast::DropSynonymStmt*>(stmt));
    case ast::CreateUserStmt::kKind:
      return ConvCreateUserStmt(v, static_cast<ast::CreateUserStmt*>(stmt));
    case ast::AlterUserStmt::kKind:
      return ConvAlterUserStmt(v, static_cast<ast::AlterUserStmt*>(stmt));
    case ast::DropUserStmt::kKind:
      return ConvDropUserStmt(v, static_cast<ast::DropUserStmt*>(stmt));
    case ast::GrantStmt::kKind:
      return ConvGrant(v, static_cast<ast::GrantStmt*>(stmt));
    case ast::RevokeStmt::kKind:
      return ConvRevoke(v, static_cast<ast::RevokeStmt*>(stmt));
    case ast::GrantRoleStmt::kKind:
    case ast::RevokeRoleStmt::kKind:
    case ast::SetRoleStmt::kKind:
    case ast::SetDefaultRoleStmt::kKind:
      return ConvRoleStmt(v, stmt);
    case ast::UseStmt::kKind:
      return asNode(ConvUseStmt(v, static_cast<ast::UseStmt*>(stmt)));
    case ast::SetStmt::kKind:
      return ConvSetStmt(v, static_cast<ast::SetStmt*>(stmt));
    case ast::SqlPlusStatement::kKind:
      return asNode(ConvSqlPlusStatement(v, static_cast<ast::SqlPlusStatement*>(stmt)));
    case ast::DropTableStmt::kKind:
      return asNode(ConvDropTableStmt(v, static_cast<ast::DropTableStmt*>(stmt)));
    case ast::CreateIndexStmt::kKind:
      return asNode(ConvCreateIndexStmt(v, static_cast<ast::CreateIndexStmt*>(stmt)));
    case ast::DropIndexStmt::kKind:
      return ConvDropIndexStmt(v, static_cast<ast::DropIndexStmt*>(stmt));
    case ast::AlterIndexStmt::kKind:
      return ConvAlterIndexStmt(v, static_cast<ast::AlterIndexStmt*>(stmt));
    case ast::CommentStmt::kKind:
      return asNode(ConvCommentStmt(v, static_cast<ast::CommentStmt*>(stmt)));
    case ast::RenameTableStmt::kKind:
      return v.InitConvHandle->ConvAlterTableNameStmt(v, static_cast<ast::RenameTableStmt*>(stmt));
    case ast::CreateTableStmt::kKind:
    case ast::AlterTableStmt::kKind:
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
      if (auto* s = core::dyn_cast<ast::AlterTableStmt>(stmt))
        return OraAlterTableStmtHandler(v, s);
      return ConvCreateTableByTarget(v, static_cast<ast::CreateTableStmt*>(stmt));
    default:
      break;
  }
  const core::NodeKind k = stmt->Kind();
  if ((k == ast::KindOf(ast::kCreateTableSpaceStmt) ||
       k == ast::KindOf(ast::kDropTableSpaceStmt)) &&
      v.Target().TablespaceStatementsPrinted) {
    v.ConvertCtx.ReturnSourceSql = false;
  }
  return stmt;
}

void logFailure(std::string_view target, const core::StmtNode* stmt, const Error& err) {
  common::convert::LogFailure("StmtNodeOra2Ora", target, stmt->Text(), err);
}

}  // namespace

static_assert(std::is_same_v<decltype(&StmtNodeOra2Ora), common::convert::ConvertEntry>);

common::convert::ConvertOutput StmtNodeOra2Ora(common::Arena& arena,
                                               const common::convert::ConvertRequest& req,
                                               core::StmtNode* stmt) {
  const std::string_view targetDialect = req.TargetDialect;
  const bool inPlsql = req.InPlsql;
  uint64_t handle = stmt == nullptr ? 0 : stmt->GetDbTxHandler();
  common::ThreadLease<FuncConverterVisitor> lease(arena, *req.Target, req.SourceCode, targetDialect,
                                                  handle, inPlsql);
  FuncConverterVisitor& v = *lease;
  common::convert::ConvertOutput out;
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
      v.Target().RemovesDoubleQuotedNames && common::ConfigOf(handle)->RemoveDoubleQuoted();
  bool quiet = false;
  Result<core::Node*> r = dispatch(v, stmt, removeQuotes, quiet);
  out.Ctx = v.ConvertCtx;
  if (!r) {
    if (!quiet) logFailure(targetDialect, stmt, r.error());
    out.Err = r.error();
    return out;
  }
  // The converted text is the answer: it must not lose the hint.
  if (v.DupkeyHintDropped && !v.ConvertCtx.ReturnSourceSql) {
    out.Err = DupkeyHintLost();
    logFailure(targetDialect, stmt, out.Err);
    return out;
  }
  out.Node = *r;
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
