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
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/convert/clause_cases.h"
#include "common/convert/errors.h"
#include "common/convert/list.h"
#include "common/convert/result.h"
#include "common/convert/state.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "family/to_mysql/rollup.h"
#include "family/to_mysql/set_operation.h"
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

using common::Arena;
using common::convert::NotSupport;
using common::convert::TargetRow;
using family::to_mysql::ExactColumnFn;
using family::to_mysql::FilterSetOperation;
using family::to_mysql::HasAllForm;
using family::to_mysql::MoveOrderByOutOfRollup;
using family::to_mysql::NewDerivedTableFrom;
using family::to_mysql::NewSelectStar;
using family::to_mysql::OnlyUnionIn;
using family::to_mysql::RollupGroupsAlone;

// The source tree's node types and constants for the rewrites both
// converters share (family/to_mysql/source.h).
struct SourceTree {
  using SelectStmt = oracle::SelectStmt;
  using SelectStmtOpts = oracle::SelectStmtOpts;
  using FieldList = oracle::FieldList;
  using SelectField = oracle::SelectField;
  using WildCardField = oracle::WildCardField;
  using TableSource = oracle::TableSource;
  using Join = oracle::Join;
  using TableRefsClause = oracle::TableRefsClause;
  using SetOprStmt = oracle::SetOprStmt;
  using SetOprSelectList = oracle::SetOprSelectList;
  using IsNullExpr = oracle::IsNullExpr;
  using BinaryOperationExpr = oracle::BinaryOperationExpr;
  using WhenClause = oracle::WhenClause;
  using CaseExpr = oracle::CaseExpr;
  using AggregateFuncExpr = oracle::AggregateFuncExpr;
  static constexpr auto kSelectKind = oracle::SelectStmtKindSelect;
  static constexpr auto kEQ = oracle_parser::opcode::EQ;
  static constexpr auto kLogicAnd = oracle_parser::opcode::LogicAnd;
  static constexpr auto kUnionAll = oracle::UnionAll;
};

class FuncConverterVisitor;

// ROWNUM beside a row limit of the statement.
inline constexpr std::string_view kRownumBesideRowLimit =
    "不支持 ROWNUM 与 OFFSET/FETCH 同用，建议：将 ROWNUM 条件移入子查询";

// The answer of a slot that may take over a whole query block: when Done,
// Stmt is the result of the SELECT conversion.
struct SelectTakeover {
  mysql_out::SelectStmt* Stmt = nullptr;
  bool Done = false;
};

using FuncHandlerFn = Result<core::ExprNode*> (*)(FuncConverterVisitor&, core::ExprNode*);

// The strategy record of a target: the steps the conversions call through it.
struct ConvHandle {
  Result<SelectTakeover> (*ConnectBy)(FuncConverterVisitor&, oracle::SelectStmt*) = nullptr;
  Result<SelectTakeover> (*PlusOuterJoin)(FuncConverterVisitor&, oracle::SelectStmt*) = nullptr;
  void (*UpdateSetColumn)(core::ColumnName* out, const core::ColumnName* in) = nullptr;
  void (*MergeRemovePrefix)(FuncConverterVisitor&, core::ColumnName*) = nullptr;
  FuncHandlerFn FuncConv = nullptr;
  Status (*RowNumWhere)(FuncConverterVisitor&, mysql_out::SelectStmt* out,
                        oracle::SelectStmt* in) = nullptr;
  Status (*TableFunc)(FuncConverterVisitor&, oracle::SelectStmt*) = nullptr;
  mysql_out::JoinType (*CrossJoinConv)(FuncConverterVisitor&, oracle::JoinType) = nullptr;
  Status (*SelectField)(FuncConverterVisitor&, oracle::SelectField* in,
                        mysql_out::SelectField* out) = nullptr;
  mysql_out::SelectField* (*FieldFromDual)(FuncConverterVisitor&, oracle::SelectField*) = nullptr;
  Result<mysql_out::SelectStmt*> (*WithClausePostProcess)(FuncConverterVisitor&,
                                                          mysql_out::SelectStmt*) = nullptr;
  Status (*ModSelectStmtTree)(FuncConverterVisitor&, oracle::SelectStmt*) = nullptr;
  Status (*OrderByNullsOption)(FuncConverterVisitor&, oracle::ByItem*) = nullptr;
  Result<core::Node*> (*InsertAll)(FuncConverterVisitor&, oracle::InsertAllStmt*) = nullptr;
  Result<core::Node*> (*Merge)(FuncConverterVisitor&, oracle::MergeStmt*) = nullptr;
  Status (*MergeDelete)(FuncConverterVisitor&, oracle::MergeUpdateClause*) = nullptr;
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

// The scopes below link a record into the state for as long as they live.
// The records are made in the request's arena, which outlives the whole
// conversion, so the state never points into a frame that has ended.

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
};

