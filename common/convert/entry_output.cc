#include "common/convert/entry_output.h"

#include "common/convert/errors.h"

namespace quorin::common::convert {

ConvertOutput EntryOutput(std::string_view fn, std::string_view target, ast::StmtNode* stmt,
                          const format::ConvertCtx& ctx, const Result<ast::Node*>& r) {
  ConvertOutput out;
  out.Ctx = ctx;
  if (!r) {
    if (stmt != nullptr) LogFailure(fn, target, stmt->Text(), r.error());
    out.Err = r.error();
    return out;
  }
  out.Node = *r;
  return out;
}

}  // namespace quorin::common::convert
