// The dispatch of the administrative kinds.
#include <string>
#include <string_view>

#include "common/cistr.h"
#include "common/config/config.h"
#include "common/errors/errors.h"
#include "common/rewrite/metas_interface.h"
#include "common/session.h"
#include "common/utils.h"
#include "mysql_parser/convert2oracle/convert/admin.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

Result<core::Node*> ConvAdminStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled) {
  handled = true;
  if (auto* s = core::dyn_cast<my::CallStmt>(stmt)) return ConvCallStmt(v, s);
  if (auto* s = core::dyn_cast<my::TruncateTableStmt>(stmt)) return ConvTruncateTableStmt(v, s);
  if (auto* s = core::dyn_cast<my::CreateIndexStmt>(stmt)) return ConvCreateIndexStmt(v, s);
  if (auto* s = core::dyn_cast<my::AlterIndexStmt>(stmt)) return ConvAlterIndexStmt(v, s);
  if (auto* s = core::dyn_cast<my::DropTableStmt>(stmt)) return ConvDropTableStmt(v, s);
  if (auto* s = core::dyn_cast<my::DropIndexStmt>(stmt)) return ConvDropIndexStmt(v, s);
  if (auto* s = core::dyn_cast<my::LockTableStmt>(stmt)) return ConvLockTableStmt(v, s);
  if (auto* s = core::dyn_cast<my::CommentStmt>(stmt)) return ConvCommentStmt(v, s);
  if (auto* s = core::dyn_cast<my::RenameTableStmt>(stmt)) {
    return v.InitConvHandle->ConvAlterTableNameStmt(v, s);
  }
  handled = false;
  return nullptr;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