// The sequences whose NEXTVAL the row being converted (a select list, a
// VALUES row) has already read: Oracle advances a sequence once per row.
struct NextvalRow {
  // schema.name in lower case, in the arena.
  core::List<std::string_view> Sequences;
};

// Gives one row its own NEXTVAL record, the outer one put back after it.
class NextvalRowScope {
 public:
  explicit NextvalRowScope(FuncConverterVisitor& v);
  ~NextvalRowScope();
  NextvalRowScope(const NextvalRowScope&) = delete;
  NextvalRowScope& operator=(const NextvalRowScope&) = delete;

 private:
  FuncConverterVisitor& v_;
  NextvalRow* saved_;
};

// A WITH clause of a query being converted and those around it.
// A CTE's name as a table name matches it, and the CTE's place in its list.
struct CteKey {
  std::string_view Name;
  uint32_t At = 0;
};
struct VisibleWith {
  const oracle::WithClause* With = nullptr;
  const VisibleWith* Outer = nullptr;
  // The CTEs by name as Oracle compares names (a quoted one as written, any
  // other in upper case), built once per clause, sorted by name, then place.
  const CteKey* Names = nullptr;
  uint32_t NameCount = 0;
};

// A column of a query block's table that a correlated subquery compares as
// text: the block reads the table through a derived table that adds the
// column's bytes as Name.
struct BytesColumn {
  const oracle::TableSource* Source = nullptr;
  std::string_view Column;  // in lower case
  common::CIStrPro Name;
};

// A text column of an outer query block that a subquery reads other than
// in a comparison of its bytes: Bytes names the outer block's column of its
// bytes, Uses counts those reads.
struct IndirectBytes {
  core::ColumnNameExpr* Bytes = nullptr;
  int Uses = 0;
};

// The FROM list of a query block (or the tables of an UPDATE or DELETE)
// being converted and those around it: the tables a column may read, whose
// types the metadata registry may know.
struct VisibleTables {
  const oracle::TableRefsClause* From = nullptr;
  const VisibleTables* Outer = nullptr;
  // Where set, the columns of From that the subqueries inside compare by
  // their bytes.
  std::pmr::vector<BytesColumn>* Bytes = nullptr;
};

// Makes a query block's tables visible to the columns converted inside it.
class TablesScope {
 public:
  TablesScope(FuncConverterVisitor& v, const oracle::TableRefsClause* from);
  ~TablesScope();
  TablesScope(const TablesScope&) = delete;
  TablesScope& operator=(const TablesScope&) = delete;
  // The subqueries converted from now on record in bytes the columns of
  // these tables they compare.
  void CollectBytes(std::pmr::vector<BytesColumn>* bytes) { link_->Bytes = bytes; }

 private:
  FuncConverterVisitor& v_;
  VisibleTables* link_;
};

// What an Oracle expression visibly holds: known from its form, or from the
// registry's type of a column; Unknown where neither tells.
enum class ValueKind : uint8_t { Unknown, Number, Text, Date };

