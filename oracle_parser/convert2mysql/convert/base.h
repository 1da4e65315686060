// Oracle to MySQL-family conversion: the per-statement state, the strategy
// record of a target and the converters every statement converter shares.
//
// A converter takes the statement's FuncConverterVisitor and a node of the
// Oracle tree and builds a new node of the MySQL output tree (in the request
// arena); an absent input gives an absent result and no error, and the first
// failure of a child is returned unchanged.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/convert/clause_cases.h"
#include "common/convert/errors.h"
#include "common/convert/list.h"
#include "common/convert/result.h"
#include "common/convert/state.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/convert2mysql/convert/target_row.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace ora = oracle_parser::ast;
namespace my = mysql_parser::mysql_parser_todo_del::ast;
namespace cast = common::ast;
using common::Arena;
using common::convert::NotSupport;
using common::convert::TargetRow;

class FuncConverterVisitor;

// ROWNUM beside a row limit of the statement.
inline constexpr std::string_view kRownumBesideRowLimit =
    "不支持 ROWNUM 与 OFFSET/FETCH 同用，建议：将 ROWNUM 条件移入子查询";

// The answer of a slot that may take over a whole query block: when Done,
// Stmt is the result of the SELECT conversion.
struct SelectTakeover {
  my::SelectStmt* Stmt = nullptr;
  bool Done = false;
};

using FuncHandlerFn = Result<cast::ExprNode*> (*)(FuncConverterVisitor&, cast::ExprNode*);

// The strategy record of a target: the steps the conversions call through it.
struct ConvHandle {
  Result<SelectTakeover> (*ConnectBy)(FuncConverterVisitor&, ora::SelectStmt*) = nullptr;
  Result<SelectTakeover> (*PlusOuterJoin)(FuncConverterVisitor&, ora::SelectStmt*) = nullptr;
  void (*UpdateSetColumn)(cast::ColumnName* out, const cast::ColumnName* in) = nullptr;
  void (*MergeRemovePrefix)(FuncConverterVisitor&, cast::ColumnName*) = nullptr;
  FuncHandlerFn FuncConv = nullptr;
  Status (*RowNumWhere)(FuncConverterVisitor&, my::SelectStmt* out, ora::SelectStmt* in) = nullptr;
  Status (*TableFunc)(FuncConverterVisitor&, ora::SelectStmt*) = nullptr;
  my::JoinType (*CrossJoinConv)(FuncConverterVisitor&, ora::JoinType) = nullptr;
  Status (*SelectField)(FuncConverterVisitor&, ora::SelectField* in,
                        my::SelectField* out) = nullptr;
  my::SelectField* (*FieldFromDual)(FuncConverterVisitor&, ora::SelectField*) = nullptr;
  Result<my::SelectStmt*> (*WithClausePostProcess)(FuncConverterVisitor&,
                                                   my::SelectStmt*) = nullptr;
  Status (*ModSelectStmtTree)(FuncConverterVisitor&, ora::SelectStmt*) = nullptr;
  Status (*OrderByNullsOption)(FuncConverterVisitor&, ora::ByItem*) = nullptr;
  Result<cast::Node*> (*InsertAll)(FuncConverterVisitor&, ora::InsertAllStmt*) = nullptr;
  Result<cast::Node*> (*Merge)(FuncConverterVisitor&, ora::MergeStmt*) = nullptr;
  Status (*MergeDelete)(FuncConverterVisitor&, ora::MergeUpdateClause*) = nullptr;
};

struct SelectStmtContext {
  bool fromDual = false;
  void Reset() { fromDual = false; }
};
// The ROWNUM comparisons met in the WHERE clause being converted.
struct RownumContext {
  int RownumCount = 0;
};

class FuncConverterVisitor;

// Counts the ROWNUM comparisons of one WHERE clause while it converts.
class RownumScope {
 public:
  explicit RownumScope(FuncConverterVisitor& v);
  ~RownumScope();
  RownumScope(const RownumScope&) = delete;
  RownumScope& operator=(const RownumScope&) = delete;

 private:
  FuncConverterVisitor& v_;
  RownumContext* saved_;
  RownumContext ctx_;
};

// A WITH clause of a query being converted and those around it.
struct VisibleWith {
  const ora::WithClause* With = nullptr;
  const VisibleWith* Outer = nullptr;
};

// The MERGE target's name while a MERGE converts into an INSERT: columns
// qualified by it lose their qualifiers.
struct MergeIntoContext {
  common::CIStr AsName;
};

// What one walk of the whole statement met before any rewrite of it. It is
// known for a SELECT statement without PIVOT or UNPIVOT only: those rewrites
// bring in nodes of their clauses, which no walk enters. The walks looking
// for a construct that the statement does not hold are skipped.
struct StatementScan {
  bool Known = false;
  // A table named TABLE (a table function).
  bool TableFunc = false;
  // A ROWNUM column.
  bool Rownum = false;
  // A column marked (+).
  bool PlusMark = false;
  // A query block after UNION ALL.
  bool UnionAll = false;

