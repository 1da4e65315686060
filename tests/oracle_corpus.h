// The statements of the Oracle parse corpus (oracle_parser/testdata/*.sql),
// for the tests and benchmarks that translate them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The statements of the .sql files in dir, files in name order: each is cut at
// a ";" that ends a line (the ";" left out), lines starting with "--" are
// skipped and blank statements left out.
inline std::vector<std::string> OracleCorpusStatements(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() == ".sql") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  for (const auto& f : files) {
    std::ifstream in(f);
    std::string line, cur;
    while (std::getline(in, line)) {
      if (line.rfind("--", 0) == 0) continue;
      cur.append(line).push_back('\n');
      if (!line.empty() && line.back() == ';') {
        cur.resize(cur.size() - 2);
        if (cur.find_first_not_of(" \t\n") != std::string::npos) out.push_back(cur);
        cur.clear();
      }
    }
  }
  return out;
}
