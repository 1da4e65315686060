// A GoogleTest environment that loads and starts the library once for a
// test program (StartQuorin).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "quorin_loader.h"

class QuorinLibrary : public ::testing::Environment {
 public:
  QuorinLibrary(QuorinApi& api, std::string name, std::string extraConf = "",
                std::string* confDir = nullptr)
      : api_(api), name_(std::move(name)), extraConf_(std::move(extraConf)), confDir_(confDir) {}
  void SetUp() override { ASSERT_EQ(StartQuorin(api_, name_, extraConf_, confDir_), ""); }

 private:
  QuorinApi& api_;
  std::string name_, extraConf_;
  std::string* confDir_;
};
