#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status IndexPartSpecification::Restore(RestoreCtx&) { return NotSupported("IndexPartSpecification"); }
Status OnDeleteOpt::Restore(RestoreCtx&) { return NotSupported("OnDeleteOpt"); }
Status OnUpdateOpt::Restore(RestoreCtx&) { return NotSupported("OnUpdateOpt"); }
Status ReferenceDef::Restore(RestoreCtx&) { return NotSupported("ReferenceDef"); }
Status IndexOption::Restore(RestoreCtx&) { return NotSupported("IndexOption"); }
Status Constraint::Restore(RestoreCtx&) { return NotSupported("Constraint"); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
