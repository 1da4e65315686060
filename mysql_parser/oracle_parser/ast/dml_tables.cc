#include "mysql_parser/oracle_parser/ast/dml_tables.h"

#include "common/ast/pivot.h"
#include "common/ast/table_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

Status TableRefsClause::Restore(RestoreCtx& ctx) {
  return print::RestoreTableRefsClause(*this, ctx);
}
Status Join::Restore(RestoreCtx& ctx) {
  return print::RestoreJoin<PrintTraits, TableSource>(*this, ctx);
}
Join* NewCrossJoin(Arena& arena, Node* left, Node* right) {
  return print::NewCrossJoin<Join>(arena, left, right);
}
Status OnCondition::Restore(RestoreCtx& ctx) { return print::RestoreOnCondition(*this, ctx); }

Status TableSource::restoreTable(RestoreCtx& ctx, TableName* t) {
  return print::RestoreTableSourceTable<PrintTraits>(*this, ctx, t);
}
Status TableSource::Restore(RestoreCtx& ctx) {
  return print::RestoreTableSource<PrintTraits>(*this, ctx);
}

Status Partition::Restore(RestoreCtx& ctx) {
  return print::RestorePartition<PrintTraits>(*this, ctx);
}
Status WildCardField::Restore(RestoreCtx& ctx) {
  return print::RestoreWildCardField<PrintTraits>(*this, ctx);
}
Status SelectField::Restore(RestoreCtx& ctx) {
  return print::RestoreSelectField<PrintTraits>(*this, ctx);
}
Status FieldList::Restore(RestoreCtx& ctx) { return print::RestoreFieldList(*this, ctx); }
Status ByItem::Restore(RestoreCtx& ctx) { return print::RestoreByItem(*this, ctx); }
Status GroupByClause::Restore(RestoreCtx& ctx) { return print::RestoreGroupByClause(*this, ctx); }
Status HavingClause::Restore(RestoreCtx& ctx) { return print::RestoreHavingClause(*this, ctx); }
Status OrderByClause::Restore(RestoreCtx& ctx) { return print::RestoreOrderByClause(*this, ctx); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
