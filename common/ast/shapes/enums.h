// Enumerations several trees declare alike, each in its own namespace (a
// tree's type stays its own): QUORIN_X_ENUM() declares enumeration X.
#pragma once

#include <cstdint>
#include <string_view>

// clang-format off
// The ALTER TABLE action kinds the MySQL grammar numbers, from 1; a tree
// whose grammar has more names them as the arguments, numbered after these.
#define QUORIN_ALTER_TABLE_TYPE_ENUM(...) \
  enum AlterTableType : int64_t { \
    AlterTableOption = 1, \
    AlterTableAddColumns, \
    AlterTableAddConstraint, \
    AlterTableDropColumn, \
    AlterTableDropPrimaryKey, \
    AlterTableDropIndex, \
    AlterTableDropForeignKey, \
    AlterTableModifyColumn, \
    AlterTableChangeColumn, \
    AlterTableRenameColumn, \
    AlterTableRenameTable, \
    AlterTableAlterColumn, \
    AlterTableLock, \
    AlterTableWriteable, \
    AlterTableAlgorithm, \
    AlterTableRenameIndex, \
    AlterTableForce, \
    AlterTableAddPartitions, \
    DEPRECATED_AlterTableAlterPartition, \
    AlterTablePartitionAttributes, \
    AlterTablePartitionOptions, \
    AlterTableCoalescePartitions, \
    AlterTableDropPartition, \
    AlterTableTruncatePartition, \
    AlterTablePartition, \
    AlterTableEnableKeys, \
    AlterTableDisableKeys, \
    AlterTableRemovePartitioning, \
    AlterTableWithValidation, \
    AlterTableWithoutValidation, \
    AlterTableSecondaryLoad, \
    AlterTableSecondaryUnload, \
    AlterTableRebuildPartition, \
    AlterTableReorganizePartition, \
    AlterTableCheckPartitions, \
    AlterTableExchangePartition, \
    AlterTableOptimizePartition, \
    AlterTableRepairPartition, \
    AlterTableImportPartitionTablespace, \
    AlterTableDiscardPartitionTablespace, \
    AlterTableAlterCheck, \
    AlterTableDropCheck, \
    AlterTableImportTablespace, \
    AlterTableDiscardTablespace, \
    AlterTableIndexInvisible, \
    AlterTableOrderByColumns, \
    AlterTableSetColumnarReplica, \
    DEPRECATED_AlterTablePlacement, \
    AlterTableAddStatistics, \
    AlterTableDropStatistics, \
    AlterTableAttributes, \
    AlterTableCache, \
    AlterTableNoCache, \
    AlterTableStatsOptions, \
    AlterTableDropFirstPartition, \
    AlterTableAddLastPartition, \
    AlterTableReorganizeLastPartition, \
    AlterTableReorganizeFirstPartition, \
    AlterTableRemoveTTL, \
    __VA_ARGS__ \
  };
// The action ending an ALTER INDEX statement, on the tree's integer type.
#define QUORIN_ALTER_INDEX_OPTION_TYPE_ENUM(Int) \
  enum AlterIndexOptionType : Int { \
    AlterOptionTypeDefault = 0, \
    AlterOptionTypeCompile, \
    AlterOptionTypeUnusable, \
    AlterOptionTypeUnusableOnline, \
    AlterOptionTypeUnusableDeferred, \
    AlterOptionTypeUnusableImmediate, \
    AlterOptionTypeUnusableOnlineDeferred, \
    AlterOptionTypeUnusableOnlineImmediate, \
    AlterOptionTypeVisible, \
    AlterOptionTypeInvisible, \
    AlterOptionTypeMonitoring, \
    AlterOptionTypeNoMonitoring, \
    AlterOptionTypeUpdateBlockReferences, \
    AlterOptionTypeEnable, \
    AlterOptionTypeDisable, \
    AlterOptionTypeRebuild, \
  };
#define QUORIN_COLUMN_POSITION_TYPE_ENUM() \
  enum ColumnPositionType : int64_t { \
    ColumnPositionNone = 0, \
    ColumnPositionFirst, \
    ColumnPositionAfter, \
  };
#define QUORIN_CONSTRAINT_DISBILITY_ENUM() \
  enum ConstraintDisbility : int64_t { \
    ConstraintDisbilityDefault = 0, \
    ConstraintDisbilityEnable, \
    ConstraintDisbilityDisable, \
  };
