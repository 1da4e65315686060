// Oracle to Oracle-family conversion: per-statement state, the handler
// record of a target, and the converters every statement converter shares.
//
// A converter takes the statement's FuncConverterVisitor and a node of the
// source Oracle tree and builds a new node (in the request arena) carrying
// only the fields it names; an absent input gives an absent result and no
// error, and the first failure of a child is returned unchanged.
#pragma once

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
#include "common/convert/result.h"
#include "common/convert/state.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "common/types/field_type.h"
#include "family/shared/merge_insert_primary.h"
#include "family/to_oracle/table_sources.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/query_clauses.h"
#include "oracle_parser/ast/utility_stmts.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace ast = oracle_parser::ast;
using common::Arena;
using common::convert::NotSupport;
using common::convert::TargetRow;
using common::convert::UnexpectedErr;
using common::types::FieldType;

class FuncConverterVisitor;
// The converter's row of a target (target_row.h, which only this package's
// sources include: a new fact recompiles this package alone).
struct Ora2OraRow;
const Ora2OraRow& Ora2OraRowOf(int64_t code);

// A failed conversion result of type T*.
template <class T>
Result<T*> fail(Error e) {
  return std::unexpected(std::move(e));
}

// ---- handler record ----

// The slots of a target's handler set that the statement kinds converted so
// far call; each set fills every one of them.
struct ConvHandle {
  void (*SetIgnoreHandle)(FuncConverterVisitor&) = nullptr;
  Status (*TypeConv)(FuncConverterVisitor&, FieldType& in, FieldType& out) = nullptr;
  Result<core::ExprNode*> (*FuncConv)(FuncConverterVisitor&, core::ExprNode*) = nullptr;
  // Reads the alias of the source field (the converted field keeps it).
  void (*SelectFieldAsName)(FuncConverterVisitor&, ast::SelectField* field) = nullptr;
  ast::JoinType (*CrossJoinConv)(FuncConverterVisitor&, ast::JoinType) = nullptr;
  void (*UnpivotRestoreHandle)(FuncConverterVisitor&, core::UnpivotClause* out) = nullptr;
  void (*PartitionNameRenameHandle)(FuncConverterVisitor&, const core::TableName& in,
                                    core::TableName& out) = nullptr;
  Result<core::Node*> (*ConvAlterTableNameStmt)(FuncConverterVisitor&,
                                                ast::RenameTableStmt*) = nullptr;
  void (*LoggingClause)(FuncConverterVisitor&, ast::CreateIndexStmt* in,
                        ast::CreateIndexStmt* out) = nullptr;
  void (*AlterTableModifyColumn)(FuncConverterVisitor&, ast::AlterTableSpec*) = nullptr;
  Result<ast::PartitionOptions*> (*AlterStatementConvPartition)(FuncConverterVisitor&,
                                                                ast::PartitionOptions*) = nullptr;
  Status (*ConstraintTypeCheck)(FuncConverterVisitor&, ast::AlterTableType) = nullptr;
  Result<core::Node*> (*AlterTableDropPartition)(FuncConverterVisitor&,
                                                 ast::AlterTableStmt*) = nullptr;
  Result<core::Node*> (*AlterTableTruncatePartition)(FuncConverterVisitor&,
                                                     ast::AlterTableStmt*) = nullptr;
  void (*AlterIndexOption)(FuncConverterVisitor&, ast::AlterIndexStmt* in,
                           ast::AlterIndexStmt* out) = nullptr;
};

// ---- small context records ----

struct ConnectByContext {
  bool IgnoreAs = false;
};
struct SelectStmtContext {
  bool fromDual = false;
};
// The outer-join conditions of the SELECT being rewritten: as found in the
// source WHERE clause, and a copy of each in the same order.
struct BracketsPlusContext {
  core::List<ast::BinaryOperationExpr*> BracketsPlusExprList;
  core::List<ast::BinaryOperationExpr*> CopiedBracketsPlusExprList;
};
struct ColumnDefContext {
  bool ColumnGeneratedAlways = false;
  // The identity kind of the last DM identity option seen.
  ast::ColumnOptionType Tp = ast::ColumnOptionNoOption;
  void Reset() {
    ColumnGeneratedAlways = false;
    Tp = ast::ColumnOptionNoOption;
  }
};

