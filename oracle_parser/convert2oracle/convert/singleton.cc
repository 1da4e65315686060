/*
 * Holds one constant record of handler functions per target family and finds the record for a
 * target dialect. GetInstance goes through the targets of the Oracle-to-Oracle converter, gives
 * each the kBvOra record unless kOwnSets names another, and then indexes the finished rows by
 * dialect code. Both Find overloads read that result, one by name alone and one trying the code
 * first. The small handlers defined here act through the FuncConverterVisitor they are given: they
 * set flags and counters on it, or read its target row to leave a rewrite out.
 */
#include "oracle_parser/convert2oracle/convert/singleton.h"

#include "common/ast/pivot.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace {

// Both the compile-time check and GetInstance take their target list from this one constant, so
// they cannot disagree.
constexpr common::convert::ConverterId kConverter = common::convert::ConverterId::OracleToOracle;

void bvOraSetIgnore(FuncConverterVisitor& v) { v.ConvertCtx.ReturnSourceSql = false; }
void sourceSqlSetIgnore(FuncConverterVisitor& v) { v.ConvertCtx.ReturnSourceSql = true; }

// Does nothing, but fills the slot: ConvSelectField calls it without a null test.
void noFieldAsName(FuncConverterVisitor&, ast::SelectField*) {}
// A DM field aliased with the word AS needs the converted text.
void dmSelectFieldAsName(FuncConverterVisitor& v, ast::SelectField* field) {
  // L is the lower-case text, so AS, As and as all match. The flag is only cleared here, so later
  // fields do not set it again.
  if (field->AsName().NotBlank() && field->AsName().L == "as") v.ConvertCtx.ReturnSourceSql = false;
}

// Returning the type unchanged lets the FROM conversion keep a join node as it is, since it
// compares the result with the source type.
ast::JoinType sameJoin(FuncConverterVisitor&, ast::JoinType t) { return t; }

// ORACLE_19C shares these handlers but takes neither LATERAL VALUES nor the
// table$partition name: there UNPIVOT and PARTITION (p) stay as written.

void bvOraUnpivotRestore(FuncConverterVisitor& v, core::UnpivotClause* out) {
  // Leaving early skips the flag and the counter together. They must agree: unpivotExcludesNulls
  // does not look for flagged clauses while the counter is 0.
  if (v.Target().KeepsUnpivotAndPartitionName) return;
  out->UnpivotRestoreChangeFlag = true;
  v.UnpivotRewrites++;
}
void noUnpivotRestore(FuncConverterVisitor&, core::UnpivotClause*) {}

void bvOraPartitionNameRename(FuncConverterVisitor& v, const core::TableName& in,
                              core::TableName& out) {
  if (v.Target().KeepsUnpivotAndPartitionName) return;
  // Set only when both a table name and a partition name are present, since the rewritten name is
  // made of the two.
  if (in.Name.NotBlank() && in.PartitionName().NotBlank()) out.SetPartitionNameChangeFlag(v.A(), true);
}
void noPartitionNameRename(FuncConverterVisitor&, const core::TableName&, core::TableName&) {}

