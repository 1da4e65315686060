// Oracle to PostgreSQL-family conversion: per-statement state, the strategy
// record of a target, and the converters the statement converters share.
//
// A converter takes the statement's FuncConverterVisitor and a node of the
// Oracle tree and builds a new node of the PostgreSQL tree in the request
// arena; an absent input gives an absent result and no error, and the first
// failure of a child is returned unchanged.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/arena.h"
#include "common/ast/column.h"
#include "common/ast/node.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/convert/clause_cases.h"
#include "common/convert/errors.h"
#include "common/convert/registry.h"
#include "common/convert/result.h"
#include "common/convert/state.h"
#include "common/convert/target_row.h"
#include "common/errors/error.h"
#include "common/types/field_type.h"
#include "oracle_parser/ast/all_nodes.h"
#include "oracle_parser/ast/binary_floating.h"
#include "oracle_parser/convert2postgres/ast/all_nodes.h"
#include "oracle_parser/convert2postgres/convert/target_row.h"
#include "oracle_parser/convert2postgres/types/field_type.h"

namespace quorin::oracle_parser::convert2postgres::convert {
namespace pgop = convert2postgres::opcode;
using common::Arena;
using common::convert::NotSupport;
using common::convert::TargetRow;
using OraFieldType = common::types::FieldType;
using PgFieldType = types::FieldType;

class FuncConverterVisitor;

template <class T>
Result<T*> fail(Error e) {
  return std::unexpected(std::move(e));
}

// ---- strategy record ----

// One function per slot; both PostgreSQL-family targets hold the same ones.
struct ConvHandle {
  // A block with START WITH / CONNECT BY; handled: the node is the answer.
  Result<pg::SelectStmt*> (*ConnectBy)(FuncConverterVisitor&, oracle::SelectStmt*,
                                       bool& handled) = nullptr;
  Status (*ConnectByField)(FuncConverterVisitor&, oracle::SelectField*, pg::SelectField*) = nullptr;
  Result<core::Node*> (*InsertAll)(FuncConverterVisitor&, oracle::InsertAllStmt*) = nullptr;
  // A block with a WHERE clause; handled: the node is the answer.
  Result<pg::SelectStmt*> (*PlusOuterJoin)(FuncConverterVisitor&, oracle::SelectStmt*,
                                           bool& handled) = nullptr;
  bool (*PlusRestore)(const core::ColumnName*) = nullptr;
  Result<core::Node*> (*Merge)(FuncConverterVisitor&, oracle::MergeStmt*) = nullptr;
  // Refuses a WHEN MATCHED branch the target cannot run.
  Status (*MergeDelete)(FuncConverterVisitor&, oracle::MergeUpdateClause*) = nullptr;
  void (*UpdateSetColumn)(core::ColumnName* out, const core::ColumnName* in) = nullptr;
  void (*MergeRemovePrefix)(FuncConverterVisitor&, core::ColumnName*) = nullptr;
  Result<core::ExprNode*> (*FuncConv)(FuncConverterVisitor&, core::ExprNode*) = nullptr;
  Status (*TypeConv)(FuncConverterVisitor&, const OraFieldType& in, PgFieldType& out) = nullptr;
  Status (*RowNumWhere)(FuncConverterVisitor&, pg::SelectStmt* out,
                        oracle::SelectStmt* in) = nullptr;
  Status (*TableFunc)(FuncConverterVisitor&, oracle::SelectStmt*) = nullptr;
  pg::JoinType (*CrossJoinConv)(FuncConverterVisitor&, oracle::JoinType) = nullptr;
  Status (*SelectField)(FuncConverterVisitor&, oracle::SelectField* in,
                        pg::SelectField* out) = nullptr;
  Result<pg::SelectField*> (*FieldFromDual)(FuncConverterVisitor&, oracle::SelectField*) = nullptr;
  bool (*FromFromDual)() = nullptr;
};

// ---- context records ----

struct SelectStmtContext {
  bool fromDual = false;
  void Reset() { fromDual = false; }
};
struct ColumnDefContext {
  bool ColumnGeneratedAlways = false;
  void Reset() { ColumnGeneratedAlways = false; }
};
// ROWNUM bookkeeping of one query block.
struct RownumContext {
  int64_t RownumCount = 0;
  // The one comparison that may become the block's LIMIT: the WHERE clause
  // itself or a conjunct of its top AND chain; null when there is none.
  oracle::BinaryOperationExpr* Bound = nullptr;
  // Set while that comparison's ROWNUM operand is converted.
  bool ConvertingBound = false;
};

// The aggregates of a PIVOT block under their pivot column names; a column
// of the select list named so reads the aggregate.
struct PivotContext {
  std::map<std::string, core::ExprNode*, std::less<>> pgExprMap;
};

// How the select-field hook rewrites the fields of a hierarchical query's
// blocks (0: not at all).
enum ConnectByFieldMode : int64_t {
  FieldOne = 1,
  FieldAddOne = 2,
  FieldNewAs = 3,
  FieldOneNewAs = 4,
  FieldAddOneNewAs = 5,
  FieldWithNewAs = 6,
};
// The state of one hierarchical query conversion.
struct ConnectByContext {
  int64_t ConnectByFieldMode = 0;
  // The qualifier of the current row's columns in the recursive block.
  common::CIStrPro ConnectAsName;
};

// The conversion state of one statement.
class FuncConverterVisitor : public common::convert::ConversionState {
 public:
  // target: the request's row (the converter reads its own row of that code).
  FuncConverterVisitor(Arena& arena, const TargetRow& target, std::string_view targetDialect,
                       uint64_t handle);

