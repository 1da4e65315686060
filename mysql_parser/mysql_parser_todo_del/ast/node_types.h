// The node types of the MySQL output tree, one X(Name) entry each. The kind
// enum, the type names, the walk test's reach check and the fuzz builders
// come from this list; a type's kind number is its place in the list.
#pragma once

// clang-format off
#define QUORIN_MYSQL_OUTPUT_NODE_TYPES(X) \
  X(BetweenExpr) \
  X(BinaryOperationExpr) \
  X(WhenClause) \
  X(CaseExpr) \
  X(SubqueryExpr) \
  X(TrueExpr) \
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
  X(PatternRegexpExpr) \
  X(RowExpr) \
  X(UnaryOperationExpr) \
  X(ValuesExpr) \
  X(VariableExpr) \
  X(MaxValueExpr) \
  X(MatchAgainst) \
  X(SetCollationExpr) \
  X(WithRollupExpr) \
  X(SelectStmt) \
  X(SetOprStmt) \
  X(SetOprSelectList) \
  X(WithClause) \
  X(CommonTableExpression) \
  X(FieldList) \
  X(SelectField) \
  X(WildCardField) \
  X(ByItem) \
  X(GroupByClause) \
  X(OrderByClause) \
  X(HavingClause) \
  X(Limit) \
  X(SelectIntoOption) \
  X(IntoClause) \
  X(FuncCallExpr) \
  X(FuncCastExpr) \
  X(TrimDirectionExpr) \
  X(AggregateFuncExpr) \
  X(WindowFuncExpr) \
  X(TimeUnitExpr) \
  X(WindowSpec) \
  X(PartitionByClause) \
  X(FrameClause) \
  X(FrameBound) \
  X(TableRefsClause) \
  X(Join) \
  X(OnCondition) \
  X(TableSource) \
  X(TableOptimizerHint) \
  X(InsertStmt) \
  X(UpdateStmt) \
  X(DeleteStmt) \
  X(DeleteTableList) \
  X(Assignment) \
  X(ReturningClause) \
  X(MergeStmt) \
  X(MergeClause) \
  X(MergeUpdateClause) \
  X(MergeInsertClause) \
  X(OnConflictClause) \
  X(CallStmt) \
  X(ShowStmt) \
  X(VariableAssignment) \
  X(SetStmt) \
  X(BeginStmt) \
  X(CommitStmt) \
  X(RollbackStmt) \
  X(SavepointStmt) \
  X(ReleaseSavepointStmt) \
  X(UseStmt) \
  X(DoStmt) \
  X(CreateViewStmt) \
  X(TruncateTableStmt)
// clang-format on
