#include "oracle_parser/convert2mysql/convert/convert.h"

#include <string>
#include <type_traits>

#include "common/constant/db_type.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/ddl.h"
#include "oracle_parser/convert2mysql/convert/dml.h"
#include "oracle_parser/convert2mysql/convert/singleton.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace log = common::log;

namespace {

constexpr std::string_view kDropIndex =
    "不支持 DROP INDEX 语句,建议：若需删除索引，可通过修改表结构的方式实现，例如使用 ALTER TABLE "
    "语句删除索引.";

// A set operation's result: an output SetOprStmt or SelectStmt.
cast::StmtNode* statementOf(cast::Node* n) {
  if (auto* so = cast::dyn_cast<my::SetOprStmt>(n)) return so;
  return cast::dyn_cast<my::SelectStmt>(n);
}

Result<cast::StmtNode*> dispatch(FuncConverterVisitor& v, std::string_view targetDialect,
                                 cast::StmtNode* stmt) {
  if (auto* s = cast::dyn_cast<ora::SelectStmt>(stmt)) {
    QUORIN_TRY(cast::Node * unpivoted, ConvUnpivotClauseInSelectStmts(v, s));
    if (unpivoted != nullptr) return statementOf(unpivoted);
    QUORIN_TRY(my::SelectStmt * out, ConvSelectStmt(v, s));
    return out;
  }
  if (auto* s = cast::dyn_cast<ora::SetOprStmt>(stmt)) {
    QUORIN_TRY(cast::Node * out, ConvSetOprStmt(v, s));
    return statementOf(out);
  }
  bool ddl = false;
  Result<cast::StmtNode*> converted = ConvDdlStmt(v, stmt, ddl);
  if (ddl) return converted;
  if (auto* s = cast::dyn_cast<ora::InsertStmt>(stmt)) return ConvInsertStmt(v, s);
  if (auto* s = cast::dyn_cast<ora::UpdateStmt>(stmt)) return ConvUpdateStmt(v, s);
  if (auto* s = cast::dyn_cast<ora::DeleteStmt>(stmt)) return ConvDeleteStmt(v, s);
  if (auto* s = cast::dyn_cast<ora::CallStmt>(stmt)) return ConvCallStmt(v, s);
  if (auto* s = cast::dyn_cast<ora::InsertAllStmt>(stmt)) {
    QUORIN_TRY(cast::Node * out, v.InitConvHandle->InsertAll(v, s));
    return static_cast<cast::StmtNode*>(out);
  }
  if (auto* s = cast::dyn_cast<ora::MergeStmt>(stmt)) {
    QUORIN_TRY(cast::Node * out, v.InitConvHandle->Merge(v, s));
    return static_cast<cast::StmtNode*>(out);
  }
  const cast::NodeKind k = stmt->Kind();
  if (k == ora::KindOf(ora::kDropIndexStmt))
    return std::unexpected(NotSupport(std::string(kDropIndex)));
  // The statement is logged by its masked text, never by its fields.
  common::convert::LogFailure("StmtNodeOra2Mysql", targetDialect, stmt->Text(),
                              common::errors::New("不存在的SQL类型"));
  return std::unexpected(NotSupport("未知的SQL语句"));
}

}  // namespace

FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const TargetRow& target,
                                           std::string_view targetDialect, uint64_t handle)
    : ConversionState(arena, Ora2MysqlRowOf(target.Code), common::constant::ORACLE, handle, false),
      TargetDialect(targetDialect),
      WalkedClean(arena.Resource()),
      RownumCleared(arena.Resource()),
      NoQualifiedName(arena.Resource()) {}

Status FuncConverterVisitor::InitHandle(std::string_view targetDialect) {
  const ConvHandle* h = GetInstance().Find(targetDialect);
  if (h == nullptr) return NotSupport("初始化映射不存在");
  InitConvHandle = h;
  return Status();
}

static_assert(std::is_same_v<decltype(&StmtNodeOra2Mysql), common::convert::ConvertEntry>);

common::convert::ConvertOutput StmtNodeOra2Mysql(common::Arena& arena,
                                                 const common::convert::ConvertRequest& req,
                                                 cast::StmtNode* stmt) {
  const std::string_view targetDialect = req.TargetDialect;
  FuncConverterVisitor v(arena, *req.Target, targetDialect,
                         stmt == nullptr ? 0 : stmt->GetDbTxHandler());
  if (log::IsDebugEnabled()) {
    log::Debugf("StmtNodeOra2Mysql funcVis: %+v",
                std::string("{TargetDialect:").append(targetDialect).append("}"));
  }
  common::convert::ConvertOutput out;
  if (Status st = v.InitHandle(targetDialect); !st.ok()) {
    out.Err = st.error();
    return out;
  }
  if (stmt == nullptr) {
    out.Err = NotSupport("未知的SQL语句");
    return out;
  }
  Result<cast::StmtNode*> r = dispatch(v, targetDialect, stmt);
  if (!r) {
    out.Err = r.error();
    return out;
  }
  if (Status st = RownumLeftOver(v, *r); !st.ok()) {
    out.Err = st.error();
    return out;
  }
  out.Node = *r;
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