// The conversion state of one statement.
class FuncConverterVisitor : public common::convert::ConversionState {
 public:
  FuncConverterVisitor(Arena& arena, const TargetRow& target, int32_t sourceCode,
                       std::string_view targetDialect, uint64_t handle, bool inPlsql);
  // The same with the converter's row itself.
  FuncConverterVisitor(Arena& arena, const Ora2OraRow& row, int32_t sourceCode,
                       std::string_view targetDialect, uint64_t handle, bool inPlsql);
  // An Oracle-source statement for the target of that name.
  FuncConverterVisitor(Arena& arena, std::string_view targetDialect, uint64_t handle, bool inPlsql);

  // As a state made with these arguments (a reused state, see
  // common::ThreadLease).
  void Reset(Arena& arena, const TargetRow& target, int32_t sourceCode,
             std::string_view targetDialect, uint64_t handle, bool inPlsql);
  // Lets go of the request's arena, tree and texts.
  void Release();

  // The converter's row of the target.
  const Ora2OraRow& Target() const { return *row_; }
  // The shared row of the target (code, name, printing facts).
  const TargetRow& SharedTarget() const { return ConversionState::Target(); }

  // Picks the handler set of the target name; BVQ00006 for an unknown name.
  Status InitHandle(std::string_view targetDialect);

  // Node copies (nothing converted).
  Result<core::ExprNode*> CopyExprNode(core::ExprNode* e);
  Result<ast::BinaryOperationExpr*> CopyBinaryOperationExpr(ast::BinaryOperationExpr* e);
  Result<ast::FuncCallExpr*> CopyFuncCallExpr(ast::FuncCallExpr* e);
  Result<ast::VariableExpr*> CopyVariableExpr(ast::VariableExpr* e);
  core::ColumnNameExpr* CopyColumnNameExpr(core::ColumnNameExpr* e);
  core::ColumnName* CopyColumnName(core::ColumnName* n);
  Result<core::ExprNode*> CopyValueExpr(core::ExprNode* e);

  // A SELECT node to fill: the one a conversion gave back unused, else a new one.
  ast::SelectStmt* NewSelectStmt();
  // Takes back a node of NewSelectStmt that nothing refers to.
  void SpareSelectStmt(ast::SelectStmt* s) { spareSelect_ = s; }

  // The target's handler set (InitHandle).
  const ConvHandle* InitConvHandle = nullptr;
  // The PERCENTILE_CONT record of the SELECT whose list is being converted
  // (GaussDB Oracle targets); made on first use.
  struct PercentileSlot {
    ast::PercentileCountOver* rec = nullptr;
  };
  PercentileSlot* PercentileCountOver = nullptr;
  const ConnectByContext* ConnectByCtx = nullptr;
  SelectStmtContext* SelectStmtCtx = nullptr;
  ColumnDefContext* ColumnDefCtx = nullptr;
  BracketsPlusContext* BracketsPlusCtx = nullptr;
  // A left-deep chain converts link by link from its innermost one: the
  // link's left operand (ChainLeftSource) already converted (ChainLeft).
  core::ExprNode* ChainLeftSource = nullptr;
  core::ExprNode* ChainLeft = nullptr;
  // The converted table of the CREATE or ALTER TABLE being converted.
  core::TableName* TableName = nullptr;
  // The one table the FROM clause of the SELECT being converted names, and
  // its alias (the source's nodes), for the column types of the metadata.
  core::TableName* OnlyFromTable = nullptr;
  common::CIStrPro OnlyFromAlias;
  // An IGNORE_ROW_ON_DUPKEY_INDEX hint the converted statement leaves out:
  // sound only while the source text is the answer.
  bool DupkeyHintDropped = false;
  std::string_view TargetDialect;
  bool RemoveColumnsDoubleQuoted = false;
  // The UNPIVOT clauses converted so far that print as LATERAL VALUES.
  int UnpivotRewrites = 0;
  // Input query blocks a walk found without a FORCE INDEX list; made in the
  // request's arena when first needed.
  std::pmr::unordered_set<const core::Node*>* NoForcedIndex = nullptr;
  // Input query blocks known to read (true) or not to read a table with
  // columns that compare without letter case; made in the arena as well.
  std::pmr::unordered_map<const core::Node*, bool>* UpperCaseTables = nullptr;

