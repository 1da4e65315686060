// INSERT, REPLACE, UPDATE, DELETE, CALL, TRUNCATE and RENAME of the MySQL
// tree, rebuilt as output-tree statements.
#include "mysql_parser/convert2mysql/convert/dml.h"

#include <string>

#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/list.h"
#include "common/session.h"
#include "common/stack_depth.h"
#include "family/to_mysql/shared.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace {

// Texts of the refusals: a clause that the output cannot carry ends the conversion with one of
// these instead of being dropped silently.
constexpr std::string_view kUpdateFrom = "不支持 UPDATE 的 FROM 子句，建议改写为多表 UPDATE";
constexpr std::string_view kReturning = "不支持 RETURNING 子句，建议使用其他语法实现";
constexpr std::string_view kAliasedDeleteOrder =
    "不支持带别名的 DELETE 使用 ORDER BY 或 LIMIT，建议去掉别名";
constexpr std::string_view kMultiColumnSet =
    "不支持 SET (列1, 列2) = 表达式 的赋值形式，建议改写为逐列赋值";

// Accepts just the form column = expression. A column list, an action or a missing part is refused
// with the same text, so after an OK the callers may use Column and Expr without a null check.
Status singleColumn(const mysql::Assignment* in) {
  if (in == nullptr || in->Column == nullptr || !in->Columns.empty() || !in->Action.empty() ||
      in->Expr == nullptr) {
    return NotSupport(std::string(kMultiColumnSet));
  }
  return Status();
}

// The caller picks conv: INSERT passes ConvAssignment for SET and ON DUPLICATE KEY UPDATE, UPDATE
// passes ConvAssignmentForUpdate, which treats the column name differently.
Status assignments(FuncConverterVisitor& v, const core::List<mysql::Assignment*>& in,
                   core::List<mysql_out::Assignment*>& out,
                   Result<mysql_out::Assignment*> (*conv)(FuncConverterVisitor&,
                                                          mysql::Assignment*)) {
  return common::convert::ConvList(v.A(), in, out,
                                   [&](mysql::Assignment* a) { return conv(v, a); });
}

Result<mysql_out::DeleteTableList*> convDeleteTableList(FuncConverterVisitor& v,
                                                        mysql::DeleteTableList* in) {
  // Null stays null: ConvDeleteStmt later reads it as a DELETE that names no target tables of its
  // own.
  if (in == nullptr) return nullptr;
  return family::to_mysql::CopyDeleteTableList(v, in);
}

// The partitions a DELETE's tables select, kept: without them the statement
// would delete from every partition.
void keepPartitions(Arena& a, core::Node* in, core::Node* out) {
  // Recursion follows the depth of the join tree, so a long chain of joins is checked against the
  // stack. Both trees are walked in step, and a branch ends where their shapes differ.
  common::CheckStackDepth();
  if (auto* j = core::dyn_cast<mysql::Join>(in)) {
    auto* o = core::dyn_cast<mysql_out::Join>(out);
    if (o == nullptr) return;
    keepPartitions(a, j->Left, o->Left);
    keepPartitions(a, j->Right, o->Right);
    return;
  }
  auto* ts = core::dyn_cast<mysql::TableSource>(in);
  auto* os = core::dyn_cast<mysql_out::TableSource>(out);
  if (ts == nullptr || os == nullptr) return;
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  auto* ot = core::dyn_cast<core::TableName>(os->Source);
  if (t == nullptr || ot == nullptr || !t->PartitionName().NotBlank()) return;
  // The selection travels in the single name; the list is emptied so that the two fields cannot
  // disagree.
  ot->SetPartitionName(a, t->PartitionName());
  ot->SetPartitionNames(a, {});
}

// True only if the target allows the rewrite and the session's setting is exactly 1. The setting
// is not read for targets without ReplaceAsMerge.
bool mergeSwitchOn(const FuncConverterVisitor& v) {
  // Every request on this road holds MySQL text: the driver's relabelling of
  // the GOLDENDB_MYSQL request as ORACLE leaves its text and parser MySQL.
  return v.Target().ReplaceAsMerge && common::ConfigOf(v.DbTxHandler)->TransformReplaceInto() == 1;
}

}  // namespace