// A slot left out of such a list would be value-initialised without an error, and callers use
// slots without a null test. The slots must follow the order of their declaration.
constexpr ConvHandle kBvOra{
    .SetIgnoreHandle = bvOraSetIgnore,
    .TypeConv = BvOraTypeHandler,
    .FuncConv = BvOraFuncConvHandler,
    .SelectFieldAsName = noFieldAsName,
    .CrossJoinConv = sameJoin,
    .UnpivotRestoreHandle = bvOraUnpivotRestore,
    .PartitionNameRenameHandle = bvOraPartitionNameRename,
    .ConvAlterTableNameStmt = BvOraConvAlterTableNameStmtHandler,
    .LoggingClause = BvOraLoggingClauseHandler,
    .AlterTableModifyColumn = BvOraAlterTableModifyColumnHandler,
    .AlterStatementConvPartition = BvOraAlterStatementConvPartitionHandler,
    .ConstraintTypeCheck = BvOraConstraintTypeCheckHandler,
    .AlterTableDropPartition = BvOraAlterTableDropPartitionHandler,
    .AlterTableTruncatePartition = BvOraAlterTableTruncatePartitionHandler,
    .AlterIndexOption = NoAlterIndexOption,
};
// DROP and TRUNCATE PARTITION share one handler in this record; the other two records have one for
// each.
constexpr ConvHandle kObOracle{
    .SetIgnoreHandle = sourceSqlSetIgnore,
    .TypeConv = ObOracleTypeHandler,
    .FuncConv = ObOracleFuncConvHandler,
    .SelectFieldAsName = noFieldAsName,
    .CrossJoinConv = sameJoin,
    .UnpivotRestoreHandle = noUnpivotRestore,
    .PartitionNameRenameHandle = noPartitionNameRename,
    .ConvAlterTableNameStmt = ObOracleConvAlterTableNameStmtHandler,
    .LoggingClause = ObOracleLoggingClauseHandler,
    .AlterTableModifyColumn = NoAlterTableModifyColumn,
    .AlterStatementConvPartition = NoAlterStatementConvPartition,
    .ConstraintTypeCheck = PassConstraintTypeCheck,
    .AlterTableDropPartition = ObOracleAlterTablePartitionHandler,
    .AlterTableTruncatePartition = ObOracleAlterTablePartitionHandler,
    .AlterIndexOption = NoAlterIndexOption,
};
// The only record that looks at field aliases and has an index option handler that is not the
// empty one.
constexpr ConvHandle kDM{
    .SetIgnoreHandle = sourceSqlSetIgnore,
    .TypeConv = DMTypeHandler,
    .FuncConv = DMFuncConvHandler,
    .SelectFieldAsName = dmSelectFieldAsName,
    .CrossJoinConv = sameJoin,
    .UnpivotRestoreHandle = noUnpivotRestore,
    .PartitionNameRenameHandle = noPartitionNameRename,
    .ConvAlterTableNameStmt = DMConvAlterTableNameStmtHandler,
    .LoggingClause = DMLoggingClauseHandler,
    .AlterTableModifyColumn = DMAlterTableModifyColumnHandler,
    .AlterStatementConvPartition = NoAlterStatementConvPartition,
    .ConstraintTypeCheck = PassConstraintTypeCheck,
    .AlterTableDropPartition = DMAlterTableDropPartitionHandler,
    .AlterTableTruncatePartition = DMAlterTableTruncatePartitionHandler,
    .AlterIndexOption = DMAlterIndexOptionHandler,
};

}  // namespace

// These refer to the same constants the registry points to, so a record can be compared by
// address.
const ConvHandle& BvOraHandlers() { return kBvOra; }
const ConvHandle& ObOracleHandlers() { return kObOracle; }
const ConvHandle& DMHandlers() { return kDM; }

const ConvHandle* Singleton::Find(std::string_view targetDialect) const {
  return HandlerMap.Find(targetDialect);
}

const ConvHandle* Singleton::Find(int32_t code, std::string_view targetDialect) const {
  // The range test comes before the array access. The name is compared as well, so a code that
  // does not fit the name costs a search and never gives another dialect's record.
  if (common::constant::IsValidDbType(code)) {
    const auto& row = byCode_[static_cast<std::size_t>(code)];
    if (row.Set != nullptr && row.Name == targetDialect) return row.Set;
  }
  return HandlerMap.Find(targetDialect);
}

namespace {

// The targets with a handler set of their own; every other target of the
// converter takes the BREVANE_ORACLE set.
struct OwnSet {
  common::constant::DbType Target;
  const ConvHandle* Set;
};
// An entry here is enough to take a target off the default record, provided the converter serves
// that target.
constexpr OwnSet kOwnSets[] = {
    {common::constant::OCEAN_BASE_ORACLE, &kObOracle},
    {common::constant::DM, &kDM},
};

// GetInstance only visits served targets, so an entry for any other would have no effect; this
// turns that into a build error.
constexpr bool ownSetsAreTargets() {
  for (const OwnSet& o : kOwnSets) {
    bool found = false;
    for (common::constant::DbType t : common::convert::TargetsOf(kConverter)) {
      found |= t == o.Target;
    }
    if (!found) return false;
  }
  return true;
}
static_assert(ownSetsAreTargets(), "a handler set of a target the converter does not serve");

}  // namespace

const Singleton& GetInstance() {
  // The language runs this initialiser once, even when several threads make the first call
  // together.
  static const Singleton instance = [] {
    Singleton s;
    for (common::constant::DbType t : common::convert::TargetsOf(kConverter)) {
      const ConvHandle* set = &kBvOra;
      for (const OwnSet& o : kOwnSets) {
        if (o.Target == t) set = o.Set;
      }
      s.HandlerMap.Add(common::constant::GetDbTypeName(t), set);
    }
    for (const auto& row : s.HandlerMap.Rows()) {
      int32_t code = common::constant::DbTypeCodeOf(row.Name);
      // The first row with a given code keeps the place. A row whose name has no valid code is
      // still found by name.
      if (common::constant::IsValidDbType(code) &&
          s.byCode_[static_cast<std::size_t>(code)].Set == nullptr) {
        s.byCode_[static_cast<std::size_t>(code)] = row;
      }
    }
    return s;
  }();
  return instance;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
