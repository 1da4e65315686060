// MySQL to MySQL-family conversion: the per-statement state, the strategy
// record of a target and the converters every statement converter shares.
//
// A converter takes the statement's FuncConverterVisitor and a node of the
// MySQL tree and builds a new node of the MySQL output tree (in the request
// arena); an absent input gives an absent result and no error, and the
// first failure of a child is returned unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/convert/clause_cases.h"
#include "common/convert/errors.h"
#include "common/convert/list.h"
#include "common/convert/result.h"
#include "common/convert/state.h"
#include "common/errors/error.h"
#include "common/types/field_type.h"
#include "mysql_parser/convert2mysql/convert/target_row.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// The source tree (MySQL) and the output tree.
using common::Arena;
using common::convert::NotSupport;
using common::types::FieldType;

// The source tree's node types and constants for the rewrites both
// converters share (family/to_mysql/source.h).
struct SourceTree {
  using SelectStmt = mysql::SelectStmt;
  using SelectStmtOpts = mysql::SelectStmtOpts;
  using FieldList = mysql::FieldList;
  using SelectField = mysql::SelectField;
  using WildCardField = mysql::WildCardField;
  using TableSource = mysql::TableSource;
  using Join = mysql::Join;
  using TableRefsClause = mysql::TableRefsClause;
  using SetOprStmt = mysql::SetOprStmt;
  using SetOprSelectList = mysql::SetOprSelectList;
  using IsNullExpr = mysql::IsNullExpr;
  using BinaryOperationExpr = mysql::BinaryOperationExpr;
  using WhenClause = mysql::WhenClause;
  using CaseExpr = mysql::CaseExpr;
  using AggregateFuncExpr = mysql::AggregateFuncExpr;
  static constexpr auto kSelectKind = mysql::SelectStmtKindSelect;
  static constexpr auto kEQ = mysql_op::EQ;
  static constexpr auto kLogicAnd = mysql_op::LogicAnd;
  static constexpr auto kUnionAll = mysql::UnionAll;
};

class FuncConverterVisitor;

using FuncHandlerFn = Result<core::ExprNode*> (*)(FuncConverterVisitor&, core::ExprNode*);

// The answer of a slot that may take over a whole query block: when Done,
// Stmt is the result of the SELECT conversion.
struct SelectTakeover {
  mysql_out::SelectStmt* Stmt = nullptr;
  bool Done = false;
};

// The strategy record of a target: the steps the conversions call through it.
struct ConvHandle {
  void (*SetIgnoreHandle)(FuncConverterVisitor&) = nullptr;
  Result<SelectTakeover> (*PlusOuterJoin)(FuncConverterVisitor&, mysql::SelectStmt*) = nullptr;
  FuncHandlerFn FuncConv = nullptr;
  Status (*TypeConv)(FuncConverterVisitor&, const FieldType& in, FieldType& out) = nullptr;
  Status (*TableFunc)(FuncConverterVisitor&, mysql::SelectStmt*) = nullptr;
  mysql_out::JoinType (*CrossJoinConv)(FuncConverterVisitor&, mysql::JoinType) = nullptr;
  Status (*SelectField)(FuncConverterVisitor&, mysql::SelectField* in,
                        mysql_out::SelectField* out) = nullptr;
  mysql_out::SelectField* (*FieldFromDual)(FuncConverterVisitor&, mysql::SelectField*) = nullptr;
  Result<mysql_out::SelectStmt*> (*WithClausePostProcess)(FuncConverterVisitor&,
                                                          mysql_out::SelectStmt*) = nullptr;
  Status (*ModSelectStmtTree)(FuncConverterVisitor&, mysql::SelectStmt*) = nullptr;
  Status (*OrderByNullsOption)(FuncConverterVisitor&, mysql::ByItem*) = nullptr;
  Result<core::Node*> (*InsertAll)(FuncConverterVisitor&, mysql::InsertAllStmt*) = nullptr;
  Result<core::Node*> (*Merge)(FuncConverterVisitor&, mysql::MergeStmt*) = nullptr;
  Status (*MergeDelete)(FuncConverterVisitor&, mysql::MergeUpdateClause*) = nullptr;
  void (*UpdateSetColumn)(core::ColumnName* out, const core::ColumnName* in) = nullptr;
  void (*MergeRemovePrefix)(FuncConverterVisitor&, core::ColumnName*) = nullptr;
  void (*CreateTableConv)(FuncConverterVisitor&, mysql::CreateTableStmt* in,
                          mysql_out::CreateTableStmt* out) = nullptr;
  Status (*ConstraintTypeCheck)(FuncConverterVisitor&, mysql::AlterTableType) = nullptr;
};

// The MERGE target whose qualifier converted column names lose.
struct MergeIntoContext {
  common::CIStr AsName;
};

struct SelectStmtContext {
  bool fromDual = false;
  void Reset() { fromDual = false; }
};

// The conversion state of one statement.
class FuncConverterVisitor : public common::convert::ConversionState {
 public:
  FuncConverterVisitor(Arena& arena, const Mysql2MysqlRow& row, int32_t sourceCode,
                       uint64_t handle);

  // The converter's row of the target.
  const Mysql2MysqlRow& Target() const { return *row_; }

  // Picks the strategy record of the target name (exact match).
  Status InitHandle(std::string_view targetDialect);

