// Visitors and type helpers over the Oracle tree that the converters use.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "common/format/source_row.h"
#include "common/types/field_type.h"

namespace quorin::common::ast {
class ColumnNameExpr;
class ExprNode;
}  // namespace quorin::common::ast

namespace quorin::oracle_parser::ast {
class TableSource;
}  // namespace quorin::oracle_parser::ast

namespace quorin::oracle_parser::visitor {

// Scales the length of t by the factor quorin.typelen.scale gives its type
// name (the session's settings, else the global ones), rounded up; a length
// not given or counted in characters stays. Edits t and returns it.
Result<common::types::FieldType*> TypeLenScaleChange(const common::convert::TargetRow& target,
                                                     uint64_t dbTxHandler,
                                                     common::types::FieldType* t);
// The row the length scaling reads for a request: the target's where the
// source row says its rules apply, else the unknown row (no target rules).
const common::convert::TargetRow& LengthScaleRowOf(const common::convert::TargetRow& target,
                                                   const common::format::SourceRow& source);

// Refuses a scale outside (0,10] where the target's TypeLengthScaleInRange says so.
Status checkTypeLenScale(const common::convert::TargetRow& target, double scale);

// Passes the type of every column definition it meets through
// TypeLenScaleChange. A failing column keeps its type and its children are
// skipped; the walk goes on, so Err holds the last failure.
class DateTypeExtendVisitor final : public common::ast::Visitor {
 public:
  DateTypeExtendVisitor(const common::convert::TargetRow& target, uint64_t dbTxHandler)
      : DbTxHandler(dbTxHandler), target_(&target) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  uint64_t DbTxHandler;
  Error Err;

 private:
  const common::convert::TargetRow* target_;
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

// Collects every column reference met, in walk order, repeats included.
class FieldsVisitor final : public common::ast::Visitor {
 public:
  explicit FieldsVisitor(common::Arena& arena) : arena_(&arena) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  common::ast::List<common::ast::ColumnNameExpr*> SelectColumnList;

 private:
  common::Arena* arena_;
};

// Maps each single-column assignment's [schema.][table.]column, in lower
// case, to its expression; a later assignment of the same key wins.
class AssignmentVisitor final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  std::map<std::string, common::ast::ExprNode*, std::less<>> AssignmentMap;
};

// Clears the row limit of the outermost SELECTs and does not go below them.
class RemoveLimitVisitor final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }
};

// Records the NOSKIPTRANSFORM and SKIPTRANSFORM hints met.
class SkipTransformVisitor final : public common::ast::Visitor {
 public:
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  bool NoSkipTransformExists = false;
  bool SkipTransformExists = false;
};

// Wraps both sides of "=", "!=" and LIKE in upper() when the left side is a
// column that quorin.table.column.upper.case lists for one of Tables; a
// qualified column counts only for the source its qualifier names.
class TableColumnUpperCaseVisitor final : public common::ast::Visitor {
 public:
  explicit TableColumnUpperCaseVisitor(common::Arena& arena) : arena_(&arena) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }

  common::ast::List<ast::TableSource*> Tables;
  bool ConfigFlag = false;

 private:
  bool listed(const common::ast::ExprNode* e) const;
  common::ast::ExprNode* upper(common::ast::ExprNode* x);

  common::Arena* arena_;
};

// The compatibility scan: counts the BITAND calls that the target cannot take
// as they are (its row's ScanCountsBitAnd); without a row it counts none.
class SyntaxAnalyseResult final : public common::ast::Visitor {
 public:
  SyntaxAnalyseResult() = default;
  explicit SyntaxAnalyseResult(const common::convert::TargetRow& target)
      : countsBitAnd_(target.ScanCountsBitAnd) {}
  common::ast::EnterResult Enter(common::ast::Node* n) override;
  common::ast::VisitResult Leave(common::ast::Node* n) override { return {n, true}; }
  // {"bitAnd":n,"state":"...","message":"..."}
  std::string Json() const;

  int64_t BitAnd = 0;
  std::string State;
  std::string Message;

 private:
  bool countsBitAnd_ = false;
};

}  // namespace quorin::oracle_parser::visitor
