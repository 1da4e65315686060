// A MERGE ON condition of the Oracle tree read for the rows the MERGE
// inserts: shared by the converters that rewrite a MERGE, of either family.
#pragma once

#include <string>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"

namespace quorin::family::shared {

// The comparisons of a MERGE ON condition that involve a column qualified by
// AsName (the lower-case alias or name of the MERGE target) become IS NULL
// tests of that column.
class MergeInsertPrimaryVisitor final : public core::Visitor {
 public:
  explicit MergeInsertPrimaryVisitor(common::Arena& arena) : arena_(&arena) {}
  core::EnterResult Enter(core::Node* n) override;
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  std::string AsName;

 private:
  common::Arena* arena_;
};

}  // namespace quorin::family::shared
