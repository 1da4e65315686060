// The process's CPU sampler: every thread of the process gets a timer on its
// own CPU clock that sends it SIGPROF kCpuProfileHz times per CPU second; the
// signal handler records the thread's call stack by its frame pointers.
//
// The handler takes no lock, allocates nothing and cannot fault: it reads a
// frame only through process_vm_readv, which reports an unreadable address
// instead of touching it, so a thread whose frame-pointer register holds any
// value (code built without frame pointers) ends its stack there.
//
// A profile is written in the legacy binary format of gperftools' CPU
// profiler (what pprof reads): a header, one record per distinct stack, a
// trailer, then the text of /proc/self/maps.
#pragma once

#include <cstdint>
#include <string>

#include "common/errors/error.h"

namespace quorin::entry::trans {

inline constexpr int kCpuProfileHz = 100;

// One profile collecting from the shared sampler. Several profiles may run at
// once; each receives every sample taken while it runs.
class CpuProfile {
 public:
  // Starts the sampler if no other profile runs.
  static Result<CpuProfile> Start();
  CpuProfile(CpuProfile&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  CpuProfile& operator=(CpuProfile&&) = delete;
  // Stops without a result when Finish was not called.
  ~CpuProfile();

  // Ends the profile and returns it in the legacy format. Stops the sampler
  // when no other profile runs.
  std::string Finish();

 private:
  explicit CpuProfile(uint64_t id) : id_(id) {}
  uint64_t id_;
};

// Number of profiles running now.
int CpuProfilesRunning();

// Number of samples of a legacy-format profile (for tests and logs).
int64_t CpuProfileSamples(std::string_view profile);

}  // namespace quorin::entry::trans
