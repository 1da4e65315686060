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
// The members of a parenthesized list, each followed by a comma; nothing for
// (). An enumeration macro's optional members take such a list, so that the
// members after them keep each tree's numbering.
#define QUORIN_ENUM_ITEMS(...) __VA_OPT__(__VA_ARGS__, )
// The column option kinds: Eighth and Tenth name the tree's generated-column
// kinds, the arguments after them its kinds numbered after CHECK.
#define QUORIN_COLUMN_OPTION_TYPE_ENUM(Eighth, Tenth, ...) \
  enum ColumnOptionType : int64_t { \
    ColumnOptionNoOption = 0, \
    ColumnOptionPrimaryKey, \
    ColumnOptionNotNull, \
    ColumnOptionAutoIncrement, \
    ColumnOptionDefaultValue, \
    ColumnOptionUniqKey, \
    ColumnOptionNull, \
    ColumnOptionOnUpdate, \
    Eighth, \
    ColumnOptionComment, \
    Tenth, \
    ColumnOptionReference, \
    ColumnOptionCollate, \
    ColumnOptionCheck, \
    __VA_ARGS__ \
  };
// The sequence option kinds. AfterStart and NoCache are parenthesized lists
// of the tree's kinds at those places; the arguments after them are numbered
// after RESTART.
#define QUORIN_SEQUENCE_OPTION_TYPE_ENUM(AfterStart, NoCache, ...) \
  enum SequenceOptionType : int64_t { \
    SequenceOptionNone = 0, \
    SequenceOptionIncrementBy, \
    SequenceStartWith, \
    QUORIN_ENUM_ITEMS AfterStart \
    SequenceNoMinValue, \
    SequenceMinValue, \
    SequenceNoMaxValue, \
    SequenceMaxValue, \
    QUORIN_ENUM_ITEMS NoCache \
    SequenceCache, \
    SequenceNoCycle, \
    SequenceCycle, \
    SequenceRestart, \
    __VA_ARGS__ \
  };
// The Oracle-grammar sequence kinds after RESTART.
#define QUORIN_SEQUENCE_OPTION_ORACLE_KINDS \
  SequenceOrder, SequenceNoOrder, SequenceKeep, SequenceNoKeep, SequenceScaleExtend, \
  SequenceScaleNoExtend, SequenceNoScale, SequenceSession, SequenceGlobal
// The SHOW statement kinds; each parenthesized argument lists the tree's
// kinds at that place, the arguments after them are numbered after ERRORS.
#define QUORIN_SHOW_STMT_TYPE_ENUM(Engines, TableStatus, Warnings, CreateUser, Triggers, ...) \
  enum ShowStmtType : int64_t { \
    ShowNone = 0, \
    QUORIN_ENUM_ITEMS Engines \
    ShowDatabases, \
    ShowTables, \
    QUORIN_ENUM_ITEMS TableStatus \
    ShowColumns, \
    QUORIN_ENUM_ITEMS Warnings \
    ShowCharset, \
    ShowVariables, \
    ShowStatus, \
    ShowCollation, \
    ShowCreateTable, \
    ShowCreateView, \
    QUORIN_ENUM_ITEMS CreateUser \
    ShowGrants, \
    QUORIN_ENUM_ITEMS Triggers \
    ShowIndex, \
    ShowCreateDatabase, \
    ShowPrivileges, \
    ShowErrors, \
    __VA_ARGS__ \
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
// The level of GRANT and REVOKE (*.*, db.*, db.table) with its kind.
#define QUORIN_GRANT_LEVEL_RECORD() \
  QUORIN_GRANT_LEVEL_TYPE_ENUM() \
  struct GrantLevel { \
    GrantLevelType Level = GrantLevelNone; \
    std::string_view DBName; \
    std::string_view TableName; \
    ::quorin::Status Restore(::quorin::common::format::RestoreCtx& ctx) const; \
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
// The values of a table option's UintValue: the character-set option's
// (CONVERT TO or not) and ROW_FORMAT's, the arguments the tree's formats
// numbered after COMPACT.
#define QUORIN_TABLE_OPTION_VALUES(...) \
  inline constexpr uint64_t TableOptionCharsetWithoutConvertTo = 0; \
  inline constexpr uint64_t TableOptionCharsetWithConvertTo = 1; \
  enum RowFormat : uint64_t { \
    RowFormatDefault = 1, \
    RowFormatDynamic, \
    RowFormatFixed, \
    RowFormatCompressed, \
    RowFormatRedundant, \
    RowFormatCompact, \
    __VA_ARGS__ \
  };
#define QUORIN_TEMPORARY_KEYWORD_ENUM() \
  enum TemporaryKeyword : int64_t { \
    TemporaryNone = 0, \
    TemporaryGlobal, \
    TemporaryLocal, \
  };
// The model's ALTER kinds (algorithm, lock, index update) a tree names
// unqualified, declared in the tree's namespace.
#define QUORIN_USING_MODEL_ALTER_KINDS() \
  using ::quorin::common::model::AlgorithmType; \
  using ::quorin::common::model::AlgorithmTypeCopy; \
  using ::quorin::common::model::AlgorithmTypeDefault; \
  using ::quorin::common::model::AlgorithmTypeInplace; \
  using ::quorin::common::model::AlgorithmTypeInstant; \
  using ::quorin::common::model::LockType; \
  using ::quorin::common::model::LockTypeDefault; \
  using ::quorin::common::model::LockTypeExclusive; \
  using ::quorin::common::model::LockTypeNone; \
  using ::quorin::common::model::LockTypeShared; \
  using ::quorin::common::model::UpdateIndexDefault; \
  using ::quorin::common::model::UpdateIndexNone; \
  using ::quorin::common::model::UpdateIndexType;
// The model's LOCK TABLE modes, likewise.
#define QUORIN_USING_MODEL_LOCK_TABLE_MODES() \
  using ::quorin::common::model::LockTableExclusive; \
  using ::quorin::common::model::LockTableMode; \
  using ::quorin::common::model::LockTableRowExclusive; \
  using ::quorin::common::model::LockTableRowShare; \
  using ::quorin::common::model::LockTableShare; \
  using ::quorin::common::model::LockTableShareRowExclusive; \
  using ::quorin::common::model::LockTableShareUpdate;
// The kinds of CREATE VIEW's FORCE, EDITION and WITH clauses.
#define QUORIN_VIEW_OPTION_ENUMS() \
  enum ForceOption : int64_t { ForceNone = 0, YesForce, NoForce }; \
  QUORIN_EDITION_OPTION_ENUM() \
  enum SubQueryRestriction : int64_t { WithNone = 0, WithReadOnly, WithCheckOption };
// clang-format on
