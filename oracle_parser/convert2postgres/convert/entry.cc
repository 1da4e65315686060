// The entry: the per-call state, the strategy registry and the dispatch on
// the statement kind.
#include <type_traits>

#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/convert/converters.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/stack_depth.h"
#include "oracle_parser/convert2postgres/convert/base.h"
#include "oracle_parser/convert2postgres/convert/convert.h"
#include "oracle_parser/convert2postgres/convert/ddl.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace constant = common::constant;
namespace log = common::log;

// The state of one conversion. The handler record is not chosen here: InitHandle must succeed
// before any node is converted, because the converters call through InitConvHandle without
// checking it.
FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const TargetRow& target,
                                           std::string_view targetDialect, uint64_t handle)
    : ConversionState(arena, Ora2PgRowOf(target.Code), common::constant::ORACLE, handle, false),
      TargetDialect(targetDialect),
      NamedFroms(arena.Resource()),
      RowNextvals(arena.Resource()) {}

Status FuncConverterVisitor::InitHandle(std::string_view targetDialect) {
  const ConvHandle* h = GetInstance().Find(targetDialect);
  // Null means that no record is registered under this name. The error then carries the name, and
  // InitConvHandle is left untouched.
  if (h == nullptr) {
    return constant::NewQuorinError(constant::InvalidParameterError,
                                    constant::NewInvalidParameterError(targetDialect));
  }
  // Points to a record with static storage, so the visitor does not own it and it outlives every
  // conversion.
  InitConvHandle = h;
  return Status();
}

Error FormNotSupported(std::string_view form) {
  return NotSupport(std::string("暂不支持转换到PostgreSQL: ").append(form));
}

// Accepts null, so that a refusal can name a missing node too. Nodes of neither the Oracle nor the
// PostgreSQL tree share one general name.
std::string_view TypeNameOf(const core::Node* n) {
  if (n == nullptr) return "<nil>";
  switch (core::TreeOf(n->Kind())) {
    case core::TreeId::Oracle:
      return oracle::TypeNameOf(n->Kind());
    case core::TreeId::Postgres:
      return pg::TypeNameOf(n->Kind());
    default:
      return "ExprNode";
  }
}

namespace {

// ---- strategies of both records ----

bool noPlusMark(const core::ColumnName*) { return false; }
// Copies the bare name only, so t.sal becomes sal: PostgreSQL takes no table name on the target of
// a SET.
void updateSetColumn(core::ColumnName* out, const core::ColumnName* in) { out->Name = in->Name; }
void noMergePrefix(FuncConverterVisitor&, core::ColumnName*) {}
// The cast carries the number over unchanged, so both JoinType enums must keep the same values in
// the same order.
pg::JoinType sameJoin(FuncConverterVisitor&, oracle::JoinType t) {
  return static_cast<pg::JoinType>(t);
}

// The slots that hold what can differ by target. Callers invoke them directly, so a slot left out
// here would compile and fail only when called. Designated initializers must follow the order of
// the fields in ConvHandle.
constexpr ConvHandle kPgHandle{
    .ConnectBy = PgConnectByHandler,
    .ConnectByField = PgConnectByFieldHandler,
    .InsertAll = PgInsertAllHandler,
    .PlusOuterJoin = PgPlusOuterJoinHandler,
    .PlusRestore = noPlusMark,
    .Merge = PgMergeHandler,
    .MergeDelete = DefaultMergeDeleteHandler,
    .UpdateSetColumn = updateSetColumn,
    .MergeRemovePrefix = noMergePrefix,
    .FuncConv = PgFuncConvHandler,
    .TypeConv = PgTypeHandler,
    .RowNumWhere = PgRowNumWhereHandler,
    .TableFunc = PgTableFuncByHandler,
    .CrossJoinConv = sameJoin,
    .SelectField = PgSelectFieldHandler,
    .FieldFromDual = PgFieldFromDualHandler,
    .FromFromDual = PgFromFromDualHandler,
};

// ---- dispatch ----

constexpr std::string_view kUnknownStmt = "当前sql语句";

// Which failure log line a refusal of the entry writes.
enum class EntryLog : uint8_t { None, Plain, WithDetail };

// The one refusal shared by a null statement, a tree that is not Oracle's, an ALTER TABLE without
// actions and a kind no converter takes.
Result<core::Node*> refuseUnknown(EntryLog& log) {
  log = EntryLog::Plain;
  return std::unexpected(NotSupport(std::string(kUnknownStmt)));
}

// Requires a statement that is not null. log is set only for refusals decided here; an error from
// a called converter leaves it at None, and the caller then writes no failure line.
Result<core::Node*> dispatch(FuncConverterVisitor& v, core::StmtNode* stmt, EntryLog& log) {
  if (core::TreeOf(stmt->Kind()) != core::TreeId::Oracle) return refuseUnknown(log);
  if (auto* s = core::dyn_cast<oracle::SelectStmt>(stmt)) {
    // A SELECT with an INTO clause that reaches the entry as a statement of its own stands outside
    // a block, so it is refused before ConvSelectStmt sees it.
    if (s->IntoClause() != nullptr) {
      log = EntryLog::WithDetail;
      return std::unexpected(common::convert::SelectIntoOutsideBlock());
    }
    return ConvSelectStmt(v, s);
  }
  if (auto* s = core::dyn_cast<oracle::SetOprStmt>(stmt)) return ConvSetOprStmt(v, s);
  // Nothing is read from the Oracle node, so a kind test is enough and a fresh node is the whole
  // result.
  if (core::isa<oracle::CommitStmt>(stmt)) return v.A().New<pg::CommitStmt>();
  if (auto* s = core::dyn_cast<oracle::InsertAllStmt>(stmt))
    return v.InitConvHandle->InsertAll(v, s);
  if (auto* s = core::dyn_cast<oracle::MergeStmt>(stmt)) return v.InitConvHandle->Merge(v, s);
  if (auto* s = core::dyn_cast<oracle::InsertStmt>(stmt)) return ConvInsertStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::UpdateStmt>(stmt)) return ConvUpdateStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::DeleteStmt>(stmt)) return ConvDeleteStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::CallStmt>(stmt)) return ConvCallStmt(v, s);
  // ALTER TABLE is only screened here. One that passes both checks falls through to ConvDdlStmt
  // below, so this block has to stay ahead of that call.
  if (auto* s = core::dyn_cast<oracle::AlterTableStmt>(stmt)) {
    // Without actions there is nothing to convert: refused like an unknown kind.
    if (s->Specs.empty() || s->Specs[0] == nullptr) return refuseUnknown(log);
    if (s->Specs[0]->Tp == oracle::AlterTableRenameConstraint) {
      log = EntryLog::WithDetail;
      return std::unexpected(
          NotSupport("不支持将表 tableName 中的约束 old_name 重命名为 new_name"));
    }
  }
  // ConvDdlStmt reports through ddl whether the statement was its to convert. If so, its result
  // stands even when it is an error; if not, the result is dropped and the statement is refused as
  // unknown.
  bool ddl = false;
  Result<core::Node*> converted = ConvDdlStmt(v, stmt, ddl);
  if (ddl) return converted;
  return refuseUnknown(log);
}

}  // namespace

