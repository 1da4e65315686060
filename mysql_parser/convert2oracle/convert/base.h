// MySQL to Oracle-family conversion: per-statement state, the handler record
// of a target, and the converters every statement converter shares.
//
// A converter takes the statement's FuncConverterVisitor and a node of the
// MySQL tree and builds a new node of the Oracle tree (in the request arena)
// carrying only the fields it names; an absent input gives an absent result
// and no error, and the first failure of a child is returned unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/convert/clause_cases.h"
#include "common/convert/errors.h"
#include "common/convert/result.h"
#include "common/convert/state.h"
#include "common/errors/error.h"
#include "common/rewrite/metas_base.h"
#include "common/rewrite/metas_interface.h"
#include "common/types/field_type.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// The source tree (MySQL) and the output tree (Oracle).
using common::Arena;
using common::convert::NotSupport;
using common::convert::UnexpectedErr;
using common::types::FieldType;

class FuncConverterVisitor;
struct Mysql2OraRow;

// ---- handler record ----

// The handler slots of a target, in their order. The DDL, type and
// administrative slots are filled with their converters.
struct ConvHandle {
  void (*SetIgnoreHandle)(FuncConverterVisitor&) = nullptr;
  Status (*TypeConv)(FuncConverterVisitor&, FieldType& in, FieldType& out) = nullptr;
  Result<core::Node*> (*CreateTableStmt)(FuncConverterVisitor&, core::StmtNode*) = nullptr;
  Result<core::Node*> (*ConvAlterTableNameStmt)(FuncConverterVisitor&, core::StmtNode*) = nullptr;
  void (*LoggingClause)(FuncConverterVisitor&, core::Node* in, core::Node* out) = nullptr;
  Result<core::Node*> (*AlterTableStmt)(FuncConverterVisitor&, core::StmtNode*) = nullptr;
  core::Node* (*ConvIndexOptionIndexName)(FuncConverterVisitor&, core::Node* out,
                                          core::Node* in) = nullptr;
  Result<core::ExprNode*> (*FuncConv)(FuncConverterVisitor&, core::ExprNode*) = nullptr;
  void (*AlterIndexOption)(FuncConverterVisitor&, core::Node* in, core::Node* out) = nullptr;
  Result<core::Node*> (*AlterStatementConvPartition)(FuncConverterVisitor&, core::Node*) = nullptr;
  void (*AlterTableModifyColumn)(FuncConverterVisitor&, core::Node*) = nullptr;
  // Sees the converted field before its expression is set.
  void (*SelectFieldAsName)(FuncConverterVisitor&, oracle::SelectField*) = nullptr;
  void (*CreateTableConv)(FuncConverterVisitor&, core::Node* in, core::Node* out) = nullptr;
  oracle::JoinType (*CrossJoinConv)(FuncConverterVisitor&, oracle::JoinType) = nullptr;
  void (*UnpivotRestoreHandle)(FuncConverterVisitor&, core::UnpivotClause* out) = nullptr;
  void (*PartitionNameRenameHandle)(FuncConverterVisitor&, const core::TableName& in,
                                    core::TableName& out) = nullptr;
  Status (*ConstraintTypeCheck)(FuncConverterVisitor&, int64_t specKind) = nullptr;
  Result<core::Node*> (*AlterTableTruncatePartition)(FuncConverterVisitor&,
                                                     core::StmtNode*) = nullptr;
  Result<core::Node*> (*AlterTableDropPartition)(FuncConverterVisitor&, core::StmtNode*) = nullptr;
};

// ---- small context records ----

// What the column definition being converted tells its type's conversion.
struct ColumnDefCtx {
  bool ColumnGeneratedAlways = false;
};

struct SelectStmtContext {
  bool fromDual = false;
  void Reset() { fromDual = false; }
};

