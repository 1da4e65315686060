#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::oracle_parser::ast {

Status TableOption::Restore(RestoreCtx&) { return NotSupported("TableOption"); }
Status SequenceOption::Restore(RestoreCtx&) const { return NotSupported("SequenceOption"); }
Status AttributesSpec::Restore(RestoreCtx&) { return NotSupported("AttributesSpec"); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
