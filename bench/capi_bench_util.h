// What the C-interface benchmarks share: the library started once, and a
// reporter that prints the console table and then a summary of each
// benchmark's rate by thread count.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "quorin.h"

// Starts the library over the repository's configuration, once; aborts
// when the start fails.
inline void StartLibrary() {
  static const bool started = [] {
    std::string options = std::string("quorin_conf_dir=") + QUORIN_SOURCE_DIR + "/config";
    char* err = QuorinInit(options.data());
    bool ok = err != nullptr && err[0] == '\0';
    QuorinFree(err);
    return ok;
  }();
  if (!started) std::abort();
}

// Starts the library over a copy of the repository's configuration with
// logging off, once (the copy in a directory named after name and the
// process, removed at exit); aborts when the start fails.
inline void StartQuiet(const char* name) {
  static const bool started = [name] {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (std::string(name) + "." + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ifstream in(QUORIN_SOURCE_DIR "/config/quorin.conf");
    std::ofstream out(dir / "quorin.conf");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("quorin.log.enable", 0) == 0) line = "quorin.log.enable = 0";
      out << line << '\n';
    }
    out.close();
    std::string options = "quorin_conf_dir=" + dir.string();
    char* err = QuorinInit(options.data());
    bool ok = err != nullptr && err[0] == '\0';
    QuorinFree(err);
    // The copy goes away with the process.
    static const fs::path made = dir;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    return ok;
  }();
  if (!started) std::abort();
}

class RateReporter : public benchmark::ConsoleReporter {
 public:
  // Calls per second by benchmark name and thread count.
  using Rates = std::map<std::string, std::map<int, double>>;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      auto it = r.counters.find("items_per_second");
      if (it != r.counters.end()) rates_[r.run_name.function_name][r.threads] = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Summary(rates_);
    std::fflush(stdout);
  }

 protected:
  virtual void Summary(const Rates& rates) = 0;

 private:
  Rates rates_;
};

// main's body: the benchmarks run with the reporter.
inline int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