// The column types of the scopes of a statement in CLOB mode: column name
// to type name of each source a scope reads, and of the scope's own result.
struct ClobScopes {
  using ColMap = common::rewrite::OrderedMap<std::string>;
  struct Scope {
    // Registry snapshots or built maps, never changed once published.
    std::shared_ptr<const ColMap> cols;
    std::vector<std::pair<std::string, std::shared_ptr<const ColMap>>> sources;
    // The WITH queries named in this scope, by name.
    std::vector<std::pair<std::string, std::shared_ptr<const ColMap>>> ctes;
    Scope* parent = nullptr;
  };
  std::deque<Scope> all;
  Scope* current = nullptr;
  // A missing registry entry switches the CLOB rewrites off for the statement.
  bool buildError = false;
};

// The rows an UPDATE or DELETE writes, while its condition converts: a
// comparison with '' there would also write the rows that were NULL on a
// target that reads '' as NULL.
struct WrittenRows {
  std::string_view Stmt;  // "DELETE" or "UPDATE"
  // Its one table by the registry's names, and the lower-case names a
  // column qualifier gives it (its alias, else its name); all empty for
  // several tables and inside a subquery.
  std::string Schema, Table;
  std::string Qualifier;
};

// The conversion state of one statement.
class FuncConverterVisitor : public common::convert::ConversionState {
 public:
  FuncConverterVisitor(Arena& arena, const Mysql2OraRow& row, int32_t sourceCode, uint64_t handle);

  // The converter's row of the target.
  const Mysql2OraRow& Target() const { return *row_; }

  // Picks the handler set of the target name; BVQ00006 for an unknown name.
  Status InitHandle(std::string_view targetDialect);

  const ConvHandle* InitConvHandle = nullptr;
  std::string_view TargetDialect;
  SelectStmtContext* SelectStmtCtx = nullptr;
  // The PERCENTILE_CONT record of the query block whose list is converted.
  oracle::PercentileCountOver* PercentileCountOver = nullptr;
  // Alias (or table name) to table name of the statement's table sources,
  // in the target's identifier form.
  common::rewrite::AliasMap AsNameToTableName;
  // Those of them whose columns the registry knows (default schema), made
  // on first use.
  std::optional<std::vector<
      std::pair<std::string, std::shared_ptr<const common::rewrite::OrderedMap<std::string>>>>>
      KnownColumnTables;
  bool RemoveColumnsDoubleQuoted = false;
  // The scopes of CLOB mode, or null outside it.
  ClobScopes* Clob = nullptr;
  // The converted table of the CREATE or ALTER TABLE being converted.
  core::TableName* TableName = nullptr;
  // The type codes of the partition columns, for the bounds of dated columns.
  std::optional<std::vector<int64_t>> PartitionColumntype;
  // Set by a column's identity option; the type handlers read and clear it.
  std::optional<ColumnDefCtx> ColumnDefContext;
  // A left-deep chain converts link by link from its innermost one.
  core::ExprNode* ChainLeftSource = nullptr;
  core::ExprNode* ChainLeft = nullptr;
  // Set while the condition of an UPDATE or DELETE converts.
  const WrittenRows* Writes = nullptr;
  // Converted query blocks known to read (true) or not to read a table whose
  // columns compare without letter case.
  std::pmr::unordered_map<const core::Node*, bool> UpperCaseTables;
  // Query blocks a walk found without a FORCE INDEX list.
  std::pmr::unordered_set<const core::Node*> NoForcedIndex;

 private:
  const Mysql2OraRow* row_;
};

// ---- CLOB columns ----

// OCEAN_BASE_ORACLE with the global quorin.transform.clob.expr on.
bool ClobMode(const Mysql2OraRow& row);
void OpenClobScope(FuncConverterVisitor& v);
// Closes the current scope; its columns become a source of the parent under
// the item's alias or table name.
void CloseClobScope(FuncConverterVisitor& v, mysql::TableSource* item);
// The WITH queries a query block names are known in its scope until the
// block ends (a later operand of a set operation does not see them).
class ClobWithNames {
 public:
  explicit ClobWithNames(FuncConverterVisitor& v);
  ~ClobWithNames();
  ClobWithNames(const ClobWithNames&) = delete;
  ClobWithNames& operator=(const ClobWithNames&) = delete;

