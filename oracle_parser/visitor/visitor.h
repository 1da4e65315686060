// Visitors and type helpers over the Oracle tree that the converters use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "common/format/source_row.h"
#include "common/types/field_type.h"
#include "common/visitor/visitors.h"

QUORIN_TREE_VISITORS(quorin::oracle_parser)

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

// Refuses a scale outside (0,10] where the pair row's TypeLengthScaleInRange says so.
Status checkTypeLenScale(const common::convert::TargetRow& target, double scale);

// Passes the type of every column definition it meets through
// TypeLenScaleChange. A failing column keeps its type and its children are
// skipped; the walk goes on, so Err holds the last failure.
class DateTypeExtendVisitor final : public common::visitor::DateTypeExtendVisitorOf<VisitorNodes> {
 public:
  DateTypeExtendVisitor(const common::convert::TargetRow& target, uint64_t dbTxHandler)
      : DateTypeExtendVisitorOf(dbTxHandler), target_(&target) {}

 private:
  common::visitor::ScaleRange Range() const override;

  const common::convert::TargetRow* target_;
};

// The compatibility scan: counts the BITAND calls that the target cannot take
// as they are (the pair row's ScanCountsBitAnd); without a row it counts none.
class SyntaxAnalyseResult final : public common::ast::Visitor {
 public:
  SyntaxAnalyseResult() = default;
  explicit SyntaxAnalyseResult(const common::convert::TargetRow& target);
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