#define QUORIN_CONSTRAINT_TYPE_ENUM() \
  enum ConstraintType : int64_t { \
    ConstraintNoConstraint = 0, \
    ConstraintPrimaryKey, \
    ConstraintKey, \
    ConstraintIndex, \
    ConstraintUniq, \
    ConstraintUniqKey, \
    ConstraintUniqIndex, \
    ConstraintForeignKey, \
    ConstraintFulltext, \
    ConstraintCheck, \
  };
#define QUORIN_DATABASE_OPTION_TYPE_ENUM() \
  enum DatabaseOptionType : int64_t { \
    DatabaseOptionNone = 0, \
    DatabaseOptionCharset, \
    DatabaseOptionCollate, \
    DatabaseOptionEncryption, \
  };
// One option of CREATE or ALTER DATABASE (print::RestoreDatabaseOption);
// UintValue is not printed.
#define QUORIN_DATABASE_OPTION_RECORD() \
  QUORIN_DATABASE_OPTION_TYPE_ENUM() \
  struct DatabaseOption { \
    DatabaseOptionType Tp = DatabaseOptionNone; \
    std::string_view Value; \
    uint64_t UintValue = 0; \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) const; \
  };
#define QUORIN_DECLARE_OPT_DEFAULT_TYPE_ENUM() \
  enum DeclareOptDefaultType : int64_t { \
    DeclareOptDefaultTypeNone = 0, \
    DeclareOptDefaultTypeDefault, \
    DeclareOptDefaultTypeAssignmentEq, \
  };
#define QUORIN_EDITION_OPTION_ENUM() \
  enum EditionOption : int64_t { \
    EditionNone = 0, \
    Editioning, \
    Editionable, \
    EditionableEditioning, \
    Noneditionable, \
  };
#define QUORIN_FLUSH_STMT_TYPE_ENUM() \
  enum FlushStmtType : int64_t { \
    FlushNone = 0, \
    FlushTables, \
    FlushPrivileges, \
    FlushStatus, \
  };
#define QUORIN_GRANT_LEVEL_TYPE_ENUM() \
  enum GrantLevelType : int64_t { \
    GrantLevelNone = 1, \
    GrantLevelGlobal, \
    GrantLevelDB, \
    GrantLevelTable, \
  };
#define QUORIN_INDEX_VISIBILITY_ENUM() \
  enum IndexVisibility : int64_t { \
    IndexVisibilityDefault = 0, \
    IndexVisibilityVisible, \
    IndexVisibilityInvisible, \
  };
#define QUORIN_OBJECT_TYPE_TYPE_ENUM() \
  enum ObjectTypeType : int64_t { \
    ObjectTypeNone = 1, \
    ObjectTypeTable, \
    ObjectTypeFunction, \
    ObjectTypeProcedure, \
    ObjectTypeColumn, \
    ObjectTypeIndex, \
    ObjectTypeConstraint, \
  };
#define QUORIN_ON_DUPLICATE_KEY_HANDLING_TYPE_ENUM() \
  enum OnDuplicateKeyHandlingType : int64_t { \
    OnDuplicateKeyHandlingError = 0, \
    OnDuplicateKeyHandlingIgnore, \
    OnDuplicateKeyHandlingReplace, \
  };
#define QUORIN_SET_ROLE_STMT_TYPE_ENUM() \
  enum SetRoleStmtType : int64_t { \
    SetRoleDefault = 0, \
    SetRoleNone, \
    SetRoleAll, \
    SetRoleAllExcept, \
    SetRoleRegular, \
  };
#define QUORIN_TABLE_OPTION_TYPE_ENUM() \
  enum TableOptionType : int64_t { \
    TableOptionNone = 0, \
    TableOptionEngine, \
    TableOptionCharset, \
    TableOptionCollate, \
    TableOptionAutoIncrement, \
    TableOptionComment, \
    TableOptionAvgRowLength, \
    TableOptionCheckSum, \
    TableOptionCompression, \
    TableOptionConnection, \
    TableOptionPassword, \
    TableOptionKeyBlockSize, \
    TableOptionMaxRows, \
    TableOptionMinRows, \
    TableOptionDelayKeyWrite, \
    TableOptionRowFormat, \
    TableOptionStatsPersistent, \
    TableOptionTablespace, \
    TableOptionDataDirectory, \
    TableOptionIndexDirectory, \
    TableOptionUnion, \
    TableOptionEncryption, \
    TableOptionTTL, \
    TableOptionTTLEnable, \
  };
#define QUORIN_TEMPORARY_KEYWORD_ENUM() \
  enum TemporaryKeyword : int64_t { \
    TemporaryNone = 0, \
    TemporaryGlobal, \
    TemporaryLocal, \
  };
// clang-format on
