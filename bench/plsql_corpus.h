// The PL/SQL unit corpus (oracle_parser/plsql/testdata) and the embedded
// statements of its top-level bodies, for the PL/SQL benchmarks.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/arena.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/plsql/plpgsqltree/nodes.h"

namespace plsql_corpus {

namespace tree = quorin::oracle_parser::plsql::plpgsqltree;

// Loads each .sql file as one unit, then parses the units to pull out the SQL statements embedded
// in them. Both lists are built on first use and kept for the life of the process, so callers can
// hold the references. Their order follows directory iteration, which the standard leaves
// unspecified.
inline const std::vector<std::string>& units() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (const auto& e :
         std::filesystem::directory_iterator(QUORIN_SOURCE_DIR "/oracle_parser/plsql/testdata")) {
      if (e.path().extension() != ".sql") continue;
      std::ifstream in(e.path());
      std::stringstream ss;
      ss << in.rdbuf();
      out.push_back(ss.str());
    }
    return out;
  }();
  return all;
}

// Descends only into directly nested blocks; SQL inside other kinds of statement is not gathered.
// Each text is copied into out, which outlives the arena of the parse.
inline void collect(const tree::Block* b, std::vector<std::string>& out) {
  if (b == nullptr) return;
  for (const tree::Statement* s : b->Body) {
    if (auto* e = dynamic_cast<const tree::Execute*>(s)) out.emplace_back(e->SqlStr);
    if (auto* n = dynamic_cast<const tree::Block*>(s)) collect(n, out);
  }
}

// The embedded statements of the units' top-level bodies, in corpus order.
inline const std::vector<std::string>& statements() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (const std::string& u : units()) {
      quorin::common::Arena arena;
      quorin::oracle_parser::plsql::parser::Parser p(arena);
      auto r = p.Parse(u);
      // Units that do not parse add nothing.
      if (!r) continue;
      if (auto* b = dynamic_cast<const tree::Block*>(r->AST)) collect(b, out);
      if (auto* f = dynamic_cast<const tree::CreateFunctionStmt*>(r->AST))
        collect(f->BlockStmt, out);
    }
    return out;
  }();
  return all;
}

}  // namespace plsql_corpus
