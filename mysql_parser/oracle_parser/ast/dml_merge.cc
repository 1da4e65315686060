#include "mysql_parser/oracle_parser/ast/dml_merge.h"

#include <string>

#include "common/ast/dml_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

namespace {

using common::ast::dyn_cast;

// Puts the cursor query back into its table source when the print ends.
class PutBack {
 public:
  PutBack(TableSource* at, Node* query) : at_(at), query_(query) {}
  ~PutBack() { at_->Source = query_; }
  PutBack(const PutBack&) = delete;
  PutBack& operator=(const PutBack&) = delete;

 private:
  TableSource* at_;
  Node* query_;
};

// The right-hand table source of the FROM join of the SelectStmt in source.
TableSource* cursorSource(TableSource* source) {
  if (source == nullptr) return nullptr;
  auto* sel = dyn_cast<SelectStmt>(source->Source);
  if (sel == nullptr || sel->From == nullptr || sel->From->TableRefs == nullptr) return nullptr;
  auto* right = dyn_cast<TableSource>(sel->From->TableRefs->Right);
  if (right == nullptr || right->Source == nullptr) return nullptr;
  return right;
}

}  // namespace

Status MergeStmt::Restore(RestoreCtx& ctx) {
  if (ConvertToAnonymousBlock) return RestoreToAnonymousBlock(ctx);
  return print::RestoreMergeStmt<PrintTraits>(*this, ctx);
}

Status MergeStmt::RestoreToAnonymousBlock(RestoreCtx& ctx) {
  TableSource* at = cursorSource(UsingSource);
  if (at == nullptr) return Absent("MergeStmt.UsingSource");
  if (ReplacerSelectStmt == nullptr) return Absent("MergeStmt.ReplacerSelectStmt");
  auto restoring = [](Status st, std::string_view where) {
    return Annotate(std::move(st), std::string("An error occurred while restoring ").append(where));
  };
  Node* query = at->Source;
  ctx.WritePlain("DECLARE\n    CURSOR cur_date IS ");
  if (Status st = query->Restore(ctx); !st.ok()) return st;
  PutBack putBack(at, query);
  at->Source = ReplacerSelectStmt;
  ctx.WritePlain(";\nBEGIN\n    FOR rec IN cur_date LOOP\n");
  ctx.WriteKeyWord("        MERGE INTO ");
  if (Status st = RestoreChild(InsertTarget, ctx, "MergeStmt.InsertTarget"); !st.ok()) {
    return restoring(st, "MergeStmt.InsertTarget");
  }
  ctx.WriteKeyWord(" USING ");
  if (Status st = UsingSource->Restore(ctx); !st.ok())
    return restoring(st, "MergeStmt.UsingSource");
  ctx.WriteKeyWord(" ON ");
  ctx.WritePlain("(");
  if (Status st = RestoreChild(BracketsOn, ctx, "MergeStmt.BracketsOn"); !st.ok()) {
    return restoring(st, "MergeStmt.BracketsOn");
  }
  ctx.WritePlain(")");
  if (Status st = RestoreChild(MergeUpdateInsert, ctx, "MergeStmt.MergeUpdateInsert"); !st.ok()) {
    return restoring(st, "MergeStmt.MergeUpdateInsert");
  }
  ctx.WritePlain(";\n    END LOOP;\nEND;");
  if (WithSlash) ctx.WritePlain("\n/\n");
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
