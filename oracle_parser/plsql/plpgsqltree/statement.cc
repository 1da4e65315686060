#include "oracle_parser/plsql/plpgsqltree/statement.h"

#include "common/errors/errors.h"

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

namespace detail {

Status walkTypeError(StmtKind walked, std::string_view what) {
  return Status(common::errors::Errorf("WalkStmt of %s: the visitor answered %s",
                                       std::string(KindName(walked)), std::string(what)));
}

}  // namespace detail

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
