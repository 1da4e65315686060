// The optimizer hint both MySQL trees have: a name, its query block, its
// table and index arguments or one scalar argument.
//
// QUORIN_HINT_NODES() declares in a tree's namespace the hint records
// (records.h), HintData, HintShapeTypes, TableOptimizerHint and RestoreHints;
// QUORIN_EXTERN_HINT_NODES(Ns) after it at global scope, Ns the tree's
// namespace, declares the shape's instantiation extern (declare.h); the
// tree's source file includes shapes/hint_restore.h, instantiates the shape
// and defines RestoreHints (printed through hint_print.h with the tree's
// PrintTraits).
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/ast/shapes/declare.h"
#include "common/ast/shapes/records.h"
#include "common/cistr.h"

// RestoreHints prints the hint comment of a statement: "/*+ ", the hints
// separated by one blank, "*/ "; nothing for an empty list. A hint whose text
// would hold "*/" or "/*" fails with the not-supported state; a failure of hint i is
// annotated with elemFormat (a printf pattern with one position).
// clang-format off
#define QUORIN_HINT_NODES() \
  QUORIN_HINT_RECORDS() \
  /* The scalar argument of a hint; which member holds it is told by Tp, and */ \
  /* the hint's name fixes which Tp it must be. */ \
  struct HintData { \
    enum Type : uint8_t { None, Int, Uint, Bool, Text, TimeRange, SetVar }; \
    Type Tp = None; \
    int64_t Int64 = 0; \
    uint64_t Uint64 = 0; \
    bool Flag = false; \
    ::quorin::common::CIStr Str{}; \
    HintTimeRange Range{}; \
    HintSetVar Var{}; \
  }; \
  struct HintShapeTypes { \
    using Print = PrintTraits; \
    using HintData = ast::HintData; \
    using HintTable = ast::HintTable; \
  }; \
  QUORIN_DECLARE_SHAPE_NODE(TableOptimizerHint, HintShapeTypes) \
  ::quorin::Status RestoreHints(::quorin::common::format::RestoreCtx& ctx, \
                                const ::quorin::common::ast::List<TableOptimizerHint*>& hints, \
                                std::string_view elemFormat);
#define QUORIN_EXTERN_HINT_NODES(Ns) QUORIN_EXTERN_SHAPE(TableOptimizerHint, Ns, HintShapeTypes)
// clang-format on

namespace quorin::common::ast {

// One hint of a statement's hint comment.
template <class Self, class Tree>
class TableOptimizerHintShape : public ShapeImpl<Self> {
  using Shape = TableOptimizerHintShape;

 public:
  CIStr HintName;
  typename Tree::HintData HintData;
  CIStr QBName;
  List<typename Tree::HintTable> Tables;
  List<CIStr> Indexes;

  // No child nodes; the tables and index names are copied with the hint.
  static constexpr auto ChildSlots() { return Tuple(Data(&Shape::Tables), Data(&Shape::Indexes)); }
  static constexpr auto DataMembers() {
    return Tuple(&TableOptimizerHintShape::HintName, &TableOptimizerHintShape::HintData,
                 &TableOptimizerHintShape::QBName);
  }
  // An index-list hint without a table, or data of another type than the
  // name requires, fails through Absent.
  Status Restore(format::RestoreCtx& ctx) override;
};

}  // namespace quorin::common::ast
