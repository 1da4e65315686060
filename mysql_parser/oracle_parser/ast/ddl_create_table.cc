#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status LikeIncludingAll::Restore(RestoreCtx&) { return NotSupported("LikeIncludingAll"); }
Status CreateTableStmt::Restore(RestoreCtx&) { return NotSupported("CreateTableStmt"); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
