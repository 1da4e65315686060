#include "mysql_parser/oracle_parser/ast/hints.h"

#include "common/ast/shapes/hint_restore.h"
#include "common/constant/sql_state.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

QUORIN_DEFINE_HINT_NODES(quorin::mysql_parser::oracle_parser::ast)

namespace quorin::mysql_parser::oracle_parser::ast {

namespace {

TableOptimizerHint* newIndexHint(Arena& arena, std::string_view name, const CIStrPro& table,
                                 const CIStrPro& index) {
  auto* h = arena.New<TableOptimizerHint>();
  h->HintName = common::NewCIStr(arena, name);
  HintTable t;
  t.TableName = common::NewCIStr(arena, table.O);
  h->Tables.push_back(arena, t);
  h->Indexes.push_back(arena, common::NewCIStr(arena, index.O));
  return h;
}

}  // namespace

TableOptimizerHint* NewPgIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index) {
  return newIndexHint(arena, common::constant::IndexScan, table, index);
}

TableOptimizerHint* NewOracleIndexHint(Arena& arena, const CIStrPro& table, const CIStrPro& index) {
  return newIndexHint(arena, common::constant::IndexHint, table, index);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
