#include "mysql_parser/oracle_parser/ast/ddl_columns.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status ColumnOption::Restore(RestoreCtx&) { return NotSupported("ColumnOption"); }
Status ColumnOption::RestorePG(RestoreCtx&) { return NotSupported("ColumnOption"); }
Status ColumnDef::Restore(RestoreCtx&) { return NotSupported("ColumnDef"); }
Status ColumnDef::RestorePG(RestoreCtx&) { return NotSupported("ColumnDef"); }
Status ColumnDef::RestoreGaussDBOracle(RestoreCtx&) { return NotSupported("ColumnDef"); }
Status ColumnDef::RestoreOracle(RestoreCtx&) { return NotSupported("ColumnDef"); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
