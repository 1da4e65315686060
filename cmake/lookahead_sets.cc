// Build tool: lookahead_sets REFERENCE.cc COMPACT.cc COMPACT.hh OUT.inc
//
// REFERENCE.cc is a Bison lalr1.cc parser built with
// lr.default-reduction=accepting: every reduction is listed with its
// look-ahead tokens, so its tables are large. COMPACT.cc is the same grammar
// built with lr.default-reduction=most: each state's commonest reduction is
// its default and is taken on any look-ahead, which delays the detection of
// some syntax errors. OUT.inc gets, for every state, the set of look-aheads on
// which the reference takes that default reduction; the compact parser reads
// the look-ahead before every decision and treats a default reduction on a
// token outside the set as the syntax error the reference reports there.
//
// The tool fails when the two parsers differ in anything else: a shift, an
// explicit reduction, a goto, the rules, or a state in which the reference
// decides without a look-ahead.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "lookahead_sets: %s\n", what.c_str());
  std::exit(1);
}

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(std::string("cannot read ") + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The numbers of the array defined as "::<name>[] =" followed by { ... }.
std::vector<long> array(const std::string& src, const std::string& name, const char* path) {
  auto at = src.find("::" + name + "[] =");
  if (at == std::string::npos) fail(std::string(path) + ": no table " + name);
  auto open = src.find('{', at);
  auto close = src.find('}', open);
  if (open == std::string::npos || close == std::string::npos) fail(name + ": no body");
  std::vector<long> out;
  const char* p = src.data() + open + 1;
  const char* end = src.data() + close;
  while (p < end) {
    char* next = nullptr;
    long v = std::strtol(p, &next, 10);
    if (next == p) {
      ++p;  // a comma or blank
      continue;
    }
    out.push_back(v);
    p = next;
  }
  return out;
}

// The value of the constant first written as "<name> = <number>".
long constant(const std::string& src, const std::string& name, const char* path) {
  const std::string key = name + " = ";
  for (auto at = src.find(key); at != std::string::npos; at = src.find(key, at + 1)) {
    const char* p = src.c_str() + at + key.size();
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end != p) return v;
  }
  fail(std::string(path) + ": no constant " + name);
}

constexpr long kError = LONG_MIN;

struct Tables {
  std::vector<long> pact, defact, pgoto, defgoto, table, check, r1, r2;
  long pactNinf = 0, tableNinf = 0, last = 0, ntokens = 0, final = 0;

  Tables(const std::string& src, const char* path)
      : pact(array(src, "yypact_", path)),
        defact(array(src, "yydefact_", path)),
        pgoto(array(src, "yypgoto_", path)),
        defgoto(array(src, "yydefgoto_", path)),
        table(array(src, "yytable_", path)),
        check(array(src, "yycheck_", path)),
        r1(array(src, "yyr1_", path)),
        r2(array(src, "yyr2_", path)),
        pactNinf(constant(src, "yypact_ninf_", path)),
        tableNinf(constant(src, "yytable_ninf_", path)),
        last(constant(src, "yylast_", path)),
        ntokens(constant(src, "YYNTOKENS", path)),
        final(constant(src, "yyfinal_", path)) {
    if (table.size() != static_cast<size_t>(last + 1) || check.size() != table.size())
      fail(std::string(path) + ": table sizes do not match yylast_");
    if (defact.size() != pact.size()) fail(std::string(path) + ": state counts differ");
  }

  // The listed entry of (state, token), or nullptr when the row has none.
  const long* entry(size_t state, long token) const {
    if (pact[state] == pactNinf) return nullptr;
    long i = pact[state] + token;
    if (i < 0 || i > last || check[i] != token) return nullptr;
    return &table[i];
  }

  // The action on a look-ahead as the parser reads it: > 0 shift to that
  // state, <= 0 reduce by the negated rule, or kError.
  long action(size_t state, long token) const {
    if (const long* e = entry(state, token)) return *e == tableNinf ? kError : *e;
    return defact[state] == 0 ? kError : -defact[state];
  }

