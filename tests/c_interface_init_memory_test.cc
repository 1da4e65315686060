// Start-up with logging off loads no symbol tables: a host that calls
// QuorinInit and translates nothing holds little more memory than one that
// only loaded the library.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "quorin_loader.h"

namespace {

// The resident set of this process, in KB.
long ResidentKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(Startup, LoggingOffLoadsNoSymbolTables) {
  QuorinApi api = LoadQuorin();
  const std::string dir = MakeConfDir("quorin-c-interface-init-memory", {});
  std::ofstream(dir + "/quorin.conf", std::ios::app) << "quorin.log.enable = 0\n";
  const long loaded = ResidentKb();
  std::string options = "quorin_conf_dir=" + dir;
  ASSERT_EQ(Take(api, api.QuorinInit(options.data())), "");
  // Long enough for a loading thread, were one started, to read the tables.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long started = ResidentKb();
  ASSERT_GT(loaded, 0);
  EXPECT_LE(started - loaded, 10 * 1024) << loaded << " KB loaded, " << started << " KB started";
}

}  // namespace
