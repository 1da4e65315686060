// The table sources of an Oracle-tree walk, for the writers of the Oracle
// tree: the converters to the Oracle family and their image rewrites.
#pragma once

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/ast/trees.h"
#include "common/convert/target_row.h"
#include "oracle_parser/ast/dml_tables.h"

namespace quorin::family::to_oracle {

// Lists the table sources and typed joins of a walk and marks table sources
// (the alias mark where the target writes aliases without AS, forced-index
// hints).
class TableSourceVisitor final : public core::Visitor {
 public:
  TableSourceVisitor(common::Arena& arena, const common::convert::TargetRow& target)
      : arena_(&arena), target_(&target) {}
  core::EnterResult Enter(core::Node* n) override;
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

  core::List<oracle::TableSource*> Tables;
  core::List<core::Node*> TableHints;
  core::List<oracle::Join*> TableRefs;
  bool OnlyFirstLevel = false;
  // Off: the walk only marks the table sources and lists nothing.
  bool Lists = true;

 private:
  common::Arena* arena_;
  const common::convert::TargetRow* target_;
};

}  // namespace quorin::family::to_oracle
