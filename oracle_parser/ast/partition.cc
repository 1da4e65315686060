#include "oracle_parser/ast/partition.h"

#include "common/ast/partition_print.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/print_traits.h"

namespace quorin::oracle_parser::ast {

namespace model = common::model;
namespace print = common::ast::print;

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
