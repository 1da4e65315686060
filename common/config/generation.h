// The settings generation: a process-wide number that changes whenever a
// setting of the global configuration or a derived setting map changes. The
// configuration's writers bump it before and after each change, so caches of
// translations that keep it in their keys never serve an answer made under
// older settings: a translation that overlaps a write carries a generation
// that the second bump retires.
#pragma once

#include <atomic>
#include <cstdint>

namespace quorin::common::config {

inline std::atomic<uint64_t>& SettingsGenerationCounter() {
  static std::atomic<uint64_t> generation{0};
  return generation;
}

inline uint64_t SettingsGeneration() {
  return SettingsGenerationCounter().load(std::memory_order_acquire);
}

inline void BumpSettingsGeneration() {
  SettingsGenerationCounter().fetch_add(1, std::memory_order_acq_rel);
}

// Bumps the generation on construction and again on destruction.
class GenerationBump {
 public:
  GenerationBump() { BumpSettingsGeneration(); }
  ~GenerationBump() { BumpSettingsGeneration(); }
  GenerationBump(const GenerationBump&) = delete;
  GenerationBump& operator=(const GenerationBump&) = delete;
};

}  // namespace quorin::common::config