void DefaultUpdateSetColumnHandler(core::ColumnName* out, const core::ColumnName* in) {
  out->Schema = in->Schema;
  out->Table = in->Table;
  out->Name = in->Name;
}

void OraMergeRemovePrefixHandler(FuncConverterVisitor& v, core::ColumnName* n) {
  if (v.MergeIntoCtx == nullptr || n == nullptr) return;
  if (n->Table.L() != v.MergeIntoCtx->AsName.L) return;
  common::CIStrPro schema = n->Schema.Get();
  common::CIStrPro table = n->Table.Get();
  // The schema goes together with the table, since a schema directly before a column would be read
  // as a table name. Both spellings of each name are cleared to keep them consistent.
  schema.O = schema.L = {};
  table.O = table.L = {};
  n->Schema = schema;
  n->Table = table;
}

Result<mysql_out::Assignment*> ConvAssignment(FuncConverterVisitor& v, mysql::Assignment* in) {
  QUORIN_PASS(singleColumn(in));
  auto* out = v.A().New<mysql_out::Assignment>();
  out->Column = ConvColumnName(v, in->Column);
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

// Differs from ConvAssignment in the column alone, which passes through two replaceable handlers
// instead of ConvColumnName.
Result<mysql_out::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v,
                                                       mysql::Assignment* in) {
  QUORIN_PASS(singleColumn(in));
  auto* out = v.A().New<mysql_out::Assignment>();
  auto* col = v.A().New<core::ColumnName>();
  // The order matters: the first handler fills the new name, the second may strip its prefix.
  // Swapped, the stripping would see an empty name and the copy would bring the prefix back.
  v.InitConvHandle->UpdateSetColumn(col, in->Column);
  v.InitConvHandle->MergeRemovePrefix(v, col);
  out->Column = col;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

// The partitions a REPLACE writes (PARTITION (p1, p2)), kept on its table
// name.
const core::List<common::CIStrPro>* replacePartitions(mysql::InsertStmt* in) {
  // The result points into the input tree and is never an empty list, so callers need to test only
  // for null. The left side of the top join is where the written table stands.
  if (!in->IsReplace || in->Table == nullptr || in->Table->TableRefs == nullptr) return nullptr;
  auto* ts = core::dyn_cast<mysql::TableSource>(in->Table->TableRefs->Left);
  auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr || t->PartitionNames().empty()) return nullptr;
  return &t->PartitionNames();
}

