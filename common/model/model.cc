#include "common/model/model.h"

namespace quorin::common::model {

std::string_view String(PartitionType v) {
  switch (v) {
    case PartitionTypeRange:
      return "RANGE";
    case PartitionTypeHash:
      return "HASH";
    case PartitionTypeList:
      return "LIST";
    case PartitionTypeKey:
      return "KEY";
    case PartitionTypeSystemTime:
      return "SYSTEM_TIME";
  }
  return "";
}

std::string_view String(IndexType v) {
  switch (v) {
    case IndexTypeBtree:
      return "BTREE";
    case IndexTypeHash:
      return "HASH";
    case IndexTypeInvalid:
      break;
  }
  return "";
}

std::string_view String(ReferOptionType v) {
  switch (v) {
    case ReferOptionRestrict:
      return "RESTRICT";
    case ReferOptionCascade:
      return "CASCADE";
    case ReferOptionSetNull:
      return "SET NULL";
    case ReferOptionNoAction:
      return "NO ACTION";
    case ReferOptionSetDefault:
      return "SET DEFAULT";
    case ReferOptionNoOption:
      break;
  }
  return "";
}

std::string_view String(LockTableMode v) {
  switch (v) {
    case LockTableRowShare:
      return "ROW SHARE";
    case LockTableRowExclusive:
      return "ROW EXCLUSIVE";
    case LockTableShareUpdate:
      return "SHARE UPDATE";
    case LockTableShare:
      return "SHARE";
    case LockTableShareRowExclusive:
      return "SHARE ROW EXCLUSIVE";
    case LockTableExclusive:
      return "EXCLUSIVE";
  }
  return "";
}

std::string_view String(TableLockType v) {
  switch (v) {
    case TableLockNone:
      return "NONE";
    case TableLockRead:
      return "READ";
    case TableLockReadLocal:
      return "READ LOCAL";
    case TableLockReadOnly:
      return "READ ONLY";
    case TableLockWrite:
      return "WRITE";
    case TableLockWriteLocal:
      return "WRITE LOCAL";
  }
  return "";
}

std::string_view String(LockType v) {
  switch (v) {
    case LockTypeNone:
      return "NONE";
    case LockTypeDefault:
      return "DEFAULT";
    case LockTypeShared:
      return "SHARED";
    case LockTypeExclusive:
      return "EXCLUSIVE";
  }
  return {};
}

std::string_view String(AlgorithmType v) {
  switch (v) {
    case AlgorithmTypeCopy:
      return "COPY";
    case AlgorithmTypeInplace:
      return "INPLACE";
    case AlgorithmTypeInstant:
      return "INSTANT";
    case AlgorithmTypeDefault:
      break;
  }
  return "DEFAULT";
}

std::string_view String(UpdateIndexType v) {
  return v == UpdateIndexDefault ? std::string_view("UPDATE INDEX") : std::string_view();
}

std::string_view String(ViewSecurity v) { return v == SecurityInvoker ? "INVOKER" : "DEFINER"; }

std::string_view String(ViewCheckOption v) { return v == CheckOptionLocal ? "LOCAL" : "CASCADED"; }

}  // namespace quorin::common::model
