// Query nodes of the PostgreSQL tree: the query block, set operations, WITH,
// LIMIT and OFFSET, row locks, the hierarchical clause and INTO OUTFILE.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/dml.h"
#include "common/ast/shapes/query.h"
#include "common/ast/shapes/records.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/ast/expressions.h"
#include "oracle_parser/convert2postgres/ast/tables.h"
#include "oracle_parser/convert2postgres/ast/windows.h"

namespace quorin::oracle_parser::convert2postgres::ast {

QUORIN_SELECT_ENUMS()

QUORIN_SELECT_LOCK_RECORDS()

QUORIN_SELECT_INTO_RECORDS()

// INTO OUTFILE 'name' [FIELDS ...] [LINES ...]; another type fails with
// "Unsupported SelectionInto type" (common/ast/shapes/query.h).
QUORIN_DECLARE_SHAPE_NODE(SelectIntoOption, PgShapeTypes)

// LIMIT Count OFFSET Offset, each part when present (common/ast/shapes/query.h;
// RestoreLimit is not read).
QUORIN_DECLARE_PRINTED_SHAPE_NODE(Limit, Limit, PgShapeTypes)

// START WITH / CONNECT BY still present after conversion; not walked.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(HierarchicalQueryClause, HierarchicalQueryClause)

// The tree's types the query and DML shapes (common/ast/shapes/dml.h) name;
// this tree has neither query-block hints nor an INTO clause of its own.
QUORIN_DML_SHAPE_TYPES(void, void)

// CommonTableExpression (name [(columns)] AS (query); a recursive CTE's name
// is in scope in its own query, another's only after it) and WithClause
// (WITH [RECURSIVE] cte, ...; a walk edits the CTEs in place): the shapes of
// common/ast/shapes/dml.h; the CTE may end in a CYCLE clause (CYCLE columns
// SET mark USING path), printed when CycleColumns is not empty.
class CommonTableExpression final
    : public common::ast::CommonTableExpressionShape<CommonTableExpression, DmlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommonTableExpression);
  List<CIStrPro> CycleColumns;
  CIStrPro CycleMarkColumn;
  CIStrPro CyclePathColumn;

  Status Restore(RestoreCtx& ctx) override;
};
QUORIN_DECLARE_SHAPE_NODE(WithClause, DmlShapeTypes)

// The operands of a set operation: query blocks or nested lists. An operand
// of any other type, or a later operand without an operator, fails with the
// not-supported state.
QUORIN_DECLARE_SHAPE_NODE(SetOprSelectList, DmlShapeTypes)

// A set operation with its ORDER BY and LIMIT (inside the parentheses).
class SetOprStmt final : public NodeImpl<SetOprStmt, DmlNode, kTraitResultSet | kTraitCteCrud> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetOprStmt);
  bool IsInBraces = false;
  SetOprSelectList* SelectList = nullptr;
  OrderByClause* OrderBy = nullptr;
  ast::Limit* Limit = nullptr;
  WithClause* With = nullptr;
  bool IsAllDual = false;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&SetOprStmt::With), Opt(&SetOprStmt::SelectList),
                              Opt(&SetOprStmt::OrderBy), Opt(&SetOprStmt::Limit));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// Option flags copied from the source; not printed.
struct SelectStmtOpts {
  bool Distinct = false;
  bool SQLBigResult = false;
  bool SQLBufferResult = false;
  bool SQLCache = false;
  bool SQLSmallResult = false;
  bool CalcFoundRows = false;
  bool StraightJoin = false;
  bool ExplicitAll = false;
};

// The members of a query block that most blocks leave empty; a block makes
// its record on the first write of one of them.
struct SelectStmtExtras {
  HavingClause* Having = nullptr;
  List<WindowSpec*> WindowSpecs;
  SelectLockInfo* LockInfo = nullptr;
  SelectIntoOption* SelectIntoOpt = nullptr;
  List<RowExpr*> Lists;
  WithClause* With = nullptr;
  ast::HierarchicalQueryClause* HierarchicalQueryClause = nullptr;
};

// A query block. A query without From prints no FROM clause; with IsDual a
// wildcard of the select list prints 'X' as DUMMY in its place, the other
// fields as they are. An unknown lock type fails with the not-supported state.
// The members of SelectStmtExtras are read and set through the accessors of
// their names.
class SelectStmt final : public NodeImpl<SelectStmt, DmlNode, kTraitResultSet | kTraitCteCrud> {
  using X = SelectStmtExtras;
  template <class T>
  static const List<T>& noItems() {
    static const List<T> empty;
    return empty;
  }