  const ConvHandle* InitConvHandle = nullptr;
  std::string_view TargetDialect;
  SelectStmtContext* SelectStmtCtx = nullptr;
  MergeIntoContext* MergeIntoCtx = nullptr;
  // The legacy-tree entry prints the source text while set.
  bool IgnoreFlag = true;
  // A left-deep chain converts link by link from its innermost one.
  core::ExprNode* ChainLeftSource = nullptr;
  core::ExprNode* ChainLeft = nullptr;
  // Query blocks an earlier walk found without a table function.
  std::pmr::unordered_set<const core::Node*> NoTableFunction;
  // Query blocks known to read (true) or not to read the outer query's tables.
  std::pmr::unordered_map<const core::Node*, bool> OuterReads;

 private:
  const Mysql2MysqlRow* row_;
};

// ---- errors ----

// A (+) mark no join takes.
inline constexpr std::string_view kPlusLeftOver =
    "Not Support:current (+) can not be used in nesting expression, 建议使用其他语法实现";

// BVQ00004 "表达式类型 " + the type name of n + the advice.
Error UnsupportedExprType(const core::Node* n);
// BVQ00004 "暂不支持该转换" naming what is not converted yet.
Error NotConvertedYet(std::string_view what);
// ROWNUM for the target.
Error RownumNotSupported(const FuncConverterVisitor& v);
bool IsRownumColumn(const core::ExprNode* e);

// ---- expressions ----

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e);
core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n);
Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                mysql::BinaryOperationExpr* e);
Result<mysql_out::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                            mysql::AggregateFuncExpr* e);
Result<mysql_out::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v,
                                                      mysql::WindowFuncExpr* e);
Result<mysql_out::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, mysql::SubqueryExpr* e);
Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f);
// The default copy of a call: name, schema, arguments converted.
Result<mysql_out::FuncCallExpr*> CommonCopy(FuncConverterVisitor& v, mysql::FuncCallExpr* in);
Result<FieldType*> ConvCastType(FuncConverterVisitor& v, const FieldType* in);
Status CheckWindow(FuncConverterVisitor& v, mysql::WindowSpec* in);
Status RewriteWindow(FuncConverterVisitor& v, mysql::WindowSpec* in, mysql_out::WindowSpec* out);

// SELECT * FROM (s) AS quosub, for the subquery of IN.
mysql::SelectStmt* BuildDerivedSelectForIn(Arena& a, mysql::SelectStmt* s);

// The FuncConv slot: calls by their lower-case name in the function table.
Result<core::ExprNode*> MysqlFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);

// ---- queries, tables and clauses ----

Result<mysql_out::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, mysql::SelectStmt* s);
// A query block where a set operation may stand: a block whose FROM is one
// FULL JOIN the target lacks becomes a UNION ALL (full_join.cc).
Result<core::Node*> ConvQueryBlock(FuncConverterVisitor& v, mysql::SelectStmt* s);
Error FullJoinRefused();
Result<core::Node*> ConvSetOprStmt(FuncConverterVisitor& v, mysql::SetOprStmt* s);
Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n);
Result<mysql_out::TableSource*> ConvTableSource(FuncConverterVisitor& v, mysql::TableSource* ts);
Result<mysql_out::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                        mysql::TableRefsClause* c);
core::TableName* ConvTableName(FuncConverterVisitor& v, core::TableName* t);
Result<mysql_out::FieldList*> ConvFieldList(FuncConverterVisitor& v, mysql::FieldList* l);
Result<mysql_out::WithClause*> ConvWithClause(FuncConverterVisitor& v, mysql::WithClause* w);
Result<mysql_out::Limit*> ConvLimit(FuncConverterVisitor& v, mysql::Limit* l);
Result<mysql_out::ByItem*> ConvByItem(FuncConverterVisitor& v, mysql::ByItem* b);
Result<mysql_out::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v,
                                                    mysql::OrderByClause* o);
Result<mysql_out::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                            mysql::PartitionByClause* p);
Status CheckJoin(FuncConverterVisitor& v, mysql::Join* j);
Result<mysql_out::Join*> RewriteJoin(FuncConverterVisitor& v, mysql::Join* j, mysql_out::Join* o);
Error SetOprOperandRefused(FuncConverterVisitor& v);
Result<mysql_out::SelectField*> ConvListField(FuncConverterVisitor& v, mysql::SelectField* in,
                                              std::size_t i);
Status RewriteTableSource(FuncConverterVisitor& v, mysql::TableSource* in,
                          mysql_out::TableSource* o);

// ---- strategies ----

Result<SelectTakeover> TdMysql57PlusOuterJoinHandler(FuncConverterVisitor& v, mysql::SelectStmt* s);
Status tdMysql57TableFuncByHandler(FuncConverterVisitor& v, mysql::SelectStmt* s);
mysql_out::JoinType TdMysql57CrossJoinConvByHandler(FuncConverterVisitor& v, mysql::JoinType t);
Status DefaultSelectFieldHandler(FuncConverterVisitor& v, mysql::SelectField* in,
                                 mysql_out::SelectField* out);
mysql_out::SelectField* TdMysql57FieldFromDualHandler(FuncConverterVisitor& v,
                                                      mysql::SelectField* in);
Result<mysql_out::SelectStmt*> TdMysql57WithClauseHandler(FuncConverterVisitor& v,
                                                          mysql_out::SelectStmt* s);
Status TdMysql57ModSelectStmtTreeHandler(FuncConverterVisitor& v, mysql::SelectStmt* s);
Status TdMysql57OrderByNullsOptionHandler(FuncConverterVisitor& v, mysql::ByItem* b);
Status TdMysql57TypeHandler(FuncConverterVisitor& v, const FieldType& in, FieldType& out);

struct MysqlClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(mysql)
};
struct OutClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(mysql_out)
};
// The clauses that convert member by member.
using Clauses = common::convert::SameShapeClauses<MysqlClauseRow, OutClauseRow>;

}  // namespace quorin::mysql_parser::convert2mysql::convert