 private:
  const Ora2OraRow* row_;
  ast::SelectStmt* spareSelect_ = nullptr;
};

Result<ast::FuncCastExpr*> CopyFuncCastExpr(FuncConverterVisitor& v, ast::FuncCastExpr* e);

// ---- errors ----

// The refusal of an IGNORE_ROW_ON_DUPKEY_INDEX hint the answer would lose.
Error DupkeyHintLost();

// The node type's name without package (for "表达式类型" texts).
std::string_view TypeNameOf(const core::Node* n);
// BVQ00004 "表达式类型" + gap + the type name of n, with lead before it.
Error UnsupportedExprType(std::string_view gap, const core::Node* n, std::string_view lead = "");

// ---- expressions ----

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e);
core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n);
// The column list of an INSERT: each column as ConvColumnName converts it,
// or the source column where the copy would repeat it.
void ConvInsertColumns(FuncConverterVisitor& v, const core::List<core::ColumnName*>& in,
                       core::List<core::ColumnName*>& out);
Result<core::ExprNode*> ConvBinaryOperationExpr(FuncConverterVisitor& v,
                                                ast::BinaryOperationExpr* e);
Result<ast::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, ast::FuncCallExpr* e);
Result<ast::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                      ast::AggregateFuncExpr* e);
Result<ast::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, ast::WindowFuncExpr* e);
Result<ast::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, ast::SubqueryExpr* e);
Result<ast::FuncCastExpr*> ConvFuncCastExpr(FuncConverterVisitor& v, ast::FuncCastExpr* e);

// ---- column types ----

// Converts t in place for the target; absent in, absent out.
Result<FieldType*> ConvFieldType(FuncConverterVisitor& v, FieldType* t);

// ---- queries and clauses ----

Result<ast::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, ast::SelectStmt* s);
Result<core::Node*> ConvSetOprStmt(FuncConverterVisitor& v, ast::SetOprStmt* s);
Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n);
Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f);
Result<ast::TableSource*> ConvTableSource(FuncConverterVisitor& v, ast::TableSource* in);
Result<ast::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v, ast::TableRefsClause* c);
// The parts of a join's conversion that are this converter's own
// (Clauses::Join converts the rest).
Status CheckJoin(FuncConverterVisitor& v, ast::Join* in);
Result<ast::Join*> RewriteJoin(FuncConverterVisitor& v, ast::Join* in, ast::Join* out);
// A set operation's operand of a type with no conversion.
Error SetOprOperandRefused(FuncConverterVisitor& v);
Result<core::TableName*> ConvTableName(FuncConverterVisitor& v, core::TableName* t);
Result<ast::FieldList*> ConvFieldList(FuncConverterVisitor& v, ast::FieldList* l);
Result<ast::WithClause*> ConvWithClause(FuncConverterVisitor& v, ast::WithClause* w);
struct OracleClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(ast)
};
// The clauses that convert member by member (ordering items, GROUP BY,
// HAVING, PARTITION BY, ORDER BY, ON, joins).
using Clauses = common::convert::SameShapeClauses<OracleClauseRow, OracleClauseRow>;
Result<ast::Limit*> ConvLimit(FuncConverterVisitor& v, ast::Limit* l);
Result<ast::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v, ast::OrderByClause* o);
Result<ast::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                      ast::PartitionByClause* p);
Result<ast::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, ast::WindowSpec* in);
Result<ast::ReturningClause*> ConvReturningClause(FuncConverterVisitor& v, ast::ReturningClause* r);
Result<ast::Assignment*> ConvAssignment(FuncConverterVisitor& v, ast::Assignment* a);
Result<ast::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v, ast::Assignment* a);
ast::Partition* ConvPartitionName(FuncConverterVisitor& v, ast::Partition* p);
Result<ast::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v, ast::DeleteTableList* l);