  // The converter's row of the target.
  const Ora2PgRow& Target() const {
    return static_cast<const Ora2PgRow&>(ConversionState::Target());
  }

  // Picks the strategy record of the target name; BVQ00005 for a name
  // without one.
  Status InitHandle(std::string_view targetDialect);

  const ConvHandle* InitConvHandle = nullptr;
  SelectStmtContext* SelectStmtCtx = nullptr;
  ColumnDefContext* ColumnDefCtx = nullptr;
  RownumContext* RownumCtx = nullptr;
  PivotContext* PivotCtx = nullptr;
  ConnectByContext* ConnectByCtx = nullptr;
  std::string_view TargetDialect;
  // A left-deep chain converts link by link from its innermost one: the
  // link's left operand (ChainLeftSource) already converted (ChainLeft).
  core::ExprNode* ChainLeftSource = nullptr;
  core::ExprNode* ChainLeft = nullptr;
  // Nodes the statement will print; a converted node printed twice counts
  // twice (see AddPrintWeight).
  uint64_t PrintWeight = 0;
  // The FROM clauses whose derived tables are named (in the arena); only
  // the blocks an enclosing block's namer may meet are recorded.
  std::pmr::unordered_set<const pg::TableRefsClause*> NamedFroms;
  // The options of the query blocks written without any, made once.
  pg::SelectStmtOpts* PlainOptsOut = nullptr;
  // The query blocks being converted, the current one included.
  uint32_t OpenBlocks = 0;
  // The sequences whose NEXTVAL the statement names, in the arena; those
  // from RowNextvalsFrom on belong to the current query block's row.
  std::pmr::vector<std::string_view> RowNextvals;
  std::size_t RowNextvalsFrom = 0;
};

// The most nodes one statement may print.
inline constexpr uint64_t kMaxPrintWeight = uint64_t{1} << 24;
// Counts n more printed nodes (saturating); BVQ00004 once the statement
// would print more than kMaxPrintWeight.
Status AddPrintWeight(FuncConverterVisitor& v, uint64_t n);

// ---- errors ----

// BVQ00004 for a form whose conversion is not there yet, naming it.
Error FormNotSupported(std::string_view form);
// The detail of a ROWNUM use no rule rewrites.
inline constexpr std::string_view kRownumOperatorDetail =
    "建议: ROWNUM配合操作符仅使用[<=、<、=];子句中直接引用ROWNUM";
// The detail of a (+) mark the outer-join rewrite cannot place.
inline constexpr std::string_view kPlusNestedDetail =
    "Not Support:current (+) can not be used in nesting expression";
// The node type's name without package.
std::string_view TypeNameOf(const core::Node* n);

// ---- the strategy registry ----

// Maps a target name to its strategy record; built once on first use.
class Singleton {
 public:
  const ConvHandle* Find(std::string_view targetDialect) const;

