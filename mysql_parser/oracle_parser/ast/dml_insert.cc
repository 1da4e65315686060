#include "mysql_parser/oracle_parser/ast/dml_insert.h"

#include "common/ast/dml_print.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

Status InsertStmt::Restore(RestoreCtx& ctx) {
  if (Transform2AnonymousBlock) ctx.WritePlain("begin\n");
  if (DeleteStmtBeforeInsert != nullptr) {
    if (Status st = DeleteStmtBeforeInsert->Restore(ctx); !st.ok()) return st;
    ctx.WritePlain("; ");
  }
  if (Status st = print::RestoreInsertStmt<PrintTraits>(*this, ctx); !st.ok()) return st;
  if (Transform2AnonymousBlock) {
    ctx.WritePlain(";\nend;");
    if (WithSlash) ctx.WritePlain("\n/");
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
