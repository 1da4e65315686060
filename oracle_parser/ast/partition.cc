#include "oracle_parser/ast/partition.h"

#include <memory>

#include "common/ast/partition_print.h"
#include "common/dbbase/errname.h"
#include "common/terror/terror.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {
namespace {

namespace model = common::model;
namespace print = common::ast::print;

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
const quorin::Error ErrSystemVersioningWrongPartitions =
    ddlError(common::dbbase::ErrSystemVersioningWrongPartitions);
const quorin::Error ErrTooManyValues = ddlError(common::dbbase::ErrTooManyValues);
const quorin::Error ErrWrongPartitionTypeExpectedSystemTime =
    ddlError(common::dbbase::ErrWrongPartitionTypeExpectedSystemTime);
const quorin::Error ErrUnknownCharacterSet = ddlError(common::dbbase::ErrUnknownCharacterSet);

const print::PartitionErrors& PrintTraits::PartitionErrors() {
  static const print::PartitionErrors errors{&ErrPartitionColumnList,
                                             &ErrPartitionRequiresValues,
                                             &ErrPartitionsMustBeDefined,
                                             &ErrPartitionWrongNoPart,
                                             &ErrPartitionWrongNoSubpart,
                                             &ErrPartitionWrongValues,
                                             &ErrRowSinglePartitionField,
                                             &ErrSubpartition,
                                             &ErrTooManyValues,
                                             &ErrWrongPartitionTypeExpectedSystemTime,
                                             &ErrSystemVersioningWrongPartitions};
  return errors;
}

bool PrintTraits::IsDefaultExpr(const Node* n) { return isa<DefaultExpr>(n); }

Status PartitionInterval::Restore(RestoreCtx& ctx) {
  return print::RestorePartitionInterval<PrintTraits>(*this, ctx);
}

Status PartitionMethod::Restore(RestoreCtx& ctx) {
  return print::RestorePartitionMethod<PrintTraits>(*this, ctx);
}

Status PartitionDefinitionClause::Validate(model::PartitionType pt, std::size_t columns) const {
  return print::ValidatePartitionClause<PrintTraits>(*this, pt, columns);
}

Status PartitionDefinitionClause::restore(RestoreCtx& ctx, bool concat) const {
  return print::RestorePartitionClause(*this, ctx, concat);
}

Status SubPartitionDefinition::Restore(RestoreCtx& ctx) const {
  return print::RestoreSubPartition(*this, ctx);
}

Status PartitionDefinition::Restore(RestoreCtx& ctx) const {
  return print::RestorePartitionDefinition(*this, ctx);
}

std::pair<std::string_view, bool> PartitionDefinition::Comment() const {
  return print::PartitionComment(*this, TableOptionComment);
}

Status PartitionOptions::Validate() { return print::ValidatePartitionOptions<PrintTraits>(*this); }

Status PartitionOptions::Restore(RestoreCtx& ctx) {
  return print::RestorePartitionOptions<PrintTraits>(*this, ctx);
}

}  // namespace quorin::oracle_parser::ast
