// Visitors and type helpers over the Oracle tree that the converters use.
#pragma once

#include <cstdint>

#include "common/ast/node.h"
#include "common/errors/error.h"
#include "common/types/field_type.h"

namespace quorin::oracle_parser::visitor {

// Scales the length of t by the factor quorin.typelen.scale gives its type
// name (the session's settings, else the global ones), rounded up; a length
// not given or counted in characters stays. Edits t and returns it.
Result<common::types::FieldType*> TypeLenScaleChange(uint64_t dbTxHandler,
                                                     common::types::FieldType* t);

// Passes the type of every column definition it meets through
// TypeLenScaleChange; keeps the first failure in Err and descends no further.
class DateTypeExtendVisitor final : public common::ast::Visitor {
 public:
  explicit DateTypeExtendVisitor(uint64_t dbTxHandler) : DbTxHandler(dbTxHandler) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  uint64_t DbTxHandler;
  Error Err;
};

}  // namespace quorin::oracle_parser::visitor
