// Any bytes give statements or a first error, never both; every statement
// prints, and its text is a piece of the input; its printed text parses back
// to a statement that prints the same (QUORIN_FUZZ_ROUND_TRIP=0 skips that
// check while another fault is looked into). The first byte chooses the
// target dialect (16 enables q-quoted strings) and the MySQL backslash mode
// bit, which must change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/format/format.h"
#include "fuzz/parse_checks.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/parser.h"

namespace {

namespace oast = quorin::oracle_parser::ast;

// Statements whose printed text is not yet read back as the same statement:
// account statements print role and user names with a host part, SET
// prints a system variable in MySQL's @@SESSION. form, and a parser mode
// prefix (MODE_...) prints what follows it alone.
bool startsWithWord(std::string_view sql, std::string_view upper) {
  size_t i = sql.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos || sql.size() - i < upper.size()) return false;
  for (size_t k = 0; k < upper.size(); k++) {
    char c = sql[i + k];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != upper[k]) return false;
  }
  return true;
}

bool roundTrips(std::string_view sql, quorin::common::ast::StmtNode* s) {
  if (startsWithWord(sql, "MODE_")) return false;
  for (oast::OracleKind k :
       {oast::kAlterUserStmt, oast::kCreateUserStmt, oast::kDropUserStmt, oast::kGrantRoleStmt,
        oast::kGrantStmt, oast::kRevokeRoleStmt, oast::kRevokeStmt, oast::kSetDefaultRoleStmt,
        oast::kSetRoleStmt, oast::kSetStmt}) {
    if (s->Kind() == oast::KindOf(k)) return false;
  }
  return true;
}

const bool kRoundTrip = [] {
  const char* v = std::getenv("QUORIN_FUZZ_ROUND_TRIP");
  return v == nullptr || std::string_view(v) != "0";
}();

// A printed text that does not read back as itself: both go to stderr.
[[noreturn]] void disagree(const std::string& printed, const std::string& again) {
  std::fprintf(stderr, "printed: [%s]\nread back: [%s]\n", printed.c_str(), again.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin;
  if (size == 0) return 0;
  int32_t target = (data[0] & 1) ? 16 : 11;
  bool noBackslash = (data[0] & 2) != 0;
  std::string_view sql(reinterpret_cast<const char*>(data) + 1, size - 1);
  const common::format::DialectRow row = common::format::DialectRowOf(target);
  common::Arena arena;
  oracle_parser::Parser p(arena, 0);
  p.EnableQQuote(target == 16);
  if (noBackslash) p.SetSQLMode(p.Lexer().GetSQLMode() | common::dbbase::ModeNoBackslashEscapes);
  // Twice on one parser: the second parse must answer as the first.
  std::string first;
  for (int round = 0; round < 2; round++) {
    oracle_parser::ParseResult r = p.ParseSQL(sql);
    std::string all = fuzz::CheckParseAnswer(r, sql);
    for (common::ast::StmtNode* s : r.stmts) {
      std::string out;
      common::format::RestoreCtx ctx(2049, &out, row, 11);
      // A form the printer refuses answers with a status; it must answer the
      // same on the second parse.
      if (Status pst = s->Restore(ctx); !pst.ok()) {
        out.append("!").append(pst.Text());
      } else if (kRoundTrip && round == 0 && roundTrips(s->OriginalText(), s)) {
        common::Arena again;
        oracle_parser::Parser p2(again, 0);
        p2.EnableQQuote(target == 16);
        oracle_parser::ParseResult r2 = p2.ParseSQL(out);
        if (r2.err || r2.stmts.size() != 1) {
          disagree(out, r2.err ? r2.err.Text() : std::to_string(r2.stmts.size()) + " statements");
        }
        std::string out2;
        common::format::RestoreCtx ctx2(2049, &out2, row, 11);
        if (Status st = r2.stmts[0]->Restore(ctx2); !st.ok()) disagree(out, st.Text());
        if (out2 != out) disagree(out, out2);
      }
      all += out;
      all += '\n';
    }
    if (round == 0) {
      first = all;
    } else if (all != first) {
      abort();
    }
  }
  return 0;
}
