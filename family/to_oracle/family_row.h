// The Oracle family's row of one target: the facts that both converters to
// the Oracle family read (from Oracle and from MySQL text), declared once,
// one row per dialect code, built once. Each converter's row extends it; a
// converter whose source reads a fact otherwise sets its own value of it in
// its row's builder, in one block that says why.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/convert/target_row.h"

namespace quorin::family::to_oracle {

struct OracleFamilyRow : common::convert::TargetRow {
  // ---- statements ----
  // The configured setting removes the double quotes of column names.
  bool RemovesDoubleQuotedNames = false;
  // The names the target reads bare are PostgreSQL's (its characters and
  // reserved words), else Oracle's.
  bool BareNamesAsPostgres = false;
  // A row limit with a count prints as LIMIT (else OFFSET ... FETCH NEXT).
  bool LimitPrintedAsLimit = false;

  // ---- queries ----
  // DUAL inside a join becomes a one-row derived table.
  bool DualInJoinAsDerivedTable = false;
  // (+) outer joins are rewritten into joins with ON conditions.
  bool PlusJoinsAsOnJoins = false;
  // PERCENTILE_CONT ... OVER (PARTITION BY) reads a grouped derived table.
  bool PercentileOverAsJoin = false;
  // Values compared with dictionary-view columns are wrapped in upper().
  bool UpperDictionaryViewValues = false;
  // The configured columns compare upper-cased.
  bool ConfiguredColumnsUpperCased = false;
  // WITH RECURSIVE is printed (added where a CTE refers to itself, kept
  // where the input wrote it).
  bool WithRecursive = true;

  // ---- expressions and functions ----
  // A division whose divisor may be zero is guarded.
  bool DivisionGuarded = false;
  // EMPTY_CLOB() becomes empty_blob().
  bool EmptyClobAsEmptyBlob = false;
  // SYSTIMESTAMP without a precision becomes statement_timestamp().
  bool SystimestampAsStatementTimestamp = false;
  // A DECODE with an argument calling a function named in
  // quorin.decode.parameters.funcnames casts its arguments to text and calls
  // the support schema's decode.
  bool DecodeTextForConfiguredNames = false;

  // ---- types ----
  // Character sets of types are dropped.
  bool TypesDropCharset = false;
  // Length semantics (CHAR/BYTE) are dropped from character types.
  bool DropsLengthSemantics = false;
  // NUMBER(p,s) needs s below p.
  bool NumberScaleBelowPrecision = false;
  // BIGINT converts without its length (else Oracle text's is refused, and
  // MySQL text's by MySQL type names).
  bool BigintConverted = false;
  // DOUBLE with a precision becomes DECIMAL.
  bool DoubleWithPrecisionAsDecimal = false;
  // A BINARY VARCHAR becomes bytea.
  bool BinaryVarcharAsBytea = false;
  // BINARY_FLOAT becomes REAL.
  bool BinaryFloatAsReal = false;
  // BINARY_DOUBLE becomes DOUBLE.
  bool BinaryDoubleAsDouble = false;
  // TINYBLOB becomes bytea (BINARY) or text; else Oracle text's is refused
  // and MySQL text's kept.
  bool TinyBlobConverted = false;
  // BLOB loses its length.
  bool BlobDropsLength = false;

  // ---- ALTER TABLE ----
  // DROP PRIMARY KEY drops the constraint <table>_pkey.
  bool DropPrimaryKeyByName = false;
  // ALTER TABLE MOVE TABLESPACE is answered with the replacement text, else
  // it is refused.
  bool MoveTablespaceAsReplaceSql = false;
};

// The row of a target code; an unknown code has a row of defaults.
const OracleFamilyRow& OracleFamilyRowOf(int64_t code);

// Whether a name written in double quotes reads the same without them on the
// row's target: a plain identifier there, and no reserved word.
bool QuotesRemovable(const OracleFamilyRow& row, std::string_view name);

}  // namespace quorin::family::to_oracle
