// Table options of CREATE TABLE, ALTER TABLE and partition definitions.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/functions.h"

namespace quorin::oracle_parser::ast {

enum TableOptionType : int64_t {
  TableOptionNone = 0,
  TableOptionEngine,
  TableOptionCharset,
  TableOptionCollate,
  TableOptionAutoIncrement,
  TableOptionComment,
  TableOptionAvgRowLength,
  TableOptionCheckSum,
  TableOptionCompression,
  TableOptionConnection,
  TableOptionPassword,
  TableOptionKeyBlockSize,
  TableOptionMaxRows,
  TableOptionMinRows,
  TableOptionDelayKeyWrite,
  TableOptionRowFormat,
  TableOptionStatsPersistent,
  TableOptionTablespace,
  TableOptionNodegroup,
  TableOptionDataDirectory,
  TableOptionIndexDirectory,
  TableOptionStorageMedia,
  TableOptionStatsSamplePages,
  TableOptionInsertMethod,
  TableOptionTableCheckSum,
  TableOptionUnion,
  TableOptionEncryption,
  TableOptionTTL,
  TableOptionTTLEnable,
};

// One table option.
class TableOption final : public NodeImpl<TableOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kTableOption);
  TableOptionType Tp = TableOptionNone;
  // The value is the word DEFAULT (kinds 2 and 22).
  bool Default = false;
  std::string_view StrValue;
  // The number of the numeric kinds; kind 2: 0 "= ", 1 CONVERT TO, else no "= ".
  uint64_t UintValue = 0;
  bool BoolValue = false;
  TimeUnitExpr* TimeUnitValue = nullptr;  // not printed
  ValueExpr* Value = nullptr;             // not printed
  List<TableName*> TableNames;            // kind 25
  ast::ColumnName* ColumnName = nullptr;  // not printed

  // Value, then TimeUnitValue; the tables and the column are not walked.
  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&TableOption::Value), Opt(&TableOption::TimeUnitValue),
                      Unwalked(Each(&TableOption::TableNames)),
                      Unwalked(Opt(&TableOption::ColumnName)));
  }
  // Kinds without a text fail with "无效的 TableOption: <kind>".
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