 private:
  FuncConverterVisitor& v_;
  ClobScopes::Scope* scope_ = nullptr;
  std::size_t known_ = 0;
};
// The end of an operand list: the WITH queries of its clause w are known no
// more.
void ForgetClobCtes(FuncConverterVisitor& v, mysql::WithClause* w);
// Closes the scope of a WITH query; its columns become the parent's under
// the query's name (and its column names, when it lists them).
void CloseClobCteScope(FuncConverterVisitor& v, mysql::CommonTableExpression* cte);
// The current scope's columns: those of the WITH query a table name names,
// else the table's from the registry; a query's from its converted select
// list.
void ClobTableColumns(FuncConverterVisitor& v, core::TableName* t);
void ClobSelectColumns(FuncConverterVisitor& v, oracle::SelectStmt* o);
bool IsColClobType(FuncConverterVisitor& v, const core::ColumnName& n);
// A comparison or IN list of a CLOB column through dbms_lob.compare, or null.
core::ExprNode* ClobCompare(FuncConverterVisitor& v, mysql_op::Op op, core::ExprNode* l,
                            core::ExprNode* r);
core::ExprNode* ClobIn(FuncConverterVisitor& v, oracle::PatternInExpr* in);
// DISTINCT or GROUP BY (without HAVING) of a CLOB column, once the FROM
// clause converted: the query then keeps one row per group by row_number().
bool ClobGroupingRewrite(FuncConverterVisitor& v, mysql::SelectStmt* in);
// The outer query reading the first row of each group of s, or null (s then
// stands).
oracle::SelectStmt* ClobGroupingQuery(FuncConverterVisitor& v, oracle::SelectStmt* s);

// ---- errors ----

// BVQ00004 "表达式类型 " + the type name of n.
Error UnsupportedExprType(const core::Node* n);

// ---- expressions ----

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e);
// An expression in a value's place: a comparison or test reads as 1, 0 or
// NULL where the target row says so.
Result<core::ExprNode*> ConvValue(FuncConverterVisitor& v, core::ExprNode* e);
// An expression in a condition's place: a value is true when it is not 0,
// as MySQL reads it, where the target row says so.
Result<core::ExprNode*> ConvCondition(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e);
core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n);
Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                mysql::BinaryOperationExpr* e);
Result<oracle::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                         mysql::AggregateFuncExpr* e);
Result<oracle::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v,
                                                   mysql::WindowFuncExpr* e);
Result<oracle::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, mysql::WindowSpec* e);
Result<oracle::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, mysql::SubqueryExpr* e);
Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f);
// The call through the FuncConv slot; a slot answer of another kind is a
// broken invariant (BVQ00006).
Result<oracle::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, mysql::FuncCallExpr* e);
// The default copy of a call: name, schema, arguments converted.
// The support schema's name, for the calls the converter makes of it.
common::CIStrPro SupportSchema(FuncConverterVisitor& v);

Result<core::ExprNode*> BvOraCommonHandler(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> ConvFuncCastExpr(FuncConverterVisitor& v, mysql::FuncCastExpr* e);

// ---- column and CAST types ----

// A new type record of code with its length and scale.
FieldType* NewSizedType(Arena& a, uint8_t code, int64_t flen, int64_t decimal);
// Converts the record in place for the target; none gives no error.
Status ConvFieldType(FuncConverterVisitor& v, FieldType* t);
// The TypeConv slot: the type table of the target's rules; the record is
// converted in place (in and out are one record).
Status BvOraTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out);

// ---- queries, tables and clauses ----