  bool MayHoldTableFunc() const { return !Known || TableFunc; }
  bool MayHoldRownum() const { return !Known || Rownum; }
  bool MayHoldPlusMark() const { return !Known || PlusMark; }
  bool MayHoldUnionAll() const { return !Known || UnionAll; }
};

// The conversion state of one statement.
class FuncConverterVisitor : public common::convert::ConversionState {
 public:
  // target: the request's row (the converter reads its own row of that code).
  FuncConverterVisitor(Arena& arena, const TargetRow& target, std::string_view targetDialect,
                       uint64_t handle);

  // The converter's row of the target.
  const Ora2MysqlRow& Target() const {
    return static_cast<const Ora2MysqlRow&>(ConversionState::Target());
  }

  // Picks the strategy record of the target name (exact match).
  Status InitHandle(std::string_view targetDialect);

  const ConvHandle* InitConvHandle = nullptr;
  SelectStmtContext* SelectStmtCtx = nullptr;
  std::string_view TargetDialect;
  RownumContext* RownumCtx = nullptr;
  // A ROWNUM column was converted: the output is checked for one left over.
  bool RownumSeen = false;
  // The WITH clauses of the queries being converted, innermost first.
  const VisibleWith* WithCtx = nullptr;
  MergeIntoContext* MergeIntoCtx = nullptr;
  StatementScan Scan;
  // Nodes of the Oracle tree that an earlier walk found clean, by kind: a
  // query block without a table function in its subtree, a WHERE without a
  // (+) mark, a WITH clause without UNION ALL. Later walks skip them.
  std::pmr::unordered_set<const cast::Node*> WalkedClean;
  // Converted WHERE clauses whose ROWNUM comparisons are all replaced;
  // forgotten when a CTE's query is placed into the output tree.
  std::pmr::unordered_set<const cast::Node*> RownumCleared;
  // Nodes of the Oracle tree walked and found without a table-qualified
  // column or *: clauses after a ROWNUM limit and the query blocks in them.
  std::pmr::unordered_set<const cast::Node*> NoQualifiedName;
};

// ---- errors ----

// BVQ00004 for a construct whose conversion to these targets is not built:
// the detail names it.
Error NotConvertedYet(std::string_view what);
// BVQ00004 "表达式类型 " + the node type's name.
Error UnsupportedExprType(const cast::Node* n);
// BVQ00002 whose detail is one blank followed by text.
Error ConversionFailure(std::string_view text);
// The refusals of a PIVOT or UNPIVOT that no rewrite reached.
Error PivotNotRewritten();
Error UnpivotNotRewritten();

// ---- expressions ----

Result<cast::ExprNode*> ConvExprNode(FuncConverterVisitor& v, cast::ExprNode* e);
Result<cast::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, cast::ExprNode* e);
Result<cast::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, cast::ColumnNameExpr* e);
cast::ColumnName* ConvColumnName(FuncConverterVisitor& v, cast::ColumnName* n);
Result<cast::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                ora::BinaryOperationExpr* e);
Result<my::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                     ora::AggregateFuncExpr* e);
Result<my::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, ora::WindowFuncExpr* e);
Result<my::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, ora::FuncCallExpr* e);
Result<my::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, ora::SubqueryExpr* e);
Result<cast::ResultField*> ConvResultField(FuncConverterVisitor& v, cast::ResultField* f);
Result<cast::Node*> ConvResultSetNode(FuncConverterVisitor& v, cast::Node* n);
// SELECT * FROM (s) quosub, in the Oracle tree.
ora::SelectStmt* buildNewSelectStmtForSubQueryInWhereClause(Arena& a, ora::SelectStmt* s);

// ---- queries and clauses ----

Result<my::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, ora::SelectStmt* s);
Result<cast::Node*> ConvSetOprStmt(FuncConverterVisitor& v, ora::SetOprStmt* s);
Result<my::SetOprSelectList*> ConvSetOprSelectList(FuncConverterVisitor& v,
                                                   ora::SetOprSelectList* l);
// MINUS becomes EXCEPT; the other operators are the same codes.
my::SetOprType ConvSetOprType(ora::SetOprType t);
Result<my::WithClause*> ConvWithClause(FuncConverterVisitor& v, ora::WithClause* w);
// e itself when it is one comparison, else e in parentheses: a node of the
// Oracle tree when oracleTree, else of the output tree.
cast::ExprNode* ParenthesizedCondition(Arena& a, cast::ExprNode* e, bool oracleTree);

// ---- PIVOT and UNPIVOT ----

