#include "oracle_parser/convert2postgres/ast/ddl_table.h"

#include <cstdint>
#include <string_view>

#include "common/ast/ddl_print.h"
#include "common/errors/errors.h"
#include "oracle_parser/convert2postgres/ast/expressions.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;
namespace errors = common::errors;

Status SequenceOption::Restore(RestoreCtx& ctx) const {
  if (common::ast::print::WriteSequenceValueOption(*this, ctx)) return Status::OK();
  switch (Tp) {
    case SequenceNoMinValue:
      ctx.WriteKeyWord("NO MINVALUE");
      return Status::OK();
    case SequenceNoMaxValue:
      ctx.WriteKeyWord("NO MAXVALUE");
      return Status::OK();
    case SequenceNoCycle:
      ctx.WriteKeyWord("NO CYCLE");
      return Status::OK();
    case SequenceCycle:
      ctx.WriteKeyWord("CYCLE");
      return Status::OK();
    case SequenceRestart:
      ctx.WriteKeyWord("RESTART");
      return Status::OK();
    default:
      return errors::Errorf(
          "无效的 SequenceOption 类型: %d\n"
          "建议: 使用以下合法的序列配置类型（适用于数据库序列定义）：\n"
          "  1. SequenceOptionIncrementBy —— 序列步长（每次增长的数值，如 INCREMENT BY 2）\n"
          "  2. SequenceOptionStartWith —— 序列起始值（从哪个数值开始，如 START WITH 100）\n"
          "  3. SequenceOptionNoMinValue —— 序列无最小值限制（显式声明不设最小边界）\n"
          "  4. SequenceOptionMinValue —— 序列指定最小值（设置序列的最小边界，如 MINVALUE 1）\n"
          "  5. SequenceOptionNoMaxValue —— 序列无最大值限制（显式声明不设最大边界）\n"
          "  6. SequenceOptionMaxValue —— 序列指定最大值（设置序列的最大边界，如 MAXVALUE 1000）\n"
          "  7. SequenceOptionCache —— 序列缓存大小（预加载的序列值数量，如 CACHE 20）\n"
          "  8. SequenceOptionNoCycle —— 序列不循环（达到边界后停止生成值，默认行为）\n"
          "  9. SequenceOptionCycle —— 序列循环（达到最大值/最小值后，从另一端重新开始）\n"
          " 10. SequenceOptionRestart —— 序列重启（重置序列生成逻辑，如 RESTART）\n",
          static_cast<int64_t>(Tp));
  }
}

QUORIN_KEY_PART_PRINTERS()

Status IndexOption::Restore(RestoreCtx& ctx) {
  return print::RestoreIndexOption<PrintTraits>(*this, ctx);
}

Status Constraint::Restore(RestoreCtx& ctx) {
  // Kinds above 9 print no head, only the key list.
  if (Tp > ConstraintCheck) return print::RestoreConstraintKeys<PrintTraits>(*this, ctx);
  return print::RestoreConstraint<PrintTraits>(*this, ctx);
}

Status ColumnOption::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case ColumnOptionReference:
      if (Refer == nullptr) return Status::OK();
      return Annotate(Refer->Restore(ctx),
                      "An error occurred while splicing ColumnOption ReferenceDef");
    case ColumnOptionComment:
      return PrintTraits::UnknownColumnOption();
    default:
      // The column definition writes a check's constraint name.
      return print::RestoreColumnOption<PrintTraits>(*this, ctx);
  }
}

Status ColumnDef::Restore(RestoreCtx& ctx) {
  if (!AlterColumn) return print::RestoreColumnDef<PrintTraits>(*this, ctx);
  return print::RestoreColumnDefPG<PrintTraits>(*this, ctx);
}

Status CreateTableStmt::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreCreateTableHead(*this, ctx); !st.ok()) return st;
  if (Partition != nullptr) {
    ctx.WritePlain(" ");
    if (Partition->Method.Expr != nullptr && !isa<ColumnNameExpr>(Partition->Method.Expr)) {
      return Annotate(errors::New("partition expression should be column name"), "[BVQ00004]");
    }
    if (Status st = Partition->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Partition");
    }
  }
  if (TemporaryKeyword != TemporaryNone && TemporaryOnCommitExist) {
    ctx.WriteKeyWord(OnCommitDelete ? " ON COMMIT DELETE ROWS" : " ON COMMIT PRESERVE ROWS");
  }
  if (Select != nullptr) {
    ctx.WriteKeyWord(" AS ");
    if (Status st = Select->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Select");
    }
  }
  if (IdentityOnNull && Table != nullptr) {
    ctx.WritePlain(";");
    ctx.WriteKeyWord("CREATE TRIGGER ");
    ctx.WriteName("quo_identity_on_null");
    ctx.WriteKeyWord(" BEFORE INSERT ON ");
    if (Status st = Table->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Table");
    }
    ctx.WriteKeyWord(" FOR EACH ROW EXECUTE FUNCTION ");
    if (!IdentityOnNullSchema.O.empty()) {
      ctx.WriteCiStr(IdentityOnNullSchema);
      ctx.WritePlain(".");
    }
    ctx.WriteName("identity_on_null");
    ctx.WritePlain("()");
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::convert2postgres::ast