const ConvHandle* Singleton::Find(std::string_view targetDialect) const {
  return HandlerMap.Find(targetDialect);
}

// The registry is built on the first call, which C++ makes safe for concurrent callers, and is
// const from then on, so lookups need no lock.
const Singleton& GetInstance() {
  static const Singleton instance = [] {
    Singleton s;
    // Every target of the converter takes the one record.
    for (constant::DbType t :
         common::convert::TargetsOf(common::convert::ConverterId::OracleToPostgres)) {
      // The key is the database type's name, which a request's TargetDialect has to match to be
      // found. All entries share the address of one record.
      s.HandlerMap.Add(constant::GetDbTypeName(t), &kPgHandle);
    }
    return s;
  }();
  return instance;
}

// Stops the build if the entry's signature drifts from the function type that the common converter
// code expects.
static_assert(std::is_same_v<decltype(&StmtNodeOra2Pg), common::convert::ConvertEntry>);

// Failures come back in Err, with Node set only on success. stmt may be null, but req.Target is
// dereferenced unchecked and must be set.
common::convert::ConvertOutput StmtNodeOra2Pg(common::Arena& arena,
                                              const common::convert::ConvertRequest& req,
                                              core::StmtNode* stmt) {
  const std::string_view targetDialect = req.TargetDialect;
  uint64_t handle = stmt == nullptr ? 0 : stmt->GetDbTxHandler();
  FuncConverterVisitor v(arena, *req.Target, targetDialect, handle);
  // The level is tested first so that the string is not built when debug logging is off.
  if (log::IsDebugEnabled()) {
    log::Debugf("StmtNodeOra2Pg funcVis: %+v",
                std::string("{TargetDialect:").append(targetDialect).append("}"));
  }
  common::convert::ConvertOutput out;
  // Must come before dispatch, which calls through the record set here. A failure at this point
  // returns without a failure log line.
  if (Status st = v.InitHandle(targetDialect); !st.ok()) {
    out.Err = st.error();
    return out;
  }
  EntryLog logKind = EntryLog::None;
  Result<core::Node*> r = stmt == nullptr ? refuseUnknown(logKind) : dispatch(v, stmt, logKind);
  if (r) {
    out.Node = *r;
    return out;
  }
  out.Err = r.error();
  // Errors raised inside a converter end here unlogged. Checking the level as well saves masking
  // the text for a line that would not be written.
  if (logKind == EntryLog::None || !log::IsErrorEnabled()) return out;
  // The logs quote the statement's masked text, never its record.
  std::string text = log::SQLForLog(stmt == nullptr ? std::string_view() : stmt->Text());
  if (logKind == EntryLog::Plain) {
    log::Errorf("函数%s执行错误，入参是[targetDialect:%s;oracleAst:%+v]", "StmtNodeOra2Pg",
                targetDialect, text);
  } else {
    log::Errorf("函数%s执行错误，入参是[targetDialect:%s;oracleAst:%+v],错误信息:[%s]",
                "StmtNodeOra2Pg", targetDialect, text, log::SQLForLog(out.Err.Text()));
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