Result<oracle::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, mysql::SelectStmt* s);
Result<oracle::SetOprStmt*> ConvSetOprStmt(FuncConverterVisitor& v, mysql::SetOprStmt* s);
Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n);
Result<oracle::TableSource*> ConvTableSource(FuncConverterVisitor& v, mysql::TableSource* ts);
Result<oracle::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                     mysql::TableRefsClause* c);
Result<core::TableName*> ConvTableName(FuncConverterVisitor& v, core::TableName* t);
Result<oracle::FieldList*> ConvFieldList(FuncConverterVisitor& v, mysql::FieldList* l);
Result<oracle::WithClause*> ConvWithClause(FuncConverterVisitor& v, mysql::WithClause* w);
Result<oracle::CommonTableExpression*> ConvCommonTableExpression(FuncConverterVisitor& v,
                                                                 mysql::CommonTableExpression* c);
Result<oracle::Limit*> ConvLimit(FuncConverterVisitor& v, mysql::Limit* l);
Result<oracle::ByItem*> ConvByItem(FuncConverterVisitor& v, mysql::ByItem* b);
Result<oracle::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v, mysql::OrderByClause* o);
Result<oracle::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                         mysql::PartitionByClause* p);
// The parts of a join's conversion that are this converter's own.
Status CheckJoin(FuncConverterVisitor& v, mysql::Join* j);
Result<oracle::Join*> RewriteJoin(FuncConverterVisitor& v, mysql::Join* j, oracle::Join* o);
Error SetOprOperandRefused(FuncConverterVisitor& v);
Status RewriteSetOprSelectList(FuncConverterVisitor& v, mysql::SetOprSelectList* i,
                               oracle::SetOprSelectList* o);
Result<oracle::SelectField*> ConvListField(FuncConverterVisitor& v, mysql::SelectField* in,
                                           std::size_t i);
// The written hints of a query block, then the index hints of its FORCE
// INDEX lists; the control hints SKIPTRANSFORM and NOSKIPTRANSFORM are left out.
Status ConvSelectHints(FuncConverterVisitor& v, mysql::SelectStmt* in, oracle::SelectStmt* o);
// SET_VAR, whose variable can change the rows and no target of this
// converter reads, is refused.
Status RefuseSetVar(const core::List<mysql::TableOptimizerHint*>& hints);
// Before the select list converts: DISTINCT with an ORDER BY as GROUP BY,
// or the missing columns appended aggregated.
Status RepairDistinctOrderBy(FuncConverterVisitor& v, mysql::SelectStmt* in);
// After the clauses converted: non-grouped columns of the select list and
// ORDER BY read through the target's aggregate; GROUP BY aliases.
Status RepairGroupByOrderBy(FuncConverterVisitor& v, mysql::SelectStmt* in, oracle::SelectStmt* o);
// The MySQL form of a date text: 'YYYY-MM-DD', 'YYYY-MM-DD hh:mm:ss' and
// that with 1 to 9 fractional digits.
enum class DateTextForm { None, Date, DateTime, DateTimeFraction };
DateTextForm DateTextFormOf(std::string_view s);
// A text literal in MySQL's date form as the typed literal (DATE '...',
// TIMESTAMP '...') of a column of the registry type type (a date or
// timestamp type); any other value unchanged.
core::ExprNode* TypedDateLiteral(FuncConverterVisitor& v, std::string_view type,
                                 core::ExprNode* value);
// The names of the columns the converted query's select list and WHERE
// read (as written when double-quoted, else lower case), sorted; and whether
// name is among them.
std::vector<std::string> ColumnNamesRead(Arena& a, oracle::SelectStmt* o);
bool NamesColumnRead(const std::vector<std::string>& read, const common::CIStrPro& name);
Status CheckTableSource(FuncConverterVisitor& v, mysql::TableSource* in);
Status RewriteTableSource(FuncConverterVisitor& v, mysql::TableSource* in, oracle::TableSource* o);

struct MysqlClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(mysql)
};
struct OracleClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(oracle)
};
// The clauses that convert member by member.
using Clauses = common::convert::SameShapeClauses<MysqlClauseRow, OracleClauseRow>;

}  // namespace quorin::mysql_parser::convert2oracle::convert
