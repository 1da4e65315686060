// Table options, sequence options and the ATTRIBUTES item of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"
#include "mysql_parser/oracle_parser/ast/functions.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_TABLE_OPTION_TYPE_ENUM()

// The UintValue kinds of the charset option and ROW_FORMAT.
QUORIN_TABLE_OPTION_VALUES()

// One table option.
// Kinds without a text fail with "无效的 TableOption: <kind>".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TableOption, TableOption, DdlShapeTypes)

QUORIN_SEQUENCE_OPTION_TYPE_ENUM((), (SequenceNoCache), QUORIN_SEQUENCE_OPTION_ORACLE_KINDS)

// One option of a sequence or an identity column; a record with a printer.
struct SequenceOption {
  SequenceOptionType Tp = SequenceOptionNone;
  int64_t IntValue = 0;

  // Kind 0 and kinds outside the enumeration fail with "无效的 SequenceOption: <kind>".
  Status Restore(RestoreCtx& ctx) const;
};

// ATTRIBUTES=DEFAULT or ATTRIBUTES='text'.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(AttributesSpec, AttributesSpec)

}  // namespace quorin::mysql_parser::oracle_parser::ast
