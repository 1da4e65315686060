// Printing of the table-reference shapes (tables.h) through the shared
// printers: a tree's source file includes this and instantiates its shapes
// with QUORIN_TABLE_SHAPES and QUORIN_TABLE_PARTIAL_SHAPES (declare.h).
#pragma once

#include "common/ast/shapes/tables.h"
#include "common/ast/table_print.h"

namespace quorin::common::ast {

template <class Self, class Tree>
Status TableRefsClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreTableRefsClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status JoinShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreJoin<typename Tree::Print, typename Tree::TableSource>(
      static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status OnConditionShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreOnCondition(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status TableSourceShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreTableSource<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status PartitionShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestorePartition<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status WildCardFieldShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreWildCardField<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status SelectFieldShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreSelectField<typename Tree::Print>(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status FieldListShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreFieldList(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status ByItemShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreByItem(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status GroupByClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreGroupByClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status HavingClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreHavingClause(static_cast<Self&>(*this), ctx);
}

template <class Self, class Tree>
Status OrderByClauseShape<Self, Tree>::Restore(format::RestoreCtx& ctx) {
  return print::RestoreOrderByClause(static_cast<Self&>(*this), ctx);
}

}  // namespace quorin::common::ast
