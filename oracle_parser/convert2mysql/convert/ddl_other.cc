// TRUNCATE, DROP TABLE, CREATE INDEX, CREATE VIEW, LOCK TABLE and the
// dispatch of every DDL statement kind.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/rewrite/metas_base.h"
#include "family/to_mysql/shared.h"
#include "oracle_parser/convert2mysql/convert/ddl.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr DdlConvHandle kMyDdlHandle{
    .CreateTableConv = TdMysql57CreateTableConvHandler,
    .ConstraintTypeCheck = TdMysql57ConstraintTypeCheckHandler,
};

constexpr std::string_view kMyViewQuery = "在创建视图（create view）语句中不支持 select 类型";
constexpr std::string_view kMyViewRestriction =
    "在创建视图（create view）语句中不支持 WITH READ ONLY 或 WITH CHECK OPTION,建议：去掉该子句，"
    "通过权限或触发器限制对视图的写入.";

// The words of a lock mode, by mode number.
constexpr std::string_view kMyLockModeWords[] = {
    "ROW SHARE", "ROW EXCLUSIVE", "SHARE UPDATE", "SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE",
};

}  // namespace

const DdlConvHandle& DdlHandleOf(const FuncConverterVisitor&) { return kMyDdlHandle; }

Result<mysql_out::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                            oracle::TruncateTableStmt* in) {
  if (in->Table == nullptr) return std::unexpected(NotSupport("TruncateTableStmt.Table"));
  auto* out = v.A().New<mysql_out::TruncateTableStmt>();
  out->Table = ConvTableName(v, in->Table);
  return out;
}

Result<mysql_out::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v,
                                                    oracle::DropTableStmt* in) {
  core::TableName* table = ConvTableName(v, in->Table);
  if (in->IfExists) {
    std::string d("在目标转换语句[");
    d.append(v.TargetDialect).append("]中不支持 IF EXISTS ！建议：去掉 IF EXISTS，直接执行操作.");
    return std::unexpected(NotSupport(std::move(d)));
  }
  if (table == nullptr) return std::unexpected(NotSupport("DropTableStmt.Table"));
  auto* out = v.A().New<mysql_out::DropTableStmt>();
  out->Tables.push_back(v.A(), table);
  out->IsView = in->IsView;
  if (!in->IsView && in->Table != nullptr) {
    common::rewrite::RecordPrimaryKey(v.Target().Code, in->Table->Schema().L, in->Table->Name, {},
                                      v.DbTxHandler);
    ForgetUniqueKeys(v, *in->Table);
  }
  if (in->IsView && in->Table != nullptr) {
    common::rewrite::RecordView(v.Target().Code, in->Table->Schema().L, in->Table->Name, false,
                                v.DbTxHandler);
  }
  return out;
}

Result<mysql_out::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v,
                                                        oracle::CreateIndexStmt* in) {
  if (in->Table == nullptr) return std::unexpected(NotSupport("CreateIndexStmt.Table"));
  ForgetUniqueKeys(v, *in->Table);
  QUORIN_TRY(mysql_out::CreateIndexStmt * out,
             family::to_mysql::CopyCreateIndex(
                 v, in, [](oracle::IndexPartSpecification*) { return Status(); }));
  Arena& a = v.A();
  // The other relation-clause options (LOGGING, LOCAL, TABLESPACE ...) are dropped.
  if (v.Target().ReverseIndexKept && in->IndexRelationClause != nullptr) {
    for (const auto& key : in->IndexRelationClause->IndexRelationClauseKeyOpt) {
      if (key != oracle::IndexRelationReverse) continue;
      out->IndexOption = a.New<mysql_out::IndexOption>();
      out->IndexOption->ReverseFlag = true;
      break;
    }
  }
  return out;
}

Result<mysql_out::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v,
                                                      oracle::CreateViewStmt* in) {
  if (in->ViewName == nullptr) return std::unexpected(NotSupport("CreateViewStmt.ViewName"));
  // The targets would let writes through that Oracle refuses.
  if (in->SubQueryRestriction != oracle::WithNone) {
    return std::unexpected(NotSupport(std::string(kMyViewRestriction)));
  }
  QUORIN_TRY(auto* out,
             (family::to_mysql::CopyCreateView<oracle::SetOprStmt, oracle::SelectStmt>(v, in)));
  if (out->Select == nullptr) return std::unexpected(NotSupport(std::string(kMyViewQuery)));
  common::rewrite::RecordView(v.Target().Code, in->ViewName->Schema().L, in->ViewName->Name, true,
                              v.DbTxHandler);
  return out;
}