// The MERGE target's name while a MERGE converts into an INSERT: columns
// qualified by it lose their qualifiers, or take the table's name while
// Qualifier is set (ON DUPLICATE KEY UPDATE, where the source may hold
// columns of the same names).
struct MergeIntoContext {
  common::CIStr AsName;
  const core::TableName* Qualifier = nullptr;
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
  // The tables of the query blocks being converted, innermost first.
  const VisibleTables* TablesCtx = nullptr;
  // The derived tables and CTEs whose select lists a column's kind is being
  // read from, around the current one.
  int DerivedKindDepth = 0;
  // Where set, the outer text columns the query block being converted reads.
  std::pmr::vector<IndirectBytes>* IndirectCtx = nullptr;
  MergeIntoContext* MergeIntoCtx = nullptr;
  NextvalRow* NextvalCtx = nullptr;
  // A + or - chain compared with a date: its leftmost operand, of no known
  // kind, is a date (Oracle compares no number with a date).
  const core::Node* ComparedWithDate = nullptr;
  // The statement is a query or an INSERT of one: the select lists of its
  // outermost blocks (those of a set operation too) are what it returns.
  bool OutputQuery = false;
  // The query blocks being converted around the current one.
  int BlockDepth = 0;
  // Where set, the CHAR columns this block's select list reads are padded to
  // their length, as Oracle returns them.
  const VisibleTables* PadFixedIn = nullptr;
  StatementScan Scan;
  // Nodes of the Oracle tree that an earlier walk found clean, by kind: a
  // query block without a table function in its subtree, a WHERE without a
  // (+) mark, a WITH clause without UNION ALL. Later walks skip them.
  std::pmr::unordered_set<const core::Node*> WalkedClean;
  // Converted WHERE clauses whose ROWNUM comparisons are all replaced;
  // forgotten when a CTE's query is placed into the output tree.
  std::pmr::unordered_set<const core::Node*> RownumCleared;
  // Nodes of the Oracle tree walked and found without a table-qualified
  // column or *: clauses after a ROWNUM limit and the query blocks in them.
  std::pmr::unordered_set<const core::Node*> NoQualifiedName;
  // The converted table names that were double-quoted in the Oracle text
  // (the output names keep no quote mark, which would change their print).
  std::pmr::unordered_set<const core::TableName*> QuotedTablesOut;
  // Oracle query blocks known to read (true) or not to read the outer
  // query's tables.
  std::pmr::unordered_map<const core::Node*, bool> OuterReads;
  // The (SELECT 1) of FROM (SELECT 1) dual: one per request, shared by the
  // query blocks on DUAL, and converted once.
  oracle::SubqueryExpr* DualQuery = nullptr;
  mysql_out::SubqueryExpr* DualQueryOut = nullptr;
  // The whole FROM (SELECT 1) dual, shared while no step changes it.
  struct SharedDualFrom* DualFrom = nullptr;
  // The table DUAL of a FROM clause, converted, in its last spelling.
  core::TableName* DualTableOut = nullptr;
  // FROM DUAL as written, converted once and shared while no step changes it.
  struct SharedPlainDualFrom* PlainDualFrom = nullptr;
  // The options of a query block written without any, converted once.
  mysql_out::SelectStmtOpts* PlainOptsOut = nullptr;
};

// Sets which block's CHAR columns read padded (none: nullptr) while alive.
class PadScope {
 public:
  PadScope(FuncConverterVisitor& v, const VisibleTables* padded) : v_(v), saved_(v.PadFixedIn) {
    v.PadFixedIn = padded;
  }
  ~PadScope() { v_.PadFixedIn = saved_; }
  PadScope(const PadScope&) = delete;
  PadScope& operator=(const PadScope&) = delete;

 private:
  FuncConverterVisitor& v_;
  const VisibleTables* saved_;
};

// ---- errors ----

// BVQ00004 for a construct whose conversion to these targets is not built:
// the detail names it.
Error NotConvertedYet(std::string_view what);
// BVQ00004 "表达式类型 " + the node type's name.
Error UnsupportedExprType(const core::Node* n);
// BVQ00002 whose detail is one blank followed by text.
using family::to_mysql::ConversionFailure;
// The refusals of a PIVOT or UNPIVOT that no rewrite reached.
Error PivotNotRewritten();
Error UnpivotNotRewritten();

// ---- expressions ----

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e);
core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n);
Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                oracle::BinaryOperationExpr* e);
Result<mysql_out::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                            oracle::AggregateFuncExpr* e);
Result<mysql_out::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v,
                                                      oracle::WindowFuncExpr* e);
Result<mysql_out::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, oracle::FuncCallExpr* e);
Result<mysql_out::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, oracle::SubqueryExpr* e);
Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f);
Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n);
// SELECT * FROM (s) quosub, in the Oracle tree.
oracle::SelectStmt* buildNewSelectStmtForSubQueryInWhereClause(Arena& a, oracle::SelectStmt* s);

// ---- queries and clauses ----