 public:
  static constexpr NodeKind kKind = KindOf(kSelectStmt);
  ast::SelectStmtOpts* SelectStmtOpts = nullptr;
  TableRefsClause* From = nullptr;
  ExprNode* Where = nullptr;
  FieldList* Fields = nullptr;
  GroupByClause* GroupBy = nullptr;
  OrderByClause* OrderBy = nullptr;
  ast::Limit* Limit = nullptr;
  // Null until one of its members is set (the accessors below).
  X* Extras = nullptr;
  // The small members last, packed together.
  // The operator joining this block to the operand before it.
  std::optional<SetOprType> AfterSetOperator;
  SelectStmtKind Kind = SelectStmtKindSelect;
  bool Distinct = false;
  bool IsInBraces = false;
  // The WITH clause prints before the opening parenthesis.
  bool WithBeforeBraces = false;
  bool AsViewSchema = false;
  bool IsDual = false;

  // The record of the rare members, made in a when there is none.
  X& MutableExtras(Arena& a) {
    if (Extras == nullptr) Extras = a.New<X>();
    return *Extras;
  }

#define QUORIN_PG_SELECT_EXTRA_PTR(Name, Type)                              \
  Type* Name() const { return Extras != nullptr ? Extras->Name : nullptr; } \
  void Set##Name(Arena& a, Type* v) {                                       \
    if (v != nullptr || Extras != nullptr) MutableExtras(a).Name = v;       \
  }
#define QUORIN_PG_SELECT_EXTRA_LIST(Name, Type)                                                   \
  const List<Type*>& Name() const { return Extras != nullptr ? Extras->Name : noItems<Type*>(); } \
  List<Type*>& Mutable##Name(Arena& a) { return MutableExtras(a).Name; }                          \
  void Set##Name(Arena& a, const List<Type*>& v) {                                                \
    if (!v.empty() || Extras != nullptr) MutableExtras(a).Name = v;                               \
  }
  QUORIN_PG_SELECT_EXTRA_PTR(Having, HavingClause)
  QUORIN_PG_SELECT_EXTRA_LIST(WindowSpecs, WindowSpec)
  QUORIN_PG_SELECT_EXTRA_PTR(LockInfo, SelectLockInfo)
  QUORIN_PG_SELECT_EXTRA_PTR(SelectIntoOpt, SelectIntoOption)
  QUORIN_PG_SELECT_EXTRA_LIST(Lists, RowExpr)
  QUORIN_PG_SELECT_EXTRA_PTR(With, WithClause)
  QUORIN_PG_SELECT_EXTRA_PTR(HierarchicalQueryClause, ast::HierarchicalQueryClause)
#undef QUORIN_PG_SELECT_EXTRA_PTR
#undef QUORIN_PG_SELECT_EXTRA_LIST

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(
        In(&SelectStmt::Extras, Opt(&X::With)), Opt(&SelectStmt::Fields), Opt(&SelectStmt::From),
        Opt(&SelectStmt::Where), Opt(&SelectStmt::GroupBy),
        In(&SelectStmt::Extras, Opt(&X::Having)), In(&SelectStmt::Extras, Each(&X::Lists)),
        In(&SelectStmt::Extras, Each(&X::WindowSpecs)), Opt(&SelectStmt::OrderBy),
        Opt(&SelectStmt::Limit),
        In(&SelectStmt::Extras, In(&X::LockInfo, Each(&SelectLockInfo::Tables))),
        In(&SelectStmt::Extras, Unwalked(Opt(&X::HierarchicalQueryClause))),
        In(&SelectStmt::Extras, Unwalked(Opt(&X::SelectIntoOpt))));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast

// The set operands print by this tree's rules (query.cc), not the shared ones.
template <>
::quorin::Status quorin::common::ast::SetOprSelectListShape<
    quorin::oracle_parser::convert2postgres::ast::SetOprSelectList,
    quorin::oracle_parser::convert2postgres::ast::DmlShapeTypes>::
    Restore(::quorin::common::format::RestoreCtx& ctx);

QUORIN_EXTERN_SHAPE(Limit, quorin::oracle_parser::convert2postgres::ast, PgShapeTypes)
QUORIN_EXTERN_SHAPE(SelectIntoOption, quorin::oracle_parser::convert2postgres::ast, PgShapeTypes)

QUORIN_EXTERN_SHAPE(CommonTableExpression, quorin::oracle_parser::convert2postgres::ast,
                    DmlShapeTypes)
QUORIN_EXTERN_SHAPE(WithClause, quorin::oracle_parser::convert2postgres::ast, DmlShapeTypes)
