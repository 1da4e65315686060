#include "common/ast/partition_errors.h"

#include <memory>

#include "common/dbbase/errname.h"
#include "common/terror/terror.h"

namespace quorin::common::ast {
namespace {

quorin::Error ddlError(uint16_t code) {
  return quorin::Error(std::make_shared<errors::Error>(terror::ClassDDL.NewStd(code)));
}

}  // namespace

const quorin::Error ErrNoParts = ddlError(dbbase::ErrNoParts);
const quorin::Error ErrPartitionColumnList = ddlError(dbbase::ErrPartitionColumnList);
const quorin::Error ErrPartitionRequiresValues = ddlError(dbbase::ErrPartitionRequiresValues);
const quorin::Error ErrPartitionsMustBeDefined = ddlError(dbbase::ErrPartitionsMustBeDefined);
const quorin::Error ErrPartitionWrongNoPart = ddlError(dbbase::ErrPartitionWrongNoPart);
const quorin::Error ErrPartitionWrongNoSubpart = ddlError(dbbase::ErrPartitionWrongNoSubpart);
const quorin::Error ErrPartitionWrongValues = ddlError(dbbase::ErrPartitionWrongValues);
const quorin::Error ErrRowSinglePartitionField = ddlError(dbbase::ErrRowSinglePartitionField);
const quorin::Error ErrSubpartition = ddlError(dbbase::ErrSubpartition);
const quorin::Error ErrSystemVersioningWrongPartitions =
    ddlError(dbbase::ErrSystemVersioningWrongPartitions);
const quorin::Error ErrTooManyValues = ddlError(dbbase::ErrTooManyValues);
const quorin::Error ErrWrongPartitionTypeExpectedSystemTime =
    ddlError(dbbase::ErrWrongPartitionTypeExpectedSystemTime);
const quorin::Error ErrUnknownCharacterSet = ddlError(dbbase::ErrUnknownCharacterSet);

}  // namespace quorin::common::ast
