// The entry every converter package exports: what it takes and gives.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "common/format/format.h"

namespace quorin::common::convert {

// What a conversion reads besides the statement.
struct ConvertRequest {
  const TargetRow* Target = nullptr;  // the target's row (never null)
  std::string_view TargetDialect;     // upper-case target name: picks the handler set
  int32_t SourceCode = constant::ORACLE;
  bool InPlsql = false;  // the statement sits in a PL/SQL block
};

// A request for the row of an upper-case target name, from Oracle text.
inline ConvertRequest ConvertRequestFor(std::string_view targetDialect, bool inPlsql = false) {
  return ConvertRequest{
      .Target = &TargetRowOf(targetDialect), .TargetDialect = targetDialect, .InPlsql = inPlsql};
}

// What a conversion gives for one statement.
struct ConvertOutput {
  // The tree to print; absent on failure, and when the context asks for
  // another answer.
  ast::Node* Node = nullptr;
  // ReturnSourceSql asks for the statement's source text,
  // UseGlobalReplaceSql for the text of quorin.global.replace.sql; a
  // converter without such wishes leaves both false.
  format::ConvertCtx Ctx;
  Error Err;
};

// The entry's shape: one statement of the source tree converted for the
// request's target, new nodes made in arena.
using ConvertEntry = ConvertOutput (*)(Arena& arena, const ConvertRequest& req,
                                       ast::StmtNode* stmt);

}  // namespace quorin::common::convert
