#include "mysql_parser/oracle_parser/ast/partition.h"

#include <memory>

#include "common/dbbase/errname.h"
#include "common/terror/terror.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

quorin::Error ddlError(uint16_t code) {
  return quorin::Error(
      std::make_shared<common::errors::Error>(common::terror::ClassDDL.NewStd(code)));
}

}  // namespace

const quorin::Error ErrNoParts = ddlError(common::dbbase::ErrNoParts);
const quorin::Error ErrPartitionColumnList = ddlError(common::dbbase::ErrPartitionColumnList);
const quorin::Error ErrPartitionRequiresValues =
    ddlError(common::dbbase::ErrPartitionRequiresValues);
const quorin::Error ErrPartitionsMustBeDefined =
    ddlError(common::dbbase::ErrPartitionsMustBeDefined);
const quorin::Error ErrPartitionWrongNoPart = ddlError(common::dbbase::ErrPartitionWrongNoPart);
const quorin::Error ErrPartitionWrongNoSubpart =
    ddlError(common::dbbase::ErrPartitionWrongNoSubpart);
const quorin::Error ErrPartitionWrongValues = ddlError(common::dbbase::ErrPartitionWrongValues);
const quorin::Error ErrRowSinglePartitionField =
    ddlError(common::dbbase::ErrRowSinglePartitionField);
const quorin::Error ErrSubpartition = ddlError(common::dbbase::ErrSubpartition);
const quorin::Error ErrTooManyValues = ddlError(common::dbbase::ErrTooManyValues);
const quorin::Error ErrWrongPartitionTypeExpectedSystemTime =
    ddlError(common::dbbase::ErrWrongPartitionTypeExpectedSystemTime);
const quorin::Error ErrUnknownCharacterSet = ddlError(common::dbbase::ErrUnknownCharacterSet);

Status PartitionInterval::Restore(RestoreCtx&) { return NotSupported("PartitionInterval"); }
Status PartitionMethod::Restore(RestoreCtx&) { return NotSupported("PartitionMethod"); }
Status PartitionDefinitionClause::Validate(common::model::PartitionType, std::size_t) const {
  return NotSupported("PartitionDefinitionClause");
}
Status PartitionDefinitionClause::restore(RestoreCtx&, bool) const {
  return NotSupported("PartitionDefinitionClause");
}
Status SubPartitionDefinition::Restore(RestoreCtx&) const { return NotSupported("SubPartition"); }
Status PartitionDefinition::Restore(RestoreCtx&) const { return NotSupported("PartitionDefinition"); }
std::pair<std::string_view, bool> PartitionDefinition::Comment() const { return {{}, false}; }
Status PartitionOptions::Validate() { return NotSupported("PartitionOptions"); }
Status PartitionOptions::Restore(RestoreCtx&) { return NotSupported("PartitionOptions"); }
Status PartitionOptions::restorePartitionTables(RestoreCtx&) const {
  return NotSupported("PartitionOptions");
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
