#include "oracle_parser/ast/dml_tables.h"

#include "common/ast/pivot.h"
#include "common/ast/shapes/tables_restore.h"
#include "oracle_parser/ast/print_traits.h"

QUORIN_TABLE_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)
QUORIN_TABLE_PARTIAL_SHAPES(QUORIN_INSTANTIATE_SHAPE, quorin::oracle_parser::ast, OracleShapeTypes)

namespace quorin::oracle_parser::ast {

namespace print = common::ast::print;

Join* NewCrossJoin(Arena& arena, Node* left, Node* right) {
  return print::NewCrossJoin<Join>(arena, left, right);
}

Status DeleteTableList::Restore(RestoreCtx& ctx) {
  for (std::size_t i = 0; i < Tables.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    if (Status st = RestoreChild(Tables[i], ctx, "DeleteTableList.Tables"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore DeleteTableList.Tables[%v]",
                       static_cast<int64_t>(i));
    }
    if (!AsName.O.empty()) {
      ctx.WriteKeyWord(IgnoreAs ? " " : " AS ");
      ctx.WriteCiStr(AsName);
    }
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
