#include "family/to_oracle/family_row.h"

#include <algorithm>
#include <span>
#include <string>

#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/convert/target_rows.h"
#include "common/format/format.h"

namespace quorin::family::to_oracle {
namespace {

namespace constant = common::constant;

OracleFamilyRow makeRow(int32_t code) {
  OracleFamilyRow r;
  static_cast<common::convert::TargetRow&>(r) = common::convert::TargetRowOf(code);
  r.DualInJoinAsDerivedTable = true;
  switch (code) {
    case constant::BREVANE_ORACLE:
      r.UpperDictionaryViewValues = true;
      r.NumberScaleBelowPrecision = true;
      break;
    case constant::TDSQL_PG_ORACLE:
      r.BareNamesAsPostgres = true;
      r.UpperDictionaryViewValues = true;
      r.DropsLengthSemantics = true;
      break;
    case constant::OCEAN_BASE_ORACLE:
      r.UpperDictionaryViewValues = true;
      r.DualInJoinAsDerivedTable = false;
      break;
    // The targets that read MySQL forms and print PostgreSQL-like
    // statements; DUAL is theirs to map (sys_dummy), in a join too.
    case constant::GAUSSDB_ORACLE:
    case constant::GAUSSDB500_ORACLE:
      r.RemovesDoubleQuotedNames = true;
      r.BareNamesAsPostgres = true;
      r.LimitPrintedAsLimit = true;
      r.DualInJoinAsDerivedTable = false;
      r.PlusJoinsAsOnJoins = true;
      r.PercentileOverAsJoin = true;
      r.UpperDictionaryViewValues = true;
      r.ConfiguredColumnsUpperCased = true;
      r.DivisionGuarded = true;
      r.EmptyClobAsEmptyBlob = true;
      r.SystimestampAsStatementTimestamp = true;
      r.DecodeTextForConfiguredNames = true;
      r.TypesDropCharset = true;
      r.DropsLengthSemantics = true;
      r.NumberScaleBelowPrecision = true;
      r.BigintConverted = true;
      r.DoubleWithPrecisionAsDecimal = true;
      r.BinaryVarcharAsBytea = true;
      r.BinaryFloatAsReal = true;
      r.BinaryDoubleAsDouble = true;
      r.TinyBlobConverted = true;
      r.BlobDropsLength = true;
      r.DropPrimaryKeyByName = true;
      r.MoveTablespaceAsReplaceSql = true;
      break;
    case constant::ORACLE_19C:
      r.DualInJoinAsDerivedTable = false;
      r.WithRecursive = false;
      break;
    default:
      break;
  }
  return r;
}

using Rows = common::convert::TargetRows<OracleFamilyRow, makeRow>;

// clang-format off
// Oracle's reserved words, lower case, sorted.
constexpr std::string_view kOracleReserved[] = {
    "access",     "add",       "all",        "alter",      "and",       "any",
    "as",         "asc",       "audit",      "between",    "by",        "char",
    "check",      "cluster",   "column",     "column_value", "comment", "compress",
    "connect",    "create",    "current",    "date",       "decimal",   "default",
    "delete",     "desc",      "distinct",   "drop",       "else",      "exclusive",
    "exists",     "file",      "float",      "for",        "from",      "grant",
    "group",      "having",    "identified", "immediate",  "in",        "increment",
    "index",      "initial",   "insert",     "integer",    "intersect", "into",
    "is",         "level",     "like",       "lock",       "long",      "maxextents",
    "minus",      "mlslabel",  "mode",       "modify",     "nested_table_id", "noaudit",
    "nocompress", "not",       "nowait",     "null",       "number",    "of",
    "offline",    "on",        "online",     "option",     "or",        "order",
    "pctfree",    "prior",     "public",     "raw",        "rename",    "resource",
    "revoke",     "row",       "rowid",      "rownum",     "rows",      "select",
    "session",    "set",       "share",      "size",       "smallint",  "start",
    "successful", "synonym",   "sysdate",    "table",      "then",      "to",
    "trigger",    "uid",       "union",      "unique",     "update",    "user",
    "validate",   "values",    "varchar",    "varchar2",   "view",      "whenever",
    "where",      "with"};

// PostgreSQL's reserved words, those that may name only a function or a
// type, and the Oracle words the GaussDB targets reserve too (minus,
// rownum); lower case, sorted.
constexpr std::string_view kPostgresReserved[] = {
    "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric",
    "authorization", "binary", "both", "case", "cast", "check", "collate", "collation",
    "column", "concurrently", "constraint", "create", "cross", "current_catalog",
    "current_date", "current_role", "current_schema", "current_time", "current_timestamp",
    "current_user", "default", "deferrable", "desc", "distinct", "do", "else", "end",
    "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant", "group",
    "having", "ilike", "in", "initially", "inner", "intersect", "into", "is", "isnull", "join",
    "lateral", "leading", "left", "like", "limit", "localtime", "localtimestamp", "minus",
    "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order", "outer",
    "overlaps", "placing", "primary", "references", "returning", "right", "rownum", "select",
    "session_user", "similar", "some", "symmetric", "table", "tablesample", "then", "to",
    "trailing", "true", "union", "unique", "user", "using", "variadic", "verbose", "when",
    "where", "window", "with"};
// clang-format on

constexpr bool sortedUnique(std::span<const std::string_view> words) {
  for (std::size_t i = 1; i < words.size(); i++) {
    if (!(words[i - 1] < words[i])) return false;
  }
  return true;
}
static_assert(sortedUnique(kOracleReserved));
static_assert(sortedUnique(kPostgresReserved));

}  // namespace

const OracleFamilyRow& OracleFamilyRowOf(int64_t code) { return Rows::Of(code); }

bool QuotesRemovable(const OracleFamilyRow& row, std::string_view name) {
  if (name.empty()) return false;
  if (row.BareNamesAsPostgres ? !common::format::IsPlainPostgresName(name)
                              : !common::format::IsPlainOracleName(name)) {
    return false;
  }
  const std::string lower = common::ToLower(name);
  std::span<const std::string_view> words =
      row.BareNamesAsPostgres ? std::span<const std::string_view>(kPostgresReserved)
                              : std::span<const std::string_view>(kOracleReserved);
  return !std::binary_search(words.begin(), words.end(), std::string_view(lower));
}

}  // namespace quorin::family::to_oracle
