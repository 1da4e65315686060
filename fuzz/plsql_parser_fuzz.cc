// Any bytes give a PL/SQL tree or one located error, never a crash, hang or
// over-read; a tree prints for targets 9 and 16 without failing the process.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/target_row.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  common::Arena arena;
  oracle_parser::plsql::parser::Parser p(arena);
  auto r = p.Parse(text);
  if (!r) {
    if (r.error().Text().empty()) __builtin_trap();
    return 0;
  }
  if (r->AST == nullptr) __builtin_trap();
  for (int32_t target : {common::constant::OCEAN_BASE_ORACLE, common::constant::GAUSSDB_ORACLE}) {
    oracle_parser::plsql::sql::sem::tree::FmtCtx ctx(common::convert::TargetRowOf(target));
    ctx.FormatNode(*r->AST);
  }
  return 0;
}