Result<mysql_out::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, oracle::SelectStmt* s);
Result<core::Node*> ConvSetOprStmt(FuncConverterVisitor& v, oracle::SetOprStmt* s);
// MINUS becomes EXCEPT; the other operators are the same codes.
mysql_out::SetOprType ConvSetOprType(oracle::SetOprType t);
Result<mysql_out::WithClause*> ConvWithClause(FuncConverterVisitor& v, oracle::WithClause* w);
// e itself when it is one comparison, else e in parentheses: a node of the
// Oracle tree when oracleTree, else of the output tree.
using family::to_mysql::ParenthesizedCondition;

// ---- PIVOT and UNPIVOT ----

// The converted UNPIVOT rewrite of a top-level query block; absent when the
// block has no UNPIVOT. Its walk of the statement fills v.Scan.
Result<core::Node*> ConvUnpivotClauseInSelectStmts(FuncConverterVisitor& v, oracle::SelectStmt* s);
Result<oracle::SetOprStmt*> ConvSelectStmtIncludingUnpivotClauseToSetOprStmt(
    FuncConverterVisitor& v, oracle::SelectStmt* s, core::UnpivotClause* u);
// The query block converted in place of one whose FROM clause holds a PIVOT.
Result<oracle::SelectStmt*> ConvTableReferencePivot(FuncConverterVisitor& v, oracle::SelectStmt* s);
// Whether two Oracle names name the same object: a double-quoted name is
// its text exactly, an unquoted one its upper case.
bool SameOracleName(const common::CIStrPro& a, bool aQuoted, const common::CIStrPro& b,
                    bool bQuoted);
// The CTE a table reference names, innermost WITH first; null for another.
const oracle::CommonTableExpression* CteNamed(const FuncConverterVisitor& v,
                                              const core::TableName* t);
// Makes a query's WITH clause visible to the query blocks converted inside it.
class WithScope {
 public:
  WithScope(FuncConverterVisitor& v, const oracle::WithClause* w);
  ~WithScope();
  WithScope(const WithScope&) = delete;
  WithScope& operator=(const WithScope&) = delete;

 private:
  FuncConverterVisitor& v_;
  const VisibleWith* outer_;
};
Result<mysql_out::TableSource*> ConvTableSource(FuncConverterVisitor& v, oracle::TableSource* in);
Result<mysql_out::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                        oracle::TableRefsClause* c);
// The parts of a join's conversion that are this converter's own
// (Clauses::Join converts the rest).
Status CheckJoin(FuncConverterVisitor& v, oracle::Join* j);
Result<mysql_out::Join*> RewriteJoin(FuncConverterVisitor& v, oracle::Join* j,
                                     mysql_out::Join* out);
// The parts of a set operation's operand list that are this converter's own.
Error SetOprOperandRefused(FuncConverterVisitor& v);
Status RewriteSetOprSelectList(FuncConverterVisitor& v, oracle::SetOprSelectList* in,
                               mysql_out::SetOprSelectList* out);
core::TableName* ConvTableName(FuncConverterVisitor& v, core::TableName* t);
Result<mysql_out::FieldList*> ConvFieldList(FuncConverterVisitor& v, oracle::FieldList* l);
// Refuses two names that differ only in letter case: the targets' column
// names compare without case.
Status RefuseNamesDifferingInCase(const std::vector<common::CIStrPro>& names);
struct OracleClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(oracle)
};
struct MysqlClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(mysql_out)
};
// The clauses that convert member by member (HAVING, ON, a WITH query,
// joins) and the rules the ordering clauses share.
using Clauses = common::convert::SameShapeClauses<OracleClauseRow, MysqlClauseRow>;
Result<mysql_out::Limit*> ConvLimit(FuncConverterVisitor& v, oracle::Limit* l);
Result<mysql_out::ByItem*> ConvByItem(FuncConverterVisitor& v, oracle::ByItem* b);
Result<mysql_out::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v,
                                                    oracle::OrderByClause* o);
// The select fields that ORDER BY positions name; NamesOnly: by their names
// only (the output of a set operation).
struct OrderFields {
  const mysql_out::FieldList* Fields = nullptr;
  bool NamesOnly = false;
};
// Adds before each item of o the key that sorts its NULLs where Oracle does
// (last ascending, first descending, or as NULLS FIRST/LAST says).
Status OrderNullsAsOracle(FuncConverterVisitor& v, mysql_out::OrderByClause* o,
                          const OrderFields& fields);
