// The first request of a fresh process: each iteration starts this program
// again as a child, which starts the library over the repository's
// configuration (logging on, as shipped), sends one statement and reports
// how long that one call took. A refused statement writes error entries that
// print their callers' frames; the summary gives the first refusal as a
// ratio to a first success, right after the start and once the start has
// had a second to settle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "quorin.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSuccess = "SELECT a FROM t WHERE b = 1";
// Refused on OCEAN_BASE_ORACLE (not-supported state).
constexpr const char* kRefusal = "CREATE TABLE t (a INT COMMENT 'x')";
constexpr int kTarget = 9;

std::string Request(const char* sql) {
  std::string e;
  for (const char* p = sql; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      e.push_back('+');
    } else if (std::isalnum(c) != 0 && c < 0x80) {
      e.push_back(static_cast<char>(c));
    } else {
      char b[4];
      std::snprintf(b, sizeof b, "%%%02X", c);
      e.append(b);
    }
  }
  char head[32];
  std::snprintf(head, sizeof head, "%2d%2d0%8zu", 11, kTarget, e.size());
  return std::string(head) + e + "       0";
}

// The child: starts the library over conf, waits delayMs, times one call and
// prints its nanoseconds and the answer's state.
int Child(const char* conf, const char* sql, int delayMs) {
  std::string options = std::string("quorin_conf_dir=") + conf;
  char* err = QuorinInit(options.data());
  const bool ok = err != nullptr && err[0] == '\0';
  QuorinFree(err);
  if (!ok) return 2;
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  std::string req = Request(sql);
  const auto t0 = std::chrono::steady_clock::now();
  char* answer = QuorinTransformPro(req.data());
  const auto t1 = std::chrono::steady_clock::now();
  // The answer starts with the state's length in two digits, then the state.
  std::string state = "NULL";
  if (answer != nullptr && std::strlen(answer) >= 2) {
    state =
        std::string(answer).substr(2, std::strtoul(std::string(answer, 2).c_str(), nullptr, 10));
  }
  QuorinFree(answer);
  std::printf(
      "%lld %s\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()),
      state.c_str());
  return 0;
}

// A copy of the repository's configuration whose log goes to its own directory.
const std::string& ConfDir() {
  static const std::string dir = [] {
    fs::path d = fs::temp_directory_path() / ("first_request_bench." + std::to_string(getpid()));
    fs::create_directories(d / "log");
    std::ifstream in(QUORIN_SOURCE_DIR "/config/quorin.conf");
    std::ofstream out(d / "quorin.conf");
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("quorin.log.path", 0) == 0) line = "quorin.log.path = " + (d / "log").string();
      out << line << '\n';
    }
    return d.string();
  }();
  return dir;
}

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs one child; its call's nanoseconds, or -1 when it failed or its
// answer's state does not start with wantState.
double RunChild(const char* mode, int delayMs, const char* wantState) {
  std::string cmd = Self() + " --child " + ConfDir() + " " + mode + " " + std::to_string(delayMs);
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return -1;
  long long ns = -1;
  char state[16] = {};
  const int n = std::fscanf(p, "%lld %15s", &ns, state);
  if (pclose(p) != 0 || n != 2 || !std::string_view(state).starts_with(wantState)) return -1;
  return static_cast<double>(ns);
}

// Nanoseconds of every run, by benchmark name.
std::map<std::string, std::vector<double>>& Runs() {
  static std::map<std::string, std::vector<double>> runs;
  return runs;
}

void FirstCall(benchmark::State& state, const char* name, const char* mode, int delayMs,
               const char* wantState) {
  for (auto _ : state) {
    const double ns = RunChild(mode, delayMs, wantState);
    if (ns < 0) {
      state.SkipWithError("the child process failed");
      return;
    }
    state.SetIterationTime(ns / 1e9);
    Runs()[name].push_back(ns);
  }
}

void BM_FirstSuccess(benchmark::State& s) { FirstCall(s, "success", "success", 0, "00000"); }
void BM_FirstRefusal(benchmark::State& s) { FirstCall(s, "refusal", "refusal", 0, "BVQ"); }
void BM_FirstSuccessAfterOneSecond(benchmark::State& s) {
  FirstCall(s, "success later", "success", 1000, "00000");
}
void BM_FirstRefusalAfterOneSecond(benchmark::State& s) {
  FirstCall(s, "refusal later", "refusal", 1000, "BVQ");
}

BENCHMARK(BM_FirstSuccess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstRefusal)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSuccessAfterOneSecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstRefusalAfterOneSecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Summary() {
  auto& r = Runs();
  auto ratio = [&](const char* refusal, const char* success) {
    const double s = Median(r[success]);
    if (s <= 0 || r[refusal].empty()) return;
    std::printf("first refusal / first success, %s: %.3f ms / %.3f ms = %.1f\n",
                std::string(success) == "success" ? "right after start" : "1 s after start",
                Median(r[refusal]) / 1e6, s / 1e6, Median(r[refusal]) / s);
  };
  ratio("refusal", "success");
  ratio("refusal later", "success later");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--child") {
    const bool refusal = std::string(argv[3]) == "refusal";
    return Child(argv[2], refusal ? kRefusal : kSuccess, std::atoi(argv[4]));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  std::error_code ec;
  fs::remove_all(ConfDir(), ec);
  return 0;
}
