// The visitors both parser trees run alike, as templates over a tree's node
// types. A tree's visitor header writes QUORIN_TREE_VISITORS at namespace
// scope; its source file defines the two name forms of VisitorNodes, includes
// visitors_impl.h and writes QUORIN_SHARED_VISITORS(, its VisitorNodes).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/errors/error.h"
#include "common/types/field_type.h"
#include "common/visitor/type_len_scale.h"

namespace quorin::common::ast {
class ColumnNameExpr;
}  // namespace quorin::common::ast

namespace quorin::common::visitor {

// Collects every column reference met, in walk order, repeats included.
class FieldsVisitor final : public ast::Visitor {
 public:
  explicit FieldsVisitor(Arena& arena) : arena_(&arena) {}
  ast::EnterResult Enter(ast::Node* n) override;
  ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }

  ast::List<ast::ColumnNameExpr*> SelectColumnList;

 private:
  Arena* arena_;
};

// Maps each single-column assignment's [schema.][table.]column, in lower
// case, to its expression; a later assignment of the same key wins.
template <class Nodes>
class AssignmentVisitorOf final : public ast::Visitor {
 public:
  ast::EnterResult Enter(ast::Node* n) override;
  ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }

  std::map<std::string, ast::ExprNode*, std::less<>> AssignmentMap;
};

// Clears the row limit of the outermost SELECTs and does not go below them.
template <class Nodes>
class RemoveLimitVisitorOf final : public ast::Visitor {
 public:
  ast::EnterResult Enter(ast::Node* n) override;
  ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }
};

// Records the NOSKIPTRANSFORM and SKIPTRANSFORM hints met.
template <class Nodes>
class SkipTransformVisitorOf final : public ast::Visitor {
 public:
  ast::EnterResult Enter(ast::Node* n) override;
  ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }

  bool NoSkipTransformExists = false;
  bool SkipTransformExists = false;
};

// Takes the auto-increment column of quorin.auto.increment.column out of
// INSERT ... (columns) VALUES statements: with one listed column each row's
// value becomes DEFAULT, else the column and its value in each row are
// removed. ColumnCountSum: the listed columns before the removal (the table
// has an entry); AutoIncrementColumnIndex: the column's place from 1, 0 when
// the INSERT stays as it is (the column is not listed or a row is short).
template <class Nodes>
class RemoveAutoIncrementVisitorOf final : public ast::Visitor {
 public:
  explicit RemoveAutoIncrementVisitorOf(Arena& arena) : arena_(&arena) {}
  ast::EnterResult Enter(ast::Node* n) override;
  ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }

  int64_t ColumnCountSum = 0;
  int64_t AutoIncrementColumnIndex = 0;
  bool DependConfigFlag = false;

 private:
  Arena* arena_;
};

// Wraps both sides of "=", "!=" and LIKE in upper() when the left side is a
// column that quorin.table.column.upper.case lists for one of Tables; a
// qualified column counts only for the source its qualifier names.
template <class Nodes>
class TableColumnUpperCaseVisitorOf final : public ast::Visitor {
 public:
  explicit TableColumnUpperCaseVisitorOf(Arena& arena) : arena_(&arena) {}
  ast::EnterResult Enter(ast::Node* n) override;
  ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }

  ast::List<typename Nodes::TableSource*> Tables;
  bool ConfigFlag = false;

 private:
  bool listed(const ast::ExprNode* e) const;
  ast::ExprNode* upper(ast::ExprNode* x);

  Arena* arena_;
};

// Passes the type of every column definition it meets through the length
// scaling under the range Range() gives. A failing column keeps its type and
// its children are skipped; the walk goes on, so Err holds the last failure.
template <class Nodes>
class DateTypeExtendVisitorOf : public ast::Visitor {
 public:
  explicit DateTypeExtendVisitorOf(uint64_t dbTxHandler) : DbTxHandler(dbTxHandler) {}
  ast::EnterResult Enter(ast::Node* n) override;
  ast::VisitResult Leave(ast::Node* n) override { return {n, true}; }

  uint64_t DbTxHandler;
  Error Err;

 protected:
  virtual ScaleRange Range() const = 0;
};

}  // namespace quorin::common::visitor

// The shared visitors' instances for Nodes: QUORIN_SHARED_VISITORS(extern,
// Nodes) declares them, QUORIN_SHARED_VISITORS(, Nodes) makes them.
// clang-format off
#define QUORIN_SHARED_VISITORS(Extern, Nodes) \
  namespace quorin::common::visitor { \
  Extern template class AssignmentVisitorOf<Nodes>; \
  Extern template class RemoveLimitVisitorOf<Nodes>; \
  Extern template class SkipTransformVisitorOf<Nodes>; \
  Extern template class RemoveAutoIncrementVisitorOf<Nodes>; \
  Extern template class TableColumnUpperCaseVisitorOf<Nodes>; \
  Extern template class DateTypeExtendVisitorOf<Nodes>; \
  }

// For the tree of namespace Tree (Tree::ast its nodes, Tree::visitor its
// visitor package): declares the node types the shared visitors look for,
// VisitorNodes (the Nodes naming them and the tree's two name forms), the
// visitors under their names in Tree::visitor and their instances. The name
// forms: AutoIncrementName, the form a table or column name compares in with
// the auto-increment column map; QualifierName, the form a column's qualifier
// and a table source's alias (or name, without one) compare in.
#define QUORIN_TREE_VISITORS(Tree) \
  namespace Tree::ast { \
  class Assignment; \
  class BinaryOperationExpr; \
  class ColumnDef; \
  class DefaultExpr; \
  class FuncCallExpr; \
  class InsertStmt; \
  class PatternLikeExpr; \
  class SelectStmt; \
  class TableOptimizerHint; \
  class TableSource; \
  } \
  namespace Tree::visitor { \
  struct VisitorNodes { \
    using InsertStmt = ast::InsertStmt; \
    using TableSource = ast::TableSource; \
    using DefaultExpr = ast::DefaultExpr; \
    using Assignment = ast::Assignment; \
    using SelectStmt = ast::SelectStmt; \
    using TableOptimizerHint = ast::TableOptimizerHint; \
    using ColumnDef = ast::ColumnDef; \
    using BinaryOperationExpr = ast::BinaryOperationExpr; \
    using PatternLikeExpr = ast::PatternLikeExpr; \
    using FuncCallExpr = ast::FuncCallExpr; \
    static std::string_view AutoIncrementName(const ::quorin::common::CIStrPro& id); \
    static std::string QualifierName(const ::quorin::common::CIStrPro& id); \
  }; \
  using FieldsVisitor = ::quorin::common::visitor::FieldsVisitor; \
  using AssignmentVisitor = ::quorin::common::visitor::AssignmentVisitorOf<VisitorNodes>; \
  using RemoveLimitVisitor = ::quorin::common::visitor::RemoveLimitVisitorOf<VisitorNodes>; \
  using SkipTransformVisitor = ::quorin::common::visitor::SkipTransformVisitorOf<VisitorNodes>; \
  using RemoveAutoIncrementVisitor = \
      ::quorin::common::visitor::RemoveAutoIncrementVisitorOf<VisitorNodes>; \
  using TableColumnUpperCaseVisitor = \
      ::quorin::common::visitor::TableColumnUpperCaseVisitorOf<VisitorNodes>; \
  } \
  QUORIN_SHARED_VISITORS(extern, ::Tree::visitor::VisitorNodes)
// clang-format on