 private:
  friend const Singleton& GetInstance();
  common::convert::HandlerRegistry<ConvHandle> HandlerMap;
};
const Singleton& GetInstance();

// ---- expressions ----

Result<core::ExprNode*> ConvExprNode(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> ConvValueExpr(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ColumnNameExpr*> ConvColumnNameExpr(FuncConverterVisitor& v, core::ColumnNameExpr* e);
core::ColumnName* ConvColumnName(FuncConverterVisitor& v, core::ColumnName* n);
Result<pg::SubqueryExpr*> ConvSubqueryExpr(FuncConverterVisitor& v, oracle::SubqueryExpr* e);
Result<pg::AggregateFuncExpr*> ConvAggregateFuncExpr(FuncConverterVisitor& v,
                                                     oracle::AggregateFuncExpr* e);
Result<pg::WindowFuncExpr*> ConvWindowFuncExpr(FuncConverterVisitor& v, oracle::WindowFuncExpr* e);
Result<pg::WindowSpec*> ConvWindowSpec(FuncConverterVisitor& v, oracle::WindowSpec* in);
Result<pg::FuncCallExpr*> ConvFuncCallExpr(FuncConverterVisitor& v, oracle::FuncCallExpr* e);
Result<pg::FuncCastExpr*> ConvFuncCastExpr(FuncConverterVisitor& v, oracle::FuncCastExpr* e);
// Whether e is an Oracle call that returns a date (the calls a day count
// may be added to).
bool IsDateCall(const core::ExprNode* e);
// Whether e is a date by its form (a date call, literal or cast, date
// arithmetic).
bool IsDateValue(const core::ExprNode* e);
// Whether e is a number by its form (a number literal, arithmetic that
// gives a number, a call or aggregate that answers one).
bool IsNumberValue(const core::ExprNode* e);
// Whether e is a text by its form (a text literal, ||, a call that answers
// a text).
bool IsTextValue(const core::ExprNode* e);
// Whether e is a BINARY_DOUBLE or BINARY_FLOAT by its form. (A double
// precision column may be an Oracle FLOAT, which is a NUMBER.)
using oracle_parser::ast::IsBinaryFloating;
// Whether e is a column whose lower-case name is "rownum".
bool IsRownumColumn(const core::Node* e);
// A quoted name without lower-case letters is Oracle's unquoted name: it
// takes the target's folded form (lower case, still quoted); other names
// are returned as they are.
common::CIStrPro OracleNormalName(Arena& a, const common::CIStrPro& id);
// An Oracle operand that may be an empty text, as emptystr2null(x): NULL for
// the empty text, x named once (itself when it needs none).
core::ExprNode* EmptyTextAsNull(FuncConverterVisitor& v, core::ExprNode* e);

// ---- function calls ----

// The FuncConv slot of both targets.
Result<core::ExprNode*> PgFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);

// ---- column types ----

Result<PgFieldType*> ConvFieldType(FuncConverterVisitor& v, const OraFieldType* t);
// The TypeConv slot of both targets.
Status PgTypeHandler(FuncConverterVisitor& v, const OraFieldType& in, PgFieldType& out);

// ---- queries and clauses ----

Result<pg::SelectStmt*> ConvSelectStmt(FuncConverterVisitor& v, oracle::SelectStmt* s);
Result<pg::SetOprStmt*> ConvSetOprStmt(FuncConverterVisitor& v, oracle::SetOprStmt* s);
Result<core::Node*> ConvResultSetNode(FuncConverterVisitor& v, core::Node* n);
Result<core::ResultField*> ConvResultField(FuncConverterVisitor& v, core::ResultField* f);
Result<pg::TableRefsClause*> ConvTableRefsClause(FuncConverterVisitor& v,
                                                 oracle::TableRefsClause* c);
Result<pg::TableSource*> ConvTableSource(FuncConverterVisitor& v, oracle::TableSource* in);
Result<core::TableName*> ConvTableName(FuncConverterVisitor& v, core::TableName* t);
Result<pg::FieldList*> ConvFieldList(FuncConverterVisitor& v, oracle::FieldList* l);
// The part of a join's conversion that is this converter's own
// (Clauses::Join converts the rest).
Result<pg::Join*> RewriteJoin(FuncConverterVisitor& v, oracle::Join* j, pg::Join* out);
// The parts of a set operation's operand list that are this converter's own.
Error SetOprOperandRefused(FuncConverterVisitor& v);
Status RewriteSetOprSelectList(FuncConverterVisitor& v, oracle::SetOprSelectList* in,
                               pg::SetOprSelectList* out);
struct OracleClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(oracle)
};
struct PgClauseRow {
  QUORIN_SAME_SHAPE_CLAUSE_ROW(pg)
};
// The clauses that convert member by member (ordering items, GROUP BY,
// HAVING, PARTITION BY, ORDER BY, the row limit, ON, a WITH query, joins).
using Clauses = common::convert::SameShapeClauses<OracleClauseRow, PgClauseRow>;
Result<pg::OrderByClause*> ConvOrderByClause(FuncConverterVisitor& v, oracle::OrderByClause* o);
Result<pg::PartitionByClause*> ConvPartitionByClause(FuncConverterVisitor& v,
                                                     oracle::PartitionByClause* p);
Result<pg::Limit*> ConvLimit(FuncConverterVisitor& v, oracle::Limit* l);
// The lock clause of the block.
Result<pg::SelectLockInfo*> ConvSelectLockInfo(FuncConverterVisitor& v, oracle::SelectStmt* in);
Result<pg::WithClause*> ConvWithClause(FuncConverterVisitor& v, oracle::WithClause* w);
// A DUAL operand anywhere in the join tree of in's FROM clause becomes the
// one-row derived table (in place).
[[gnu::noinline]] void HandleDualInJoin(FuncConverterVisitor& v, oracle::SelectStmt* in);
// Whether n is a table source over a table named dual.
bool IsDualTableSource(const core::Node* n);

// ---- the tmp query block ----

// SELECT * FROM tmp: a query block reading the generated table tmp.
pg::SelectStmt* createSelectTmp(FuncConverterVisitor& v);

// ---- PIVOT and UNPIVOT ----

// Whether a table source of the block's own FROM clause is pivoted.
[[gnu::noinline]] bool HasPivotSource(oracle::SelectStmt* in);
// The select list and GROUP BY of a pivoted block, into out.
Status ConvTableReferencePivot(FuncConverterVisitor& v, oracle::SelectStmt* in,
                               pg::SelectStmt* out);
// The LATERAL VALUES form of an UNPIVOT clause.
Result<core::UnpivotClause*> ConvUnpivotClause(FuncConverterVisitor& v, core::UnpivotClause* u);
// SELECT * over an unpivoted table: out's wildcards become the columns
// Oracle lists (the table's other columns, the FOR column, the value).
[[gnu::noinline]] Status ExpandUnpivotStar(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                           pg::SelectStmt* out);
// Oracle leaves out the unpivoted rows whose value is NULL: out's WHERE
// gains that condition for every unpivoted table of in's FROM clause.
[[gnu::noinline]] Status AppendUnpivotNotNull(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                              pg::SelectStmt* out);

// ---- strategies ----

Result<pg::SelectStmt*> PgConnectByHandler(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                           bool& handled);
Status PgConnectByFieldHandler(FuncConverterVisitor& v, oracle::SelectField* in,
                               pg::SelectField* out);
Result<pg::SelectStmt*> PgPlusOuterJoinHandler(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                               bool& handled);
Status PgRowNumWhereHandler(FuncConverterVisitor& v, pg::SelectStmt* out, oracle::SelectStmt* in);
Status PgSelectFieldHandler(FuncConverterVisitor& v, oracle::SelectField* in, pg::SelectField* out);
Result<pg::SelectField*> PgFieldFromDualHandler(FuncConverterVisitor& v, oracle::SelectField* in);
bool PgFromFromDualHandler();
Status PgTableFuncByHandler(FuncConverterVisitor& v, oracle::SelectStmt* in);

// ---- DML ----

Result<pg::InsertStmt*> ConvInsertStmt(FuncConverterVisitor& v, oracle::InsertStmt* in);
Result<pg::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, oracle::UpdateStmt* in);
Result<pg::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, oracle::DeleteStmt* in);
Result<pg::CallStmt*> ConvCallStmt(FuncConverterVisitor& v, oracle::CallStmt* in);
Result<pg::Assignment*> ConvAssignment(FuncConverterVisitor& v, oracle::Assignment* in);
Result<pg::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v, oracle::Assignment* in);
// The target of a SET item: through the UpdateSetColumn and MergeRemovePrefix slots.
core::ColumnName* ConvColumnNameForUpdate(FuncConverterVisitor& v, core::ColumnName* n);
Result<pg::DeleteTableList*> ConvDeleteTableList(FuncConverterVisitor& v,
                                                 oracle::DeleteTableList* in);
// A column of an INSERT column list: the converted column without qualifiers.
core::ColumnName* ConvInsertColumnName(FuncConverterVisitor& v, core::ColumnName* n);
Result<core::Node*> PgMergeHandler(FuncConverterVisitor& v, oracle::MergeStmt* in);
Status DefaultMergeDeleteHandler(FuncConverterVisitor& v, oracle::MergeUpdateClause* in);
Result<core::Node*> PgInsertAllHandler(FuncConverterVisitor& v, oracle::InsertAllStmt* in);

// ---- the tmp query block ----
pg::SelectStmt* createSelectTmp(FuncConverterVisitor& v);

// The ROWNUM bound of a block's WHERE clause (the WHERE clause itself or a
// conjunct of its top AND chain, in parentheses or not); null when none.
[[gnu::noinline]] oracle::BinaryOperationExpr* FindRownumBound(core::ExprNode* where);

}  // namespace quorin::oracle_parser::convert2postgres::convert
