// One parsed PL/SQL text, as the parser hands it to the converter and the driver.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "oracle_parser/plsql/plpgsqltree/statement.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

struct PLpgStatement {
  // A Block, CreateFunctionStmt, CreateTriggerStmt, CreatePackageStmt or
  // CreatePackageBodyStmt.
  Statement* AST = nullptr;
  // Comment texts; no print form reads them.
  List<std::string_view> Comments;
  std::string_view SQL;
  int64_t NumPlaceholders = 0;
  sql::sem::tree::AnnotationIdx NumAnnotations = 0;

  // StringWithFlags(FmtSimple).
  Result<std::string> String() const;
  // The tree printed into a pooled context; a printing failure fails.
  Result<std::string> StringWithFlags(
      sql::sem::tree::FmtFlags flags,
      std::span<const sql::sem::tree::FmtCtxOption> options = {}) const;
};

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
