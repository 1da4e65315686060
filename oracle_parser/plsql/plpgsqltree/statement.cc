#include "oracle_parser/plsql/plpgsqltree/statement.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

std::string_view KindName(StmtKind k) {
  switch (k) {
#define QUORIN_PLSQL_NAME(N) \
  case StmtKind::k##N:       \
    return #N;
    QUORIN_PLSQL_STMT_TYPES(QUORIN_PLSQL_NAME)
#undef QUORIN_PLSQL_NAME
  }
  return "Statement";
}

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