  long gotoState(size_t state, long nonterminal) const {
    long i = pgoto[nonterminal - ntokens] + static_cast<long>(state);
    if (i >= 0 && i <= last && check[i] == static_cast<long>(state)) return table[i];
    return defgoto[nonterminal - ntokens];
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) fail("usage: lookahead_sets REFERENCE.cc COMPACT.cc COMPACT.hh OUT.inc");
  const Tables ref(readFile(argv[1]), argv[1]);
  const Tables compact(readFile(argv[2]) + readFile(argv[3]), argv[2]);
  if (ref.pact.size() != compact.pact.size() || ref.ntokens != compact.ntokens ||
      ref.final != compact.final || ref.r1 != compact.r1 || ref.r2 != compact.r2 ||
      ref.pgoto.size() != compact.pgoto.size())
    fail("the two parsers are built from different grammars");
  const size_t states = ref.pact.size();
  const long ntokens = ref.ntokens;
  const long symbols = ntokens + static_cast<long>(ref.pgoto.size());
  const size_t words = (static_cast<size_t>(ntokens) + 63) / 64;

  std::vector<unsigned long long> bits(words);
  std::map<std::vector<unsigned long long>, size_t> rowOf;
  std::vector<std::vector<unsigned long long>> rows;
  std::vector<size_t> stateRow(states);
  for (size_t s = 0; s < states; ++s) {
    if (static_cast<long>(s) != ref.final && ref.pact[s] == ref.pactNinf)
      fail("the reference decides without a look-ahead in state " + std::to_string(s));
    for (long nt = ntokens; nt < symbols; ++nt)
      if (ref.gotoState(s, nt) != compact.gotoState(s, nt))
        fail("gotos differ in state " + std::to_string(s));
    std::fill(bits.begin(), bits.end(), 0);
    const long dflt = compact.defact[s];
    for (long t = 0; t < ntokens; ++t) {
      const long want = ref.action(s, t);
      if (compact.entry(s, t) != nullptr) {
        if (compact.action(s, t) != want)
          fail("state " + std::to_string(s) + " token " + std::to_string(t) + ": actions differ");
        continue;
      }
      if (want == kError) continue;  // the compact default would hide this error
      if (dflt == 0 || want != -dflt)
        fail("state " + std::to_string(s) + " token " + std::to_string(t) +
             ": the compact default is not the reference action");
      bits[static_cast<size_t>(t) / 64] |= 1ull << (t % 64);
    }
    auto [it, fresh] = rowOf.emplace(bits, rows.size());
    if (fresh) rows.push_back(bits);
    stateRow[s] = it->second;
  }
  if (rows.size() > 65535) fail("too many look-ahead sets");

  std::ofstream out(argv[4]);
  out << "// Generated by lookahead_sets from " << argv[1] << ".\n"
      << "// The look-aheads on which each state's default reduction is taken: row\n"
      << "// yy_la_row_[state] of yy_la_bits_, one bit per token.\n"
      << "static const unsigned short yy_la_row_[] = {";
  for (size_t s = 0; s < states; ++s) out << (s % 16 ? " " : "\n  ") << stateRow[s] << ',';
  out << "\n};\nstatic const unsigned long long yy_la_bits_[][" << words << "] = {\n";
  for (const auto& row : rows) {
    out << "  {";
    for (size_t w = 0; w < words; ++w) out << (w ? ", " : "") << row[w] << "ull";
    out << "},\n";
  }
  out << "};\n"
      << "static inline bool yy_la_accepts_ (int state, int token)\n{\n"
      << "  return (yy_la_bits_[yy_la_row_[state]][token >> 6] >> (token & 63)) & 1;\n}\n";
  if (!out) fail(std::string("cannot write ") + argv[4]);
  return 0;
}
