// The settings generation: a process-wide number that changes whenever a
// setting may have changed (an override, a JSON update, a reload). Caches of
// translations keep it in their keys, so an answer made under older settings
// is never served again.
#pragma once

#include <atomic>
#include <cstdint>

namespace quorin::entry {

inline std::atomic<uint64_t>& SettingsGenerationCounter() {
  static std::atomic<uint64_t> generation{0};
  return generation;
}

inline uint64_t SettingsGeneration() {
  return SettingsGenerationCounter().load(std::memory_order_acquire);
}

// Call before and after a settings write: a translation that overlaps the
// write then carries a generation that the second call retires.
inline void BumpSettingsGeneration() {
  SettingsGenerationCounter().fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace quorin::entry