Result<mysql_out::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                            oracle::PartitionByClause* p);
// On a target whose text compares padded: GROUP BY items of text also
// group by their bytes, and a DISTINCT over text (a wildcard's columns known
// to the registry among it) becomes the GROUP BY of its select list that
// does; refused where no such form keeps the rows.
Status ExactTextGroupBy(FuncConverterVisitor& v, oracle::GroupByClause* in,
                        mysql_out::GroupByClause* out);
Status ExactTextDistinct(FuncConverterVisitor& v, oracle::SelectStmt* in,
                         mysql_out::SelectStmt* out);
// Joins that merge text columns of a known type (USING, NATURAL) also match
// their bytes: an inner join whose rows the block's WHERE filters by a
// condition there, another through derived tables that add the bytes as
// merged columns; refused where neither keeps the rows and columns.
// listWildcards: set to the refusal ExactTextOuterBytes gives where the
// select list's * must read its columns by name and cannot.
Status ExactTextJoins(FuncConverterVisitor& v, oracle::SelectStmt* in, mysql_out::SelectStmt* out,
                      std::string_view& listWildcards);
// The columns that subqueries of the block compare by their bytes (bytes):
// the tables holding them read through derived tables that add the bytes,
// a wildcard over those tables (any *, with listWildcards) as their
// columns; refused where those are not known.
Status ExactTextOuterBytes(FuncConverterVisitor& v, oracle::SelectStmt* in,
                           mysql_out::SelectStmt* out, const std::pmr::vector<BytesColumn>& bytes,
                           std::string_view listWildcards);
// The Oracle source in of the query block read through a derived table that
// adds the bytes of its columns names as the columns bytes; out is in
// converted. Refused for a source that is a join, and for a table without an
// alias where the block names a column with its schema.
Status AddTextBytes(FuncConverterVisitor& v, const oracle::SelectStmt* block, const core::Node* in,
                    core::Node* out, const std::vector<std::string_view>& names,
                    const std::vector<common::CIStrPro>& bytes);
// The converted source of target, a source of the Oracle join in that out
// is converted from; null where the two differ in shape.
mysql_out::TableSource* ConvertedSource(const core::Node* in, core::Node* out,
                                        const oracle::TableSource* target);
// The columns * reads from j, a join that merges columns, each qualified by
// the table whose value it shows, and whether each is text of a known type;
// false where they are not known.
bool MergingJoinColumns(FuncConverterVisitor& v, const oracle::Join* j,
                        std::vector<std::pair<core::ColumnNameExpr*, bool>>& out);
// An aggregate over text of a known type that compares values (COUNT and
// LISTAGG with DISTINCT, MIN, MAX) compares its bytes; else out itself.
Result<core::ExprNode*> ExactTextAggregate(FuncConverterVisitor& v, oracle::AggregateFuncExpr* in,
                                           mysql_out::AggregateFuncExpr* out);
// Whether field column of the Oracle query block n (null for another node)
// is text of a known type that is not a constant.
bool IsTextColumnOf(FuncConverterVisitor& v, core::Node* n, std::size_t column);
// The ORDER BY items of a query block that name a field of its select list
// (by its name or position) sort by its bytes where that field is text of a
// known type, else as written.
void ExactTextSelectOrder(FuncConverterVisitor& v, oracle::SelectStmt* in,
                          mysql_out::SelectStmt* out);
// The ORDER BY items of a set operation that name a text column of a known
// type of its result sort by its bytes.
void ExactTextSetOrder(FuncConverterVisitor& v, oracle::SetOprStmt* in, mysql_out::SetOprStmt* out);
// The text literals that fill a column of a set operation (every operand's
// field there a text literal) compare as Oracle's CHAR values where they
// have one length, else as a VARCHAR2's, trailing blanks counting: each in
// the target's case-exact collation, one that counts trailing blanks where
// one of them ends in a blank (refused where the target has none).
Status ExactTextSetLiterals(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                            mysql_out::SetOprStmt* out);
// A set operation the target runs itself (EXCEPT, INTERSECT, operands in
// parentheses) over text of a known type: each query block also gives the bytes of its text
// columns, read without them by a query over the whole; else out itself.
Result<core::Node*> ExactTextSetBytes(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                                      mysql_out::SetOprStmt* out);
// A list of UNIONs (UNION ALL among them) with a text column of a known type:
// the operands up to the last UNION as the UNION ALL of them read by a GROUP
// BY of its columns that also groups the text ones by their bytes, the
// operands after it appended by UNION ALL; with operands in parentheses,
// ExactTextSetBytes; else out itself.
Result<core::Node*> ExactTextUnion(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                                   mysql_out::SetOprStmt* out);