Error ConvLockTableStmt(FuncConverterVisitor&, oracle::LockTableStmt* in) {
  std::string d("不支持锁表语句 ");
  if (in->Mode < std::size(kMyLockModeWords)) d.append(kMyLockModeWords[in->Mode]);
  return NotSupport(std::move(d));
}

namespace {

// What of a converted statement the target's DDL lacks, by its keywords;
// empty when the target reads it.
std::string_view ddlLacks(const Ora2MysqlRow& target, core::StmtNode* out) {
  if (target.NoTruncate && core::dyn_cast<mysql_out::TruncateTableStmt>(out) != nullptr) {
    return "TRUNCATE TABLE";
  }
  if (target.NoRenameTable && core::dyn_cast<mysql_out::RenameTableStmt>(out) != nullptr)
    return "RENAME";
  if (auto* c = core::dyn_cast<mysql_out::CreateTableStmt>(out);
      target.NoPartitions && c != nullptr && c->Partition != nullptr) {
    return "PARTITION BY";
  }
  if (auto* w = core::dyn_cast<mysql_out::CreateViewStmt>(out);
      target.NoCreateOrReplaceView && w != nullptr && w->OrReplace) {
    return "CREATE OR REPLACE VIEW";
  }
  if (auto* t = core::dyn_cast<mysql_out::AlterTableStmt>(out);
      target.AlterTableDropOrRenameColumnOnly && t != nullptr) {
    const mysql_out::AlterTableSpec* s = t->Specs.size() == 1 ? t->Specs[0] : nullptr;
    if (s == nullptr ||
        (s->Tp != mysql_out::AlterTableDropColumn && s->Tp != mysql_out::AlterTableRenameColumn)) {
      return "ALTER TABLE 的此操作";
    }
  }
  return {};
}

}  // namespace

Result<core::StmtNode*> ConvDdlStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled) {
  handled = true;
  auto up = [&v](auto r) -> Result<core::StmtNode*> {
    if (!r) return std::unexpected(r.error());
    auto* out = static_cast<core::StmtNode*>(*r);
    if (std::string_view lacks = ddlLacks(v.Target(), out); !lacks.empty()) {
      std::string d("在目标转换语句[");
      d.append(v.TargetDialect)
          .append("]中不支持 ")
          .append(lacks)
          .append(" ！建议：按 SQLite 支持的语法改写该语句.");
      return std::unexpected(NotSupport(std::move(d)));
    }
    return out;
  };
  if (auto* s = core::dyn_cast<oracle::CreateTableStmt>(stmt)) return up(ConvCreateTableStmt(v, s));
  if (auto* s = core::dyn_cast<oracle::AlterTableStmt>(stmt)) return up(ConvAlterTableStmt(v, s));
  if (auto* s = core::dyn_cast<oracle::CommentStmt>(stmt)) return up(ConvCommentStmt(v, s));
  if (auto* s = core::dyn_cast<oracle::RenameTableStmt>(stmt)) {
    return up(Result<mysql_out::RenameTableStmt*>(ConvAlterTableNameStmt(v, s)));
  }
  if (auto* s = core::dyn_cast<oracle::TruncateTableStmt>(stmt)) {
    return up(ConvTruncateTableStmt(v, s));
  }
  if (auto* s = core::dyn_cast<oracle::DropTableStmt>(stmt)) return up(ConvDropTableStmt(v, s));
  if (auto* s = core::dyn_cast<oracle::CreateViewStmt>(stmt)) return up(ConvCreateViewStmt(v, s));
  if (auto* s = core::dyn_cast<oracle::CreateIndexStmt>(stmt)) return up(ConvCreateIndexStmt(v, s));
  if (auto* s = core::dyn_cast<oracle::CreateSequenceStmt>(stmt)) {
    return up(ConvCreateSequenceStmt(v, s));
  }
  if (auto* s = core::dyn_cast<oracle::LockTableStmt>(stmt)) {
    return std::unexpected(ConvLockTableStmt(v, s));
  }
  handled = false;
  return nullptr;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