Result<core::Node*> ConvInsertStmt(FuncConverterVisitor& v, mysql::InsertStmt* in) {
  // Read before the MERGE decision because both roads need it: a MERGE refuses the partitions, the
  // plain statement copies them.
  const core::List<common::CIStrPro>* partitions = replacePartitions(in);
  if (mergeSwitchOn(v)) {
    if (partitions != nullptr) {
      return std::unexpected(
          NotSupport("REPLACE 的分区列表无法转换为 MERGE 语句，建议：去掉 PARTITION 子句或关闭 "
                     "quorin.transform.replace.into"));
    }
    // REPLACE is tested first. A plain INSERT without ON DUPLICATE KEY UPDATE matches neither test
    // and is rebuilt below even with the switch on.
    if (in->IsReplace) return ConvInsertStmt2MergeStmt(v, in);
    if (!in->OnDuplicate.empty()) return ConvInsertOnDuplicate2MergeStmt(v, in);
  }
  Arena& a = v.A();
  auto* out = a.New<mysql_out::InsertStmt>();
  out->IsReplace = in->IsReplace;
  out->IgnoreErr = in->IgnoreErr;
  QUORIN_TRY(out->Table, ConvTableRefsClause(v, in->Table));
  // The flag keeps an empty column list that was written out apart from one that was left out; a
  // filled list sets it in any case.
  out->ColumnsPresent = in->ColumnsPresent || !in->Columns.empty();
  out->Columns.reserve(a, static_cast<uint32_t>(in->Columns.size()));
  for (core::ColumnName* c : in->Columns) out->Columns.push_back(a, ConvColumnName(v, c));
  out->Lists.reserve(a, static_cast<uint32_t>(in->Lists.size()));
  for (const core::List<core::ExprNode*>& row : in->Lists) {
    core::List<core::ExprNode*> values;
    QUORIN_PASS(common::convert::ConvList(a, row, values,
                                          [&](core::ExprNode* e) { return ConvExprNode(v, e); }));
    // An empty row is pushed too, so a single row without values still makes ListsPresent true
    // below.
    out->Lists.push_back(a, values);
  }
  out->ListsPresent = !out->Lists.empty();
  QUORIN_PASS(assignments(v, in->Setlist, out->Setlist, ConvAssignment));
  out->SetlistPresent = !out->Setlist.empty();
  out->Priority = in->Priority;
  QUORIN_PASS(assignments(v, in->OnDuplicate, out->OnDuplicate, ConvAssignment));
  out->OnDuplicatePresent = !out->OnDuplicate.empty();
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  if (in->Partition != nullptr && in->Partition->PartitionName.NotBlank()) {
    out->PartitionNames.push_back(a, common::NewCIStrPro(a, in->Partition->PartitionName.O, false));
  }
  // Set for REPLACE only; these names follow the one from the Partition clause, if there is one.
  if (partitions != nullptr) {
    for (const common::CIStrPro& p : *partitions) out->PartitionNames.push_back(a, p);
  }
  return out;
}