// ---- strategies (the record's functions) ----

const ConvHandle& MysqlHandlers();
Result<core::ExprNode*> MysqlFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);
// SQLite's record: the MySQL family's with SQLite's own function table.
const ConvHandle& SqliteHandlers();
Result<core::ExprNode*> SqliteFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);
// l + r or l - r (converted) of e, where neither is a date by its form or
// the metadata, on SQLITE: by the operands' run-time types (a date is text
// there); null where the operator stays (numbers, or an operand that may not
// print twice).
Result<core::ExprNode*> SqliteUnknownDayArithmetic(FuncConverterVisitor& v,
                                                   oracle::BinaryOperationExpr* e,
                                                   core::ExprNode* l, core::ExprNode* r);
// Date arithmetic in days through julianday(): d + n, n + d, d - n, d1 - d2.
Result<core::ExprNode*> SqliteDayArithmetic(FuncConverterVisitor& v, bool plus, core::ExprNode* l,
                                            bool lDate, core::ExprNode* r, bool rDate);
// Refuses a converted statement that calls a function SQLite lacks or holds
// another form SQLite rejects.
Status SqliteOnlyItsFunctions(FuncConverterVisitor& v, core::Node* out);
Result<SelectTakeover> DefaultConnectByHandler(FuncConverterVisitor& v, oracle::SelectStmt* s);
Result<SelectTakeover> TdMysql57PlusOuterJoinHandler(FuncConverterVisitor& v,
                                                     oracle::SelectStmt* s);
void DefaultUpdateSetColumnHandler(core::ColumnName* out, const core::ColumnName* in);
void OraMergeRemovePrefixHandler(FuncConverterVisitor& v, core::ColumnName* n);
Status TdMysql57RowNumWhereHandler(FuncConverterVisitor& v, mysql_out::SelectStmt* out,
                                   oracle::SelectStmt* in);
// The row limit that a ROWNUM comparison in the WHERE of an UPDATE or DELETE
// asks for (none without one); the comparison in out becomes 1 = 1.
Result<mysql_out::Limit*> RowNumDmlLimit(FuncConverterVisitor& v, core::ExprNode* in,
                                         core::ExprNode*& out);
// Refuses a converted statement that still reads ROWNUM as a column.
Status RownumLeftOver(FuncConverterVisitor& v, core::Node* out);
// Whether n is a column whose lower-case name is "rownum".
bool IsRownumColumn(const core::Node* n);
// A table named TABLE: a table function, which the MySQL family has not.
inline bool IsTableFunction(const core::TableName* t) { return t->Name.L == "table"; }
// The refusal of a ROWNUM column the target cannot read.
Status RownumNotSupported(const FuncConverterVisitor& v);
Status tdMysql57TableFuncByHandler(FuncConverterVisitor& v, oracle::SelectStmt* s);
mysql_out::JoinType TdMysql57CrossJoinConvByHandler(FuncConverterVisitor& v, oracle::JoinType t);
Status DefaultSelectFieldHandler(FuncConverterVisitor& v, oracle::SelectField* in,
                                 mysql_out::SelectField* out);
mysql_out::SelectField* TdMysql57FieldFromDualHandler(FuncConverterVisitor& v,
                                                      oracle::SelectField* in);
Result<mysql_out::SelectStmt*> TdMysql57WithClauseHandler(FuncConverterVisitor& v,
                                                          mysql_out::SelectStmt* s);
Status TdMysql57ModSelectStmtTreeHandler(FuncConverterVisitor& v, oracle::SelectStmt* s);
Status TdMysql57OrderByNullsOptionHandler(FuncConverterVisitor& v, oracle::ByItem* b);

}  // namespace quorin::oracle_parser::convert2mysql::convert
