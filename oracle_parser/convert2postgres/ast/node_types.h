// The node types of the PostgreSQL output tree, one X(Name) entry each. The
// kind enum, the type names, the walk test's reach check and the fuzz
// builders come from this list; a type's kind number is its place in it.
#pragma once

// clang-format off
#define QUORIN_PG_NODE_TYPES(X) \
  X(BetweenExpr) \
  X(IntervalExpr) \
  X(BinaryOperationExpr) \
  X(PriorExpr) \
  X(WhenClause) \
  X(CaseExpr) \
  X(SubqueryExpr) \
  X(CompareSubqueryExpr) \
  X(TableNameExpr) \
  X(DefaultExpr) \
  X(ExistsSubqueryExpr) \
  X(PatternInExpr) \
  X(IsNullExpr) \
  X(IsTruthExpr) \
  X(PatternLikeExpr) \
  X(ParenthesesExpr) \
  X(PositionExpr) \
  X(RowExpr) \
  X(UnaryOperationExpr) \
  X(VariableExpr) \
  X(MaxValueExpr) \
  X(SetCollationExpr) \
  X(FuncCallExpr) \
  X(FuncCastExpr) \
  X(TrimDirectionExpr) \
  X(AggregateFuncExpr) \
  X(WindowFuncExpr) \
  X(TimeUnitExpr) \
  X(ListAggFuncExpr) \
  X(DirectFuncCallExpr) \
  X(TrimFuncCallExpr) \
  X(IntervalFuncCallExpr) \
  X(SelectStmt) \
  X(SetOprStmt) \
  X(SetOprSelectList) \
  X(WithClause) \
  X(CommonTableExpression) \
  X(Limit) \
  X(HierarchicalQueryClause) \
  X(SelectIntoOption) \
  X(TableRefsClause) \
  X(Join) \
  X(OnCondition) \
  X(TableSource) \
  X(FieldList) \
  X(SelectField) \
  X(WildCardField) \
  X(ByItem) \
  X(GroupByClause) \
  X(HavingClause) \
  X(OrderByClause) \
  X(PartitionByClause) \
  X(WindowSpec) \
  X(FrameClause) \
  X(FrameBound) \
  X(InsertStmt) \
  X(UpdateStmt) \
  X(DeleteStmt) \
  X(DeleteTableList) \
  X(Assignment) \
  X(PgUpdateStmt) \
  X(MergeInsertStmt) \
  X(PgWithClause) \
  X(PgCommonTableExpression) \
  X(CallStmt) \
  X(CommitStmt)
// clang-format on