Result<mysql_out::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, mysql::UpdateStmt* in) {
  // Dropped, either would change which rows the statement writes or what it
  // answers.
  if (in->From != nullptr) return std::unexpected(NotSupport(std::string(kUpdateFrom)));
  if (in->Returning != nullptr) return std::unexpected(NotSupport(std::string(kReturning)));
  auto* out = v.A().New<mysql_out::UpdateStmt>();
  QUORIN_TRY(out->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  QUORIN_PASS(assignments(v, in->List, out->List, ConvAssignmentForUpdate));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  out->IgnoreErr = in->IgnoreErr;
  // IGNORE goes only if the target permits it and the session's setting is 1. Without it, row
  // errors that MySQL would turn into warnings make the statement fail.
  if (in->IgnoreErr && v.Target().UpdateIgnoreRemovable &&
      common::ConfigOf(v.DbTxHandler)->RemoveIgnore() == 1) {
    out->IgnoreErr = false;
  }
  out->MultipleTable = in->MultipleTable;
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  return out;
}

// Copies the clauses first, then restores the partitions and finally deals with an alias, since
// the last step depends on the converted Tables, Order and Limit.
Result<mysql_out::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, mysql::DeleteStmt* in) {
  if (in->Returning != nullptr) return std::unexpected(NotSupport(std::string(kReturning)));
  Arena& a = v.A();
  auto* out = a.New<mysql_out::DeleteStmt>();
  QUORIN_TRY(out->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  QUORIN_TRY(out->Tables, convDeleteTableList(v, in->Tables));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  out->IgnoreErr = in->IgnoreErr;
  out->Quick = in->Quick;
  out->IsMultiTable = in->IsMultiTable;
  out->BeforeFrom = in->BeforeFrom;
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  // Has to run after the table references are converted, as it writes into the output tree.
  if (in->TableRefs != nullptr && out->TableRefs != nullptr) {
    keepPartitions(v.A(), in->TableRefs->TableRefs, out->TableRefs->TableRefs);
  }
  mysql::Join* join = in->TableRefs == nullptr ? nullptr : in->TableRefs->TableRefs;
  auto* first = join == nullptr ? nullptr : core::dyn_cast<mysql::TableSource>(join->Left);
  mysql_out::Join* outJoin = out->TableRefs == nullptr ? nullptr : out->TableRefs->TableRefs;
  auto* outFirst =
      outJoin == nullptr ? nullptr : core::dyn_cast<mysql_out::TableSource>(outJoin->Left);
  // DELETE FROM t PARTITION (p) [AS a]: the table selects the partition, so
  // that no other partition loses rows; the alias goes with the table.
  if (in->Partition != nullptr && outFirst != nullptr) {
    if (auto* t = core::dyn_cast<core::TableName>(outFirst->Source)) {
      t->SetPartitionName(a, in->Partition->PartitionName);
    }
    if (in->Partition->AsName.NotBlank()) outFirst->SetAsName(a, in->Partition->AsName);
  }
  // The alias may sit on the table itself or on the Partition clause.
  const bool aliased = (first != nullptr && first->AsName().NotBlank()) ||
                       (in->Partition != nullptr && in->Partition->AsName.NotBlank());
  if (aliased && out->Tables == nullptr) {
    // The table's own alias wins. If it is blank, aliased can only be true through in->Partition,
    // so that pointer is not null here.
    const common::CIStrPro& alias =
        first != nullptr && first->AsName().NotBlank() ? first->AsName() : in->Partition->AsName;
    // The multi-table form takes neither ORDER BY nor LIMIT.
    if (out->Order != nullptr || out->Limit != nullptr) {
      return std::unexpected(NotSupport(std::string(kAliasedDeleteOrder)));
    }
    // DELETE FROM t AS a WHERE a.id = 1 arrives here with no table list and is turned into the
    // form that names a as its target.
    family::to_mysql::DeleteThroughAlias(a, out, alias.O);
  }
  return out;
}

Result<core::Node*> ConvCallStmt(FuncConverterVisitor& v, core::StmtNode* stmt) {
  auto* in = static_cast<mysql::CallStmt*>(stmt);
  if (in->Procedure == nullptr) return std::unexpected(NotConvertedYet("CALL"));
  // Changes the input tree: the call is marked as a keyword call before the function conversion
  // looks at it.
  in->Procedure->Tp = mysql::FuncCallExprTypeKeyword;
  QUORIN_TRY(core::ExprNode * e, v.InitConvHandle->FuncConv(v, in->Procedure));
  auto* call = core::dyn_cast<mysql_out::FuncCallExpr>(e);
  // A function conversion may answer with another kind of expression, but CALL can hold only a
  // function call, so anything else is refused.
  if (call == nullptr) return std::unexpected(UnsupportedExprType(e));
  auto* out = v.A().New<mysql_out::CallStmt>();
  out->Procedure = call;
  return out;
}

Result<core::Node*> ConvTruncateTableStmt(FuncConverterVisitor& v, core::StmtNode* stmt) {
  // The cast is unchecked, here and in the CALL and RENAME conversions: the caller must choose the
  // function by the statement's real type.
  auto* in = static_cast<mysql::TruncateTableStmt*>(stmt);
  auto* out = v.A().New<mysql_out::TruncateTableStmt>();
  out->Table = ConvTableName(v, in->Table);
  return out;
}

Result<core::Node*> ConvAlterTableNameStmt(FuncConverterVisitor& v, core::StmtNode* stmt) {
  auto* in = static_cast<mysql::RenameTableStmt*>(stmt);
  Arena& a = v.A();
  // Only the bare name is set, so the table keeps no schema and is resolved in the current
  // database.
  auto name = [&](const common::CIStrPro& n) {
    auto* t = a.New<core::TableName>();
    t->Name = common::NewCIStrPro(a, n.O, false);
    return t;
  };
  auto* pair = a.New<mysql_out::TableToTable>();
  pair->OldTable = name(in->OldName);
  pair->NewTable = name(in->NewName);
  auto* out = a.New<mysql_out::RenameTableStmt>();
  // The output statement takes a list of pairs, the input holds one rename: t1 to t2 gives a list
  // with the single pair (t1, t2).
  out->TableToTables.push_back(a, pair);
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
