// Schema enumerations that the syntax trees' DDL and locking nodes hold, with
// the keyword texts the trees print for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorin::common::model {

// Method of a PARTITION BY clause.
enum PartitionType : int64_t {
  PartitionTypeRange = 1,
  PartitionTypeHash = 2,
  PartitionTypeList = 3,
  PartitionTypeKey = 4,
  PartitionTypeSystemTime = 5,
};

// USING method of an index.
enum IndexType : int64_t {
  IndexTypeInvalid = 0,
  IndexTypeBtree = 1,
  IndexTypeHash = 2,
};

// Action of ON DELETE / ON UPDATE of a foreign key.
enum ReferOptionType : int64_t {
  ReferOptionNoOption = 0,
  ReferOptionRestrict = 1,
  ReferOptionCascade = 2,
  ReferOptionSetNull = 3,
  ReferOptionNoAction = 4,
  ReferOptionSetDefault = 5,
};

// Lock mode of LOCK TABLE.
enum LockTableMode : uint8_t {
  LockTableRowShare = 0,
  LockTableRowExclusive = 1,
  LockTableShareUpdate = 2,
  LockTableShare = 3,
  LockTableShareRowExclusive = 4,
  LockTableExclusive = 5,
};

// Lock of one table in LOCK TABLES.
enum TableLockType : uint8_t {
  TableLockNone = 0,
  TableLockRead = 1,
  TableLockReadLocal = 2,
  TableLockReadOnly = 3,
  TableLockWrite = 4,
  TableLockWriteLocal = 5,
};

// SQL SECURITY of a view.
enum ViewSecurity : int64_t {
  SecurityDefiner = 0,
  SecurityInvoker = 1,
};

// WITH CHECK OPTION level of a view.
enum ViewCheckOption : int64_t {
  CheckOptionLocal = 0,
  CheckOptionCascaded = 1,
};

enum PrimaryKeyType : int8_t {
  PrimaryKeyTypeDefault = 0,
};

enum WaitOrNowaitType : uint8_t {
  WaitOrNowaitNone = 0,
  WaitOrNowaitNowait = 1,
  WaitOrNowaitWait = 2,
};

enum ColumnChoice : uint8_t {
  DefaultChoice = 0,
  AllColumns = 1,
  ColumnList = 2,
};

// LOCK = value of ALTER TABLE and of an index statement.
enum LockType : uint8_t {
  LockTypeNone = 1,
  LockTypeDefault,
  LockTypeShared,
  LockTypeExclusive,
};

// ALGORITHM = value of ALTER TABLE and of an index statement.
enum AlgorithmType : uint8_t {
  AlgorithmTypeDefault = 0,
  AlgorithmTypeCopy,
  AlgorithmTypeInplace,
  AlgorithmTypeInstant,
};

// UPDATE INDEX after a partition action of ALTER TABLE.
enum UpdateIndexType : uint8_t {
  UpdateIndexNone = 1,
  UpdateIndexDefault,
};

// Keyword texts; the empty text for a value without one.
std::string_view String(PartitionType v);
std::string_view String(IndexType v);
std::string_view String(ReferOptionType v);
std::string_view String(LockTableMode v);
std::string_view String(TableLockType v);
// "NONE", "DEFAULT", "SHARED", "EXCLUSIVE".
std::string_view String(LockType v);
// "COPY", "INPLACE", "INSTANT"; "DEFAULT" for any other value.
std::string_view String(AlgorithmType v);
// "UPDATE INDEX" for UpdateIndexDefault.
std::string_view String(UpdateIndexType v);
// "DEFINER" for every value but SecurityInvoker.
std::string_view String(ViewSecurity v);
// "CASCADED" for every value but CheckOptionLocal.
std::string_view String(ViewCheckOption v);

// Column and table records a resolved column may point to; nothing fills them.
struct ColumnInfo {};
struct TableInfo {};

}  // namespace quorin::common::model
