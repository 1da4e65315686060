// The coded DDL errors of partitioning clauses (class ddl), shared by the
// parser trees and their grammars; built once at load.
#pragma once

#include "common/errors/error.h"

namespace quorin::common::ast {

extern const quorin::Error ErrNoParts;
extern const quorin::Error ErrPartitionColumnList;
extern const quorin::Error ErrPartitionRequiresValues;
extern const quorin::Error ErrPartitionsMustBeDefined;
extern const quorin::Error ErrPartitionWrongNoPart;
extern const quorin::Error ErrPartitionWrongNoSubpart;
extern const quorin::Error ErrPartitionWrongValues;
extern const quorin::Error ErrRowSinglePartitionField;
extern const quorin::Error ErrSubpartition;
extern const quorin::Error ErrSystemVersioningWrongPartitions;
extern const quorin::Error ErrTooManyValues;
extern const quorin::Error ErrWrongPartitionTypeExpectedSystemTime;
extern const quorin::Error ErrUnknownCharacterSet;

}  // namespace quorin::common::ast
