// Visitors and type helpers over the Oracle tree that the converters use.
#pragma once

#include <cstdint>

#include "common/arena.h"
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
// TypeLenScaleChange. A failing column keeps its type and its children are
// skipped; the walk goes on, so Err holds the last failure.
class DateTypeExtendVisitor final : public common::ast::Visitor {
 public:
  explicit DateTypeExtendVisitor(uint64_t dbTxHandler) : DbTxHandler(dbTxHandler) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  uint64_t DbTxHandler;
  Error Err;
};

// Takes the auto-increment column of quorin.auto.increment.column out of
// INSERT ... (columns) VALUES statements: with one listed column each row's
// value becomes DEFAULT, else the column and its value in each row are
// removed. ColumnCountSum: the listed columns before the removal (the table
// has an entry); AutoIncrementColumnIndex: the column's place from 1.
class RemoveAutoIncrementVisitor final : public common::ast::Visitor {
 public:
  explicit RemoveAutoIncrementVisitor(common::Arena& arena) : arena_(&arena) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  int64_t ColumnCountSum = 0;
  int64_t AutoIncrementColumnIndex = 0;
  bool DependConfigFlag = false;

 private:
  common::Arena* arena_;
};

}  // namespace quorin::oracle_parser::visitor