// The converted UNPIVOT rewrite of a top-level query block; absent when the
// block has no UNPIVOT. Its walk of the statement fills v.Scan.
Result<cast::Node*> ConvUnpivotClauseInSelectStmts(FuncConverterVisitor& v, ora::SelectStmt* s);
Result<ora::SetOprStmt*> ConvSelectStmtIncludingUnpivotClauseToSetOprStmt(FuncConverterVisitor& v,
                                                                          ora::SelectStmt* s,
                                                                          cast::UnpivotClause* u);
// The query block converted in place of one whose FROM clause holds a PIVOT.
Result<ora::SelectStmt*> ConvTableReferencePivot(FuncConverterVisitor& v, ora::SelectStmt* s);
// Makes a query's WITH clause visible to the query blocks converted inside it.
class WithScope {
 public:
  WithScope(FuncConverterVisitor& v, const ora::WithClause* w);
  ~WithScope();
  WithScope(const WithScope&) = delete;
  WithScope& operator=(const WithScope&) = delete;

 private:
  FuncConverterVisitor& v_;
  VisibleWith link_;
};
Result<my::TableSource*> ConvTableSource(FuncConverterVisitor& v, ora::TableSource* in);
Result<my::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v, ora::TableRefsClause* c);
Result<my::Join*> ConvJoin(FuncConverterVisitor& v, ora::Join* j);
cast::TableName* ConvTableName(FuncConverterVisitor& v, cast::TableName* t);
Result<my::FieldList*> ConvFieldList(FuncConverterVisitor& v, ora::FieldList* l);
struct OracleClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(ora)
};
struct MysqlClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(my)
};
// The clauses that convert member by member (HAVING, ON, a WITH query) and
// the rules the ordering clauses share.
using Clauses = common::convert::SameShapeClauses<OracleClauseRow, MysqlClauseRow>;
Result<my::Limit*> ConvLimit(FuncConverterVisitor& v, ora::Limit* l);
Result<my::ByItem*> ConvByItem(FuncConverterVisitor& v, ora::ByItem* b);
Result<my::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v, ora::OrderByClause* o);
Result<my::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                     ora::PartitionByClause* p);
// SELECT * with empty options and no FROM, in the output tree.
my::SelectStmt* NewSelectStar(Arena& a);
// FROM (inner) AS quo_sub, in the output tree.
my::TableRefsClause* NewDerivedTableFrom(Arena& a, my::SelectStmt* inner);

// ---- strategies (the record's functions) ----

const ConvHandle& MysqlHandlers();
Result<cast::ExprNode*> MysqlFuncConvHandler(FuncConverterVisitor& v, cast::ExprNode* e);
Result<SelectTakeover> DefaultConnectByHandler(FuncConverterVisitor& v, ora::SelectStmt* s);
Result<SelectTakeover> TdMysql57PlusOuterJoinHandler(FuncConverterVisitor& v, ora::SelectStmt* s);
void DefaultUpdateSetColumnHandler(cast::ColumnName* out, const cast::ColumnName* in);
void OraMergeRemovePrefixHandler(FuncConverterVisitor& v, cast::ColumnName* n);
Status TdMysql57RowNumWhereHandler(FuncConverterVisitor& v, my::SelectStmt* out,
                                   ora::SelectStmt* in);
// The row limit that a ROWNUM comparison in the WHERE of an UPDATE or DELETE
// asks for (none without one); the comparison in out becomes 1 = 1.
Result<my::Limit*> RowNumDmlLimit(FuncConverterVisitor& v, cast::ExprNode* in,
                                  cast::ExprNode*& out);
// Refuses a converted statement that still reads ROWNUM as a column.
Status RownumLeftOver(FuncConverterVisitor& v, cast::Node* out);
// Whether n is a column whose lower-case name is "rownum".
bool IsRownumColumn(const cast::Node* n);
// A table named TABLE: a table function, which the MySQL family has not.
inline bool IsTableFunction(const cast::TableName* t) { return t->Name.L == "table"; }
// The refusal of a ROWNUM column the target cannot read.
Status RownumNotSupported(const FuncConverterVisitor& v);
Status tdMysql57TableFuncByHandler(FuncConverterVisitor& v, ora::SelectStmt* s);
my::JoinType TdMysql57CrossJoinConvByHandler(FuncConverterVisitor& v, ora::JoinType t);
Status DefaultSelectFieldHandler(FuncConverterVisitor& v, ora::SelectField* in,
                                 my::SelectField* out);
my::SelectField* TdMysql57FieldFromDualHandler(FuncConverterVisitor& v, ora::SelectField* in);
Result<my::SelectStmt*> TdMysql57WithClauseHandler(FuncConverterVisitor& v, my::SelectStmt* s);
Status TdMysql57ModSelectStmtTreeHandler(FuncConverterVisitor& v, ora::SelectStmt* s);
Status TdMysql57OrderByNullsOptionHandler(FuncConverterVisitor& v, ora::ByItem* b);

}  // namespace quorin::oracle_parser::convert2mysql::convert