// ---- outer-join operator ----

// GaussDB-Oracle targets: rewrites the (+) conditions of in's WHERE clause as
// explicit joins, filling out's FROM and WHERE clauses. False when declined
// (out is left as it is).
Result<bool> PlusOuterJoinHandler(FuncConverterVisitor& v, ast::SelectStmt* in,
                                  ast::SelectStmt* out);
// ((c1 AND c2) AND c3) ...; list must not be empty.
core::ExprNode* CreateOnlyAndConditionTree(Arena& a, const core::List<core::ExprNode*>& list);

// ---- statements ----

Result<ast::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, ast::InsertStmt* s);
Result<ast::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, ast::UpdateStmt* s);
// No node and no error after asking for the replacement SQL.
Result<ast::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, ast::DeleteStmt* s);
Result<ast::TableOptimizerHint*> ConvTableHint(FuncConverterVisitor& v,
                                               ast::TableOptimizerHint* in);
Result<ast::CallStmt*> ConvCallStmt(FuncConverterVisitor& v, ast::CallStmt* s);
Result<ast::TruncateTableStmt*> ConvTruncateTableStmt(FuncConverterVisitor& v,
                                                      ast::TruncateTableStmt* in);
// An InsertAllStmt, or on the GaussDB-Oracle targets a SelectStmt.
Result<core::Node*> ConvInsertAllStmt(FuncConverterVisitor& v, ast::InsertAllStmt* s);
Result<ast::MergeStmt*> ConvMergeStmt(FuncConverterVisitor& v, ast::MergeStmt* s);
Result<ast::LockTableStmt*> ConvLockTableStmt(FuncConverterVisitor& v, ast::LockTableStmt* s);
Result<ast::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v, ast::DropTableStmt* s);
Result<ast::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v, ast::CreateIndexStmt* s);
// ALTER TABLE of any target: an ALTER TABLE or the statement it is rewritten
// into; none after asking for the replacement SQL.
Result<core::Node*> OraAlterTableStmtHandler(FuncConverterVisitor& v, ast::AlterTableStmt* s);
Result<ast::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v, ast::AlterTableStmt* s);
// table: the converted table of the statement.
Result<ast::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v, ast::AlterTableSpec* s,
                                                core::TableName* table);
// OceanBase takes no USING INDEX name without an index type and no ENABLE,
// DISABLE or NOVALIDATE on an added primary key: edits in and returns it.
ast::AlterTableStmt* OceanBaseOracleConvAlterPrimaryStmt(FuncConverterVisitor& v,
                                                         ast::AlterTableStmt* in);
Result<ast::AlterTableStmt*> ConvAlterTableDropPartitionStmt(FuncConverterVisitor& v,
                                                             ast::AlterTableStmt* s);
Result<ast::TruncateTableStmt*> ConvAlterTableTruncatePartitionStmt(FuncConverterVisitor& v,
                                                                    ast::AlterTableStmt* s);
ast::DropIndexStmt* ConvDropIndexStmt(FuncConverterVisitor& v, ast::DropIndexStmt* s);
ast::AlterIndexStmt* ConvAlterIndexStmt(FuncConverterVisitor& v, ast::AlterIndexStmt* s);
Result<ast::CommentStmt*> ConvCommentStmt(FuncConverterVisitor& v, ast::CommentStmt* s);
// RENAME old TO new as ALTER TABLE old RENAME TO new.
ast::AlterTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v, ast::RenameTableStmt* s);

// ---- visitors ----

using family::shared::MergeInsertPrimaryVisitor;
using family::to_oracle::TableSourceVisitor;

}  // namespace quorin::oracle_parser::convert2oracle::convert
