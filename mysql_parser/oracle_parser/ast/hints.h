// Optimizer hints of the MySQL tree (common/ast/shapes/hint.h) and the one
// printer of a hint comment.
#pragma once

#include "common/ast/shapes/hint.h"
#include "mysql_parser/oracle_parser/ast/base.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_HINT_NODES()

// IndexScan(table index), for PostgreSQL-family targets.
TableOptimizerHint* NewPgIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index);
// index(table index), for Oracle-family targets.
TableOptimizerHint* NewOracleIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index);

}  // namespace quorin::mysql_parser::oracle_parser::ast

QUORIN_EXTERN_HINT_NODES(quorin::mysql_parser::oracle_parser::ast)
