// Reading the answers of the analysis exports (which quorin_loader.h
// resolves); used by the end-to-end tests of the analyses.
#pragma once

#include <string>

// The SqlType of a text answer (after the before and after images).
inline std::string SqlTypeOf(const std::string& a) {
  size_t at = 2 + std::stoul(a.substr(0, 2));
  for (int i = 0; i < 2; ++i) at += 8 + std::stoul(a.substr(at, 8));
  at += 4;
  for (int i = 0; i < 2; ++i) at += 8 + std::stoul(a.substr(at, 8));
  size_t n = std::stoul(a.substr(at, 2));
  return a.substr(at + 2, n);
}
