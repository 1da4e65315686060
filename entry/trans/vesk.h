// The Vesk analysis of one Oracle DML statement: its scene, its table and a
// WHERE condition that selects the rows the change touches.
#pragma once

#include <string>
#include <string_view>

#include "common/ast/node.h"
#include "common/errors/error.h"

namespace quorin::entry::trans {

struct VeskParseResponse {
  std::string State;
  std::string Message;
  std::string TableName;
  std::string Scene;
  std::string WhereCondition;

  // Fills the record; the error is the unexpected failure or the printing one.
  Status VeskConvert(std::string_view sql, std::string_view uniqueKey);
  // {"state","message","tableName","scene","whereCondition"} without white space.
  std::string JsonResponse() const;
};

// The JSON answer for sql and its unique-key columns; never fails.
std::string VeskParse(std::string_view sql, std::string_view uniqueKey);

// Whether an expression can change between runs: a subquery, a function of
// NonDeterministicFunction, or (with CheckColumn) a column.
class DeterminateExprVisitor final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  bool Determinate = true;
  bool CheckColumn = false;
};

}  // namespace quorin::entry::trans
